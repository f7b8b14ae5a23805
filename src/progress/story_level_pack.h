#pragma once
// A chapter: its title, the intro scene of a new run and its levels in playing order (index 0 is the
// tutorial level). Stored at "LevelPacks/<uniqueId>".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "progress/story_level_data.h"

namespace wexo::progress {

struct StoryLevelPack {
    static constexpr std::string_view Chapter1Id = "Chapter1_WexosFirstAdventure";

    std::string levelPackName;
    std::string uniqueId;
    std::string storyIntroSceneName = "StoryIntro";
    std::vector<std::shared_ptr<const StoryLevelData>> storyLevels;

    // The chapter stored under "LevelPacks/" + levelId, or null (logged) when there is none.
    static std::shared_ptr<const StoryLevelPack> LoadFromResources(std::string_view levelId);
    // Reads a chapter. Levels are objects written inline or asset paths of level files. The path's name
    // is the chapter's id: the record finds the chapter again by it.
    static std::shared_ptr<StoryLevelPack> FromJson(const nlohmann::ordered_json& j, std::string_view path);
    static void RegisterLoader();
};

}  // namespace wexo::progress
