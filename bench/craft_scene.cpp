// Frame time of the craft scene drawn headless (software renderer) with 60 regular bubbles in the
// inventory: a whole frame (event system, layout, animators, drawing) while the pointer wanders, and while
// a bubble is dragged across the screen; and the frame without drawing. WEXO_BENCH_BUBBLES sets another count.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "crafting/craft_board.h"
#include "crafting/inventory_manager.h"
#include "platform/assets/asset_store.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/text.h"
#include "platform/services/log.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "progress/player_data.h"
#include "shell/scene_registry.h"

using namespace wexo;
using namespace wexo::platform;

namespace {

// Each benchmark builds a CraftSceneRun, which loads the craft scene around its own player record,
// then moves a simulated pointer and ticks the engine once per iteration. Loading stays outside
// the timed loop. Input, the event system, the asset store and the active record are shared by the
// whole process, so the constructor sets them up afresh and the destructor lets go of the record
// before it dies. The variable's text goes through atoi, so a word that isn't a number gives 0
// bubbles.
const int kBubbles = getenv("WEXO_BENCH_BUBBLES") ? atoi(getenv("WEXO_BENCH_BUBBLES")) : 60;

struct CraftSceneRun {
    Engine engine;
    std::unique_ptr<Renderer> renderer;
    progress::PlayerData record;
    CraftSceneRun(int w, int h) {
        SetLogQuiet(true);
        Input::Reset();
        ui::EventSystem::Get().Reset();
        AssetStore::Get().SetRoots({std::string(WEXO_BUILD_DIR) + "/assets"});
        const char* items[] = {"Plasma", "Steam", "Smoke", "Cloud", "Hammer", "Storm", "Mud", "Sprout", "Sand", "Spark"};
        // The ten names repeat in turn, so 60 bubbles are six of each.
        for (int i = 0; i < kBubbles; ++i) record.inventoryItemIds.push_back(items[i % 10]);
        // The record has to be filled and active before the scene loads, because the inventory
        // count checked below comes from it.
        progress::PlayerData::SetActiveRecord(&record);
        renderer = Renderer::CreateHeadless(w, h);
        engine.pollInput = [] { Input::BeginFrame(); };
        // The lambda keeps this pointer, so a run must stay where it was built.
        engine.render = [this] { RenderSystem::Get().DrawFrame(*renderer); };
        shell::RegisterCraftScene();
        engine.scenes.LoadSceneAsync("CraftScene");
        // The load is asynchronous; these ticks let it finish and the scene settle before anything
        // is measured.
        for (int i = 0; i < 10; ++i) engine.Tick(1 / 60.f);
        // Stops the program rather than report times for a scene with the wrong number of bubbles.
        if (!crafting::InventoryManager::instance || crafting::InventoryManager::instance->GetInventoryItemCount() != kBubbles)
            std::abort();
    }
    ~CraftSceneRun() {
        // The scene's objects go first, while the record and renderer still exist; the renderer
        // goes last, after the text cache is emptied.
        engine.DestroyAll();
        progress::PlayerData::ClearActiveDataSource();
        TextRenderer::ClearCache();
        renderer.reset();
    }
    // Gives a default Vec2 if the scene, the object or its screen rectangle can't be found.
    Vec2 CentreOf(const std::string& name) {
        for (auto* s : {engine.scenes.GetSceneByName("CraftScene")})
            if (auto* go = s ? s->Find(name) : nullptr)
                if (auto r = ui::ScreenRectOf(go)) return r->Center();
        return {};
    }
};

void BM_CraftSceneFrame(benchmark::State& state) {
    CraftSceneRun run(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    float x = 0;
    for (auto _ : state) {
        // Moves 7 pixels a frame and starts again once past the right edge: at width 1280 it runs
        // 0, 7, ... 1281, then 0, a sweep of 184 frames.
        x = x > state.range(0) ? 0 : x + 7;
        Input::SimulatePointerMove({x, state.range(1) * 0.6f});
        run.engine.Tick(1 / 60.f);
    }
    state.SetLabel("ms per frame = 1000 / (items per second)");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CraftSceneFrame)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

void BM_CraftSceneFrameWhileDragging(benchmark::State& state) {
    CraftSceneRun run(1280, 720);
    // Both ends are measured once, before the press, so the path stays fixed while the bubble
    // moves.
    Vec2 from = run.CentreOf("EleBubbleFire"), to = run.CentreOf("CraftBoard");
    Input::SimulatePointerMove(from);
    Input::SimulatePointerDown(from);
    // The press gets a frame of its own before the pointer moves. No release follows, so the
    // button stays down through the timed loop.
    run.engine.Tick(1 / 60.f);
    float t = 0;
    for (auto _ : state) {
        // About 50 frames take the pointer from the bubble to the board, then it jumps back to the
        // start.
        t = t >= 1 ? 0 : t + 0.02f;
        Input::SimulatePointerMove(from + (to - from) * t);
        run.engine.Tick(1 / 60.f);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CraftSceneFrameWhileDragging)->Unit(benchmark::kMillisecond);

// The same frame without drawing: behaviours, animators, layout and the event system's ray-cast, i.e. the
// part of the frame that does not depend on the renderer.
void BM_CraftSceneFrameWithoutDrawing(benchmark::State& state) {
    CraftSceneRun run(1280, 720);
    // Cleared only after the constructor, so the warm-up frames were still drawn.
    run.engine.render = nullptr;
    float x = 0;
    for (auto _ : state) {
        x = x > 1280 ? 0 : x + 7;
        Input::SimulatePointerMove({x, 430});
        run.engine.Tick(1 / 60.f);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CraftSceneFrameWithoutDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace
