#pragma once
// A headless 1280x720 frame with an engine, input and the event system reset for each test.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/text.h"
#include "platform/services/log.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_factory.h"

namespace wexo::platform::ui::testing {

class UiTest : public ::testing::Test {
protected:
    Engine engine;
    std::unique_ptr<Renderer> renderer;
    Canvas* canvas = nullptr;

    void SetUp() override {
        SetLogQuiet(true);
        Input::Reset();
        EventSystem::Get().Reset();
        renderer = Renderer::CreateHeadless(1280, 720);
        ASSERT_TRUE(renderer);
        engine.pollInput = [] { Input::BeginFrame(); };
        engine.render = [this] { RenderSystem::Get().DrawFrame(*renderer); };
        canvas = CreateCanvas("Canvas");
    }
    void TearDown() override {
        engine.DestroyAll();
        // Text textures hold GPU copies made by this renderer: drop them before it goes.
        TextRenderer::ClearCache();
        renderer.reset();
        Input::Reset();
    }
    GameObject* root() const { return canvas->gameObject(); }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Tick(1 / 60.f);
    }
    static Vec2 CenterOf(const GameObject* go) {
        auto r = ScreenRectOf(go);
        EXPECT_TRUE(r.has_value()) << go->name;
        return r ? r->Center() : Vec2{};
    }
    void Click(Vec2 p) {
        Input::SimulatePointerMove(p);
        Frame();
        Input::SimulatePointerDown(p);
        Frame();
        Input::SimulatePointerUp(p);
        Frame();
    }
    void Click(const GameObject* go) { Click(CenterOf(go)); }
    // Press at a, move to b in steps, release at b.
    void Drag(Vec2 a, Vec2 b, int steps = 6) {
        Input::SimulatePointerMove(a);
        Frame();
        Input::SimulatePointerDown(a);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            Input::SimulatePointerMove(a + (b - a) * (static_cast<float>(i) / steps));
            Frame();
        }
        Input::SimulatePointerUp(b);
        Frame();
    }
    // A plain box at a canvas position (pivot and anchor at the canvas' bottom-left), as a raycast target.
    Image* Box(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
        auto* img = CreateImage(name, parent);
        auto* rt = img->rectTransform();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->sizeDelta = size;
        rt->anchoredPosition = pos;
        return img;
    }
};

}  // namespace wexo::platform::ui::testing
