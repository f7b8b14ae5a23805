// The compendium page as a panel over the scene: a dimmed view that is dragged sideways, holding the
// page card: the icon, name, traits, description and preview on the left, the recipes and "Used in" on
// the right in a column that scrolls on its own.
#include <string>

#include "compendium/compendium_look.h"
#include "compendium/compendium_manager.h"
#include "compendium/compendium_panels.h"
#include "compendium/lookup_preview.h"
#include "compendium/panel_parts.h"
#include "compendium/slide_in_panel.h"
#include "platform/core/engine.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"
#include "platform/ui/nested_scroll_rect.h"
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

constexpr const char* kOpenEvent = "event:/Sound Effects/UI/PageOpen";
constexpr const char* kCloseEvent = "event:/Sound Effects/UI/PageClose";
constexpr float kCardWidth = 1796;
constexpr float kLeftColumn = 640;
constexpr float kInset = 48;

ui::RectTransform* R(GameObject* go) { return widgets::RectOf(go); }

// A box pinned to the card's top-left corner: x to the right, y down from the top.
GameObject* TopLeft(GameObject* parent, const std::string& name, Vec2 size, float x, float y) {
    // UI y grows upwards, so the distance down from the top is negated: the icon well at x 48, y
    // 48 gets the position {48, -48}.
    auto* go = Box(parent, name, {0, 1}, size, {x, -y});
    // With the pivot in the same corner as the anchor, the position names the box's top-left
    // corner. With another pivot the offsets in the columns below would no longer be margins.
    R(go)->pivot = {0, 1};
    return go;
}

// Stacks children at full width and at their own preferred height. Height isn't force-expanded, so
// a short list stays packed instead of spreading its rows apart.
ui::VerticalLayoutGroup* Column(GameObject* go, float spacing) {
    auto* column = go->AddComponent<ui::VerticalLayoutGroup>();
    column->spacing = spacing;
    column->childControlWidth = true;
    column->childControlHeight = true;
    column->childForceExpandWidth = true;
    column->childForceExpandHeight = false;
    return column;
}

ui::Label* Heading(GameObject* parent, const std::string& name, const std::string& text) {
    auto* go = ui::CreateUiObject(name, parent);
    // Only the height is fixed here; the width comes from the column that holds the heading.
    Sized(go, -1, 60);
    auto* label = go->AddComponent<ui::Label>();
    label->text = text;
    label->fontSize = theme::kTextBody + 4;
    label->bold = true;
    label->color = theme::kText;
    label->alignment = TextAnchor::MiddleLeft;
    return label;
}

// Places everything at fixed offsets from the card's top-left corner and stores each part in the
// page's fields for the manager to fill. Going down: the name ends at 180, the traits run from 192
// to 316, the description from 340 to 540 and the preview from 568 to 952, which leaves the 48
// inset below on a card 1000 high. Changing one height means moving whatever lies under it.
void BuildLeftColumn(CompendiumManager* page, GameObject* card) {
    auto* iconWell = TopLeft(card, "LookupIconWell", {240, 240}, kInset, kInset);
    auto* well = widgets::Card(iconWell, look::kWell, theme::kRadiusLarge, false);
    well->outlineColor = look::kWellLine;
    well->outlineWidth = 3;
    well->raycastTarget = false;
    page->lookupItemIcon = widgets::Fill(iconWell, "LookupItemIcon", 24)->AddComponent<ui::Image>();
    page->lookupItemIcon->preserveAspect = true;
    page->lookupItemIcon->raycastTarget = false;

    // The name and traits start at 48 + 240 + 28 = 316 and are 640 - 268 = 372 wide, so they end
    // at 688, level with the right edge of the description and preview.
    const float besideX = kInset + 240 + 28, besideW = kLeftColumn - 240 - 28;
    auto* nameGo = TopLeft(card, "LookupItemFullName", {besideW, 132}, besideX, kInset);
    page->lookupItemFullName = nameGo->AddComponent<ui::Label>();
    page->lookupItemFullName->fontSize = theme::kTextTitle;
    page->lookupItemFullName->bold = true;
    page->lookupItemFullName->color = theme::kText;
    page->lookupItemFullName->alignment = TextAnchor::LowerLeft;
    // A long name shrinks to fit its box, down to size 30.
    page->lookupItemFullName->autoSize = true;
    page->lookupItemFullName->fontSizeMin = 30;
    page->lookupItemFullName->fontSizeMax = theme::kTextTitle;
    page->lookupItemFullName->richText = false;

    auto* traits = TopLeft(card, "LookupTraitGrid", {besideW, 124}, besideX, kInset + 144);
    auto* grid = traits->AddComponent<ui::GridLayoutGroup>();
    // Two cells and the gap take 350 of the 372 width, and two rows take 122 of the 124 height, so
    // the box has room for four traits.
    grid->cellSize = {170, 56};
    grid->spacing = {10, 10};
    grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    page->lookupTraitGrid = traits;

    auto* description = TopLeft(card, "LookupItemDescription", {kLeftColumn, 200}, kInset, kInset + 292);
    page->lookupItemDescription = description->AddComponent<ui::Label>();
    page->lookupItemDescription->fontSize = theme::kTextBody - 4;
    page->lookupItemDescription->color = theme::kText;
    page->lookupItemDescription->alignment = TextAnchor::UpperLeft;
    page->lookupItemDescription->autoSize = true;
    page->lookupItemDescription->fontSizeMin = 20;
    page->lookupItemDescription->fontSizeMax = theme::kTextBody - 4;
    page->lookupItemDescription->richText = false;

    // The preview: the weapon firing on the test stage, drawn into this picture.
    auto* frame = TopLeft(card, "LookupPreviewFrame", {kLeftColumn, 384}, kInset, kInset + 520);
    auto* frameCard = widgets::Card(frame, theme::kPanelDark, theme::kRadius, false);
    frameCard->raycastTarget = false;
    page->lookupPreview = LookupPreview::AddTo(frame, widgets::Fill(frame, "LookupPreviewImage", 10));
}

void BuildRightColumn(CompendiumManager* page, GameObject* card) {
    // The column starts at 48 + 640 + 56 = 744. Its top at 128 clears the close button and hint,
    // which end 112 below the card's top.
    const float x = kInset + kLeftColumn + 56, top = kInset + 80;
    // The anchors span the whole card, so the size is what is taken off it: 744 + 48 = 792 in
    // width and 128 + 48 = 176 in height. On a card of 1796 by 1000 that leaves a view of 1004 by
    // 824.
    auto* view = Area(card, "LookupDetailsView", {0, 0}, {1, 1}, {0, 1}, {-(x + kInset), -(top + kInset)}, {x, -top});
    // Clips rows scrolled past the view's edges, which would otherwise be drawn over the rest of
    // the card.
    view->AddComponent<ui::RectMask2D>();
    view->AddComponent<ui::Image>()->color = Color::Clear();  // catches drags between the rows
    auto* scroll = view->AddComponent<ui::NestedScrollRect>();
    scroll->horizontal = false;
    scroll->vertical = true;

    // Hangs from the top of the view and grows downwards. The fitter below takes the height from
    // the rows, so the scroll range follows however many recipes are added.
    auto* content = Area(view, "LookupDetails", {0, 1}, {1, 1}, {0.5f, 1});
    Column(content, 16)->padding = {0, 12, 0, 24};
    content->AddComponent<ui::ContentSizeFitter>()->verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = R(content);
    page->lookupDetailsScrollRect = scroll;

    Heading(content, "RecipesTitle", "Recipes");
    auto* recipes = ui::CreateUiObject("LookupRecipeGrid", content);
    Column(recipes, 10);
    page->lookupRecipeGrid = recipes;

    // The heading and the grid share one parent, so switching off the section removes both along
    // with their space in the column.
    auto* usedIn = ui::CreateUiObject("LookupUsedInSection", content);
    Column(usedIn, 10);
    Heading(usedIn, "UsedInTitle", "Used in");
    auto* usedGrid = ui::CreateUiObject("LookupUsedInGrid", usedIn);
    Column(usedGrid, 10);
    page->lookupUsedInSection = usedIn;
    page->lookupUsedInGrid = usedGrid;
}

// Dimmed strips around the page at rest: left of it, above, below and right of it.
void DimBeside(GameObject* view, float left) {
    struct Strip {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, size, position;
    };
    // Measured on a 1920 wide layout: 1920 - 100 - 1796 leaves 24 to the right of the page. The 40
    // matches the layout's padding above and below the card.
    const float top = 40, right = 1920 - left - kCardWidth;
    // The side strips reach one corner radius under the card, so no undimmed gap shows at its
    // rounded corners. The right strip is 2 * 40 shorter than the view, which keeps it clear of
    // the top and bottom strips; where two strips overlapped, the scene would be dimmed twice.
    const Strip strips[] = {
        {"DimLeft", {0, 0}, {0, 1}, {0, 0.5f}, {left + theme::kRadiusLarge, 0}, {0, 0}},
        {"DimTop", {0, 1}, {1, 1}, {0.5f, 1}, {0, top}, {0, 0}},
        {"DimBottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, top}, {0, 0}},
        {"DimRight", {1, 0}, {1, 1}, {1, 0.5f}, {right + theme::kRadiusLarge, -2 * top}, {0, 0}},
    };
    for (const auto& s : strips) {
        auto* go = Area(view, s.name, s.anchorMin, s.anchorMax, s.pivot, s.size, s.position);
        auto* image = go->AddComponent<ui::Image>();
        image->color = look::kDim;
        image->raycastTarget = false;
    }
    // The left strip runs full height; the top and bottom ones start beside it.
    for (const char* name : {"DimTop", "DimBottom"}) {
        // Found by the names in the table above, so a strip renamed there must be renamed here
        // too.
        auto* rt = R(view->Find(name));
        // Taking left + radius off the width and moving the centre right by half of that shifts
        // only the left end; the right end stays at the view's edge.
        rt->sizeDelta.x = -(left + theme::kRadiusLarge);
        rt->anchoredPosition.x = (left + theme::kRadiusLarge) / 2;
    }
}

}  // namespace

CompendiumManager* BuildCompendiumPage(GameObject* canvas) {
    Engine::BuildScope build;
    auto* root = widgets::Fill(canvas, "CompendiumLookup");
    // Added before the rest because the column builders write the parts they make straight into
    // its fields.
    auto* page = root->AddComponent<CompendiumManager>();
    page->compendiumOpenEvent = kOpenEvent;
    page->compendiumCloseEvent = kCloseEvent;
    auto* group = root->AddComponent<ui::CanvasGroup>();
    // Fully transparent at first, so the page isn't seen before it is opened.
    group->alpha = 0;
    page->lookupAnimator = SlideInPanel::AddSlideAnimator(root, {kCardWidth, 0});

    // The view the page is dragged in: it catches every drag and click; the screen shows dimmed beside the
    // page (only there: blending the whole screen each frame would cost more than the page itself).
    auto* view = widgets::Fill(root, "LookupView");
    view->AddComponent<ui::Image>()->color = Color::Clear();
    // Built before the content, so the card is drawn over the parts of the strips that reach under
    // it.
    DimBeside(view, page->lookupLayoutPaddingLeft);
    auto* scroll = view->AddComponent<ui::ScrollRect>();
    scroll->horizontal = false;  // on while the page is open
    scroll->vertical = false;
    // The content is exactly as large as the view, so there is nothing to scroll to. Elastic
    // movement still lets the player pull the page away from rest, which closing by drag depends
    // on, and springs it back when let go.
    scroll->movementType = ui::ScrollRect::MovementType::Elastic;
    page->lookupScrollRect = scroll;

    auto* content = widgets::Fill(view, "LookupContent");
    scroll->content = R(content);
    // The left padding decides where the card stands, and the manager moves the page by changing
    // it. The card keeps its own width, while its height is the view's less 40 above and below:
    // 1000 in a view 1080 high.
    auto* layout = content->AddComponent<ui::HorizontalLayoutGroup>();
    layout->padding = {page->lookupLayoutPaddingLeft, 0, 40, 40};
    layout->childControlWidth = false;
    layout->childControlHeight = true;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = true;
    page->lookupLayoutGroup = layout;

    auto* card = ui::CreateUiObject("CompendiumLookupBG", content);
    auto* cardRt = R(card);
    // The pivot on the left edge makes the card's x the position of that edge, 100 at rest.
    cardRt->pivot = {0, 0.5f};
    cardRt->sizeDelta = {kCardWidth, 1000};
    cardRt->anchoredPosition = {page->lookupLayoutPaddingLeft, 0};
    auto* cardImage = widgets::Card(card, theme::kPanel, theme::kRadiusLarge, false);
    cardImage->outlineColor = look::kPanelLine;
    cardImage->outlineWidth = 3;
    page->compendiumLookupBG = card;

    BuildLeftColumn(page, card);
    BuildRightColumn(page, card);

    auto* close = widgets::MakeButton(card, "LookupCloseButton", "Close", theme::kSecondary, {1, 1}, {160, 72},
                                      {-kInset, -kInset + 8}, [] {
                                          // Looks up the manager at the click instead of capturing
                                          // the page; with no instance the click does nothing.
                                          if (CompendiumManager::instance) CompendiumManager::instance->CloseCompendiumLookup();
                                      }, theme::kTextBody - 4);
    R(close->gameObject())->pivot = {1, 1};
    // The hint's right edge lies 48 + 180 = 228 from the card's edge, 20 to the left of the close
    // button, which reaches 48 + 160 = 208.
    auto* hint = widgets::Text(card, "LookupSwipeHint", "Drag the page to the right to close it", theme::kTextSmall - 2,
                               theme::kTextMuted, TextAnchor::MiddleRight, {1, 1}, {520, 72}, {-kInset - 180, -kInset + 8});
    R(hint->gameObject())->pivot = {1, 1};
    hint->italic = true;

    // Works on the same animator that the page shows and hides itself with, so the two must keep
    // sharing it.
    auto* panel = root->AddComponent<SlideInPanel>();
    panel->animator = page->lookupAnimator;
    panel->group = group;
    panel->content = view;
    return page;
}

}  // namespace wexo::compendium
