#include "progress/story_run.h"

#include <algorithm>

#include "combat/item_package.h"
#include "platform/services/clock.h"
#include "platform/services/log.h"
#include "progress/player_data.h"
#include "progress/story_level_pack.h"

namespace wexo::progress {

using namespace wexo::platform;

void StartNewRun(PlayerData& data, const StoryLevelPack& levelPack) {
    data.ResetPlaythrough();
    data.currentRunStartTime = Now();
    data.currentStoryLevelPackId = levelPack.uniqueId;
    data.runIsActive = true;
    data.currentStoryLevelIndex = 0;
}

void UpdatePreLevelStats(PlayerData& data) {
    for (const std::string& id : data.currentWeaponIds) data.itemIdsTimesUsed[id] += 1;
}

namespace story_run_detail {

void SetLevelComplete(PlayerData& data) {
    auto it = data.levelsCompleted.find(data.currentStoryLevelPackId);
    if (it == data.levelsCompleted.end())
        data.levelsCompleted[data.currentStoryLevelPackId] = data.currentStoryLevelIndex;
    else
        it->second = std::max(it->second, data.currentStoryLevelIndex);
}

void SetLevelPackComplete(PlayerData& data) {
    auto& done = data.levelPackIdsCompleted;
    if (std::find(done.begin(), done.end(), data.currentStoryLevelPackId) == done.end())
        done.push_back(data.currentStoryLevelPackId);
}

}  // namespace story_run_detail

bool TryLevelUp(PlayerData& data) {
    // Outside any chapter there is nothing to record.
    if (data.currentStoryLevelPackId.empty()) return false;
    story_run_detail::SetLevelComplete(data);
    auto pack = StoryLevelPack::LoadFromResources(data.currentStoryLevelPackId);
    if (!pack) {
        LogErrorF("TryLevelUp: no level pack {}; the run stays at level {}", data.currentStoryLevelPackId,
                  data.currentStoryLevelIndex);
        return false;
    }
    data.currentStoryLevelIndex += 1;
    if (data.currentStoryLevelIndex < static_cast<int>(pack->storyLevels.size())) return true;

    DateTime now = Now();
    data.currentRunFinishTime = now;
    data.bestSpeedRun = static_cast<float>((now - data.currentRunStartTime).TotalSeconds());
    story_run_detail::SetLevelPackComplete(data);
    data.ResetPlaythrough();
    return false;
}

bool HasBeatenCurrentLevel(const PlayerData& data) {
    auto it = data.levelsCompleted.find(data.currentStoryLevelPackId);
    return it != data.levelsCompleted.end() && it->second >= data.currentStoryLevelIndex;
}

std::shared_ptr<const StoryLevelData> GetCurrentLevelData(const PlayerData& data) {
    if (data.currentStoryLevelPackId.empty() || data.currentStoryLevelIndex < 0) return nullptr;
    auto pack = StoryLevelPack::LoadFromResources(data.currentStoryLevelPackId);
    if (!pack || data.currentStoryLevelIndex >= static_cast<int>(pack->storyLevels.size())) return nullptr;
    return pack->storyLevels[static_cast<size_t>(data.currentStoryLevelIndex)];
}

std::string StartRunFromMainMenu(PlayerData& data, const StoryLevelPack& levelPack) {
    if (levelPack.storyLevels.empty()) {
        LogErrorF("Level pack {} has no levels; no run started", levelPack.uniqueId);
        return "";
    }
    bool skip = data.skipTutorial;
    StartNewRun(data, levelPack);
    if (!skip) return levelPack.storyIntroSceneName;

    for (const auto& package : levelPack.storyLevels.front()->itemsWhenSkipped) {
        if (!package) continue;
        std::string drop = package->PickRandomDrop();
        if (drop.empty()) {
            LogWarningF("Item package {} has no drops; nothing handed out for it", package->name);
            continue;
        }
        data.AddPickedUpItem(drop);
    }
    if (TryLevelUp(data)) return "CraftScene";
    // A one-level chapter is complete once its only level is skipped.
    return data.runIsActive ? "CraftScene" : "WinnerIsYou";
}

}  // namespace wexo::progress
