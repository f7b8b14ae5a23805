#include "crafting/inventory_drag_drop.h"

#include "crafting/craft_drop_manager.h"
#include "crafting/craft_item.h"
#include "crafting/inventory_item_manager.h"
#include "crafting/inventory_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/templates.h"
#include "platform/services/log.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace wexo::crafting {

using namespace wexo::platform;

void InventoryDragDrop::OnDisable() {
    // The bubble became unavailable mid-drag (the tutorial locks it): no icon may stay floating.
    DropDragObject();
}

void InventoryDragDrop::OnBeginDrag(ui::PointerEventData& eventData) { OnDrag(eventData); }

void InventoryDragDrop::OnDrag(ui::PointerEventData& eventData) {
    if (!dragObject) SpawnDragObject();
    if (!dragObject) return;
    if (auto* rt = dragObject->GetComponent<ui::RectTransform>()) rt->SetScreenPosition(eventData.position);
}

void InventoryDragDrop::OnEndDrag(ui::PointerEventData& eventData) {
    if (!dragObject) return;
    DropDragObject();
    CraftDropManager::DropItemIntoSlot(eventData, itemManager);
}

void InventoryDragDrop::SpawnDragObject() {
    GameObject* window = InventoryManager::instance ? InventoryManager::instance->dragWindow : nullptr;
    GameObject* go = Instantiate(dragObjectTemplate, window);
    if (!go) return;
    go->localScale = {1, 1};
    // The template's picture is its "Icon" (anything else there is decoration), or else its first image.
    GameObject* iconObject = go->name == "Icon" ? go : go->FindDeep("Icon");
    auto* image = iconObject ? iconObject->GetComponent<ui::Image>() : go->GetComponentInChildren<ui::Image>(true);
    if (image) image->sprite = CraftItem::LoadSpriteFromResources(itemId);
    // The floating icon never hides what lies under the pointer.
    for (auto* g : go->GetComponentsInChildren<ui::Graphic>(true)) g->raycastTarget = false;
    dragObject = go;
}

void InventoryDragDrop::DropDragObject() {
    if (GameObject* go = dragObject.get()) Destroy(go);
    dragObject.reset();
}

}  // namespace wexo::crafting
