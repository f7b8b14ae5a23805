// Story runs: starting, advancing through a chapter, ending, and the shipped chapter's content.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "combat/item_package.h"
#include "crafting/game_configs.h"
#include "platform/assets/asset_store.h"
#include "platform/core/random.h"
#include "platform/services/clock.h"
#include "platform/services/log.h"
#include "progress/player_data.h"
#include "progress/story_level_pack.h"
#include "progress/story_run.h"

using namespace wexo;
using namespace wexo::progress;
using platform::AssetStore;

namespace {

namespace fs = std::filesystem;

// A small asset root with a three-level chapter, so the transitions do not depend on the shipped content.
class StoryRunTest : public ::testing::Test {
protected:
    // Tests in this fixture load their assets from a directory of their own, which has to exist
    // before the store's roots are switched to it.
    void SetUp() override {
        platform::SetLogQuiet(true);
        root = fs::temp_directory_path() / ("wexo_story_run_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted earlier run may have left under the same name, since a stale
        // Odd.json or Broken.json would still be found by the loaders.
        fs::remove_all(root);
        // Drops may be written bare or with a folder in front: "WeaponData/Spear" is picked up as
        // plain "Spear", which the skip test below relies on.
        Write("ItemPackages/Blades.json", R"({"potentialDrops": ["Sword", "WeaponData/Spear"]})");
        Write("ItemPackages/Single.json", R"({"potentialDrops": ["Plasma"]})");
        Write("ItemPackages/Empty.json", R"({"potentialDrops": []})");
        // Level Zero names four packages on purpose: one with two drops, one with a single drop,
        // one with none and one that has no file. With three levels the valid indexes are 0 to 2,
        // and index 3 means the chapter is over.
        Write("LevelPacks/Short.json", R"({
          "levelPackName": "Short", "uniqueId": "Short", "storyIntroSceneName": "ShortIntro",
          "storyLevels": [
            {"levelName": "Zero", "itemsWhenSkipped": ["Blades", "Single", "Empty", "Missing"]},
            {"levelName": "One", "starsEarnedFromCompletingLevel": 2},
            {"levelName": "Two"}
          ]})");
        Write("LevelPacks/NoLevels.json", R"({"uniqueId": "NoLevels", "storyLevels": []})");
        // The store is shared by the whole process, so its roots are saved before SetRoots
        // replaces them and are put back in TearDown.
        previousRoots = AssetStore::Get().roots();
        AssetStore::Get().SetRoots({root});
        AssetStore::Get().ClearCache();
        // The lambda reads clockSeconds at each call, so time stands still until a test changes
        // that field. That is what lets the tests compare times with exact equality.
        platform::SetClockSource([this] { return clockSeconds; });
    }
    void TearDown() override {
        // The clock source holds a pointer to this fixture, so it has to be dropped before the
        // fixture is destroyed.
        platform::SetClockSource(nullptr);
        AssetStore::Get().SetRoots(previousRoots);
        // Keeps later tests in the same process from being handed the temporary chapter after its
        // files are gone.
        AssetStore::Get().ClearCache();
        fs::remove_all(root);
    }
    // An output stream does not create directories, so the parent comes first. The temporary
    // stream closes at the end of its statement, so the text is on disk before a loader asks for
    // it. Writing the same path again replaces the file.
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    }
    // Callers dereference the result directly, so Short.json has to stay loadable.
    std::shared_ptr<const StoryLevelPack> Short() { return StoryLevelPack::LoadFromResources("Short"); }

    fs::path root;
    std::vector<fs::path> previousRoots;
    double clockSeconds = 1'700'000'000;
};

// Each run field starts with a value that differs from its reset state, so a field the reset
// forgets shows up as a failure.
TEST_F(StoryRunTest, NewRunResetsTheRunButKeepsProgress) {
    PlayerData data;
    data.inventoryItemIds = {"Plasma"};
    data.inventoryElementAmts["Fire"] = 9;
    data.inventoryPermaItemIds = {"Forge"};
    data.currentWeaponIds = {"Plasma", "Sword", ""};
    data.itemsPickedUp = {"Stone"};
    data.usedExtraMaterials = true;
    data.starsEarned = 12;
    data.levelsCompleted["Short"] = 1;
    data.discoveredItemIds = {"Fire", "Plasma"};

    StartNewRun(data, *Short());

    // Fire held 9 before the call and must read 2 after it, so a new run sets the amounts and does
    // not add to them.
    for (auto e : crafting::GameConfigs::ElementIds) EXPECT_EQ(data.ElementAmount(std::string(e)), 2) << e;
    EXPECT_TRUE(data.inventoryItemIds.empty());
    EXPECT_TRUE(data.inventoryPermaItemIds.empty());
    EXPECT_TRUE(data.itemsPickedUp.empty());
    EXPECT_FALSE(data.usedExtraMaterials);
    EXPECT_EQ(data.currentWeaponIds, (std::array<std::string, 3>{"", "", ""}));
    EXPECT_EQ(data.currentStoryLevelPackId, "Short");
    EXPECT_EQ(data.currentStoryLevelIndex, 0);
    EXPECT_TRUE(data.runIsActive);
    EXPECT_EQ(data.currentRunStartTime, platform::Now());
    // Progress outlives the run.
    EXPECT_EQ(data.starsEarned, 12);
    EXPECT_EQ(data.levelsCompleted["Short"], 1);
    EXPECT_EQ(data.discoveredItemIds.size(), 2u);
}

// Each row: the chapter, the index being won and what the record held before, and what the win leaves.
struct LevelUpCase {
    const char* name;
    std::string chapter;
    int index;
    // No value means the chapter has no entry at all, which differs from 0: a stored 0 says that
    // level 0 has been won.
    std::optional<int> storedBefore;
    // True means another level follows. False covers both the end of the chapter and a chapter
    // that cannot be found; the other columns tell the two apart.
    bool expectReturn;
    int expectIndex;
    std::optional<int> expectStored;
    bool expectRunActive;
    bool expectChapterComplete;
};

TEST_F(StoryRunTest, LevelUpTransitions) {
    // The stored index is the higher of the old one and the level just won: winning 1 over a
    // stored 2 leaves 2, over a stored 0 it gives 1. In the fourth row index 2 moves on to 3,
    // which equals the level count, so the run ends. An unknown chapter still stores the win but
    // has no next level to move to.
    const LevelUpCase cases[] = {
        {"first win of level 0", "Short", 0, std::nullopt, true, 1, 0, true, false},
        {"replay keeps the higher index", "Short", 1, 2, true, 2, 2, true, false},
        {"a win above the stored index raises it", "Short", 1, 0, true, 2, 1, true, false},
        {"last level completes the chapter", "Short", 2, 1, false, 3, 2, false, true},
        {"unknown chapter keeps the index", "Gone", 1, std::nullopt, false, 1, 1, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData data;
        data.currentStoryLevelPackId = c.chapter;
        data.currentStoryLevelIndex = c.index;
        data.runIsActive = true;
        data.inventoryItemIds = {"Sword"};
        // The key is created only when the row asks for it, as indexing the map would by itself
        // add an entry of 0.
        if (c.storedBefore) data.levelsCompleted[c.chapter] = *c.storedBefore;

        EXPECT_EQ(TryLevelUp(data), c.expectReturn);
        EXPECT_EQ(data.currentStoryLevelIndex, c.expectIndex);
        // Presence is tested with count before the value is read, because operator[] would insert
        // the missing key.
        ASSERT_EQ((data.levelsCompleted.count(c.chapter) > 0), c.expectStored.has_value());
        if (c.expectStored) {
            EXPECT_EQ(data.levelsCompleted[c.chapter], *c.expectStored);
        }
        EXPECT_EQ(data.runIsActive, c.expectRunActive);
        bool complete = std::find(data.levelPackIdsCompleted.begin(), data.levelPackIdsCompleted.end(), c.chapter) !=
                        data.levelPackIdsCompleted.end();
        EXPECT_EQ(complete, c.expectChapterComplete);
        // Only a completed chapter resets the run's inventory.
        EXPECT_EQ(data.inventoryItemIds.empty(), c.expectChapterComplete);
    }
}

TEST_F(StoryRunTest, CompletingTheChapterWritesThisRunsTimeEvenWhenSlower) {
    PlayerData data;
    data.bestSpeedRun = 100;  // an earlier, faster run
    data.levelPackIdsCompleted = {"Short"};
    StartNewRun(data, *Short());
    // These two wins take the index from 0 to 2, so the third call below is the one that wins the
    // last level.
    ASSERT_TRUE(TryLevelUp(data));
    ASSERT_TRUE(TryLevelUp(data));
    // The run's time is the clock now minus its start: 3 * 3600 + 2.5 = 10802.5 seconds. It
    // replaces the 100 stored before, although a lower number is faster.
    clockSeconds += 3 * 3600 + 2.5;  // includes time away from the game
    EXPECT_FALSE(TryLevelUp(data));
    EXPECT_NEAR(data.bestSpeedRun, 3 * 3600 + 2.5, 0.01);
    EXPECT_EQ(data.currentRunFinishTime, platform::Now());
    EXPECT_EQ(data.levelPackIdsCompleted, std::vector<std::string>{"Short"}) << "listed once";
    EXPECT_EQ(data.currentStoryLevelIndex, 3);
    EXPECT_FALSE(data.runIsActive);
}

TEST_F(StoryRunTest, BeatenLevelAndCurrentLevelData) {
    PlayerData data;
    EXPECT_EQ(GetCurrentLevelData(data), nullptr) << "a new record is in no run";
    StartNewRun(data, *Short());
    // The new run stands at index 0 with no stored entry, so a missing entry must not be read as
    // level 0 already won.
    EXPECT_FALSE(HasBeatenCurrentLevel(data));
    ASSERT_NE(GetCurrentLevelData(data), nullptr);
    EXPECT_EQ(GetCurrentLevelData(data)->levelName, "Zero");
    data.levelsCompleted["Short"] = 1;
    // A level counts as beaten when its index is not above the stored one: with 1 stored, index 1
    // is beaten and index 2 is not.
    data.currentStoryLevelIndex = 1;
    EXPECT_TRUE(HasBeatenCurrentLevel(data));
    EXPECT_EQ(GetCurrentLevelData(data)->starsEarnedFromCompletingLevel, 2);
    EXPECT_EQ(GetCurrentLevelData(data)->starsEarnedFromDefeatingAllEnemies, 1) << "authored default";
    data.currentStoryLevelIndex = 2;
    EXPECT_FALSE(HasBeatenCurrentLevel(data));
    // Index 3 is where a completed chapter leaves the record, so the lookup has to answer null
    // there and not read beyond the list.
    data.currentStoryLevelIndex = 3;
    EXPECT_EQ(GetCurrentLevelData(data), nullptr) << "past the last level";
}

TEST_F(StoryRunTest, MainMenuStartWithAndWithoutSkip) {
    {
        PlayerData data;
        data.skipTutorial = false;
        // The return value is the name of the scene to go to: the chapter's intro for a full
        // start, the crafting scene when the tutorial is skipped.
        EXPECT_EQ(StartRunFromMainMenu(data, *Short()), "ShortIntro");
        EXPECT_EQ(data.currentStoryLevelIndex, 0);
        EXPECT_TRUE(data.itemsPickedUp.empty());
        EXPECT_FALSE((data.levelsCompleted.count("Short") > 0));
    }
    std::set<std::string> bladesSeen;
    // The seeds are fixed, so the picks repeat from one test run to the next, while twenty of them
    // give both blades a chance to appear.
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        platform::Random::Seed(seed);
        PlayerData data;
        data.skipTutorial = true;
        EXPECT_EQ(StartRunFromMainMenu(data, *Short()), "CraftScene");
        EXPECT_EQ(data.currentStoryLevelIndex, 1);
        EXPECT_TRUE(data.runIsActive);
        EXPECT_EQ(data.levelsCompleted["Short"], 0) << "level 0 counts as completed";
        // One item per package that has drops, in package order; the empty and the missing one give none.
        ASSERT_EQ(data.itemsPickedUp.size(), 2u);
        EXPECT_TRUE(data.itemsPickedUp[0] == "Sword" || data.itemsPickedUp[0] == "Spear") << data.itemsPickedUp[0];
        EXPECT_EQ(data.itemsPickedUp[1], "Plasma");
        bladesSeen.insert(data.itemsPickedUp[0]);
    }
    EXPECT_EQ(bladesSeen.size(), 2u) << "both drops of a package can be picked";
}

TEST_F(StoryRunTest, ChapterWithoutLevelsStartsNothing) {
    PlayerData data;
    auto empty = StoryLevelPack::LoadFromResources("NoLevels");
    ASSERT_NE(empty, nullptr);
    // The pack itself loads, so the refusal comes from the start of the run: an empty scene name,
    // and a record left at its initial index of -1.
    EXPECT_EQ(StartRunFromMainMenu(data, *empty), "");
    EXPECT_FALSE(data.runIsActive);
    EXPECT_EQ(data.currentStoryLevelIndex, -1);
}

// Uses are counted per slot, not per distinct item. The first call adds 1 to Sword (4 to 5) and 2
// for the two empty slots; the second adds 2 to Plasma, which fills two slots, and 1 to Sword (5
// to 6).
TEST_F(StoryRunTest, PreLevelStatsCountEmptySlots) {
    PlayerData data;
    data.currentWeaponIds = {"", "Sword", ""};
    data.itemIdsTimesUsed["Sword"] = 4;
    UpdatePreLevelStats(data);
    EXPECT_EQ(data.itemIdsTimesUsed["Sword"], 5);
    EXPECT_EQ(data.itemIdsTimesUsed[""], 2);
    data.currentWeaponIds = {"Plasma", "Plasma", "Sword"};
    UpdatePreLevelStats(data);
    EXPECT_EQ(data.itemIdsTimesUsed["Plasma"], 2);
    EXPECT_EQ(data.itemIdsTimesUsed["Sword"], 6);
    EXPECT_EQ(data.GetMostUsedItemId(), "Sword") << "the empty id is never the favourite";
}

TEST_F(StoryRunTest, DamagedAssetsLoadWhatTheyCan) {
    Write("LevelPacks/Odd.json", R"({"uniqueId": "SomethingElse", "levelPackName": 7,
        "storyLevels": [{"levelName": "A", "starsEarnedFromCompletingLevel": "lots"}, 5, "LevelPacks/NoFile"]})");
    Write("LevelPacks/Broken.json", "{ not json");
    Write("ItemPackages/Odd.json", R"({"potentialDrops": ["Fire", 3, "", null]})");
    // A value of the wrong type costs only that value: the numeric pack name becomes empty and the
    // stars given as text become 0. Of the three level entries, the object and the bare 5 each
    // keep a place, and the path without a file is dropped, which leaves 2.
    auto odd = StoryLevelPack::LoadFromResources("Odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->uniqueId, "Odd") << "a run finds its chapter by file name";
    EXPECT_EQ(odd->levelPackName, "");
    EXPECT_EQ(odd->storyIntroSceneName, "StoryIntro");
    ASSERT_EQ(odd->storyLevels.size(), 2u) << "the missing level file is left out";
    EXPECT_EQ(odd->storyLevels[0]->starsEarnedFromCompletingLevel, 0);
    EXPECT_EQ(StoryLevelPack::LoadFromResources("Broken"), nullptr);
    // Short.json does exist at the end of this path, so the null is not a matter of a missing
    // file.
    EXPECT_EQ(StoryLevelPack::LoadFromResources("../LevelPacks/Short"), nullptr);
    // Numbers, nulls and empty strings are filtered out while loading, so a random pick can only
    // land on a usable id.
    EXPECT_EQ(combat::ItemPackage::LoadFromResources("Odd")->potentialDrops, std::vector<std::string>{"Fire"});
    EXPECT_EQ(combat::ItemPackage::LoadFromResources("Empty")->PickRandomDrop(), "");
}

// The shipped chapter: enough levels, every level placed in the fight scene, every skip item real.
TEST(StoryContent, FirstChapterIsComplete) {
    platform::SetLogQuiet(true);
    auto previous = AssetStore::Get().roots();
    // This test does without the fixture, so it sets the roots itself and has to restore them at
    // its end. Assets are looked up in both the source tree and the build tree.
    AssetStore::Get().SetRoots({fs::path(WEXO_SOURCE_DIR) / "assets", fs::path(WEXO_BUILD_DIR) / "assets"});
    AssetStore::Get().ClearCache();
    auto items = AssetStore::Get().LoadJson("ItemData/items");
    ASSERT_TRUE(items && items->is_array());
    std::set<std::string> ids;
    for (auto& item : *items) ids.insert(item.value("compoundNameId", ""));

    auto pack = StoryLevelPack::LoadFromResources(StoryLevelPack::Chapter1Id);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->uniqueId, StoryLevelPack::Chapter1Id);
    EXPECT_FALSE(pack->levelPackName.empty());
    // Fatal on failure, because the checks on storyLevels[0] below need at least one level.
    ASSERT_GE(pack->storyLevels.size(), 8u);
    std::set<std::string> objects;
    for (auto& level : pack->storyLevels) {
        EXPECT_FALSE(level->levelName.empty());
        EXPECT_NE(level->levelPreview, nullptr) << level->levelName << ": " << level->levelPreviewPath;
        // insert reports false for a name already in the set, so two levels that activate the same
        // scene object fail here.
        EXPECT_TRUE(objects.insert(level->sceneObjectToActivateName).second) << level->levelName;
        EXPECT_FALSE(level->sceneObjectToActivateName.empty()) << level->levelName;
    }
    ASSERT_FALSE(pack->storyLevels[0]->itemsWhenSkipped.empty());
    for (auto& package : pack->storyLevels[0]->itemsWhenSkipped) {
        EXPECT_FALSE(package->potentialDrops.empty()) << package->name;
        for (auto& id : package->potentialDrops) EXPECT_TRUE(ids.contains(id)) << package->name << ": " << id;
    }
    // Covers each package listed in the folder, including those that the first level does not
    // name.
    for (auto& path : AssetStore::Get().List("ItemPackages"))
        for (auto& id : combat::ItemPackage::LoadFromResources(path)->potentialDrops)
            EXPECT_TRUE(ids.contains(id)) << path << ": " << id;
    AssetStore::Get().SetRoots(previous);
    AssetStore::Get().ClearCache();
}

}  // namespace
