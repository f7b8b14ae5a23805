#pragma once
// The entry point of the game: lives in the persistent scene, holds the active progress record from launch
// to quit, loads the starting scene behind the black fader, switches gameplay scenes with fades, and shows
// the speed-run timer of the current run.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/engine.h"
#include "platform/audio/audio_system.h"
#include "platform/core/multicast.h"
#include "platform/services/clock.h"

namespace wexo::progress {
class PlayerData;
}
namespace wexo::platform::ui {
class CanvasGroup;
class Label;
}

namespace wexo::shell {

class SceneController : public platform::Behaviour {
public:
    static SceneController* instance;

    platform::Multicast<> BeforeSceneUnload;
    platform::Multicast<> AfterSceneLoad;
    platform::ui::CanvasGroup* faderCanvasGroup = nullptr;
    float fadeDuration = 1;
    std::string startingSceneName;
    platform::ui::Label* speedRunTimer = nullptr;
    bool isTimerEnabled = false;
    platform::TimeSpan speedRunTimeSpan;
    platform::audio::EventInstance currentMusicEventInstance;
    bool playIntroSequence = true;
    bool newPlayerData = false;
    std::unique_ptr<progress::PlayerData> playerData;
    bool isFading = false;

    SceneController();
    ~SceneController() override;

    // False when the switch is refused: the scene is not registered (the current scene stays), or a fade
    // is running. A request made while a switch is between its two fades is carried out by that switch
    // (the latest request wins), so exactly one gameplay scene is loaded afterwards.
    bool FadeAndLoadScene(const std::string& sceneName);
    void ToggleSpeedRunTimer(bool toggle);
    void OnTabSwitch(int tabIsActive);

    // Formats the timer's text: hours component (days dropped), minutes, seconds, "{0:D2}:{1:D2}:{2:D2}".
    static std::string FormatSpeedRunTime(platform::TimeSpan elapsed);
    // The time the timer shows for a record at `now`: counting while the run is active, the recorded
    // duration once the chapter is complete, never below zero (a clock set back). Empty when nothing
    // should change (a run that ended without finishing keeps the last time shown).
    static std::optional<platform::TimeSpan> SpeedRunElapsed(const progress::PlayerData& data, platform::DateTime now);

    // How the boot reads the save file (the save system's LoadPlayer unless a test replaces it): true when
    // it placed a loaded record into the given slot.
    static std::function<bool(std::unique_ptr<progress::PlayerData>&)> loadPlayer;
    // Whether the audio middleware reports the "Master" bank as loaded.
    static std::function<bool()> isMasterBankLoaded;
    // Set at launch when the sound table failed to load: the bank cannot come, so the load step does not
    // wait for it.
    static bool soundBankUnavailable;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    platform::Routine Fade(float finalAlpha);
    platform::Routine LoadSceneAndSetActive(std::string sceneName, float optionalDelay = 0);

private:
    platform::Routine BootRoutine();
    platform::Routine FadeAndSwitchScenes(std::string sceneName);
    // Loads `sceneName` behind the black fader, then any scene requested meanwhile, unloading every
    // gameplay scene before each load.
    platform::Routine SwitchBehindFader(std::string sceneName);
    bool booted_ = false;
    bool switching_ = false;       // from the start of a switch (or the boot load) to its fade-in
    std::string requestedScene_;   // asked for while switching_

};

}  // namespace wexo::shell
