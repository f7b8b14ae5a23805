// The intro: the first tap fades the day picture, taps during the fade are ignored, the second tap goes
// to the fight, later taps change nothing.
#include <gtest/gtest.h>

#include "dialogue/story_intro_manager.h"
#include "platform/ui/canvas_group.h"
#include "../shell/main_menu_test_support.h"

using namespace wexo;
using dialogue::IntroManager;

namespace {

class StoryIntroTest : public menutest::BootedGame {
protected:
    IntroManager* intro() const { return FindComponent<IntroManager>("IntroManager"); }
    platform::ui::CanvasGroup* day() const { return FindComponent<platform::ui::CanvasGroup>("DayCanvas"); }
};

TEST_F(StoryIntroTest, TwoTapsFromDayToNightToTheFight) {
    progress::PlayerData data;
    data.runIsActive = true;
    data.currentStoryLevelPackId = "Chapter1_WexosFirstAdventure";
    data.currentStoryLevelIndex = 0;
    Boot(data, "StoryIntro");
    ASSERT_NE(intro(), nullptr);
    ASSERT_NE(day(), nullptr);
    intro()->fadeSpeed = 0.25f;

    intro()->GoToNextPhase();
    EXPECT_TRUE(intro()->animInProgress);
    EXPECT_FLOAT_EQ(day()->alpha, 0.75f) << "the first step happens at once";
    intro()->GoToNextPhase();  // during the fade: ignored
    EXPECT_EQ(intro()->scenePhase, 1);
    int frames = 0;
    while (intro()->animInProgress && frames < 100) Tick(), ++frames;
    // 1 / fadeSpeed steps, each waiting 0.01 s, which is one frame at 60 frames a second.
    EXPECT_EQ(frames, 4);
    EXPECT_FLOAT_EQ(day()->alpha, 0);
    EXPECT_FALSE(controller()->isFading);

    intro()->GoToNextPhase();
    EXPECT_EQ(intro()->scenePhase, 2);
    EXPECT_TRUE(controller()->isFading) << "the switch to the fight has begun";
    intro()->GoToNextPhase();
    EXPECT_EQ(intro()->scenePhase, 3);
    ASSERT_TRUE(RunUntilScene("FightScene"));
}

TEST_F(StoryIntroTest, FadeWithoutSpeedStillEnds) {
    Boot(progress::PlayerData{}, "StoryIntro");
    intro()->fadeSpeed = 0;
    intro()->GoToNextPhase();
    Tick(3);
    EXPECT_FALSE(intro()->animInProgress);
    EXPECT_LE(day()->alpha, 0);
}

}  // namespace
