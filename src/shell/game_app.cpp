#include "shell/game_app.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "platform/assets/asset_store.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/services/clock.h"
#include "platform/services/files.h"
#include "platform/services/log.h"
#include "platform/services/services.h"
#include "progress/save_system.h"
#include "shell/persistent_scene.h"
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

void SetUpAssetRoots(const LaunchOptions& o, const std::string& argv0) {
    std::vector<std::filesystem::path> roots;
    for (auto& r : o.assetRoots) roots.emplace_back(r);
    if (roots.empty()) roots.push_back(ExecutableDir(argv0) / "assets");
    for (auto& r : roots)
        if (!std::filesystem::is_directory(r)) LogErrorF("Asset folder {} does not exist", r.string());
    AssetStore::Get().SetRoots(roots);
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

}  // namespace

int RunGame(const LaunchOptions& o, const std::string& argv0) {
    SetHeadless(o.headless);
    if (o.headless) {
        // No display and no sound device: software drawing into a surface, the dummy sound driver.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER | (o.headless ? 0 : SDL_INIT_VIDEO)) != 0) {
        LogErrorF("Could not start SDL: {}", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);

    if (!o.dataDir.empty()) SetPersistentDataPath(o.dataDir);
    SetLogFile((PersistentDataPath() / "wexo.log").string());
    LogInfoF("Wexo {} on {} ({})", ApplicationVersion(), PlatformName(CurrentPlatform()), DeviceModel());
    SetUpAssetRoots(o, argv0);
    if (o.seedGiven) Random::Seed(o.seed);

    // Headless runs keep a simulated clock for game time and for the wall clock alike, so they repeat.
    double simulatedSeconds = 0;
    const double wallStart = UtcNow().ToUnixSeconds();
    if (o.headless) SetClockSource([&simulatedSeconds, wallStart] { return wallStart + simulatedSeconds; });

    std::unique_ptr<Renderer> renderer =
        o.headless ? Renderer::CreateHeadless(o.width, o.height) : Renderer::CreateWindowed("Wexo", o.width, o.height);
    if (!renderer) return 1;

    audio::AudioConfig audioConfig;
    audioConfig.dummyDriver = o.headless;
    audio::Audio().Init(audioConfig);

    int exitCode = 0;
    {
        Engine engine;
        RegisterGameScenes();

        std::unique_ptr<ScenarioRunner> scenario;
        std::string pendingShot;
        std::filesystem::path screenshotDir;
        if (!o.scenario.empty()) {
            scenario = std::make_unique<ScenarioRunner>(MakeScenarioDriver(pendingShot));
            // Relative screenshot names of a script land in $WEXO_SCREENSHOT_DIR when it is set.
            if (const char* dir = std::getenv("WEXO_SCREENSHOT_DIR"); dir && *dir) {
                std::filesystem::create_directories(dir);
                screenshotDir = dir;
            }
            std::string error;
            if (!scenario->Load(o.scenario, error)) {
                LogError("Scenario not run: " + error);
                exitCode = 2;
            }
        }
        if (scenario && !scenario->saveFile().empty() && exitCode == 0 && !InstallScenarioSave(scenario->saveFile())) exitCode = 2;
        std::string startScene = !o.scene.empty()                            ? o.scene
                                 : scenario && !scenario->startScene().empty() ? scenario->startScene()
                                                                               : "MainMenu";
        BuildPersistentScene(startScene);

        long frame = 0;
        bool lastFrame = exitCode != 0;
        engine.pollInput = [&] {
            Input::BeginFrame();
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                if (e.type == SDL_QUIT) RequestQuit();
                Input::HandleSdlEvent(e);
            }
            if (Input::GetKeyDown("f11")) renderer->ToggleFullscreen();
        };
        engine.render = [&] {
            lastFrame = lastFrame || QuitRequested() || (o.frames >= 0 && frame + 1 >= o.frames) ||
                        (scenario && scenario->finished());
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

        uint64_t last = SDL_GetPerformanceCounter();
        const float kHeadlessStep = 1.0f / 60.0f;
        const long kScenarioFrameLimit = 60L * 600;  // ten simulated minutes: a stuck script ends
        while (!lastFrame) {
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
                    break;
                }
            }
            engine.Tick(dt);
            audio::Audio().Update(dt);
            simulatedSeconds += dt;
            ++frame;
        }
        if (scenario) {
            if (exitCode != 0) {
            } else if (scenario->passed()) {
                LogInfo("Scenario passed: " + o.scenario);
            } else {
                LogError(scenario->failure().empty() ? "Scenario did not finish" : scenario->failure());
                exitCode = 1;
            }
        }
        engine.DestroyAll();
    }
    audio::Audio().Shutdown();
    SetClockSource(nullptr);
    renderer.reset();
    IMG_Quit();
    SDL_Quit();
    return exitCode;
}

}  // namespace wexo::shell
