#pragma once
// The options window of a scene: music and sound volumes (0-100, straight to the buses), a help page, save
// and return to the main menu, restart the run, quit. Escape opens and closes it.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace wexo::platform {
class GameObject;
}
namespace wexo::platform::ui {
class Button;
class Slider;
}

namespace wexo::shell {

// Where the window lives decides how "save and exit" saves.
enum class OptionsScene {
    MainMenu,    // the record as it is
    CraftScene,  // through CraftManager::Save, which first copies the inventory and the equipped weapons
    FightScene,  // the record as it is
};

class OptionsManager : public platform::Behaviour {
public:
    static OptionsManager* instance;

    platform::Ref<platform::GameObject> optionsCanvas;
    platform::Ref<platform::GameObject> optionsWindow;
    platform::Ref<platform::GameObject> helpWindow;               // may be absent
    platform::Ref<platform::ui::Slider> musicVolumeSlider;       // may be absent
    platform::Ref<platform::ui::Slider> sfxVolumeSlider;         // may be absent
    platform::Ref<platform::ui::Button> restartRunButton;     // may be absent; usable during a run
    platform::Ref<platform::GameObject> restartConfirmWindow;  // may be absent: restarting then asks nothing
    OptionsScene scene = OptionsScene::MainMenu;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OpenOptionsMenu();
    void CloseOptionsMenu();
    void OpenHelp();
    void SaveAndExit();
    void ExitApplication();
    // The restart button: a run is not thrown away on one click, so this asks first.
    void AskRestartRun();
    void CancelRestartRun();
    void RestartRun();
    void SetSfxVolume(float volume);
    void SetMusicVolume(float volume);

    bool isOpen() const;

private:
    // In the main menu nothing else is pending in the record, so changed volumes are saved when the window
    // closes or the game quits; elsewhere they go with the scene's next save.
    void KeepChangedVolumes();
    float musicWhenOpened_ = -1, sfxWhenOpened_ = -1;
};

// Builds the options window into a scene's canvas object: the manager ("OptionsManager"), the hidden
// "OptionsCanvas" with "OptionsWindow" and "HelpWindow", drawn above the rest of that canvas. Call it last
// in the builder so the window lies on top. Returns the manager.
OptionsManager* AddOptionsWindow(platform::GameObject* canvasObject, OptionsScene scene);

// A round "OptionsButton" that opens the window, placed at an anchor of `parent` (pivot at the anchor).
platform::GameObject* AddOptionsButton(platform::GameObject* parent, platform::Vec2 anchor, platform::Vec2 position);

}  // namespace wexo::shell
