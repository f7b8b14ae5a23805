/*
 * Checks the two ways into the static Input state. Simulated input goes into a queue that
 * BeginFrame turns into one frame's state, while SDL events change the current frame at once.
 * Down, up, delta and typed text last for one frame, and held lasts until the release. Simulated
 * input that would hide an earlier press waits for a later BeginFrame.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/input/input.h"

namespace wexo::platform {
namespace {

// Input is static, so keys, pointer and queue would carry over from one test to the next without a
// Reset on both sides.
struct InputTest : ::testing::Test {
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, SimulatedPointerCountsForTheNextFrame) {
    Input::SimulatePointerDown({10, 20});
    EXPECT_FALSE(Input::pointerDown());  // nothing happens between frames
    Input::BeginFrame();
    EXPECT_TRUE(Input::pointerDown());
    EXPECT_TRUE(Input::pointerHeld());
    EXPECT_EQ(Input::pointerPosition(), Vec2(10, 20));
    Input::SimulatePointerMove({40, 60});
    Input::BeginFrame();
    EXPECT_FALSE(Input::pointerDown());
    // The movement since the last frame: from (10, 20) to (40, 60).
    EXPECT_EQ(Input::pointerDelta(), Vec2(30, 40));
    Input::SimulatePointerUp({40, 60});
    Input::BeginFrame();
    EXPECT_TRUE(Input::pointerUp());
    EXPECT_FALSE(Input::pointerHeld());
    Input::BeginFrame();
    EXPECT_FALSE(Input::pointerUp());
}

TEST_F(InputTest, QueuedClicksAreSeenWholeOnePerFrame) {
    Input::SimulatePointerDown({1, 1});
    Input::SimulatePointerUp({1, 1});
    Input::SimulatePointerDown({2, 2});
    Input::SimulatePointerUp({2, 2});
    // A press and its release may share a frame, but a second press of the same button must wait,
    // or the two clicks would merge into one.
    Input::BeginFrame();
    EXPECT_TRUE(Input::pointerDown() && Input::pointerUp());
    EXPECT_EQ(Input::pointerPosition(), Vec2(1, 1));
    Input::BeginFrame();
    EXPECT_TRUE(Input::pointerDown() && Input::pointerUp());
    EXPECT_EQ(Input::pointerPosition(), Vec2(2, 2));
}

TEST_F(InputTest, SimulatedKeysWithModifiersAndRepeats) {
    Input::SimulateKey("ctrl+v");
    Input::SimulateKey("backspace");
    Input::SimulateKey("backspace");
    Input::SimulateText("hé");
    // Different keys share a frame. The second backspace waits for the next one, and the text
    // queued after it waits too, so the order of typing is kept.
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown("v"));
    EXPECT_TRUE(Input::commandHeld());
    EXPECT_TRUE(Input::GetKeyDown("backspace"));
    EXPECT_EQ(Input::textTyped(), "");  // waits behind the second backspace
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp("v"));
    EXPECT_FALSE(Input::commandHeld());
    EXPECT_TRUE(Input::GetKeyDown("backspace"));  // the second press
    EXPECT_EQ(Input::textTyped(), "hé");
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKey("backspace"));
    EXPECT_EQ(Input::textTyped(), "");
}

TEST_F(InputTest, SdlEventsByName) {
    // Starts a fresh frame; the events after it can be read without another BeginFrame.
    Input::BeginFrame();
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    Input::HandleSdlEvent(e);
    e.key.keysym.sym = SDLK_q;
    Input::HandleSdlEvent(e);
    e.key.keysym.sym = SDLK_RETURN;
    Input::HandleSdlEvent(e);
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    EXPECT_TRUE(Input::GetKeyDown("q"));
    EXPECT_TRUE(Input::GetKeyDown("return"));
    EXPECT_EQ(Input::KeyName(SDLK_F11), "f11");
    EXPECT_EQ(Input::KeyName(SDLK_LEFT), "left");

    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    m.button.button = SDL_BUTTON_LEFT;
    m.button.x = 300;
    m.button.y = 200;
    Input::HandleSdlEvent(m);
    EXPECT_TRUE(Input::pointerDown());
    EXPECT_EQ(Input::pointerPosition(), Vec2(300, 200));
    // Mouse events that SDL makes up from touches are not counted twice.
    Input::BeginFrame();
    // This release carries SDL's touch mouse id, so it is ignored and the earlier press stays
    // held.
    m.type = SDL_MOUSEBUTTONUP;
    m.button.which = SDL_TOUCH_MOUSEID;
    Input::HandleSdlEvent(m);
    EXPECT_TRUE(Input::pointerHeld());
    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.preciseY = -2;
    Input::HandleSdlEvent(w);
    EXPECT_FLOAT_EQ(Input::wheelDelta(), -2);
}

}  // namespace
}  // namespace wexo::platform
