#pragma once
// One recipe: two ingredients and a result. Trait ingredients are written "[Trait]".
#include <string>

namespace wexo::crafting {

struct CraftItem;

struct CraftItemCombo {
    std::string item1Id;
    std::string item2Id;
    std::string itemResultId;

    CraftItemCombo() = default;
    CraftItemCombo(std::string item1, std::string item2, std::string result)
        : item1Id(std::move(item1)), item2Id(std::move(item2)), itemResultId(std::move(result)) {}

    bool IsOneTraitCombo() const;
    bool IsTwoTraitCombo() const;
    // Sum of the positions of the matched traits in the two items' trait lists; lower wins.
    int GetComboTraitIndexValue(const CraftItem& craftItem1, const CraftItem& craftItem2) const;

    // Same ingredients in either order (and the same result unless ignoreResult).
    static bool IsEqual(const CraftItemCombo& c1, const CraftItemCombo& c2, bool ignoreResult);

    bool operator==(const CraftItemCombo&) const = default;
};

// "[Metal]" -> "Metal": drops the first and the last character.
std::string TraitOfIngredient(const std::string& ingredient);
inline bool IsTraitIngredient(const std::string& ingredient) { return ingredient.find('[') != std::string::npos; }

}  // namespace wexo::crafting
