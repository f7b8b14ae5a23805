#pragma once
// What the craft screen refuses, announced so the player sees why nothing happened: the same item on both
// halves, a pair that does not combine, a drop on a full board's middle, and a picture let go over
// another slot of its own row. The refusals change nothing; they only explain.
#include <string>

#include "crafting/craft_item.h"
#include "platform/core/multicast.h"

namespace wexo::crafting {

enum class CraftRefusal {
    SameItemOnBothSides,  // `item` is already on the other half
    PairDoesNotCombine,   // `item` and `other` are on the board and make nothing
    BoardFull,            // dropped on the board's middle with both halves taken
    SlotToSlotOnBoard,    // a board picture let go over the other half
    SlotToSlotInEquip,    // an equipped picture let go over another weapon slot
};

struct CraftRefusals {
    static platform::Multicast<CraftRefusal, CraftItemPtr, CraftItemPtr> onRefused;
    static void Raise(CraftRefusal refusal, CraftItemPtr item, CraftItemPtr other = nullptr);
};

// The short line shown for a refusal.
std::string RefusalText(CraftRefusal refusal, const CraftItem* item, const CraftItem* other);

}  // namespace wexo::crafting
