#pragma once
// The compendium's screens as parts of a scene: the page of one item and the lists of all items, each a
// full-screen panel that slides in over the scene's canvas. The craft scene has both; the item creator
// builds the lists in its own mode and reads the chosen item through the lists' result callback.
//
//   compendium::RegisterCompendiumTemplates();                       // once, with the scene's templates
//   auto* lists = compendium::BuildCompendiumLists(canvas, CompendiumListManager::CompendiumListMode::CraftScene);
//   auto* page = compendium::BuildCompendiumPage(canvas);            // above the lists
#include "compendium/compendium_list_manager.h"

namespace wexo::platform {
class GameObject;
}

namespace wexo::compendium {

class CompendiumManager;

// The rows, symbols, categories, entries and spacers the two panels copy.
void RegisterCompendiumTemplates();

// The page: "LookupItemFullName", "LookupItemDescription", the recipe rows and "LookupRecipeFinalText".
CompendiumManager* BuildCompendiumPage(platform::GameObject* canvas);

// The lists: tabs "AZListTab", "PrimaryTraitListTab", "AllTraitsListTab", "CustomItemsListTab", the search
// field "CompendiumSearchField" and entries "ListItem" + item id.
CompendiumListManager* BuildCompendiumLists(platform::GameObject* canvas, CompendiumListManager::CompendiumListMode mode);

}  // namespace wexo::compendium
