#pragma once
// The platform's date-time clock in 100-nanosecond ticks since 0001-01-01 00:00,
// replaceable by tests.

#include <cstdint>
#include <functional>

namespace vor::engine {

class DateTime {
public:
    static constexpr int64_t TicksPerMillisecond = 10000;
    static constexpr int64_t TicksPerSecond = 10000000;
    // Ticks of 1970-01-01 00:00 UTC.
    static constexpr int64_t UnixEpochTicks = 621355968000000000;

    static int64_t UtcNowTicks();
    // Local wall-clock time (UTC plus the zone's offset now).
    static int64_t NowTicks();

    // Tests: a scripted clock giving UTC ticks, and the local zone's offset in ticks.
    // An empty function goes back to the system clock.
    static void SetSource(std::function<int64_t()> utcTicks, int64_t localOffsetTicks = 0);
};

} // namespace vor::engine
