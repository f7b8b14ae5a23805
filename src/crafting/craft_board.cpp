/*
 * Takes units from inventory bubbles onto two sides, looks the pair up as a recipe and turns it
 * into a new item. AddItemToBoard picks a side, TryAddItem fills its slot and announces it, and
 * UpdateCraftingStatus then recomputes the button, the preview and craftReady_. That flag is only
 * as fresh as the last such call, so CraftItemsOnBoard looks the pair up again instead of reading
 * it. Units dragged off a side arrive through the onItemRemoved subscriptions, which last while
 * the board is enabled.
 */
#include "crafting/craft_board.h"

#include "crafting/craft_drag_object.h"
#include "crafting/craft_manager.h"
#include "crafting/craft_refusal.h"
#include "crafting/inventory_child_item.h"
#include "crafting/inventory_item_manager.h"
#include "crafting/inventory_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/singleton.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "progress/player_data.h"

namespace wexo::crafting {

using namespace wexo::platform;

CraftBoard* CraftBoard::instance = nullptr;

namespace {
constexpr const char* kCraftSuccessEvent = "event:/Sound Effects/UI/CraftSuccess";

// A missing slot object reads as an empty id, which the callers below treat like a free side.
std::string IdOf(const InventoryChildItem* slot) { return slot ? slot->GetItemId() : std::string(); }
}  // namespace

void CraftBoard::Awake() {
    if (!platform::ClaimSingleton(instance, this)) return;
}

void CraftBoard::OnDestroy() {
    platform::ReleaseSingleton(instance, this);
}

void CraftBoard::OnEnable() {
    if (dragDropLeft) leftToken_ = dragDropLeft->onItemRemoved.Subscribe([this] { RemoveLeft(); });
    if (dragDropRight) rightToken_ = dragDropRight->onItemRemoved.Subscribe([this] { RemoveRight(); });
}

// A drag object may be gone before the board is disabled, so its subscription is dropped only
// while it is still alive.
void CraftBoard::OnDisable() {
    if (dragDropLeft && dragDropLeft->IsAlive()) dragDropLeft->onItemRemoved.Unsubscribe(leftToken_);
    if (dragDropRight && dragDropRight->IsAlive()) dragDropRight->onItemRemoved.Unsubscribe(rightToken_);
}

// The lock stops additions only: removing and crafting do not look at isLocked. A named side
// replaces what lies there, while None never displaces a unit. The return value says whether the
// unit was placed, not whether the pair combines.
bool CraftBoard::AddItemToBoard(InventoryItemManager* newItem, Side side) {
    if (isLocked || !newItem) return false;
    const std::string& n = newItem->itemId();
    std::string l = IdOf(itemLeft), r = IdOf(itemRight);
    bool placed = false;
    switch (side) {
        case Side::Left: placed = TryAddItemLeft(newItem); break;
        case Side::Right: placed = TryAddItemRight(newItem); break;
        case Side::None:
            // Already on the board: nothing to do, and nothing to announce to the tutorial; the player
            // still sees why.
            if (n == l || n == r) {
                CraftRefusals::Raise(CraftRefusal::SameItemOnBothSides, newItem->GetCraftItem());
                return false;
            }
            if (!l.empty() && !r.empty()) {
                UpdateCraftingStatus();
                CraftRefusals::Raise(CraftRefusal::BoardFull, newItem->GetCraftItem());
                return false;
            }
            // At least one side is free here, and the left is preferred: with both empty the unit
            // goes left, with only the left filled it goes right, with only the right filled it
            // goes left.
            placed = !l.empty() ? TryAddItemRight(newItem) : TryAddItemLeft(newItem);
            break;
    }
    // Has to come before the craftReady_ test below, which would otherwise judge the previous
    // pair.
    UpdateCraftingStatus();
    if (!placed) return false;
    if (auto item = newItem->GetCraftItem()) CraftItem::PlayItemSFX(item->eleTrait);
    // A full pair without a recipe stays on the board and still counts as placed; the refusal only
    // tells the player why the button is dark.
    if (!craftReady_ && itemLeft && itemLeft->IsLoaded() && itemRight && itemRight->IsLoaded())
        CraftRefusals::Raise(CraftRefusal::PairDoesNotCombine, itemLeft->GetCraftItem(), itemRight->GetCraftItem());
    return true;
}

bool CraftBoard::TryAddItemLeft(InventoryItemManager* newItem) {
    return TryAddItem(newItem, itemLeft, itemRight, imageLeft, true);
}

bool CraftBoard::TryAddItemRight(InventoryItemManager* newItem) {
    return TryAddItem(newItem, itemRight, itemLeft, imageRight, false);
}

// Here slot is the side to fill and other the one opposite. Both checks come before any change, so
// a refusal leaves the side's picture and unit as they were.
bool CraftBoard::TryAddItem(InventoryItemManager* newItem, InventoryChildItem* slot, InventoryChildItem* other,
                            ui::Image* image, bool left) {
    if (!slot) return false;
    // The same item can never lie on both sides.
    if (other && other->IsLoaded() && other->GetItemId() == newItem->itemId()) {
        CraftManager::CallOnAddToCraftBoard(nullptr, nullptr, nullptr, false);
        CraftRefusals::Raise(CraftRefusal::SameItemOnBothSides, newItem->GetCraftItem());
        return false;
    }
    if (left)
        ToggleLeft(true);
    else
        ToggleRight(true);
    // A side that is already filled gives up its unit before the new one is loaded.
    slot->RemoveItem();
    slot->LoadParentManager(newItem);
    if (image) image->sprite = CraftItem::LoadSpriteFromResources(newItem->itemId());
    SendInfoToOnAddToCraftBoard(newItem->GetCraftItem(), other ? other->GetCraftItem() : nullptr);
    return true;
}

// TryAddItem passes the unit just placed as item1, whichever side it went to, and the opposite
// one, or null, as item2. An absent item is looked up as an empty id. Without a recipe the result
// stays null, but the placement is still announced.
void CraftBoard::SendInfoToOnAddToCraftBoard(CraftItemPtr item1, CraftItemPtr item2) {
    if (!item1 && !item2) {
        CraftManager::CallOnAddToCraftBoard(nullptr, nullptr, nullptr, false);
        return;
    }
    CraftItemPtr result;
    if (auto* cm = CraftManager::instance) {
        if (auto combo = cm->FindComboResult(item1 ? item1->itemId : "", item2 ? item2->itemId : ""))
            result = cm->GetCraftItem(combo->itemResultId);
    }
    CraftManager::CallOnAddToCraftBoard(item1, item2, result, true);
}

void CraftBoard::SendInfoToOnCombined(CraftItemPtr item1, CraftItemPtr item2, CraftItemPtr itemResult) {
    CraftManager::CallOnCombined(item1, item2, itemResult);
}

// A value here proves that both slots and the CraftManager exist, since a null slot gives an empty
// id. CraftItemsOnBoard relies on this when it uses them without checks.
std::optional<CraftItemCombo> CraftBoard::CurrentCombo() const {
    std::string l = IdOf(itemLeft), r = IdOf(itemRight);
    if (l.empty() || r.empty() || !CraftManager::instance) return std::nullopt;
    return CraftManager::instance->FindComboResult(l, r);
}

void CraftBoard::UpdateCraftingStatus() {
    if (craftYourWeaponText) craftYourWeaponText->SetActive(false);
    auto combo = CurrentCombo();
    craftReady_ = combo.has_value();
    if (craftButtonAnimator) craftButtonAnimator->SetBool("isActive", craftReady_);
    // A recipe not yet discovered lights the button but keeps its result hidden.
    bool preview = combo && progress::PlayerData::IsComboDiscovered(*combo);
    if (imageResult) {
        if (preview) imageResult->sprite = CraftItem::LoadSpriteFromResources(combo->itemResultId);
        imageResult->gameObject()->SetActive(preview);
    }
    // Raised last because CraftBoardView's handler reads whether imageResult is active to decide
    // on its question mark.
    onStatusChanged.Invoke(craftReady_);
}

void CraftBoard::CraftItemsOnBoard() {
    auto combo = CurrentCombo();
    if (!combo) return;
    if (auto* record = progress::PlayerData::ActiveData()) record->AddDiscoveredCombo(*combo);
    // Fetched before the slots are consumed and cleared, because both ingredients are still needed
    // for the announcement at the end.
    CraftItemPtr item1 = itemLeft->GetCraftItem(), item2 = itemRight->GetCraftItem();
    CraftItemPtr result = CraftManager::instance->GetCraftItem(combo->itemResultId);
    itemLeft->ConsumeItem();
    itemRight->ConsumeItem();
    if (InventoryManager::instance) InventoryManager::instance->AddItemToInventory(combo->itemResultId);
    RemoveLeft();
    RemoveRight();
    UpdateCraftingStatus();
    audio::Audio().PlayOneShot(kCraftSuccessEvent);
    // Follows AddItemToInventory, so CraftBoardView looks for the new item's bubble only after the
    // item was added.
    onCrafted.Invoke(result);
    // Saving waits until the discovery, the two used units and the new item have all been dealt
    // with.
    if (CraftManager::instance) CraftManager::instance->Save();
    SendInfoToOnCombined(item1, item2, result);
}

// Picture and dragging are switched together, so a cleared side offers nothing to drag.
void CraftBoard::ToggleLeft(bool toggle) {
    if (imageLeft) imageLeft->gameObject()->SetActive(toggle);
    if (dragDropLeft) dragDropLeft->SetEnabled(toggle);
}

void CraftBoard::ToggleRight(bool toggle) {
    if (imageRight) imageRight->gameObject()->SetActive(toggle);
    if (dragDropRight) dragDropRight->SetEnabled(toggle);
}

// If the picture is hidden in mid-drag, CraftDragObject::OnDisable puts it back in its home
// position.
void CraftBoard::RemoveLeft() {
    ToggleLeft(false);
    if (itemLeft) itemLeft->RemoveItem();
}

void CraftBoard::RemoveRight() {
    ToggleRight(false);
    if (itemRight) itemRight->RemoveItem();
}

void CraftBoard::ClearBoard() {
    RemoveLeft();
    RemoveRight();
}

}  // namespace wexo::crafting
