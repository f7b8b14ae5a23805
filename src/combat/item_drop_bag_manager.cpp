/*
 * Hands the run's waiting items to the crafting inventory, one flying picture at a time. Start
 * shows the bag and launches Deliver, which sends the picked-up items through SendItems, waits for
 * the flights to end, and then does the same for the bonus materials of worn equipment. The
 * waiting list lives in the active player record, or in the component's own itemsPickedUp when
 * there is no record. SendItems adds each flight to inFlight_ and AllLanded empties it, which is
 * how Deliver knows when to go on. DeliverToInventory moves a single item and saves at once.
 */
#include "combat/item_drop_bag_manager.h"

#include <algorithm>

#include "combat/item_drop_item.h"
#include "crafting/craft_manager.h"
#include "crafting/inventory_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/templates.h"
#include "platform/services/log.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "progress/player_data.h"
#include "progress/save_system.h"

namespace wexo::combat {

using namespace wexo::platform;

// While no loader is assigned, Deliver treats all equipment as having no bonus.
std::function<std::optional<EquipmentBonus>(const std::string&)> ItemDropBagManager::loadEquipment;

void ItemDropBagManager::Start() {
    auto* record = progress::PlayerData::ActiveData();
    // With a record present the component's own list is dropped, so items set on it are not shown
    // beside the record's.
    if (record) itemsPickedUp.clear();
    const auto& list = record ? record->itemsPickedUp : itemsPickedUp;
    if (itemDropBag) itemDropBag->SetActive(!list.empty());
    // Started even for an empty list, because bonus materials may still be due.
    StartCoroutine(Deliver());
}

// The first entry with the id wins, and an unknown id goes to the last entry, so the order of the
// list matters. With entries for A, B and C, an item D flies to C's place. Null only comes back
// for an empty list or an entry without a destination.
GameObject* ItemDropBagManager::DestinationOf(const std::string& itemId) const {
    if (itemIdTransformDestinations.empty()) return nullptr;
    for (const auto& d : itemIdTransformDestinations)
        if (d.itemId == itemId) return d.destinationTransform;
    return itemIdTransformDestinations.back().destinationTransform;
}

bool ItemDropBagManager::AllLanded() {
    // A flight counts as over when its object is gone, so its reference has turned null. With
    // nothing in flight the answer is true and the waits end at once.
    std::erase_if(inFlight_, [](const Ref<GameObject>& r) { return !r; });
    return inFlight_.empty();
}

Routine ItemDropBagManager::Deliver() {
    co_await WaitSeconds{1};
    bool delivered = false;
    {
        auto* record = progress::PlayerData::ActiveData();
        // A copy, because DeliverToInventory takes items out of the record's list while the
        // sending is still under way.
        std::vector<std::string> ids = record ? record->itemsPickedUp : itemsPickedUp;
        delivered = !ids.empty();
        co_await SendItems(std::move(ids));
    }
    // Only once every flight has landed is the list given up, so leaving the scene early loses nothing.
    co_await WaitUntil{[this] { return AllLanded(); }};
    // Fetched again, since the active record may have changed while the coroutine was waiting.
    auto* record = progress::PlayerData::ActiveData();
    if (record)
        record->itemsPickedUp.clear();
    else
        itemsPickedUp.clear();
    // Worn equipment is kept in the record, so without one the work ends here.
    if (!record) {
        if (itemDropBag) itemDropBag->SetActive(false);
        done_ = true;
        co_return;
    }

    // Copied for the same reason: the loop below waits between its steps, and the record may
    // change meanwhile.
    std::vector<std::string> equipped = record->equipmentIdsEquipped;
    for (const auto& equipmentId : equipped) {
        auto bonus = loadEquipment ? loadEquipment(equipmentId) : std::nullopt;
        if (!bonus || bonus->bonusMaterials.empty()) continue;
        record = progress::PlayerData::ActiveData();
        // The bonus is given only at level index 1 and once per flag. If two worn pieces both
        // carry materials, the first sets usedExtraMaterials and the second is skipped here.
        if (!record || record->currentStoryLevelIndex != 1 || record->usedExtraMaterials) continue;
        // One saved step: the flag and the materials waiting in the bag, so leaving the scene before they
        // land cannot lose them (they come with the next craft scene, like picked-up items).
        record->usedExtraMaterials = true;
        record->itemsPickedUp.insert(record->itemsPickedUp.end(), bonus->bonusMaterials.begin(),
                                     bonus->bonusMaterials.end());
        SaveRecord();
        // Changed before the bag is switched on, so a hidden bag does not appear with its former
        // picture.
        SetBagSprite(bonus->sprite);
        if (itemDropBag) itemDropBag->SetActive(true);
        delivered = true;
        co_await SendItems(bonus->bonusMaterials);
        // Keeps the bag in view, and the next piece of equipment waiting, until these materials
        // have landed.
        co_await WaitUntil{[this] { return AllLanded(); }};
    }
    if (itemDropBag) itemDropBag->SetActive(false);
    // The delivered items live in the inventory now; write them down before anything else can save
    // the record without them.
    if (delivered && crafting::CraftManager::instance) crafting::CraftManager::instance->Save();
    done_ = true;
}

// The ids are taken by value because the coroutine sleeps between items, and a reference could
// change or die in that time.
Routine ItemDropBagManager::SendItems(std::vector<std::string> ids) {
    for (const auto& id : ids) {
        GameObject* go = Instantiate(sendItemTemplate, dragCanvas);
        auto* flying = go ? go->GetComponent<ItemDropItem>() : nullptr;
        if (!flying) {
            LogError("Loot bag: the template \"" + sendItemTemplate + "\" made no flying item; " + id + " added directly");
            if (go) Destroy(go);
            // No flight is recorded for this item, so AllLanded does not wait for it.
            DeliverToInventory(id);
        } else {
            auto* parentRt = dragCanvas ? ui::RectOf(dragCanvas) : nullptr;
            Vec2 start, dest;
            // The flying item is a child of dragCanvas, so both ends of its path are turned from
            // screen positions into that canvas's local ones. An end whose rectangle cannot be
            // found keeps the default point.
            if (parentRt) {
                if (auto r = itemDropBag ? ui::ScreenRectOf(itemDropBag) : std::nullopt)
                    start = parentRt->ScreenToLocal(r->Center());
                GameObject* destObject = DestinationOf(id);
                if (auto r = destObject ? ui::ScreenRectOf(destObject) : std::nullopt)
                    dest = parentRt->ScreenToLocal(r->Center());
            }
            // Placed at the bag first, so the flight sets out from there.
            flying->SetLocalPosition(start);
            flying->LoadAndSend(id, dest);
            inFlight_.emplace_back(go);
        }
        ++sent_;
        // A small random shift keeps the rhythm uneven: with 0.3 seconds between items the gap is
        // 0.25 to 0.35. The wait also follows the last item.
        co_await WaitSeconds{timeBetweenItems + Random::Range(-0.05f, 0.05f)};
    }
}

// Prefers the craft manager's own save when there is one, and otherwise writes the record
// directly. With neither, nothing is saved.
void ItemDropBagManager::SaveRecord() {
    if (crafting::CraftManager::instance)
        crafting::CraftManager::instance->Save();
    else if (auto* record = progress::PlayerData::ActiveData())
        progress::SaveSystem::SavePlayerData(*record);
}

void ItemDropBagManager::DeliverToInventory(const std::string& itemId) {
    // Without an inventory the record is neither changed nor saved.
    if (!crafting::InventoryManager::instance) return;
    crafting::InventoryManager::instance->AddItemToInventory(itemId);
    // The item has left the bag for the inventory: record both at once, so neither a later save nor
    // leaving the scene mid-delivery can lose it or deliver it twice.
    if (auto* record = progress::PlayerData::ActiveData()) {
        auto& waiting = record->itemsPickedUp;
        // Ids can repeat, so just one match is taken out: delivering A from A, A, B leaves A, B.
        if (auto it = std::find(waiting.begin(), waiting.end(), itemId); it != waiting.end()) waiting.erase(it);
        SaveRecord();
    }
}

void ItemDropBagManager::SetBagSprite(const SpritePtr& sprite) {
    // A bonus without a sprite leaves the bag's present picture in place.
    if (!itemDropBag || !sprite) return;
    if (auto* image = itemDropBag->GetComponentInChildren<ui::Image>(true)) image->sprite = sprite;
}

}  // namespace wexo::combat
