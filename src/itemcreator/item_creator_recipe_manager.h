#pragma once
// The recipes tab: the two ingredients a new recipe takes, the weapon's recipes as rows, and three numbers
// (the fixed minimum of two ingredients, the count of recipes, the power budget). It refuses, each with its
// own message window, a pair of the same item, a pair that already makes something, and a pair this weapon
// already lists.
#include <string>
#include <vector>

#include "crafting/craft_item_combo.h"
#include "platform/core/component.h"

namespace wexo::platform {
class GameObject;
}
namespace wexo::platform::ui {
class Label;
}
namespace wexo::compendium {
class CompendiumLookupRecipe;
}

namespace wexo::itemcreator {

class ItemCreatorCompendiumSlot;

class ItemCreatorRecipeManager : public platform::Behaviour {
public:
    static ItemCreatorRecipeManager* instance;

    enum class AddResult { Added, SlotEmpty, TwoOfTheSame, ExistingRecipe, DuplicateRecipe };

    ItemCreatorCompendiumSlot* slot1 = nullptr;
    ItemCreatorCompendiumSlot* slot2 = nullptr;
    platform::GameObject* recipeListParent = nullptr;
    std::string recipeTemplate;  // a compendium recipe row with a delete control
    platform::ui::Label* minElementNum = nullptr;
    platform::ui::Label* totalRecipesNum = nullptr;
    platform::ui::Label* powerBudgetNum = nullptr;
    platform::GameObject* messageWindowTwoOfTheSame = nullptr;
    platform::GameObject* messageWindowExistingRecipe = nullptr;
    platform::GameObject* messageWindowDuplicateRecipe = nullptr;
    platform::GameObject* emptyListText = nullptr;  // shown while the weapon has no recipe

    void Awake() override;
    void OnDestroy() override;

    void InitWithCurrentCustomWeapon();
    AddResult TryCreateNewRecipe();
    void AddNewRecipeToList(const crafting::CraftItemCombo& craftItemCombo, bool addToCurrentCustomWeapon);
    void RemoveRecipeFromList(compendium::CompendiumLookupRecipe* recipe);
    // The rows' recipes with the weapon's GUID as their result, in row order.
    std::vector<crafting::CraftItemCombo> GetCraftItemCombos() const;
    void UpdateRecipesForCurrentCustomItem();
    void UpdateExplanationText();

    const std::vector<compendium::CompendiumLookupRecipe*>& rows() const { return recipes_; }

private:
    std::vector<compendium::CompendiumLookupRecipe*> recipes_;
};

}  // namespace wexo::itemcreator
