/*
 * Implements the progress record and the way other code reaches the active one. Static methods ask
 * a replaceable source function for that record and have a set answer when there is none: items
 * and combos count as discovered, flags as unset, volume as the default. Instance methods change
 * the object they are called on, though adding a discovery may also clear a flag on the active
 * record. After a load, custom weapons must be rebuilt before validation, or their ids would be
 * dropped as unknown.
 */
#include "progress/player_data.h"

#include <algorithm>

#include "crafting/catalogue.h"
#include "crafting/craft_item.h"
#include "crafting/craft_manager.h"
#include "crafting/game_configs.h"
#include "platform/audio/audio_system.h"
#include "platform/services/services.h"

namespace wexo::progress {

using crafting::CraftItemCombo;
using crafting::GameConfigs;

namespace {
// A function-local static exists from its first use, so the order in which static objects start up
// does not matter. It is returned by reference for the setters to replace; an empty function means
// there is no active record.
std::function<PlayerData*()>& ActiveSource() {
    static std::function<PlayerData*()> source;
    return source;
}
}  // namespace

// A value outside the enumeration gives nullptr, so test the result before building a string from
// it.
const char* AudioCategoryName(AudioCategory c) {
    switch (c) {
    case AudioCategory::Music: return "Music";
    case AudioCategory::SoundEffects: return "SoundEffects";
    }
    return nullptr;
}

// A new flag needs a case here too, or its name comes out as nullptr.
const char* BoolFlagName(BoolFlags f) {
    switch (f) {
    case BoolFlags::TutFlagCrafting: return "TutFlagCrafting";
    case BoolFlags::TutFlagNotEnoughEquipped: return "TutFlagNotEnoughEquipped";
    case BoolFlags::TutFlagInvalidCombo: return "TutFlagInvalidCombo";
    case BoolFlags::TutFlagDuplicateCraft: return "TutFlagDuplicateCraft";
    case BoolFlags::TutFlagPermaItem: return "TutFlagPermaItem";
    case BoolFlags::FtFlagDiscoveredAllItems: return "FtFlagDiscoveredAllItems";
    case BoolFlags::MmDisableTutorial: return "MmDisableTutorial";
    case BoolFlags::MmCheckShop: return "MmCheckShop";
    case BoolFlags::MiscUnlockCourierWexo: return "MiscUnlockCourierWexo";
    }
    return nullptr;
}

PlayerData::PlayerData() { ResetPlaythrough(); }

PlayerData PlayerData::Blank() {
    // The constructor has already applied the defaults and the run reset, so the non-zero ones are
    // undone here: two of each element, FLT_MAX as best time, -1 as level index, the default skin
    // and the run dates. A field given a new non-zero default must be added to this list.
    PlayerData d;
    d.inventoryElementAmts.clear();
    d.bestSpeedRun = 0;
    d.skinEquipped.clear();
    d.currentStoryLevelIndex = 0;
    d.currentRunStartTime = {};
    d.currentRunFinishTime = {};
    return d;
}

PlayerData* PlayerData::ActiveData() {
    auto& source = ActiveSource();
    // The source is asked on every call, so a swapped record is seen at once. The source may
    // itself answer null.
    return source ? source() : nullptr;
}
void PlayerData::SetActiveDataSource(std::function<PlayerData*()> source) { ActiveSource() = std::move(source); }
void PlayerData::SetActiveRecord(PlayerData* record) {
    // Only the pointer is captured, so the record must outlive its registration or be cleared
    // first. Passing null clears the source.
    if (record) ActiveSource() = [record] { return record; };
    else ActiveSource() = nullptr;
}
void PlayerData::ClearActiveDataSource() { ActiveSource() = nullptr; }

void PlayerData::UpdateData(PlayerData& data) {
    // Collections are never absent in memory: a decoder leaves the ones an older file lacks empty, and the
    // three in-memory custom maps start empty. What remains is the stamp.
    data.version = platform::ApplicationVersion();
}

void PlayerData::ValidateData() {
    // Custom weapons count once the save's rebuild has put them into this record (which runs before this).
    auto exists = [this](const std::string& id) {
        return crafting::Catalogue::CraftItemExists(id) || customWeapons.find(id) != customWeapons.end();
    };
    // The map is a vector of pairs with constant keys, which erase_if cannot shift by assignment,
    // so entries are erased one by one. Going from the last index down, an erase moves only
    // entries already checked. With three entries i takes 2, 1, 0, and the test before the
    // decrement stops it at zero.
    for (size_t i = itemIdsTimesUsed.size(); i-- > 0;) {
        auto it = itemIdsTimesUsed.begin() + static_cast<std::ptrdiff_t>(i);
        if (!exists(it->first)) itemIdsTimesUsed.erase(it);
    }
    std::erase_if(inventoryItemIds, [&](const std::string& id) { return !exists(id); });
    // Slots are blanked, not removed, because the array has three fixed positions; an empty slot
    // stays empty.
    for (size_t i = currentWeaponIds.size(); i-- > 0;)
        if (!exists(currentWeaponIds[i])) currentWeaponIds[i] = "";
}

void PlayerData::AddDiscoveredItem(const crafting::CraftItem& item) { AddDiscoveredItem(item.itemId); }

// A known id returns at once, so the purge and the flag update happen only for a new discovery.
// The purge runs before the new id is appended, and the new id itself is not looked up.
void PlayerData::AddDiscoveredItem(const std::string& itemId) {
    if (std::find(discoveredItemIds.begin(), discoveredItemIds.end(), itemId) != discoveredItemIds.end()) return;
    auto* manager = crafting::CraftManager::instance;
    // The purge needs the catalogue; without one, or with one whose files failed to load, there is nothing
    // trustworthy to compare against, so nothing is dropped.
    if (manager && manager->catalogue().IsComplete()) {
        const auto& catalogue = manager->catalogue();
        std::erase_if(discoveredItemIds, [&](const std::string& id) { return !catalogue.FindCatalogueItem(id); });
    }
    discoveredItemIds.push_back(itemId);
    // With 50 items in total, a 49th discovery clears the flag; the 50th leaves it as it is, since
    // setting it is not done here. The flag is written to the active record, which need not be
    // this object.
    if (manager && static_cast<int>(discoveredItemIds.size()) < manager->GetTotalCraftItems())
        SetFlag(BoolFlags::FtFlagDiscoveredAllItems, false);
}

bool PlayerData::IsItemDiscovered(const crafting::CraftItem& craftItem) {
    PlayerData* data = ActiveData();
    // Custom items count as discovered without being listed.
    if (!data || craftItem.isCustom) return true;
    const auto& ids = data->discoveredItemIds;
    return std::find(ids.begin(), ids.end(), craftItem.itemId) != ids.end();
}

void PlayerData::AddDiscoveredCombo(const CraftItemCombo& combo) {
    // The comparison takes the same last argument as in IsComboDiscovered; the two must agree, or
    // a stored combo could be reported as undiscovered.
    for (const auto& c : discoveredCombos)
        if (CraftItemCombo::IsEqual(c, combo, false)) return;
    discoveredCombos.push_back(combo);
}

bool PlayerData::IsComboDiscovered(const CraftItemCombo& combo) {
    PlayerData* data = ActiveData();
    if (!data) return true;
    for (const auto& c : data->discoveredCombos)
        if (CraftItemCombo::IsEqual(c, combo, false)) return true;
    return false;
}

void PlayerData::AddPickedUpItem(const std::string& itemDropId) { itemsPickedUp.push_back(itemDropId); }

std::string PlayerData::GetMostUsedItemId() const {
    std::string best;
    int32_t bestCount = 0;
    for (const auto& [id, count] : itemIdsTimesUsed) {
        if (id.empty()) continue;
        // Starting from 0 with a strict comparison, counts of zero never win and the first of
        // equals stays: a 3, b 5, c 5 gives b.
        if (count > bestCount) best = id, bestCount = count;
    }
    return best;
}

// Volume is stored as a percentage and sent to the bus as a gain, so 50 becomes 0.5. Nothing is
// clamped, so callers keep it within 0 to 100. The bus is set even when there is no record to
// remember the value.
void PlayerData::SetVolume(AudioCategory category, float volume) {
    if (PlayerData* data = ActiveData()) data->categoryVolumes_new[category] = volume;
    SetAudioBusVolume(category == AudioCategory::Music ? "bus:/Master/MusicBus" : "bus:/Master/SfxBus", volume / 100.0f);
}

float PlayerData::GetVolume(AudioCategory category) {
    if (PlayerData* data = ActiveData()) {
        // Uses find because operator[] would add a zero entry, which would then hide the default.
        auto it = data->categoryVolumes_new.find(category);
        if (it != data->categoryVolumes_new.end()) return it->second;
    }
    return GameConfigs::DefaultVolume;
}

void PlayerData::SetFlag(BoolFlags boolFlag, bool status) {
    // Without an active record the change is dropped silently. Storing false still creates the
    // key, so HasFlagKey then answers true while CheckFlag answers false.
    if (PlayerData* data = ActiveData()) data->boolFlags[boolFlag] = status;
}

bool PlayerData::CheckFlag(BoolFlags boolFlag) {
    PlayerData* data = ActiveData();
    if (!data) return false;
    auto it = data->boolFlags.find(boolFlag);
    return it != data->boolFlags.end() && it->second;
}

bool PlayerData::HasFlagKey(BoolFlags boolFlag) {
    PlayerData* data = ActiveData();
    return data && data->boolFlags.find(boolFlag) != data->boolFlags.end();
}

// Both keys are present with the value false afterwards, even if they were absent before.
void PlayerData::ResetMiniTutorialFlags() {
    if (!ActiveData()) return;
    SetFlag(BoolFlags::TutFlagDuplicateCraft, false);
    SetFlag(BoolFlags::TutFlagNotEnoughEquipped, false);
}

void PlayerData::AddNewStoreItem(const std::string& storeItemUniqueId) {
    if (std::find(equipmentIdsPurchased.begin(), equipmentIdsPurchased.end(), storeItemUniqueId) ==
        equipmentIdsPurchased.end())
        equipmentIdsPurchased.push_back(storeItemUniqueId);
}

// Also called by the constructor, so it must work on a record that has only its initial values.
// Story position and run dates are left alone.
void PlayerData::ResetPlaythrough() {
    runIsActive = false;
    itemsPickedUp.clear();
    inventoryItemIds.clear();
    usedExtraMaterials = false;
    // Amounts are assigned by key without clearing the map, so an entry whose id is not in
    // ElementIds keeps its amount.
    for (auto id : GameConfigs::ElementIds) inventoryElementAmts[std::string(id)] = 2;
    inventoryPermaItemIds.clear();
    currentWeaponIds = {"", "", ""};
}

int32_t PlayerData::ElementAmount(const std::string& elementId) const {
    auto it = inventoryElementAmts.find(elementId);
    return it == inventoryElementAmts.end() ? 0 : it->second;
}

}  // namespace wexo::progress

namespace wexo::progress {

// The audio seam for the two volume buses.
void SetAudioBusVolume(const std::string& busPath, float gain) { platform::audio::Audio().SetBusVolume(busPath, gain); }

}  // namespace wexo::progress
