// The templates the compendium copies: trait chips, recipe rows, the closing line and "Used in" rows of
// the page; categories, entries and spacers of the lists.
#include <string>

#include "compendium/compendium_category_manager.h"
#include "compendium/compendium_list_item_manager.h"
#include "compendium/compendium_list_manager.h"
#include "compendium/compendium_look.h"
#include "compendium/compendium_lookup_recipe.h"
#include "compendium/compendium_lookup_trait.h"
#include "compendium/compendium_manager.h"
#include "compendium/compendium_panels.h"
#include "compendium/compendium_used_in_row.h"
#include "compendium/panel_parts.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/theme.h"
#include "platform/ui/ui_factory.h"
#include "shell/main_menu_widgets.h"

namespace wexo::compendium {

using namespace wexo::platform;
namespace theme = platform::ui::theme;
namespace widgets = shell::widgets;
using ui::TextAnchor;
using widgets::Box;

namespace {

ui::RectTransform* R(GameObject* go) { return widgets::RectOf(go); }

// An icon and a name side by side in the span [from, to] of the parent's width.
struct IconName {
    ui::Image* image;
    ui::Label* name;
};
// Pins the icon to the span's left edge, centred in height, and gives the text what is left after
// a gap of 12: with an icon of 70 the text starts at 82 and is 82 narrower than the span. The
// prefix names the children, so "Comp1" gives "Comp1Image" and "Comp1Text". Both are returned for
// the caller to wire into its row component.
IconName IconAndName(GameObject* parent, const std::string& prefix, float from, float to, float icon, float textSize) {
    auto* span = Area(parent, prefix, {from, 0}, {to, 1}, {0.5f, 0.5f});
    auto* iconGo = Box(span, prefix + "Image", {0, 0.5f}, {icon, icon}, {0, 0});
    R(iconGo)->pivot = {0, 0.5f};
    auto* image = iconGo->AddComponent<ui::Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    auto* textGo = Area(span, prefix + "Text", {0, 0}, {1, 1}, {0, 0.5f}, {-(icon + 12), 0}, {icon + 12, 0});
    auto* label = textGo->AddComponent<ui::Label>();
    label->fontSize = textSize;
    label->color = theme::kText;
    label->alignment = TextAnchor::MiddleLeft;
    // Long names wrap first and also shrink, down to size 16, to stay inside the row.
    label->wordWrap = true;
    label->autoSize = true;
    label->fontSizeMin = 16;
    label->fontSizeMax = textSize;
    label->richText = false;  // player-made names are shown as typed
    return {image, label};
}

// Centres the sign on a fraction of the parent's width, so it has to fall in the gap between two
// spans: the recipe row's plus at 0.5 sits between spans that end at 0.46 and start at 0.54.
ui::Label* Sign(GameObject* parent, const std::string& name, const char* sign, float anchorX) {
    auto* label = widgets::Text(parent, name, sign, theme::kTextTitle * 0.7f, theme::kTextMuted, TextAnchor::MiddleCenter,
                                {anchorX, 0.5f}, {50, 80});
    label->bold = true;
    return label;
}

// Returns the card so that the caller can choose whether it takes touches or serves as a button's
// target.
ui::Image* RowCard(GameObject* go) {
    auto* card = widgets::Card(go, look::kCard, theme::kRadius, false);
    card->outlineColor = look::kEntryLine;
    card->outlineWidth = 2;
    return card;
}

// --- the page ----------------------------------------------------------------------------------------------

GameObject* TraitTemplate(GameObject* parent) {
    auto* go = ui::CreateUiObject("LookupTrait", parent);
    R(go)->sizeDelta = {180, 56};
    // A radius of 28 is half the chip's height of 56, which makes its ends round.
    auto* chip = widgets::Card(go, look::kWell, 28, false);
    chip->raycastTarget = false;
    auto* trait = go->AddComponent<CompendiumLookupTrait>();
    // The symbol covers 8 to 52 from the left, and the name starts at 60, again with a gap of 8.
    auto* symbol = Box(go, "TraitSymbol", {0, 0.5f}, {44, 44}, {8, 0});
    R(symbol)->pivot = {0, 0.5f};
    trait->traitSymbol = symbol->AddComponent<ui::Image>();
    trait->traitSymbol->preserveAspect = true;
    trait->traitSymbol->raycastTarget = false;
    trait->traitName = widgets::Text(go, "TraitName", "", theme::kTextSmall - 2, theme::kText, TextAnchor::MiddleLeft,
                                     {0, 0.5f}, {118, 50}, {60, 0});
    R(trait->traitName->gameObject())->pivot = {0, 0.5f};
    // A trait name stays on one line and shrinks down to size 14 instead of wrapping out of the
    // chip.
    trait->traitName->wordWrap = false;
    trait->traitName->autoSize = true;
    trait->traitName->fontSizeMin = 14;
    trait->traitName->fontSizeMax = theme::kTextSmall - 2;
    return go;
}

GameObject* RecipeTemplate(GameObject* parent) {
    auto* go = ui::CreateUiObject("LookupRecipe", parent);
    R(go)->sizeDelta = {1000, look::kRowHeight};
    // The column that holds the row controls its children's size, so the height has to be given as
    // a layout size as well; sizeDelta alone would be overwritten.
    Sized(go, -1, look::kRowHeight);
    // This row has no action of its own, so touches go through to the scroll view behind it.
    RowCard(go)->raycastTarget = false;
    auto* row = go->AddComponent<CompendiumLookupRecipe>();
    auto inner = ui::CreateUiObject("Parts", go);
    R(inner)->Stretch(18, 8, 18, 8);
    // Both ingredients get equal spans of 0.46 of the width, with the plus sign in the 0.08
    // between them.
    auto first = IconAndName(inner, "Comp1", 0, 0.46f, 70, theme::kTextSmall + 2);
    Sign(inner, "PlusSign", "+", 0.5f);
    auto second = IconAndName(inner, "Comp2", 0.54f, 1, 70, theme::kTextSmall + 2);
    row->comp1Image = first.image;
    row->comp1Text = first.name;
    row->comp2Image = second.image;
    row->comp2Text = second.name;
    return go;
}

GameObject* FinalTextTemplate(GameObject* parent) {
    auto* go = ui::CreateUiObject("LookupRecipeFinalText", parent);
    R(go)->sizeDelta = {1000, 64};
    Sized(go, -1, 64);
    auto* label = go->AddComponent<ui::Label>();
    label->fontSize = theme::kTextBody - 2;
    label->italic = true;
    label->color = theme::kTextMuted;
    label->alignment = TextAnchor::MiddleLeft;
    return go;
}

// Two components share the row's object: CompendiumLookupRecipe shows the ingredients exactly as
// in a recipe row, and CompendiumUsedInRow passes them on to it and shows the result itself. The
// three names share the width as 0 to 0.3, 0.345 to 0.645 and 0.69 to 1, so icons and text are
// smaller than in the recipe row.
GameObject* UsedInTemplate(GameObject* parent) {
    auto* go = ui::CreateUiObject("UsedInRow", parent);
    R(go)->sizeDelta = {1000, look::kRowHeight};
    Sized(go, -1, look::kRowHeight);
    // Unlike in the recipe row, the card's raycastTarget isn't switched off, because the button
    // below needs it to be hit.
    auto* card = RowCard(go);
    auto* used = go->AddComponent<CompendiumUsedInRow>();
    auto* ingredients = go->AddComponent<CompendiumLookupRecipe>();
    auto* inner = ui::CreateUiObject("Parts", go);
    R(inner)->Stretch(16, 8, 16, 8);
    auto first = IconAndName(inner, "Comp1", 0, 0.3f, 60, theme::kTextSmall);
    Sign(inner, "PlusSign", "+", 0.32f);
    auto second = IconAndName(inner, "Comp2", 0.345f, 0.645f, 60, theme::kTextSmall);
    Sign(inner, "EqualsSign", "=", 0.667f);
    auto result = IconAndName(inner, "Result", 0.69f, 1, 60, theme::kTextSmall);
    ingredients->comp1Image = first.image;
    ingredients->comp1Text = first.name;
    ingredients->comp2Image = second.image;
    ingredients->comp2Text = second.name;
    used->ingredients = ingredients;
    used->resultImage = result.image;
    used->resultText = result.name;
    result.name->bold = true;
    // The whole row is the button: its result's page opens.
    auto* button = go->AddComponent<ui::Button>();
    button->targetGraphic = card;
    // Holds a Ref and tests it at the tap, so a row that has been destroyed by then opens nothing.
    // Opening another page replaces the rows, which makes a plain pointer risky here.
    button->onClick.Subscribe([used = Ref<CompendiumUsedInRow>(used)] {
        widgets::PlayClick();
        if (auto* u = used.get()) u->OpenResultLookup();
    });
    return go;
}

// --- the lists ---------------------------------------------------------------------------------------------

GameObject* ListItemTemplate(GameObject* parent) {
    auto* go = ui::CreateUiObject("ListItem", parent);
    R(go)->sizeDelta = look::kEntrySize;
    auto* card = RowCard(go);
    auto* entry = go->AddComponent<CompendiumListItemManager>();
    auto* icon = Box(go, "ItemImage", {0.5f, 1}, {96, 96}, {0, -12});
    R(icon)->pivot = {0.5f, 1};
    entry->itemImage = icon->AddComponent<ui::Image>();
    entry->itemImage->preserveAspect = true;
    entry->itemImage->raycastTarget = false;

    // The order of the children matters: the grey cover is made after the icon and before the
    // name, so it hides the icon while the name is drawn on top.
    auto* grey = widgets::Fill(go, "GreyOutImage");
    entry->greyOutImage = widgets::Card(grey, look::kGreyOut, theme::kRadius, false);
    entry->greyOutImage->raycastTarget = false;
    // A child of the cover, so the two are shown and hidden together. It has the icon's size and
    // offset, 96 by 96 and 12 from the top, and so stands exactly where the icon would.
    auto* mark = widgets::Text(grey, "UnknownMark", "?", theme::kTextTitle * 1.1f, theme::kTextLight.WithAlpha(0.8f),
                               TextAnchor::MiddleCenter, {0.5f, 1}, {96, 96}, {0, -12});
    R(mark->gameObject())->pivot = {0.5f, 1};
    mark->bold = true;
    grey->SetActive(false);

    // Twelve less than the entry's width leaves 6 free on each side, the same as below the name.
    entry->itemNameTMP = widgets::Text(go, "ItemName", "", theme::kTextSmall - 4, theme::kText, TextAnchor::MiddleCenter,
                                       {0.5f, 0}, {look::kEntrySize.x - 12, 40}, {0, 6});
    R(entry->itemNameTMP->gameObject())->pivot = {0.5f, 0};
    entry->itemNameTMP->wordWrap = false;
    entry->itemNameTMP->autoSize = true;
    entry->itemNameTMP->fontSizeMin = 13;
    entry->itemNameTMP->fontSizeMax = theme::kTextSmall - 4;
    entry->itemNameTMP->richText = false;

    auto* button = go->AddComponent<ui::Button>();
    button->targetGraphic = card;
    button->onClick.Subscribe([entry = Ref<CompendiumListItemManager>(entry)] {
        // An entry not yet discovered gives neither a sound nor a page. The check runs at each
        // click, so an entry discovered later responds without being built again.
        if (auto* e = entry.get(); e && e->isDiscovered()) {
            widgets::PlayClick();
            e->OpenCompendiumLookup();
        }
    });

    // Made last, so it lies above the card and takes its own clicks instead of opening the entry's
    // page.
    auto* edit = widgets::MakeButton(go, "EditButton", "Edit", theme::kPrimary, {1, 1}, {70, 40}, {-4, -4},
                                     [entry = Ref<CompendiumListItemManager>(entry)] {
                                         if (auto* e = entry.get()) e->SelectItemForCustomItemEditing();
                                     }, theme::kTextSmall - 6);
    R(edit->gameObject())->pivot = {1, 1};
    entry->editButton = edit->gameObject();
    // Starts hidden; the entry reaches it through editButton to show it where editing is offered.
    edit->gameObject()->SetActive(false);
    return go;
}

// Stacks the title, the grid of entries and the text for an empty category. Widths and heights
// aren't force-expanded, so the category is as wide as its entries need.
GameObject* CategoryTemplate(GameObject* parent) {
    auto* go = ui::CreateUiObject("Category", parent);
    R(go)->sizeDelta = {400, 800};
    auto* column = go->AddComponent<ui::VerticalLayoutGroup>();
    column->spacing = 12;
    column->padding = {8, 8, 4, 8};
    column->childControlWidth = true;
    column->childControlHeight = true;
    column->childForceExpandWidth = false;
    column->childForceExpandHeight = false;
    auto* category = go->AddComponent<CompendiumCategoryManager>();

    auto* title = ui::CreateUiObject("TitleArea", go);
    R(title)->sizeDelta = {300, 64};
    category->categoryTitleAreaLayoutEle = Sized(title, -1, 64);
    category->categoryTitleAreaLayoutEle->flexibleHeight = 0;  // the grid below keeps its place
    auto* row = title->AddComponent<ui::HorizontalLayoutGroup>();
    // Read from the category's own field, so the layout and any width the category works out from
    // that field agree.
    row->spacing = category->categoryImageNameSpacing;
    row->childControlWidth = true;
    row->childControlHeight = true;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = true;
    row->childAlignment = TextAnchor::MiddleLeft;

    auto* symbol = ui::CreateUiObject("CategoryImage", title);
    category->categoryImageRect = R(symbol);
    category->categoryImageRect->sizeDelta = {56, 56};
    auto* symbolSize = Sized(symbol, 56, 56);
    // The minimum width keeps a long category name from squeezing the symbol.
    symbolSize->minWidth = 56;
    category->categoryImage = symbol->AddComponent<ui::Image>();
    category->categoryImage->preserveAspect = true;
    category->categoryImage->raycastTarget = false;
    // Hidden until a category has a symbol to show. A layout group skips inactive children, so
    // without one the name starts at the left edge with no gap.
    symbol->SetActive(false);

    auto* nameGo = ui::CreateUiObject("CategoryName", title);
    category->categoryNameTMP = nameGo->AddComponent<ui::Label>();
    category->categoryNameTMP->fontSize = theme::kTextBody + 4;
    category->categoryNameTMP->bold = true;
    category->categoryNameTMP->color = theme::kText;
    category->categoryNameTMP->alignment = TextAnchor::MiddleLeft;
    category->categoryNameTMP->wordWrap = false;
    category->categoryNameLayoutEle = nameGo->AddComponent<ui::LayoutElement>();

    auto* gridGo = ui::CreateUiObject("ItemGrid", go);
    auto* grid = gridGo->AddComponent<ui::GridLayoutGroup>();
    grid->cellSize = look::kEntrySize;
    grid->spacing = {look::kEntrySpacing, look::kEntrySpacing};
    // The number of rows is fixed, so more entries add columns and the category grows to the
    // right. With the vertical start axis, entry i counted from 0 goes to column i / kEntryRows
    // and row i % kEntryRows; if there were 4 rows, entry 5 would be second in the second column.
    grid->constraint = ui::GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = look::kEntryRows;
    grid->startAxis = ui::GridLayoutGroup::Axis::Vertical;  // columns read top to bottom, like a dictionary
    category->categoryItemGrid = grid;

    category->emptyText = widgets::Text(go, "EmptyText", "Nothing here yet.", theme::kTextBody, theme::kTextMuted,
                                        TextAnchor::UpperLeft, {0, 1}, {640, 120});
    // Gives the text a layout size of its own, so a category without entries still has a width of
    // 640.
    Sized(category->emptyText->gameObject(), 640, 120);
    category->emptyText->italic = true;
    category->emptyText->gameObject()->SetActive(false);
    return go;
}

GameObject* AreaSpacerTemplate(GameObject* parent) {
    auto* go = ui::CreateUiObject("AreaSpacer", parent);
    R(go)->sizeDelta = {44, 760};
    Sized(go, 44, 760);
    // The line is centred, leaving 20 of the 44 free on each side and 30 of the 760 above and
    // below.
    auto* line = Box(go, "Line", {0.5f, 0.5f}, {4, 700});
    auto* image = widgets::Card(line, look::kWellLine, 2, false);
    image->raycastTarget = false;
    return go;
}

}  // namespace

// Ties each template name to the function that builds it. The names are the managers' own
// constants, which also serve as defaults of the page's template fields, so a name changed there
// stays matched here. Registration has to come before the first row, category or entry is created
// by name.
void RegisterCompendiumTemplates() {
    auto& templates = Engine::Get().templates;
    templates.Register(CompendiumManager::kTraitTemplate, TraitTemplate);
    templates.Register(CompendiumManager::kRecipeTemplate, RecipeTemplate);
    templates.Register(CompendiumManager::kFinalTextTemplate, FinalTextTemplate);
    templates.Register(CompendiumManager::kUsedInTemplate, UsedInTemplate);
    templates.Register(CompendiumCategoryManager::kItemTemplate, ListItemTemplate);
    templates.Register(CompendiumListManager::kCategoryTemplate, CategoryTemplate);
    templates.Register(CompendiumListManager::kAreaSpacerTemplate, AreaSpacerTemplate);
}

}  // namespace wexo::compendium
