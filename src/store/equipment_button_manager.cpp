/*
 * Shows one store item on a button according to its status. SetButtonItem stores the item and its
 * picture, then calls UpdateStatus, which has to be called again whenever the record changes the
 * item's status. A click can pass the same item on to the store window.
 */
#include "store/equipment_button_manager.h"

#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "store/store_manager.h"

namespace wexo::store {

using Status = StoreItem::EquipmentStatus;

namespace {

void Show(const platform::Ref<platform::GameObject>& go, bool shown) {
    if (auto* g = go.get()) g->SetActive(shown);
}

}  // namespace

void EquipmentButtonManager::SetButtonItem(std::shared_ptr<StoreItem> item) {
    s = std::move(item);
    if (auto* image = equipmentImage.get()) image->sprite = s ? s->sprite : nullptr;
    UpdateStatus();
}

void EquipmentButtonManager::UpdateStatus() {
    if (!s) return;
    status = s->GetItemStatus();
    // All three overlays are hidden first, so each case below turns on just its own and none
    // remains from the previous status.
    Show(greyoutEquipped, false);
    Show(greyoutLocked, false);
    Show(greyoutUnlocked, false);
    Show(ownedBadge, status == Status::Purchased || status == Status::Equipped);
    std::string text;
    switch (status) {
    case Status::Locked:
        Show(greyoutLocked, true);
        text = "Locked!";
        break;
    case Status::Unlocked:
        Show(starCostWindow, true);  // shown here and never hidden again
        text = StoreManager::StarAmount(s->starCost, true);
        Show(greyoutUnlocked, true);
        break;
    // Shows no overlay; the text stays empty, which clears an earlier price or "Equipped!", and
    // the badge marks the item as owned.
    case Status::Purchased:
        break;
    case Status::Equipped:
        Show(greyoutEquipped, true);
        text = "Equipped!";
        break;
    }
    if (auto* label = starCost.get()) label->SetText(text);
}

void EquipmentButtonManager::DisplayInStoreWindow() {
    if (StoreManager::instance && s) StoreManager::instance->DisplayInStoreWindow(s);
}

}  // namespace wexo::store
