/*
 * Puts one trait's symbol and name into whichever of its two widgets are set.
 */
#include "compendium/compendium_lookup_trait.h"

#include "crafting/craft_item.h"
#include "crafting/craft_item_combo.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"

namespace wexo::compendium {

void CompendiumLookupTrait::SetTraitSymbol(const std::string& traitId) {
    // Sprite and label both use the stripped name, so "[Metal]" and "Metal" look the same.
    std::string trait = crafting::IsTraitIngredient(traitId) ? crafting::TraitOfIngredient(traitId) : traitId;
    if (traitSymbol) traitSymbol->sprite = crafting::CraftItem::LoadTraitSpriteFromResources(trait);
    if (traitName) traitName->SetText(trait);
}

}  // namespace wexo::compendium
