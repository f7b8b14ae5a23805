#pragma once
// One recipe row of the compendium page: the two ingredients with their icons and names. A trait
// ingredient ("[Metal]") shows the trait's symbol and its name in brackets. The recipe editor of the item
// creator shows a custom weapon's recipes with the same row and reads `combo` to know which one it is.
#include <functional>
#include <string>

#include "crafting/craft_item_combo.h"
#include "platform/core/component.h"

namespace wexo::platform::ui {
class Image;
class Label;
}

namespace wexo::compendium {

class CompendiumLookupRecipe : public platform::Behaviour {
public:
    std::string comp1Id;
    std::string comp2Id;
    platform::ui::Image* comp1Image = nullptr;
    platform::ui::Image* comp2Image = nullptr;
    platform::ui::Label* comp1Text = nullptr;
    platform::ui::Label* comp2Text = nullptr;
    crafting::CraftItemCombo combo;  // the two ingredients, result ""

    // Fills the row; an id the catalogue does not know shows "ItemIcons/None" and the id itself.
    void UpdateRecipe(const std::string& u1Id, const std::string& u2Id);

    // The row's delete control: asks the recipe editor, when the scene has one, to drop this row. The
    // item creator installs the editor here; in the craft scene there is none and the control does nothing.
    static std::function<void(CompendiumLookupRecipe* row)> removeRecipeFromList;
    void DeleteFromCustomItemRecipeList();
};

}  // namespace wexo::compendium
