// The compendium lists over the whole shipped catalogue: building all four views (what the lists do
// when they start), and opening them: the call and the first frame drawn headless at 1920x1080, which is
// what a player waits for after tapping the book button; then a frame while they are open.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "compendium/compendium_list_manager.h"
#include "compendium/compendium_panels.h"
#include "crafting/craft_manager.h"
#include "platform/assets/asset_store.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/text.h"
#include "platform/services/log.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_factory.h"
#include "progress/player_data.h"

using namespace wexo;
using namespace wexo::platform;

namespace {

struct ListsRun {
    Engine engine;
    std::unique_ptr<Renderer> renderer;
    progress::PlayerData record;
    compendium::CompendiumListManager* lists = nullptr;
    ListsRun() {
        SetLogQuiet(true);
        Input::Reset();
        ui::EventSystem::Get().Reset();
        AssetStore::Get().SetRoots({std::string(WEXO_BUILD_DIR) + "/assets"});
        for (const char* id : {"Fire", "Electricity", "Air", "Water", "Stone", "Wood", "Plasma", "Steam", "Smoke"})
            record.discoveredItemIds.push_back(id);
        progress::PlayerData::SetActiveRecord(&record);
        renderer = Renderer::CreateHeadless(1920, 1080);
        engine.pollInput = [] { Input::BeginFrame(); };
        engine.render = [this] { RenderSystem::Get().DrawFrame(*renderer); };
        engine.scenes.LoadPersistentScene("CompendiumBench", [](Scene&) {});
        compendium::RegisterCompendiumTemplates();
        {
            Engine::BuildScope build;
            GameObject::Create("CraftManager")->AddComponent<crafting::CraftManager>();
            auto* canvas = ui::CreateCanvas("Canvas");
            lists = compendium::BuildCompendiumLists(canvas->gameObject(),
                                                     compendium::CompendiumListManager::CompendiumListMode::CraftScene);
        }
        Tick(3);
    }
    ~ListsRun() {
        engine.DestroyAll();
        progress::PlayerData::ClearActiveDataSource();
        TextRenderer::ClearCache();
        renderer.reset();
    }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Tick(1 / 60.f);
    }
};

void BM_GenerateAllLists(benchmark::State& state) {
    ListsRun run;
    for (auto _ : state) {
        run.lists->GenerateAllLists();
        state.PauseTiming();
        run.Tick();  // the views it replaced go at the end of a frame
        state.ResumeTiming();
    }
    state.SetLabel("all four views, " + std::to_string(crafting::CraftManager::instance->GetTotalCraftItems()) + " items");
}
BENCHMARK(BM_GenerateAllLists)->Unit(benchmark::kMillisecond);

void BM_OpenListsFirstFrame(benchmark::State& state) {
    ListsRun run;
    for (auto _ : state) {
        run.lists->OpenCompendiumList();
        run.Tick();
        state.PauseTiming();
        run.lists->CloseCompendiumLookup();
        run.Tick(30);  // slid away and switched off again
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenListsFirstFrame)->Unit(benchmark::kMillisecond);

// A frame while the lists are open and the pointer wanders over them; range 0 draws nothing.
void BM_OpenListsFrame(benchmark::State& state) {
    ListsRun run;
    run.lists->OpenCompendiumList();
    run.Tick(30);
    if (state.range(0) == 0) run.engine.render = nullptr;
    float x = 0;
    for (auto _ : state) {
        x = x > 1900 ? 0 : x + 9;
        Input::SimulatePointerMove({x, 500});
        run.Tick();
    }
    state.SetLabel(state.range(0) ? "drawn" : "without drawing");
}
BENCHMARK(BM_OpenListsFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
