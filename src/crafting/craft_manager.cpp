#include "crafting/craft_manager.h"

#include "platform/core/game_object.h"
#include "platform/core/singleton.h"
#include "platform/services/log.h"
#include "platform/services/player_messages.h"
#include "progress/player_data.h"

namespace wexo::crafting {

CraftManager* CraftManager::instance = nullptr;
platform::Multicast<CraftItemPtr, CraftItemPtr, CraftItemPtr, bool> CraftManager::onAddToCraftBoard;
platform::Multicast<CraftItemPtr, CraftItemPtr, CraftItemPtr> CraftManager::onCombined;
platform::Multicast<CraftItemPtr, bool> CraftManager::onCompendiumLookup;
platform::Multicast<CraftItemPtr, CraftItemPtr, CraftItemPtr> CraftManager::onEquipItem;
std::function<void()> CraftManager::saveHandler_;

void CraftManager::CallOnAddToCraftBoard(CraftItemPtr newItem, CraftItemPtr otherItem, CraftItemPtr itemResult,
                                         bool placedSuccessfully) {
    onAddToCraftBoard.Invoke(newItem, otherItem, itemResult, placedSuccessfully);
}
void CraftManager::CallOnCombined(CraftItemPtr item1, CraftItemPtr item2, CraftItemPtr itemResult) {
    onCombined.Invoke(item1, item2, itemResult);
}
void CraftManager::CallOnCompendiumLookup(CraftItemPtr itemSearched, bool compendiumOpened) {
    onCompendiumLookup.Invoke(itemSearched, compendiumOpened);
}
void CraftManager::CallOnEquipItem(CraftItemPtr item1, CraftItemPtr item2, CraftItemPtr item3) {
    onEquipItem.Invoke(item1, item2, item3);
}

void CraftManager::Awake() {
    platform::ClaimSingleton(instance, this);
}

void CraftManager::Start() { LoadCatalogue(); }

void CraftManager::OnDestroy() {
    platform::ReleaseSingleton(instance, this);
}

void CraftManager::LoadCatalogue() {
    if (loaded_) return;
    catalogue_ = Catalogue::Load(itemsJsonFileName, combosJsonFileName);
    for (const auto& p : catalogue_.problems()) platform::LogError("Catalogue: " + p);
    // Without a catalogue every screen is empty; once a session the player learns why.
    static bool toldPlayer = false;
    if (!catalogue_.IsComplete() && !toldPlayer) {
        toldPlayer = true;
        std::string why = catalogue_.problems().empty() ? "no item has a weapon definition" : catalogue_.problems().front();
        platform::PostPlayerMessage("Game data is missing",
                                    "The item catalogue could not be loaded (" + why +
                                        "), so there is nothing to craft. Reinstall Wexo, or start it with "
                                        "--assets pointing at its assets folder.");
    }
    index_ = std::make_unique<ComboIndex>(catalogue_);
    totalItems = catalogue_.GetTotalCraftItems();
    hasCheckedDiscoveredItems = false;
    loaded_ = true;
}

std::optional<CraftItemCombo> CraftManager::FindComboResult(const std::string& item1Id, const std::string& item2Id) {
    if (item1Id.empty() || item2Id.empty()) return std::nullopt;
    hasCheckedDiscoveredItems = false;
    return index_ ? index_->FindComboResult(item1Id, item2Id) : catalogue_.FindComboResult(item1Id, item2Id);
}

int CraftManager::GetDiscoveredCraftItems() {
    if (hasCheckedDiscoveredItems) return discoveredItems;
    auto* data = progress::PlayerData::ActiveData();
    discoveredItems = data ? catalogue_.CountDiscovered(data->discoveredItemIds) : 0;
    hasCheckedDiscoveredItems = true;
    return discoveredItems;
}

void CraftManager::Save() {
    if (saveHandler_)
        saveHandler_();
    else
        platform::LogWarning("CraftManager.Save: no inventory in this scene registered how to save");
}

}  // namespace wexo::crafting
