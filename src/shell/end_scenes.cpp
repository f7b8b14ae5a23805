// "WinnerIsYou" and "LoserIsYou": the two ends of a story run, each with the way back to the main menu.
#include "combat/win_level_time_control.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/theme.h"
#include "progress/player_data.h"
#include "progress/story_level_pack.h"
#include "shell/main_menu_manager.h"
#include "shell/main_menu_widgets.h"
#include "shell/scene_controller.h"
#include "shell/scene_music_switch.h"
#include "shell/scene_registry.h"

namespace wexo::shell {

using namespace wexo::platform;
namespace theme = platform::ui::theme;
using ui::TextAnchor;

namespace {

// Without a scene controller the press does nothing and the end screen stays.
void BackToMenu() {
    if (SceneController::instance) SceneController::instance->FadeAndLoadScene("MainMenu");
}

// The chapter the record last played, by its title.
std::string ChapterTitle() {
    // With no active record, or one without a pack id, the first chapter stands in. A pack that
    // does not load gives an empty title, and the card then has a blank row.
    auto* data = progress::PlayerData::ActiveData();
    auto pack = progress::StoryLevelPack::LoadFromResources(
        data && !data->currentStoryLevelPackId.empty() ? data->currentStoryLevelPackId
                                                       : std::string(progress::StoryLevelPack::Chapter1Id));
    return pack ? pack->levelPackName : "";
}

// Builds what both endings share, the canvas with its music, the backdrop, the glow and the
// outlined card, and answers the card so that the caller can hang its own rows in it.
GameObject* EndCard(const std::string& canvasName, Color backdrop, Color glow, const char* jingle) {
    auto* canvas = GameObject::Create(canvasName);
    canvas->AddComponent<SceneMusicSwitch>()->sceneMusicEvent = jingle;
    canvas->AddComponent<ui::Canvas>();
    widgets::Fill(canvas, "Background")->AddComponent<ui::Image>()->color = backdrop;
    auto* halo = widgets::Box(canvas, "Glow", {0.5f, 0.5f}, {1500, 1500}, {0, 80});
    // Blended here: a translucent circle would show the seams of its pieces.
    widgets::Card(halo, Color::Lerp(backdrop, Color{glow.r, glow.g, glow.b, 1}, glow.a), 750, false)->raycastTarget = false;
    auto* card = widgets::Box(canvas, "Card", {0.5f, 0.5f}, {1100, 720}, {0, -20});
    auto* image = widgets::Card(card, theme::kPanel, theme::kRadiusLarge);
    image->outlineColor = theme::kOutline;
    image->outlineWidth = 3;
    return card;
}

void BuildWinner(Scene&) {
    auto* card = EndCard("WinnerCanvas", Color::Rgb(46, 58, 96), Color::Rgb(255, 208, 64, 60), "event:/Sound Effects/Level/Win");
    widgets::Icon(card, "Trophy", "UI/Trophy", {0.5f, 1}, {200, 200}, {0, -40});
    // An offset from the card's top is the one before plus that row's height: 250 + 100 = 350 for
    // the chapter, 350 + 70 = 420 for the stars, 420 + 96 = 516 for the time, set at 518. A taller
    // row means moving those below it.
    auto* title = widgets::Text(card, "TitleText", "Chapter complete!", theme::kTextTitle * 1.3f, theme::kText,
                                TextAnchor::MiddleCenter, {0.5f, 1}, {1000, 100}, {0, -250});
    title->bold = true;
    widgets::Text(card, "ChapterText", ChapterTitle(), theme::kTextBody * 1.2f, theme::kTextMuted,
                  TextAnchor::MiddleCenter, {0.5f, 1}, {1000, 70}, {0, -350});
    // Stays empty without an active record; the row is still made, so the layout does not change.
    std::string stars;
    if (auto* data = progress::PlayerData::ActiveData())
        stars = "You have " + std::to_string(data->starsEarned) + MainMenuManager::starIconString +
                " to spend. The shadow is gone, and Wexo's treasures are home.";
    widgets::Text(card, "StarsText", stars, theme::kTextBody, theme::kText, TextAnchor::UpperCenter, {0.5f, 1},
                  {940, 96}, {0, -420});
    // Created empty and handed to WinLevelTimeControl below as the label for its text.
    auto* time = widgets::Text(card, "WinTimeText", "", theme::kTextBody, theme::kPrimaryDark, TextAnchor::MiddleCenter,
                               {0.5f, 1}, {1000, 50}, {0, -518});
    time->bold = true;
    card->AddComponent<combat::WinLevelTimeControl>()->winTimeText = time;
    widgets::MakeButton(card, "MainMenuButton", "Main Menu", theme::kPrimary, {0.5f, 0}, {420, 120}, {0, 50},
                        BackToMenu, theme::kTextTitle * 0.8f);
}

void BuildLoser(Scene&) {
    auto* card = EndCard("LoserCanvas", Color::Rgb(40, 36, 58), Color::Rgb(232, 88, 88, 40), "event:/Sound Effects/Level/Lose");
    auto* heart = widgets::Icon(card, "Heart", "UI/Heart", {0.5f, 1}, {180, 180}, {0, -50});
    heart->color = Color::Rgb(170, 150, 160);
    // Title and chapter use the same offsets as on the win card; change them together to keep the
    // two endings alike.
    auto* title = widgets::Text(card, "TitleText", "Wexo was defeated", theme::kTextTitle * 1.3f, theme::kText,
                                TextAnchor::MiddleCenter, {0.5f, 1}, {1000, 100}, {0, -250});
    title->bold = true;
    widgets::Text(card, "ChapterText", ChapterTitle(), theme::kTextBody * 1.2f, theme::kTextMuted,
                  TextAnchor::MiddleCenter, {0.5f, 1}, {1000, 70}, {0, -350});
    widgets::Text(card, "AdviceText",
                  "The run is over, but everything you discovered stays with you. Craft stronger weapons and try "
                  "again!",
                  theme::kTextBody, theme::kText, TextAnchor::UpperCenter, {0.5f, 1}, {940, 120}, {0, -430});
    widgets::MakeButton(card, "MainMenuButton", "Main Menu", theme::kPrimary, {0.5f, 0}, {420, 120}, {0, 50},
                        BackToMenu, theme::kTextTitle * 0.8f);
}

}  // namespace

// The name is a contract: Autoplayer compares the active scene's name with it to end its run, with
// status 0 here and 3 for "LoserIsYou".
void RegisterWinnerIsYouScene() { Engine::Get().scenes.RegisterScene("WinnerIsYou", BuildWinner); }
void RegisterLoserIsYouScene() { Engine::Get().scenes.RegisterScene("LoserIsYou", BuildLoser); }

}  // namespace wexo::shell
