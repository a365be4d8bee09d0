#include "platform/engine/system/DateTimeFormat.h"

#include "platform/engine/system/DateTime.h"

#include <cstdio>

namespace vor::engine {

std::string FormatDateTime(int64_t ticks) {
    if (ticks < 0) {
        ticks = 0;
    }
    const int64_t seconds = ticks / DateTime::TicksPerSecond;
    int64_t days = seconds / 86400;
    const int64_t rest = seconds % 86400;
    // Civil date from days since 0001-01-01, shifted to an era count starting in March.
    days += 306; // 0000-03-01 to 0001-01-01
    const int64_t era = days / 146097;
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    char text[96];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld", static_cast<long long>(year),
                  static_cast<long long>(month), static_cast<long long>(day), static_cast<long long>(rest / 3600),
                  static_cast<long long>(rest / 60 % 60), static_cast<long long>(rest % 60));
    return text;
}

std::string FormatLocalNow() {
    return FormatDateTime(DateTime::NowTicks());
}

} // namespace vor::engine
