#pragma once
// One titled category of the compendium lists (a trait, "All Items A to Z", "Custom Items"): the trait's
// symbol beside the title and a grid of entries in the order added.
#include <string>
#include <string_view>
#include <vector>

#include "crafting/craft_item.h"
#include "platform/core/component.h"
#include "platform/render/texture.h"

namespace wexo::platform::ui {
class GridLayoutGroup;
class Image;
class Label;
class LayoutElement;
class RectTransform;
}

namespace wexo::compendium {

class CompendiumListItemManager;

class CompendiumCategoryManager : public platform::Behaviour {
public:
    static constexpr const char* kItemTemplate = "Compendium/ListItem";

    std::string categoryName;
    std::vector<CompendiumListItemManager*> categoryItems;
    bool hasCategoryImage = false;
    platform::ui::Label* categoryNameTMP = nullptr;
    platform::ui::LayoutElement* categoryNameLayoutEle = nullptr;
    platform::ui::Image* categoryImage = nullptr;  // hidden until set
    platform::ui::RectTransform* categoryImageRect = nullptr;
    platform::ui::GridLayoutGroup* categoryItemGrid = nullptr;
    platform::ui::LayoutElement* categoryTitleAreaLayoutEle = nullptr;
    float minWidth = 0;
    float categoryImageNameSpacing = 10;
    std::string itemTemplate = kItemTemplate;
    platform::ui::Label* emptyText = nullptr;  // shown while the category holds no entry (may be absent)

    void OnEnable() override;

    void AddCategoryItem(crafting::CraftItemPtr item);
    void SetCategoryName(const std::string& name);
    void SetCategoryImage(platform::SpritePtr sprite);
    void UpdateAllItemStatuses();
    // The title area as wide as the title (and the symbol beside it).
    void UpdateCategorySize();

    // Shows the entries whose item is discovered and whose name contains the query (all entries for an
    // empty query); returns how many are shown.
    int ApplySearch(std::string_view query);
};

}  // namespace wexo::compendium
