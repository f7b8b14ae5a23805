#include "crafting/craft_refusal.h"

namespace wexo::crafting {

platform::Multicast<CraftRefusal, CraftItemPtr, CraftItemPtr> CraftRefusals::onRefused;

void CraftRefusals::Raise(CraftRefusal refusal, CraftItemPtr item, CraftItemPtr other) {
    onRefused.Invoke(refusal, std::move(item), std::move(other));
}

std::string RefusalText(CraftRefusal refusal, const CraftItem* item, const CraftItem* other) {
    auto name = [](const CraftItem* i) { return i && !i->fullName.empty() ? i->fullName : std::string("That item"); };
    switch (refusal) {
        case CraftRefusal::SameItemOnBothSides: return name(item) + " is already on the board.";
        case CraftRefusal::PairDoesNotCombine:
            return name(item) + " and " + (other ? other->fullName : std::string("that")) + " don't combine. Try another!";
        case CraftRefusal::BoardFull: return "The board is full. Drop onto a half to swap its item.";
        case CraftRefusal::SlotToSlotOnBoard: return "It stays where it is. Drag it off the board to take it back.";
        case CraftRefusal::SlotToSlotInEquip: return "It stays in its slot. Drag it off the weapon row to take it back.";
    }
    return "";
}

}  // namespace wexo::crafting
