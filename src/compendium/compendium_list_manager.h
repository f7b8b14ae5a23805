#pragma once
// The compendium lists: every item as a grid of icons, in four views switched by tabs: all items A to Z,
// grouped by primary (first) trait, under every trait they carry, and the player's custom items.
// Undiscovered items are greyed "???". The lists slide in and are closed by swiping them to the right.
// A search field filters every view by name (discovered items only).
//
// Picking an item for someone else (the item creator's item slots):
//
//   token = CompendiumListManager::AddCompendiumListResultListener([&](crafting::CraftItemPtr item) {
//       if (item) UseTheItem(item);   // none when the player swiped the lists away
//       CompendiumListManager::RemoveCompendiumListResultListener(token);
//   });
//   CompendiumListManager::instance->OpenCompendiumList();   // or ...WithoutCustomItems()
//
// The listener receives exactly one call: the chosen item (the lists then close), or none on a swipe.
#include <functional>
#include <string>
#include <vector>

#include "crafting/craft_item.h"
#include "platform/core/component.h"
#include "platform/core/multicast.h"
#include "platform/core/ref.h"

namespace wexo::platform {
class GameObject;
}
namespace wexo::platform::ui {
class Animator;
class Button;
class HorizontalLayoutGroup;
class Image;
class Label;
class ScrollRect;
class TextEntry;
}

namespace wexo::compendium {

class CompendiumCategoryManager;

class CompendiumListManager : public platform::Behaviour {
public:
    enum class CompendiumListMode { CraftScene = 0, ItemCreatorScene = 1 };

    static CompendiumListManager* instance;  // the last one created
    static constexpr const char* kCategoryTemplate = "Compendium/Category";
    static constexpr const char* kAreaSpacerTemplate = "Compendium/AreaSpacer";
    static constexpr const char* kAZList = "AZList";
    static constexpr const char* kPrimaryTraitList = "PrimaryTraitList";
    static constexpr const char* kAllTraitsList = "AllTraitsList";
    static constexpr const char* kCustomItemsList = "CustomItemsList";

    CompendiumListMode mode = CompendiumListMode::CraftScene;
    // Local x of listParent at which a swipe closes the lists.
    float swipeToCloseThreshold = 200;
    bool isOpen = false;
    std::vector<platform::Ref<platform::GameObject>> azListObjects;
    std::vector<platform::Ref<platform::GameObject>> primaryTraitListObjects;
    std::vector<platform::Ref<platform::GameObject>> allTraitsListObjects;
    std::vector<platform::Ref<platform::GameObject>> customItemListObjects;
    std::string currentActiveList = kAZList;  // the view every opening starts on
    platform::GameObject* startSpacing = nullptr;
    platform::GameObject* endSpacing = nullptr;
    platform::GameObject* listParent = nullptr;  // parent of every category and spacer of the four views
    platform::ui::ScrollRect* listScrollRect = nullptr;
    platform::ui::HorizontalLayoutGroup* listLayoutGroup = nullptr;
    platform::ui::Animator* listAnimator = nullptr;  // "isActive" shows and hides the lists
    platform::ui::Image* azlistGreyOut = nullptr;
    platform::ui::Image* primarytraitGreyOut = nullptr;
    platform::ui::Image* alltraitsGreyOut = nullptr;
    platform::ui::Image* customItemGreyOut = nullptr;
    platform::ui::Button* customItemButton = nullptr;  // the custom-items tab
    std::string compendiumCategoryTemplate = kCategoryTemplate;
    std::string areaSpacerTemplate = kAreaSpacerTemplate;
    std::string compendiumOpenEvent;
    std::string compendiumCloseEvent;

    platform::ui::TextEntry* searchField = nullptr;
    platform::ui::Label* noResultsText = nullptr;       // shown when a search finds nothing in the view
    platform::ui::Label* discoveredCountText = nullptr;  // "Discovered 12 / 169"

    // Listeners waiting for an item chosen in the lists (none when the lists were swiped away).
    static platform::Multicast<crafting::CraftItemPtr> getCompendiumListResult;
    using ResultToken = platform::Multicast<crafting::CraftItemPtr>::Token;
    static ResultToken AddCompendiumListResultListener(std::function<void(crafting::CraftItemPtr)> listener);
    static void RemoveCompendiumListResultListener(ResultToken token);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Builds the four views (the lists do this when they first start).
    void GenerateAllLists();
    // Rebuilds the custom-items view (after a custom weapon was saved or deleted).
    void RegenerateCustomItemList();
    void OpenCompendiumList();
    void OpenCompendiumListWithoutCustomItems();
    // Hides the lists; a waiting result listener first hears "none".
    void CloseCompendiumLookup();
    // Shows one view ("AZList", "PrimaryTraitList", "AllTraitsList", "CustomItemsList"); any other name
    // hides all four.
    void ToggleActiveList(const std::string& listType);
    // Hands the chosen item (or none) to the result listeners; a chosen item also closes the lists.
    void CallCompendiumListReturn(crafting::CraftItemPtr craftItem);

    // Filters every view by name; "" shows everything again.
    void SetSearchText(const std::string& text);
    const std::string& searchText() const { return searchText_; }
    // The view on screen, "" when none is.
    const std::string& shownList() const { return shownList_; }

private:
    void Open(bool withCustomItems);
    CompendiumCategoryManager* AddCategory(const std::string& title, std::vector<platform::Ref<platform::GameObject>>& view);
    platform::GameObject* AddSpacer(std::vector<platform::Ref<platform::GameObject>>& view);
    void PlaceSpacings();
    void ApplySearch();
    void UpdateDiscoveredCount();
    std::string shownList_;
    std::string searchText_;
    bool generated_ = false;
};

}  // namespace wexo::compendium
