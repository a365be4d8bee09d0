// The GUID source's "N" text and the date-time text of the engine's tick clock.
#include <gtest/gtest.h>

#include "platform/engine/system/DateTime.h"
#include "platform/engine/system/DateTimeFormat.h"
#include "platform/engine/system/Guid.h"

#include <set>

namespace vor::engine {
namespace {

TEST(DateTimeFormat, TicksReadAsCalendarText) {
    struct Case {
        int64_t ticks;
        const char* text;
    };
    // The last two inputs are 9999999 ticks apart and still fall in the same second.
    const Case cases[] = {
        {0, "0001-01-01 00:00:00"},
        {DateTime::UnixEpochTicks, "1970-01-01 00:00:00"},
        {630874655990000000, "2000-02-29 23:59:59"},
        {639341193070000000, "2026-12-29 05:35:07"},
        {639341193079999999, "2026-12-29 05:35:07"}, // fractions are cut, not rounded
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatDateTime(c.ticks), c.text) << c.ticks;
    }
    // The second argument is the local offset in ticks; two hours turn 05:35:07 into 07:35:07.
    DateTime::SetSource([] { return int64_t{639341193070000000}; }, 2 * 3600 * DateTime::TicksPerSecond);
    EXPECT_EQ(FormatLocalNow(), "2026-12-29 07:35:07");
    // The source is static and would otherwise keep the clock fixed for later tests.
    DateTime::SetSource(nullptr);
}

TEST(Guid, NewIdsAreVersionFourHexText) {
    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i) {
        const std::string text = Guid::NewGuid().ToStringN();
        // The check is fatal because text[12] is read below.
        ASSERT_EQ(text.size(), 32u);
        EXPECT_EQ(text.find_first_not_of("0123456789abcdef"), std::string::npos);
        EXPECT_EQ(text[12], '4');
        seen.insert(text);
    }
    // The set drops duplicates, so a full 64 means no id came twice.
    EXPECT_EQ(seen.size(), 64u);
    // Bytes from a source print in their own order and unchanged: digit 12 is 'c' here, not a
    // forced '4'.
    Guid::SetSource([] {
        return Guid::Bytes{0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef,
                           0x10, 0x32, 0x54, 0x76, 0x98, 0xba, 0xdc, 0xfe};
    });
    EXPECT_EQ(Guid::NewGuid().ToStringN(), "0123456789abcdef1032547698badcfe");
    Guid::SetSource(nullptr);
}

} // namespace
} // namespace vor::engine
