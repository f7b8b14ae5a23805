// The progress record: initial values, discoveries, favourites, repairs, flags, volumes, the JSON view.
#include <gtest/gtest.h>

#include "../crafting/catalogue_fixture.h"
#include "crafting/craft_manager.h"
#include "itemcreator/custom_weapon.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "progress/player_data.h"

using namespace wexo;
using progress::BoolFlags;
using progress::PlayerData;

namespace {

// Gives the weapon's GUID and its craft item the same id, so one string can serve as map key,
// weapon slot, inventory entry and discovered id. isCustom matters to the discovery tests:
// IsItemDiscovered accepts such an item even when its id is not in the list.
std::shared_ptr<itemcreator::CustomWeapon> Custom(const std::string& guid) {
    auto cw = std::make_shared<itemcreator::CustomWeapon>();
    cw->GUID = guid;
    cw->craftItem = std::make_shared<crafting::CraftItem>(crafting::CraftItem{.itemId = guid, .isCustom = true});
    return cw;
}

TEST(PlayerData, NewRecordStartsARun) {
    PlayerData d;
    auto j = d.ToJson();
    // ordered_json compares objects as sequences, so this pins the order of the elements as well
    // as their amounts.
    EXPECT_EQ(j["inventoryElementAmts"],
              (nlohmann::ordered_json{{"Fire", 2}, {"Electricity", 2}, {"Air", 2}, {"Water", 2}, {"Stone", 2}, {"Wood", 2}}));
    EXPECT_EQ(d.currentWeaponIds, (std::array<std::string, 3>{"", "", ""}));
    EXPECT_EQ(d.currentStoryLevelIndex, -1);
    EXPECT_FALSE(d.runIsActive);
    EXPECT_EQ(d.skinEquipped, "Classic Wexo");
    EXPECT_EQ(d.bestSpeedRun, std::numeric_limits<float>::max());
    EXPECT_EQ(d.currentRunStartTime.ticks, 0);
    // Ticks are 100 ns steps counted from year 1. This is the last one that fits in year 9999,
    // which the JSON view prints with seven nines in the fraction, so a run that has not finished
    // holds the latest possible finish time.
    EXPECT_EQ(d.currentRunFinishTime.ticks, 3155378975999999999LL);
    EXPECT_EQ(j["currentRunFinishTime"], "9999-12-31T23:59:59.9999999");
    EXPECT_EQ(d.ElementAmount("Fire"), 2);
    EXPECT_EQ(d.ElementAmount("Forge"), 0);

    // Every field by name, in declaration order.
    std::vector<std::string> names;
    for (const auto& [k, v] : j.items()) names.push_back(k);
    // The view has 35 names while the save file stores 32. The in-memory custom maps make the
    // difference: they begin at index 14, right after skinEquipped, and push inventoryElementAmts
    // from 25 in the file to 28 here.
    ASSERT_EQ(names.size(), 35u);
    EXPECT_EQ(names.front(), "categoryVolumes_new");
    EXPECT_EQ(names[14], "customWeapons");
    EXPECT_EQ(names[28], "inventoryElementAmts");
    EXPECT_EQ(names.back(), "displaySpeedrunTimer");

    // A decoder's starting point has nothing of that.
    PlayerData blank = PlayerData::Blank();
    EXPECT_TRUE(blank.inventoryElementAmts.empty());
    EXPECT_EQ(blank.skinEquipped, "");
}

TEST(PlayerData, JsonViewRoundTrips) {
    PlayerData d;
    d.discoveredItemIds = {"Fire", "Plasma"};
    d.discoveredCombos = {{"Fire", "Electricity", "Plasma"}};
    d.itemIdsTimesUsed["Plasma"] = 3;
    d.categoryVolumes_new[progress::AudioCategory::Music] = 20;
    d.boolFlags[BoolFlags::MmCheckShop] = false;
    d.boolFlags[BoolFlags::MiscUnlockCourierWexo] = true;
    d.dateSaved = platform::DateTime::FromCivil(2026, 5, 1, 12, 30, 0, platform::DateTimeKind::Utc);
    d.dateSaved.ticks += 1234567;
    d.currentWeaponIds = {"Fire", "", "Plasma"};
    auto j = d.ToJson();
    EXPECT_EQ(j["boolFlags"], (nlohmann::ordered_json{{"MmCheckShop", false}, {"MiscUnlockCourierWexo", true}}));
    EXPECT_EQ(j["dateSaved"], "2026-05-01T12:30:00.1234567Z");
    PlayerData back = PlayerData::FromJson(j);
    EXPECT_EQ(back.ToJson(), j);
    EXPECT_EQ(back.dateSaved, d.dateSaved);
}

// Among equal counts the id that was inserted first wins, not the alphabetically lower one: B and
// A with 2 each give B. An id needs a count above zero, and the empty id cannot win even with 9
// against 1. The counts therefore rely on a map that keeps insertion order.
TEST(PlayerData, MostUsedItemPrefersTheEarlierOfEqualCounts) {
    struct {
        std::vector<std::pair<std::string, int>> counts;
        const char* expected;
    } cases[] = {
        {{{"A", 2}, {"B", 2}}, "A"},
        {{{"B", 2}, {"A", 2}}, "B"},
        {{}, ""},
        {{{"A", 0}}, ""},
        {{{"", 9}, {"A", 1}}, "A"},
        {{{"A", 1}, {"B", 3}, {"C", 3}}, "B"},
    };
    for (const auto& c : cases) {
        PlayerData d;
        for (const auto& [id, n] : c.counts) d.itemIdsTimesUsed[id] = n;
        EXPECT_EQ(d.GetMostUsedItemId(), c.expected);
    }
}

TEST(PlayerData, RecipesAreRecordedOnceWhicheverWayRound) {
    PlayerData d;
    d.AddDiscoveredCombo({"Fire", "Electricity", "Plasma"});
    // The second recipe is the first with its ingredients swapped and adds nothing. The third has
    // the same swapped pair but yields Spark, so it is a recipe of its own and the size becomes 2.
    d.AddDiscoveredCombo({"Electricity", "Fire", "Plasma"});
    d.AddDiscoveredCombo({"Electricity", "Fire", "Spark"});
    EXPECT_EQ(d.discoveredCombos.size(), 2u);

    EXPECT_TRUE(PlayerData::IsComboDiscovered({"X", "Y", "Z"})) << "no scene controller: everything counts as known";
    // Makes d the record that the static queries look at. It is declared after d and so destroyed
    // first, while d still exists.
    fixtures::ActiveRecordScope scope(&d);
    EXPECT_TRUE(PlayerData::IsComboDiscovered({"Electricity", "Fire", "Plasma"}));
    EXPECT_FALSE(PlayerData::IsComboDiscovered({"X", "Y", "Z"}));
}

TEST(PlayerData, FlagsAreFalseWhenAbsentOrSetFalse) {
    EXPECT_FALSE(PlayerData::CheckFlag(BoolFlags::TutFlagCrafting));
    PlayerData::SetFlag(BoolFlags::TutFlagCrafting, true);  // no record: nothing happens
    PlayerData d;
    fixtures::ActiveRecordScope scope(&d);
    EXPECT_TRUE(d.boolFlags.empty());

    PlayerData::SetFlag(BoolFlags::MmCheckShop, false);
    EXPECT_FALSE(PlayerData::CheckFlag(BoolFlags::MmCheckShop));
    EXPECT_TRUE(PlayerData::HasFlagKey(BoolFlags::MmCheckShop)) << "the key stays present";
    EXPECT_FALSE(PlayerData::HasFlagKey(BoolFlags::MmDisableTutorial));

    PlayerData::SetFlag(BoolFlags::TutFlagDuplicateCraft, true);
    PlayerData::SetFlag(BoolFlags::TutFlagInvalidCombo, true);
    // The reset stores false under its keys instead of erasing them: TutFlagNotEnoughEquipped was
    // never set here, yet its key is present afterwards. TutFlagInvalidCombo is not among them and
    // stays true.
    PlayerData::ResetMiniTutorialFlags();
    EXPECT_FALSE(PlayerData::CheckFlag(BoolFlags::TutFlagDuplicateCraft));
    EXPECT_TRUE(PlayerData::HasFlagKey(BoolFlags::TutFlagNotEnoughEquipped));
    EXPECT_TRUE(PlayerData::CheckFlag(BoolFlags::TutFlagInvalidCombo));
}

TEST(PlayerData, VolumesGoToTheBusesAndDefaultToFifty) {
    auto& audio = platform::audio::Audio();
    PlayerData::SetVolume(progress::AudioCategory::Music, 30);  // no record: the bus still changes
    EXPECT_FLOAT_EQ(audio.GetBusVolume("bus:/Master/MusicBus"), 0.3f);
    // The answer comes from the record, not from the bus: without a record it is the default 50,
    // although the bus was just set to 30 / 100 = 0.3.
    EXPECT_EQ(PlayerData::GetVolume(progress::AudioCategory::Music), 50);

    PlayerData d;
    fixtures::ActiveRecordScope scope(&d);
    EXPECT_EQ(PlayerData::GetVolume(progress::AudioCategory::SoundEffects), 50);
    PlayerData::SetVolume(progress::AudioCategory::SoundEffects, 80);
    EXPECT_EQ(PlayerData::GetVolume(progress::AudioCategory::SoundEffects), 80);
    EXPECT_FLOAT_EQ(audio.GetBusVolume("bus:/Master/SfxBus"), 0.8f);
    PlayerData::SetVolume(static_cast<progress::AudioCategory>(7), 10);  // unknown category: the effects bus
    EXPECT_FLOAT_EQ(audio.GetBusVolume("bus:/Master/SfxBus"), 0.1f);
}

TEST(PlayerData, StorePurchasesAreRecordedOnce) {
    PlayerData d;
    d.AddNewStoreItem("Boots");
    d.AddNewStoreItem("Boots");
    d.AddNewStoreItem("Courier Wexo");
    EXPECT_EQ(d.equipmentIdsPurchased, (std::vector<std::string>{"Boots", "Courier Wexo"}));
}

TEST(PlayerData, ValidateDataDropsWhatNoLongerExists) {
    platform::SetLogQuiet(true);
    platform::AssetStore::Get().SetRoots({fixtures::CatalogueFixture("loading")});  // A, B, R, Dup, Odd*; no Ghost
    const std::string g1 = "11111111-1111-4111-8111-111111111111", g2 = "22222222-2222-4222-8222-222222222222";
    PlayerData d;
    d.customWeapons[g1] = Custom(g1);
    d.customWeapons[g2] = Custom(g2);
    d.currentWeaponIds = {"A", g2, g1};
    d.itemIdsTimesUsed["A"] = 1;
    d.itemIdsTimesUsed["Ghost"] = 5;
    d.itemIdsTimesUsed[""] = 3;
    d.itemIdsTimesUsed[g2] = 2;
    d.inventoryItemIds = {"Ghost", "A", "Ghost", g2, "B"};
    d.discoveredItemIds = {"Ghost"};
    fixtures::ActiveRecordScope scope(&d);

    // With g2 gone from customWeapons, its uses in the slots, the inventory and the counts are
    // leftovers. g1 is still in the map and must keep its slot although the catalogue does not
    // know it.
    d.customWeapons.erase(g2);  // deleted in the item creator
    d.ValidateData();
    // A slot is blanked in place so that g1 stays third, while the inventory closes up: Ghost goes
    // both times, g2 goes, A and B keep their order.
    EXPECT_EQ(d.currentWeaponIds, (std::array<std::string, 3>{"A", "", g1}));
    EXPECT_EQ(d.inventoryItemIds, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(d.ToJson()["itemIdsTimesUsed"], (nlohmann::ordered_json{{"A", 1}}));
    EXPECT_EQ(d.discoveredItemIds, (std::vector<std::string>{"Ghost"})) << "discoveries are not examined";
}

class DiscoveryTest : public ::testing::Test {
protected:
    // The order matters: the catalogue folder is set before the manager exists, and the tick lets
    // the manager load it, so that discoveries can be judged against real items. The record goes
    // in last and is a member of the fixture, so TearDown has to clear the active pointer before
    // it dies.
    void SetUp() override {
        platform::SetLogQuiet(true);
        platform::AssetStore::Get().SetRoots({fixtures::CatalogueFixture("loading")});
        engine.scenes.LoadPersistentScene("Test", [](platform::Scene&) {});
        platform::GameObject::Create("CraftManager")->AddComponent<crafting::CraftManager>();
        engine.Tick(0.016f);
        PlayerData::SetActiveRecord(&record);
    }
    void TearDown() override {
        engine.DestroyAll();
        PlayerData::ClearActiveDataSource();
    }
    platform::Engine engine;
    PlayerData record;
};

TEST_F(DiscoveryTest, ANewDiscoveryPurgesStaleIdsAndReopensTheAllItemsMessage) {
    const std::string g = "11111111-1111-4111-8111-111111111111";
    record.customWeapons[g] = Custom(g);
    record.discoveredItemIds = {"A", g, "Ghost", "B"};
    PlayerData::SetFlag(BoolFlags::FtFlagDiscoveredAllItems, true);

    record.AddDiscoveredItem("B");  // already there: nothing changes, not even the purge
    EXPECT_EQ(record.discoveredItemIds, (std::vector<std::string>{"A", g, "Ghost", "B"}));
    EXPECT_TRUE(PlayerData::CheckFlag(BoolFlags::FtFlagDiscoveredAllItems));

    // R is new, so this call also cleans the list. Ghost is not in the catalogue, and g goes too
    // although its weapon exists, since custom items count as discovered without being listed. A
    // and B keep their order and R follows.
    record.AddDiscoveredItem(*crafting::CraftManager::instance->GetCraftItem("R"));
    EXPECT_EQ(record.discoveredItemIds, (std::vector<std::string>{"A", "B", "R"}));
    EXPECT_FALSE(PlayerData::CheckFlag(BoolFlags::FtFlagDiscoveredAllItems)) << "3 of 5 items";

    EXPECT_TRUE(PlayerData::IsItemDiscovered(*crafting::CraftManager::instance->GetCraftItem("A")));
    EXPECT_FALSE(PlayerData::IsItemDiscovered(*crafting::CraftManager::instance->GetCraftItem("Dup")));
    EXPECT_TRUE(PlayerData::IsItemDiscovered(*record.customWeapons[g]->craftItem)) << "custom items always count";
}

}  // namespace

namespace {

TEST(PlayerDataDiscovery, ACatalogueThatFailedToLoadPurgesNothing) {
    // A missing items file leaves an empty catalogue; judged against it, every discovery would look stale.
    platform::SetLogQuiet(true);
    platform::AssetStore::Get().SetRoots({fixtures::CatalogueFixture("loading")});
    platform::Engine engine;
    engine.scenes.LoadPersistentScene("Test", [](platform::Scene&) {});
    auto* manager = platform::GameObject::Create("CraftManager")->AddComponent<crafting::CraftManager>();
    // Has to be set before the first Tick, because the manager reads its file then and not in
    // AddComponent.
    manager->itemsJsonFileName = "no_such_file";
    engine.Tick(0.016f);
    ASSERT_FALSE(manager->catalogue().IsComplete());
    PlayerData record;
    PlayerData::SetActiveRecord(&record);
    record.discoveredItemIds = {"A", "B", "Dup"};
    record.AddDiscoveredItem("R");
    EXPECT_EQ(record.discoveredItemIds, (std::vector<std::string>{"A", "B", "Dup", "R"}));
    engine.DestroyAll();
    PlayerData::ClearActiveDataSource();
}

}  // namespace
