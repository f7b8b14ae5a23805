#include "crafting/inventory_item_child_drag_drop.h"

#include "crafting/inventory_manager.h"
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
    if (!dragging_) return;
    GameObject* window = InventoryManager::instance ? InventoryManager::instance->dragWindow : nullptr;
    if (window && gameObject()->parent() != window) gameObject()->SetParent(window, false);
    if (auto* rt = gameObject()->GetComponent<ui::RectTransform>()) rt->SetScreenPosition(eventData.position);
}

void InventoryItemChildDragDrop::OnEndDrag(ui::PointerEventData&) {
    dragging_ = false;
    if (originalParent && originalParent->IsAlive() && gameObject()->parent() != originalParent) {
        gameObject()->SetParent(originalParent, false);
        gameObject()->SetSiblingIndex(originalSibling_);
    }
    if (auto* rt = gameObject()->GetComponent<ui::RectTransform>()) rt->anchoredPosition = originalPos;
}

}  // namespace wexo::crafting
