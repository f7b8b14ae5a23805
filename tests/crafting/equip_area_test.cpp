// The equip area: filling and replacing slots, refusing what is no weapon, and the fight button.
#include "inventory_fixture.h"

namespace wexo::crafting::testing {
namespace {

class EquipAreaTest : public CraftSceneFixture {
protected:
    std::string NameShown(int slot) const { return equip->equipItemNames[slot]->text; }
};

TEST_F(EquipAreaTest, EquippingAnOccupiedSlotReturnsTheOldUnitAndReportsTheNewThree) {
    // Set before Build, because the inventory bubbles are made from the record during the scene's
    // first frame.
    record->inventoryItemIds = {"Plasma"};
    Build();
    EXPECT_EQ(NameShown(0), "Nothing");
    std::vector<std::vector<std::string>> reports;
    CraftManager::onEquipItem.Subscribe([&](CraftItemPtr a, CraftItemPtr b, CraftItemPtr c) {
        // An empty slot is reported as a null item, written here as a dash.
        auto id = [](const CraftItemPtr& p) { return p ? p->itemId : std::string("-"); };
        reports.push_back({id(a), id(b), id(c)});
    });
    auto* plasma = Bubble("Plasma");
    ASSERT_TRUE(equip->EquipItem(plasma, 1));
    EXPECT_EQ(NameShown(1), plasma->GetCraftItem()->fullName);
    ASSERT_TRUE(equip->EquipItem(Ele("Water"), 1));
    EXPECT_TRUE(plasma->IsAvailable()) << "the replaced unit is back";
    EXPECT_EQ(equip->GetEquipItemId(1), "Water");
    // Replacing Plasma with Water gives a single report of the final state. There is no report in
    // between with the slot empty.
    EXPECT_EQ(reports, (std::vector<std::vector<std::string>>{{"-", "Plasma", "-"}, {"-", "Water", "-"}}));

    equip->RemoveItem(1);
    EXPECT_EQ(NameShown(1), "Nothing");
    EXPECT_EQ(equip->GetEquipItemId(1), "");
    EXPECT_EQ(AmountText(Ele("Water")), "x2");
}

// The bubble is a real one, but its item id has no weapon behind it. A refusal must leave the
// bubble available and the slot empty, as if nothing had been tried.
TEST_F(EquipAreaTest, AnItemWithoutAWeaponDefinitionIsRefused) {
    Build();
    auto* go = GameObject::Create("Odd", inv->inventoryGrid);
    auto* odd = MakeBubble(go);
    auto item = std::make_shared<CraftItem>();
    item->itemId = "NotAWeaponAtAll";
    odd->UpdateItem(item);
    EXPECT_FALSE(equip->EquipItem(odd, 0));
    EXPECT_TRUE(odd->IsAvailable());
    EXPECT_EQ(equip->GetEquipItemId(0), "");
    EXPECT_FALSE(equip->EquipItem(Ele("Fire"), 3)) << "there is no fourth slot";
}

// Slots 0 and 2 are filled and 1 is empty, so two filled slots are not enough. Each press calls
// the hint again, and neither counts a use nor writes a save.
TEST_F(EquipAreaTest, FightWithAnEmptySlotShowsTheHintEveryTimeAndStays) {
    Build();
    int hints = 0;
    EquipArea::onStartWithoutThreeItems = [&] { ++hints; };
    equip->EquipItem(Ele("Fire"), 0);
    equip->EquipItem(Ele("Water"), 2);
    equip->StartFight();
    equip->StartFight();
    EXPECT_EQ(hints, 2);
    EXPECT_FALSE(SaveExists());
    EXPECT_TRUE(record->itemIdsTimesUsed.empty());
}

TEST_F(EquipAreaTest, FightWithThreeSlotsCountsTheirUseOnceAndSavesThemInSlotOrder) {
    record->inventoryItemIds = {"Plasma"};
    Build();
    equip->EquipItem(Ele("Fire"), 0);
    equip->EquipItem(Bubble("Plasma"), 1);
    equip->EquipItem(Ele("Fire"), 2);
    record->itemIdsTimesUsed["Fire"] = 4;
    equip->StartFight();
    equip->StartFight();  // pressed again while the screen fades
    // Fire sits in two slots, so one fight takes its count from 4 to 6. Counting the second press
    // as well would give 8.
    EXPECT_EQ(record->itemIdsTimesUsed["Fire"], 6);
    EXPECT_EQ(record->itemIdsTimesUsed["Plasma"], 1);
    auto saved = LoadSaved();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->currentWeaponIds, (std::array<std::string, 3>{"Fire", "Plasma", "Fire"}));
    EXPECT_EQ(saved->itemIdsTimesUsed["Plasma"], 1);
    // Both Fire units are in slots, yet the save holds 2: it stores what is owned, not what is
    // free.
    EXPECT_EQ(saved->inventoryElementAmts["Fire"], 2);
}

}  // namespace
}  // namespace wexo::crafting::testing
