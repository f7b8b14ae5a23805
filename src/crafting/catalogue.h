#pragma once
// The item catalogue and the combination rules, without any scene: CraftManager owns one, and the tool
// and the benchmarks use it directly.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "crafting/catalogue_files.h"
#include "crafting/craft_item.h"
#include "crafting/craft_item_combo.h"

namespace wexo::crafting {

class Catalogue {
public:
    // Whether an item id has a weapon definition; the catalogue keeps only such items.
    using WeaponTest = std::function<bool(const std::string& itemId)>;

    Catalogue() = default;
    // Places parsed entries: items without a weapon are dropped (a repeated id keeps its first place and
    // its last values); recipes of three items are regular, the rest alt if their result exists and has
    // no '*', else dropped. Problems of the entries are kept.
    static Catalogue Build(const ItemEntries& items, const ComboEntries& combos, const WeaponTest& hasWeapon);
    // Reads "ItemData/<itemsFileName>" and "ItemData/<combosFileName>" from the asset store; weapons are
    // looked up there too. A missing or malformed file gives an empty part and a problem naming the file.
    static Catalogue Load(const std::string& itemsFileName, const std::string& combosFileName);

    // What was wrong with the files (empty for well-formed ones).
    const std::vector<std::string>& problems() const { return problems_; }
    // Both files were read and hold items: only then may other data be judged against this catalogue
    // (a missing file must not make every discovery look stale).
    bool IsComplete() const { return filesRead_ && !items_.empty(); }

    // --- the catalogue --------------------------------------------------------------------------------
    int GetTotalCraftItems() const { return static_cast<int>(items_.size()); }
    std::vector<CraftItemPtr> GetAllCraftItems() const { return items_; }
    const std::vector<CraftItemPtr>& items() const { return items_; }
    // All regular recipes, then all alt recipes.
    std::vector<CraftItemCombo> GetAllCombos() const;
    const std::vector<CraftItemCombo>& regularCombos() const { return combos_; }
    const std::vector<CraftItemCombo>& altCombos() const { return combosAlt_; }
    // The catalogue entry (custom items are not entries).
    CraftItemPtr FindCatalogueItem(const std::string& itemId) const;
    bool CraftItemIsCustom(const std::string& itemId) const { return !index_.count(itemId); }

    // --- lookups over catalogue and custom items -----------------------------------------------------------
    // Usable without a catalogue: "" and "None" never exist; custom weapons of the active record and ids
    // with a weapon definition do.
    static bool CraftItemExists(const std::string& itemId);
    // The custom weapon's item, else the catalogue entry; null for ids that name no usable item.
    CraftItemPtr GetCraftItem(const std::string& itemId) const;

    // --- combination ---------------------------------------------------------------------------------------
    // The first regular recipe with exactly these ingredients in this order.
    std::optional<CraftItemCombo> FindRegularComboResult(const std::string& a, const std::string& b) const;
    // The best trait recipe for a first and b second (one-trait before two-trait; lowest trait index value,
    // earliest on ties); none for custom items and for results equal to an ingredient.
    std::optional<CraftItemCombo> FindAltComboResult(const std::string& a, const std::string& b) const;
    // The rule of the craft board: regular (both orders), then alt (both orders), then custom recipes.
    std::optional<CraftItemCombo> FindComboResult(const std::string& a, const std::string& b) const;
    // Every recipe producing the item: a custom weapon's own list, else a new list (regular, then alt).
    std::shared_ptr<std::vector<CraftItemCombo>> FindAllCombosWithResult(const std::string& itemResultId) const;

    // How many catalogue items are among these ids.
    int CountDiscovered(const std::vector<std::string>& discoveredItemIds) const;

private:
    std::vector<CraftItemPtr> items_;
    std::unordered_map<std::string, size_t> index_;
    std::vector<CraftItemCombo> combos_;
    std::vector<CraftItemCombo> combosAlt_;
    std::vector<std::string> problems_;
    bool filesRead_ = true;
};

// The custom recipe lookup of the active record: the first recipe of any custom weapon (map order, then
// list order) with ingredients a and b in either order.
std::optional<CraftItemCombo> FindCustomComboResult(const std::string& a, const std::string& b);

}  // namespace wexo::crafting
