/*
 * Lets a picture follow the pointer and then puts it back. Start must run before the first drag
 * ends, because it records the position, parent and sibling index that OnEndDrag restores.
 */
#include "crafting/inventory_item_child_drag_drop.h"

#include "crafting/drag_picture.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace wexo::crafting {

using namespace wexo::platform;

void InventoryItemChildDragDrop::Start() {
    if (auto* rt = gameObject()->GetComponent<ui::RectTransform>()) originalPos = rt->anchoredPosition;
    originalParent = gameObject()->parent();
    originalSibling_ = gameObject()->GetSiblingIndex();
}

void InventoryItemChildDragDrop::OnBeginDrag(ui::PointerEventData& eventData) {
    dragging_ = true;
    OnDrag(eventData);
}

void InventoryItemChildDragDrop::OnDrag(ui::PointerEventData& eventData) {
    // Moves that arrive without a begin, or after the end, are ignored.
    if (dragging_) FollowPointerAboveEverything(gameObject(), eventData.position);
}

void InventoryItemChildDragDrop::OnEndDrag(ui::PointerEventData&) {
    dragging_ = false;
    PutBackHome(gameObject(), originalParent, originalSibling_, originalPos);
}

}  // namespace wexo::crafting
