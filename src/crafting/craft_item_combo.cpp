#include "crafting/craft_item_combo.h"

#include "crafting/craft_item.h"

namespace wexo::crafting {

std::string TraitOfIngredient(const std::string& ingredient) {
    if (ingredient.size() < 2) return {};
    return ingredient.substr(1, ingredient.size() - 2);
}

bool CraftItemCombo::IsOneTraitCombo() const { return IsTraitIngredient(item1Id) != IsTraitIngredient(item2Id); }
bool CraftItemCombo::IsTwoTraitCombo() const { return IsTraitIngredient(item1Id) && IsTraitIngredient(item2Id); }

int CraftItemCombo::GetComboTraitIndexValue(const CraftItem& craftItem1, const CraftItem& craftItem2) const {
    int v = 0;
    if (IsTraitIngredient(item1Id))
        if (int i = craftItem1.GetTraitIndex(TraitOfIngredient(item1Id)); i >= 0) v = i;
    if (IsTraitIngredient(item2Id))
        if (int i = craftItem2.GetTraitIndex(TraitOfIngredient(item2Id)); i >= 0) v += i;
    return v;
}

bool CraftItemCombo::IsEqual(const CraftItemCombo& c1, const CraftItemCombo& c2, bool ignoreResult) {
    bool sameIngredients = (c1.item1Id == c2.item1Id && c1.item2Id == c2.item2Id) ||
                           (c1.item1Id == c2.item2Id && c1.item2Id == c2.item1Id);
    return sameIngredients && (ignoreResult || c1.itemResultId == c2.itemResultId);
}

}  // namespace wexo::crafting
