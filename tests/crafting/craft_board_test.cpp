// The craft board: where a placement goes in each board state, the duplicate refusal and what the
// add-to-board callback hears, the craft itself, and the lit button and preview.
#include "inventory_fixture.h"

namespace wexo::crafting::testing {
namespace {

// One callback from the board, reduced to ids so that whole sequences can be compared with ==; a
// null item is recorded as "-".
struct Heard {
    std::string newItem, otherItem, result;
    bool placed;
    bool operator==(const Heard&) const = default;
};
// Found by argument-dependent lookup, so GoogleTest prints readable values when a comparison of
// Heard lists fails.
std::ostream& operator<<(std::ostream& os, const Heard& h) {
    return os << "(" << h.newItem << ", " << h.otherItem << ", " << h.result << ", " << h.placed << ")";
}

class CraftBoardTest : public CraftSceneFixture {
protected:
    // Records callbacks from this point on. Tests that first fill the board call it after that
    // setup, so heard holds just the placements under test.
    void ListenToBoard() {
        CraftManager::onAddToCraftBoard.Subscribe([this](CraftItemPtr a, CraftItemPtr b, CraftItemPtr r, bool ok) {
            auto id = [](const CraftItemPtr& p) { return p ? p->itemId : std::string("-"); };
            heard.push_back({id(a), id(b), id(r), ok});
        });
    }
    std::string Left() const { return board->itemLeft->GetItemId(); }
    std::string Right() const { return board->itemRight->GetItemId(); }
    bool Lit() const { return board->IsCraftReady(); }
    bool Preview() const { return board->imageResult->gameObject()->activeSelf(); }
    std::vector<Heard> heard;
};

// Dropping on the board's middle (no side): the board picks the free side, refuses when full or when the
// item is already there, and in those two cases says nothing.
struct MiddleCase {
    const char* name;
    const char* left;
    const char* right;
    bool placed;
    const char* leftAfter;
    const char* rightAfter;
    int callbacks;
};

class MiddleDropTest : public CraftBoardTest, public ::testing::WithParamInterface<MiddleCase> {};

TEST_P(MiddleDropTest, FireOnTheMiddle) {
    const auto& c = GetParam();
    Build();
    // An empty string means the side starts free. Filling the named sides before ListenToBoard()
    // keeps the setup out of the callback count.
    if (*c.left) {
        ASSERT_TRUE(board->AddItemToBoard(Ele(c.left), CraftBoard::Side::Left));
    }
    if (*c.right) {
        ASSERT_TRUE(board->AddItemToBoard(Ele(c.right), CraftBoard::Side::Right));
    }
    ListenToBoard();
    // Read after the setup, since a Fire already on the board has taken one unit: in
    // FireAlreadyLeft the count is 1 before the refused drop and must still be 1 afterwards.
    int fireBefore = Ele("Fire")->GetCurrentAmount();
    EXPECT_EQ(board->AddItemToBoard(Ele("Fire"), CraftBoard::Side::None), c.placed);
    EXPECT_EQ(Left(), c.leftAfter);
    EXPECT_EQ(Right(), c.rightAfter);
    EXPECT_EQ(static_cast<int>(heard.size()), c.callbacks);
    if (!c.placed) {
        EXPECT_EQ(Ele("Fire")->GetCurrentAmount(), fireBefore) << "a refused unit stays in the inventory";
    }
}

// The name of each case becomes part of the test name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(States, MiddleDropTest,
                         ::testing::Values(MiddleCase{"Empty", "", "", true, "Fire", "", 1},
                                           MiddleCase{"LeftTaken", "Water", "", true, "Water", "Fire", 1},
                                           MiddleCase{"RightTaken", "", "Water", true, "Fire", "Water", 1},
                                           MiddleCase{"BothTaken", "Water", "Air", false, "Water", "Air", 0},
                                           MiddleCase{"FireAlreadyLeft", "Fire", "", false, "Fire", "", 0},
                                           MiddleCase{"FireAlreadyRight", "", "Fire", false, "", "Fire", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CraftBoardTest, TheSameItemOnTheOtherSideIsRefusedWithAnEmptyCallback) {
    Build();
    ASSERT_TRUE(board->AddItemToBoard(Ele("Fire"), CraftBoard::Side::Left));
    ListenToBoard();
    EXPECT_FALSE(board->AddItemToBoard(Ele("Fire"), CraftBoard::Side::Right));
    // Unlike a refused drop on the middle, this refusal on a named side does call back, with null
    // items and false. Fire goes from 2 to 1 for the left side, and the second unit stays in the
    // inventory.
    EXPECT_EQ(heard, (std::vector<Heard>{{"-", "-", "-", false}}));
    EXPECT_EQ(Right(), "");
    EXPECT_EQ(Ele("Fire")->GetCurrentAmount(), 1);
}

TEST_F(CraftBoardTest, PlacementsAnnounceTheOtherSideAndTheResult) {
    Build();
    ListenToBoard();
    board->AddItemToBoard(Ele("Fire"), CraftBoard::Side::Left);
    board->AddItemToBoard(Ele("Electricity"), CraftBoard::Side::Right);
    board->AddItemToBoard(Ele("Stone"), CraftBoard::Side::Right);
    board->AddItemToBoard(Ele("Wood"), CraftBoard::Side::Left);
    // The first id is the item just placed, whichever side it went to, and the second is what lies
    // opposite. Stone replaces Electricity on the right, so it still meets Fire and gives Forge;
    // Wood then replaces Fire on the left and meets Stone, giving Hammer.
    EXPECT_EQ(heard, (std::vector<Heard>{{"Fire", "-", "-", true},
                                         {"Electricity", "Fire", "Plasma", true},
                                         {"Stone", "Fire", "Forge", true},
                                         {"Wood", "Stone", "Hammer", true}}));
}

TEST_F(CraftBoardTest, ATakenHalfGivesItsUnitBackToTheInventory) {
    record->inventoryItemIds = {"Plasma"};
    Build();
    auto* plasma = Bubble("Plasma");
    board->AddItemToBoard(plasma, CraftBoard::Side::Left);
    EXPECT_FALSE(plasma->IsAvailable());
    // Water takes over the occupied side, so this one call both returns Plasma and takes a unit of
    // Water.
    EXPECT_TRUE(board->AddItemToBoard(Ele("Water"), CraftBoard::Side::Left));
    EXPECT_TRUE(plasma->IsAvailable());
    EXPECT_EQ(Left(), "Water");
    EXPECT_EQ(AmountText(Ele("Water")), "x1");
}

TEST_F(CraftBoardTest, CraftingConsumesBothUnitsAddsTheResultAndSaves) {
    // A single unit, so that crafting leaves x0; Fire starts at 2 and ends at x1.
    record->inventoryElementAmts["Electricity"] = 1;
    Build();
    std::vector<std::string> combined;
    CraftManager::onCombined.Subscribe([&](CraftItemPtr a, CraftItemPtr b, CraftItemPtr r) {
        combined = {a->itemId, b->itemId, r->itemId};
    });
    board->AddItemToBoard(Ele("Fire"), CraftBoard::Side::Left);
    board->AddItemToBoard(Ele("Electricity"), CraftBoard::Side::Right);
    EXPECT_TRUE(Lit());
    EXPECT_FALSE(Preview()) << "an undiscovered recipe stays a surprise";
    board->CraftItemsOnBoard();

    EXPECT_EQ(AmountText(Ele("Fire")), "x1");
    EXPECT_EQ(AmountText(Ele("Electricity")), "x0");
    EXPECT_EQ(inv->GetAllInventoryIds(), (std::vector<std::string>{"Plasma"}));
    EXPECT_EQ(Left(), "");
    EXPECT_EQ(Right(), "");
    EXPECT_FALSE(Lit());
    EXPECT_FALSE(board->imageLeft->gameObject()->activeSelf());
    EXPECT_EQ(combined, (std::vector<std::string>{"Fire", "Electricity", "Plasma"}));
    EXPECT_TRUE(progress::PlayerData::IsComboDiscovered({"Fire", "Electricity", "Plasma"}));
    // Nothing in the test asks for a save, so a record found here was written by the craft.
    auto saved = LoadSaved();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->inventoryItemIds, (std::vector<std::string>{"Plasma"}));
    EXPECT_EQ(saved->inventoryElementAmts["Fire"], 1);
    EXPECT_EQ(saved->inventoryElementAmts["Electricity"], 0);
    EXPECT_NE(std::find(saved->discoveredItemIds.begin(), saved->discoveredItemIds.end(), "Plasma"),
              saved->discoveredItemIds.end());

    // Now the recipe is known: the preview shows as soon as the pair is complete.
    board->AddItemToBoard(Ele("Fire"), CraftBoard::Side::Right);
    EXPECT_FALSE(Lit());
    // The craft used the last unit of Electricity, so one has to be added before it can be placed.
    inv->AddItemToInventory("Electricity");
    board->AddItemToBoard(Ele("Electricity"), CraftBoard::Side::Left);
    EXPECT_TRUE(Lit());
    EXPECT_TRUE(Preview());
}

TEST_F(CraftBoardTest, CraftingAPermanentItemKeepsItAndPairsWithoutARecipeDoNothing) {
    record->inventoryPermaItemIds = {"Forge"};
    Build();
    board->CraftItemsOnBoard();  // empty board
    board->AddItemToBoard(Perma("Forge"), CraftBoard::Side::Left);
    board->CraftItemsOnBoard();  // one side
    board->AddItemToBoard(Ele("Air"), CraftBoard::Side::Right);
    EXPECT_FALSE(Lit()) << "Forge and Air make nothing";
    board->CraftItemsOnBoard();
    EXPECT_EQ(Left(), "Forge");
    EXPECT_EQ(inv->GetInventoryItemCount(), 0);
    // Three craft calls have run by now, on an empty board, a single item and a pair without a
    // recipe; the absent save shows that none of them wrote the record.
    EXPECT_FALSE(SaveExists());

    // Stone replaces Air and makes Metal with Forge. Air was placed once and returned, so its
    // count is back at 2, while Forge is released and not consumed.
    board->AddItemToBoard(Ele("Stone"), CraftBoard::Side::Right);
    board->CraftItemsOnBoard();
    EXPECT_EQ(inv->GetAllInventoryIds(), (std::vector<std::string>{"Metal"}));
    EXPECT_TRUE(Perma("Forge")->IsAvailable()) << "a permanent item is never used up";
    EXPECT_EQ(Ele("Air")->GetCurrentAmount(), 2) << "the replaced unit came back";
}

TEST_F(CraftBoardTest, APermanentItemMadeAgainWhileEquippedStaysHeldByItsSlot) {
    // One Forge must not fill a weapon slot and the board at once.
    record->inventoryPermaItemIds = {"Forge"};
    Build();
    ASSERT_TRUE(equip->EquipItem(Perma("Forge"), 0));
    board->AddItemToBoard(Ele("Fire"), CraftBoard::Side::Left);
    board->AddItemToBoard(Ele("Stone"), CraftBoard::Side::Right);
    ASSERT_TRUE(Lit());
    board->CraftItemsOnBoard();  // Fire + Stone is a Forge
    // The result is an item already owned and sitting in slot 0, so adding it again must not reset
    // its in-use state.
    EXPECT_EQ(equip->GetEquipItemId(0), "Forge");
    EXPECT_TRUE(Perma("Forge")->IsInUse());
    EXPECT_FALSE(Perma("Forge")->IsAvailable());
    EXPECT_FALSE(Perma("Forge")->itemDragDropScript->enabled()) << "its bubble cannot be dragged anywhere else";
    equip->RemoveItem(0);
    EXPECT_TRUE(Perma("Forge")->IsAvailable()) << "taken out of the slot, it is free again";
}

TEST_F(CraftBoardTest, ALockedBoardTakesNothing) {
    Build();
    board->LockBoard();
    EXPECT_FALSE(board->AddItemToBoard(Ele("Fire"), CraftBoard::Side::Left));
    // The lock covers the middle drop as well as a named side, and a refusal must take no unit:
    // Fire stays at 2.
    EXPECT_FALSE(board->AddItemToBoard(Ele("Fire"), CraftBoard::Side::None));
    EXPECT_EQ(Ele("Fire")->GetCurrentAmount(), 2);
}

}  // namespace
}  // namespace wexo::crafting::testing
