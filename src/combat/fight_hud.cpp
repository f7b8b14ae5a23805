#include "combat/fight_hud.h"

#include "combat/fight_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/theme.h"
#include "shell/main_menu_widgets.h"

namespace wexo::combat {

using namespace wexo::platform;
namespace theme = platform::ui::theme;
namespace widgets = shell::widgets;
using ui::TextAnchor;

namespace {

// A dark pill with an icon and a number, hung from the top right corner.
ui::Label* Counter(GameObject* canvas, const std::string& name, const std::string& icon, Vec2 position) {
    auto* pill = widgets::Box(canvas, name + "Pill", {1, 1}, {190, 84}, position);
    widgets::RectOf(pill)->pivot = {1, 1};
    auto* back = widgets::Card(pill, theme::kPanelDark.WithAlpha(0.85f), 42, false);
    back->raycastTarget = false;
    widgets::Icon(pill, name + "Icon", icon, {0, 0.5f}, {60, 60}, {50, 0});
    auto* label = widgets::Text(pill, name, "0", theme::kTextTitle * 0.75f, theme::kTextLight, TextAnchor::MiddleLeft,
                                {0, 0.5f}, {100, 70}, {140, 0});
    label->bold = true;
    return label;
}

}  // namespace

void BuildFightHud(GameObject* canvas, FightManager* flow) {
    // Top right, left of the options button: enemies left, items picked up, waves to come.
    flow->enemiesRemainingText = Counter(canvas, "EnemiesRemainingText", "UI/Monster", {-286, -36});
    flow->itemsPickedUpText = Counter(canvas, "ItemsPickedUpText", "UI/Bag", {-496, -36});
    if (flow->levelType == LevelType::Waves)
        flow->wavesRemainingText = Counter(canvas, "WavesRemainingText", "UI/Wave", {-706, -36});

    // Pause: the button under the counters, and the panel it opens over the frozen fight.
    auto* pauseButton = widgets::MakeButton(canvas, "PauseButton", "II", theme::kPanelDark, {1, 1}, {84, 84},
                                            {-78, -150}, [flow] { flow->PauseGame(); }, theme::kTextBody);
    (void)pauseButton;
    auto* pause = widgets::Modal(canvas, "PausePanel", {760, 420});
    auto* card = pause->Find("Card");
    auto* title = widgets::Text(card, "PauseTitle", "Paused", theme::kTextTitle, theme::kText, TextAnchor::MiddleCenter,
                                {0.5f, 1}, {700, 90}, {0, -60});
    title->bold = true;
    widgets::Text(card, "PauseHint", "The fight waits for you.", theme::kTextBody, theme::kTextMuted,
                  TextAnchor::MiddleCenter, {0.5f, 1}, {700, 60}, {0, -150});
    widgets::MakeButton(card, "ResumeButton", "Resume", theme::kPrimary, {0.5f, 0}, {360, 110}, {0, 60},
                        [flow] { flow->ResumeGame(); });
    flow->pausePanel = pause;

    // The message panel: it lets clicks through to the controls under it.
    auto* overlay = widgets::Fill(canvas, "OverlayPanel");
    auto* dim = overlay->AddComponent<ui::Image>();
    dim->color = Color::Rgb(20, 18, 40, 140);
    dim->raycastTarget = false;
    auto* message = widgets::Text(overlay, "OverlayPanelText", "", theme::kTextTitle * 1.5f, theme::kTextLight,
                                  TextAnchor::MiddleCenter, {0.5f, 0.5f}, {1500, 300});
    message->bold = true;
    overlay->SetActive(false);
    flow->overlayPanel = overlay;
    flow->overlayPanelText = message;
}

}  // namespace wexo::combat
