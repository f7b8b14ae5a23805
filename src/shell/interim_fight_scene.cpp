// "FightScene" until the real fight exists: it names the level and lets the player win or lose it, so a
// whole run can be walked. The wins and losses go through the same run operations the fight will use.
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/theme.h"
#include "progress/player_data.h"
#include "progress/save_system.h"
#include "progress/story_level_pack.h"
#include "progress/story_run.h"
#include "shell/main_menu_widgets.h"
#include "shell/options_manager.h"
#include "shell/scene_controller.h"
#include "shell/scene_music_switch.h"
#include "shell/scene_registry.h"

namespace wexo::shell {

using namespace wexo::platform;
using progress::PlayerData;
namespace theme = platform::ui::theme;
using ui::TextAnchor;

namespace {

// Null when there is no scene controller, even if a record is active. WinLevel and LoseLevel rely
// on this: once they hold a record they use SceneController::instance without checking it again.
PlayerData* Record() { return SceneController::instance ? PlayerData::ActiveData() : nullptr; }

// The reward is added while the record still stands on the level just played; only then does
// TryLevelUp run, and its result picks the next scene: CraftScene when the run goes on,
// WinnerIsYou when it does not.
void WinLevel() {
    PlayerData* data = Record();
    if (!data || !data->runIsActive) return;
    if (auto level = progress::GetCurrentLevelData(*data)) {
        data->starsEarned += level->starsEarnedFromCompletingLevel;
        // The first-time bonus comes on top of the normal reward. With 2 stars for completing and
        // 3 for the first time, a first win adds 5 and a repeat adds 2. The check must stay ahead
        // of TryLevelUp, because it asks about the current level.
        if (!progress::HasBeatenCurrentLevel(*data)) data->starsEarned += level->starsEarnedFromFirstTimeCompletingLevel;
    }
    bool goesOn = progress::TryLevelUp(*data);
    progress::SaveSystem::SavePlayerData(*data);
    SceneController::instance->FadeAndLoadScene(goesOn ? "CraftScene" : "WinnerIsYou");
}

void LoseLevel() {
    PlayerData* data = Record();
    if (!data) return;
    // The reset is saved before the fade begins, so the stored record already reflects the loss
    // when LoserIsYou loads.
    data->ResetPlaythrough();
    progress::SaveSystem::SavePlayerData(*data);
    SceneController::instance->FadeAndLoadScene("LoserIsYou");
}

// Reads the active record directly instead of through Record(), so the level name can appear
// without a scene controller; the win and lose buttons then do nothing.
void BuildFight(Scene&) {
    auto* canvas = GameObject::Create("FightCanvas");
    canvas->AddComponent<ui::Canvas>();
    canvas->AddComponent<SceneMusicSwitch>()->sceneMusicEvent = "event:/Music/Fight";
    widgets::Fill(canvas, "Background")->AddComponent<ui::Image>()->color = Color::Rgb(44, 56, 60);

    // These defaults remain when there is no record or no level data. A missing pack only drops
    // the prefix: pack "A" with level "B" gives "A:", a line break and "B", otherwise just "B".
    std::string title = "No level", object;
    if (PlayerData* data = PlayerData::ActiveData()) {
        auto pack = progress::StoryLevelPack::LoadFromResources(data->currentStoryLevelPackId);
        if (auto level = progress::GetCurrentLevelData(*data)) {
            title = (pack ? pack->levelPackName + ":\n" : std::string()) + level->levelName;
            object = level->sceneObjectToActivateName;
        }
    }
    auto* card = widgets::Box(canvas, "Card", {0.5f, 0.5f}, {1100, 640});
    widgets::Card(card, theme::kPanel, theme::kRadiusLarge);
    auto* name = widgets::Text(card, "LevelNameText", title, theme::kTextTitle, theme::kText, TextAnchor::MiddleCenter,
                               {0.5f, 1}, {1000, 180}, {0, -50});
    name->bold = true;
    // An empty object name gives an empty label, not a bare pair of brackets.
    widgets::Text(card, "LevelObjectText", object.empty() ? "" : "(" + object + ")", theme::kTextSmall,
                  theme::kTextMuted, TextAnchor::MiddleCenter, {0.5f, 1}, {1000, 50}, {0, -240});
    widgets::Text(card, "Explanation", "The arena is still being built. Decide how this fight ends:",
                  theme::kTextBody, theme::kText, TextAnchor::MiddleCenter, {0.5f, 1}, {1000, 80}, {0, -310});
    widgets::MakeButton(card, "WinLevelButton", "Win the level", theme::kSuccess, {0.5f, 0}, {420, 120}, {-230, 60},
                        WinLevel);
    widgets::MakeButton(card, "LoseLevelButton", "Lose the level", theme::kDanger, {0.5f, 0}, {420, 120}, {230, 60},
                        LoseLevel);

    AddOptionsButton(canvas, {1, 1}, {-36, -36});
    AddOptionsWindow(canvas, OptionsScene::FightScene);
}

}  // namespace

void RegisterInterimFightScene() { Engine::Get().scenes.RegisterScene("FightScene", BuildFight); }

}  // namespace wexo::shell
