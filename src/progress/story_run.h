#pragma once
// The run operations of the progress record: starting, advancing and ending a story run through a
// chapter's levels. Discoveries, stars and completed levels outlive a run; the inventory does not.
#include <memory>
#include <string>

namespace wexo::progress {

class PlayerData;
struct StoryLevelPack;
struct StoryLevelData;

// Resets the run, stamps the start time (local clock) and puts the run at level 0 of the chapter.
void StartNewRun(PlayerData& data, const StoryLevelPack& levelPack);

// At the start of each fight: one more use for each of the three weapon slots, empty ones ("") included.
void UpdatePreLevelStats(PlayerData& data);

// After a won level: records it and moves to the next level. True while the run goes on; false when the
// chapter is complete (run ended, best time written) or when the chapter cannot be found (index kept).
bool TryLevelUp(PlayerData& data);

// Whether the current level had been won before (asked before TryLevelUp records the win).
bool HasBeatenCurrentLevel(const PlayerData& data);

// The level being played, or null outside a run (no chapter, or the index outside it).
std::shared_ptr<const StoryLevelData> GetCurrentLevelData(const PlayerData& data);

// A new run as the main menu starts it: with the record's skipTutorial option, level 0 is skipped, one
// random weapon of each of its itemsWhenSkipped packages waits in itemsPickedUp and the run goes on at
// level 1. Returns the scene to switch to: "CraftScene" after a skip, else the chapter's intro scene.
// A chapter without levels starts nothing and returns "" (logged).
std::string StartRunFromMainMenu(PlayerData& data, const StoryLevelPack& levelPack);

namespace story_run_detail {
// levelsCompleted[chapter] = the larger of the current index and what is stored.
void SetLevelComplete(PlayerData& data);
// Adds the chapter to levelPackIdsCompleted once.
void SetLevelPackComplete(PlayerData& data);
}  // namespace story_run_detail

}  // namespace wexo::progress
