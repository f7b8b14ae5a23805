#pragma once
// Keeps a desktop frame loop at the display's rate when presenting does not wait for the display (no
// vsync, or a virtual display): each frame ends by sleeping away the rest of its time slot, so a still
// screen costs a few percent of a core instead of several cores. Where vsync works the present already
// waits and the pacer sleeps nothing. The browser paces its own frames and never uses this.
#include <chrono>
#include <functional>

namespace wexo::platform {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    // A rate that is not positive means 60 frames a second.
    explicit FramePacer(double framesPerSecond = 60);

    // How long the next EndFrame() will sleep if called at `now`.
    Clock::duration TimeLeft(Clock::time_point now) const;
    // Sleeps until the next frame is due; a loop that fell behind by a whole frame starts afresh rather
    // than rushing to catch up.
    void EndFrame();
    // Same, with the clock and the sleep given (tests).
    void EndFrame(Clock::time_point now, const std::function<void(Clock::duration)>& sleep);

    Clock::duration period() const { return period_; }

private:
    Clock::duration period_;
    Clock::time_point due_{};
    bool started_ = false;
};

}  // namespace wexo::platform
