/*
 * Checks the page that shows one item: its recipes and how many are still to find, its traits,
 * what it is used in, its weapon preview, and how the page opens and closes. The helpers read the
 * page's grids back as text and skip inactive children, so the checks compare what a player would
 * see. Most tests call Build, set the record's discovered combos, open the page and read the grids
 * at once, because opening is what fills them. Closing the page and switching off its preview are
 * checked after further frames.
 */
#include <string>
#include <vector>

#include "compendium/compendium_lookup_recipe.h"
#include "compendium/compendium_lookup_trait.h"
#include "combat/mini_fight_manager.h"
#include "combat/player.h"
#include "compendium/compendium_used_in_row.h"
#include "compendium/lookup_preview.h"
#include "compendium_fixture.h"
#include "itemcreator/custom_weapon.h"
#include "platform/assets/asset_store.h"
#include "platform/core/templates.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"

namespace wexo::compendium::testing {
namespace {

using crafting::CraftItem;
using crafting::CraftItemCombo;

// The helpers read through page, which is null until Build has run.
class CompendiumPageTest : public CompendiumFixture {
protected:
    // "Fire + Water" for each recipe row shown, in order.
    std::vector<std::string> RecipeRows() const {
        // The grid also holds the closing line, which has no recipe component and is left out
        // here.
        std::vector<std::string> rows;
        for (GameObject* child : page->lookupRecipeGrid->children())
            if (auto* r = child->GetComponent<CompendiumLookupRecipe>(); r && child->activeSelf())
                rows.push_back(r->comp1Text->text + " + " + r->comp2Text->text);
        return rows;
    }
    std::string FinalLine() const {
        for (GameObject* child : page->lookupRecipeGrid->children())
            if (child->activeSelf() && child->name == "LookupRecipeFinalText")
                return child->GetComponent<platform::ui::Label>()->text;
        // Tells a page without a closing line apart from one whose line is empty.
        return "(none)";
    }
    std::vector<std::string> TraitSymbols() const {
        std::vector<std::string> traits;
        for (GameObject* child : page->lookupTraitGrid->children())
            if (auto* t = child->GetComponent<CompendiumLookupTrait>(); t && child->activeSelf())
                traits.push_back(t->traitName->text);
        return traits;
    }
    std::vector<std::string> UsedInRows() const {
        std::vector<std::string> rows;
        // Checks the section first, since rows inside a hidden section do not show even when they
        // are active themselves.
        if (!page->lookupUsedInSection->activeSelf()) return rows;
        for (GameObject* child : page->lookupUsedInGrid->children())
            if (auto* r = child->GetComponent<CompendiumUsedInRow>(); r && child->activeSelf())
                rows.push_back(r->ingredients->comp1Text->text + " + " + r->ingredients->comp2Text->text + " = " +
                               r->resultText->text);
        return rows;
    }
};

// Steam is made by five recipes: Fire + Water, Fire + Mud, Fire + apple (regular), [Hot] + Water and
// [Liquid] + Stone (trait recipes).
TEST_F(CompendiumPageTest, ShowsTheFoundRecipesAndCountsTheRest) {
    struct Case {
        const char* name;
        const char* item;
        std::vector<CraftItemCombo> found;
        std::vector<std::string> rows;
        const char* finalLine;
    };
    // The rows follow the catalogue's order and not the order of finding: in "three of five" [Hot]
    // + Water was found first but stands last, and 5 - 3 leaves 2. A pair matches either way
    // round, but its result must match too, so Fire + Water found as Mud leaves all five open.
    // With no recipes nothing remains, which reads as all discovered.
    const Case cases[] = {
        {"nothing found", "Steam", {}, {}, "+5 Undiscovered Recipes"},
        {"three of five",
         "Steam",
         {{"[Hot]", "Water", "Steam"}, {"Fire", "Water", "Steam"}, {"Fire", "Mud", "Steam"}},
         {"Fire + Water", "Fire + Mud", "[Hot] + Water"},
         "+2 Undiscovered Recipes"},
        {"all five",
         "Steam",
         {{"Fire", "Water", "Steam"}, {"Fire", "Mud", "Steam"}, {"Fire", "Apple", "Steam"}, {"[Hot]", "Water", "Steam"},
          {"[Liquid]", "Stone", "Steam"}},
         {"Fire + Water", "Fire + Mud", "Fire + apple", "[Hot] + Water", "[Liquid] + Stone"},
         "All Recipes Discovered!"},
        {"found the other way round", "Steam", {{"Water", "Fire", "Steam"}}, {"Fire + Water"}, "+4 Undiscovered Recipes"},
        {"same pair, another result", "Steam", {{"Fire", "Water", "Mud"}}, {}, "+5 Undiscovered Recipes"},
        {"an element has no recipe", "Fire", {}, {}, "All Recipes Discovered!"},
    };
    Build();
    for (const auto& c : cases) {
        // Replaces the whole list, so no case inherits finds from the one before.
        record->discoveredCombos = c.found;
        // The page is still open from the previous case, so opening must replace the old rows and
        // not add to them.
        page->OpenCompendiumLookup(c.item, false);
        EXPECT_TRUE(page->isOpen) << c.name;
        EXPECT_EQ(RecipeRows(), c.rows) << c.name;
        EXPECT_EQ(FinalLine(), c.finalLine) << c.name;
        Frame();
    }
}

TEST_F(CompendiumPageTest, WithoutSceneControllerEveryRecipeShows) {
    // Has to precede the opening: with no record there is nothing to check finds against, and all
    // five recipes show.
    WithoutRecord();
    Build();
    page->OpenCompendiumLookup("Steam", false);
    EXPECT_EQ(RecipeRows().size(), 5u);
    EXPECT_EQ(FinalLine(), "All Recipes Discovered!");
}

TEST_F(CompendiumPageTest, CustomItemShowsEveryRecipeOfItsWeaponAndCountsNone) {
    auto cw = std::make_shared<itemcreator::CustomWeapon>();
    cw->GUID = "0f8fad5b-d9cb-469f-a165-70867728950e";
    auto item = std::make_shared<CraftItem>();
    item->itemId = cw->GUID;
    item->fullName = "Kettle";
    item->isCustom = true;
    cw->craftItem = item;
    // These combos belong to the weapon and are not in discoveredCombos, yet both rows must show,
    // in the order stored here.
    cw->combos->push_back({"Fire", "Water", cw->GUID});
    cw->combos->push_back({"Stone", "Mud", cw->GUID});
    record->customWeapons[cw->GUID] = cw;
    Build();
    page->OpenCompendiumLookup(cw->GUID, false);
    EXPECT_EQ(page->lookupItemFullName->text, "Kettle");
    EXPECT_EQ(RecipeRows(), (std::vector<std::string>{"Fire + Water", "Stone + Mud"}));
    EXPECT_EQ(FinalLine(), "All Recipes Discovered!");
}

TEST_F(CompendiumPageTest, HiddenInfoHidesOnlyTheNameAndTheDescription) {
    // The second combo uses Steam as an ingredient, so there is a "Used in" row to hold back at
    // first and to show later.
    record->discoveredCombos = {{"Fire", "Water", "Steam"}, {"Fire", "Steam", "Geyser"}};
    Build();
    page->OpenCompendiumLookupWithInfoHidden("Steam");
    EXPECT_EQ(page->lookupItemFullName->text, "???");
    // The space after the question marks is part of the expected text.
    EXPECT_EQ(page->lookupItemDescription->text, "??? ");
    EXPECT_EQ(page->lookupItemIcon->sprite, CraftItem::LoadSpriteFromResources("Steam"));
    EXPECT_EQ(RecipeRows(), (std::vector<std::string>{"Fire + Water"}));
    EXPECT_EQ(FinalLine(), "+4 Undiscovered Recipes");
    EXPECT_EQ(TraitSymbols(), (std::vector<std::string>{"Liquid", "Hot"}));
    // The rows of "Used in" would name the item: they wait for a look with the name shown.
    EXPECT_TRUE(UsedInRows().empty());
    Frame();

    // The record has not changed since the hidden look, so the differences below come from the
    // flag alone.
    page->OpenCompendiumLookup("Steam", false);
    EXPECT_EQ(page->lookupItemFullName->text, "Steam");
    EXPECT_EQ(page->lookupItemDescription->text, cm->GetCraftItem("Steam")->BuildItemDescription());
    EXPECT_EQ(UsedInRows(), (std::vector<std::string>{"Fire + Steam = Geyser"}));
}

TEST_F(CompendiumPageTest, TraitSymbolsSkipEmptyPieces) {
    // Steam's traits are written "Liquid,,Hot,"; Blank has none.
    Build();
    page->OpenCompendiumLookup("Steam", false);
    // Splitting at the commas gives "Liquid", "", "Hot" and ""; the two empty pieces must not
    // become symbols.
    EXPECT_EQ(TraitSymbols(), (std::vector<std::string>{"Liquid", "Hot"}));
    Frame();
    page->OpenCompendiumLookup("Blank", false);
    EXPECT_TRUE(TraitSymbols().empty());
}

TEST_F(CompendiumPageTest, RowsShowTraitsInBracketsAndUnknownIdsAsThemselves) {
    Build();
    // Makes a row straight from the template that SetUp registered, so no page has to be opened.
    GameObject* go = platform::Instantiate(CompendiumManager::kRecipeTemplate, canvas->gameObject());
    auto* row = go->GetComponent<CompendiumLookupRecipe>();
    row->UpdateRecipe("[Liquid]", "Unobtainium");
    EXPECT_EQ(row->comp1Text->text, "[Liquid]");
    // The brackets mark a trait and are not part of the icon's path.
    EXPECT_EQ(row->comp1Image->sprite, platform::AssetStore::Get().LoadSprite("ItemIcons/Traits/Liquid"));
    EXPECT_EQ(row->comp2Text->text, "Unobtainium");
    // Without this the next check could pass with two null sprites, if the fallback icon itself
    // were missing.
    ASSERT_TRUE(row->comp2Image->sprite);
    EXPECT_EQ(row->comp2Image->sprite, platform::AssetStore::Get().LoadSprite("ItemIcons/None"));
    // The row knows only its two ingredients, so the result in its combo stays empty.
    EXPECT_EQ(row->combo, CraftItemCombo("[Liquid]", "Unobtainium", ""));
}

TEST_F(CompendiumPageTest, UsedInListsOnlyDiscoveredRecipes) {
    Build();
    page->OpenCompendiumLookup("Water", false);
    EXPECT_TRUE(UsedInRows().empty());
    // With no rows the whole section is hidden, not just its grid.
    EXPECT_FALSE(page->lookupUsedInSection->activeSelf());
    Frame();

    // Water goes into Fire + Water, Stone + Water, [Hot] + Water and, as a liquid, [Liquid] + Stone.
    record->discoveredCombos = {{"[Liquid]", "Stone", "Steam"}, {"Fire", "Water", "Steam"}, {"Fire", "Mud", "Steam"}};
    page->OpenCompendiumLookup("Water", false);
    // [Liquid] + Stone counts because Water has the Liquid trait, while Fire + Mud does not
    // involve Water. The order is that of the discovered combos, unlike the recipe rows, which
    // follow the catalogue.
    EXPECT_EQ(UsedInRows(), (std::vector<std::string>{"[Liquid] + Stone = Steam", "Fire + Water = Steam"}));
}

TEST_F(CompendiumPageTest, UnknownItemLeavesThePageUnopenedWithEmptyGrids) {
    // Records each event as the item's id and its flag, with "(none)" for a null item.
    std::vector<std::pair<std::string, bool>> calls;
    crafting::CraftManager::onCompendiumLookup.Subscribe(
        [&](crafting::CraftItemPtr item, bool opened) { calls.push_back({item ? item->itemId : "(none)", opened}); });
    record->discoveredCombos = {{"Fire", "Water", "Steam"}};
    Build();
    // Fills the grids first, so the failed lookup below has old rows to clear.
    page->OpenCompendiumLookup("Steam", false);
    page->CloseCompendiumLookup();
    page->OpenCompendiumLookup("Unobtainium", false);
    EXPECT_FALSE(page->isOpen);
    EXPECT_TRUE(RecipeRows().empty());
    EXPECT_EQ(FinalLine(), "(none)");
    EXPECT_TRUE(TraitSymbols().empty());
    using Calls = std::vector<std::pair<std::string, bool>>;
    // The failed lookup still raises the event with true, though the page stays closed, so a
    // listener has to check the item for null before relying on the flag.
    EXPECT_EQ(calls, (Calls{{"Steam", true}, {"Steam", false}, {"(none)", true}}));
}

TEST_F(CompendiumPageTest, DraggingThePageFarEnoughToTheRightClosesIt) {
    struct Case {
        float pageX;  // where the drag has put the page (it rests at 100)
        bool closes;
    };
    // The limit is 300, inclusive, and a drag to the left does not close the page.
    const Case cases[] = {{300, true}, {299.9f, false}, {450, true}, {-120, false}};
    Build();
    for (const auto& c : cases) {
        page->OpenCompendiumLookup("Steam", false);
        Frame();
        // The case before has moved the content, so this also checks that opening brings the page
        // back to rest.
        ASSERT_FLOAT_EQ(page->LookupBackgroundLocalX(), 100);
        // The content's position is an offset from rest: for a page at 300 it is 300 - 100 = 200.
        page->lookupScrollRect->content->anchoredPosition.x = c.pageX - 100;
        Frame();
        EXPECT_EQ(page->isOpen, !c.closes) << c.pageX;
        if (c.closes) {
            EXPECT_FLOAT_EQ(page->lookupLayoutGroup->padding.left, 299);
        }
        // Also runs when the drag has already closed the page, so closing twice must do no harm.
        page->CloseCompendiumLookup();
        Frame();
    }
}

TEST_F(CompendiumPageTest, PreviewFiresTheItemsWeaponOnlyWhileThePageShows) {
    Build();
    ASSERT_TRUE(page->lookupPreview);
    // The raw pointer is read again after the page closes, so the stage has to be switched off and
    // not destroyed.
    GameObject* stage = page->lookupPreview->stageRoot.get();
    ASSERT_TRUE(stage);
    EXPECT_FALSE(stage->activeSelf());  // a closed page costs nothing

    page->OpenCompendiumLookup("Steam", false);
    Frame();
    EXPECT_TRUE(stage->activeSelf());
    EXPECT_TRUE(page->lookupPreview->stage->isFiring);
    // Both pointers are checked before the weapon's name is read through them.
    ASSERT_TRUE(combat::Player::instance && combat::Player::instance->currentWeapon);
    EXPECT_EQ(combat::Player::instance->currentWeapon->name, "Steam");

    page->CloseCompendiumLookup();
    Frame(30);  // slid away
    EXPECT_FALSE(stage->activeSelf());
}

}  // namespace
}  // namespace wexo::compendium::testing
