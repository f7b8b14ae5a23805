// The compendium lists as a panel over the scene: a header with the title, the discovered count, the four
// view tabs, the search field and the close button, and below it the categories side by side in a view
// that scrolls sideways.
#include <string>

#include "compendium/compendium_list_manager.h"
#include "compendium/compendium_look.h"
#include "compendium/compendium_panels.h"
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
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_entry.h"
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
constexpr float kMargin = 24;
constexpr float kHeader = 132;
// The step from one tab's left edge to the next; each button is 12 narrower, which leaves the gap
// between them.
constexpr float kTabWidth = 226;

ui::RectTransform* R(GameObject* go) { return widgets::RectOf(go); }

// A view tab: a pill with the view's name and, over it, the grey-out shown while another view is up.
ui::Image* Tab(GameObject* header, const std::string& name, const std::string& caption, float x,
               const char* listType, ui::Button** buttonOut) {
    // The lambda keeps only the pointer, so listType has to outlive the button; the callers pass
    // the manager's string constants, which do. The manager is looked up at each click, and a
    // click without one does nothing.
    auto* button = widgets::MakeButton(header, name, caption, theme::kSecondary, {0, 0.5f}, {kTabWidth - 12, 76}, {x, 0},
                                       [listType] {
                                           if (auto* lists = CompendiumListManager::instance)
                                               lists->ToggleActiveList(listType);
                                       }, theme::kTextSmall + 2);
    // With the pivot on the left edge, x is where the pill starts rather than its middle, which
    // lets BuildHeader step from tab to tab by a fixed width.
    R(button->gameObject())->pivot = {0, 0.5f};
    auto* grey = widgets::Fill(button->gameObject(), name + "GreyOut");
    auto* greyImage = widgets::Card(grey, Color::Rgb(120, 116, 110, 150), 38, false);
    // The grey-out covers the whole button, so it must let clicks through, or a greyed tab could
    // not be picked.
    greyImage->raycastTarget = false;
    if (buttonOut) *buttonOut = button;
    return greyImage;
}

void BuildHeader(CompendiumListManager* lists, GameObject* card) {
    auto* header = Area(card, "ListHeader", {0, 1}, {1, 1}, {0.5f, 1}, {-2 * kMargin, kHeader}, {0, -8});

    auto* title = widgets::Text(header, "ListTitle", "Compendium", theme::kTextTitle * 0.85f, theme::kText,
                                TextAnchor::MiddleLeft, {0, 1}, {330, 70}, {12, -14});
    R(title->gameObject())->pivot = {0, 1};
    title->bold = true;
    lists->discoveredCountText = widgets::Text(header, "DiscoveredCountText", "", theme::kTextSmall - 2,
                                               theme::kTextMuted, TextAnchor::MiddleLeft, {0, 1}, {330, 40}, {14, -84});
    R(lists->discoveredCountText->gameObject())->pivot = {0, 1};

    // The left edge of the first tab. The later calls advance it inside their argument, so the
    // tabs start at 350, 576, 802 and 1028, and the last one ends at 1242.
    float x = 350;
    lists->azlistGreyOut = Tab(header, "AZListTab", "A to Z", x, CompendiumListManager::kAZList, nullptr);
    lists->primarytraitGreyOut = Tab(header, "PrimaryTraitListTab", "Main trait", x += kTabWidth,
                                     CompendiumListManager::kPrimaryTraitList, nullptr);
    lists->alltraitsGreyOut = Tab(header, "AllTraitsListTab", "Every trait", x += kTabWidth,
                                  CompendiumListManager::kAllTraitsList, nullptr);
    lists->customItemGreyOut = Tab(header, "CustomItemsListTab", "Custom", x += kTabWidth,
                                   CompendiumListManager::kCustomItemsList, &lists->customItemButton);

    auto* search = ui::CreateTextEntry("CompendiumSearchField", header, "Search...");
    R(search->gameObject())->Place({1, 0.5f}, {380, 76}, {-176, 0});
    // The right edge sits 176 from the header's right: 160 for the Close button and a gap of 16.
    R(search->gameObject())->pivot = {1, 0.5f};
    search->characterLimit = 40;
    search->onValueChanged.Subscribe([](const std::string& text) {
        if (auto* l = CompendiumListManager::instance) l->SetSearchText(text);
    });
    lists->searchField = search;

    auto* close = widgets::MakeButton(header, "ListCloseButton", "Close", theme::kPrimary, {1, 0.5f}, {160, 76}, {0, 0},
                                      [] {
                                          if (auto* l = CompendiumListManager::instance) l->CloseCompendiumLookup();
                                      }, theme::kTextBody - 4);
    R(close->gameObject())->pivot = {1, 0.5f};
}

// Empty room before the first and after the last category.
GameObject* Spacing(GameObject* parent, const std::string& name, float width) {
    auto* go = ui::CreateUiObject(name, parent);
    Sized(go, width, 10);
    return go;
}

void BuildListView(CompendiumListManager* lists, GameObject* card) {
    // The negative height shrinks the stretched area by 132 + 16 + 24 = 172. Raised 24 from the
    // card's bottom, its top is 148 below the card's top, 8 under the header, which ends at 8 +
    // 132 = 140.
    auto* view = Area(card, "ListViewport", {0, 0}, {1, 1}, {0.5f, 0}, {-2 * kMargin, -(kHeader + 16 + kMargin)},
                      {0, kMargin});
    widgets::Card(view, look::kListWell, theme::kRadius, false);  // also catches the drags between entries
    view->AddComponent<ui::RectMask2D>();
    auto* scroll = view->AddComponent<ui::ScrollRect>();
    scroll->horizontal = false;  // on while the lists are open
    scroll->vertical = false;
    // Elastic lets the row be pulled past its left end; the swipe is read from that overshoot, so
    // a clamped row could not reach swipeToCloseThreshold.
    scroll->movementType = ui::ScrollRect::MovementType::Elastic;
    lists->listScrollRect = scroll;

    // Anchored and pivoted at the left edge, so its x is 0 at rest, grows as the row is dragged
    // right, and does not shift when the width changes. The 1000 is a starting width that the size
    // fitter below replaces; the height is the viewport's less 12 at top and bottom.
    auto* parent = Area(view, "ListParent", {0, 0}, {0, 1}, {0, 1}, {1000, -24}, {0, -12});
    auto* row = parent->AddComponent<ui::HorizontalLayoutGroup>();
    row->spacing = 12;
    row->childControlWidth = true;
    row->childControlHeight = true;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    row->childAlignment = TextAnchor::UpperLeft;
    parent->AddComponent<ui::ContentSizeFitter>()->horizontalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = R(parent);
    lists->listParent = parent;
    lists->listLayoutGroup = row;
    // Both spacers are ordinary children of the row and take their place by sibling order, so a
    // category appended later lands after EndSpacing until the order is put right.
    lists->startSpacing = Spacing(parent, "StartSpacing", 16);
    lists->endSpacing = Spacing(parent, "EndSpacing", 160);

    // It hangs on the viewport and not on the row, so it stays centred while the row scrolls and
    // takes no room among the categories.
    lists->noResultsText = widgets::Text(view, "NoResultsText", "", theme::kTextBody, theme::kTextMuted,
                                         TextAnchor::MiddleCenter, {0.5f, 0.5f}, {1200, 100});
    // Markup is off so that angle brackets in the text show literally.
    lists->noResultsText->richText = false;
    lists->noResultsText->gameObject()->SetActive(false);

    auto* hint = widgets::Text(card, "ListSwipeHint", "Drag the lists to the right to close them", theme::kTextSmall - 4,
                               theme::kTextMuted, TextAnchor::MiddleRight, {1, 0}, {700, 30}, {-kMargin - 12, 0});
    R(hint->gameObject())->pivot = {1, 0};
    hint->italic = true;
}

}  // namespace

CompendiumListManager* BuildCompendiumLists(GameObject* canvas, CompendiumListManager::CompendiumListMode mode) {
    Engine::BuildScope build;
    auto* root = widgets::Fill(canvas, "CompendiumList");
    // The manager comes before the widgets because the two builders below write what they create
    // into its fields.
    auto* lists = root->AddComponent<CompendiumListManager>();
    lists->mode = mode;
    lists->compendiumOpenEvent = kOpenEvent;
    lists->compendiumCloseEvent = kCloseEvent;
    auto* group = root->AddComponent<ui::CanvasGroup>();
    group->alpha = 0;
    // This one animator goes to the manager and to the SlideInPanel below, so both act on the same
    // "isActive" state. The offset of 1920 lies to the right, the way the lists are swiped away.
    lists->listAnimator = SlideInPanel::AddSlideAnimator(root, {1920, 0});

    auto* content = widgets::Fill(root, "ListView");
    // The lists are a screen of their own: an opaque backdrop (cheap to draw) that swallows every click.
    content->AddComponent<ui::Image>()->color = theme::kBackdrop;
    auto* card = widgets::Fill(content, "ListCard", 20);
    auto* cardImage = widgets::Card(card, theme::kPanel, theme::kRadiusLarge, false);
    cardImage->outlineColor = look::kPanelLine;
    cardImage->outlineWidth = 3;
    BuildHeader(lists, card);
    BuildListView(lists, card);

    auto* panel = root->AddComponent<SlideInPanel>();
    panel->animator = lists->listAnimator;
    panel->group = group;
    panel->content = content;
    return lists;
}

}  // namespace wexo::compendium
