/*
 * Flies one picked-up item across the interface to a point in its parent's space and hands its id
 * to the inventory on landing. LoadAndSend supplies the id, picture and target and has to come
 * first, since FixedUpdate does nothing until isLoaded is set. Positions are converted through the
 * screen, so the flight is measured in the parent's local units.
 */
#include "combat/item_drop_item.h"
#include "combat/item_drop_bag_manager.h"

#include <algorithm>

#include "crafting/craft_item.h"
#include "crafting/craft_manager.h"
#include "crafting/inventory_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "progress/player_data.h"

namespace wexo::combat {

using namespace wexo::platform;

void ItemDropItem::LoadAndSend(const std::string& newItemId, Vec2 newDestination) {
    itemId = newItemId;
    destination = newDestination;
    if (itemImage) itemImage->sprite = crafting::CraftItem::LoadSpriteFromResources(itemId);
    isLoaded = true;
}

Vec2 ItemDropItem::LocalPosition() const {
    auto* rt = gameObject()->GetComponent<ui::RectTransform>();
    auto* parentRt = gameObject()->parent() ? ui::RectOf(gameObject()->parent()) : nullptr;
    if (!rt || !parentRt) return {};
    return parentRt->ScreenToLocal(rt->screenPosition());
}

void ItemDropItem::SetLocalPosition(Vec2 local) {
    auto* rt = gameObject()->GetComponent<ui::RectTransform>();
    auto* parentRt = gameObject()->parent() ? ui::RectOf(gameObject()->parent()) : nullptr;
    if (rt && parentRt) rt->SetScreenPosition(parentRt->LocalToScreen(local));
}

// With the defaults a step is 0.1 * 100 = 10 canvas units and landing counts below 0.3 * 100 = 30,
// so an item 95 units away lands on its seventh step, 25 units short.
void ItemDropItem::FixedUpdate() {
    if (!isLoaded || arrived_) return;
    Vec2 pos = LocalPosition();
    Vec2 toGo = destination - pos;
    float step = movementSpeed * kCanvasUnitsPerWorldUnit;
    float dist = toGo.Length();
    pos = dist <= step ? destination : pos + toGo * (step / dist);
    SetLocalPosition(pos);
    if (Vec2::Distance(pos, destination) < kArrivalDistance * kCanvasUnitsPerWorldUnit) {
        // Set before the delivery, so a later step cannot add the item a second time.
        arrived_ = true;
        ItemDropBagManager::DeliverToInventory(itemId);
        Destroy(gameObject());
    }
}

void ItemDropItem::OnDestroy() {
    // Destruction during teardown also comes through here, when the craft manager may already be
    // gone.
    if (!crafting::CraftManager::instance || itemId.empty()) return;
    if (auto item = crafting::CraftManager::instance->GetCraftItem(itemId)) crafting::CraftItem::PlayItemSFX(item->eleTrait);
}

}  // namespace wexo::combat
