/*
 * Runs the compendium page of a single item. Opening clears the three grids, refills them from the
 * item, its recipes and the player's record, puts the page at its resting place and slides it in.
 * While it is open, Update measures the page's position each frame and closes it once it has been
 * dragged far enough. Opening and closing both notify through CraftManager and both place the page
 * with PutPageAtPadding. The craft scene reaches the page through a hook that Awake installs and
 * OnDestroy removes.
 */
#include "compendium/compendium_manager.h"

#include "combat/weapon.h"
#include "compendium/compendium_lookup_recipe.h"
#include "compendium/compendium_lookup_trait.h"
#include "compendium/compendium_used_in_row.h"
#include "compendium/item_traits.h"
#include "compendium/lookup_preview.h"
#include "compendium/used_in_recipes.h"
#include "crafting/craft_drop_manager.h"
#include "crafting/craft_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/singleton.h"
#include "platform/core/templates.h"
#include "platform/ui/animator.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "progress/player_data.h"

namespace wexo::compendium {

using namespace wexo::platform;
using crafting::CraftItem;
using crafting::CraftItemCombo;
using crafting::CraftManager;

CompendiumManager* CompendiumManager::instance = nullptr;

namespace {
crafting::CraftItemPtr LookUp(const std::string& itemId) {
    return CraftManager::instance ? CraftManager::instance->GetCraftItem(itemId) : nullptr;
}

// A copy of a template as the last child of `parent` at scale 1 (null when the template is missing).
GameObject* AddCopy(const std::string& templateName, GameObject* parent) {
    if (!parent) return nullptr;
    GameObject* go = Instantiate(templateName, parent);
    if (!go) return nullptr;
    go->localScale = {1, 1};
    go->SetAsLastSibling();
    return go;
}

void PlayOnce(const std::string& eventPath) {
    if (!eventPath.empty()) audio::Audio().PlayOneShot(eventPath, {0, 0});
}
}  // namespace

void CompendiumManager::Awake() {
    // A manager that fails to claim the singleton stops here and leaves the hook as it was. The
    // hook captures nothing and reads instance at each call, so it holds no pointer to a
    // particular manager.
    if (!ClaimSingleton(instance, this)) return;
    // A unit dropped on the craft scene's compendium button opens its page here.
    crafting::CraftDropManager::openCompendiumLookup = [](const std::string& itemId, bool hideInfo) {
        if (instance) instance->OpenCompendiumLookup(itemId, hideInfo);
    };
}

void CompendiumManager::OnDestroy() {
    // A manager that is not the current one must not clear the pointer and hook the current one
    // relies on.
    if (instance != this) return;
    instance = nullptr;
    crafting::CraftDropManager::openCompendiumLookup = nullptr;
}

void CompendiumManager::Update() {
    // The distance counts from the resting place: with a padding of 40 and a threshold of 200, the
    // page closes once its left edge reaches 240.
    if (isOpen && LookupBackgroundLocalX() >= lookupLayoutPaddingLeft + swipeToCloseThreshold) CloseCompendiumLookup();
}

float CompendiumManager::LookupBackgroundLocalX() const {
    auto* bg = compendiumLookupBG ? compendiumLookupBG->GetComponent<ui::RectTransform>() : nullptr;
    if (!bg) return 0;
    // Position less the pivot's share of the width gives the left edge: 440 with pivot 0.5 and
    // width 800 gives 40. The scroll offset is added only when the page is a child of the content;
    // if it is the content itself, its own x already holds the drag and would count twice.
    float x = bg->anchoredPosition.x - bg->pivot.x * bg->sizeDelta.x;
    // The page lies in the scrolled content: dragging moves the content, and the page with it.
    if (lookupScrollRect && lookupScrollRect->content && lookupScrollRect->content->gameObject() != compendiumLookupBG)
        x += lookupScrollRect->content->anchoredPosition.x;
    return x;
}

void CompendiumManager::PutPageAtPadding(float padding) {
    if (lookupLayoutGroup) lookupLayoutGroup->padding.left = padding;
    // The layout would put the page there on its next pass; do it now so the swipe check of this very
    // frame sees the page where it is about to be, not where the last drag left it.
    if (auto* bg = compendiumLookupBG ? compendiumLookupBG->GetComponent<ui::RectTransform>() : nullptr)
        bg->anchoredPosition.x = padding + bg->pivot.x * bg->sizeDelta.x;
    if (lookupScrollRect) {
        // Leftover drag speed would otherwise carry the content away again after the reset below.
        lookupScrollRect->StopMovement();
        if (auto* content = lookupScrollRect->content.get();
            content && content->gameObject() != compendiumLookupBG)
            content->anchoredPosition.x = 0;
    }
}

void CompendiumManager::ClearChildren(GameObject* grid) {
    if (!grid) return;
    for (GameObject* child : grid->children()) {
        child->SetActive(false);  // gone from this frame's picture, though destroyed at its end
        Destroy(child);
    }
}

void CompendiumManager::OpenCompendiumLookup(const std::string& itemId, bool hideInfo) {
    // Sent before the item is checked, so for an unknown id listeners get a null item. Such a call
    // then ends below with the grids emptied and isOpen unchanged.
    CraftManager::CallOnCompendiumLookup(LookUp(itemId), true);
    ClearChildren(lookupRecipeGrid);
    ClearChildren(lookupTraitGrid);
    ClearChildren(lookupUsedInGrid);

    currentLookupItem = LookUp(itemId);
    if (!currentLookupItem) return;
    const CraftItem& item = *currentLookupItem;

    if (lookupItemIcon) lookupItemIcon->sprite = CraftItem::LoadSpriteFromResources(itemId);
    // hideInfo masks the name and description and empties "Used in"; the icon, traits and recipes
    // are shown either way.
    if (lookupItemFullName) lookupItemFullName->SetText(hideInfo ? kHiddenName : item.fullName);
    if (lookupItemDescription) lookupItemDescription->SetText(hideInfo ? kHiddenDescription : item.BuildItemDescription());

    for (const std::string& trait : TraitsOf(item))
        if (GameObject* go = AddCopy(lookupTraitTemplate, lookupTraitGrid))
            if (auto* symbol = go->GetComponentInChildren<CompendiumLookupTrait>(true)) symbol->SetTraitSymbol(trait);

    ShowRecipes(itemId);
    ShowUsedIn(item, hideInfo);
    if (lookupPreview) lookupPreview->ShowWeapon(combat::Weapon::LoadFromResources(itemId));

    PutPageAtPadding(static_cast<float>(static_cast<int>(lookupLayoutPaddingLeft)));
    if (lookupDetailsScrollRect) {
        lookupDetailsScrollRect->StopMovement();
        lookupDetailsScrollRect->SetVerticalNormalizedPosition(1);
    }
    // Sideways dragging is allowed only from here until CloseCompendiumLookup, since it is the
    // closing gesture.
    if (lookupScrollRect) lookupScrollRect->horizontal = true;
    if (lookupAnimator) lookupAnimator->SetBool("isActive", true);
    PlayOnce(compendiumOpenEvent);
    isOpen = true;
}

void CompendiumManager::ShowRecipes(const std::string& itemId) {
    auto* cm = CraftManager::instance;
    auto* record = progress::PlayerData::ActiveData();
    int undiscovered = 0;
    if (cm)
        if (auto recipes = cm->FindAllCombosWithResult(itemId)) {
            for (const CraftItemCombo& recipe : *recipes) {
                // Without a player record, or when the result is a custom item, the discovery
                // check is skipped and the recipe is listed. Otherwise an undiscovered one is only
                // counted: of five recipes with three discovered, three get rows and the last line
                // reads "+2 Undiscovered Recipes".
                if (record && !cm->CraftItemIsCustom(recipe.itemResultId)) {
                    bool found = false;
                    for (const auto& d : record->discoveredCombos)
                        if (CraftItemCombo::IsEqual(d, recipe, false)) {
                            found = true;
                            break;
                        }
                    if (!found) {
                        ++undiscovered;
                        continue;
                    }
                }
                if (GameObject* row = AddCopy(lookupRecipeTemplate, lookupRecipeGrid))
                    if (auto* r = row->GetComponentInChildren<CompendiumLookupRecipe>(true))
                        r->UpdateRecipe(recipe.item1Id, recipe.item2Id);
            }
        }
    // Added after the loop so that it stands below the rows. The count is also 0 for an item
    // without recipes, which then gets the "All Recipes Discovered!" line.
    if (GameObject* line = AddCopy(lookupRecipeFinalTextTemplate, lookupRecipeGrid)) {
        line->name = "LookupRecipeFinalText";
        if (auto* text = line->GetComponentInChildren<ui::Label>(true))
            text->SetText(undiscovered != 0 ? "+" + std::to_string(undiscovered) + " Undiscovered Recipes"
                                            : "All Recipes Discovered!");
    }
}

void CompendiumManager::ShowUsedIn(const CraftItem& item, bool hideInfo) {
    std::vector<CraftItemCombo> uses;
    // With the name hidden the rows would give it away: "Used in" waits for the next look.
    if (!hideInfo && CraftManager::instance)
        uses = FindUsedInCombos(item, progress::PlayerData::ActiveData(), CraftManager::instance->catalogue());
    // Counts rows really filled, not recipes found, so the section also hides when each result is
    // gone or the row template is missing.
    int shown = 0;
    for (const auto& recipe : uses) {
        if (!LookUp(recipe.itemResultId)) continue;  // a custom item deleted since
        if (GameObject* go = AddCopy(lookupUsedInTemplate, lookupUsedInGrid))
            if (auto* row = go->GetComponentInChildren<CompendiumUsedInRow>(true)) {
                row->SetRecipe(recipe);
                ++shown;
            }
    }
    if (lookupUsedInSection) lookupUsedInSection->SetActive(shown > 0);
}

void CompendiumManager::CloseCompendiumLookup() {
    // currentLookupItem is not reset on closing, so listeners learn which item's page was closed.
    CraftManager::CallOnCompendiumLookup(currentLookupItem, false);
    isOpen = false;
    // Keeps the page about where a swipe let go of it, so it slides out from there and does not
    // jump back first. One less than the limit stays under the check in Update: 200 + 40 - 1 =
    // 239, against 240.
    PutPageAtPadding(static_cast<float>(static_cast<int>(swipeToCloseThreshold) +
                                        static_cast<int>(lookupLayoutPaddingLeft) - 1));
    if (lookupScrollRect) lookupScrollRect->horizontal = false;
    if (lookupAnimator) lookupAnimator->SetBool("isActive", false);
    PlayOnce(compendiumCloseEvent);
}

}  // namespace wexo::compendium
