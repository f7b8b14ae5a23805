#pragma once
// Pointer and keys. Mouse and touch feed one primary pointer in screen pixels (top-left origin).
// Keys are named in lower case as SDL names them: "q", "escape", "f11", "backspace", "return", "left"...
// Per-frame flags (down / up this frame, text typed, wheel) are cleared by BeginFrame; simulated input
// queued between frames (scenario scripts, tests) is applied right after that clear, so it counts for the
// frame that follows.
#include <string>
#include <string_view>

#include "platform/core/math.h"

union SDL_Event;

namespace wexo::platform {

class Input {
public:
    // Frame loop.
    static void BeginFrame();
    static void HandleSdlEvent(const SDL_Event& event);
    // Forgets everything (tests, scene-free restarts).
    static void Reset();

    // The primary pointer.
    static Vec2 pointerPosition();
    static Vec2 pointerDelta();           // movement since the last frame
    static bool pointerDown();            // went down this frame
    static bool pointerHeld();
    static bool pointerUp();              // went up this frame
    static float wheelDelta();            // notches this frame, positive away from the user
    static float wheelDeltaX();
    // The pointer in world units through the main camera (the screen point when there is no camera).
    static Vec2 pointerWorldPosition();

    // Keys by name.
    static bool GetKeyDown(std::string_view name);
    static bool GetKey(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool anyKeyDown();
    // Text typed this frame (UTF-8).
    static const std::string& textTyped();
    // Control on Linux and Windows, Command on macOS.
    static bool commandHeld();
    static bool shiftHeld();

    // Simulation: applied at the next BeginFrame, in the order given.
    static void SimulatePointerMove(Vec2 screen);
    static void SimulatePointerDown(Vec2 screen);
    static void SimulatePointerUp(Vec2 screen);
    static void SimulateWheel(float notches);
    // A key press (down in the next frame, up in the one after). Modifiers as prefixes: "ctrl+v", "shift+left".
    static void SimulateKey(std::string_view name);
    static void SimulateText(std::string_view utf8);

    // The lower-case key name the input uses for an SDL key code.
    static std::string KeyName(int sdlKeycode);
};

}  // namespace wexo::platform
