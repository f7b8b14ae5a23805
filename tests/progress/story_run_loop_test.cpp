// The end of a run as the screens walk it: the last level won leads to the winner screen and the menu then
// shows the best time; a lost level leads to the loser screen and the menu offers a new run.
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/fight_hooks.h"
#include "platform/services/clock.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "progress/story_level_pack.h"
#include "../shell/main_menu_test_support.h"

using namespace wexo;
using progress::PlayerData;

namespace {

class StoryRunLoopTest : public menutest::BootedGame {
protected:
    // The wall clock stands still, so the run's recorded time does not depend on how long the boot takes
    // on a busy machine.
    void SetUp() override {
        BootedGame::SetUp();
        platform::SetClockSource([] { return 1766000000.0; });
    }
    void TearDown() override {
        platform::SetClockSource(nullptr);
        BootedGame::TearDown();
    }
    void Press(const std::string& button) {
        auto* b = FindComponent<platform::ui::Button>(button);
        ASSERT_NE(b, nullptr) << button;
        b->Press();
    }
    // The fight's flow as the hero calls it at the exit or on his last heart.
    static void EndFight(bool won) {
        ASSERT_NE(combat::FightFlow::instance, nullptr);
        if (won) combat::FightFlow::instance->WinLevel();
        else combat::FightFlow::instance->LoseLevel();
    }
    bool Shown(const std::string& name) const {
        auto* go = Find(name);
        return go && go->activeInHierarchy();
    }
    static PlayerData AtLevel(int index) {
        PlayerData data;
        data.runIsActive = true;
        data.currentStoryLevelPackId = std::string(progress::StoryLevelPack::Chapter1Id);
        data.currentStoryLevelIndex = index;
        data.currentRunStartTime = platform::Now() + platform::TimeSpan::FromSeconds(-75.5);
        return data;
    }
};

TEST_F(StoryRunLoopTest, WinningTheLastLevelCompletesTheChapter) {
    auto chapter = progress::StoryLevelPack::LoadFromResources(progress::StoryLevelPack::Chapter1Id);
    int last = static_cast<int>(chapter->storyLevels.size()) - 1;
    Boot(AtLevel(last), "FightScene");
    EndFight(true);
    Press("StarsEarnedCloseButton");  // the stars window ends the level
    const std::string id(progress::StoryLevelPack::Chapter1Id);
    EXPECT_FALSE(record().runIsActive);
    EXPECT_EQ(record().currentStoryLevelIndex, last + 1);
    EXPECT_NE(std::find(record().levelPackIdsCompleted.begin(), record().levelPackIdsCompleted.end(), id),
              record().levelPackIdsCompleted.end());
    EXPECT_NEAR(record().bestSpeedRun, 75.5, 0.001);
    ASSERT_TRUE(RunUntilScene("WinnerIsYou"));
    Press("MainMenuButton");
    ASSERT_TRUE(RunUntilScene("MainMenu"));
    EXPECT_TRUE(Shown("BestTimeWindow"));
    EXPECT_FALSE(Shown("HighScoreWindow"));
    EXPECT_TRUE(Shown("PlayButton"));
}

TEST_F(StoryRunLoopTest, LosingEndsTheRunAndKeepsTheLevelReached) {
    Boot(AtLevel(4), "FightScene");
    record().inventoryItemIds = {"Sword"};
    EndFight(false);
    EXPECT_FALSE(record().runIsActive);
    EXPECT_EQ(record().currentStoryLevelIndex, 4);
    EXPECT_TRUE(record().inventoryItemIds.empty());
    ASSERT_TRUE(RunUntilScene("LoserIsYou", 600)) << "after the message of the loss";
    Press("MainMenuButton");
    ASSERT_TRUE(RunUntilScene("MainMenu"));
    EXPECT_TRUE(Shown("PlayButton"));
    EXPECT_FALSE(Shown("ContinueButton"));
}

}  // namespace
