#pragma once
// Formatting of the engine's date-time ticks (DateTime): the local wall clock as text.

#include <cstdint>
#include <string>

namespace vor::engine {

// "yyyy-MM-dd HH:mm:ss" of a tick count (100 ns since 0001-01-01 00:00), proleptic Gregorian.
std::string FormatDateTime(int64_t ticks);
// The same for DateTime::NowTicks(), the local time now.
std::string FormatLocalNow();

} // namespace vor::engine
