#include "shell/scene_controller.h"

#include <cmath>
#include <limits>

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

SceneController::SceneController() = default;
SceneController::~SceneController() {
    platform::ReleaseSingleton(instance, this);
}

void SceneController::Awake() {
    if (!platform::ClaimSingleton(instance, this)) return;
    progress::PlayerData::SetActiveDataSource([] {
        return instance && instance->playerData ? instance->playerData.get() : nullptr;
    });
}

void SceneController::OnDestroy() {
    platform::ReleaseSingleton(instance, this);
}

void SceneController::OnEnable() {
    if (instance != this || booted_) return;
    booted_ = true;
    // The loader places the record here itself, before it repairs it through the active record.
    bool loaded = loadPlayer ? loadPlayer(playerData) : progress::SaveSystem::LoadPlayer(playerData);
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
    if (faderCanvasGroup) faderCanvasGroup->alpha = 1;
    co_await LoadSceneAndSetActive(startingSceneName);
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
    while (!bankLoaded()) {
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
    if (scenes.sceneCount() > 0) scenes.SetActiveScene(scenes.GetSceneAt(scenes.sceneCount() - 1));
    LogInfoF("Scene {} loaded, {:.0f} ms after launch", sceneName, SecondsSinceLaunch() * 1000);
}

void SceneController::FadeAndLoadScene(const std::string& sceneName) {
    if (isFading) return;
    StartCoroutine(FadeAndSwitchScenes(sceneName));
}

Routine SceneController::FadeAndSwitchScenes(std::string sceneName) {
    currentMusicEventInstance.Stop(audio::StopMode::AllowFadeOut);
    co_await Fade(1);
    if (BeforeSceneUnload.HasSubscribers()) BeforeSceneUnload.Invoke();
    auto& scenes = Engine::Get().scenes;
    if (Scene* active = scenes.GetActiveScene(); active && !active->isPersistent())
        co_await scenes.UnloadSceneAsync(active);
    co_await LoadSceneAndSetActive(sceneName);
    if (AfterSceneLoad.HasSubscribers()) AfterSceneLoad.Invoke();
    co_await Fade(0);
}

Routine SceneController::Fade(float finalAlpha) {
    if (!faderCanvasGroup) co_return;
    isFading = true;
    faderCanvasGroup->blocksRaycasts = true;
    float distance = std::fabs(faderCanvasGroup->alpha - finalAlpha);
    float speed = fadeDuration > 0 ? distance / fadeDuration : std::numeric_limits<float>::infinity();
    for (;;) {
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

void SceneController::Update() {
    if (!isTimerEnabled || !playerData) return;
    TimeSpan elapsed = Now() - playerData->currentRunStartTime;
    // Whole milliseconds, to the nearest one.
    int64_t ms = static_cast<int64_t>(std::llround(static_cast<double>(elapsed.ticks) / TimeSpan::kTicksPerMillisecond));
    speedRunTimeSpan = TimeSpan{ms * TimeSpan::kTicksPerMillisecond};
    if (speedRunTimer) speedRunTimer->text = FormatSpeedRunTime(speedRunTimeSpan);
}

}  // namespace wexo::shell
