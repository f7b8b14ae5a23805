/*
 * Fills a row from one recipe and opens the page of its result when tapped; SetRecipe keeps the
 * recipe in combo, where OpenResultLookup later finds the id.
 */
#include "compendium/compendium_used_in_row.h"

#include "compendium/compendium_lookup_recipe.h"
#include "compendium/compendium_manager.h"
#include "crafting/craft_item.h"
#include "crafting/craft_manager.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"

namespace wexo::compendium {

void CompendiumUsedInRow::SetRecipe(const crafting::CraftItemCombo& recipe) {
    combo = recipe;
    if (ingredients) ingredients->UpdateRecipe(recipe.item1Id, recipe.item2Id);
    if (resultImage) resultImage->sprite = crafting::CraftItem::LoadSpriteFromResources(recipe.itemResultId);
    auto* cm = crafting::CraftManager::instance;
    // Without a CraftManager, or when it returns no item, the row shows the plain id as the name.
    auto result = cm ? cm->GetCraftItem(recipe.itemResultId) : nullptr;
    if (resultText) resultText->SetText(result ? result->fullName : recipe.itemResultId);
}

void CompendiumUsedInRow::OpenResultLookup() {
    if (CompendiumManager::instance) CompendiumManager::instance->OpenCompendiumLookup(combo.itemResultId, false);
}

}  // namespace wexo::compendium
