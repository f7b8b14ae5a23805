/*
 * Runs the options window of a scene and builds it. AddOptionsWindow creates the manager, the
 * hidden canvas and three modal windows, and wires the buttons and sliders to the manager's
 * methods. Whether the options canvas is active is the open state; the methods then switch between
 * the main, help and restart windows inside it. Slider changes go straight to PlayerData, while
 * writing the record is left to closing, quitting, restarting or leaving the scene. The volumes
 * noted at opening decide whether closing in the main menu has anything to save.
 */
#include "shell/options_manager.h"

#include "crafting/craft_manager.h"
#include "platform/core/engine.h"
#include "platform/core/singleton.h"
#include "platform/input/input.h"
#include "platform/services/log.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/theme.h"
#include "progress/player_data.h"
#include "progress/save_system.h"
#include "shell/main_menu_widgets.h"
#include "shell/scene_controller.h"

namespace wexo::shell {

using namespace wexo::platform;
using progress::AudioCategory;
using progress::PlayerData;
namespace theme = platform::ui::theme;

OptionsManager* OptionsManager::instance = nullptr;

namespace {

// Windows that were never set are skipped, so the methods below can name every window without
// checking which ones the scene has.
void SetShown(const Ref<GameObject>& go, bool shown) {
    if (GameObject* g = go.get()) g->SetActive(shown);
}

// Null without a scene controller, and possibly null with one, so callers test the result. A
// non-null result also proves that SceneController::instance exists, which RestartRun relies on.
PlayerData* Record() { return SceneController::instance ? PlayerData::ActiveData() : nullptr; }

}  // namespace

void OptionsManager::Awake() {
    if (!platform::ClaimSingleton(instance, this)) return;
}

void OptionsManager::OnDestroy() {
    platform::ReleaseSingleton(instance, this);
}

void OptionsManager::Start() {
    // A manager that did not become the instance stays passive here and in Update. Otherwise two
    // of them would answer the same Escape press, one opening the window and the other closing it.
    if (instance != this) return;
    // Setting the sliders sends the stored volumes to the buses, as their change actions do.
    if (auto* s = musicVolumeSlider.get()) {
        // The value is set silently and the event is then fired by hand, so the handlers run even
        // when the stored volume equals what the slider already shows, such as 0 on a slider
        // resting at 0. This first event also fills in the number beside the slider, which is
        // built empty.
        s->SetValueWithoutNotify(PlayerData::GetVolume(AudioCategory::Music));
        s->onValueChanged.Invoke(s->value());
    }
    if (auto* s = sfxVolumeSlider.get()) {
        s->SetValueWithoutNotify(PlayerData::GetVolume(AudioCategory::SoundEffects));
        s->onValueChanged.Invoke(s->value());
    }
}

void OptionsManager::Update() {
    if (instance != this) return;
    if (Input::GetKeyDown("escape")) {
        // Open means the canvas is active, whichever window is showing, so Escape on the help page
        // or the restart question closes everything instead of going back one step.
        if (isOpen())
            CloseOptionsMenu();
        else
            OpenOptionsMenu();
    }
}

bool OptionsManager::isOpen() const {
    GameObject* canvas = optionsCanvas.get();
    return canvas && canvas->activeSelf();
}

void OptionsManager::OpenOptionsMenu() {
    // The help page's Back button also comes through here while the canvas is still active. The
    // noted volumes must survive that: with music opened at 80 and moved to 60, a visit to the
    // help page would otherwise note 60, and closing would see no change to save.
    if (!isOpen()) {
        musicWhenOpened_ = PlayerData::GetVolume(AudioCategory::Music);
        sfxWhenOpened_ = PlayerData::GetVolume(AudioCategory::SoundEffects);
    }
    SetShown(optionsCanvas, true);
    SetShown(optionsWindow, true);
    SetShown(helpWindow, false);
    SetShown(restartConfirmWindow, false);
    // Outside a run there is nothing to restart.
    if (auto* b = restartRunButton.get()) {
        // Worked out at each opening, so a run that started or ended since the last one is taken
        // into account. No record counts as no run.
        PlayerData* data = Record();
        b->interactable = data && data->runIsActive;
    }
}

void OptionsManager::CloseOptionsMenu() {
    // Must come before the canvas is hidden, because KeepChangedVolumes does nothing once isOpen
    // is false.
    KeepChangedVolumes();
    SetShown(optionsCanvas, false);
    SetShown(optionsWindow, false);
    SetShown(helpWindow, false);
    SetShown(restartConfirmWindow, false);
}

// The canvas is switched on as well, so help can be shown from a closed state. In that case the
// volumes are not noted, since OpenOptionsMenu does that.
void OptionsManager::OpenHelp() {
    SetShown(optionsCanvas, true);
    SetShown(helpWindow, true);
    SetShown(optionsWindow, false);
}

void OptionsManager::SaveAndExit() {
    // The craft scene saves through its manager when there is one; without it, this falls through
    // to saving the record as it stands. With no record either, nothing is written, but the scene
    // change is still attempted.
    if (scene == OptionsScene::CraftScene && crafting::CraftManager::instance) {
        crafting::CraftManager::instance->Save();
    } else if (PlayerData* data = Record()) {
        progress::SaveSystem::SavePlayerData(*data);
    }
    if (SceneController::instance) SceneController::instance->FadeAndLoadScene("MainMenu");
}

void OptionsManager::ExitApplication() {
    // Saves before asking to quit, and just for an open window in the main menu. From the craft
    // and fight scenes this quits without writing the record.
    KeepChangedVolumes();
    RequestQuit();
}

// Compares the current volumes with those noted at opening. Music opened at 80 and left at 60
// causes a save; moved to 60 and back to 80 it does not, so merely looking at the window writes no
// file.
void OptionsManager::KeepChangedVolumes() {
    if (scene != OptionsScene::MainMenu || !isOpen()) return;
    PlayerData* data = Record();
    if (!data) return;
    if (PlayerData::GetVolume(AudioCategory::Music) == musicWhenOpened_ &&
        PlayerData::GetVolume(AudioCategory::SoundEffects) == sfxWhenOpened_)
        return;
    // The saved values become the new reference, so a second call while the window is still open
    // does not write the same volumes again.
    musicWhenOpened_ = PlayerData::GetVolume(AudioCategory::Music);
    sfxWhenOpened_ = PlayerData::GetVolume(AudioCategory::SoundEffects);
    progress::SaveSystem::SavePlayerData(*data);
}

void OptionsManager::AskRestartRun() {
    if (!restartConfirmWindow) {
        RestartRun();
        return;
    }
    // One window replaces the other instead of covering it, since each has its own dimmed backdrop
    // and two would darken the screen twice. The canvas stays active, so the menu still counts as
    // open.
    SetShown(optionsWindow, false);
    SetShown(restartConfirmWindow, true);
}

void OptionsManager::CancelRestartRun() {
    SetShown(restartConfirmWindow, false);
    SetShown(optionsWindow, true);
}

void OptionsManager::RestartRun() {
    SetShown(restartConfirmWindow, false);
    PlayerData* data = Record();
    if (!data) return;
    // The order matters: the reset record has to be saved before the main menu is loaded, so that
    // the file no longer holds the old run. Without a record the method has already returned, and
    // no scene is loaded.
    data->ResetPlaythrough();
    progress::SaveSystem::SavePlayerData(*data);
    SceneController::instance->FadeAndLoadScene("MainMenu");
}

// Neither setter saves. They run at every step of a drag, and KeepChangedVolumes or a later save
// of the record does the writing.
void OptionsManager::SetSfxVolume(float volume) { PlayerData::SetVolume(AudioCategory::SoundEffects, volume); }
void OptionsManager::SetMusicVolume(float volume) { PlayerData::SetVolume(AudioCategory::Music, volume); }

// --- the window -------------------------------------------------------------------------------------------

namespace {

constexpr const char* kHelpText =
    "<b>Craft.</b> Drag two items from your bag onto the craft board and press Craft to combine them. "
    "New items join your bag and the compendium.\n\n"
    "<b>Equip.</b> Drop three items into the weapon slots, then press Fight.\n\n"
    "<b>Fight.</b> Aim with the pointer and hold to fire. Every weapon pushes Wexo forwards or backwards, "
    "so pick a mix that keeps you moving. Reach the exit to win the level.\n\n"
    "<b>Stars.</b> Win levels, defeat every enemy and avoid getting hit to earn stars. "
    "Spend them on hints and equipment.";

// `y` is the top of a row 60 high, measured from the card's top edge, so it is negative.
// `onChanged` must not be empty, because it is called without a check.
void VolumeRow(GameObject* card, const std::string& caption, const std::string& sliderName, float y,
               std::function<void(float)> onChanged, Ref<ui::Slider>& out) {
    widgets::Text(card, sliderName + "Caption", caption, theme::kTextBody, theme::kText, ui::TextAnchor::MiddleLeft,
                  {0, 1}, {220, 60}, {60, y});
    auto* value = widgets::Text(card, sliderName + "Value", "", theme::kTextBody, theme::kText,
                                ui::TextAnchor::MiddleRight, {0, 1}, {90, 60}, {670, y});
    value->bold = true;
    // The handler outlives this function, so it holds the label through a Ref and looks it up at
    // each change; if the label is gone, the volume is still passed on.
    Ref<ui::Label> valueRef = value;
    // The slider is 22 high in a row of 60, so (60 - 22) / 2 = 19 centres it. For y = -150 the
    // row's middle is at -180, and the slider runs from -169 to -191. It ends at x = 650, which
    // leaves 20 before the number's box.
    auto* slider = widgets::MakeSlider(card, sliderName, 0, 100, {0, 1}, {380, 22}, {270, y - 19},
                                       [onChanged = std::move(onChanged), valueRef](float v) {
                                           if (auto* l = valueRef.get()) l->SetText(std::to_string(static_cast<int>(v)));
                                           onChanged(v);
                                       });
    out = slider;
}

}  // namespace

OptionsManager* AddOptionsWindow(GameObject* canvasObject, OptionsScene scene) {
    // The manager gets an object of its own beside the options canvas, not inside it. Hiding the
    // canvas therefore leaves the manager's object active, and Escape can open the window again.
    auto* managerObject = GameObject::Create("OptionsManager", canvasObject);
    auto* manager = managerObject->AddComponent<OptionsManager>();
    manager->scene = scene;

    auto* optionsCanvas = widgets::Fill(canvasObject, "OptionsCanvas");
    manager->optionsCanvas = optionsCanvas;

    // The main window.
    auto* window = widgets::Modal(optionsCanvas, "OptionsWindow", {820, 760}, false);
    manager->optionsWindow = window;
    auto* card = window->Find("Card");
    widgets::Text(card, "Title", "<b>Options</b>", theme::kTextTitle, theme::kText, ui::TextAnchor::MiddleCenter,
                  {0.5f, 1}, {700, 90}, {0, -24});
    VolumeRow(card, "Music", "MusicVolumeSlider", -150, [manager](float v) { manager->SetMusicVolume(v); },
              manager->musicVolumeSlider);
    VolumeRow(card, "Sounds", "SfxVolumeSlider", -240, [manager](float v) { manager->SetSfxVolume(v); },
              manager->sfxVolumeSlider);

    // Offsets of 185 either side of the centre leave a gap of 30 between buttons 340 wide. Rows at
    // -340 and -460 leave 24 between buttons 96 high.
    const Vec2 buttonSize{340, 96};
    widgets::MakeButton(card, "HelpButton", "How to play", theme::kSecondary, {0.5f, 1}, buttonSize, {-185, -340},
                        [manager] { manager->OpenHelp(); });
    widgets::MakeButton(card, "SaveAndExitButton", "Save & exit", theme::kPrimary, {0.5f, 1}, buttonSize, {185, -340},
                        [manager] { manager->SaveAndExit(); });
    auto* restart = widgets::MakeButton(card, "RestartRunButton", "Restart run", theme::kDanger, {0.5f, 1}, buttonSize,
                                        {-185, -460}, [manager] { manager->AskRestartRun(); });
    auto* quit = widgets::MakeButton(card, "QuitButton", "Quit game", theme::kPanelDark, {0.5f, 1}, buttonSize,
                                     {185, -460}, [manager] { manager->ExitApplication(); });
    // The browser tab and phones close the game themselves.
    if (CurrentPlatform() == PlatformKind::WebGLPlayer || IsMobilePlatform()) quit->gameObject()->SetActive(false);
    manager->restartRunButton = restart;
    widgets::MakeButton(card, "CloseOptionsButton", "Back", theme::kSuccess, {0.5f, 0}, {300, 96}, {0, 40},
                        [manager] { manager->CloseOptionsMenu(); });

    // Asked before a restart throws the run away.
    auto* confirm = widgets::Modal(optionsCanvas, "RestartConfirmWindow", {900, 520}, true);
    manager->restartConfirmWindow = confirm;
    auto* confirmCard = confirm->Find("Card");
    widgets::Text(confirmCard, "Title", "<b>Restart the run?</b>", theme::kTextTitle, theme::kText,
                  ui::TextAnchor::MiddleCenter, {0.5f, 1}, {800, 90}, {0, -30});
    widgets::Text(confirmCard, "RestartConfirmText",
                  "The items and weapons of this run are lost and the chapter starts again. Your discoveries, "
                  "stars and completed levels stay.",
                  theme::kTextBody, theme::kText, ui::TextAnchor::UpperCenter, {0.5f, 1}, {780, 200}, {0, -140});
    widgets::MakeButton(confirmCard, "ConfirmRestartButton", "Restart", theme::kDanger, {0.5f, 0}, {300, 96},
                        {-170, 40}, [manager] { manager->RestartRun(); });
    widgets::MakeButton(confirmCard, "CancelRestartButton", "Keep playing", theme::kSuccess, {0.5f, 0}, {300, 96},
                        {170, 40}, [manager] { manager->CancelRestartRun(); });

    // The help page.
    auto* help = widgets::Modal(optionsCanvas, "HelpWindow", {1160, 800}, true);
    manager->helpWindow = help;
    auto* helpCard = help->Find("Card");
    widgets::Text(helpCard, "Title", "<b>How to play</b>", theme::kTextTitle, theme::kText,
                  ui::TextAnchor::MiddleCenter, {0.5f, 1}, {1000, 90}, {0, -20});
    // The text box runs from 120 to 640 below the card's top. The Back button's upper edge lies at
    // 800 - 40 - 96 = 664, so 24 remain between them.
    auto* body = widgets::Text(helpCard, "HelpText", kHelpText, theme::kTextBody * 0.9f, theme::kText,
                               ui::TextAnchor::UpperLeft, {0.5f, 1}, {1040, 520}, {0, -120});
    body->lineSpacing = 4;
    // Back goes through OpenOptionsMenu, which hides the help page and shows the main window
    // again.
    widgets::MakeButton(helpCard, "HelpBackButton", "Back", theme::kSuccess, {0.5f, 0}, {300, 96}, {0, 40},
                        [manager] { manager->OpenOptionsMenu(); });

    optionsCanvas->SetActive(false);
    return manager;
}

// The manager is looked up when the button is clicked, not when it is built, so the button can be
// created before AddOptionsWindow runs. Without a manager the click just makes its sound.
GameObject* AddOptionsButton(GameObject* parent, Vec2 anchor, Vec2 position) {
    auto* button = widgets::MakeButton(parent, "OptionsButton", "Options", theme::kPanelDark, anchor, {220, 84},
                                       position, [] {
                                           if (OptionsManager::instance) OptionsManager::instance->OpenOptionsMenu();
                                       },
                                       theme::kTextBody);
    return button->gameObject();
}

}  // namespace wexo::shell
