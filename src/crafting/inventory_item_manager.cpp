/*
 * Runs one inventory bubble: its kind, its unit counts and whether it can be dragged. UpdateItem
 * fixes the kind from the id, and SetIsItemUsed and Consume then branch on it, so it must run
 * before units are placed. Elements are counted, with currentAmount the free units and totalAmount
 * those owned, while the other kinds hold a single unit tracked by isInUse. EnableItem and
 * DisableItem keep the flag, animation, drag script and grey overlay in step.
 */
#include "crafting/inventory_item_manager.h"

#include <cmath>

#include "crafting/game_configs.h"
#include "crafting/inventory_drag_drop.h"
#include "crafting/inventory_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/log.h"
#include "platform/ui/animator.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"

namespace wexo::crafting {

using namespace wexo::platform;

namespace {
// itemId returns a reference, so the case without an item needs a string that outlives the call.
const std::string kEmptyId;
}

const std::string& InventoryItemManager::itemId() const { return item ? item->itemId : kEmptyId; }

void InventoryItemManager::UpdateItem(CraftItemPtr updateItem) {
    item = std::move(updateItem);
    const std::string& id = itemId();
    if (GameConfigs::IsElement(id)) {
        itemType = CraftItemType::Element;
        if (eleAmountText && eleAmountText->gameObject()->parent())
            eleAmountText->gameObject()->parent()->SetActive(true);
        RefreshAmount();
    } else if (GameConfigs::IsPermaItem(id)) {
        itemType = CraftItemType::PermaItem;
        // Locked is expressed as in use: the bubble stays greyed out until UnlockPermaItem
        // releases it.
        SetIsItemUsed(true);
    } else {
        itemType = CraftItemType::RegularItem;
    }
    if (itemImage) itemImage->sprite = CraftItem::LoadSpriteFromResources(id);
    if (itemText) itemText->SetText(item ? item->shortName : std::string());
    if (itemDragDropScript) itemDragDropScript->itemId = id;
}

void InventoryItemManager::SetIsItemUsed(bool useItem) {
    if (itemType == CraftItemType::Element) {
        // With 3 owned and free, placing one gives current 2 and total 3; taking it back gives 3
        // again. Only Consume lowers the total.
        currentAmount += useItem ? -1 : 1;
        RefreshAmount();
        return;
    }
    isInUse = useItem;
    if (useItem)
        DisableItem();
    else
        EnableItem();
}

void InventoryItemManager::Consume() {
    switch (itemType) {
        case CraftItemType::RegularItem:
            // Leaves the manager's list before being destroyed, so a save no longer counts the
            // used unit.
            if (InventoryManager::instance) InventoryManager::instance->RemoveItemManager(this);
            Destroy(gameObject());
            break;
        case CraftItemType::Element:
            // The free amount was lowered when the unit was placed.
            --totalAmount;
            RefreshAmount();
            break;
        case CraftItemType::PermaItem:
            // A permanent item survives the craft; its unit simply becomes free again.
            SetIsItemUsed(false);
            break;
    }
}

void InventoryItemManager::EnableItem() {
    available_ = true;
    if (animator) animator->SetBool("isFloating", true);
    if (itemDragDropScript) itemDragDropScript->SetEnabled(true);
    if (greyOutImage) greyOutImage->gameObject()->SetActive(false);
}

void InventoryItemManager::DisableItem() {
    available_ = false;
    if (animator) animator->SetBool("isFloating", false);
    if (itemDragDropScript) itemDragDropScript->SetEnabled(false);
    if (greyOutImage) greyOutImage->gameObject()->SetActive(true);
}

void InventoryItemManager::UnlockPermaItem() {
    // Made again while its one unit sits in a slot: the slot keeps holding it. Freeing the bubble here
    // would let one permanent item fill a second slot as well.
    if (isUnlocked) return;
    isUnlocked = true;
    SetIsItemUsed(false);
}

void InventoryItemManager::AddElementAmount(int amt) {
    totalAmount += amt;
    currentAmount += amt;
    RefreshAmount();
}

void InventoryItemManager::RefreshAmount() {
    if (eleAmountText) eleAmountText->SetText("x" + std::to_string(currentAmount));
    // Availability follows the free units, not the owned ones: with 2 owned and both in slots, the
    // bubble greys out.
    if (currentAmount <= 0)
        DisableItem();
    else
        EnableItem();
}

void InventoryItemManager::StartPointerToCraftingBoard() {
    if (itemId() == "Fire") {
        LogInfo("Started fire pointer");
        if (animator) animator->SetBool("fireToCraftingBoard", true);
    } else if (itemId() == "Electricity") {
        LogInfo("Started electricity pointer");
        if (animator) animator->SetBool("elecToCraftingBoard", true);
    }
}

void InventoryItemManager::StopPointerToCraftingBoard() {
    if (!animator) return;
    animator->SetBool("fireToCraftingBoard", false);
    animator->SetBool("elecToCraftingBoard", false);
}

void InventoryItemManager::PlayArrival() { arrivalLeft_ = 0.45f; }

void InventoryItemManager::Update() {
    // The arrival pop: the icon swells and settles back.
    if (arrivalLeft_ > 0 && itemImage) {
        arrivalLeft_ = std::max(0.0f, arrivalLeft_ - Engine::Get().time.deltaTime);
        // t runs from 0 to 1 over 0.45 seconds. Halfway, t is 0.5, the sine is 1 and the last
        // factor 0.75, so the scale is 1 + 0.35 * 0.75 = 1.2625.
        float t = 1.0f - arrivalLeft_ / 0.45f;
        float s = 1.0f + 0.35f * std::sin(t * 3.14159265f) * (1.0f - t * 0.5f);
        itemImage->gameObject()->localScale = {s, s};
        // Sets the exact size at the end, as the sine of a rounded pi is not quite zero.
        if (arrivalLeft_ <= 0) itemImage->gameObject()->localScale = {1, 1};
    }
}

}  // namespace wexo::crafting
