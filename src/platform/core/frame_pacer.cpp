/*
 * Evens out frame times by keeping the moment the next frame is due and sleeping up to it. The
 * first EndFrame only sets that moment and does not sleep.
 */
#include "platform/core/frame_pacer.h"

#include <thread>

namespace wexo::platform {

FramePacer::FramePacer(double framesPerSecond) {
    // Written as a negation so that NaN also becomes 60.
    if (!(framesPerSecond > 0)) framesPerSecond = 60;
    period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
}

FramePacer::Clock::duration FramePacer::TimeLeft(Clock::time_point now) const {
    if (!started_ || now >= due_) return Clock::duration::zero();
    return due_ - now;
}

void FramePacer::EndFrame() {
    EndFrame(Clock::now(), [](Clock::duration d) { std::this_thread::sleep_for(d); });
}

void FramePacer::EndFrame(Clock::time_point now, const std::function<void(Clock::duration)>& sleep) {
    if (!started_) {
        started_ = true;
        due_ = now + period_;
        return;
    }
    if (now < due_) {
        sleep(due_ - now);
        // Counts from the old due time, so oversleeping does not add up: with 10 ms slots, waking
        // at 21 still leaves 30 due.
        due_ += period_;
    } else {
        // Late (a slow frame, a vsync wait): no sleep, and the next slot counts from now.
        due_ = now + period_;
    }
}

}  // namespace wexo::platform
