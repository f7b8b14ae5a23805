#pragma once
// Game time. Scaled values stop when timeScale is 0; unscaled values always run.

namespace wexo::platform {

struct Time {
    double time = 0;            // game time since start, seconds
    float deltaTime = 0;        // last frame's game duration (fixedDeltaTime inside FixedUpdate)
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;       // game time of the last fixed step
    double unscaledTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;  // a hitch never advances the game by more than this
    long frameCount = 0;
    bool inFixedStep = false;

    // "Now" for game rules: the step's own time inside a fixed step, else the frame's.
    double now() const { return inFixedStep ? fixedTime : time; }
};

}  // namespace wexo::platform
