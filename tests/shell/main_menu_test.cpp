// The main menu: the best-time formats, the one-time messages, the standing it shows and the run it starts.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <filesystem>

#include "crafting/craft_manager.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/toggle.h"
#include "progress/save_system.h"
#include "progress/story_level_pack.h"
#include "shell/disabled_look.h"
#include "shell/main_menu_manager.h"
#include "shell/options_manager.h"
#include "main_menu_test_support.h"

using namespace wexo;
using shell::MainMenuManager;
using progress::BoolFlags;
using progress::PlayerData;

namespace {

// The same id serves as a key in levelsCompleted, as an entry in levelPackIdsCompleted and as the
// name the chapter is loaded by, so records and chapter agree.
const std::string kChapter1(progress::StoryLevelPack::Chapter1Id);

// The size of the time picks the form: minutes, seconds and milliseconds below an hour, hours,
// minutes and seconds from an hour on, days, hours and minutes from a day on. For example, 26 *
// 3600 is 93600 s, one day of 86400 s and 7200 s more, so it reads 01D:02H:00M. Negative, infinite
// and not-a-number times, and FLT_MAX, give "--".
TEST(MainMenuBestTime, Formats) {
    struct Case {
        // Seconds are floats, so a row can differ from its literal: near 3600 neighbouring floats
        // lie about 0.00024 apart, and 3599.9999f is stored as exactly 3600. The digits after the
        // point are a count of milliseconds, not a decimal fraction: 75.007 leaves 7 ms, written
        // "07". 59.9996 is 59999.6 ms, which rounds to 60000 and carries into the minute.
        float seconds;
        const char* shown;
    } cases[] = {
        {75.5f, "01M:15.500S"},
        {3 * 3600 + 2 * 60 + 5, "03H:02M:05S"},
        {26 * 3600, "01D:02H:00M"},
        {75.007f, "01M:15.07S"},        // milliseconds written with at least two digits
        {0.004f, "00M:00.04S"},
        {59.9996f, "01M:00.00S"},       // rounds to the nearest millisecond first
        {3599.9999f, "01H:00M:00S"},
        {FLT_MAX, "--"},                // a completed chapter without a time (damaged record)
        {-1, "--"},
        {NAN, "--"},
        {INFINITY, "--"},
    };
    // The input is streamed into the message because all rows share this one expectation, and a
    // failing row does not stop the rows after it.
    for (const auto& c : cases) EXPECT_EQ(MainMenuManager::FormatBestTime(c.seconds), c.shown) << c.seconds;
}

// Looks things up by object name in the active scene, so Boot has to come first: before it there
// is no scene to search and no controller to ask.
class MainMenuTest : public menutest::BootedGame {
protected:
    // Read again on each call rather than stored, because a scene change can replace the manager.
    MainMenuManager* menu() const { return MainMenuManager::instance; }
    // False stands both for a hidden object and for a name that is not in the scene. When a name
    // changes in the scene, a check that expects false goes on passing, so the names here must be
    // kept in step.
    bool Shown(const std::string& name) const {
        auto* go = Find(name);
        return go && go->activeInHierarchy();
    }
    // A missing label gives a visible marker instead of an empty text, so the comparison fails
    // with a readable message and no null pointer is followed.
    std::string TextOf(const std::string& name) const {
        auto* label = FindComponent<platform::ui::Label>(name);
        return label ? label->text : "<missing>";
    }
};

TEST_F(MainMenuTest, NewPlayerSeesAFreshStandingAndTheIntroOnce) {
    Boot(PlayerData{});
    ASSERT_NE(menu(), nullptr);
    auto* craft = crafting::CraftManager::instance;
    ASSERT_NE(craft, nullptr);
    // Guards the expectation below: with no item data loaded, a text of "0/0" would match just as
    // well.
    ASSERT_GT(craft->GetTotalCraftItems(), 100);
    EXPECT_EQ(TextOf("DiscoveredItemsText"), "0/" + std::to_string(craft->GetTotalCraftItems()));
    EXPECT_EQ(TextOf("HighScoreLevelText"), "0");
    // The count and the star picture are one string, with the picture as an inline tag right
    // behind the number.
    EXPECT_EQ(TextOf("StarsEarnedText"), "0<sprite=\"Star\" index=0>");
    EXPECT_EQ(TextOf("VersionText"), "Version " + platform::ApplicationVersion());
    EXPECT_TRUE(Shown("HighScoreWindow"));
    EXPECT_FALSE(Shown("BestTimeWindow"));
    EXPECT_TRUE(Shown("PlayButton"));
    EXPECT_FALSE(Shown("ContinueButton"));
    EXPECT_TRUE(Shown("IntroCgWindow"));
    // The flag lives on the controller in the persistent scene, not in the menu, so it is still
    // cleared when the menu is built a second time.
    EXPECT_FALSE(controller()->playIntroSequence) << "the intro is shown once per launch";

    // Old and new scene share a name here, so the name alone cannot show that the reload happened.
    // RunUntilScene also waits for the fade to end, which is what separates the two.
    controller()->FadeAndLoadScene("MainMenu");
    ASSERT_TRUE(RunUntilScene("MainMenu"));
    EXPECT_FALSE(Shown("IntroCgWindow"));
}

// One record that turns each part of the standing away from a new player's: four discovered ids
// with one unknown count as 3, a finished chapter swaps the high score for the best time, and an
// active run swaps Play for Continue.
TEST_F(MainMenuTest, StandingOfAPlayerWithProgress) {
    PlayerData data;
    data.discoveredItemIds = {"Fire", "Water", "No Such Item", "Plasma"};
    data.itemIdsTimesUsed["Plasma"] = 3;
    // The empty id has the highest count, 9 against 3 for Plasma. The favourite has to pass over
    // it, or the picture checked at the end would not be that of Plasma.
    data.itemIdsTimesUsed[""] = 9;
    data.starsEarned = 7;
    data.runIsActive = true;
    data.skipTutorial = true;
    data.levelPackIdsCompleted = {kChapter1};
    data.bestSpeedRun = 75.5f;
    Boot(data);
    int total = crafting::CraftManager::instance->GetTotalCraftItems();
    EXPECT_EQ(TextOf("DiscoveredItemsText"), "3/" + std::to_string(total)) << "unknown ids do not count";
    EXPECT_FALSE(Shown("HighScoreWindow"));
    EXPECT_TRUE(Shown("BestTimeWindow"));
    EXPECT_EQ(TextOf("BestTimeText"), "01M:15.500S");
    EXPECT_EQ(TextOf("StarsEarnedText"), "7<sprite=\"Star\" index=0>");
    EXPECT_FALSE(Shown("PlayButton"));
    EXPECT_TRUE(Shown("ContinueButton"));
    EXPECT_TRUE(FindComponent<platform::ui::Toggle>("TutorialSkipButton")->isOn());
    EXPECT_FALSE(FindComponent<platform::ui::Toggle>("SpeedrunTimerToggle")->isOn());
    auto* fav = FindComponent<platform::ui::Image>("FavItemImage");
    ASSERT_NE(fav, nullptr);
    ASSERT_NE(fav->sprite, nullptr);
    // Compares the sprite itself, not its name, so the loader has to return the same sprite for
    // the same id to the menu and to the test.
    EXPECT_EQ(fav->sprite, crafting::CraftItem::LoadSpriteFromResources("Plasma"));
}

// The other chapter has the higher level, 6 against 3, so a plain maximum over the record would
// show the wrong number.
TEST_F(MainMenuTest, HighestLevelOfAnUnfinishedChapter) {
    PlayerData data;
    data.levelsCompleted["Some Other Chapter"] = 6;
    data.levelsCompleted[kChapter1] = 3;
    Boot(data);
    EXPECT_EQ(TextOf("HighScoreLevelText"), "3");
}

// Each row: the record before pressing play, then which message each press shows ("" = none, the run starts).
TEST_F(MainMenuTest, MessagesComeInOrderAndOnlyOnce) {
    struct Case {
        const char* name;
        int chapter1Level;  // -1: no entry
        int stars;
        bool skip;
        // Three states matter: nullopt leaves the key out of boolFlags, while true or false writes
        // it. The row with false shows that the presence of the key silences the message, not its
        // value.
        std::optional<bool> disableTutorialFlag;
        // One entry for each press in turn. The empty string is the press on which CheckMessages
        // returns false and lets the run start.
        std::vector<std::string> shown;
    } cases[] = {
        {"both due: tutorial first, then store", 2, 25, false, std::nullopt,
         {"SkipTutorialMessageWindow", "CheckShopMessageWindow", ""}},
        {"level 1 is not enough for the tutorial message", 1, 0, false, std::nullopt, {""}},
        {"skipping already", 5, 0, true, std::nullopt, {""}},
        {"a present key counts, even when false", 5, 0, false, false, {""}},
        {"twenty stars", -1, 20, false, std::nullopt, {"CheckShopMessageWindow", ""}},
        {"nineteen stars", -1, 19, false, std::nullopt, {""}},
    };
    Boot(PlayerData{});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one boot. Assigning a fresh PlayerData through this reference clears the
        // record in place, also the marks left by messages shown in the row before, while the
        // controller keeps the same object.
        PlayerData& data = record();
        data = PlayerData{};
        if (c.chapter1Level >= 0) data.levelsCompleted[kChapter1] = c.chapter1Level;
        data.starsEarned = c.stars;
        data.skipTutorial = c.skip;
        if (c.disableTutorialFlag) data.boolFlags[BoolFlags::MmDisableTutorial] = *c.disableTutorialFlag;
        // In the first row, level 2 and 25 stars make both messages due: the first call shows the
        // tutorial window, the second the store window, and the third finds nothing left and
        // returns false.
        for (const auto& expected : c.shown) {
            // Both windows are hidden by hand, as if the player had closed them. Otherwise the
            // window of the previous press would still count as shown.
            Find("SkipTutorialMessageWindow")->SetActive(false);
            Find("CheckShopMessageWindow")->SetActive(false);
            EXPECT_EQ(menu()->CheckMessages(), !expected.empty());
            EXPECT_EQ(Shown("SkipTutorialMessageWindow"), expected == "SkipTutorialMessageWindow");
            EXPECT_EQ(Shown("CheckShopMessageWindow"), expected == "CheckShopMessageWindow");
        }
    }
}

// Twenty stars and no level in the first chapter make the store message the one message due, so
// the first press is held back and the second goes through.
TEST_F(MainMenuTest, StoreMessageHoldsTheFirstPressThenTheRunStartsAndIsSaved) {
    PlayerData data;
    data.starsEarned = 20;
    data.displaySpeedrunTimer = true;
    Boot(data);
    auto chapter = progress::StoryLevelPack::LoadFromResources(kChapter1);
    menu()->StartNewRun(chapter.get());
    EXPECT_TRUE(Shown("CheckShopMessageWindow"));
    // The held press must leave no trace: no active run in the record and no fade under way.
    EXPECT_FALSE(record().runIsActive);
    EXPECT_FALSE(controller()->isFading);

    menu()->StartNewRun(chapter.get());
    EXPECT_TRUE(record().runIsActive);
    EXPECT_EQ(record().currentStoryLevelIndex, 0);
    EXPECT_TRUE(controller()->isTimerEnabled);
    // Looked at before any frame is ticked, so the save has to happen inside StartNewRun. SetUp
    // empties the data folder, so the file cannot be left from an earlier test.
    EXPECT_TRUE(std::filesystem::exists(progress::SaveSystem::SavePath())) << "a new run is saved at once";
    ASSERT_TRUE(RunUntilScene("StoryIntro"));
}

TEST_F(MainMenuTest, OptionsTogglesChangeTheRecordAndTheTimerFollowsTheRun) {
    PlayerData data;
    data.runIsActive = true;
    data.displaySpeedrunTimer = true;
    Boot(data);
    EXPECT_FALSE(controller()->isTimerEnabled) << "the menu never switches the timer on by itself";
    // Setting the toggle from code has to reach the record the same way a click would, through the
    // toggle's change handler.
    FindComponent<platform::ui::Toggle>("TutorialSkipButton")->SetIsOn(true);
    FindComponent<platform::ui::Toggle>("SpeedrunTimerToggle")->SetIsOn(false);
    EXPECT_TRUE(record().skipTutorial);
    EXPECT_FALSE(record().displaySpeedrunTimer);
    // Switched back on before the run continues, because ContinueRun takes the timer's state from
    // this setting.
    FindComponent<platform::ui::Toggle>("SpeedrunTimerToggle")->SetIsOn(true);
    menu()->ContinueRun();
    EXPECT_TRUE(controller()->isTimerEnabled);
    EXPECT_TRUE(controller()->isFading);
}

TEST_F(MainMenuTest, ARunWhoseIntroSceneIsMissingStaysInTheMenuAndCanBeContinued) {
    Boot(PlayerData{});
    auto chapter = progress::StoryLevelPack::LoadFromResources(kChapter1);
    ASSERT_NE(chapter, nullptr);
    // A copy is changed, so the loaded chapter keeps its real intro scene name.
    progress::StoryLevelPack broken = *chapter;
    broken.storyIntroSceneName = "NoSuchIntro";
    menu()->StartNewRun(&broken);
    EXPECT_FALSE(controller()->isFading) << "no switch starts towards a scene that does not exist";
    // Ninety frames at 1/60 s are 1.5 s, far more than the 0.1 s fade that Boot sets, so a switch
    // that started late would be seen as well.
    Tick(90);
    ASSERT_NE(engine->scenes.GetActiveScene(), nullptr);
    EXPECT_EQ(engine->scenes.GetActiveScene()->name(), "MainMenu");
    // The run is begun in the record before the scene switch fails, which is why the menu has to
    // offer Continue instead of Play afterwards.
    EXPECT_TRUE(record().runIsActive);
    EXPECT_TRUE(Shown("ContinueButton"));
    EXPECT_FALSE(Shown("PlayButton"));
}

TEST_F(MainMenuTest, ButtonsThatCannotBePressedLookIt) {
    Boot(PlayerData{});  // no run: nothing to restart
    shell::OptionsManager::instance->OpenOptionsMenu();
    // Gives the behaviours two frames to bring the buttons' look in line with the state after the
    // window opened.
    Tick(2);
    struct Case {
        const char* button;
        bool disabled;
    } cases[] = {{"ItemCreatorButton", false}, {"RestartRunButton", true}, {"PlayButton", false}, {"HelpButton", false}};
    for (const auto& c : cases) {
        auto* look = FindComponent<shell::DisabledLook>(c.button);
        ASSERT_NE(look, nullptr) << c.button;
        EXPECT_EQ(look->showsDisabled(), c.disabled) << c.button;
        auto* caption = Find(c.button)->GetComponentInChildren<platform::ui::Label>();
        ASSERT_NE(caption, nullptr);
        // A faded caption is recognised by an alpha below 1, so the exact strength of the fade can
        // change without touching this test.
        EXPECT_EQ(caption->color.a < 1, c.disabled) << c.button << ": the caption fades too";
    }
    EXPECT_EQ(Find("ItemCreatorButton")->GetComponentInChildren<platform::ui::Label>()->text, "Item Creator")
        << "the item creator is part of the game";
}

}  // namespace
