/*
 * Fills one category with entries made from a template and keeps its title area as wide as its
 * contents. The entries' game objects sit under the grid, while categoryItems holds plain pointers
 * to them for status updates and searches. Whatever changes the title, the symbol or the entries
 * ends in UpdateCategorySize, which also switches between the grid and the empty text.
 */
#include "compendium/compendium_category_manager.h"

#include "compendium/compendium_list_item_manager.h"
#include "compendium/dictionary_order.h"
#include "platform/core/game_object.h"
#include "platform/core/templates.h"
#include "platform/services/log.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"

namespace wexo::compendium {

using namespace wexo::platform;

// Entries cache whether they are discovered, so finds made while the category was disabled are
// picked up here.
void CompendiumCategoryManager::OnEnable() {
    UpdateAllItemStatuses();
    UpdateCategorySize();
}

// An entry joins categoryItems only once the template has proved to hold a list item; otherwise
// the new object is destroyed, so no stray stays in the grid.
void CompendiumCategoryManager::AddCategoryItem(crafting::CraftItemPtr item) {
    GameObject* parent = categoryItemGrid ? categoryItemGrid->gameObject() : gameObject();
    GameObject* go = Instantiate(itemTemplate, parent);
    auto* entry = go ? go->GetComponentInChildren<CompendiumListItemManager>(true) : nullptr;
    if (!entry) {
        LogError("Compendium: the entry template \"" + itemTemplate + "\" made no entry");
        if (go) Destroy(go);
        return;
    }
    // The id is read before the item is moved into the entry on the next line; afterwards `item`
    // is empty.
    if (item) go->name = "ListItem" + item->itemId;
    entry->SetCraftItem(std::move(item));
    categoryItems.push_back(entry);
    go->localScale = {1, 1};
    go->SetAsLastSibling();
    UpdateCategorySize();
}

void CompendiumCategoryManager::SetCategoryName(const std::string& name) {
    categoryName = name;
    if (categoryNameTMP) categoryNameTMP->SetText(name);
    UpdateCategorySize();
}

void CompendiumCategoryManager::SetCategoryImage(SpritePtr sprite) {
    if (categoryImage) {
        categoryImage->sprite = std::move(sprite);
        categoryImage->gameObject()->SetActive(true);
    }
    hasCategoryImage = true;
    UpdateCategorySize();
}

void CompendiumCategoryManager::UpdateAllItemStatuses() {
    for (auto* entry : categoryItems) entry->UpdateDiscoveredStatus();
}

// With a title 120 wide, a symbol 40 wide and a spacing of 10, the label gets 120 and the title
// area 40 + 10 more, 170. Without a symbol both get 120.
void CompendiumCategoryManager::UpdateCategorySize() {
    float w = categoryNameTMP ? categoryNameTMP->PreferredWidth() : 0;
    if (categoryNameLayoutEle) categoryNameLayoutEle->minWidth = w;
    minWidth = w;
    if (hasCategoryImage && categoryImageRect) minWidth += categoryImageRect->sizeDelta.x + categoryImageNameSpacing;
    if (categoryTitleAreaLayoutEle) {
        categoryTitleAreaLayoutEle->minWidth = minWidth;
        categoryTitleAreaLayoutEle->preferredWidth = minWidth;
    }
    if (emptyText) emptyText->gameObject()->SetActive(categoryItems.empty());
    // An empty grid would ask for a negative width.
    if (categoryItemGrid) categoryItemGrid->gameObject()->SetActive(!categoryItems.empty());
}

int CompendiumCategoryManager::ApplySearch(std::string_view query) {
    int shown = 0;
    for (auto* entry : categoryItems) {
        // Undiscovered entries drop out of a real search, since a match would give away a name
        // that the entry shows as hidden.
        bool show = query.empty() ||
                    (entry->isDiscovered() && entry->craftItem && NameMatchesSearch(entry->craftItem->fullName, query));
        entry->gameObject()->SetActive(show);
        shown += show;
    }
    return shown;
}

}  // namespace wexo::compendium
