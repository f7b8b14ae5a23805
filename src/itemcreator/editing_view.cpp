// The editing view's frame: the title and the way back, the tab bar (with the cover over the tab a
// multiweapon has no use for), the side column with the weapon's picture, its power against the budget and
// the test-firing stage, and the bottom bar with the tooltip line and the save buttons.
#include <string>

#include "combat/mini_fight_manager.h"
#include "combat/weapon_lab.h"
#include "itemcreator/creator_widgets.h"
#include "itemcreator/item_creator_manager.h"
#include "itemcreator/item_creator_ui_manager.h"
#include "itemcreator/item_creator_views.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/camera_image.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/theme.h"
#include "platform/ui/toggle.h"

namespace wexo::itemcreator {

using namespace wexo::platform;
namespace theme = platform::ui::theme;
namespace widgets = shell::widgets;
using ui::TextAnchor;

namespace {

ui::RectTransform* R(GameObject* go) { return widgets::RectOf(go); }

struct TabEntry {
    const char* name;
    const char* caption;
    const char* hover;
};
// The name goes to SwitchToTab and names the tab's object; the caption is only what is shown, so
// "Multiweapon" can read "Members". The order here is the order on the bar and in ui->tabs.
constexpr TabEntry kTabs[] = {
    {"Basic", "Basic", "Name, type and sounds."},
    {"Weapon Stats", "Stats", "The numbers of the weapon's type."},
    {"Art", "Art", "Compose the picture from item icons."},
    {"Recipes", "Recipes", "Which two items craft this weapon."},
    {"Effects", "Effects", "Weapons spawned by this one."},
    {"Multiweapon", "Members", "The weapons a multiweapon fires."},
};
// Tabs are 10 narrower than this and step 10 further, so they are 190 wide with 20 between them.
// Six end at 5 * 210 + 190 = 1240, inside the bar's 1260; a seventh would not fit.
constexpr float kTabWidth = 200;

// Makes one tab with its left edge at x, as the pivot sits on the left. The handler keeps the raw
// ui pointer, so ui must outlive the toggle.
ui::Toggle* Tab(GameObject* bar, const TabEntry& entry, float x, ItemCreatorUIManager* ui) {
    auto* go = widgets::Box(bar, entry.name, {0, 0.5f}, {kTabWidth - 10, 72}, {x, 0});
    R(go)->pivot = {0, 0.5f};
    auto* back = widgets::Card(go, theme::kPanel, theme::kRadius, false);
    back->outlineColor = creator::kCardLine;
    back->outlineWidth = 2;
    auto* marker = widgets::Box(go, "Marker", {0.5f, 0}, {kTabWidth - 50, 8}, {0, 6});
    auto* markerImage = widgets::Card(marker, theme::kPrimary, 4, false);
    markerImage->raycastTarget = false;
    auto* label = widgets::Text(go, "Text", entry.caption, theme::kTextBody - 4, theme::kText, TextAnchor::MiddleCenter,
                                {0.5f, 0.5f}, {kTabWidth - 24, 60}, {0, 4});
    label->bold = true;
    auto* toggle = go->AddComponent<ui::Toggle>();
    toggle->targetGraphic = back;
    toggle->graphic = markerImage;
    toggle->colors.disabledColor = Color::White();  // the open tab looks lit, not greyed
    std::string name = entry.name;
    toggle->onValueChanged.Subscribe([ui, name](bool on) {
        // The tab being left can report a change too; ignoring "off" gives one click sound and one
        // switch per change.
        if (!on) return;
        widgets::PlayClick();
        ui->SwitchToTab(name);
    });
    creator::AddTooltip(go, entry.hover);
    return toggle;
}

void BuildTabBar(GameObject* view, ItemCreatorUIManager* ui) {
    auto* bar = widgets::Box(view, "TabBar", {0, 1}, {1260, 80}, {620, -110});
    R(bar)->pivot = {0, 1};
    float x = 0;
    for (const auto& entry : kTabs) {
        auto* toggle = Tab(bar, entry, x, ui);
        ui->tabs.push_back(toggle);
        // Wrapped in std::string to compare the text; two const char pointers would compare
        // addresses.
        if (std::string(entry.name) == "Effects") {
            // A multiweapon fires its members; effects belong on them.
            auto* cover = widgets::Box(bar, "EffectsGreyout", {0, 0.5f}, {kTabWidth - 10, 72}, {x, 0});
            // The same left pivot as in Tab is needed for the cover to land on it: both take x as
            // their left edge, 4 * 210 = 840 for this tab.
            R(cover)->pivot = {0, 0.5f};
            widgets::Card(cover, Color::Rgb(90, 86, 100, 190), theme::kRadius, false);
            creator::AddTooltip(cover, "A multiweapon fires its members: give the members their effects instead.");
            // Starts hidden, and ui reaches it through multiweaponTabGreyouts.
            cover->SetActive(false);
            ui->multiweaponTabGreyouts.push_back(cover);
        }
        x += kTabWidth + 10;
    }
}

// Builds the picture card and the test stage on the left, and leaves ui pointers to the picture,
// the power text and the power bar to fill in later.
void BuildSideColumn(GameObject* view, ItemCreatorUIManager* ui, const combat::WeaponLab& lab) {
    auto* art = creator::Section(view, "ArtworkCard", "", {0, 1}, {540, 330}, {40, -110});
    auto* well = widgets::Box(art, "ArtworkWell", {0, 1}, {250, 250}, {24, -24});
    R(well)->pivot = {0, 1};
    widgets::Card(well, creator::kWell, theme::kRadius, false)->raycastTarget = false;
    auto* pic = widgets::Fill(well, "ItemArtwork", 10);
    ui->itemArtwork = pic->AddComponent<ui::Image>();
    ui->itemArtwork->preserveAspect = true;
    ui->itemArtwork->raycastTarget = false;
    creator::Caption(art, "PowerCaption", "Power", {0, 1}, {220, 40}, {296, -40});
    ui->powerBudgetText = widgets::Text(art, "PowerBudgetText", "0/0", theme::kTextTitle * 0.7f, theme::kText,
                                        TextAnchor::MiddleLeft, {0, 1}, {220, 60}, {296, -84});
    R(ui->powerBudgetText->gameObject())->pivot = {0, 1};
    ui->powerBudgetText->bold = true;
    auto* bar = widgets::Box(art, "PowerBar", {0, 1}, {210, 26}, {296, -156});
    R(bar)->pivot = {0, 1};
    widgets::Card(bar, theme::kTrack, 13, false);
    auto* fill = widgets::Fill(bar, "PowerBudgetSlider");
    // Despite the member's name this is an image, not a slider control: it fills the track
    // horizontally, so the power can be shown without resizing it.
    ui->powerBudgetSlider = fill->AddComponent<ui::Image>();
    ui->powerBudgetSlider->color = theme::kSecondary;
    ui->powerBudgetSlider->cornerRadius = 13;
    ui->powerBudgetSlider->type = ui::Image::Type::Filled;
    ui->powerBudgetSlider->fillMethod = ui::Image::FillMethod::Horizontal;
    auto* about = creator::Caption(art, "PowerAbout", "Strength per second of cooldown, against the weapon's budget.",
                                   {0, 1}, {220, 110}, {296, -196}, theme::kTextSmall - 8);
    about->alignment = TextAnchor::UpperLeft;
    about->wordWrap = true;
    creator::AddTooltip(art, "The power is only a guide: weapons over their budget still work.");

    auto* stage = creator::Section(view, "StageCard", "Test stage", {0, 1}, {540, 504}, {40, -456});
    auto* frame = widgets::Box(stage, "StageFrame", {0.5f, 1}, {500, 282}, {0, -78});
    R(frame)->pivot = {0.5f, 1};
    widgets::Card(frame, theme::kPanelDark, theme::kRadius, false)->raycastTarget = false;
    auto* stageArea = widgets::Fill(frame, "StageArea", 6);
    lab.ShowIn(stageArea);
    auto* shell = ItemCreatorManager::instance;
    // The manager is looked up on each click, so the button holds no pointer to one and does
    // nothing when there is none.
    creator::SmallButton(stage, "TestWeaponButton", "Test", theme::kPrimary, {0, 0}, {150, 72}, {20, 22},
                         [] {
                             if (auto* s = ItemCreatorManager::instance) s->TestCurrentWeapon();
                         }, "Saves the weapon and hands it to Wexo on the stage.");
    (void)shell;
    // Both toggles keep their own copy of this Ref instead of the lab reference, which need not
    // outlive the build; once the manager is gone they do nothing.
    Ref<combat::MiniFightManager> manager(lab.manager);
    creator::SmallToggle(stage, "FireToggle", "Fire", {0, 0}, {130, 56}, {186, 30}, [manager](bool on) {
        if (auto* m = manager.get()) m->ToggleFire(on);
    }, "Wexo fires to the right again and again.");
    creator::SmallToggle(stage, "RandomFireToggle", "Random", {0, 0}, {190, 56}, {326, 30}, [manager](bool on) {
        if (auto* m = manager.get()) m->ToggleRandomFire(on);
    }, "Wexo fires in every direction.");
}

void BuildBottomBar(GameObject* view, ItemCreatorUIManager* ui) {
    auto* bar = widgets::Box(view, "BottomBar", {0.5f, 0}, {1840, 96}, {0, 14});
    R(bar)->pivot = {0.5f, 0};
    widgets::Card(bar, theme::kPanelDark, theme::kRadiusLarge, false)->raycastTarget = false;
    ui->tooltipText = widgets::Text(bar, "TooltipText", "", theme::kTextSmall, theme::kTextLight, TextAnchor::MiddleLeft,
                                    {0, 0.5f}, {1180, 84}, {28, 0});
    R(ui->tooltipText->gameObject())->pivot = {0, 0.5f};
    ui->tooltipText->wordWrap = true;
    // Long hints shrink between kTextSmall and 16 to fit the 1180 by 84 box, instead of running on
    // towards the buttons.
    ui->tooltipText->autoSize = true;
    ui->tooltipText->fontSizeMin = 16;
    ui->tooltipText->fontSizeMax = theme::kTextSmall;
    creator::SmallButton(bar, "SaveButton", "Save", theme::kSecondary, {1, 0.5f}, {200, 72}, {-340, 0},
                         [] {
                             // The message follows the save call, and neither happens without an
                             // item creator manager.
                             if (auto* s = ItemCreatorManager::instance) {
                                 s->SaveCurrentWeapon();
                                 if (auto* u = ItemCreatorUIManager::instance) u->ShowTooltip("Saved.");
                             }
                         }, "Stores the weapon and stays here.");
    creator::SmallButton(bar, "SaveAndReturnButton", "Save & close", theme::kPrimary, {1, 0.5f}, {300, 72}, {-20, 0},
                         [] {
                             if (auto* s = ItemCreatorManager::instance) s->SaveCurrentWeaponAndReturnToListView();
                         }, "Stores the weapon, makes it craftable and goes back to your weapons.");
}

}  // namespace

// Builds the whole view under canvas and returns the empty container for the tab windows, left for
// the caller to fill. It writes into ui and adds to its tab lists, so ui must not be null, and a
// second call with the same ui would add the tabs again.
GameObject* BuildEditingView(GameObject* canvas, ItemCreatorUIManager* ui, const combat::WeaponLab& lab) {
    // Held until the function returns, so it spans the building of every part below.
    Engine::BuildScope build;
    auto* view = widgets::Fill(canvas, "EditingView");
    ui->editingView = view;
    creator::ViewHeader(view, "EditingTitle", "Leaves the item creator. Changes you did not save are lost.");
    BuildTabBar(view, ui);
    BuildSideColumn(view, ui, lab);
    BuildBottomBar(view, ui);
    // Matches the tab bar's left edge of 620 and width of 1260. The bar ends at -110 - 80 = -190,
    // so the windows start 10 below it.
    auto* windows = widgets::Box(view, "TabWindows", {0, 1}, {1260, 764}, {620, -200});
    R(windows)->pivot = {0, 1};
    return windows;
}

}  // namespace wexo::itemcreator
