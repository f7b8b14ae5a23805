/*
 * Edits the recipes that produce the current custom weapon. Two item slots supply the ingredients;
 * TryCreateNewRecipe checks the pair and adds it both as a row on screen and as a combo in the
 * weapon, and deleting a row takes it out of both. The rows in recipes_ are what saving reads back
 * through GetCraftItemCombos, so they must stay in step with the weapon's combos.
 */
#include "itemcreator/item_creator_recipe_manager.h"

#include <algorithm>

#include "compendium/compendium_lookup_recipe.h"
#include "crafting/craft_manager.h"
#include "itemcreator/custom_weapon.h"
#include "itemcreator/item_creator_compendium_slot.h"
#include "itemcreator/item_creator_manager.h"
#include "itemcreator/ui_children.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/templates.h"
#include "platform/ui/label.h"

namespace wexo::itemcreator {

using crafting::CraftItemCombo;

ItemCreatorRecipeManager* ItemCreatorRecipeManager::instance = nullptr;

void ItemCreatorRecipeManager::Awake() {
    instance = this;
    // A recipe row's delete control asks the scene's recipe editor to drop it.
    compendium::CompendiumLookupRecipe::removeRecipeFromList = [](compendium::CompendiumLookupRecipe* row) {
        // Goes through instance because the static hook may be called after this editor is gone.
        if (auto* m = ItemCreatorRecipeManager::instance) m->RemoveRecipeFromList(row);
    };
}

void ItemCreatorRecipeManager::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    compendium::CompendiumLookupRecipe::removeRecipeFromList = nullptr;
}

void ItemCreatorRecipeManager::InitWithCurrentCustomWeapon() {
    auto cw = ItemCreatorManager::currentCustomWeapon;
    // With no current weapon, the rows and slots stay as they are.
    if (!cw) return;
    if (slot1) slot1->Clear();
    if (slot2) slot2->Clear();
    recipes_.clear();
    RemoveAllChildren(recipeListParent);
    // Passes false because these recipes are already in the weapon; with true, two stored recipes
    // would become four. The loop runs over a copy, so it does not depend on the weapon's list
    // staying unchanged meanwhile.
    if (cw->combos)
        for (const auto& c : std::vector<CraftItemCombo>(*cw->combos)) AddNewRecipeToList(c, false);
    UpdateExplanationText();
}

// Checks in order: both slots filled, two different items, no result known to the craft manager
// for the pair, no equal row here. The first failed check decides the message and the return
// value. A refusal leaves both slots filled, so the player can change just one of them; success
// empties them for the next recipe.
ItemCreatorRecipeManager::AddResult ItemCreatorRecipeManager::TryCreateNewRecipe() {
    auto cw = ItemCreatorManager::currentCustomWeapon;
    if (!cw || !slot1 || !slot2 || !slot1->craftItem || !slot2->craftItem) return AddResult::SlotEmpty;
    CraftItemCombo r(slot1->craftItem->itemId, slot2->craftItem->itemId, cw->GUID);
    auto refuse = [](platform::GameObject* window, AddResult why) {
        platform::audio::Audio().PlayOneShot("event:/Sound Effects/UI/Fail");
        if (window) window->SetActive(true);
        return why;
    };
    // Compares ids, so the same item picked in both slots is refused even if the slots hold
    // separate objects.
    if (r.item1Id == r.item2Id) return refuse(messageWindowTwoOfTheSame, AddResult::TwoOfTheSame);
    auto* cm = crafting::CraftManager::instance;
    if (cm && cm->FindComboResult(r.item1Id, r.item2Id)) return refuse(messageWindowExistingRecipe, AddResult::ExistingRecipe);
    // Rows need their own check: adding a recipe here puts it into the weapon's combos without
    // registering it with the craft manager, so the lookup above need not know it.
    for (auto* row : recipes_)
        if (row && CraftItemCombo::IsEqual(row->combo, r, true))
            return refuse(messageWindowDuplicateRecipe, AddResult::DuplicateRecipe);
    AddNewRecipeToList(r, true);
    slot1->Clear();
    slot2->Clear();
    return AddResult::Added;
}

void ItemCreatorRecipeManager::AddNewRecipeToList(const CraftItemCombo& c, bool addToCurrentCustomWeapon) {
    platform::GameObject* go = platform::Instantiate(recipeTemplate, recipeListParent);
    auto* row = go ? go->GetComponentInChildren<compendium::CompendiumLookupRecipe>(true) : nullptr;
    if (row) {
        go->SetAsLastSibling();
        row->UpdateRecipe(c.item1Id, c.item2Id);
        recipes_.push_back(row);
        // The row is already in the list, so its index is the size minus one: the third row
        // becomes RecipeRow_2.
        go->name = "RecipeRow_" + std::to_string(recipes_.size() - 1);
    }
    if (addToCurrentCustomWeapon)
        if (auto cw = ItemCreatorManager::currentCustomWeapon; cw && cw->combos) cw->combos->push_back(c);
    UpdateExplanationText();
}

void ItemCreatorRecipeManager::RemoveRecipeFromList(compendium::CompendiumLookupRecipe* recipe) {
    auto it = std::find(recipes_.begin(), recipes_.end(), recipe);
    // A row this editor does not hold is ignored, and the weapon's recipes stay untouched.
    if (it == recipes_.end()) return;
    recipes_.erase(it);
    // Removes all combos equal to the row's, not just the first. This has to come before
    // RemoveObject, because the comparison still reads the row's combo.
    if (auto cw = ItemCreatorManager::currentCustomWeapon; cw && cw->combos)
        std::erase_if(*cw->combos, [&](const CraftItemCombo& c) { return CraftItemCombo::IsEqual(c, recipe->combo, true); });
    RemoveObject(recipe->gameObject());
    // Closes the gap in the names: after the second of three rows is removed, the former
    // RecipeRow_2 becomes RecipeRow_1.
    for (size_t i = 0; i < recipes_.size(); ++i) recipes_[i]->gameObject()->name = "RecipeRow_" + std::to_string(i);
    UpdateExplanationText();
}

std::vector<CraftItemCombo> ItemCreatorRecipeManager::GetCraftItemCombos() const {
    std::vector<CraftItemCombo> out;
    auto cw = ItemCreatorManager::currentCustomWeapon;
    for (auto* row : recipes_) {
        CraftItemCombo c = row->combo;
        // Rows are filled from the two ingredient ids alone, so the result is set here to the
        // weapon being edited.
        if (cw) c.itemResultId = cw->GUID;
        out.push_back(c);
    }
    return out;
}

void ItemCreatorRecipeManager::UpdateRecipesForCurrentCustomItem() {
    auto cw = ItemCreatorManager::currentCustomWeapon;
    if (!cw || !cw->combos) return;
    cw->combos->clear();
    for (auto* row : recipes_) cw->combos->push_back(row->combo);
}

// Called after each change to the rows. The minimum is a fixed text, the total counts rows and not
// the weapon's combos, and the power budget is the figure stored in the weapon, or 0 when there is
// none.
void ItemCreatorRecipeManager::UpdateExplanationText() {
    if (minElementNum) minElementNum->SetText("2");
    if (totalRecipesNum) totalRecipesNum->SetText(std::to_string(recipes_.size()));
    auto cw = ItemCreatorManager::currentCustomWeapon;
    if (powerBudgetNum) powerBudgetNum->SetText(std::to_string(cw ? cw->powerBudget : 0));
    if (emptyListText) emptyListText->SetActive(recipes_.empty());
}

}  // namespace wexo::itemcreator
