// Frame time of the interface gallery drawn headless (software renderer) at 1280x720 and 1920x1080:
// a whole frame (event system, layout, drawing of every element), and layout with a pointer ray-cast alone.
// With a display (e.g. under `xvfb-run -a -s "-screen 0 1920x1080x24"`) it also times a real window,
// presented each frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/text.h"
#include "platform/services/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_gallery_scene.h"

using namespace wexo::platform;

namespace {

struct Gallery {
    Engine engine;
    std::unique_ptr<Renderer> renderer;
    Gallery(int w, int h, bool windowed = false) : windowed_(windowed) {
        SetLogQuiet(true);
        Input::Reset();
        ui::EventSystem::Get().Reset();
        renderer = windowed ? Renderer::CreateWindowed("Gallery benchmark", w, h) : Renderer::CreateHeadless(w, h);
        engine.pollInput = [] { Input::BeginFrame(); };
        engine.render = [this] {
            RenderSystem::Get().DrawFrame(*renderer);
            if (windowed_) renderer->Present();
        };
        ui::RegisterUiGalleryScene();
        engine.scenes.LoadSceneAsync("UiGallery");
        for (int i = 0; i < 5; ++i) engine.Tick(1 / 60.f);
    }
    bool windowed_;
    ~Gallery() {
        engine.DestroyAll();
        TextRenderer::ClearCache();
        renderer.reset();
    }
};

void BM_GalleryFrame(benchmark::State& state) {
    Gallery g(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    float x = 0;
    for (auto _ : state) {
        // The pointer wanders, so hover states and ray-casts change as they would under a player's hand.
        x = x > state.range(0) ? 0 : x + 7;
        Input::SimulatePointerMove({x, state.range(1) * 0.4f});
        g.engine.Tick(1 / 60.f);
    }
    state.SetLabel("ms per frame = 1000 / (items per second)");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GalleryFrame)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

void BM_GalleryFrameWindowed(benchmark::State& state) {
    Gallery g(1280, 720, true);
    if (!g.renderer) {
        state.SkipWithError("no window could be opened");
        return;
    }
    float x = 0;
    for (auto _ : state) {
        x = x > 1280 ? 0 : x + 7;
        Input::SimulatePointerMove({x, 300});
        g.engine.Tick(1 / 60.f);
    }
    state.SetItemsProcessed(state.iterations());
}

const bool kWindowedRegistered = [] {
    if (std::getenv("DISPLAY"))
        benchmark::RegisterBenchmark("BM_GalleryFrameWindowed", BM_GalleryFrameWindowed)->Unit(benchmark::kMillisecond);
    return true;
}();

void BM_GalleryLayoutAndRaycast(benchmark::State& state) {
    Gallery g(1280, 720);
    auto canvases = ui::Canvas::CanvasesTopFirst();
    for (auto _ : state) {
        for (auto* c : canvases) c->UpdateLayout(1280, 720);
        benchmark::DoNotOptimize(ui::RaycastAll({700, 300}));
    }
}
BENCHMARK(BM_GalleryLayoutAndRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace
