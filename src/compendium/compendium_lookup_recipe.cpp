/*
 * Fills one recipe row from two ingredient ids and passes its delete request to the installed
 * handler, if there is one. UpdateRecipe stores the ids and the combo, then sends each id through
 * ShowIngredient, which tells traits from items.
 */
#include "compendium/compendium_lookup_recipe.h"

#include "crafting/craft_item.h"
#include "crafting/craft_manager.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"

namespace wexo::compendium {

using crafting::CraftItem;

std::function<void(CompendiumLookupRecipe*)> CompendiumLookupRecipe::removeRecipeFromList;

namespace {
void ShowIngredient(const std::string& id, platform::ui::Image* image, platform::ui::Label* text) {
    // Tested before the catalogue lookup, because a bracketed id names a trait and not an item.
    if (crafting::IsTraitIngredient(id)) {
        std::string trait = crafting::TraitOfIngredient(id);
        if (image) image->sprite = CraftItem::LoadTraitSpriteFromResources(trait);
        if (text) text->SetText("[" + trait + "]");
        return;
    }
    if (image) image->sprite = CraftItem::LoadSpriteFromResources(id);
    // Without a CraftManager the item stays null and the label falls back to the id.
    auto item = crafting::CraftManager::instance ? crafting::CraftManager::instance->GetCraftItem(id) : nullptr;
    if (text) text->SetText(item ? item->fullName : id);
}
}  // namespace

void CompendiumLookupRecipe::UpdateRecipe(const std::string& u1Id, const std::string& u2Id) {
    combo = crafting::CraftItemCombo(u1Id, u2Id, "");
    comp1Id = u1Id;
    comp2Id = u2Id;
    ShowIngredient(u1Id, comp1Image, comp1Text);
    ShowIngredient(u2Id, comp2Image, comp2Text);
}

void CompendiumLookupRecipe::DeleteFromCustomItemRecipeList() {
    if (removeRecipeFromList) removeRecipeFromList(this);
}

}  // namespace wexo::compendium
