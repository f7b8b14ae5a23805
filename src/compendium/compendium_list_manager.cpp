/*
 * Builds four views of the craft items (by name, by primary trait, by every trait, and custom
 * ones) under one scrolling parent and shows one at a time. Each view is a list of references to
 * its categories and spacers; GenerateAllLists fills them, ToggleActiveList picks the visible one
 * and ApplySearch then decides which of its objects stay on. Opening resets the search and the
 * scroll position. Closing happens by call, by swipe or after a pick, and listeners get the picked
 * item, or null when the lists close without one.
 */
#include "compendium/compendium_list_manager.h"

#include <algorithm>
#include <utility>

#include "compendium/compendium_category_manager.h"
#include "compendium/dictionary_order.h"
#include "compendium/item_traits.h"
#include "crafting/craft_manager.h"
#include "itemcreator/custom_weapon.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/templates.h"
#include "platform/services/log.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_entry.h"
#include "progress/player_data.h"

namespace wexo::compendium {

using namespace wexo::platform;
using crafting::CraftItemPtr;
using crafting::CraftManager;

CompendiumListManager* CompendiumListManager::instance = nullptr;
Multicast<CraftItemPtr> CompendiumListManager::getCompendiumListResult;

namespace {
using View = std::vector<Ref<GameObject>>;

void PlayOnce(const std::string& eventPath) {
    if (!eventPath.empty()) audio::Audio().PlayOneShot(eventPath, {0, 0});
}

// References whose object is already gone are skipped. Each object is switched off before Destroy,
// so it is hidden even if its removal comes later.
void DestroyView(View& view) {
    for (auto& ref : view)
        if (GameObject* go = ref.get()) {
            go->SetActive(false);
            Destroy(go);
        }
    view.clear();
}

void ShowView(const View& view, bool show) {
    for (auto& ref : view)
        if (GameObject* go = ref.get()) go->SetActive(show);
}

// Trait name -> items in name order, and the trait names in dictionary order.
struct TraitMap {
    // A flat list searched in order; traits stand in order of first use until SortByName runs.
    std::vector<std::pair<std::string, std::vector<CraftItemPtr>>> entries;
    // A missing trait is added with an empty item list. The returned reference lasts only until
    // the next new trait, which may move the entries in memory, so use it at once.
    std::vector<CraftItemPtr>& operator[](const std::string& trait) {
        for (auto& e : entries)
            if (e.first == trait) return e.second;
        entries.push_back({trait, {}});
        return entries.back().second;
    }
    void SortByName() {
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto& a, const auto& b) { return DictionaryLess(a.first, b.first); });
    }
};
}  // namespace

CompendiumListManager::ResultToken CompendiumListManager::AddCompendiumListResultListener(
    std::function<void(CraftItemPtr)> listener) {
    return getCompendiumListResult.Subscribe(std::move(listener));
}

void CompendiumListManager::RemoveCompendiumListResultListener(ResultToken token) {
    getCompendiumListResult.Unsubscribe(token);
}

void CompendiumListManager::Awake() { instance = this; }

// Another manager may have taken over `instance` in its Awake; only the current holder clears it.
void CompendiumListManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// The flag keeps the lists from being built twice when GenerateAllLists was called before Start.
void CompendiumListManager::Start() {
    if (!generated_) GenerateAllLists();
}

// Swiping to close is read from the list's position: once the content has been dragged right as
// far as the threshold, the lists close. The isOpen test keeps this from firing again while they
// are closed.
void CompendiumListManager::Update() {
    if (!isOpen || !listParent) return;
    auto* rt = listParent->GetComponent<ui::RectTransform>();
    if (rt && rt->anchoredPosition.x >= swipeToCloseThreshold) CloseCompendiumLookup();
}

// Puts a new category at the end of listParent and records it in `view`, which is what later hides
// or destroys it. Returns null, with nothing recorded, if there is no parent or the template holds
// no category, so callers must check.
CompendiumCategoryManager* CompendiumListManager::AddCategory(const std::string& title, View& view) {
    GameObject* go = listParent ? Instantiate(compendiumCategoryTemplate, listParent) : nullptr;
    auto* category = go ? go->GetComponentInChildren<CompendiumCategoryManager>(true) : nullptr;
    if (!category) {
        LogError("Compendium: the category template \"" + compendiumCategoryTemplate + "\" made no category");
        if (go) Destroy(go);
        return nullptr;
    }
    go->name = "Category " + title;
    go->localScale = {1, 1};
    go->SetAsLastSibling();
    category->SetCategoryName(title);
    view.emplace_back(go);
    return category;
}

GameObject* CompendiumListManager::AddSpacer(View& view) {
    GameObject* go = listParent ? Instantiate(areaSpacerTemplate, listParent) : nullptr;
    if (!go) return nullptr;
    go->localScale = {1, 1};
    go->SetAsLastSibling();
    view.emplace_back(go);
    return go;
}

// New categories and spacers go in as last siblings, behind the end spacing, so this has to follow
// every build.
void CompendiumListManager::PlaceSpacings() {
    if (startSpacing) startSpacing->SetAsFirstSibling();
    if (endSpacing) endSpacing->SetAsLastSibling();
}

// Rebuilds everything from the catalogue and leaves all views hidden. The flag is set first, so
// Start does not repeat the work. Without a craft manager the catalogue views come out with no
// items.
void CompendiumListManager::GenerateAllLists() {
    generated_ = true;
    auto* cm = CraftManager::instance;
    if (cm) cm->LoadCatalogue();
    std::vector<CraftItemPtr> items = cm ? cm->GetAllCraftItems() : std::vector<CraftItemPtr>{};
    // This one sort serves every view: items are handed out to the traits in this order, so each
    // trait's members are already in name order.
    std::stable_sort(items.begin(), items.end(),
                     [](const CraftItemPtr& a, const CraftItemPtr& b) { return DictionaryLess(a->fullName, b->fullName); });

    DestroyView(azListObjects);
    DestroyView(primaryTraitListObjects);
    DestroyView(allTraitsListObjects);

    TraitMap primary, allTraits;
    // An item with the traits Fire and Metal, in that order, goes under Fire in the primary view
    // and under both in the other. An item without traits appears only in the A to Z list.
    for (const auto& item : items) {
        auto traits = TraitsOf(*item);
        if (traits.empty()) continue;
        primary[traits.front()].push_back(item);
        for (const auto& t : traits) allTraits[t].push_back(item);
    }
    primary.SortByName();
    allTraits.SortByName();

    if (auto* az = AddCategory("All Items A to Z", azListObjects))
        for (const auto& item : items) az->AddCategoryItem(item);

    for (auto& [trait, members] : primary.entries) {
        // "Element" is moved to the front after it is filled, so it gets no spacer of its own.
        // Traits Air, Element, Water are built as spacer, Air, Element, spacer, Water and end as
        // Element, spacer, Air, spacer, Water.
        bool element = trait == "Element";
        if (!element) AddSpacer(primaryTraitListObjects);
        auto* category = AddCategory(trait, primaryTraitListObjects);
        if (!category) continue;
        category->SetCategoryImage(crafting::CraftItem::LoadTraitSpriteFromResources(trait));
        for (const auto& item : members) category->AddCategoryItem(item);
        if (element) category->gameObject()->SetAsFirstSibling();
    }

    bool first = true;
    for (auto& [trait, members] : allTraits.entries) {
        if (!first) AddSpacer(allTraitsListObjects);
        first = false;
        auto* category = AddCategory(trait, allTraitsListObjects);
        if (!category) continue;
        category->SetCategoryImage(crafting::CraftItem::LoadTraitSpriteFromResources(trait));
        for (const auto& item : members) category->AddCategoryItem(item);
    }

    // The order matters: the custom view is built last of the four, PlaceSpacings then brings the
    // start spacing back in front of "Element", and the empty list name hides all that was just
    // built.
    RegenerateCustomItemList();
    PlaceSpacings();
    ToggleActiveList("");
}

// Rebuilds only the custom view, so it can follow a change to the player's custom weapons without
// touching the others. Entries keep the order of customWeapons; weapons without a craft item are
// left out, and without player data the category stays empty.
void CompendiumListManager::RegenerateCustomItemList() {
    DestroyView(customItemListObjects);
    auto* category = AddCategory("Custom Items", customItemListObjects);
    if (category) {
        if (category->emptyText) category->emptyText->SetText("No custom items yet. Design one in the item creator!");
        if (auto* record = progress::PlayerData::ActiveData())
            for (const auto& [id, cw] : record->customWeapons)
                if (cw && cw->craftItem) category->AddCategoryItem(cw->craftItem);
        category->UpdateCategorySize();
    }
    PlaceSpacings();
    // A rebuilt view keeps to what is on screen now.
    ShowView(customItemListObjects, shownList_ == kCustomItemsList);
    // The new entries have not met the current search yet, and ShowView has just switched the
    // whole view on.
    if (shownList_ == kCustomItemsList) ApplySearch();
}

// Shows the view named `listType` and hides the rest. A name that matches no tab, such as "",
// hides all four and leaves every tab greyed out.
void CompendiumListManager::ToggleActiveList(const std::string& listType) {
    for (auto* grey : {azlistGreyOut, primarytraitGreyOut, alltraitsGreyOut, customItemGreyOut})
        if (grey) grey->gameObject()->SetActive(true);
    struct Tab {
        const char* name;
        View* view;
        ui::Image* greyOut;
    };
    const Tab tabs[] = {{kAZList, &azListObjects, azlistGreyOut},
                        {kPrimaryTraitList, &primaryTraitListObjects, primarytraitGreyOut},
                        {kAllTraitsList, &allTraitsListObjects, alltraitsGreyOut},
                        {kCustomItemsList, &customItemListObjects, customItemGreyOut}};
    // Cleared before the comparisons below, so `listType` must not be a reference to shownList_
    // itself.
    shownList_.clear();
    for (const Tab& tab : tabs) {
        bool shown = listType == tab.name;
        if (shown) {
            shownList_ = tab.name;
            if (tab.greyOut) tab.greyOut->gameObject()->SetActive(false);
        }
    }
    // Hide first, then show: an object never belongs to two views, but the order keeps it obvious.
    for (const Tab& tab : tabs)
        if (shownList_ != tab.name) ShowView(*tab.view, false);
    // This switches on every object of the view, including spacers that should stay hidden;
    // ApplySearch at the end sorts that out.
    for (const Tab& tab : tabs)
        if (shownList_ == tab.name) ShowView(*tab.view, true);
    // Each view starts at its beginning.
    if (listScrollRect) listScrollRect->StopMovement();
    if (auto* rt = listParent ? listParent->GetComponent<ui::RectTransform>() : nullptr) rt->anchoredPosition.x = 0;
    ApplySearch();
}

// Undoes what closing did to the padding and the scrolling, then shows the list named by
// currentActiveList. The search is cleared before ToggleActiveList because that call applies it.
// The toggle also returns the content to 0, so Update does not take the old position for a swipe.
void CompendiumListManager::Open(bool withCustomItems) {
    if (listLayoutGroup) listLayoutGroup->padding.left = 0;
    if (listScrollRect) listScrollRect->horizontal = true;
    if (listAnimator) listAnimator->SetBool("isActive", true);
    if (customItemButton) customItemButton->gameObject()->SetActive(withCustomItems);
    // A new look starts without the last search.
    searchText_.clear();
    if (searchField) searchField->SetTextWithoutNotify("");
    ToggleActiveList(currentActiveList);
    UpdateDiscoveredCount();
    PlayOnce(compendiumOpenEvent);
    isOpen = true;
}

void CompendiumListManager::OpenCompendiumList() { Open(true); }
void CompendiumListManager::OpenCompendiumListWithoutCustomItems() { Open(false); }

void CompendiumListManager::CloseCompendiumLookup() {
    // Closing without a pick still answers whoever is waiting, with null. That call cannot lead
    // back here, since only a non-null item closes the lists.
    if (getCompendiumListResult.HasSubscribers()) CallCompendiumListReturn(nullptr);
    isOpen = false;
    // The closed list's left padding stays one below the whole part of the threshold: 300 gives
    // 299.
    if (listLayoutGroup) listLayoutGroup->padding.left = static_cast<float>(static_cast<int>(swipeToCloseThreshold) - 1);
    if (listScrollRect) listScrollRect->horizontal = false;
    if (listAnimator) listAnimator->SetBool("isActive", false);
    PlayOnce(compendiumCloseEvent);
}

// Listeners run first, then the lists close. One that is still subscribed after receiving an item
// gets a second call with null from the closing, so a listener that wants a single answer must
// unsubscribe inside its callback.
void CompendiumListManager::CallCompendiumListReturn(CraftItemPtr craftItem) {
    getCompendiumListResult.Invoke(craftItem);
    if (craftItem) CloseCompendiumLookup();
}

void CompendiumListManager::SetSearchText(const std::string& text) {
    // Unchanged text returns early, so the player's scroll position is not thrown back to the
    // start.
    if (text == searchText_) return;
    searchText_ = text;
    ApplySearch();
    if (listScrollRect) listScrollRect->StopMovement();
    if (auto* rt = listParent ? listParent->GetComponent<ui::RectTransform>() : nullptr) rt->anchoredPosition.x = 0;
}

// Works on the shown view in three passes: collect its objects in screen order, filter the
// categories, then set each spacer from the categories around it. An empty search goes through the
// same passes, as the spacers need them too.
void CompendiumListManager::ApplySearch() {
    const View* view = shownList_ == kAZList              ? &azListObjects
                       : shownList_ == kPrimaryTraitList  ? &primaryTraitListObjects
                       : shownList_ == kAllTraitsList     ? &allTraitsListObjects
                       : shownList_ == kCustomItemsList   ? &customItemListObjects
                                                          : nullptr;
    // Switched off before the early return, so an old message does not linger when no view is
    // shown.
    if (noResultsText) noResultsText->gameObject()->SetActive(false);
    if (!view || !listParent) return;
    // In the order they stand on screen: a spacer shows only between two categories that show (also
    // without a search: a view whose first category is not "Element" would otherwise open on a spacer).
    std::vector<GameObject*> ordered;
    // The view itself is in order of creation, which differs from the screen once "Element" has
    // moved to the front. Children that belong to other views or are edge spacings are left out.
    for (GameObject* child : listParent->children())
        if (std::any_of(view->begin(), view->end(), [child](const Ref<GameObject>& r) { return r.get() == child; }))
            ordered.push_back(child);
    int total = 0;
    std::vector<bool> visible(ordered.size(), false);
    for (size_t i = 0; i < ordered.size(); ++i)
        if (auto* category = ordered[i]->GetComponentInChildren<CompendiumCategoryManager>(true)) {
            int shown = category->ApplySearch(searchText_);
            total += shown;
            // Without a search a category stays visible even with no entries, so that the custom
            // list can show its empty text.
            visible[i] = searchText_.empty() || shown > 0;
            ordered[i]->SetActive(visible[i]);
        }
    bool seenVisible = false;
    for (size_t i = 0; i < ordered.size(); ++i) {
        if (ordered[i]->GetComponentInChildren<CompendiumCategoryManager>(true)) {
            seenVisible = seenVisible || visible[i];
            continue;
        }
        // Only the nearest category after the spacer counts. With A shown, B hidden and C shown,
        // the spacer before B goes off and the one before C stays on, leaving a single gap between
        // A and C.
        bool nextVisible = false;
        for (size_t j = i + 1; j < ordered.size(); ++j)
            if (ordered[j]->GetComponentInChildren<CompendiumCategoryManager>(true)) {
                nextVisible = visible[j];
                break;
            }
        ordered[i]->SetActive(seenVisible && nextVisible);
    }
    // `total` counts entries across the whole view, so the message appears only when no category
    // has a match.
    if (noResultsText && !searchText_.empty() && total == 0) {
        noResultsText->SetText("No discovered item is called \"" + searchText_ + "\"");
        noResultsText->gameObject()->SetActive(true);
    }
}

void CompendiumListManager::UpdateDiscoveredCount() {
    auto* cm = CraftManager::instance;
    if (!discoveredCountText || !cm) return;
    int total = cm->GetTotalCraftItems();
    // The cached count misses finds made without a craft (drops, hints); one count per opening is cheap.
    cm->hasCheckedDiscoveredItems = false;
    // Without active player data the whole catalogue counts as found: with 40 items the label
    // reads "Discovered 40 / 40".
    int found = progress::PlayerData::ActiveData() ? cm->GetDiscoveredCraftItems() : total;
    discoveredCountText->SetText("Discovered " + std::to_string(found) + " / " + std::to_string(total));
}

}  // namespace wexo::compendium
