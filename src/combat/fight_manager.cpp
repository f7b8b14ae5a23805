/*
 * Runs a fight from setup to the change of scene. Start picks one level, places the hero and
 * starts either the story's opening panel or the wave sender; both run as coroutines beside the
 * fight. Enemies and pickups report through the counters, whose values also decide part of the
 * star rewards. A win goes through the stars window to ForceWinLevel, which advances and saves the
 * run, while a loss resets the run first and then shows its panel. fightState and losing_ together
 * make sure that only the first outcome counts.
 */
#include "combat/fight_manager.h"

#include <algorithm>

#include "combat/level_builder.h"
#include "combat/level_enemies.h"
#include "combat/player.h"
#include "combat/stars_earned_manager.h"
#include "combat/wexo_spawn.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/singleton.h"
#include "platform/services/log.h"
#include "platform/ui/label.h"
#include "progress/player_data.h"
#include "progress/save_system.h"
#include "progress/story_level_data.h"
#include "progress/story_level_pack.h"
#include "progress/story_run.h"
#include "shell/scene_controller.h"

namespace wexo::combat {

using namespace wexo::platform;
using progress::PlayerData;

FightManager* FightManager::instance = nullptr;

namespace {

// Null when no scene controller exists, as in a fight started on its own, so every caller checks
// the result before using the record.
PlayerData* Record() { return shell::SceneController::instance ? PlayerData::ActiveData() : nullptr; }

void FadeTo(const std::string& scene) {
    if (shell::SceneController::instance) shell::SceneController::instance->FadeAndLoadScene(scene);
}

// The first active object of that name in the loaded scenes.
GameObject* FindActive(const std::string& name) {
    // An inactive root, or one about to be destroyed, is skipped with everything under it. The
    // root's own name is tested before its descendants.
    for (auto& scene : Engine::Get().scenes.loadedScenes())
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (root->destroyRequested() || !root->activeInHierarchy()) continue;
            if (root->name == name) return root;
            if (GameObject* g = root->FindDeep(name, false)) return g;
        }
    return nullptr;
}

// Every active object tagged "LevelParent", in scene order.
std::vector<GameObject*> ActiveLevelParents() {
    std::vector<GameObject*> out;
    // The lambda receives itself as `self` so that it can recurse. It stops at a tagged object, so
    // a level parent nested inside another is not listed separately.
    auto visit = [&](auto&& self, GameObject* g) -> void {
        if (g->destroyRequested() || !g->activeInHierarchy()) return;
        if (g->tag == kLevelParentTag) {
            out.push_back(g);
            return;
        }
        for (GameObject* c : g->children()) self(self, c);
    };
    for (auto& scene : Engine::Get().scenes.loadedScenes())
        for (GameObject* root : scene->GetRootGameObjects()) visit(visit, root);
    return out;
}

}  // namespace

void FightManager::Awake() {
    // A second manager that fails the claim leaves here, so the FightFlow pointer keeps naming the
    // first one.
    if (!ClaimSingleton(instance, this)) return;
    FightFlow::instance = this;
}

void FightManager::OnDestroy() {
    ReleaseSingleton(instance, this);
    // Cleared only when it names this object; a duplicate being destroyed must not unhook the
    // manager that is running the fight.
    if (FightFlow::instance == this) FightFlow::instance = nullptr;
    // A fight left while paused must not leave the whole game standing still.
    if (Engine::Get().time.timeScale == 0) Engine::Get().time.timeScale = 1;
}

void FightManager::Start() { SetUpLevel(); }

void FightManager::SetUpLevel() {
    fightState = FightState::Init;
    GameObject* level = nullptr;
    if (levelType == LevelType::Story) {
        // Story data comes from the player's record; without a record, whatever
        // currentStoryLevelData already holds is used.
        if (PlayerData* data = Record()) currentStoryLevelData = progress::GetCurrentLevelData(*data);
        if (currentStoryLevelData) level = FindActive(currentStoryLevelData->sceneObjectToActivateName);
    }
    std::vector<GameObject*> levels = ActiveLevelParents();
    // A fight started on its own (no run, or the wave type) plays the first level it holds.
    if (!level && !levels.empty() && (!currentStoryLevelData || levelType == LevelType::Waves)) level = levels.front();
    // The list was gathered while all the levels were still active. When no level was chosen,
    // `level` is null and every listed one is switched off.
    for (GameObject* other : levels)
        if (other != level) other->SetActive(false);
    levelObject_ = level;
    if (level) {
        if (auto* spawn = level->GetComponentInChildren<WexoSpawn>()) {
            // The spawn object only marks a position: the hero is moved onto it, then the marker
            // is hidden.
            if (Player::instance) Player::instance->gameObject()->SetPosition(spawn->gameObject()->position());
            spawn->gameObject()->SetActive(false);
        }
    } else {
        LogError("The fight has no level to play" +
                 (currentStoryLevelData ? " (" + currentStoryLevelData->sceneObjectToActivateName + ")" : std::string()));
        if (overlayPanelText) overlayPanelText->SetText("This level could not be loaded.\nOpen the options to leave.");
        if (overlayPanel) overlayPanel->SetActive(true);
    }
    // Shows the current counts rather than zero, so anything counted before this point is not lost
    // from the display.
    if (enemiesRemainingText) enemiesRemainingText->SetText(std::to_string(enemiesRemaining));
    if (itemsPickedUpText) itemsPickedUpText->SetText(std::to_string(itemsPickedUp));
    if (levelType == LevelType::Story) {
        // Without a level the start panel is not run, because it would replace the error message
        // and close it after kPanelSeconds.
        if (level) StartCoroutine(StartPanel());
    } else {
        StartCoroutine(SendWaves());
    }
    fightState = FightState::Fighting;
}

Routine FightManager::StartPanel() {
    if (!shell::SceneController::instance) co_return;
    if (PlayerData* data = Record(); data && currentStoryLevelData && overlayPanelText) {
        auto pack = progress::StoryLevelPack::LoadFromResources(data->currentStoryLevelPackId);
        // The text is the pack's name, a colon, and the level's name on the next line; if the pack
        // cannot be loaded, only its name is left out.
        overlayPanelText->SetText((pack ? pack->levelPackName : std::string()) + ":\n" + currentStoryLevelData->levelName);
    }
    if (overlayPanel) overlayPanel->SetActive(true);
    co_await WaitSeconds{kPanelSeconds};
    if (overlayPanel) overlayPanel->SetActive(false);
}

// --- counters and pause -------------------------------------------------------------------------------

void FightManager::IncrementEnemyCount() {
    LogInfo("Enemy count increased");
    ++enemiesRemaining;
    if (enemiesRemainingText) enemiesRemainingText->SetText(std::to_string(enemiesRemaining));
}

void FightManager::DecrementEnemyCount() {
    LogInfo("Enemy count decreased");
    --enemiesRemaining;
    if (enemiesRemainingText) enemiesRemainingText->SetText(std::to_string(enemiesRemaining));
}

void FightManager::IncrementItemPickedUp() {
    ++itemsPickedUp;
    if (itemsPickedUpText) itemsPickedUpText->SetText(std::to_string(itemsPickedUp));
}

void FightManager::PauseGame() {
    Engine::Get().time.timeScale = 0;
    if (pausePanel) pausePanel->SetActive(true);
}

void FightManager::ResumeGame() {
    // Sets the scale to 1 rather than to the value it had before the pause.
    Engine::Get().time.timeScale = 1;
    if (pausePanel) pausePanel->SetActive(false);
}

// --- the end of a level ---------------------------------------------------------------------------------

std::vector<StarsEarnedInfo> FightManager::generateStarsEarned() const {
    std::vector<StarsEarnedInfo> rows;
    const progress::StoryLevelData* level = currentStoryLevelData.get();
    if (!level) return rows;
    PlayerData* data = Record();
    // Must be read before ForceWinLevel calls TryLevelUp, so that the first-time reward is judged
    // on the record as it stood before this win. With no record, the level counts as not yet
    // beaten.
    bool beaten = data && progress::HasBeatenCurrentLevel(*data);
    if (level->starsEarnedFromFirstTimeCompletingLevel > 0 && !beaten)
        rows.push_back({level->starsEarnedFromFirstTimeCompletingLevel, "Beat \"" + level->levelName + "\" for the first time!"});
    if (level->starsEarnedFromCompletingLevel > 0) rows.push_back({level->starsEarnedFromCompletingLevel, "Finished the level!"});
    // Rewards add up as separate rows. With 3 for the first time, 1 for finishing, 2 for no hits
    // and 2 for all enemies, a first win after a hit with no enemies left gives 3, 1 and 2. A
    // missing hero counts as never hit.
    bool hit = Player::instance && Player::instance->hasBeenHit;
    if (!hit && level->starsEarnedFromNotGettingHit > 0) rows.push_back({level->starsEarnedFromNotGettingHit, "Never got hit!"});
    if (enemiesRemaining == 0 && level->starsEarnedFromDefeatingAllEnemies > 0)
        rows.push_back({level->starsEarnedFromDefeatingAllEnemies, "Defeated all monsters!"});
    return rows;
}

void FightManager::WinLevel() {
    // A loss does not change fightState, so losing_ is tested as well; otherwise reaching the exit
    // during the lose panel would still win.
    if (fightState == FightState::WinningStarWindow || fightState == FightState::EndingLevel || losing_) return;
    audio::Audio().PlayOneShot("event:/Sound Effects/Level/Win");
    StartCoroutine(WinPanel());
    // Set before the stars step, because ForceWinLevel may move the state on to EndingLevel at
    // once and a later assignment would undo that.
    fightState = FightState::WinningStarWindow;
    std::vector<StarsEarnedInfo> rows = generateStarsEarned();
    if (StarsEarnedManager::instance) StarsEarnedManager::instance->EarnStarsAndOpenWindow(rows);
    else ForceWinLevel();  // a fight without a stars window ends the level at once
}

Routine FightManager::WinPanel() {
    if (overlayPanelText) overlayPanelText->SetText("You win!");
    co_await WaitSeconds{kPanelSeconds};
    if (overlayPanel) overlayPanel->SetActive(false);
}

void FightManager::ForceWinLevel() {
    // Lets the ending run once, so a repeated call cannot level up twice.
    if (fightState == FightState::EndingLevel) return;
    fightState = FightState::EndingLevel;
    PlayerData* data = Record();
    if (!data) return;
    if (!data->runIsActive) {
        // Nothing to advance (a fight entered without a run): back to the menu, the record untouched.
        FadeTo("MainMenu");
        return;
    }
    bool goesOn = progress::TryLevelUp(*data);
    // Saved after TryLevelUp, so the stored record includes what it changed, and before the fade
    // to the next scene.
    progress::SaveSystem::SavePlayerData(*data);
    FadeTo(goesOn ? "CraftScene" : "WinnerIsYou");
}

void FightManager::LoseLevel() {
    if (fightState == FightState::WinningStarWindow || fightState == FightState::EndingLevel || losing_) return;
    losing_ = true;
    if (PlayerData* data = Record()) {
        // The run is reset and saved before the panel is shown, so quitting while it is up does
        // not bring the lost run back.
        data->ResetPlaythrough();
        progress::SaveSystem::SavePlayerData(*data);
    }
    audio::Audio().PlayOneShot("event:/Sound Effects/Level/Lose");
    StartCoroutine(LosePanel());
}

Routine FightManager::LosePanel() {
    if (overlayPanelText) overlayPanelText->SetText("You lose :(");
    if (overlayPanel) overlayPanel->SetActive(true);
    co_await WaitSeconds{kPanelSeconds};
    if (overlayPanel) overlayPanel->SetActive(false);
    FadeTo("LoserIsYou");
}

// --- waves -------------------------------------------------------------------------------------------------

int FightManager::wavesRemaining() const {
    if (!levelConfig) return 0;
    // The sizes are unsigned, so the number sent is capped at the total to keep the subtraction
    // from wrapping below zero. With 5 waves and 2 sent the result is 3.
    return static_cast<int>(levelConfig->waves.size() - std::min(wavesSent_, levelConfig->waves.size()));
}

void FightManager::ShowWavesRemaining() {
    if (wavesRemainingText) wavesRemainingText->SetText(std::to_string(wavesRemaining()));
}

void FightManager::SpawnWave(const EnemyWave& wave, std::vector<Ref<GameObject>>& spawned) {
    // Enemies go under wavesParent when it is set, otherwise under the level being played. A
    // failed spawn is not added to `spawned`.
    GameObject* parent = wavesParent ? wavesParent.get() : levelObject_.get();
    for (const EnemySpawn& spawn : wave.enemySpawns)
        if (GameObject* enemy = SpawnWaveEnemy(spawn, parent)) spawned.emplace_back(enemy);
}

Routine FightManager::SendWaves() {
    // A config that is already set is kept; levelConfigNumber is used only when there is none.
    if (!levelConfig) levelConfig = LevelConfig::LoadFromResources(levelConfigNumber);
    if (!levelConfig) co_return;
    ShowWavesRemaining();
    std::vector<Ref<GameObject>> previous;
    for (size_t i = 0; i < levelConfig->waves.size(); ++i) {
        if (i > 0) {
            // The first wave goes out at once. Each later one waits until the wave before it is
            // gone or the time is up: sent at 100 with 20 seconds between spawns, the next comes
            // at 120 at the latest. A wave that spawned nothing counts as cleared.
            double due = Engine::Get().time.time + levelConfig->secondsBetweenSpawns;
            co_await WaitUntil{[&previous, due] {
                bool cleared = std::none_of(previous.begin(), previous.end(), [](const Ref<GameObject>& e) { return bool(e); });
                return cleared || Engine::Get().time.time >= due;
            }};
        }
        // Forgets the older wave, so its survivors do not hold back the one after next.
        previous.clear();
        SpawnWave(levelConfig->waves[i], previous);
        ++wavesSent_;
        ShowWavesRemaining();
    }
}

}  // namespace wexo::combat
