/*
 * Builds the inventory from the active record, changes it during play and writes it back. Awake
 * claims the singleton and installs the save handler; Start fills element and permanent bubbles
 * first, then regular ones, and last puts saved weapons into their slots, which need the bubbles
 * to exist. AddItemToInventory serves both loading and play, and built_ tells the two apart. Ids
 * that no item answers to are set aside in heldBack_ and heldBackSlots_ and merged in again on
 * saving.
 */
#include "crafting/inventory_manager.h"

#include <algorithm>

#include "crafting/craft_manager.h"
#include "crafting/equip_area.h"
#include "crafting/game_configs.h"
#include "crafting/inventory_item_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/singleton.h"
#include "platform/core/templates.h"
#include "platform/services/log.h"
#include "progress/player_data.h"
#include "progress/save_system.h"

namespace wexo::crafting {

using namespace wexo::platform;

InventoryManager* InventoryManager::instance = nullptr;

namespace {
constexpr size_t kEleNamePrefix = 9;     // "EleBubble"
constexpr size_t kPermaNamePrefix = 11;  // "PermaBubble"
// Units given to each element when there is no active record to read.
constexpr int kAmountWithoutRecord = 10;

// The scene object's name carries the item id after the prefix: "EleBubbleFire" with prefix 9
// gives "Fire". A name no longer than the prefix gives an empty id.
std::string ItemOfBubbleName(const InventoryItemManager* im, size_t prefix) {
    const std::string& n = im->gameObject()->name;
    return n.size() > prefix ? n.substr(prefix) : std::string();
}
}  // namespace

void InventoryManager::Awake() {
    if (!platform::ClaimSingleton(instance, this)) return;
    CraftManager::SetSaveHandler([] { SaveToActiveRecord(); });
}

void InventoryManager::OnDestroy() {
    // Only the instance that claimed the singleton may remove the handler; a rejected duplicate
    // would otherwise cut off saving for the live one.
    if (instance != this) return;
    instance = nullptr;
    CraftManager::SetSaveHandler(nullptr);
}

void InventoryManager::Start() {
    if (instance != this) return;
    BuildFromRecord();
}

void InventoryManager::BuildFromRecord() {
    // The catalogue must be there before the first bubble asks for an item.
    if (CraftManager::instance) CraftManager::instance->LoadCatalogue();
    auto* record = progress::PlayerData::ActiveData();
    std::vector<std::string> ids = record ? record->inventoryItemIds : std::vector<std::string>{};
    itemManagers.clear();

    for (auto* ele : eleItemManagers) {
        std::string id = ItemOfBubbleName(ele, kEleNamePrefix);
        auto item = CraftManager::instance ? CraftManager::instance->GetCraftItem(id) : nullptr;
        if (!item) LogWarning("Inventory: element bubble " + ele->gameObject()->name + " names no item");
        // UpdateItem comes first, as it sets the type and id. The amount is added, not assigned,
        // so this expects a bubble whose counts still stand at 0.
        ele->UpdateItem(item);
        int amount = record ? record->ElementAmount(id) : kAmountWithoutRecord;
        ele->AddElementAmount(amount);
        if (record) record->AddDiscoveredItem(id);
    }
    for (auto* perma : permaItemManagers) {
        std::string id = ItemOfBubbleName(perma, kPermaNamePrefix);
        auto item = CraftManager::instance ? CraftManager::instance->GetCraftItem(id) : nullptr;
        if (!item) LogWarning("Inventory: permanent bubble " + perma->gameObject()->name + " names no item");
        perma->UpdateItem(item);
        // Without a record every permanent bubble counts as owned. UpdateItem leaves a permanent
        // item locked, so an owned one must be unlocked here.
        bool owned = !record || std::find(record->inventoryPermaItemIds.begin(), record->inventoryPermaItemIds.end(),
                                          id) != record->inventoryPermaItemIds.end();
        if (owned) perma->UnlockPermaItem();
    }
    heldBack_.clear();
    for (const auto& id : ids) {
        // What cannot be shown yet (a custom weapon not rebuilt) stays in the record; see heldBack_.
        if (!CraftManager::instance || !CraftManager::instance->GetCraftItem(id)) {
            LogWarning("Inventory: \"" + id + "\" cannot be shown; it is kept in the record as it is");
            heldBack_.push_back(id);
            continue;
        }
        AddItemToInventory(id);
    }

    heldBackSlots_ = {};
    if (record && EquipArea::instance) {
        auto weapons = record->currentWeaponIds;
        for (int slot = 0; slot < EquipArea::kSlots; ++slot) {
            const std::string& id = weapons[slot];
            if (id.empty()) continue;
            // This weapon has no bubble, so its id is remembered for the slot and written back if
            // the slot is still empty at saving.
            if (std::find(heldBack_.begin(), heldBack_.end(), id) != heldBack_.end()) {
                heldBackSlots_[static_cast<size_t>(slot)] = id;
                continue;
            }
            InventoryItemManager* bubble = nullptr;
            // A regular bubble in use has already given its one unit to a slot, so a second slot
            // with the same id needs another bubble.
            for (auto& ref : itemManagers)
                if (ref && ref->itemId() == id && !ref->IsInUse()) {
                    bubble = ref.get();
                    break;
                }
            if (!bubble) {
                // An element only while a unit is free: equipping more than the run owns would show a
                // negative amount and hand out units that do not exist (a save edited by hand).
                auto* ele = FindElementBubble(id);
                if (ele && ele->GetCurrentAmount() > 0)
                    bubble = ele;
                else if (ele)
                    LogWarning("Inventory: no free " + id + " left for weapon slot " + std::to_string(slot));
                // An element id ends here whether or not a unit was free; the permanent bubbles
                // are not searched for it.
                if (ele) {
                    if (bubble) EquipArea::instance->EquipItem(bubble, slot);
                    continue;
                }
            }
            if (!bubble) {
                auto* perma = FindPermaBubble(id);
                // A locked bubble also reports itself in use, so this check rejects permanent
                // items not yet unlocked.
                if (perma && !perma->IsInUse()) bubble = perma;
            }
            if (bubble) EquipArea::instance->EquipItem(bubble, slot);
        }
    }
    // Set last, so units added while loading play no arrival pop and do not call onBubbleArrived.
    built_ = true;
}

void InventoryManager::AddItemToInventory(const std::string& itemId) {
    auto item = CraftManager::instance ? CraftManager::instance->GetCraftItem(itemId) : nullptr;
    if (!item) {
        LogWarning("Inventory: no item \"" + itemId + "\" to add");
        return;
    }
    if (auto* record = progress::PlayerData::ActiveData()) record->AddDiscoveredItem(*item);

    if (GameConfigs::IsElement(itemId)) {
        if (auto* ele = FindElementBubble(itemId)) {
            ele->AddElementAmount(1);
            if (built_) ele->PlayArrival();
        }
        return;
    }
    if (GameConfigs::IsPermaItem(itemId)) {
        if (auto* perma = FindPermaBubble(itemId)) {
            perma->UnlockPermaItem();
            if (built_) perma->PlayArrival();
        }
        return;
    }
    GameObject* bubbleObject = Instantiate(inventoryItemTemplate, inventoryGrid);
    auto* bubble = bubbleObject ? bubbleObject->GetComponent<InventoryItemManager>() : nullptr;
    if (!bubble) {
        LogError("Inventory: the bubble template \"" + inventoryItemTemplate + "\" made no bubble");
        // An object without the bubble component would otherwise stay in the grid without being
        // listed in itemManagers.
        if (bubbleObject) Destroy(bubbleObject);
        return;
    }
    bubbleObject->name = "ItemBubble" + itemId;
    bubble->UpdateItem(item);
    itemManagers.emplace_back(bubble);
    bubbleObject->SetAsLastSibling();
    bubbleObject->localScale = {1, 1};
    if (built_) {
        bubble->PlayArrival();
        if (onBubbleArrived) onBubbleArrived(bubble);
    }
}

std::vector<std::string> InventoryManager::GetAllInventoryIds() const {
    std::vector<std::string> ids;
    for (auto& ref : itemManagers)
        if (ref) ids.push_back(ref->itemId());
    return ids;
}

int InventoryManager::GetInventoryItemCount() const {
    return static_cast<int>(std::count_if(itemManagers.begin(), itemManagers.end(), [](auto& r) { return bool(r); }));
}

void InventoryManager::RemoveItemManager(InventoryItemManager* im) {
    // Empty references are cleared out in the same pass, so the list shrinks to live bubbles.
    std::erase_if(itemManagers, [im](const Ref<InventoryItemManager>& r) { return !r || r.get() == im; });
}

InventoryItemManager* InventoryManager::FindElementBubble(const std::string& itemId) const {
    // A bubble that got no item has an empty id, so only an empty itemId could match it.
    for (auto* ele : eleItemManagers)
        if (ele->itemId() == itemId) return ele;
    return nullptr;
}

InventoryItemManager* InventoryManager::FindPermaBubble(const std::string& itemId) const {
    for (auto* perma : permaItemManagers)
        if (perma->itemId() == itemId) return perma;
    return nullptr;
}

void InventoryManager::SaveToActiveRecord() {
    auto* record = progress::PlayerData::ActiveData();
    if (!record) return;
    if (auto* inv = instance) {
        // A regular unit lying in a slot is included, because its bubble stays listed until it is
        // consumed. The next load relies on this to find a bubble for the equipped weapon.
        record->inventoryItemIds = inv->GetAllInventoryIds();
        // Shown ids A and B with C held back are saved as A, B, C; the assignment above alone
        // would drop C.
        record->inventoryItemIds.insert(record->inventoryItemIds.end(), inv->heldBack_.begin(), inv->heldBack_.end());
        // The owned amount: a unit lying on the board or in a slot is still the player's.
        for (auto* ele : inv->eleItemManagers)
            if (!ele->itemId().empty()) record->inventoryElementAmts[ele->itemId()] = ele->GetTotalAmount();
        for (auto* perma : inv->permaItemManagers) {
            const std::string& id = perma->itemId();
            auto& list = record->inventoryPermaItemIds;
            // Unlocked items are only appended, and the search stops a second save from listing
            // one twice.
            if (perma->IsUnlocked() && !id.empty() && std::find(list.begin(), list.end(), id) == list.end())
                list.push_back(id);
        }
    }
    if (auto* equip = EquipArea::instance)
        for (int slot = 0; slot < EquipArea::kSlots; ++slot) {
            std::string id = equip->GetEquipItemId(slot);
            // A slot the player left empty keeps the weapon that could not be shown in it.
            if (id.empty() && instance) id = instance->heldBackSlots_[static_cast<size_t>(slot)];
            record->currentWeaponIds[slot] = id;
        }
    // Written last, once the record holds both the inventory and the slots.
    progress::SaveSystem::SavePlayerData(*record);
}

}  // namespace wexo::crafting
