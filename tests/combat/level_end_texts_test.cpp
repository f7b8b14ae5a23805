// The texts of a level's end: how long the chapter's run took, on the final win screen.
#include <gtest/gtest.h>

#include "combat/win_level_time_control.h"

using wexo::combat::WinLevelTimeControl;
using wexo::platform::TimeSpan;

// RunTimeText is called directly on tick counts, so no level or screen is needed. Each row adds up
// whole units, which makes the expected parts readable straight from the sum.
TEST(RunTimeTextTest, EveryPartPluralOrSingularWithThreeDigitMilliseconds) {
    constexpr int64_t ms = TimeSpan::kTicksPerMillisecond, s = TimeSpan::kTicksPerSecond, m = TimeSpan::kTicksPerMinute,
                      h = TimeSpan::kTicksPerHour, d = TimeSpan::kTicksPerDay;
    struct Case {
        int64_t ticks;
        const char* text;
    };
    // Days, hours and minutes appear even when zero, and only a count of exactly one is singular.
    // In the rounding rows, 6000 spare ticks on 59.999 s round up to 60.000 s and so read as 1
    // minute and 0.000 seconds, while 4999 spare ticks are dropped. A negative span reads as zero.
    const Case cases[] = {
        {d + h + m + s + 500 * ms, "It took 1 day, 1 hour, 1 minute, and 1.500 seconds."},
        {2 * m + 250 * ms, "It took 0 days, 0 hours, 2 minutes, and 0.250 seconds."},
        {5 * s + 7 * ms, "It took 0 days, 0 hours, 0 minutes, and 5.007 seconds."},
        {3 * d + 23 * h + 59 * m + 59 * s + 999 * ms, "It took 3 days, 23 hours, 59 minutes, and 59.999 seconds."},
        // Rounded to whole milliseconds, carrying into the seconds.
        {59 * s + 999 * ms + 6000, "It took 0 days, 0 hours, 1 minute, and 0.000 seconds."},
        {41 * s + 4999, "It took 0 days, 0 hours, 0 minutes, and 41.000 seconds."},
        {0, "It took 0 days, 0 hours, 0 minutes, and 0.000 seconds."},
        {-5 * s, "It took 0 days, 0 hours, 0 minutes, and 0.000 seconds."},
    };
    for (const Case& c : cases) EXPECT_EQ(WinLevelTimeControl::RunTimeText(TimeSpan{c.ticks}), c.text) << c.ticks;
}
