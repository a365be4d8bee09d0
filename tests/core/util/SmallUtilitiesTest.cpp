/*
 * Checks small helpers that work mostly on plain values: size texts, integer parsing, bit flags,
 * the local clock, vector operations, a comparer for hash maps and access to non-public members by
 * name. Several helpers exist in two versions with the same name but different rules, and the
 * cases pin down where they differ. Most tests are tables run in a loop, and a log Capture counts
 * the errors. No fixture cleans up here, so a test that changes global state has to undo it or
 * leave it for the rest of the process.
 */
#include "core/util/ClassPrivateTool.h"
#include "core/util/CollectionExtensions.h"
#include "core/util/GUtility.h"
#include "core/util/StructComparser.h"
#include "core/util/Utility.h"
#include "platform/engine/system/DateTime.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using vor::GUtility;
using vor::Utility;

// A size moves up a unit only while the quotient stays above 1, so exact powers remain in the
// lower unit: 1048576 is shown as 1024K, while 1025 is already 1K. Zero and negative sizes both
// give 0B.
TEST(GUtilityGetUnitStr, BinaryUnitLetterAfterStrictlyGreaterThanOne) {
    const struct {
        int64_t x;
        const char* expected;
    } cases[] = {
        {0, "0B"},
        {-5, "0B"},
        {1, "1B"},
        {1024, "1024B"}, // 1024 / 1024 is not greater than 1
        {1025, "1K"},
        {2048, "2K"},
        {1048576, "1024K"},
        {1048577 * 1024LL, "1024M"}, // float quotient of 1048577 rounds to exactly 1024
        {3LL * 1024 * 1024 * 1024, "3G"},
        {5LL * 1024 * 1024 * 1024 * 1024 * 1024, "5P"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GUtility::GetUnitStr(c.x), c.expected) << c.x;
    }
}

// This version changes unit at 1024 itself, where the GUtility one still prints bytes. The unit is
// picked before rounding: 1048575 / 1024 is 1023.999, which prints as 1024.00 K and not as 1.00 M.
// Negative sizes keep their sign.
TEST(UtilityGetUnitStr, TwoDecimalsAndUnitWord) {
    const struct {
        int64_t size;
        const char* expected;
    } cases[] = {
        {0, "0.00 Byte"},       {512, "512.00 Byte"},     {1023, "1023.00 Byte"}, {1024, "1.00 K"},
        {1536, "1.50 K"},       {1048575, "1024.00 K"},   {1048576, "1.00 M"},    {1073741823, "1024.00 M"},
        {1073741824, "1.00 G"}, {5368709120LL, "5.00 G"}, {-1, "-1.00 Byte"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utility::GetUnitStr(c.size), c.expected) << c.size;
    }
}

TEST(UtilityIntParse, TolerantIntegerText) {
    const struct {
        // Absent and empty text are separate inputs, yet both give the default without an error.
        // Only text that is there and cannot be read is logged.
        std::optional<std::string_view> text;
        // The smallest value is written as -2147483647 - 1 because 2147483648 does not fit an int
        // before the minus is applied.
        int32_t expected;
        bool logsError;
    } cases[] = {
        {std::nullopt, -7, false},
        {"", -7, false},
        {"42", 42, false},
        {"  -17\t", -17, false},
        {"+8", 8, false},
        {"2147483647", 2147483647, false},
        {"-2147483648", -2147483647 - 1, false},
        {"2147483648", -7, true}, // beyond 32 bits
        {"12a", -7, true},
        {"1 2", -7, true},
        {"+-1", -7, true},
        {"0x10", -7, true},
        {"1.5", -7, true},
        {"-", -7, true},
    };
    for (const auto& c : cases) {
        vor::log::Capture capture;
        EXPECT_EQ(Utility::IntParse(c.text, -7), c.expected) << c.text.value_or("<null>");
        // The count is read before parseInt runs on the same text, since that call may log an
        // error of its own.
        EXPECT_EQ(capture.Count(vor::log::Level::Error), c.logsError ? 1u : 0u) << c.text.value_or("<null>");
        // parseInt answers 0 where IntParse answers its default.
        const int32_t zeroDefault = c.expected == -7 ? 0 : c.expected;
        EXPECT_EQ(Utility::parseInt(c.text), zeroDefault) << c.text.value_or("<null>");
    }
    vor::log::Capture capture;
    EXPECT_EQ(Utility::parseInt("12a"), 0);
    EXPECT_TRUE(capture.Contains("Utility.parseInt : \"12a\" is not an integer"));
}

TEST(BitFlags, GUtilityAnyBitAndUtilityAllBits) {
    int32_t state = 0;
    // Leaving out the last argument sets the bits, and passing false clears them. The state goes
    // from 0101 to 0001, then to 1001, and ends at 1000.
    GUtility::SetBit(state, 0b0101);
    EXPECT_EQ(state, 0b0101);
    GUtility::SetBit(state, 0b0100, false);
    EXPECT_EQ(state, 0b0001);
    GUtility::SetBit(state, 0b1000, true);
    GUtility::ClearBit(state, 0b0001);
    EXPECT_EQ(state, 0b1000);
    GUtility::ClearBit(state, 0b0011);
    EXPECT_EQ(state, 0b1000) << "clearing bits that are clear leaves them clear";
    // The two functions share a name but not a meaning. 1000 & 1100 is 1000: not zero, so any-bit
    // says yes, but not the whole mask, so all-bits says no. Swapping one for the other changes
    // results.
    EXPECT_TRUE(GUtility::IsBit(0b1000, 0b1100)); // any bit
    EXPECT_FALSE(Utility::IsBit(0b1000, 0b1100)); // all bits
    EXPECT_TRUE(Utility::IsBit(0b1110, 0b1100));
}

// Plain addition would turn 0001 plus 0100 twice into 1001. Setting the bit a second time has to
// leave 0101.
TEST(BitFlags, UtilitySetBitTwiceChangesNothingMore) {
    int32_t webState = 0b0001;
    Utility::SetBit(webState, 0b0100, true);
    Utility::SetBit(webState, 0b0100, true);
    EXPECT_EQ(webState, 0b0101); // no carry into 0b1000
    Utility::SetBit(webState, 0b0100, false);
    Utility::SetBit(webState, 0b0100, false);
    EXPECT_EQ(webState, 0b0001); // no borrow
}

TEST(UtilityCurrentTimeMillis, LocalTicksOverTenThousand) {
    // 2026-01-01 00:00 UTC, one hour east of UTC.
    const int64_t utc = vor::engine::DateTime::UnixEpochTicks + 1767225600LL * vor::engine::DateTime::TicksPerSecond;
    vor::engine::DateTime::SetSource([utc] { return utc + 12345678; }, 3600LL * vor::engine::DateTime::TicksPerSecond);
    // The offset of one hour is 36000000000 ticks, and the division drops whatever is below a
    // millisecond. Unlike GetTimeVal, this uses local time, does not subtract the Unix epoch and
    // does not round.
    EXPECT_EQ(Utility::CurrentTimeMillis(), (utc + 12345678 + 36000000000LL) / 10000);
    // There is no fixture to restore the clock, so the source is removed here; the next check then
    // reads the real time.
    vor::engine::DateTime::SetSource(nullptr);
    EXPECT_GT(Utility::CurrentTimeMillis(), 63900000000000LL); // later than 2025
}

// Order is given up for speed: removing index 0 from {1, 2, 3} puts the 3 in its place and gives
// {3, 2}. Only removal of the last element keeps the order.
TEST(CollectionExtensions, FastRemoveAtMovesLastIntoHole) {
    using vor::Common::CollectionExtensions;
    const struct {
        std::vector<int> list;
        int index;
        std::vector<int> expected;
    } cases[] = {
        {{1, 2, 3}, 0, {3, 2}}, {{1, 2, 3}, 1, {1, 3}}, {{1, 2, 3}, 2, {1, 2}}, {{1}, 0, {}}, {{}, 0, {}},
        {{1, 2}, 5, {1, 2}}, // out of range: error, nothing removed
        {{1, 2}, -1, {1, 2}},
    };
    // Copied by value because the call changes the list and the table is const.
    for (auto c : cases) {
        vor::log::Capture capture;
        CollectionExtensions::FastRemoveAt(&c.list, c.index);
        EXPECT_EQ(c.list, c.expected) << c.index;
    }
    // A null list is ignored. The type is spelled out because it cannot be deduced from nullptr.
    CollectionExtensions::FastRemoveAt<int>(nullptr, 0);
}

TEST(CollectionExtensions, ForEachVisitsOnlyElementsPresentAtStart) {
    using vor::Common::CollectionExtensions;
    std::vector<int> list{1, 2, 3};
    std::vector<int> seen;
    CollectionExtensions::cForEach<int>(&list, [&](int& v) {
        seen.push_back(v);
        // The product is worked out before the push. Afterwards v may refer to released storage,
        // so nothing below this line may use it.
        list.push_back(v * 10); // may reallocate; visiting goes by index
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list.size(), 6u);
    // The callback fails the test if it is ever called, so this passes only when a null list is
    // not visited.
    CollectionExtensions::cForEach<int>(nullptr, [&](int&) { FAIL(); });
    CollectionExtensions::cForEach<int>(&list, nullptr);
}

struct CacheKey {
    std::string fileName;
    int resType = 0;
    // Equality and hash have to rest on the same two fields, so that equal keys always land in the
    // same bucket.
    bool Equals(const CacheKey& o) const { return resType == o.resType && fileName == o.fileName; }
    std::size_t GetHashCode() const { return std::hash<std::string>{}(fileName)*31 + resType; }
};

TEST(StructComparser, KeysAHashMapByTheKeysOwnEquality) {
    using Cmp = vor::Utils::StructComparser<CacheKey>;
    // One comparer type serves as both hash and equality, so it is passed twice after the bucket
    // count.
    std::unordered_map<CacheKey, int, Cmp, Cmp> map(8, Cmp::Default, Cmp::Default);
    map[{"a", 1}] = 1;
    map[{"a", 2}] = 2;
    map[{"a", 1}] = 3;
    EXPECT_EQ(map.size(), 2u);
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ((map[{"a", 1}]), 3);
    EXPECT_TRUE(Cmp::Default.Equals({"x", 1}, {"x", 1}));
    EXPECT_FALSE(Cmp::Default.Equals({"x", 1}, {"x", 2}));
    // A type without an Equals member, such as int, works as well.
    EXPECT_TRUE(vor::Utils::StructComparser<int>::Default.Equals(4, 4));
}

class Vault {
public:
    // Makes the type polymorphic, so the actual class of an object can be told through a base
    // pointer.
    virtual ~Vault() = default;
    // Has to be a member, because only code inside the class may take the address of its private
    // members. Each test calls it before any lookup, so listing the same names again must do no
    // harm.
    static void ListMembers() {
        using vor::ClassPrivateTool;
        ClassPrivateTool::AddField("m_gold", &Vault::m_gold);
        ClassPrivateTool::AddProperty("Code", &Vault::Code, &Vault::SetCode);
        ClassPrivateTool::AddMethod("Deposit", &Vault::Deposit);
        ClassPrivateTool::AddStaticField<Vault>("s_vaults", &s_vaults);
        ClassPrivateTool::AddStaticMethod<Vault>("Count", &Vault::Count);
    }
    int m_public = 0;

private:
    int m_gold = 5;
    std::string m_code = "abc";
    std::string Code() const { return m_code; }
    void SetCode(const std::string& code) { m_code = code; }
    int Deposit(int amount, bool twice) {
        m_gold += twice ? 2 * amount : amount;
        return m_gold;
    }
    // One value for the whole process: the 4 written by the first test below stays after it ends.
    static inline int s_vaults = 3;
    static int Count() { return s_vaults; }
};

// Lists no members of its own, so a lookup on it finds nothing even though it inherits them.
class BigVault : public Vault {};

TEST(ClassPrivateTool, ReachesListedNonPublicMembersByName) {
    using vor::ClassPrivateTool;
    Vault::ListMembers();
    Vault vault;
    EXPECT_EQ(std::any_cast<int>(ClassPrivateTool::GetPrivateField(&vault, "m_gold")), 5);
    EXPECT_TRUE(ClassPrivateTool::SetPrivateField(&vault, "m_gold", std::any(9)));
    EXPECT_EQ(std::any_cast<std::string>(ClassPrivateTool::GetPrivateProperty(&vault, "Code")), "abc");
    EXPECT_TRUE(ClassPrivateTool::SetPrivateProperty(&vault, "Code", std::any(std::string("xyz"))));
    EXPECT_EQ(std::any_cast<std::string>(ClassPrivateTool::GetPrivateProperty(&vault, "Code")), "xyz");
    const std::any args[] = {std::any(3), std::any(true)};
    // The field was set to 9 above, so depositing 3 twice gives 9 + 2 * 3 = 15.
    EXPECT_EQ(std::any_cast<int>(ClassPrivateTool::CallPrivateMethod(&vault, "Deposit", args)), 15);
    EXPECT_TRUE(ClassPrivateTool::SetStaticPrivateField<Vault>("s_vaults", std::any(4)));
    EXPECT_EQ(std::any_cast<int>(ClassPrivateTool::GetStaticPrivateField<Vault>("s_vaults")), 4);
    EXPECT_EQ(std::any_cast<int>(ClassPrivateTool::CallStaticPrivateMethod<Vault>("Count", {})), 4);
}

TEST(ClassPrivateTool, UnknownNamesWrongTypesAndMissingInstancesAreErrors) {
    using vor::ClassPrivateTool;
    Vault::ListMembers();
    Vault vault;
    BigVault big;
    Vault* asBase = &big;
    vor::log::Capture capture;
    // Public members are not listed, and lookups go by the object's own type.
    EXPECT_FALSE(ClassPrivateTool::GetPrivateField(&vault, "m_public").has_value());
    EXPECT_FALSE(ClassPrivateTool::GetPrivateField(asBase, "m_gold").has_value());
    EXPECT_FALSE(ClassPrivateTool::GetPrivateField(&vault, "Code").has_value()); // a property, not a field
    EXPECT_FALSE(ClassPrivateTool::SetPrivateField(&vault, "m_gold", std::any(std::string("x"))));
    const std::any tooFew[] = {std::any(3)};
    EXPECT_FALSE(ClassPrivateTool::CallPrivateMethod(&vault, "Deposit", tooFew).has_value());
    EXPECT_FALSE(ClassPrivateTool::GetPrivateField<Vault>(nullptr, "m_gold").has_value());
    // One error for each of the six refused calls above.
    EXPECT_EQ(capture.Count(vor::log::Level::Error), 6u);
    EXPECT_TRUE(capture.Contains("ClassPrivateTool.GetPrivateField : no non-public field \"m_public\""));
    EXPECT_TRUE(capture.Contains("ClassPrivateTool.CallPrivateMethod : \"Deposit\": wrong number of arguments"));
    // Neither the value of the wrong type nor the call with too few arguments changed the field.
    EXPECT_EQ(std::any_cast<int>(ClassPrivateTool::GetPrivateField(&vault, "m_gold")), 5);
}

} // namespace
