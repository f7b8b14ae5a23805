// The desktop window's rules: one press of F11 is one switch of full screen, and the window keeps a
// usable size.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "shell/desktop_window.h"

using namespace wexo;

namespace {

void PressF11() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F11;
    e.key.keysym.scancode = SDL_SCANCODE_F11;
    platform::Input::BeginFrame();
    platform::Input::HandleSdlEvent(e);
    SDL_Event up = e;
    up.type = SDL_KEYUP;
    platform::Input::HandleSdlEvent(up);
}

TEST(DesktopWindow, OnePressOfF11IsOneSwitchAndTheWindowKeepsAUsableSize) {
    auto renderer = platform::Renderer::CreateWindowed("Wexo test", 480, 720);  // the dummy video driver
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    shell::SetUpDesktopWindow(*renderer);
    int w = 0, h = 0;
    SDL_GetWindowMinimumSize(renderer->window(), &w, &h);
    EXPECT_EQ(w, shell::kMinimumWindowWidth);
    EXPECT_EQ(h, shell::kMinimumWindowHeight);
    SDL_GetWindowSize(renderer->window(), &w, &h);
    EXPECT_GE(w, shell::kMinimumWindowWidth) << "a window asked for below the minimum grows to it";
    EXPECT_GE(h, shell::kMinimumWindowHeight);

    ASSERT_FALSE(renderer->IsFullscreen());
    int windowedW = 0, windowedH = 0;
    SDL_GetWindowSize(renderer->window(), &windowedW, &windowedH);
    for (bool expected : {true, false, true, false}) {
        PressF11();
        shell::HandleWindowKeys(*renderer);  // the frame loop reads the key once a frame
        EXPECT_EQ(renderer->IsFullscreen(), expected);
        platform::Input::BeginFrame();  // the next frame: the press is over
        shell::HandleWindowKeys(*renderer);
        EXPECT_EQ(renderer->IsFullscreen(), expected) << "one press, one switch";
        if (!expected) {
            // Back in a window: the window size, and the drawing size the layout reads, are the old ones.
            SDL_GetWindowSize(renderer->window(), &w, &h);
            EXPECT_EQ(w, windowedW);
            EXPECT_EQ(h, windowedH);
            EXPECT_EQ(renderer->width(), windowedW);
            EXPECT_EQ(renderer->height(), windowedH);
        }
    }
    platform::Input::Reset();
}

}  // namespace
