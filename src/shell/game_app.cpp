#include "shell/game_app.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>

#include "platform/assets/asset_store.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/frame_loop.h"
#include "platform/core/frame_pacer.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/services/clock.h"
#include "platform/services/cloud_services.h"
#include "platform/services/files.h"
#include "platform/services/log.h"
#include "platform/services/player_messages.h"
#include "platform/services/services.h"
#include "progress/save_system.h"
#include "shell/desktop_window.h"
#include "shell/persistent_scene.h"
#include "shell/autoplayer.h"
#include "shell/scenario_runner.h"
#include "shell/scene_controller.h"

namespace wexo::shell {

using namespace wexo::platform;

namespace {

std::filesystem::path ExecutableDir(const std::string& argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.parent_path();
    return std::filesystem::absolute(argv0).parent_path();
}

// False when no folder holds game data at all: nothing could be shown, so the game does not start.
bool SetUpAssetRoots(const LaunchOptions& o, const std::string& argv0) {
    std::vector<std::filesystem::path> roots;
    for (auto& r : o.assetRoots) roots.emplace_back(r);
    if (roots.empty()) roots.push_back(ExecutableDir(argv0) / "assets");
    std::vector<std::filesystem::path> missing;
    bool anyGameData = false;
    for (auto& r : roots) {
        std::error_code ec;
        if (!std::filesystem::is_directory(r, ec)) {
            missing.push_back(r);
            continue;
        }
        if (std::filesystem::is_directory(r / "ItemData", ec)) anyGameData = true;
    }
    if (!anyGameData) {
        std::string looked;
        for (auto& r : roots) looked += (looked.empty() ? "" : ", ") + std::filesystem::absolute(r).string();
        LogErrorF("No game assets found in {}. Start wexo from its build folder, or name the assets folder with "
                  "--assets DIR.", looked);
        return false;
    }
    for (auto& r : missing) {
        LogErrorF("Asset folder {} does not exist", r.string());
        PostPlayerMessage("A folder of game data is missing",
                          "The asset folder " + std::filesystem::absolute(r).string() +
                              " does not exist, so nothing from it is used.");
    }
    AssetStore::Get().SetRoots(roots);
    return true;
}

// A scenario that starts from a save: the file becomes the data folder's save before the boot reads it.
bool InstallScenarioSave(const std::string& file) {
    auto bytes = ReadFileBytes(file);
    if (!bytes) {
        LogError("Scenario not run: its save " + bytes.error());
        return false;
    }
    if (auto written = WriteFileAtomically(progress::SaveSystem::SavePath(), *bytes); !written) {
        LogError("Scenario not run: its save cannot be installed: " + written.error());
        return false;
    }
    return true;
}

// One run of the game, from the platform set-up to the end. It lives on the heap: in the browser the
// frames run from the browser's callback after RunGame has handed control back to the page.
class GameSession {
public:
    GameSession(const LaunchOptions& options, std::string argv0) : o(options), argv0_(std::move(argv0)) {}
    ~GameSession() { TearDown(); }

    // The platform, the engine and the persistent scene; false when the game cannot start at all.
    bool Boot();
    // One frame; false once the game ends.
    bool Frame();
    // After the last frame: the scenario's verdict, the scenes' teardown; answers the exit status.
    int Finish();
    int BootFailureStatus() const { return bootFailureStatus; }

private:
    void TearDown();

    const LaunchOptions o;
    const std::string argv0_;
    bool sdlStarted_ = false;
    int bootFailureStatus = 1;  // the exit status when Boot fails
    // Headless runs keep a simulated clock for game time and for the wall clock alike, so they repeat.
    double simulatedSeconds = 0;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<ScenarioRunner> scenario;
    std::unique_ptr<Autoplayer> autoplayer;
    std::string pendingShot;
    std::filesystem::path screenshotDir;
    int exitCode = 0;
    long frame = 0;
    bool lastFrame = false;
    uint64_t last = 0;
    std::optional<FramePacer> pacer;
    static constexpr float kHeadlessStep = 1.0f / 60.0f;
    static constexpr long kScenarioFrameLimit = 60L * 600;  // ten simulated minutes: a stuck script ends
};

bool GameSession::Boot() {
    SetHeadless(o.headless);
    if (o.headless) {
        // No display and no sound device: software drawing into a surface, the dummy sound driver.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER | (o.headless ? 0 : SDL_INIT_VIDEO)) != 0) {
        LogErrorF("Could not start SDL: {}", SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    IMG_Init(IMG_INIT_PNG);

    if (!o.dataDir.empty()) SetPersistentDataPath(o.dataDir);
    SetLogFile((PersistentDataPath() / "wexo.log").string());
    LogInfoF("Wexo {} on {} ({})", ApplicationVersion(), PlatformName(CurrentPlatform()), DeviceModel());
    if (!SetUpAssetRoots(o, argv0_)) {
        bootFailureStatus = 2;
        return false;
    }
    // Headless runs repeat exactly; a player's game is not the same game every time it starts.
    if (o.seedGiven) Random::Seed(o.seed);
    else if (!o.headless) Random::Seed(std::random_device{}());

    const double wallStart = UtcNow().ToUnixSeconds();
    if (o.headless) SetClockSource([this, wallStart] { return wallStart + simulatedSeconds; });

    renderer = o.headless ? Renderer::CreateHeadless(o.width, o.height) : Renderer::CreateWindowed("Wexo", o.width, o.height);
    if (!renderer) return false;
    if (!o.headless) SetUpDesktopWindow(*renderer);
    // The browser paces its own frames; a desktop window sleeps away the rest of each frame's slot.
    if (!o.headless && CurrentPlatform() != PlatformKind::WebGLPlayer) pacer.emplace(renderer->DisplayRefreshRate());

    audio::AudioConfig audioConfig;
    audioConfig.dummyDriver = o.headless;
    if (!audio::Audio().Init(audioConfig)) {
        // The sound table is data like the rest; without it the bank can never load, so nothing waits.
        SceneController::soundBankUnavailable = true;
        PostPlayerMessage("No sound", "The sound table Audio/events.json is missing from the game's assets, so "
                                      "Wexo plays without sound.");
    }

    engine = std::make_unique<Engine>();
    RegisterGameScenes();

    if (!o.scenario.empty()) {
        scenario = std::make_unique<ScenarioRunner>(MakeScenarioDriver(pendingShot));
        // Relative screenshot names of a script land in $WEXO_SCREENSHOT_DIR when it is set.
        if (const char* dir = std::getenv("WEXO_SCREENSHOT_DIR"); dir && *dir) {
            std::filesystem::create_directories(dir);
            screenshotDir = dir;
        }
        std::string error;
        if (!scenario->Load(o.scenario, error) || !WriteStartRecord(scenario->startRecord(), error)) {
            LogError("Scenario not run: " + error);
            exitCode = 2;
        }
    }
    if (scenario && !scenario->saveFile().empty() && exitCode == 0 && !InstallScenarioSave(scenario->saveFile())) exitCode = 2;
    if (o.autoplay && !scenario)
        autoplayer = std::make_unique<Autoplayer>(MakeScenarioDriver(pendingShot), o.seedGiven ? o.seed : 1,
                                                  [](const std::string& line) { std::printf("%s\n", line.c_str()), std::fflush(stdout); },
                                                  o.autoplayLevels);
    std::string startScene = !o.scene.empty()                            ? o.scene
                             : scenario && !scenario->startScene().empty() ? scenario->startScene()
                                                                           : "MainMenu";
    if (engine->scenes.HasScene(startScene)) {
        BuildPersistentScene(startScene);
    } else {
        LogErrorF("There is no scene \"{}\" to start in", startScene);
        exitCode = 2;
    }

    lastFrame = exitCode != 0;
    engine->pollInput = [this] {
        Input::BeginFrame();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) RequestQuit();
            Input::HandleSdlEvent(e);
        }
        HandleWindowKeys(*renderer);
    };
    engine->render = [this] {
        lastFrame = lastFrame || QuitRequested() || (o.frames >= 0 && frame + 1 >= o.frames) ||
                    (scenario && scenario->finished()) || (autoplayer && autoplayer->finished());
        // Without a window nobody sees a frame that is not written to a file, so only those are drawn:
        // the software renderer is slow, and scenarios run thousands of frames.
        bool wanted = !pendingShot.empty() || (lastFrame && !o.screenshot.empty());
        if (o.headless && !wanted) return;
        RenderSystem::Get().DrawFrame(*renderer);
        if (!pendingShot.empty()) {
            if (std::filesystem::path(pendingShot).is_relative() && !screenshotDir.empty())
                pendingShot = (screenshotDir / pendingShot).string();
            SavePng(renderer->ReadPixels(), pendingShot);
            LogInfo("Screenshot written to " + pendingShot);
            pendingShot.clear();
        }
        if (lastFrame && !o.screenshot.empty()) {
            SavePng(renderer->ReadPixels(), o.screenshot);
            LogInfo("Screenshot written to " + o.screenshot);
        }
        renderer->Present();
    };

    last = SDL_GetPerformanceCounter();
    return true;
}

bool GameSession::Frame() {
    if (lastFrame) return false;
    float dt = kHeadlessStep;
    if (!o.headless) {
        uint64_t now = SDL_GetPerformanceCounter();
        dt = static_cast<float>(static_cast<double>(now - last) / SDL_GetPerformanceFrequency());
        last = now;
    }
    if (scenario) {
        scenario->BeforeFrame(dt);
        if (!scenario->finished() && o.frames < 0 && frame > kScenarioFrameLimit) {
            LogError("Scenario timed out after " + std::to_string(frame) + " frames");
            exitCode = 1;
            return false;
        }
    }
    if (autoplayer) autoplayer->BeforeFrame(dt);
    DeliverCloudCompletions();  // answers of the account and storage services, on the main thread
    engine->Tick(dt);
    audio::Audio().Update(dt);
    simulatedSeconds += dt;
    ++frame;
    if (pacer) pacer->EndFrame();
    return !lastFrame;
}

int GameSession::Finish() {
    if (scenario) {
        if (exitCode != 0) {
        } else if (scenario->passed()) {
            LogInfo("Scenario passed: " + o.scenario);
        } else {
            LogError(scenario->failure().empty() ? "Scenario did not finish" : scenario->failure());
            exitCode = 1;
        }
    }
    if (autoplayer && exitCode == 0) exitCode = autoplayer->finished() ? autoplayer->exitCode() : Autoplayer::kExitOutOfFrames;
    engine->DestroyAll();
    return exitCode;
}

void GameSession::TearDown() {
    scenario.reset();
    autoplayer.reset();
    engine.reset();
    if (!sdlStarted_) return;
    ShutdownCloudServices();  // cancels requests still running
    audio::Audio().Shutdown();
    SetClockSource(nullptr);
    renderer.reset();
    IMG_Quit();
    SDL_Quit();
}

}  // namespace

int RunGame(const LaunchOptions& o, const std::string& argv0) {
    // Shared by the two callbacks. On the desktop the session ends with this call; in the browser the
    // callbacks keep it, and with it the last picture on the page, after the game has ended.
    auto session = std::make_shared<GameSession>(o, argv0);
    if (!session->Boot()) return session->BootFailureStatus();
    return RunFrameLoop([session] { return session->Frame(); }, [session] { return session->Finish(); });
}

}  // namespace wexo::shell
