#pragma once
// Wall-clock dates with the resolution and kinds of the save file's DateTime: 100 ns ticks since 0001-01-01.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace wexo::platform {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

struct TimeSpan {
    int64_t ticks = 0;
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerMinute = kTicksPerSecond * 60;
    static constexpr int64_t kTicksPerHour = kTicksPerMinute * 60;
    static constexpr int64_t kTicksPerDay = kTicksPerHour * 24;
    static constexpr TimeSpan FromSeconds(double s) { return {static_cast<int64_t>(s * kTicksPerSecond)}; }
    static constexpr TimeSpan FromMilliseconds(double ms) { return {static_cast<int64_t>(ms * kTicksPerMillisecond)}; }
    constexpr int Days() const { return static_cast<int>(ticks / kTicksPerDay); }
    constexpr int Hours() const { return static_cast<int>((ticks / kTicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((ticks / kTicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((ticks / kTicksPerSecond) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>((ticks / kTicksPerMillisecond) % 1000); }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks) / kTicksPerMillisecond; }
    constexpr double TotalHours() const { return static_cast<double>(ticks) / kTicksPerHour; }
    constexpr bool operator==(const TimeSpan&) const = default;
    constexpr auto operator<=>(const TimeSpan&) const = default;
};

struct DateTime {
    int64_t ticks = 0;  // since 0001-01-01 00:00:00
    DateTimeKind kind = DateTimeKind::Unspecified;

    static constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
    static DateTime FromUnixSeconds(double seconds, DateTimeKind kind);
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              DateTimeKind kind = DateTimeKind::Unspecified);
    double ToUnixSeconds() const { return static_cast<double>(ticks - kUnixEpochTicks) / TimeSpan::kTicksPerSecond; }
    // "2026-12-22T23:21:40.0000000Z" style (Z only for UTC).
    std::string ToIsoString() const;

    constexpr TimeSpan operator-(const DateTime& o) const { return {ticks - o.ticks}; }
    constexpr DateTime operator+(TimeSpan s) const { return {ticks + s.ticks, kind}; }
    constexpr bool operator==(const DateTime&) const = default;
};

// The local and the UTC clock. Tests and headless runs may replace the source of "now".
DateTime Now();
DateTime UtcNow();
// Replaces the clock: the function returns UTC unix seconds. Null restores the system clock.
void SetClockSource(std::function<double()> utcUnixSeconds);
// Offset of local time from UTC, seconds (from the system's time zone).
int64_t LocalUtcOffsetSeconds();

}  // namespace wexo::platform
