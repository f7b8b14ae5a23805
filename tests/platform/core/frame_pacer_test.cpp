// The desktop frame pacer: a still screen sleeps away the rest of each frame; a slow frame is not
// followed by a rush of short ones.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "platform/core/frame_pacer.h"

namespace wexo::platform {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

TEST(FramePacer, SleepsTheRestOfEachFrameAndStartsAfreshAfterASlowOne) {
    FramePacer pacer(50);  // 20 ms a frame
    ASSERT_EQ(pacer.period(), std::chrono::duration_cast<Clock::duration>(20ms));
    std::vector<Clock::duration> slept;
    auto sleep = [&](Clock::duration d) { slept.push_back(d); };
    struct Step {
        Clock::duration frameTook;
        Clock::duration sleeps;  // zero: no sleep
    } steps[] = {
        {0ms, 0ms},    // the first frame only starts the count
        {5ms, 15ms},   // a quick frame waits out its slot
        {15ms, 5ms},   // the slots follow each other, not the frames
        {45ms, 0ms},   // a slow frame: no sleep...
        {1ms, 19ms},   // ...and the next slot counts from its end
    };
    Clock::time_point frameStart{};  // when the next frame begins: after the last one ended and slept
    for (const auto& s : steps) {
        Clock::time_point t = frameStart + s.frameTook;
        slept.clear();
        pacer.EndFrame(t, sleep);
        EXPECT_EQ(slept.empty() ? Clock::duration::zero() : slept[0], std::chrono::duration_cast<Clock::duration>(s.sleeps));
        frameStart = t + (slept.empty() ? Clock::duration::zero() : slept[0]);
    }
    EXPECT_EQ(FramePacer(0).period(), FramePacer(60).period()) << "an unknown refresh rate means 60";
}

}  // namespace
}  // namespace wexo::platform
