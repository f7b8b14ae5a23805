// The inventory: building it from the record, the life of a unit of each kind, re-equipping at scene
// start, and what saving writes.
#include "inventory_fixture.h"

#include "crafting/inventory_view.h"

namespace wexo::crafting::testing {
namespace {

using Type = InventoryItemManager::CraftItemType;

TEST_F(CraftSceneFixture, NewRunShowsTwoOfEachElementLockedPermaItemsAndNoBubbles) {
    Build();
    for (auto id : GameConfigs::ElementIds) {
        auto* ele = Ele(std::string(id));
        ASSERT_NE(ele, nullptr) << id;
        EXPECT_EQ(ele->itemType, Type::Element);
        EXPECT_EQ(AmountText(ele), "x2");
        // The amount box is built hidden, so being active here shows that the inventory switched
        // it on.
        EXPECT_TRUE(ele->eleAmountText->gameObject()->parent()->activeSelf()) << "the amount shows for elements";
        EXPECT_TRUE(ele->IsAvailable());
        EXPECT_TRUE(progress::PlayerData::IsItemDiscovered(*ele->GetCraftItem()));
    }
    for (auto id : GameConfigs::PermaItemIds) {
        auto* perma = Perma(std::string(id));
        EXPECT_EQ(perma->itemType, Type::PermaItem);
        // Locked shows in three places that must agree: the bubble is unavailable, greyed out, and
        // its drag script is off.
        EXPECT_FALSE(perma->IsUnlocked());
        EXPECT_FALSE(perma->IsAvailable());
        EXPECT_TRUE(GreyedOut(perma));
        EXPECT_FALSE(perma->itemDragDropScript->enabled());
    }
    // Element and permanent bubbles are not part of this count, which covers regular items alone.
    EXPECT_EQ(inv->GetInventoryItemCount(), 0);
}

TEST_F(CraftSceneFixture, WithoutARecordEveryElementHasTenAndBothPermaItemsAreOpen) {
    // Cleared before Build, so the inventory starts from its defaults of ten per element and both
    // permanent items open, not from the fixture's record.
    progress::PlayerData::ClearActiveDataSource();
    Build();
    EXPECT_EQ(Ele("Water")->GetTotalAmount(), 10);
    EXPECT_EQ(AmountText(Ele("Water")), "x10");
    EXPECT_TRUE(Perma("Forge")->IsAvailable());
    EXPECT_TRUE(Perma("Freezer")->IsUnlocked());
}

TEST_F(CraftSceneFixture, RecordInventoryIsRebuiltAndUnknownIdsAreSkipped) {
    record->inventoryItemIds = {"Plasma", "NoSuchThing", "Plasma", "Steam"};
    record->inventoryElementAmts["Fire"] = 5;
    record->inventoryPermaItemIds = {"Freezer"};
    Build();
    // The unknown id is dropped without a gap, the others keep the record's order, and the two
    // Plasma stay two separate entries.
    EXPECT_EQ(inv->GetAllInventoryIds(), (std::vector<std::string>{"Plasma", "Plasma", "Steam"}));
    // Three children confirm that no empty bubble was made for the skipped id.
    EXPECT_EQ(inv->inventoryGrid->childCount(), 3);
    EXPECT_EQ(AmountText(Ele("Fire")), "x5");
    EXPECT_TRUE(Perma("Freezer")->IsAvailable());
    EXPECT_FALSE(Perma("Forge")->IsAvailable());
}

// What a unit of each kind goes through: placed in a slot, taken back, placed again and used by a craft.
struct UnitCase {
    const char* itemId;
    Type type;
    // After placing: bubble available? amount label; after consuming: bubble still there? owned amount.
    bool availableWhilePlaced;
    const char* amountWhilePlaced;
    bool bubbleSurvivesCraft;
    int ownedAfterCraft;
};

class UnitStateTest : public CraftSceneFixture, public ::testing::WithParamInterface<UnitCase> {};

// Runs one unit through the slot's three operations. Loading reserves it, RemoveItem gives it
// back, and ConsumeItem uses it up, which means something different for each kind: a regular
// bubble is destroyed, an element loses one owned unit, and a permanent item merely becomes free
// again.
TEST_P(UnitStateTest, PlaceTakeBackAndConsume) {
    const UnitCase& c = GetParam();
    record->inventoryItemIds = {"Plasma"};
    // A single Fire, so that one placement exhausts it and the element greys out as the other
    // kinds do.
    record->inventoryElementAmts["Fire"] = 1;
    record->inventoryPermaItemIds = {"Forge"};
    Build();
    InventoryItemManager* bubble = c.type == Type::Element     ? Ele(c.itemId)
                                   : c.type == Type::PermaItem ? Perma(c.itemId)
                                                               : Bubble(c.itemId);
    ASSERT_NE(bubble, nullptr);
    ASSERT_EQ(bubble->itemType, c.type);
    ASSERT_TRUE(bubble->IsAvailable());
    // Tells afterwards whether the bubble still exists. The raw pointer dangles once a regular
    // bubble is destroyed, so below it is used only for the kinds that survive.
    platform::Ref<InventoryItemManager> ref(bubble);

    InventoryChildItem* slot = board->itemLeft;
    // Loads the slot directly instead of through the board, so no crafting takes place and the
    // slot's own behaviour is tested alone.
    slot->LoadParentManager(bubble);
    EXPECT_EQ(bubble->IsAvailable(), c.availableWhilePlaced);
    EXPECT_EQ(GreyedOut(bubble), !c.availableWhilePlaced);
    EXPECT_EQ(bubble->itemDragDropScript->enabled(), c.availableWhilePlaced);
    if (c.type == Type::Element) {
        EXPECT_EQ(AmountText(bubble), c.amountWhilePlaced);
    }

    slot->RemoveItem();
    EXPECT_FALSE(slot->IsLoaded());
    EXPECT_TRUE(bubble->IsAvailable()) << "taken back, the unit can be dragged again";
    if (c.type == Type::Element) {
        EXPECT_EQ(AmountText(bubble), "x1");
    }

    slot->LoadParentManager(bubble);
    slot->ConsumeItem();
    Frame();  // a destroyed bubble goes at the end of the frame
    EXPECT_EQ(bool(ref), c.bubbleSurvivesCraft);
    if (c.type == Type::Element) {
        // Placing lowered the free amount but not the owned one; consuming lowers the owned one
        // too, so both now read 0.
        EXPECT_EQ(bubble->GetTotalAmount(), c.ownedAfterCraft);
        EXPECT_EQ(bubble->GetCurrentAmount(), c.ownedAfterCraft);
        EXPECT_EQ(AmountText(bubble), "x0");
        EXPECT_FALSE(bubble->IsAvailable());
    }
    if (c.type == Type::PermaItem) {
        EXPECT_TRUE(bubble->IsAvailable()) << "permanent items are never used up";
    }
    if (c.type == Type::RegularItem) {
        EXPECT_EQ(inv->GetInventoryItemCount(), 0);
    }
}

// The amount label and owned amount are compared for elements alone, so the empty strings and
// zeros of the other two kinds are never checked.
INSTANTIATE_TEST_SUITE_P(Kinds, UnitStateTest,
                         ::testing::Values(UnitCase{"Plasma", Type::RegularItem, false, "", false, 0},
                                           UnitCase{"Fire", Type::Element, false, "x0", true, 0},
                                           UnitCase{"Forge", Type::PermaItem, false, "", true, 0}),
                         [](const auto& info) { return std::string(info.param.itemId); });

// One element bubble can feed several slots. Of two Fire, the first slot leaves x1 and the bubble
// still draggable, the second leaves x0 and blocks it. The total stays 2, since nothing has been
// used up.
TEST_F(CraftSceneFixture, AnElementGoesIntoSeveralSlotsWhileUnitsAreFree) {
    record->inventoryElementAmts["Fire"] = 2;
    Build();
    auto* fire = Ele("Fire");
    equip->currentWeaponItems[0]->LoadParentManager(fire);
    EXPECT_TRUE(fire->IsAvailable());
    EXPECT_EQ(AmountText(fire), "x1");
    board->itemLeft->LoadParentManager(fire);
    EXPECT_EQ(AmountText(fire), "x0");
    EXPECT_FALSE(fire->IsAvailable());
    EXPECT_EQ(fire->GetTotalAmount(), 2);
}

// Adding a permanent item unlocks its fixed bubble and marks it discovered. The second add changes
// nothing and creates no regular bubble.
TEST_F(CraftSceneFixture, APermanentItemMadeTwiceStaysOneBubble) {
    Build();
    inv->AddItemToInventory("Forge");
    inv->AddItemToInventory("Forge");
    EXPECT_TRUE(Perma("Forge")->IsAvailable());
    EXPECT_EQ(inv->GetInventoryItemCount(), 0);
    EXPECT_TRUE(progress::PlayerData::IsItemDiscovered(*Perma("Forge")->GetCraftItem()));
}

// Re-equipping the saved weapons: each slot takes a bubble of its own.
struct ReequipCase {
    const char* name;
    std::vector<std::string> inventory;
    std::array<std::string, 3> weapons;
    std::array<std::string, 3> expectedSlots;
};

class ReequipTest : public CraftSceneFixture, public ::testing::WithParamInterface<ReequipCase> {};

TEST_P(ReequipTest, SlotsAreFilledFromTheRecord) {
    const auto& c = GetParam();
    record->inventoryItemIds = c.inventory;
    // Forge is unlocked in every case, so a Forge weapon can be found whatever the inventory
    // holds.
    record->inventoryPermaItemIds = {"Forge"};
    record->currentWeaponIds = c.weapons;
    Build();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(equip->GetEquipItemId(i), c.expectedSlots[i]) << "slot " << i;
    // Compares each pair of filled slots. Only regular items need separate bubbles; elements are
    // skipped because several slots rightly share one bubble, as with Fire in slots 0 and 1.
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j)
            if (equip->currentWeaponItems[i]->IsLoaded() && equip->currentWeaponItems[j]->IsLoaded() &&
                equip->currentWeaponItems[i]->GetParent()->itemType == Type::RegularItem) {
                EXPECT_NE(equip->currentWeaponItems[i]->GetParent(), equip->currentWeaponItems[j]->GetParent())
                    << "one bubble, one slot";
            }
}

// Slots are filled one after another, each taking a free unit. With one Plasma and two Plasma
// weapons, slot 0 takes the bubble and slot 1 finds none, so it stays empty instead of sharing. A
// missing weapon does not stop later slots: Forge still lands in slot 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReequipTest,
    ::testing::Values(
        ReequipCase{"TwoBubblesTwoSlots", {"Plasma", "Plasma"}, {"Plasma", "Plasma", "Fire"}, {"Plasma", "Plasma", "Fire"}},
        ReequipCase{"OneBubbleSecondSlotStaysEmpty", {"Plasma"}, {"Plasma", "Plasma", ""}, {"Plasma", "", ""}},
        // Elements while units are free; a permanent item only once.
        ReequipCase{"ElementsAndPermaItems", {}, {"Fire", "Fire", "Forge"}, {"Fire", "Fire", "Forge"}},
        ReequipCase{"MissingItemsFindNothing", {"Steam"}, {"Plasma", "", "Forge"}, {"", "", "Forge"}},
        // Two Fire owned: a third slot of Fire would need a unit that does not exist.
        ReequipCase{"NoMoreElementsThanOwned", {}, {"Fire", "Fire", "Fire"}, {"Fire", "Fire", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CraftSceneFixture, SavingStoresOwnedAmountsSlotsAndEveryBubble) {
    record->inventoryItemIds = {"Plasma", "Steam"};
    Build();
    inv->AddItemToInventory("Forge");
    ASSERT_TRUE(board->AddItemToBoard(Ele("Fire"), CraftBoard::Side::Left));
    ASSERT_TRUE(equip->EquipItem(Bubble("Plasma"), 1));
    // Two Fire owned and one on the board leaves one free. This is the number that must not end up
    // in the save below.
    EXPECT_EQ(Ele("Fire")->GetCurrentAmount(), 1);

    cm->Save();
    EXPECT_EQ(record->inventoryElementAmts["Fire"], 2) << "the unit on the board is still owned";
    EXPECT_EQ(record->inventoryItemIds, (std::vector<std::string>{"Plasma", "Steam"})) << "equipped bubbles included";
    EXPECT_EQ(record->inventoryPermaItemIds, (std::vector<std::string>{"Forge"}));
    // The positions are kept: the weapon stays at index 1 with empty strings around it and is not
    // moved to the front.
    EXPECT_EQ(record->currentWeaponIds, (std::array<std::string, 3>{"", "Plasma", ""}));

    // Saves again without any change, so a save that appended to the record's lists instead of
    // replacing them would show up as a second Forge.
    cm->Save();
    EXPECT_EQ(record->inventoryPermaItemIds.size(), 1u) << "listed once";
    // Everything so far looked at the record in memory; this reads the file back to check that the
    // same values were written.
    auto saved = LoadSaved();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->inventoryElementAmts["Fire"], 2);
    EXPECT_EQ(saved->currentWeaponIds[1], "Plasma");
    EXPECT_EQ(saved->currentWeaponIds[0], "");
}

// Save still runs its handler here, and it must return without creating a file when there is no
// record to store.
TEST_F(CraftSceneFixture, SavingWithoutARecordWritesNothing) {
    progress::PlayerData::ClearActiveDataSource();
    Build();
    cm->Save();
    EXPECT_FALSE(SaveExists());
}

TEST_F(CraftSceneFixture, LeavingAndReenteringTheSceneRestoresInventoryAndSlots) {
    Build();
    board->AddItemToBoard(Ele("Fire"), CraftBoard::Side::Left);
    board->AddItemToBoard(Ele("Electricity"), CraftBoard::Side::Right);
    // Fire and Electricity make Plasma and cost one unit each, so both elements go from 2 to 1
    // before the save.
    board->CraftItemsOnBoard();
    ASSERT_TRUE(equip->EquipItem(Bubble("Plasma"), 0));
    ASSERT_TRUE(equip->EquipItem(Ele("Water"), 2));
    cm->Save();
    // Stands for leaving the scene. The frame that follows runs with no scene objects, and Build
    // then replaces all the fixture's pointers, which dangle until that point.
    engine.DestroyAll();
    Frame();
    // The new scene is built from the same record object, which Save has updated. The file is not
    // read back here.
    Build();
    // Plasma is listed although it sits in slot 0: equipped bubbles still count as inventory, and
    // re-equipping takes the existing bubble instead of making another.
    EXPECT_EQ(inv->GetAllInventoryIds(), (std::vector<std::string>{"Plasma"}));
    EXPECT_EQ(equip->GetEquipItemId(0), "Plasma");
    EXPECT_EQ(equip->GetEquipItemId(2), "Water");
    EXPECT_EQ(AmountText(Ele("Fire")), "x1");
    EXPECT_EQ(AmountText(Ele("Water")), "x1") << "one of two waters is in a slot";
}

}  // namespace
}  // namespace wexo::crafting::testing

namespace wexo::crafting::testing {
namespace {

TEST(InventoryGridRows, TheViewportShowsWholeRowsAndTheListRestsOnARow) {
    // Rows 230 units apart, 10 of padding: 470 holds two rows, 469 only one (each a hair short of the
    // next row's edge).
    struct Fit {
        float available, height;
    } fits[] = {{470, 467}, {469, 237}, {1095, 927}, {100, 237}};
    // Traced through: 470 less 10 of padding holds two rows, giving 2 * 230 + 7 = 467. 469 falls
    // one unit short of the second row and gives 237, 1095 holds four rows and gives 927. With 100
    // not even one row fits, but one is still shown, so the height can exceed the space available.
    for (auto f : fits) EXPECT_FLOAT_EQ(InventoryView::WholeRowsHeight(f.available, 230, 10), f.height) << f.available;
    struct Rest {
        float y, maxScroll;
        int direction;
        float rests;
    } rests[] = {
        {0, 460, 0, 0},       {114, 460, 0, 0},    {116, 460, 0, 230},  {400, 460, 0, 460}, {500, 460, 0, 460},
        {-30, 460, 0, 0},     {50, 0, 1, 0},       {40, 460, 1, 230},    // a short push down goes one row on
        {200, 460, -1, 0},    {231, 460, 1, 230},  {229, 460, -1, 230},  // a whisker past a row stays on it
    };
    // With direction 0 the list goes to the nearest row, so 114 rests at 0 and 116 at 230, the
    // middle being 115. A direction picks the next row that way instead: 40 goes down to 230 and
    // 200 up to 0. Results stay within 0 and maxScroll, so -30 gives 0 and 500 gives 460. A
    // position within a unit or so of a row counts as being on it, so 231 going down does not jump
    // to 460.
    for (auto r : rests)
        EXPECT_FLOAT_EQ(InventoryView::RestingScroll(r.y, 230, r.maxScroll, r.direction), r.rests) << r.y << " " << r.direction;
}

}  // namespace
}  // namespace wexo::crafting::testing
