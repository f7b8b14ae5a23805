/*
 * Assembles the stars window in code and wires its labels, buttons and row list into a
 * StarsEarnedManager. Rows and flying stars are not built here but registered as templates, whose
 * names the manager receives and instantiates when the window opens. BuildStarsWindow registers
 * them itself, so callers need no separate call.
 */
#include "combat/stars_window.h"

#include "combat/stars_earned_manager.h"
#include "combat/stars_earned_row_manager.h"
#include "online/ad_controller.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/theme.h"
#include "shell/main_menu_widgets.h"

namespace wexo::combat {

using namespace wexo::platform;
namespace theme = platform::ui::theme;
namespace widgets = shell::widgets;
using ui::TextAnchor;

namespace {
// Sets the row box, its layout size and the width of the list. The labels are laid out for a width
// of 1000: the amount spans 20 to 190 and the reason 220 to 980.
constexpr Vec2 kRowSize{1000, 84};
constexpr float kFlyingStarSize = 64;
}  // namespace

// May be called repeatedly: a name already registered is left alone.
void RegisterStarsWindowTemplates() {
    auto& templates = Engine::Get().templates;
    if (!templates.Has(kStarsEarnedRowTemplate))
        templates.Register(kStarsEarnedRowTemplate, [](GameObject* parent) {
            auto* row = widgets::Box(parent, kStarsEarnedRowTemplate, {0.5f, 1}, kRowSize);
            auto* back = widgets::Card(row, theme::kPanelAlt, theme::kRadius, false);
            back->raycastTarget = false;
            // The list does not force its children to expand, so a row states its preferred size
            // here.
            auto* layout = row->AddComponent<ui::LayoutElement>();
            layout->preferredHeight = kRowSize.y;
            layout->preferredWidth = kRowSize.x;
            // EarnStarsAndOpenWindow looks this component up on each new row to fill in the texts,
            // so both labels must be set here.
            auto* manager = row->AddComponent<StarsEarnedRowManager>();
            // Boxes hang from their anchor: the left edge of the row.
            auto* amount = widgets::Text(row, "StarAmountText", "", theme::kTextTitle * 0.7f, theme::kPrimaryDark,
                                         TextAnchor::MiddleRight, {0, 0.5f}, {170, 70}, {20, 0});
            amount->bold = true;
            manager->starAmountText = amount;
            manager->starEarnedReasonText = widgets::Text(row, "StarEarnedReasonText", "", theme::kTextBody * 0.9f,
                                                          theme::kText, TextAnchor::MiddleLeft, {0, 0.5f}, {760, 80}, {220, 0});
            return row;
        });
    if (!templates.Has(kFlyingStarTemplate))
        templates.Register(kFlyingStarTemplate, [](GameObject* parent) {
            // The centre anchor is provisional: SendStarsToTotal moves it to the total's pivot.
            return widgets::Icon(parent, kFlyingStarTemplate, "UI/Star", {0.5f, 0.5f}, {kFlyingStarSize, kFlyingStarSize})
                ->gameObject();
        });
}

StarsEarnedManager* BuildStarsWindow(GameObject* canvas) {
    RegisterStarsWindowTemplates();
    auto* holder = GameObject::Create("StarsEarned", canvas);
    widgets::RectOf(holder)->Stretch();
    // Sits on the holder, not on the window it shows and hides, so closing the window does not
    // deactivate the manager. The button callbacks below capture this pointer.
    auto* manager = holder->AddComponent<StarsEarnedManager>();
    manager->starsEarnedRowTemplate = kStarsEarnedRowTemplate;
    manager->flyingStarTemplate = kFlyingStarTemplate;

    auto* window = widgets::Modal(holder, "StarsEarnedWindow", {1200, 860});
    auto* card = window->Find("Card");
    auto* title = widgets::Text(card, "StarsEarnedTitle", "Level complete!", theme::kTextTitle, theme::kText,
                                TextAnchor::MiddleLeft, {0, 1}, {700, 100}, {70, -40});
    title->bold = true;
    // The running total, top right: the stars fly here.
    auto* totalPill = widgets::Box(card, "TotalStars", {1, 1}, {300, 96}, {-60, -42});
    widgets::Card(totalPill, theme::kPanelDark, 48, false)->raycastTarget = false;
    auto* total = widgets::Text(totalPill, "TotalStarsText", "0", theme::kTextTitle * 0.85f, theme::kAccent,
                                TextAnchor::MiddleCenter, {0.5f, 0.5f}, {280, 84});
    total->bold = true;
    // Both the display and the target: flying stars are created as children of this label.
    manager->totalStarsText = total;

    // Four rows fit: 4 * 84 plus three gaps of 14 is 378 of the 440 units.
    auto* rows = widgets::Box(card, "StarsEarnedRows", {0.5f, 1}, {kRowSize.x, 440}, {0, -170});
    auto* list = rows->AddComponent<ui::VerticalLayoutGroup>();
    list->spacing = 14;
    list->childForceExpandHeight = false;
    list->childForceExpandWidth = false;
    list->childAlignment = TextAnchor::UpperCenter;
    // Everything under this object is destroyed when new rows are shown, so only rows belong in
    // it.
    manager->starsEarnedRowParent = rows;

    // The label starts empty because the amount on offer is known only once the rows are; the
    // manager writes it on opening.
    auto* watch = widgets::MakeButton(card, "WatchAdButton", "", theme::kSecondary, {0.5f, 0}, {520, 120}, {-290, 70},
                                      [manager] { manager->StartBonusStarsAd(); }, theme::kTextBody);
    // The button's own label is found under its default name before being renamed.
    auto* offer = watch->gameObject()->Find("Text");
    offer->name = "WatchAdText";
    manager->watchAdText = offer->GetComponent<ui::Label>();
    manager->watchAdButton = watch;
    widgets::MakeButton(card, "StarsEarnedCloseButton", "Continue", theme::kPrimary, {0.5f, 0}, {420, 120}, {300, 70},
                        [manager] { manager->CloseWindowAndWinLevel(); });
    manager->starsEarnedWindow = window;

    // Can follow the buttons, since StartBonusStarsAd reads adController only when pressed.
    auto* ads = GameObject::Create("AdController", holder);
    auto* controller = ads->AddComponent<online::AdController>();
    controller->LoadSettings();
    manager->adController = controller;
    return manager;
}

}  // namespace wexo::combat
