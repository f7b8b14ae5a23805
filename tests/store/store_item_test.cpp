// Store items: unlock conditions and statuses worked out from the active record, and the loaders of the
// "Equipment/" and "PlayerSkins/" assets with their fall-backs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../crafting/catalogue_fixture.h"
#include "crafting/craft_manager.h"
#include "platform/core/engine.h"
#include "store/equipment.h"
#include "store/player_skin.h"

using namespace wexo;
using store::Equipment;
using store::PlayerSkin;
using Status = store::StoreItem::EquipmentStatus;
using Condition = store::StoreItem::UnlockCondition;
using Type = Condition::ConditionType;

namespace {

// These helpers set just the fields their own condition type reads and leave the rest at their
// defaults, so a case in the tests below shows nothing but what matters to it.
Condition Items(std::vector<std::string> ids) { return {.conditionType = Type::ItemCondition, .itemIds = std::move(ids)}; }
Condition Level(std::string name) { return {.conditionType = Type::LevelCondition, .levelName = std::move(name)}; }
Condition Amount(int n) { return {.conditionType = Type::CompendiumAmount, .compendiumNumUnlocked = n}; }

class StoreItemTest : public ::testing::Test {
protected:
    // Two discoveries and one completed level are the numbers the cases below are built around:
    // Amount(2) holds and Amount(3) fails because of them, so another entry here changes expected
    // results further down.
    void SetUp() override {
        record.discoveredItemIds = {"Fire", "Water"};
        record.levelsCompleted["Chapter1_WexosFirstAdventure"] = 2;
    }
    // The scopes are handed this record's address, so a test can change it while it is active and
    // the next status or condition sees the change.
    progress::PlayerData record;
};

// No ActiveRecordScope is opened here, so there is no record to judge by. The conditions are ones
// the fixture's record would fail (an undiscovered item, 999 discoveries), which shows that they
// are not what decides the answer.
TEST_F(StoreItemTest, EveryItemIsPurchasedAndUnlockedWithoutARecord) {
    Equipment e;
    e.uniqueId = "Boots";
    e.unlockConditions = {Items({"Dragon"})};
    PlayerSkin s;
    s.uniqueId = "Ninja Wexo";
    s.unlockConditions = {Amount(999)};
    EXPECT_EQ(e.GetItemStatus(), Status::Purchased);
    EXPECT_EQ(s.GetItemStatus(), Status::Purchased);
    EXPECT_FALSE(e.IsLocked());
}

TEST_F(StoreItemTest, ConditionsHoldOrFail) {
    fixtures::ActiveRecordScope scope(&record);
    // Level names need not be equal: "Chapter1" holds against the completed id
    // "Chapter1_WexosFirstAdventure". The amount is a minimum, so with two discoveries 2 holds and
    // 3 does not. An empty item list and an unknown type both hold, as neither gives a reason to
    // refuse.
    struct {
        const char* name;
        Condition condition;
        bool holds;
    } cases[] = {
        {"all items discovered", Items({"Fire", "Water"}), true},
        {"two of three items", Items({"Fire", "Water", "Steam"}), false},
        {"no items listed", Items({}), true},
        {"part of a completed chapter id", Level("Chapter1"), true},
        {"another chapter", Level("Chapter2"), false},
        {"empty level name with a completed level", Level(""), true},
        {"exactly enough discoveries", Amount(2), true},
        {"one discovery short", Amount(3), false},
        {"an unknown condition type is skipped", {.conditionType = static_cast<Type>(7)}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(c.condition.Holds(), c.holds) << c.name;

    // The empty name held above because it matched the one completed id. With the map emptied
    // there is nothing left to match, so unlike an empty item list it fails.
    record.levelsCompleted.clear();
    EXPECT_FALSE(Level("").Holds()) << "no level completed at all";
}

TEST_F(StoreItemTest, CompendiumPercentageHoldsAtTheExactShare) {
    platform::Engine engine;
    platform::SetLogQuiet(true);
    platform::AssetStore::Get().SetRoots({fixtures::CatalogueFixture("loading")});
    auto* go = platform::GameObject::Create("Catalogue");
    auto* craft = go->AddComponent<crafting::CraftManager>();
    craft->LoadCatalogue();
    const int total = craft->GetTotalCraftItems();
    // With a single item total / 2 would be 0 and the share 0 percent, a bound that holds without
    // a discovery and so proves nothing.
    ASSERT_GE(total, 2);
    record.discoveredItemIds.clear();
    // Takes ids from the front of the catalogue until half of them, rounded down, are discovered:
    // 2 of 5, or 3 of 6.
    for (const auto& item : craft->GetAllCraftItems())
        if (static_cast<int>(record.discoveredItemIds.size()) < total / 2) record.discoveredItemIds.push_back(item->itemId);
    fixtures::ActiveRecordScope scope(&record);
    // Cleared once the record is in place, so that the discoveries are checked against this record
    // and not taken from an earlier check.
    craft->hasCheckedDiscoveredItems = false;
    // For 2 of 5 items this is 100 * 2 / 5 = 40. A condition asking for 40 percent holds and one
    // asking for 40.01 does not, so the bound itself counts as reached.
    const float share = 100.0f * static_cast<float>(total / 2) / static_cast<float>(total);
    Condition atShare{.conditionType = Type::CompendiumPercentage, .compendiumPercentUnlocked = share};
    Condition justAbove{.conditionType = Type::CompendiumPercentage, .compendiumPercentUnlocked = share + 0.01f};
    EXPECT_TRUE(atShare.Holds());
    EXPECT_FALSE(justAbove.Holds());
    // Runs while the record is still active: locals are destroyed in reverse order, so the scope
    // would otherwise end before the engine, which was declared first.
    engine.DestroyAll();
}

// The steps build on one another, each adding to the record or the item what the next status
// depends on. For equipment, being worn wins over being owned, and being owned wins over the lock.
TEST_F(StoreItemTest, StatusesFollowTheRecord) {
    fixtures::ActiveRecordScope scope(&record);
    Equipment boots;
    boots.uniqueId = "Boots";
    EXPECT_EQ(boots.GetItemStatus(), Status::Unlocked) << "no conditions";
    boots.unlockConditions = {Items({"Dragon"})};
    EXPECT_EQ(boots.GetItemStatus(), Status::Locked);
    record.equipmentIdsPurchased = {"Boots"};
    EXPECT_EQ(boots.GetItemStatus(), Status::Purchased) << "owned equipment is not locked again";
    record.equipmentIdsEquipped = {"Boots"};
    EXPECT_EQ(boots.GetItemStatus(), Status::Equipped) << "equipped even though its conditions fail";

    PlayerSkin ninja;
    ninja.uniqueId = "Ninja Wexo";
    ninja.unlockConditions = {Items({"Dragon"})};
    // Worn and owned at the same time, yet still reported as locked: for a skin the conditions
    // come first. Clearing them below lets the same record give Equipped.
    record.skinEquipped = "Ninja Wexo";
    record.equipmentIdsPurchased.push_back("Ninja Wexo");
    EXPECT_EQ(ninja.GetItemStatus(), Status::Locked) << "a skin's lock is tested before ownership";
    ninja.unlockConditions.clear();
    EXPECT_EQ(ninja.GetItemStatus(), Status::Equipped);
    record.skinEquipped = "Classic Wexo";
    EXPECT_EQ(ninja.GetItemStatus(), Status::Purchased);

    PlayerSkin courier;
    courier.uniqueId = std::string(store::StoreItem::CourierWexo);
    courier.unlockConditions = {Amount(999)};
    EXPECT_EQ(courier.GetItemStatus(), Status::Locked);
    // The 999 discoveries are still out of reach here, so the flag alone turns Locked into
    // Unlocked.
    progress::PlayerData::SetFlag(progress::BoolFlags::MiscUnlockCourierWexo, true);
    EXPECT_EQ(courier.GetItemStatus(), Status::Unlocked) << "the tutorial's secret unlocks it whatever its conditions";
    progress::PlayerData::SetFlag(progress::BoolFlags::MiscUnlockCourierWexo, false);
    EXPECT_EQ(courier.GetItemStatus(), Status::Unlocked) << "a secret once found stays found: the flag's key counts";
}

TEST(StoreItemAssets, LoadersReadTheFieldsAndFallBack) {
    // The process id keeps test processes that run at the same time out of each other's folder;
    // the removal below clears what an earlier process with the same id may have left.
    auto dir = std::filesystem::temp_directory_path() / ("wexo-store-assets-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "Equipment");
    std::filesystem::create_directories(dir / "PlayerSkins");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a loader reads it. The text has no id, gives one multiplier as a string and another
    // as 1e300, and names a condition type that does not exist; the checks below go through these
    // in turn.
    std::ofstream(dir / "Equipment" / "Boots.json") << R"({
        "description": "Quick feet.", "starCost": 12, "moveSpeedMult": 1.5, "heartsAdd": 1,
        "bonusMaterials": ["Stick"], "cooldownMult": "fast", "radiusMult": 1e300,
        "unlockConditions": [{"conditionType": "LevelCondition", "levelName": "Chapter1"}, {"conditionType": "Luck"}]})";
    // The only skin in the folder, and therefore both the fall-back for an unknown id and the
    // single result of LoadAll.
    std::ofstream(dir / "PlayerSkins" / "Classic Wexo.json") << R"({"starCost": 0, "sprites": {}})";
    platform::SetLogQuiet(true);
    platform::AssetStore::Get().SetRoots({dir});

    auto boots = Equipment::LoadFromResources("Boots");
    ASSERT_TRUE(boots);
    EXPECT_EQ(boots->uniqueId, "Boots") << "the id is the asset's name";
    EXPECT_EQ(boots->starCost, 12);
    // 1.5 has an exact binary form, so plain equality is enough.
    EXPECT_EQ(boots->moveSpeedMult, 1.5f);
    EXPECT_EQ(boots->cooldownMult, 1) << "a bad value keeps the default";
    // 1e300 is a valid JSON number and fits a double, but a float ends near 3.4e38.
    EXPECT_EQ(boots->radiusMult, 1) << "a number beyond a float's range too";
    EXPECT_EQ(boots->heartsAdd, 1);
    EXPECT_EQ(boots->bonusMaterials, std::vector<std::string>{"Stick"});
    // An assertion that stops the test, because the next line reads element 0.
    ASSERT_EQ(boots->unlockConditions.size(), 1u) << "an unknown condition is left out";
    EXPECT_EQ(boots->unlockConditions[0].conditionType, Type::LevelCondition);
    EXPECT_FALSE(Equipment::LoadFromResources("Missing"));
    // The file this path leads to does exist, so the null result shows that the id was refused and
    // not merely that nothing was found.
    EXPECT_FALSE(Equipment::LoadFromResources("../PlayerSkins/Classic Wexo")) << "ids never name other folders";

    // Unlike equipment, where a missing asset gives null, a skin falls back to the default one,
    // and the id it carries is that of the asset really loaded.
    auto skin = PlayerSkin::LoadFromResources("No Such Skin");
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->uniqueId, "Classic Wexo");
    EXPECT_EQ(PlayerSkin::LoadAll().size(), 1u);
}

}  // namespace
