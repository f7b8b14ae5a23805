#include "crafting/craft_drag_object.h"

#include "crafting/craft_refusal.h"
#include "crafting/drag_picture.h"
#include "crafting/inventory_child_item.h"
#include "crafting/inventory_item_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace wexo::crafting {

using namespace wexo::platform;

void CraftDragObject::Start() {
    if (auto* rt = gameObject()->GetComponent<ui::RectTransform>()) originalPos = rt->anchoredPosition;
    originalParent = gameObject()->parent();
    originalSibling_ = gameObject()->GetSiblingIndex();
}

void CraftDragObject::OnDisable() {
    // Hidden in the middle of a drag (the slot emptied): it must not stay stranded above the screen.
    if (dragging_) PutBack();
}

void CraftDragObject::OnBeginDrag(ui::PointerEventData& eventData) {
    // An empty slot has nothing to move.
    dragging_ = inventoryItem && inventoryItem->IsLoaded();
    if (dragging_) OnDrag(eventData);
}

void CraftDragObject::OnDrag(ui::PointerEventData& eventData) {
    if (dragging_) FollowPointerAboveEverything(gameObject(), eventData.position);
}

void CraftDragObject::OnEndDrag(ui::PointerEventData& eventData) {
    if (!dragging_) return;
    PutBack();
    InventoryItemManager* bubble = inventoryItem ? inventoryItem->GetParent() : nullptr;
    if (!CraftDropManager::RemoveItemFromSlot(eventData, itemSlotLocation)) {
        // Let go inside its own area: it stays. Over another slot of that area the player meant to move
        // it, so say why it did not.
        std::string over = CraftDropManager::SlotNameAt(CraftDropManager::NamesUnderPointer(), itemSlotLocation);
        if (!over.empty() && over != OwnSlotName())
            CraftRefusals::Raise(itemSlotLocation == CraftDropManager::DropLocation::EquipArea ? CraftRefusal::SlotToSlotInEquip
                                                                                                : CraftRefusal::SlotToSlotOnBoard,
                                 bubble ? bubble->GetCraftItem() : nullptr);
        return;
    }
    onItemRemoved.Invoke();
    // The unit is back in the inventory now; hand it on to what is under the pointer, if anything.
    if (bubble) CraftDropManager::DropItemIntoSlot(eventData, bubble);
}

std::string CraftDragObject::OwnSlotName() const {
    for (const GameObject* g = gameObject(); g; g = g->parent())
        if (CraftDropManager::IsSlotName(g->name, itemSlotLocation)) return g->name;
    return "";
}

void CraftDragObject::PutBack() {
    dragging_ = false;
    PutBackHome(gameObject(), originalParent, originalSibling_, originalPos);
}

}  // namespace wexo::crafting
