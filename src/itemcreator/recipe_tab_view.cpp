// The recipes tab: the two ingredient slots with the add button, the weapon's recipes as rows, the three
// numbers, and the three message windows of the refused pairs.
#include "itemcreator/creator_widgets.h"
#include "itemcreator/item_creator_recipe_manager.h"
#include "itemcreator/item_creator_views.h"
#include "platform/core/engine.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/theme.h"

namespace wexo::itemcreator {

using namespace wexo::platform;
namespace theme = platform::ui::theme;
namespace widgets = shell::widgets;
using ui::TextAnchor;
using Mode = ItemCreatorCompendiumSlot::CompendiumMode;

namespace {

ui::RectTransform* R(GameObject* go) { return widgets::RectOf(go); }

// Adds one row, caption on the left and value on the right, and returns only the value label,
// which starts empty. Rows further down the card need a more negative y.
ui::Label* Number(GameObject* card, const std::string& name, const std::string& caption, float y) {
    creator::Caption(card, name + "Caption", caption, {0, 1}, {300, 50}, {30, y});
    auto* value = widgets::Text(card, name, "", theme::kTextTitle * 0.8f, theme::kText, TextAnchor::MiddleRight, {1, 1},
                                {120, 50}, {-30, y});
    // With the pivot in the top right corner, {-30, y} places that corner, so the value ends 30
    // inside the card's right edge whatever its width.
    R(value->gameObject())->pivot = {1, 1};
    value->bold = true;
    return value;
}

}  // namespace

// Builds the widgets and stores those the manager works with in the fields of a new
// ItemCreatorRecipeManager, which is returned. The component is added to `managers`, not to the
// window that is switched off below.
ItemCreatorRecipeManager* BuildRecipeTab(GameObject* windowsArea, GameObject* canvas, GameObject* managers) {
    Engine::BuildScope build;
    auto* window = widgets::Fill(windowsArea, "Recipes");
    auto* recipes = managers->AddComponent<ItemCreatorRecipeManager>();
    recipes->recipeTemplate = kRecipeRowTemplate;

    auto* add = creator::Section(window, "NewRecipeCard", "New recipe", {0, 1}, {820, 250}, {0, 0});
    // Across the card from its left edge: slot 30 to 180, plus sign 210 to 270, slot 300 to 450,
    // button 500 to 750 of 820. Widening one means moving all that follows.
    recipes->slot1 = creator::ItemSlot(add, "Slot1", {0, 0}, {150, 150}, {30, 24}, Mode::AllItems,
                                       "The first ingredient: press to pick it from the compendium.");
    widgets::Text(add, "PlusSign", "+", theme::kTextTitle, theme::kTextMuted, TextAnchor::MiddleCenter, {0, 0}, {60, 150}, {210, 24});
    // The bottom left pivot makes {210, 24} the place of that corner; a centred pivot would put
    // the sign 30 further left and 75 lower.
    R(add->Find("PlusSign"))->pivot = {0, 0};
    recipes->slot2 = creator::ItemSlot(add, "Slot2", {0, 0}, {150, 150}, {300, 24}, Mode::AllItems,
                                       "The second ingredient: press to pick it from the compendium.");
    // The handler captures nothing and looks the manager up at each press, so a press without an
    // instance does nothing.
    creator::SmallButton(add, "AddRecipeButton", "Add recipe", theme::kPrimary, {0, 0}, {250, 80}, {500, 60},
                         [] {
                             if (auto* m = ItemCreatorRecipeManager::instance) m->TryCreateNewRecipe();
                         }, "Crafting these two items on the board will make your weapon.");

    auto* facts = creator::Section(window, "RecipeFactsCard", "About recipes", {1, 1}, {420, 250}, {0, 0});
    // Rows are 56 apart and 50 high, so the last value ends 242 below the top of the 250 high
    // card.
    recipes->minElementNum = Number(facts, "MinElementNum", "Ingredients per recipe", -80);
    recipes->totalRecipesNum = Number(facts, "TotalRecipesNum", "Recipes", -136);
    recipes->powerBudgetNum = Number(facts, "PowerBudgetNum", "Power budget", -192);

    auto* list = creator::Section(window, "RecipeListCard", "Recipes of this weapon", {0.5f, 0}, {1260, 498}, {0, 0});
    // Of the card's 498, the area takes 410 and the margin below it 18, which leaves 70 at the top
    // for the heading.
    auto* area = widgets::Box(list, "RecipeListArea", {0.5f, 0}, {1220, 410}, {0, 18});
    R(area)->pivot = {0.5f, 0};
    recipes->recipeListParent = creator::ScrollList(area, "RecipeList", 0, 1, {}, 10);
    auto* empty = widgets::Text(area, "EmptyRecipeText", "No recipe yet: pick two items above and press \"Add recipe\".",
                                theme::kTextBody - 4, theme::kTextMuted, TextAnchor::MiddleCenter, {0.5f, 0.5f}, {1100, 120});
    empty->italic = true;
    recipes->emptyListText = empty->gameObject();
    // The tab starts hidden; the message windows below go on the canvas, so this does not hide
    // them.
    window->SetActive(false);

    recipes->messageWindowTwoOfTheSame =
        creator::MessageWindow(canvas, "MessageWindowTwoOfTheSame", "Two different items, please",
                               "A recipe combines two different items. Pick another item for one of the slots.");
    recipes->messageWindowExistingRecipe =
        creator::MessageWindow(canvas, "MessageWindowExistingRecipe", "Those two already make something",
                               "Crafting these two items already gives another item (maybe one of your own weapons). "
                               "Pick a pair that makes nothing yet.");
    recipes->messageWindowDuplicateRecipe =
        creator::MessageWindow(canvas, "MessageWindowDuplicateRecipe", "Already on the list",
                               "This weapon already has a recipe with these two items.");
    return recipes;
}

}  // namespace wexo::itemcreator
