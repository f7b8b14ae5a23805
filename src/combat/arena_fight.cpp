/*
 * Ends a fight once, as a win or a loss. Either outcome updates and saves the player's record if
 * there is one, then starts a coroutine that shows the message, waits and loads the next scene.
 * The ended_ flag is set on entry, so the first outcome shuts out the other.
 */
#include "combat/arena_fight.h"

#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/ui/label.h"
#include "progress/player_data.h"
#include "progress/save_system.h"
#include "progress/story_level_data.h"
#include "progress/story_run.h"
#include "shell/scene_controller.h"

namespace wexo::combat {

using namespace wexo::platform;
using progress::PlayerData;

namespace {
// Null without a scene controller; the fight then ends with its message alone, with nothing saved
// and no scene loaded.
PlayerData* Record() { return shell::SceneController::instance ? PlayerData::ActiveData() : nullptr; }
}  // namespace

void ArenaFight::Awake() {
    if (!instance) instance = this;
}

void ArenaFight::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ArenaFight::WinLevel() {
    if (ended_) return;
    ended_ = true;
    std::string next;
    if (PlayerData* data = Record(); data && data->runIsActive) {
        if (auto level = progress::GetCurrentLevelData(*data)) {
            data->starsEarned += level->starsEarnedFromCompletingLevel;
            // Asked before TryLevelUp, while the level just won is still the current one. The
            // first-time stars come on top of the usual ones.
            if (!progress::HasBeatenCurrentLevel(*data)) data->starsEarned += level->starsEarnedFromFirstTimeCompletingLevel;
        }
        next = progress::TryLevelUp(*data) ? "CraftScene" : "WinnerIsYou";
        progress::SaveSystem::SavePlayerData(*data);
    }
    audio::Audio().PlayOneShot("event:/Sound Effects/Level/Win");
    StartCoroutine(ShowAndLeave("You win!", winSeconds, next));
}

void ArenaFight::LoseLevel() {
    if (ended_) return;
    ended_ = true;
    std::string next;
    if (PlayerData* data = Record()) {
        data->ResetPlaythrough();
        progress::SaveSystem::SavePlayerData(*data);
        next = "LoserIsYou";
    }
    audio::Audio().PlayOneShot("event:/Sound Effects/Level/Lose");
    StartCoroutine(ShowAndLeave("You lose :(", loseSeconds, next));
}

// The strings are taken by value because the coroutine outlives the caller's locals across the
// wait.
Routine ArenaFight::ShowAndLeave(std::string text, float seconds, std::string nextScene) {
    if (overlayPanelText) overlayPanelText->SetText(text);
    if (overlayPanel) overlayPanel->SetActive(true);
    co_await WaitSeconds{seconds};
    if (!nextScene.empty() && shell::SceneController::instance) shell::SceneController::instance->FadeAndLoadScene(nextScene);
}

}  // namespace wexo::combat
