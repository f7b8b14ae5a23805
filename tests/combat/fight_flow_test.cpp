// The flow of a level in the real fight scene: the start, the counters, the stars rows, the win through
// the stars window to the next scene, the loss, pausing, and the wave type's schedule.
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/enemy.h"
#include "combat/enemy_factory.h"
#include "combat/fight_manager.h"
#include "combat/level_builder.h"
#include "combat/player.h"
#include "combat/stars_earned_manager.h"
#include "combat/wexo_spawn.h"
#include "crafting/game_configs.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "progress/story_level_pack.h"
#include "../shell/main_menu_test_support.h"

using namespace wexo;
using combat::FightManager;
using combat::StarsEarnedInfo;
using progress::PlayerData;

namespace {

// A save with a run in progress in the first chapter. The index counts from 0: level 0 is the
// Sprouting Meadow.
PlayerData AtLevel(int index) {
    PlayerData data;
    data.runIsActive = true;
    data.currentStoryLevelPackId = std::string(progress::StoryLevelPack::Chapter1Id);
    data.currentStoryLevelIndex = index;
    // A start one minute back gives the winner screen a known run time to show.
    data.currentRunStartTime = platform::Now() + platform::TimeSpan::FromSeconds(-60);
    return data;
}

class FightFlowTest : public menutest::BootedGame {
protected:
    // Dereferences the static instance unchecked, so it may be used only after Boot has loaded a
    // scene with a flow in it.
    FightManager& flow() const { return *FightManager::instance; }
    // A missing label yields a text with its name in it, so a failed comparison says which one was
    // not found instead of crashing.
    std::string TextOf(const std::string& name) const {
        auto* label = FindComponent<platform::ui::Label>(name);
        return label ? label->text : "(no " + name + ")";
    }
    // A missing object counts as not shown. Only a true result proves that the name exists in the
    // scene.
    bool Shown(const std::string& name) const {
        auto* go = Find(name);
        return go && go->activeInHierarchy();
    }
    // ASSERT_NE leaves only this helper when the button is missing; the calling test records the
    // failure and goes on.
    void Press(const std::string& button) {
        auto* b = FindComponent<platform::ui::Button>(button);
        ASSERT_NE(b, nullptr) << button;
        b->Press();
    }
    // Counts 60 frames to the second and drops any fraction of a frame: 4.5 s are 270 frames.
    void Seconds(float s) { Tick(static_cast<int>(s * 60)); }
};

std::string Star() { return std::string(crafting::GameConfigs::StarIconString); }

}  // namespace

TEST_F(FightFlowTest, StartPutsTheHeroOnTheMarkerAndNamesTheLevel) {
    Boot(AtLevel(0), "FightScene");
    ASSERT_NE(FightManager::instance, nullptr);
    EXPECT_EQ(flow().fightState, combat::FightState::Fighting);
    platform::GameObject* level = flow().levelObject();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->name, "Level0_SproutingMeadow");
    // `true` includes inactive objects. The flow has already switched the marker off, so without
    // it the list would be empty.
    auto spawns = level->GetComponentsInChildren<combat::WexoSpawn>(true);
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_FALSE(spawns[0]->gameObject()->activeSelf()) << "the marker is put away";
    platform::Vec2 hero = combat::Player::instance->gameObject()->position();
    EXPECT_NEAR(hero.x, spawns[0]->gameObject()->position().x, 0.05f);
    EXPECT_NEAR(hero.y, spawns[0]->gameObject()->position().y, 0.05f);
    EXPECT_TRUE(Shown("OverlayPanel"));
    EXPECT_EQ(TextOf("OverlayPanelText"), "Wexo's First Adventure:\nThe Sprouting Meadow");
    // Long enough for both the opening message to go and the map's enemies to finish fading in.
    Seconds(3.2f);
    EXPECT_FALSE(Shown("OverlayPanel"));
    // The map's enemies have faded in by now and counted themselves.
    size_t enemies = level->GetComponentsInChildren<combat::Enemy>().size();
    EXPECT_GT(enemies, 0u);
    // The label is fed by the enemies reporting themselves, the expected number by a search of the
    // level, so the two check each other.
    EXPECT_EQ(TextOf("EnemiesRemainingText"), std::to_string(enemies));
    EXPECT_EQ(TextOf("ItemsPickedUpText"), "0");
}

TEST_F(FightFlowTest, StarsRowsFollowTheLevelAndHowItWasPlayed) {
    struct Case {
        const char* what;
        bool beatenBefore, hit;
        int counted, uncounted;  // enemies that faded in and are still there; enemies that never did
        std::vector<StarsEarnedInfo> rows;
    };
    // The rows are compared with their order, text and stars: 2 for a first win and 1 for each of
    // the others.
    const StarsEarnedInfo first{2, "Beat \"The Sprouting Meadow\" for the first time!"}, finished{1, "Finished the level!"},
        notHit{1, "Never got hit!"}, all{1, "Defeated all monsters!"};
    const Case cases[] = {
        {"a first, perfect win", false, false, 0, 0, {first, finished, notHit, all}},
        {"beaten in an earlier run", true, false, 0, 0, {finished, notHit, all}},
        {"hit once", false, true, 0, 0, {first, finished, all}},
        {"an enemy left", false, false, 1, 0, {first, finished, notHit}},
        {"enemies that never faded in do not count", true, true, 0, 2, {finished, all}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerData data = AtLevel(0);
        // The stored number is the index of a level already won, so 3 lies beyond level 0 and the
        // first-time row must not appear.
        if (c.beatenBefore) data.levelsCompleted[std::string(progress::StoryLevelPack::Chapter1Id)] = 3;
        Boot(data, "FightScene");
        combat::Player::instance->hasBeenHit = c.hit;
        // No frame is stepped between Boot and the check, so the map's own enemies have not
        // counted themselves yet and the count is exactly `c.counted`.
        for (int i = 0; i < c.counted; ++i) flow().IncrementEnemyCount();
        // These objects exist in the scene but never raise the count, so the row for defeating all
        // monsters must still be given.
        for (int i = 0; i < c.uncounted; ++i) platform::GameObject::Create("EnemyNeverCounted");
        EXPECT_EQ(flow().generateStarsEarned(), c.rows);
        // Each case needs a newly booted game. The SetUp after the last case leaves one standing
        // for the TearDown that the test framework runs itself.
        TearDown();
        SetUp();
    }
}

TEST_F(FightFlowTest, AWinOpensTheStarsWindowThenTheNextLevelAndALossIsRefusedMeanwhile) {
    Boot(AtLevel(2), "FightScene");
    // Read before the win, so the checks measure what this level paid and do not depend on what
    // the record held.
    const int before = record().starsEarned;
    flow().WinLevel();
    EXPECT_EQ(flow().fightState, combat::FightState::WinningStarWindow);
    EXPECT_TRUE(Shown("StarsEarnedWindow"));
    EXPECT_EQ(TextOf("OverlayPanelText"), "You win!");
    // Pebble Creek pays 3 the first time, 1 for finishing, 1 for no hit and 1 for no enemy left.
    EXPECT_EQ(record().starsEarned, before + 6) << "the stars reach the record at once";
    EXPECT_EQ(TextOf("WatchAdText"), "Watch Ad! (+4" + Star() + "!)");

    flow().LoseLevel();  // the last heart goes while the window is open
    EXPECT_TRUE(record().runIsActive);
    EXPECT_EQ(flow().fightState, combat::FightState::WinningStarWindow);
    // Nobody closes the window, so even after 10 s the scene must not have changed.
    Seconds(10);
    EXPECT_EQ(engine->scenes.GetActiveScene()->name(), "FightScene");
    EXPECT_EQ(TextOf("TotalStarsText"), std::to_string(before + 6) + Star()) << "every flying star has arrived";

    Press("StarsEarnedCloseButton");
    EXPECT_EQ(flow().fightState, combat::FightState::EndingLevel);
    EXPECT_EQ(record().currentStoryLevelIndex, 3);
    // Winning the level at index 2 stores 2: the value is that level's index, not a count of wins.
    EXPECT_EQ(record().levelsCompleted[std::string(progress::StoryLevelPack::Chapter1Id)], 2);
    ASSERT_TRUE(RunUntilScene("CraftScene"));
}

TEST_F(FightFlowTest, WinningTheLastLevelLeadsToTheWinnerScreenWithTheRunTime) {
    auto chapter = progress::StoryLevelPack::LoadFromResources(progress::StoryLevelPack::Chapter1Id);
    // The index comes from the chapter itself, so the test still picks the last level if levels
    // are added.
    Boot(AtLevel(static_cast<int>(chapter->storyLevels.size()) - 1), "FightScene");
    flow().WinLevel();
    flow().ForceWinLevel();
    flow().ForceWinLevel();  // at most once
    EXPECT_FALSE(record().runIsActive);
    ASSERT_TRUE(RunUntilScene("WinnerIsYou"));
    // rfind with position 0 tests whether the text starts with this. The match stops after "0."
    // because the fraction of a second differs from run to run.
    EXPECT_EQ(TextOf("WinTimeText").rfind("It took 0 days, 0 hours, 1 minute, and 0.", 0), 0u) << TextOf("WinTimeText");
}

TEST_F(FightFlowTest, ALossResetsTheRunAndShowsTheLoserScreenAfterItsMessage) {
    Boot(AtLevel(1), "FightScene");
    // Put in after Boot so that the loss has something to clear; an inventory that was empty
    // anyway would prove nothing.
    record().inventoryItemIds = {"Plasma"};
    flow().LoseLevel();
    EXPECT_FALSE(record().runIsActive);
    EXPECT_TRUE(record().inventoryItemIds.empty());
    EXPECT_EQ(TextOf("OverlayPanelText"), "You lose :(");
    flow().WinLevel();  // nothing comes after a loss
    EXPECT_FALSE(Shown("StarsEarnedWindow"));
    Seconds(2);
    EXPECT_EQ(engine->scenes.GetActiveScene()->name(), "FightScene");
    ASSERT_TRUE(RunUntilScene("LoserIsYou", 300));
}

TEST_F(FightFlowTest, PauseStopsTheGameUntilResumed) {
    Boot(AtLevel(0), "FightScene");
    Press("PauseButton");
    EXPECT_EQ(engine->time.timeScale, 0);
    EXPECT_TRUE(Shown("PausePanel"));
    double t = engine->time.time;
    // The frames go on with a time scale of 0 and only the game time stands still, which is why
    // the resume button can still be pressed.
    Tick(30);
    EXPECT_EQ(engine->time.time, t);
    Press("ResumeButton");
    EXPECT_EQ(engine->time.timeScale, 1);
    EXPECT_FALSE(Shown("PausePanel"));
    Tick(30);
    EXPECT_GT(engine->time.time, t);
}

TEST_F(FightFlowTest, CountersShowTheirNumbers) {
    Boot(AtLevel(0), "FightScene");
    // The calls come before any further frame, so the map's enemies have not joined in and 2 - 1
    // leaves exactly 1.
    flow().IncrementEnemyCount();
    flow().IncrementEnemyCount();
    flow().DecrementEnemyCount();
    flow().IncrementItemPickedUp();
    EXPECT_EQ(TextOf("EnemiesRemainingText"), "1");
    EXPECT_EQ(TextOf("ItemsPickedUpText"), "1");
    EXPECT_NE(platform::LogHistory().find("Enemy count increased"), std::string::npos);
    EXPECT_NE(platform::LogHistory().find("Enemy count decreased"), std::string::npos);
}

// --- the wave type -------------------------------------------------------------------------------------------

namespace {

// A wave level of its own: two level objects (the flow keeps the first) with real enemies in its waves.
void BuildWavesLevel(platform::Scene&) {
    using namespace platform;
    // Both levels carry the same tag and their own marker, so the flow has to choose between them
    // and put the other away.
    for (const char* name : {"ArenaA", "ArenaB"}) {
        auto* level = GameObject::Create(name);
        level->tag = combat::kLevelParentTag;
        auto* spawn = GameObject::Create("WexoSpawn", level);
        spawn->localPosition = {4, -3};
        spawn->AddComponent<combat::WexoSpawn>();
    }
    auto* canvas = GameObject::Create("Canvas");
    auto* waves = GameObject::Create("WavesRemainingText", canvas);
    auto* flow = GameObject::Create("FightFlow")->AddComponent<FightManager>();
    flow->levelType = combat::LevelType::Waves;
    flow->wavesRemainingText = waves->AddComponent<ui::Label>();
    flow->enemyTemplate = combat::kEnemyTemplate;
    auto config = std::make_shared<combat::LevelConfig>();
    // The test looks at 4.5 s and 5.5 s, on either side of this interval. Changing it means
    // changing those waits too.
    config->secondsBetweenSpawns = 5;
    config->waves.resize(3);
    // Two, one and one enemies of different kinds, so each arrival shows in the count or in the
    // name.
    config->waves[0].enemySpawns = {{{1, 1}, "Enemies/Slime"}, {{2, 1}, "Enemies/Slime"}};
    config->waves[1].enemySpawns = {{{3, 1}, "Enemies/Bat"}};
    config->waves[2].enemySpawns = {{{4, 1}, "Enemies/Golem"}};
    flow->levelConfig = config;
}

}  // namespace

TEST_F(FightFlowTest, WavesComeOnTheirTimeOrAsSoonAsThePreviousOneIsCleared) {
    engine->scenes.RegisterScene("WavesTest", BuildWavesLevel);
    Boot(AtLevel(0), "WavesTest");
    auto count = [&] {
        int n = 0;
        // An object whose removal has been requested can still be among the children, so it is
        // left out here.
        for (auto* c : flow().levelObject()->children())
            if (c->GetComponent<combat::Enemy>() && !c->destroyRequested()) ++n;
        return n;
    };
    ASSERT_NE(flow().levelObject(), nullptr);
    EXPECT_EQ(flow().levelObject()->name, "ArenaA");
    EXPECT_FALSE(Find("ArenaB")->activeSelf()) << "the other level is put away";
    EXPECT_EQ(count(), 2) << "the first wave comes at once";
    // The label shows the waves still to come, not the ones standing: three less the one just
    // spawned.
    EXPECT_EQ(TextOf("WavesRemainingText"), "2");
    // The first wave stands: the second comes on its time.
    Seconds(4.5f);
    EXPECT_EQ(count(), 2);
    Seconds(1);
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(TextOf("WavesRemainingText"), "1");
    // The second wave is cleared a second later (the first still stands): the third comes at once, long
    // before its time.
    Seconds(1);
    // About 6.5 s have passed and the third wave is not due until 10 s, so if it appears now,
    // clearing the second brought it.
    for (auto* c : flow().levelObject()->children())
        if (c->name == "EnemyBat") platform::Destroy(c);
    Tick(3);
    // Two slimes and the golem. It was also 3 with the bat, so the number alone proves nothing and
    // the golem is looked up by name below.
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(TextOf("WavesRemainingText"), "0");
    bool third = false;
    for (auto* c : flow().levelObject()->children()) third = third || c->name == "EnemyGolem";
    EXPECT_TRUE(third);
}
