/*
 * Supplies the current time as DateTime ticks and converts between ticks and calendar dates.
 * UtcNow and Now read the same source, a replaceable function or else the system clock, and Now
 * adds the zone offset. FromCivil and ToIsoString rest on a pair of inverse day-count functions.
 */
#include "platform/services/clock.h"

#include <ctime>

#include <fmt/format.h>

namespace wexo::platform {
namespace {
std::function<double()> gSource;

double SystemUnixSeconds() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count() / 1e6;
}

// Days from 1970-01-01 to a civil date (proleptic Gregorian), after H. Hinnant's algorithm.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last.
    y -= m <= 2;
    // Subtracting 399 makes the division round down for negative years: -1 gives era -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 becomes year 1969: era 4, yoe 369, doy 306, doe 135080, and 584388 + 135080 -
    // 719468 = 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out of doe first, so that dividing by 365 gives the right year even at
    // its last day.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}
}  // namespace

DateTime DateTime::FromUnixSeconds(double seconds, DateTimeKind kind) {
    return {kUnixEpochTicks + static_cast<int64_t>(seconds * TimeSpan::kTicksPerSecond), kind};
}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
    int64_t days = DaysFromCivil(year, month, day);
    // Time parts are simply added, so hour 24 gives midnight of the next day.
    int64_t secs = days * 86400 + hour * 3600 + minute * 60 + second;
    return {kUnixEpochTicks + secs * TimeSpan::kTicksPerSecond, kind};
}

std::string DateTime::ToIsoString() const {
    int64_t t = ticks - kUnixEpochTicks;
    // Rounds down rather than toward zero, so frac and rem stay non-negative before 1970: one tick
    // before the epoch gives secs -1, days -1 and rem 86399, which prints as 23:59:59 on
    // 1969-12-31.
    int64_t secs = t >= 0 ? t / TimeSpan::kTicksPerSecond : -((-t + TimeSpan::kTicksPerSecond - 1) / TimeSpan::kTicksPerSecond);
    int64_t frac = t - secs * TimeSpan::kTicksPerSecond;
    int64_t days = secs >= 0 ? secs / 86400 : -((-secs + 86399) / 86400);
    int64_t rem = secs - days * 86400;
    int64_t y;
    unsigned m, d;
    CivilFromDays(days, y, m, d);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}{}", y, m, d, rem / 3600, (rem / 60) % 60, rem % 60,
                       frac, kind == DateTimeKind::Utc ? "Z" : "");
}

int64_t LocalUtcOffsetSeconds() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_gmtoff;
}

DateTime UtcNow() {
    double s = gSource ? gSource() : SystemUnixSeconds();
    return DateTime::FromUnixSeconds(s, DateTimeKind::Utc);
}

DateTime Now() {
    double s = gSource ? gSource() : SystemUnixSeconds();
    // The offset is the system's present one, daylight saving included, even when gSource supplies
    // the time.
    return DateTime::FromUnixSeconds(s + static_cast<double>(LocalUtcOffsetSeconds()), DateTimeKind::Local);
}

// An empty function brings the system clock back.
void SetClockSource(std::function<double()> utcUnixSeconds) { gSource = std::move(utcUnixSeconds); }

}  // namespace wexo::platform
