/*
 * Runs the switch from one gameplay scene to the next as a chain of coroutines, and owns the
 * progress record that the active data source hands out. The boot and later switches both pass
 * through SwitchBehindFader, which unloads, loads and goes round again while a request is waiting;
 * a later switch adds a fade-out before it and the two events around it. isFading makes
 * FadeAndLoadScene refuse a request, while switching_ makes it leave the name in requestedScene_
 * for the running loop. Awake has to claim the instance first, since OnEnable and Start do nothing
 * in an object that does not hold it.
 */
#include "shell/scene_controller.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/core/math.h"
#include "platform/core/singleton.h"
#include "platform/services/log.h"
#include "platform/services/services.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/label.h"
#include "progress/player_data.h"
#include "progress/save_system.h"

namespace wexo::shell {

using namespace wexo::platform;

SceneController* SceneController::instance = nullptr;
std::function<bool(std::unique_ptr<progress::PlayerData>&)> SceneController::loadPlayer;
std::function<bool()> SceneController::isMasterBankLoaded;
bool SceneController::soundBankUnavailable = false;

SceneController::SceneController() = default;
SceneController::~SceneController() {
    platform::ReleaseSingleton(instance, this);
}

void SceneController::Awake() {
    if (!platform::ClaimSingleton(instance, this)) return;
    // Looks the record up through the static instance at each call instead of capturing this, so
    // the source yields null once the instance is released or while no record is loaded.
    progress::PlayerData::SetActiveDataSource([] {
        return instance && instance->playerData ? instance->playerData.get() : nullptr;
    });
}

void SceneController::OnDestroy() {
    platform::ReleaseSingleton(instance, this);
}

void SceneController::OnEnable() {
    // Enabling the object a second time must not read the save again, as that would replace the
    // progress made since launch.
    if (instance != this || booted_) return;
    booted_ = true;
    // The loader places the record here itself, before it repairs it through the active record.
    bool loaded = loadPlayer ? loadPlayer(playerData) : progress::SaveSystem::LoadPlayer(playerData);
    // A loader that reports success but leaves the slot empty counts as a failure too. Whatever a
    // failed load left in the slot is replaced by a fresh record.
    if (!loaded || !playerData) {
        newPlayerData = true;
        playerData = std::make_unique<progress::PlayerData>();
    }
}

void SceneController::Start() {
    if (instance != this) return;
    StartCoroutine(BootRoutine());
}

Routine SceneController::BootRoutine() {
    // Set directly, without Fade, so the screen is black before the first scene begins to load.
    if (faderCanvasGroup) faderCanvasGroup->alpha = 1;
    std::string first = startingSceneName;
    if (!Engine::Get().scenes.HasScene(first)) {
        LogErrorF("The starting scene \"{}\" is not registered; starting in MainMenu", first);
        first = "MainMenu";
    }
    // Raised before the first wait, so a scene requested during the boot load is queued and does
    // not start a second switch alongside this one.
    switching_ = true;
    co_await SwitchBehindFader(first);
    switching_ = false;
    StartCoroutine(Fade(0));
}

Routine SceneController::LoadSceneAndSetActive(std::string sceneName, float /*optionalDelay*/) {
    auto bankLoaded = [] {
        return isMasterBankLoaded ? isMasterBankLoaded() : audio::Audio().IsBankLoaded("Master");
    };
    // A missing or broken sound table would otherwise leave the player in front of a black screen for
    // ever: after a while the scene loads anyway, without sound.
    constexpr float kGiveUpSeconds = 5;
    float waited = 0;
    // Polls every quarter second. The sum reaches 5 exactly after 20 waits, because 0.25 has no
    // rounding error in a float; the warning appears on the first pass alone, while waited is
    // still 0.
    while (!soundBankUnavailable && !bankLoaded()) {
        if (waited == 0) LogWarning("Waiting for the sound bank \"Master\" before loading " + sceneName);
        if (waited >= kGiveUpSeconds) {
            LogError("The sound bank \"Master\" did not load; continuing without sound");
            break;
        }
        co_await WaitSeconds{0.25f};
        waited += 0.25f;
    }
    auto& scenes = Engine::Get().scenes;
    co_await scenes.LoadSceneAsync(sceneName);
    // Takes the last scene in the list as the one just loaded; the persistent scene stays in that
    // list as well.
    if (scenes.sceneCount() > 0) scenes.SetActiveScene(scenes.GetSceneAt(scenes.sceneCount() - 1));
    LogInfoF("Scene {} loaded, {:.0f} ms after launch", sceneName, SecondsSinceLaunch() * 1000);
}

bool SceneController::FadeAndLoadScene(const std::string& sceneName) {
    auto& scenes = Engine::Get().scenes;
    if (!scenes.HasScene(sceneName)) {
        // Unloading first would leave the player in front of nothing.
        Scene* active = scenes.GetActiveScene();
        LogErrorF("Scene \"{}\" is not registered; staying in {}", sceneName, active ? active->name() : "no scene");
        return false;
    }
    // Tested before switching_, because both are set during a fade-out: such a request is refused,
    // not queued. Once the screen is black just switching_ remains, and the name is stored,
    // replacing one stored earlier.
    if (isFading) return false;
    if (switching_) {
        requestedScene_ = sceneName;
        return true;
    }
    StartCoroutine(FadeAndSwitchScenes(sceneName));
    return true;
}

Routine SceneController::FadeAndSwitchScenes(std::string sceneName) {
    switching_ = true;
    currentMusicEventInstance.Stop(audio::StopMode::AllowFadeOut);
    co_await Fade(1);
    // Raised while the screen is black and the old scene is still loaded, so subscribers can still
    // reach its objects.
    if (BeforeSceneUnload.HasSubscribers()) BeforeSceneUnload.Invoke();
    co_await SwitchBehindFader(std::move(sceneName));
    if (AfterSceneLoad.HasSubscribers()) AfterSceneLoad.Invoke();
    // Queueing ends here because the loop that reads requestedScene_ has finished; during the
    // fade-in isFading refuses requests instead.
    switching_ = false;
    co_await Fade(0);
}

Routine SceneController::SwitchBehindFader(std::string sceneName) {
    auto& scenes = Engine::Get().scenes;
    for (;;) {
        // Collects the scenes first, since each unload changes the list being walked. Persistent
        // scenes are left out.
        std::vector<Scene*> gameplay;
        for (const auto& s : scenes.loadedScenes())
            if (!s->isPersistent()) gameplay.push_back(s.get());
        for (Scene* s : gameplay) co_await scenes.UnloadSceneAsync(s);
        co_await LoadSceneAndSetActive(sceneName);
        if (requestedScene_.empty()) break;
        LogInfoF("Scene {} was asked for while {} loaded; switching on to it", requestedScene_, sceneName);
        // Emptying the slot lets the next pass end the loop unless another request arrives. If B
        // and then C are requested while A loads, the slot holds C: A is unloaded, C is loaded and
        // B is skipped.
        sceneName = std::exchange(requestedScene_, std::string());
    }
}

Routine SceneController::Fade(float finalAlpha) {
    if (!faderCanvasGroup) co_return;
    isFading = true;
    faderCanvasGroup->blocksRaycasts = true;
    float distance = std::fabs(faderCanvasGroup->alpha - finalAlpha);
    // The speed comes from the distance left, so a partial fade also takes fadeDuration: from 0.5
    // to 0 in 2 seconds is 0.25 a second. A duration of zero or less gives an infinite speed.
    float speed = fadeDuration > 0 ? distance / fadeDuration : std::numeric_limits<float>::infinity();
    for (;;) {
        // Checked before moving, so a fade already at its target ends without waiting for a frame.
        if (Approximately(faderCanvasGroup->alpha, finalAlpha)) {
            isFading = false;
            faderCanvasGroup->blocksRaycasts = false;
            co_return;
        }
        faderCanvasGroup->alpha = MoveTowards(faderCanvasGroup->alpha, finalAlpha, speed * Engine::Get().time.deltaTime);
        co_await NextFrame{};
    }
}

void SceneController::ToggleSpeedRunTimer(bool toggle) {
    isTimerEnabled = toggle;
    if (speedRunTimer) speedRunTimer->gameObject()->SetActive(toggle);
}

void SceneController::OnTabSwitch(int /*tabIsActive*/) {}

std::string SceneController::FormatSpeedRunTime(TimeSpan elapsed) {
    return fmt::format("{:02}:{:02}:{:02}", elapsed.Hours(), elapsed.Minutes(), elapsed.Seconds());
}

std::optional<TimeSpan> SceneController::SpeedRunElapsed(const progress::PlayerData& data, DateTime now) {
    const DateTime start = data.currentRunStartTime;
    const DateTime finish = data.currentRunFinishTime;
    DateTime end = now;
    if (!data.runIsActive) {
        // The finish time of an earlier run stays in the record; only one after this start counts.
        bool finished = finish.ticks != progress::PlayerData::kMaxDateTime.ticks && finish.ticks >= start.ticks;
        if (!finished) return std::nullopt;
        end = finish;
    }
    TimeSpan elapsed = end - start;
    if (elapsed.ticks < 0) elapsed.ticks = 0;
    // Whole milliseconds, to the nearest one.
    int64_t ms = static_cast<int64_t>(std::llround(static_cast<double>(elapsed.ticks) / TimeSpan::kTicksPerMillisecond));
    // A span of 2.6 ms comes back as 3 ms, expressed in ticks again.
    return TimeSpan{ms * TimeSpan::kTicksPerMillisecond};
}

void SceneController::Update() {
    if (!isTimerEnabled || !playerData) return;
    // An empty result leaves speedRunTimeSpan alone, so the label goes on showing the last time.
    if (auto elapsed = SpeedRunElapsed(*playerData, Now())) speedRunTimeSpan = *elapsed;
    if (speedRunTimer) speedRunTimer->text = FormatSpeedRunTime(speedRunTimeSpan);
}

}  // namespace wexo::shell
