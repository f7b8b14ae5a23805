/*
 * Checks the compendium's lists over a small catalogue and a player record: how the views are
 * grouped and ordered, what discovery reveals, and how tabs, search, taps and swipes change what
 * shows. A test usually prepares the record, calls Build, opens the lists and runs a frame before
 * it reads anything. Describe turns a view into lines of text, so one comparison covers its order,
 * spacers and entries. Record changes made after Build are followed by a regeneration or a new
 * opening before they are checked. The scene mode given to Build decides whether a tap opens the
 * item's page or answers a listener.
 */
#include <string>
#include <vector>

#include "compendium/compendium_category_manager.h"
#include "compendium/compendium_list_item_manager.h"
#include "compendium_fixture.h"
#include "itemcreator/custom_weapon.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace wexo::compendium::testing {
namespace {

using crafting::CraftItem;
using crafting::CraftItemPtr;
using Mode = CompendiumListManager::CompendiumListMode;
using Lines = std::vector<std::string>;

// Describe, Entry and Swipe go through lists, which is null until Build has run.
class CompendiumListsTest : public CompendiumFixture {
protected:
    // A view as it stands among the children of listParent: "|" for a spacer, "Title: id id" for a category;
    // only what shows when `shownOnly`.
    Lines Describe(const std::vector<platform::Ref<GameObject>>& view, bool shownOnly = false) const {
        // Walks the children of listParent and not the view itself, so the lines follow the order
        // on screen, and an object of the view that is not a child of listParent is missing from
        // the result.
        Lines out;
        for (GameObject* child : lists->listParent->children()) {
            bool inView = false;
            for (auto& r : view) inView = inView || r.get() == child;
            if (!inView || (shownOnly && !child->activeSelf())) continue;
            // Anything in the view without a category component counts as a spacer.
            auto* category = child->GetComponent<CompendiumCategoryManager>();
            if (!category) {
                out.push_back("|");
                continue;
            }
            std::string line = category->categoryName + ":";
            // Entries are filtered one by one, so a shown category whose entries are all hidden
            // would still give its title and a colon.
            for (auto* entry : category->categoryItems)
                if (!shownOnly || entry->gameObject()->activeSelf()) line += " " + entry->craftItem->itemId;
            out.push_back(line);
        }
        return out;
    }
    CompendiumListItemManager* Entry(const std::string& itemId) const {
        // An item can stand in several views, yet this returns one entry, so use it for state that
        // does not depend on the view. The result is null for an id without an entry.
        GameObject* go = lists->listParent->FindDeep("ListItem" + itemId);
        return go ? go->GetComponent<CompendiumListItemManager>() : nullptr;
    }
    // Sets the position directly, without pointer input; the frame lets the lists react to it.
    void Swipe(float listX) {
        lists->listParent->GetComponent<platform::ui::RectTransform>()->anchoredPosition.x = listX;
        Frame();
    }
    // The GUID also serves as the item id, which is how Entry and Describe identify the item.
    static std::shared_ptr<itemcreator::CustomWeapon> CustomItem(const std::string& guid, const std::string& name) {
        auto cw = std::make_shared<itemcreator::CustomWeapon>();
        cw->GUID = guid;
        auto item = std::make_shared<CraftItem>();
        item->itemId = guid;
        item->fullName = name;
        item->isCustom = true;
        cw->craftItem = item;
        return cw;
    }
};

TEST_F(CompendiumListsTest, ViewsAreInDictionaryOrderWithElementFirst) {
    Build();
    // Names differing only in case ("apple", "Apple") stand side by side; Blank has no trait and is only
    // here; Steam's "Liquid,,Hot," counts two traits.
    EXPECT_EQ(Describe(lists->azListObjects),
              (Lines{"All Items A to Z: Apple GoldenApple ApplePie Banana Blank Fire Geyser Mud Steam Stone Water"}));
    // "Element" sorts after "Earth" but stands first, without a spacer before it.
    EXPECT_EQ(Describe(lists->primaryTraitListObjects),
              (Lines{"Element: Fire Water", "|", "Earth: Geyser Mud Stone", "|", "Food: Apple GoldenApple ApplePie Banana",
                     "|", "Liquid: Steam"}));
    // An item stands under each of its traits here: GoldenApple is in Food and in Metal, Stone in
    // Earth and in Element. "Element" keeps its dictionary place, unlike in the view above, and
    // Blank is absent.
    EXPECT_EQ(Describe(lists->allTraitsListObjects),
              (Lines{"Earth: Geyser Mud Stone", "|", "Element: Fire Stone Water", "|", "Fire: Fire", "|",
                     "Food: Apple GoldenApple ApplePie Banana", "|", "Hot: Geyser Steam", "|", "Liquid: Mud Steam Water",
                     "|", "Metal: GoldenApple", "|", "Plant: Apple Banana"}));
    EXPECT_EQ(lists->listParent->GetChild(0), lists->startSpacing);
    EXPECT_EQ(lists->listParent->GetChild(lists->listParent->childCount() - 1), lists->endSpacing);
}

TEST_F(CompendiumListsTest, CustomItemsViewHoldsTheRecordsCustomWeapons) {
    Build();
    // The category exists even with no custom items to put in it.
    EXPECT_EQ(Describe(lists->customItemListObjects), (Lines{"Custom Items:"}));
    auto kettle = CustomItem("0f8fad5b-d9cb-469f-a165-70867728950e", "Kettle");
    // Kettle comes before Anvil by id (0f before 7c) and by insertion but not by name, so a view
    // sorted by name would fail below.
    auto anvil = CustomItem("7c9e6679-7425-40de-944b-e07fc1f90ae7", "Anvil");
    record->customWeapons[kettle->GUID] = kettle;
    record->customWeapons[anvil->GUID] = anvil;
    lists->RegenerateCustomItemList();
    // In the map's order, custom items always count as discovered.
    EXPECT_EQ(Describe(lists->customItemListObjects), (Lines{"Custom Items: " + kettle->GUID + " " + anvil->GUID}));
    EXPECT_TRUE(Entry(anvil->GUID)->isDiscovered());
    EXPECT_EQ(Entry(anvil->GUID)->itemNameTMP->text, "Anvil");
    // Regenerating puts new objects under listParent, and the end spacing must still come last.
    EXPECT_EQ(lists->listParent->GetChild(lists->listParent->childCount() - 1), lists->endSpacing);
}

TEST_F(CompendiumListsTest, WithoutSceneControllerEverythingIsDiscoveredAndNothingIsCustom) {
    // Has to come before Build, so that the entries are built with no active record.
    WithoutRecord();
    Build();
    EXPECT_TRUE(Entry("ApplePie")->isDiscovered());
    EXPECT_EQ(Describe(lists->customItemListObjects), (Lines{"Custom Items:"}));
}

TEST_F(CompendiumListsTest, TabsShowOneViewAndEveryOpeningStartsOnTheAToZView) {
    Build();
    EXPECT_EQ(lists->shownList(), "");  // nothing until opened
    lists->OpenCompendiumList();
    Frame();
    EXPECT_EQ(lists->shownList(), "AZList");
    // The grey cover is off on the tab being shown and on over the others.
    EXPECT_FALSE(lists->azlistGreyOut->gameObject()->activeSelf());
    EXPECT_TRUE(lists->alltraitsGreyOut->gameObject()->activeSelf());
    EXPECT_TRUE(lists->customItemButton->gameObject()->activeSelf());

    lists->ToggleActiveList("AllTraitsList");
    EXPECT_FALSE(lists->alltraitsGreyOut->gameObject()->activeSelf());
    EXPECT_TRUE(lists->azlistGreyOut->gameObject()->activeSelf());
    EXPECT_FALSE(lists->azListObjects.front()->activeSelf());
    EXPECT_TRUE(lists->allTraitsListObjects.front()->activeSelf());
    // An unknown name is not ignored: it hides the current view and leaves none shown.
    lists->ToggleActiveList("NoSuchList");
    EXPECT_EQ(lists->shownList(), "");
    EXPECT_FALSE(lists->allTraitsListObjects.front()->activeSelf());
    // Leaves another tab active before closing, so the next opening has something to reset.
    lists->ToggleActiveList("AllTraitsList");
    lists->CloseCompendiumLookup();
    // Thirty ticks of 1/60 s give the closing half a second before the lists open again.
    Frame(30);

    lists->OpenCompendiumListWithoutCustomItems();
    Frame();
    EXPECT_EQ(lists->shownList(), "AZList");
    EXPECT_TRUE(lists->azListObjects.front()->activeSelf());
    EXPECT_FALSE(lists->customItemButton->gameObject()->activeSelf());
}

TEST_F(CompendiumListsTest, EntriesShowWhatIsDiscoveredAndRefreshOnTheNextOpening) {
    Discover("Fire");
    Build();
    lists->OpenCompendiumList();
    Frame();
    // These pointers are kept across the closing below, so the existing entries themselves must be
    // refreshed.
    auto* fire = Entry("Fire");
    auto* mud = Entry("Mud");
    EXPECT_EQ(fire->itemNameTMP->text, "Fire");
    EXPECT_TRUE(fire->itemImage->enabled());
    EXPECT_FALSE(fire->greyOutImage->gameObject()->activeSelf());
    EXPECT_EQ(mud->itemNameTMP->text, "???");
    EXPECT_FALSE(mud->itemImage->enabled());
    EXPECT_TRUE(mud->greyOutImage->gameObject()->activeSelf());
    // Eleven is the number of items in the A to Z view.
    EXPECT_EQ(lists->discoveredCountText->text, "Discovered 1 / 11");

    lists->CloseCompendiumLookup();
    Frame(30);
    Discover("Mud");  // found without a craft, as a drop or a hint finds it
    lists->OpenCompendiumList();
    Frame();
    EXPECT_EQ(mud->itemNameTMP->text, "Mud");
    EXPECT_EQ(lists->discoveredCountText->text, "Discovered 2 / 11");
}

TEST_F(CompendiumListsTest, TappingAnEntryOpensItsPageInTheCraftScene) {
    Discover("Steam");
    Build(Mode::CraftScene);
    lists->OpenCompendiumList();
    Frame();
    Entry("Mud")->OpenCompendiumLookup();  // greyed out: nothing
    EXPECT_FALSE(page->isOpen);
    Entry("Steam")->OpenCompendiumLookup();
    EXPECT_TRUE(page->isOpen);
    EXPECT_EQ(page->currentLookupItem->itemId, "Steam");
    EXPECT_TRUE(lists->isOpen);  // the page lies over the lists
}

TEST_F(CompendiumListsTest, ItemCreatorGetsExactlyOneAnswerPerOpening) {
    Discover("Steam");
    Build(Mode::ItemCreatorScene);
    std::vector<std::string> answers;
    // Opens the lists with a listener for one answer. The token exists only once the listener has
    // been added, yet the handler needs it, so both share it through a pointer that outlives this
    // call.
    auto wait = [&] {
        // As the item creator's slots do: listen, open, stop listening in the handler.
        auto token = std::make_shared<CompendiumListManager::ResultToken>();
        *token = CompendiumListManager::AddCompendiumListResultListener([&answers, token](CraftItemPtr item) {
            answers.push_back(item ? item->itemId : "(none)");
            // Removes the listener while the event is being raised, which the event has to allow.
            CompendiumListManager::RemoveCompendiumListResultListener(*token);
        });
        lists->OpenCompendiumList();
        Frame();
    };

    wait();
    Entry("Mud")->OpenCompendiumLookup();  // greyed out: nothing, the lists stay
    EXPECT_TRUE(answers.empty());
    Entry("Steam")->OpenCompendiumLookup();
    // One answer exactly: closing the lists after the choice must not add an empty one.
    EXPECT_EQ(answers, (Lines{"Steam"}));
    EXPECT_FALSE(lists->isOpen);
    EXPECT_FALSE(page->isOpen);  // the item creator has no page to open
    Frame(30);

    answers.clear();
    wait();
    // Leaving without a choice still answers, with a null item, so a waiting slot is not left
    // hanging.
    Swipe(200);
    EXPECT_EQ(answers, (Lines{"(none)"}));
    EXPECT_FALSE(lists->isOpen);
    EXPECT_FALSE(CompendiumListManager::getCompendiumListResult.HasSubscribers());
}

TEST_F(CompendiumListsTest, SwipingTheListsFarEnoughToTheRightClosesThem) {
    Build();
    // The limit is inclusive: 199.9 leaves the lists open and 200 closes them.
    for (float x : {199.9f, 200.0f}) {
        lists->OpenCompendiumList();
        Frame();
        Swipe(x);
        EXPECT_EQ(lists->isOpen, x < 200) << x;
        if (x >= 200) {
            EXPECT_FLOAT_EQ(lists->listLayoutGroup->padding.left, 199);
        }
        // At 200 the swipe has already closed the lists, so a second close must do no harm.
        lists->CloseCompendiumLookup();
        Frame(30);
    }
}

TEST_F(CompendiumListsTest, SearchShowsOnlyDiscoveredItemsWhoseNameMatches) {
    for (const char* id : {"Apple", "GoldenApple", "Banana", "Mud", "Water"}) Discover(id);
    Build();
    lists->OpenCompendiumList();
    Frame();
    lists->SetSearchText("APP");  // Apple Pie matches but is undiscovered: its name stays a secret
    EXPECT_EQ(Describe(lists->azListObjects, true), (Lines{"All Items A to Z: Apple GoldenApple"}));
    // The search text stays in force when the tab changes.
    lists->ToggleActiveList("PrimaryTraitList");
    EXPECT_EQ(Describe(lists->primaryTraitListObjects, true), (Lines{"Food: Apple GoldenApple"}));
    // Mud has no "a", and Geyser and Stone are undiscovered, so Earth disappears with one of the
    // two spacers around it.
    lists->SetSearchText("a");  // no spacer before the first category shown, one between two
    EXPECT_EQ(Describe(lists->primaryTraitListObjects, true),
              (Lines{"Element: Water", "|", "Food: Apple GoldenApple Banana"}));
    EXPECT_FALSE(lists->noResultsText->gameObject()->activeSelf());
    lists->SetSearchText("zzz");
    EXPECT_TRUE(Describe(lists->primaryTraitListObjects, true).empty());
    EXPECT_TRUE(lists->noResultsText->gameObject()->activeSelf());
    lists->SetSearchText("");
    // An empty text lifts the filter altogether, so undiscovered entries show again as well.
    EXPECT_EQ(Describe(lists->primaryTraitListObjects, true), Describe(lists->primaryTraitListObjects));
}

}  // namespace
}  // namespace wexo::compendium::testing
