#pragma once
// "Used in" on the compendium page: the recipes the player has discovered that take an item as an
// ingredient, by its id or by a trait it carries ("[Metal]" for anything metal), in the order they were
// discovered. Only discovered recipes are listed, so the page never gives away an undiscovered one.
#include <vector>

#include "crafting/craft_item.h"
#include "crafting/craft_item_combo.h"

namespace wexo::crafting {
class Catalogue;
}
namespace wexo::progress {
class PlayerData;
}

namespace wexo::compendium {

// From the record's discovered recipes; without a record (a scene on its own, where everything counts as
// discovered) from every recipe of the catalogue. Custom items take part by their id only, as they never
// match trait recipes.
std::vector<crafting::CraftItemCombo> FindUsedInCombos(const crafting::CraftItem& item,
                                                       const progress::PlayerData* record,
                                                       const crafting::Catalogue& catalogue);

}  // namespace wexo::compendium
