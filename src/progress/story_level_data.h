#pragma once
// One level of a chapter: its name, the stars it pays, its preview picture, the fight-scene object that
// holds it, and the items handed out when the player skips it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/render/texture.h"

namespace wexo::combat {
struct ItemPackage;
}

namespace wexo::progress {

struct StoryLevelData {
    std::string levelName;
    std::vector<std::shared_ptr<const combat::ItemPackage>> itemsWhenSkipped;
    platform::SpritePtr levelPreview;  // null when the picture is missing
    std::string levelPreviewPath;      // the sprite's asset path, as authored
    std::string sceneObjectToActivateName;
    int starsEarnedFromFirstTimeCompletingLevel = 0;
    int starsEarnedFromCompletingLevel = 0;
    int starsEarnedFromDefeatingAllEnemies = 1;
    int starsEarnedFromNotGettingHit = 1;

    // Reads a level. `itemsWhenSkipped` lists package names ("StarterBlades") or paths; missing packages
    // and fields of the wrong type are logged against `where` and left out or at their defaults.
    static std::shared_ptr<StoryLevelData> FromJson(const nlohmann::ordered_json& j, std::string_view where);
    static void RegisterLoader();
};

}  // namespace wexo::progress
