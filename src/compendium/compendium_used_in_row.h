#pragma once
// One "Used in" row of the compendium page: the recipe's two ingredients and what they make. Tapping the
// row opens the page of the result.
#include <string>

#include "crafting/craft_item_combo.h"
#include "platform/core/component.h"

namespace wexo::platform::ui {
class Image;
class Label;
}

namespace wexo::compendium {

class CompendiumLookupRecipe;

class CompendiumUsedInRow : public platform::Behaviour {
public:
    CompendiumLookupRecipe* ingredients = nullptr;
    platform::ui::Image* resultImage = nullptr;
    platform::ui::Label* resultText = nullptr;
    crafting::CraftItemCombo combo;

    void SetRecipe(const crafting::CraftItemCombo& recipe);
    // The row's tap.
    void OpenResultLookup();
};

}  // namespace wexo::compendium
