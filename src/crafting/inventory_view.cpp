#include "crafting/inventory_view.h"

#include "crafting/inventory_item_manager.h"
#include "crafting/inventory_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/scroll_view.h"

namespace wexo::crafting {

using namespace wexo::platform;

void InventoryView::Start() {
    if (auto* inv = InventoryManager::instance)
        inv->onBubbleArrived = [this](InventoryItemManager*) { scrollToEndFor_ = 0.4f; };
}

void InventoryView::LateUpdate() {
    for (auto& lock : locks)
        if (lock.bubble && lock.icon) lock.icon->SetActive(!lock.bubble->IsUnlocked());
    if (emptyHint && InventoryManager::instance)
        emptyHint->SetActive(InventoryManager::instance->GetInventoryItemCount() == 0);
    // New bubbles go last: glide to the end of the list so the player sees it land.
    if (scrollToEndFor_ > 0 && scrollRect) {
        scrollToEndFor_ -= Engine::Get().time.deltaTime;
        float v = scrollRect->verticalNormalizedPosition();
        scrollRect->StopMovement();
        scrollRect->SetVerticalNormalizedPosition(v + (0.0f - v) * 0.35f);
        if (scrollToEndFor_ <= 0) scrollRect->SetVerticalNormalizedPosition(0);
    }
}

}  // namespace wexo::crafting
