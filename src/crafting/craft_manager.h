#pragma once
// The scene's catalogue: loads the two catalogue files when it first starts and answers the crafting
// screens. One per scene that reads the catalogue, reachable as CraftManager::instance.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "crafting/catalogue.h"
#include "crafting/combo_index.h"
#include "platform/core/component.h"
#include "platform/core/multicast.h"

namespace wexo::crafting {

class CraftManager : public platform::Behaviour {
public:
    static CraftManager* instance;

    // Settings: file names under "ItemData/".
    std::string itemsJsonFileName = "items";
    std::string combosJsonFileName = "recipes";

    // What the crafting screens announce (the crafting tutorial listens).
    static platform::Multicast<CraftItemPtr, CraftItemPtr, CraftItemPtr, bool> onAddToCraftBoard;
    static platform::Multicast<CraftItemPtr, CraftItemPtr, CraftItemPtr> onCombined;
    static platform::Multicast<CraftItemPtr, bool> onCompendiumLookup;
    static platform::Multicast<CraftItemPtr, CraftItemPtr, CraftItemPtr> onEquipItem;
    static void CallOnAddToCraftBoard(CraftItemPtr newItem, CraftItemPtr otherItem, CraftItemPtr itemResult,
                                      bool placedSuccessfully);
    static void CallOnCombined(CraftItemPtr item1, CraftItemPtr item2, CraftItemPtr itemResult);
    static void CallOnCompendiumLookup(CraftItemPtr itemSearched, bool compendiumOpened);
    static void CallOnEquipItem(CraftItemPtr item1, CraftItemPtr item2, CraftItemPtr item3);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Loads the catalogue now if it has not been loaded (Start does this; tests and tools may call it).
    void LoadCatalogue();
    bool catalogueLoaded() const { return loaded_; }
    const Catalogue& catalogue() const { return catalogue_; }

    static bool CraftItemExists(const std::string& itemId) { return Catalogue::CraftItemExists(itemId); }
    CraftItemPtr GetCraftItem(const std::string& itemId) const { return catalogue_.GetCraftItem(itemId); }
    std::vector<CraftItemPtr> GetAllCraftItems() const { return catalogue_.GetAllCraftItems(); }
    std::vector<CraftItemCombo> GetAllCombos() const { return catalogue_.GetAllCombos(); }
    // Also marks the discovered count stale.
    std::optional<CraftItemCombo> FindComboResult(const std::string& item1Id, const std::string& item2Id);
    std::shared_ptr<std::vector<CraftItemCombo>> FindAllCombosWithResult(const std::string& itemResultId) const {
        return catalogue_.FindAllCombosWithResult(itemResultId);
    }
    int GetTotalCraftItems() const { return totalItems; }
    // How many catalogue items the active record has discovered; cached until the next combination query.
    int GetDiscoveredCraftItems();
    bool CraftItemIsCustom(const std::string& itemId) const { return catalogue_.CraftItemIsCustom(itemId); }

    // Copies the craft scene's inventory and equipped weapons into the active record and saves it; the
    // inventory registers how (it owns that state).
    void Save();
    static void SetSaveHandler(std::function<void()> handler) { saveHandler_ = std::move(handler); }

    int totalItems = 0;
    bool hasCheckedDiscoveredItems = false;
    int discoveredItems = 0;

private:
    Catalogue catalogue_;
    std::unique_ptr<ComboIndex> index_;  // same answers as the catalogue's scans, built once after loading
    bool loaded_ = false;
    static std::function<void()> saveHandler_;
};

}  // namespace wexo::crafting
