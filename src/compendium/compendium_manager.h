#pragma once
// The compendium page of one item: its icon, name, description and trait symbols, the recipes that make
// it which the player has found (with a closing line that counts the others), the found recipes that use
// it, and its weapon firing on the preview stage. The page slides in over the craft scene; dragging it to
// the right closes it. Reachable as CompendiumManager::instance.
#include <string>

#include "crafting/craft_item.h"
#include "platform/core/component.h"

namespace wexo::platform {
class GameObject;
}
namespace wexo::platform::ui {
class Animator;
class HorizontalLayoutGroup;
class Image;
class Label;
class ScrollRect;
}

namespace wexo::compendium {

class LookupPreview;

class CompendiumManager : public platform::Behaviour {
public:
    static CompendiumManager* instance;
    static constexpr const char* kTraitTemplate = "Compendium/LookupTrait";
    static constexpr const char* kRecipeTemplate = "Compendium/LookupRecipe";
    static constexpr const char* kFinalTextTemplate = "Compendium/LookupRecipeFinalText";
    static constexpr const char* kUsedInTemplate = "Compendium/LookupUsedIn";
    static constexpr const char* kHiddenName = "???";
    static constexpr const char* kHiddenDescription = "??? ";

    // How far beyond the open position (page units) the page must be dragged to close.
    float swipeToCloseThreshold = 200;
    // The page's left padding while it is open.
    float lookupLayoutPaddingLeft = 100;
    bool isOpen = false;
    platform::ui::ScrollRect* lookupScrollRect = nullptr;  // lets the player drag the page sideways
    platform::ui::HorizontalLayoutGroup* lookupLayoutGroup = nullptr;
    platform::GameObject* compendiumLookupBG = nullptr;
    platform::ui::Animator* lookupAnimator = nullptr;  // "isActive" shows and hides the page
    crafting::CraftItemPtr currentLookupItem;
    platform::ui::Image* lookupItemIcon = nullptr;
    platform::ui::Label* lookupItemFullName = nullptr;
    platform::ui::Label* lookupItemDescription = nullptr;
    platform::GameObject* lookupTraitGrid = nullptr;
    std::string lookupTraitTemplate = kTraitTemplate;
    platform::GameObject* lookupRecipeGrid = nullptr;
    std::string lookupRecipeTemplate = kRecipeTemplate;
    std::string lookupRecipeFinalTextTemplate = kFinalTextTemplate;
    std::string compendiumOpenEvent;
    std::string compendiumCloseEvent;

    // "Used in": the found recipes that take the item; the section is hidden when there are none.
    platform::GameObject* lookupUsedInSection = nullptr;
    platform::GameObject* lookupUsedInGrid = nullptr;
    std::string lookupUsedInTemplate = kUsedInTemplate;
    // The recipes column scrolls on its own; each opening starts at its top.
    platform::ui::ScrollRect* lookupDetailsScrollRect = nullptr;
    LookupPreview* lookupPreview = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Builds and shows the page; hideInfo replaces the name and the description by question marks. An
    // unknown id leaves the page unopened with its grids emptied.
    void OpenCompendiumLookup(const std::string& itemId, bool hideInfo);
    void OpenCompendiumLookupWithInfoHidden(const std::string& itemId) { OpenCompendiumLookup(itemId, true); }
    void CloseCompendiumLookup();

    // The page's x in its view: the sideways drag plus the padding that places it (100 at rest).
    float LookupBackgroundLocalX() const;

private:
    void ClearChildren(platform::GameObject* grid);
    void ShowRecipes(const std::string& itemId);
    void ShowUsedIn(const crafting::CraftItem& item, bool hideInfo);
    void PutPageAtPadding(float padding);
};

}  // namespace wexo::compendium
