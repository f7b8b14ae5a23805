/*
 * Drives the main menu by copying the active player record into the menu's widgets and turning
 * button presses into changes to that record and scene loads. Awake claims the single instance,
 * and Start then settles the intro picture, music and speed-run timer before filling in the
 * standing. Starting a run first gives the one-time messages a chance to appear, then prepares and
 * saves the record and fades to the scene it names. Record access goes through a helper that gives
 * null without a scene controller, and widget references are checked before use, so a partly built
 * menu still works.
 */
#include "shell/main_menu_manager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "crafting/craft_item.h"
#include "crafting/craft_manager.h"
#include "online/account_setup.h"
#include "platform/core/engine.h"
#include "platform/core/singleton.h"
#include "platform/services/clock.h"
#include "platform/services/log.h"
#include "platform/services/services.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/toggle.h"
#include "progress/player_data.h"
#include "progress/save_system.h"
#include "progress/story_level_pack.h"
#include "progress/story_run.h"
#include "shell/scene_controller.h"
#include "shell/scene_music_switch.h"

namespace wexo::shell {

using namespace wexo::platform;
using progress::PlayerData;
using progress::StoryLevelPack;

// Claimed in Awake and released in OnDestroy. Start compares it with this, so a second manager
// that fails the claim leaves the music, timer and widgets alone.
MainMenuManager* MainMenuManager::instance = nullptr;

namespace {

// A reference with no object behind it is skipped, so callers need not check that the scene built
// the widget.
void SetShown(const Ref<GameObject>& go, bool shown) {
    if (GameObject* g = go.get()) g->SetActive(shown);
}

// The record, but only while a scene controller holds it.
PlayerData* Record() { return SceneController::instance ? PlayerData::ActiveData() : nullptr; }

}  // namespace

void MainMenuManager::Awake() {
    if (!platform::ClaimSingleton(instance, this)) return;
}

void MainMenuManager::OnDestroy() {
    platform::ReleaseSingleton(instance, this);
}

// Picks the format by the largest unit present, dropping finer units as times grow: 65.25 s gives
// "01M:05.250S", 3725.5 s gives "01H:02M:05S" and 90061 s gives "01D:01H:01M".
std::string MainMenuManager::FormatBestTime(float seconds) {
    // A record that claims a completed chapter without a time (or a damaged one) must not overflow.
    constexpr double kLongestShown = 100.0 * 86400;  // 99 days still fit two digits
    // NaN and infinity must be turned away before llround, which has no defined result for them.
    // The upper limit is exclusive: 8,640,000 s would be day 100 and need a third digit.
    if (!std::isfinite(seconds) || seconds < 0 || seconds >= kLongestShown) return "--";
    // Rounding to whole milliseconds comes before the split into units, so a carry reaches the
    // minutes: 59.9996 s becomes 60000 ms and shows as "01M:00.00S", not as 60 seconds.
    TimeSpan t = TimeSpan::FromMilliseconds(static_cast<double>(std::llround(static_cast<double>(seconds) * 1000.0)));
    if (t.Days() >= 1) return fmt::format("{:02}D:{:02}H:{:02}M", t.Days(), t.Hours(), t.Minutes());
    if (t.TotalHours() >= 1) return fmt::format("{:02}H:{:02}M:{:02}S", t.Hours(), t.Minutes(), t.Seconds());
    return fmt::format("{:02}M:{:02}.{:02}S", t.Minutes(), t.Seconds(), t.Milliseconds());
}

void MainMenuManager::Start() {
    if (instance != this) return;
    SceneController* controller = SceneController::instance;

    // The flag is used up here, so the next menu load takes the other branch unless something sets
    // it again.
    if (controller && controller->playIntroSequence) {
        controller->playIntroSequence = false;
        SetShown(introCgWindow, true);  // its music switch starts the music when the picture starts
        online::AccountSetup::Current().FirstTimeRunningSetup();
    } else {
        // The picture stays hidden, so its music is started from here.
        if (GameObject* window = introCgWindow.get())
            if (auto* music = window->GetComponent<SceneMusicSwitch>()) music->StartMusic();
        online::AccountSetup::Current().MainMenuReloadSetup();
    }

    PlayerData* data = Record();
    // This only ever hides the timer: with no record, no active run or the option off. Showing it
    // is left to ContinueRun and StartNewRun.
    if (controller && (!data || !data->runIsActive || !data->displaySpeedrunTimer)) controller->ToggleSpeedRunTimer(false);
    if (data) ShowStanding(*data);

    if (auto* label = versionText.get()) label->SetText("Version " + ApplicationVersion());
}

void MainMenuManager::ShowStanding() {
    if (PlayerData* data = Record()) ShowStanding(*data);
}

// Safe to repeat, as it only reads the record and overwrites the widgets. Start calls it, the
// store calls it on closing through the public overload, and StartNewRun calls it when the scene
// cannot be loaded.
void MainMenuManager::ShowStanding(PlayerData& data) {
    if (auto* craft = crafting::CraftManager::instance) {
        // Loaded before counting, so the two figures do not depend on the catalogue having been
        // loaded elsewhere first.
        craft->LoadCatalogue();
        if (auto* label = discoveredItemsText.get())
            label->SetText(fmt::format("{}/{}", craft->GetDiscoveredCraftItems(), craft->GetAllCraftItems().size()));
    }
    if (auto* image = favItemImage.get()) image->sprite = crafting::CraftItem::LoadSpriteFromResources(data.GetMostUsedItemId());

    const std::string chapter1(StoryLevelPack::Chapter1Id);
    const auto& done = data.levelPackIdsCompleted;
    // Completing chapter 1 swaps the highest-level row for the best time. Both branches set both
    // windows, so a refresh leaves just one of them showing.
    if (std::find(done.begin(), done.end(), chapter1) != done.end()) {
        SetShown(highScoreWindow, false);
        SetShown(bestTimeWindow, true);
        if (auto* label = bestTimeText.get()) label->SetText(FormatBestTime(data.bestSpeedRun));
    } else {
        SetShown(highScoreWindow, true);
        SetShown(bestTimeWindow, false);
        // Uses find, not the index operator, which would add an entry for the chapter to the
        // record merely by displaying it.
        auto it = data.levelsCompleted.find(chapter1);
        if (auto* label = highScoreLevelText.get())
            label->SetText(it == data.levelsCompleted.end() ? "0" : std::to_string(it->second));
    }
    if (auto* label = starsEarnedText.get()) label->SetText(std::to_string(data.starsEarned) + starIconString);

    // The two buttons occupy the same place, so their conditions must stay exact opposites.
    SetShown(playButton, !data.runIsActive);
    SetShown(continueButton, data.runIsActive);
    // Set without notifying, so that displaying the options does not run the toggle handlers that
    // write back to the record.
    if (auto* t = tutorialSkipButton.get()) t->SetIsOnWithoutNotify(data.skipTutorial);
    if (auto* t = speedrunTimerToggle.get()) t->SetIsOnWithoutNotify(data.displaySpeedrunTimer);
}

void MainMenuManager::ContinueRun() {
    SceneController* controller = SceneController::instance;
    if (!controller) return;
    if (PlayerData* data = Record(); data && data->displaySpeedrunTimer) controller->ToggleSpeedRunTimer(true);
    controller->FadeAndLoadScene("CraftScene");
}

// A press that brings up a message is spent on it, and the player must press again. If both
// messages are due, the first press shows the tutorial hint, the second the store hint, and the
// third starts the run.
void MainMenuManager::StartNewRun(const StoryLevelPack* levelPack) {
    if (CheckMessages()) return;
    SceneController* controller = SceneController::instance;
    PlayerData* data = Record();
    if (!controller || !data) return;
    if (!levelPack) {
        LogError("StartNewRun: the play control has no chapter; no run started");
        return;
    }
    if (data->displaySpeedrunTimer) controller->ToggleSpeedRunTimer(true);
    std::string next = progress::StartRunFromMainMenu(*data, *levelPack);
    // An empty name means there is no scene to go to, so this returns before the save.
    if (next.empty()) return;
    // A new run replaces the stored one at once, so quitting before the first craft keeps the new run.
    progress::SaveSystem::SavePlayerData(*data);
    // A chapter naming a scene this build lacks: the run is kept and the menu offers to continue it.
    if (!controller->FadeAndLoadScene(next)) ShowStanding(*data);
}

// Shows at most one message a call and returns true if it did. What counts as already shown is
// that the flag's key exists, not its value, and the key is set as the message appears, not when
// it is closed.
bool MainMenuManager::CheckMessages() {
    PlayerData* data = Record();
    if (!data) return false;
    using progress::BoolFlags;
    auto it = data->levelsCompleted.find(std::string(StoryLevelPack::Chapter1Id));
    // Needs a chapter 1 entry of at least 2 with the tutorial still switched on: an entry of 1 is
    // too early, and a player who already skips it never gets the hint.
    if (!data->skipTutorial && it != data->levelsCompleted.end() && it->second >= 2 &&
        !PlayerData::HasFlagKey(BoolFlags::MmDisableTutorial)) {
        SetShown(skipTutorialMessageWindow, true);
        PlayerData::SetFlag(BoolFlags::MmDisableTutorial, true);
        return true;
    }
    if (data->starsEarned >= 20 && !PlayerData::HasFlagKey(BoolFlags::MmCheckShop)) {
        // Puts the real count in place of the text the scene was built with, so a player with 34
        // stars reads 34.
        if (auto* label = checkShopMessageText.get())
            label->SetText(fmt::format("You have collected {} stars. Visit the store to trade them for equipment and "
                                       "new looks for Wexo.",
                                       data->starsEarned));
        SetShown(checkShopMessageWindow, true);
        PlayerData::SetFlag(BoolFlags::MmCheckShop, true);
        return true;
    }
    return false;
}

void MainMenuManager::OpenPopUp(GameObject* popUp) {
    if (popUp) popUp->SetActive(true);
}

void MainMenuManager::ClosePopUp(GameObject* popUp) {
    if (popUp) popUp->SetActive(false);
}

// True means the tutorial is skipped, despite the method's name. The same field keeps
// CheckMessages from offering the hint.
void MainMenuManager::ToggleTutorial(bool enabled) {
    if (PlayerData* data = Record()) data->skipTutorial = enabled;
}

// Changes only the stored choice; the timer itself is switched on when a run is started or
// continued.
void MainMenuManager::ToggleSpeedrunTimer(bool enabled) {
    if (PlayerData* data = Record()) data->displaySpeedrunTimer = enabled;
}

void MainMenuManager::MoveToItemCreatorScene() {
    if (!SceneController::instance) return;
    // Checked before fading, so a build without the scene stays on the menu. The scene builder
    // makes the same check to disable the button.
    if (!Engine::Get().scenes.HasScene("ItemCreationScene")) {
        LogWarning("The item creator is not part of this build");
        return;
    }
    SceneController::instance->FadeAndLoadScene("ItemCreationScene");
}

void MainMenuManager::OpenURL(const std::string& url) {
    LogInfo("Opening URL: " + url);
    // On WebGL the request is only logged.
    if (CurrentPlatform() != PlatformKind::WebGLPlayer) platform::OpenURL(url);
}

}  // namespace wexo::shell
