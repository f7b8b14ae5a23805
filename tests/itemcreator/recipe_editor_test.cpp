// The recipes tab: a recipe is two different items that make nothing yet and that this weapon does not list;
// each refusal shows its window and adds nothing.
#include <gtest/gtest.h>

#include "compendium/compendium_lookup_recipe.h"
#include "item_creator_scene_fixture.h"
#include "itemcreator/item_creator_compendium_slot.h"

using namespace wexo;
using namespace wexo::itemcreator;
using Result = ItemCreatorRecipeManager::AddResult;

namespace {

class RecipeEditorTest : public scene_testing::ItemCreatorSceneTest {
protected:
    // Both managers are fetched after Open, once the screen that provides them is there.
    void SetUp() override {
        ItemCreatorSceneTest::SetUp();
        Open();
        recipes = ItemCreatorRecipeManager::instance;
        cm = crafting::CraftManager::instance;
    }
    void NewWeapon() {
        ItemCreatorManager::instance->CreateNewCustomWeapon();
        ItemCreatorUIManager::instance->SwitchToTab("Recipes");
        Frame();
    }
    // Fills both slots as the player would and returns the outcome, so one call covers a whole
    // attempt. It replaces whatever an earlier attempt left in the slots.
    Result Try(const std::string& a, const std::string& b) {
        recipes->slot1->UpdateItem(cm->GetCraftItem(a));
        recipes->slot2->UpdateItem(cm->GetCraftItem(b));
        return recipes->TryCreateNewRecipe();
    }
    // Without this, a window left open by one case could satisfy the check of the next.
    void CloseWindows() {
        for (auto* w : {recipes->messageWindowTwoOfTheSame, recipes->messageWindowExistingRecipe, recipes->messageWindowDuplicateRecipe})
            w->SetActive(false);
    }
    ItemCreatorRecipeManager* recipes = nullptr;
    crafting::CraftManager* cm = nullptr;
};

TEST_F(RecipeEditorTest, EachRefusalShowsItsOwnWindowAndAddsNothing) {
    auto other = Stored("Sunblade");
    // The recipe belongs to another stored weapon and is listed as Plasma + Wood, while the case
    // below tries Wood + Plasma. The lookup therefore has to ignore the order and cover other
    // custom weapons.
    other->combos->push_back({"Plasma", "Wood", other->GUID});
    NewWeapon();
    struct Case {
        const char* a;
        const char* b;
        Result result;
        const char* window;
    };
    // The order matters: Forge + Fire is a duplicate only because Fire + Forge was added just
    // before it.
    const Case cases[] = {
        {"Plasma", "Plasma", Result::TwoOfTheSame, "MessageWindowTwoOfTheSame"},
        {"Fire", "Electricity", Result::ExistingRecipe, "MessageWindowExistingRecipe"},
        {"Wood", "Plasma", Result::ExistingRecipe, "MessageWindowExistingRecipe"},  // another custom weapon's
        {"Fire", "Forge", Result::Added, nullptr},
        {"Forge", "Fire", Result::DuplicateRecipe, "MessageWindowDuplicateRecipe"},
    };
    for (const auto& c : cases) {
        CloseWindows();
        EXPECT_EQ(Try(c.a, c.b), c.result) << c.a << " + " << c.b;
        if (c.window) {
            EXPECT_TRUE(Find(c.window)) << c.a << " + " << c.b;
            EXPECT_EQ(recipes->slot1->craftItem->itemId, c.a) << "the slots keep their items";
        } else {
            EXPECT_FALSE(recipes->slot1->craftItem) << "an added recipe clears the slots";
        }
    }
    // Of the five attempts only one was accepted, so the rows, the weapon's list and the displayed
    // totals must all show a single recipe.
    EXPECT_EQ(recipes->rows().size(), 1u);
    ASSERT_EQ(Editing()->combos->size(), 1u);
    EXPECT_EQ(TextOf("TotalRecipesNum"), "1");
    EXPECT_EQ(TextOf("MinElementNum"), "2");
    EXPECT_EQ(TextOf("PowerBudgetNum"), "200");

    // The last refusal left both slots filled, so emptying one is enough to reach the check for an
    // empty slot.
    recipes->slot2->Clear();
    EXPECT_EQ(recipes->TryCreateNewRecipe(), Result::SlotEmpty);
}

TEST_F(RecipeEditorTest, AStoredWeaponsOwnRecipesAreAlreadyConsulted) {
    auto stored = Stored("Spark Fork");
    ItemCreatorManager::instance->EditCustomWeapon(stored);
    Frame();
    // On a new weapon the reversed pair is reported as a duplicate. Here the first recipe is
    // already known to crafting, and that check wins over the one for the weapon's own list.
    EXPECT_EQ(Try("Fire", "Forge"), Result::Added);
    // Added at once to the stored weapon's recipes, which crafting consults.
    EXPECT_EQ(Try("Forge", "Fire"), Result::ExistingRecipe);
    EXPECT_EQ(cm->FindComboResult("Forge", "Fire")->itemResultId, stored->GUID);
}

TEST_F(RecipeEditorTest, RemovingARowRemovesThePairInBothOrders) {
    auto stored = Stored("Twin");
    // The same pair is stored in both orders, with a third recipe beside it that must survive the
    // removal.
    stored->combos->push_back({"Fire", "Forge", stored->GUID});
    stored->combos->push_back({"Forge", "Fire", stored->GUID});
    stored->combos->push_back({"Water", "Forge", stored->GUID});
    ItemCreatorManager::instance->EditCustomWeapon(stored);
    ItemCreatorUIManager::instance->SwitchToTab("Recipes");
    Frame();
    ASSERT_EQ(recipes->rows().size(), 3u);
    // Row 0 is Fire + Forge. Its click takes away one row but two stored entries, so two rows
    // remain while the weapon's list holds only Water + Forge. The displayed total follows the
    // rows.
    Click("RecipeRow_0/DeleteRecipeButton");
    Frame();
    EXPECT_EQ(recipes->rows().size(), 2u);
    ASSERT_EQ(stored->combos->size(), 1u);
    EXPECT_EQ((*stored->combos)[0].item1Id, "Water");
    EXPECT_EQ(TextOf("TotalRecipesNum"), "2");

    // Saving hands the rows to the weapon with the weapon as their result.
    ItemCreatorManager::instance->SaveCurrentWeapon();
    auto combos = recipes->GetCraftItemCombos();
    ASSERT_EQ(combos.size(), 2u);
    for (const auto& c : combos) EXPECT_EQ(c.itemResultId, stored->GUID);
    // Saving rebuilds the list from the two remaining rows, so its size goes from 1 back to 2.
    EXPECT_EQ(stored->combos->size(), 2u);
}

}  // namespace
