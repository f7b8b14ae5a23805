// Drop routing: which object under the pointer takes a unit, and when a picture leaves its slot.
#include "inventory_fixture.h"

namespace wexo::crafting::testing {
namespace {

using Loc = CraftDropManager::DropLocation;

// One drop and the state expected after it. left, right and slots hold item ids, with an empty
// string for a place that must stay empty; name becomes the suffix of the generated test's name.
struct RouteCase {
    const char* name;
    std::vector<std::string> hits;  // topmost first
    Loc expected;
    const char* left;
    const char* right;
    std::array<const char*, 3> slots;
};

class DropRouteTest : public CraftSceneFixture, public ::testing::WithParamInterface<RouteCase> {};

// The scene starts with both board sides and all three slots empty, so checking every place shows
// that Fire went to the expected one and nowhere else.
TEST_P(DropRouteTest, FireIsDeliveredByTheNamesUnderThePointer) {
    const auto& c = GetParam();
    Build();
    std::string looked;
    CraftDropManager::openCompendiumLookup = [&](const std::string& id, bool) { looked = id; };
    EXPECT_EQ(CraftDropManager::DropItemAt(c.hits, Ele("Fire")), c.expected);
    EXPECT_EQ(board->itemLeft->GetItemId(), c.left);
    EXPECT_EQ(board->itemRight->GetItemId(), c.right);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(equip->GetEquipItemId(i), c.slots[i]) << "slot " << i;
    // The lookup hook must run for the compendium case alone; in the others looked keeps its
    // initial empty value.
    EXPECT_EQ(looked, c.expected == Loc::CompendiumLookup ? "Fire" : "");
}

// A board half counts only when CraftBoard is also among the hits. The board's middle names no
// half and fills the empty left side. A slot's index comes from its name, so EquipItemSlot_1 fills
// the second slot, while EquipItemSlotRow shares the prefix but has no index and takes nothing.
INSTANTIATE_TEST_SUITE_P(
    Names, DropRouteTest,
    ::testing::Values(
        RouteCase{"Nothing", {}, Loc::None, "", "", {"", "", ""}},
        RouteCase{"Background", {"Panel", "Backdrop"}, Loc::None, "", "", {"", "", ""}},
        RouteCase{"LeftHalf", {"ImageLeft", "CraftAreaLeft", "CraftBoard"}, Loc::CraftBoard, "Fire", "", {"", "", ""}},
        RouteCase{"RightHalf", {"CraftAreaRight", "CraftBoard"}, Loc::CraftBoard, "", "Fire", {"", "", ""}},
        RouteCase{"BoardMiddle", {"CraftBoard"}, Loc::CraftBoard, "Fire", "", {"", "", ""}},
        RouteCase{"HalfWithoutBoardIsNothing", {"CraftAreaLeft"}, Loc::None, "", "", {"", "", ""}},
        RouteCase{"SecondSlot", {"EquipItemSlot_1", "EquipBoard"}, Loc::EquipArea, "", "", {"", "Fire", ""}},
        RouteCase{"SlotRowOnly", {"EquipItemSlotRow", "EquipBoard"}, Loc::None, "", "", {"", "", ""}},
        RouteCase{"CompendiumWinsOverEverything", {"CompendiumButton", "CraftBoard", "CraftAreaLeft"},
                  Loc::CompendiumLookup, "", "", {"", "", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// Needs no scene: the answer depends on the hit names and the area the picture came from. Another
// slot or half of the same area still counts as its own. Pictures from None or CompendiumLookup
// sit in no slot, so there is nothing to remove.
TEST(DropRemoveTest, APictureLeavesItsSlotOnlyOutsideItsOwnArea) {
    struct Case {
        std::vector<std::string> hits;
        Loc from;
        bool removed;
    } cases[] = {
        {{"EquipItemSlot_2", "EquipBoard"}, Loc::EquipArea, false},
        {{"CraftAreaLeft", "CraftBoard"}, Loc::EquipArea, true},
        {{}, Loc::EquipArea, true},
        {{"CraftAreaRight", "CraftBoard"}, Loc::CraftBoard, false},
        {{"EquipItemSlot_0", "EquipBoard"}, Loc::CraftBoard, true},
        {{}, Loc::CraftBoard, true},
        {{}, Loc::None, false},
        {{"CompendiumButton"}, Loc::CompendiumLookup, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CraftDropManager::RemoveItemAt(c.hits, c.from), c.removed)
            << DropLocationName(c.from) << " with " << c.hits.size() << " hits";
}

// Dragging a placed picture: the drag object puts itself back and hands the unit on.
class PictureDragTest : public CraftSceneFixture {
protected:
    void DragAndRelease(CraftDragObject* picture, std::vector<std::string> hits) {
        platform::ui::PointerEventData e;
        e.position = {10, 10};
        picture->OnBeginDrag(e);
        picture->OnDrag(e);
        // Installed just before the release and captured by value, so the names stay valid after
        // this helper returns. The pointer position above plays no part in the routing, which
        // reads these names.
        CraftDropManager::hitNamesSource = [hits] { return hits; };
        picture->OnEndDrag(e);
    }
};

TEST_F(PictureDragTest, ABoardPictureOnTheSecondEquipSlotMovesThere) {
    Build();
    board->AddItemToBoard(Ele("Fire"), CraftBoard::Side::Left);
    // Noted before the drag, since the picture has to be back under this parent after the release.
    GameObject* home = board->dragDropLeft->gameObject()->parent();
    DragAndRelease(board->dragDropLeft, {"EquipItemSlot_1", "EquipBoard"});
    EXPECT_EQ(board->itemLeft->GetItemId(), "");
    EXPECT_FALSE(board->imageLeft->gameObject()->activeSelf());
    EXPECT_EQ(equip->GetEquipItemId(1), "Fire");
    // Two Fire are owned. The board's unit returns and the equip slot takes one, so one is free; 0
    // would mean the board kept its unit, and 2 that the slot took none.
    EXPECT_EQ(Ele("Fire")->GetCurrentAmount(), 1);
    EXPECT_EQ(board->dragDropLeft->gameObject()->parent(), home);
}

TEST_F(PictureDragTest, ReleasedOverItsOwnAreaNothingChangesAndElsewhereItGoesHome) {
    Build();
    board->AddItemToBoard(Ele("Fire"), CraftBoard::Side::Left);
    // The picture belongs to the left half but is released over the right one. Both are the same
    // area, so the unit stays where it was instead of changing sides.
    DragAndRelease(board->dragDropLeft, {"CraftAreaRight", "CraftBoard"});
    EXPECT_EQ(board->itemLeft->GetItemId(), "Fire");
    EXPECT_EQ(board->itemRight->GetItemId(), "");

    equip->EquipItem(Ele("Water"), 0);
    DragAndRelease(equip->craftDragObjects[0], {"Backdrop"});
    EXPECT_EQ(equip->GetEquipItemId(0), "");
    // Equipping took Water from two free units to one, and the drop on the backdrop gives that
    // unit back.
    EXPECT_EQ(AmountText(Ele("Water")), "x2") << "back in the inventory";

    // Slot 0 was emptied by the previous drag, so this release has no unit to hand on and the Fire
    // already on the left must not be displaced.
    DragAndRelease(equip->craftDragObjects[0], {"CraftAreaLeft", "CraftBoard"});
    EXPECT_EQ(board->itemLeft->GetItemId(), "Fire") << "an empty slot's picture moves nothing";
}

}  // namespace
}  // namespace wexo::crafting::testing
