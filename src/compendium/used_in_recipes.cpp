/*
 * Filters recipes down to those that take an item, checking both ingredients of each recipe in the
 * player's record or in the whole catalogue.
 */
#include "compendium/used_in_recipes.h"

#include "crafting/catalogue.h"
#include "progress/player_data.h"

namespace wexo::compendium {

using crafting::CraftItemCombo;

namespace {
bool TakesItem(const std::string& ingredient, const crafting::CraftItem& item) {
    if (ingredient == item.itemId) return true;
    return !item.isCustom && crafting::IsTraitIngredient(ingredient) &&
           item.GetTraitIndex(crafting::TraitOfIngredient(ingredient)) >= 0;
}
}  // namespace

std::vector<CraftItemCombo> FindUsedInCombos(const crafting::CraftItem& item, const progress::PlayerData* record,
                                             const crafting::Catalogue& catalogue) {
    std::vector<CraftItemCombo> out;
    // One test covers both ingredients, so a recipe taking the item twice is listed once.
    auto consider = [&](const CraftItemCombo& r) {
        if (TakesItem(r.item1Id, item) || TakesItem(r.item2Id, item)) out.push_back(r);
    };
    // Only a null record falls back to the catalogue; a record with no discoveries gives an empty
    // list.
    if (record) {
        for (const auto& r : record->discoveredCombos) consider(r);
    } else {
        for (const auto& r : catalogue.GetAllCombos()) consider(r);
    }
    return out;
}

}  // namespace wexo::compendium
