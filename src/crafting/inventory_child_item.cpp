/*
 * Moves one unit between an inventory bubble and a slot, telling the bubble about each step.
 * Placing marks the unit used, removing hands it back and consuming uses it up; the last two then
 * empty the slot and let the craft board update.
 */
#include "crafting/inventory_child_item.h"

#include "crafting/craft_board.h"
#include "crafting/inventory_item_manager.h"

namespace wexo::crafting {

namespace {
void RefreshBoard() {
    if (CraftBoard::instance) CraftBoard::instance->UpdateCraftingStatus();
}
}  // namespace

void InventoryChildItem::LoadParentManager(InventoryItemManager* newParent) {
    if (!newParent) return;
    // Never lose a unit: whatever the slot held goes back before it takes the new one.
    if (IsLoaded()) parent->SetIsItemUsed(false);
    parent = newParent;
    newParent->SetIsItemUsed(true);
    isLoaded = true;
}

void InventoryChildItem::RemoveItem() {
    if (IsLoaded()) parent->SetIsItemUsed(false);
    Clear();
    RefreshBoard();
}

void InventoryChildItem::ConsumeItem() {
    // The bubble is told first, because Clear drops the slot's link to it.
    if (IsLoaded()) parent->Consume();
    Clear();
    RefreshBoard();
}

void InventoryChildItem::Clear() {
    parent.reset();
    isLoaded = false;
}

CraftItemPtr InventoryChildItem::GetCraftItem() const { return IsLoaded() ? parent->GetCraftItem() : nullptr; }

std::string InventoryChildItem::GetItemId() const {
    auto item = GetCraftItem();
    return item ? item->itemId : std::string();
}

}  // namespace wexo::crafting
