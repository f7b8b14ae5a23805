// The chapter's levels as they are played.
//   BM_BusiestLevelFrame         one frame (update, physics, contacts) of the busiest level at its busiest
//                                moment: every enemy out and after the hero, who fires away; no drawing
//   BM_BusiestLevelDraw          drawing that frame headless (software renderer), 1280x720
//   BM_BusiestLevelDrawWindowed  drawing and presenting it in a window (only with a display: xvfb-run -a ...)
//   BM_AutoplayedChapter         the whole chapter from a new record, played by the autoplayer in this
//                                process; peak_MB is the process's peak memory (the goal: under 200)
// Each reports the process's peak memory (peak_MB).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "combat/fight_manager.h"
#include "combat/level_enemies.h"
#include "combat/player.h"
#include "peak_memory.h"
#include "platform/assets/asset_store.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/services/log.h"
#include "platform/services/services.h"
#include "platform/ui/canvas_group.h"
#include "progress/player_data.h"
#include "progress/story_level_pack.h"
#include "shell/game_app.h"
#include "shell/scene_controller.h"

using namespace wexo;
using namespace wexo::platform;
using wexo::bench::PeakMegabytes;

namespace {

// The level with the most enemies, and how long after its start every one of them is out and fighting.
constexpr int kBusiestLevel = 2;  // Pebble Creek: twelve enemies, four of them shooting
constexpr float kBusySeconds = 6;

// The moment is measured for as long as the benchmark runs: the hero is kept standing.
void KeepHeroStanding() {
    if (auto* hero = combat::Player::instance; hero && hero->GetCurrentHealth() < hero->maxHealth) hero->SetHealth(hero->maxHealth);
}

void Visit(GameObject* g, const std::function<void(GameObject*)>& f) {
    f(g);
    for (GameObject* c : g->children()) Visit(c, f);
}

// The real fight scene at a level, through the scene controller, with the hero holding fire towards the
// middle of the screen's right half.
struct PlayedLevel {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Renderer> renderer;
    bool windowed;

    PlayedLevel(int level, bool window) : windowed(window) {
        SetLogQuiet(true);
        SetHeadless(!window);
        SetPersistentDataPath(std::filesystem::temp_directory_path() / "wexo-bench-level");
        AssetStore::Get().SetRoots({std::string(WEXO_BUILD_DIR) + "/assets"});
        Random::Seed(11);
        renderer = window ? Renderer::CreateWindowed("Level benchmark", 1280, 720) : Renderer::CreateHeadless(1280, 720);
        engine = std::make_unique<Engine>();
        engine->pollInput = [] { Input::BeginFrame(); };
        shell::RegisterGameScenes();
        shell::SceneController::isMasterBankLoaded = [] { return true; };
        shell::SceneController::loadPlayer = [level](std::unique_ptr<progress::PlayerData>& slot) {
            slot = std::make_unique<progress::PlayerData>();
            slot->runIsActive = true;
            slot->currentStoryLevelPackId = std::string(progress::StoryLevelPack::Chapter1Id);
            slot->currentStoryLevelIndex = level;
            return true;
        };
        engine->scenes.LoadPersistentScene("Persistent", [](Scene&) {
            auto* fader = GameObject::Create("Fader")->AddComponent<ui::CanvasGroup>();
            auto* controller = GameObject::Create("SceneController")->AddComponent<shell::SceneController>();
            controller->startingSceneName = "FightScene";
            controller->faderCanvasGroup = fader;
            controller->fadeDuration = 0.1f;
        });
        for (int i = 0; i < 120 && !combat::FightManager::instance; ++i) engine->Tick(1.0f / 60);
        // Every enemy out and after the hero: the ambushes shown, everyone aggravated.
        if (auto* flow = combat::FightManager::instance; flow && flow->levelObject())
            Visit(flow->levelObject(), [](GameObject* g) {
                if (g->name.rfind("Enemy", 0) == 0 && g->parent() && g->parent()->name == "Enemies") {
                    g->SetActive(true);
                    combat::AggroEnemyOn(g);
                }
            });
        Input::SimulatePointerMove({900, 360});
        Input::SimulatePointerDown({900, 360});
        for (int i = 0; i < static_cast<int>(kBusySeconds * 60); ++i) {
            KeepHeroStanding();
            engine->Tick(1.0f / 60);
        }
        engine->render = [this] {
            RenderSystem::Get().DrawFrame(*renderer);
            if (windowed) renderer->Present();
        };
    }
    ~PlayedLevel() {
        engine->DestroyAll();
        engine.reset();
        renderer.reset();
        shell::SceneController::loadPlayer = nullptr;
        shell::SceneController::isMasterBankLoaded = nullptr;
    }
};

void Report(benchmark::State& state) {
    state.counters["peak_MB"] = PeakMegabytes();
    state.counters["bodies"] = PhysicsWorld::Get().bodyCount();
    state.SetItemsProcessed(state.iterations());
}

void BM_BusiestLevelFrame(benchmark::State& state) {
    PlayedLevel level(kBusiestLevel, false);
    level.engine->render = nullptr;
    for (auto _ : state) {
        KeepHeroStanding();
        level.engine->Tick(1.0f / 60);
    }
    state.counters["enemies"] = combat::FightManager::instance ? combat::FightManager::instance->enemiesRemaining : 0;
    Report(state);
}
// Five simulated seconds of the moment: the hero fires on, and later frames would have fewer enemies.
BENCHMARK(BM_BusiestLevelFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_BusiestLevelDraw(benchmark::State& state) {
    PlayedLevel level(kBusiestLevel, false);
    for (auto _ : state) RenderSystem::Get().DrawFrame(*level.renderer);
    Report(state);
}
BENCHMARK(BM_BusiestLevelDraw)->Unit(benchmark::kMillisecond);

void BM_BusiestLevelDrawWindowed(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run -a)");
        return;
    }
    PlayedLevel level(kBusiestLevel, true);
    for (auto _ : state) {
        RenderSystem::Get().DrawFrame(*level.renderer);
        level.renderer->Present();
    }
    Report(state);
}
BENCHMARK(BM_BusiestLevelDrawWindowed)->Unit(benchmark::kMillisecond);

void BM_AutoplayedChapter(benchmark::State& state) {
    for (auto _ : state) {
        shell::LaunchOptions o;
        o.headless = true;
        o.autoplay = true;
        o.seed = 9;  // the seed whose run reaches WinnerIsYou (scripts/test)
        o.seedGiven = true;
        o.frames = 60L * 60 * 40;  // forty simulated minutes at most
        std::filesystem::path data = std::filesystem::temp_directory_path() / "wexo-bench-chapter";
        std::filesystem::remove_all(data);
        o.dataDir = data.string();
        o.assetRoots = {std::string(WEXO_BUILD_DIR) + "/assets"};
        int status = shell::RunGame(o, std::string(WEXO_BUILD_DIR) + "/wexo");
        state.counters["exit_status"] = status;
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_AutoplayedChapter)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
