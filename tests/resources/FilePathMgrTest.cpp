/*
 * Pins down the stream encoding of single values, strings, byte runs, typed values and properties,
 * and the hashing and comparison of async load keys. Most cases write to a memory stream, compare
 * the raw bytes, rewind and read back, so a writer and reader that share the same mistake are
 * still caught. Other cases feed short or unsupported input and check what the readers return in
 * place of an error. The file manager is a single instance, while its string buffer belongs to
 * each thread, which is why some tests start threads.
 */
#include "resources/files/FilePathMgr.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <typeinfo>
#include <unordered_set>
#include <vector>

#include "core/util/StructComparser.h"
#include "platform/log/Log.h"
#include "resources/files/AsyncLoadKey.h"
#include "tests/support/Hex.h"

namespace vor {
namespace {

using test::FromHex;
using test::ToHex;
using Utils::FilePathMgr;
using Utils::Value;
using Utils::ValueKind;
using Utils::ValueType;

FilePathMgr& F() {
    return FilePathMgr::Instance();
}

TEST(FilePathMgrTest, WritesEachPrimitiveLittleEndianAndReadsItBack) {
    // The expected bytes stand between the writer and the reader, so each direction is held to the
    // format and not just to the other.
    struct Case {
        const char* name;
        std::function<bool(IO::Stream*)> write;
        const char* bytes;
        std::function<void(IO::Stream*)> readBack;
    };
    // The row with the low word's top bit guards the joining of two halves: 0x80000000 widened as
    // a signed number would fill the high word with ones and lose the 1 stored there. In the row
    // without bytes, a zero count reads back as no value, while a zero string count reads back as
    // an empty string.
    const Case cases[] = {
        {"int -2", [](IO::Stream* s) { return F().WriteInt(s, -2); }, "FE FF FF FF",
         [](IO::Stream* s) { EXPECT_EQ(F().ReadInt(s), -2); }},
        {"long -2", [](IO::Stream* s) { return F().WriteLong(s, -2); }, "FE FF FF FF FF FF FF FF",
         [](IO::Stream* s) { EXPECT_EQ(F().ReadLong(s), -2); }},
        {"long 2^32", [](IO::Stream* s) { return F().WriteLong(s, int64_t{1} << 32); }, "00 00 00 00 01 00 00 00",
         [](IO::Stream* s) { EXPECT_EQ(F().ReadLong(s), int64_t{1} << 32); }},
        {"long with the low word's top bit", [](IO::Stream* s) { return F().WriteLong(s, 0x1'8000'0000LL); },
         "00 00 00 80 01 00 00 00", [](IO::Stream* s) { EXPECT_EQ(F().ReadLong(s), 0x1'8000'0000LL); }},
        {"short -1", [](IO::Stream* s) { return F().WriteShort(s, -1); }, "FF FF",
         [](IO::Stream* s) { EXPECT_EQ(F().ReadShort(s), -1); }},
        {"bool", [](IO::Stream* s) { return F().WriteBool(s, true) && F().WriteBool(s, false); }, "01 00",
         [](IO::Stream* s) {
             // The two reads must follow the order of the writes, true and then false, as each one
             // takes a single byte.
             EXPECT_TRUE(F().ReadBool(s));
             EXPECT_FALSE(F().ReadBool(s));
         }},
        {"empty string", [](IO::Stream* s) { return F().WriteString(s, ""); }, "00 00 00 00",
         [](IO::Stream* s) { EXPECT_EQ(F().ReadString(s), ""); }},
        {"no string", [](IO::Stream* s) { return F().WriteString(s, std::string_view()); }, "00 00 00 00",
         [](IO::Stream* s) { EXPECT_EQ(F().ReadString(s), ""); }},
        {"string counted in bytes", [](IO::Stream* s) { return F().WriteString(s, "\xC3\xA9"); }, "02 00 00 00 C3 A9",
         [](IO::Stream* s) { EXPECT_EQ(F().ReadString(s), "\xC3\xA9"); }},
        {"no bytes", [](IO::Stream* s) { return F().WriteBytes(s, {}); }, "00 00 00 00",
         [](IO::Stream* s) { EXPECT_FALSE(F().ReadBytes(s).has_value()); }},
        {"single 1.5", [](IO::Stream* s) { return F().WriteSingle(s, 1.5f); }, "00 00 C0 3F",
         [](IO::Stream* s) { EXPECT_EQ(F().ReadSingle(s), 1.5f); }},
        {"double -2", [](IO::Stream* s) { return F().WriteDouble(s, -2.0); }, "00 00 00 00 00 00 00 C0",
         [](IO::Stream* s) { EXPECT_EQ(F().ReadDouble(s), -2.0); }},
    };
    for (const Case& c : cases) {
        IO::MemoryStream stream;
        ASSERT_TRUE(c.write(&stream)) << c.name;
        EXPECT_EQ(ToHex(stream.Buffer()), c.bytes) << c.name;
        // Reading carries on from the stream's position, which the writes have left at the end.
        stream.SetPosition(0);
        c.readBack(&stream);
        // A reader that takes too few bytes could still return the right value, so the leftover is
        // checked too.
        EXPECT_EQ(stream.Remaining(), 0) << c.name;
    }
}

TEST(FilePathMgrTest, WritersRefuseANullStream) {
    // A missing stream is reported through the return value, so callers that ignore it lose the
    // write silently.
    EXPECT_FALSE(F().WriteInt(nullptr, 1));
    EXPECT_FALSE(F().WriteShort(nullptr, 1));
    EXPECT_FALSE(F().WriteLong(nullptr, 1));
    EXPECT_FALSE(F().WriteBool(nullptr, true));
    EXPECT_FALSE(F().WriteBytes(nullptr, FromHex("01")));
    EXPECT_FALSE(F().WriteString(nullptr, "a"));
    EXPECT_FALSE(F().WriteSingle(nullptr, 1));
    EXPECT_FALSE(F().WriteDouble(nullptr, 1));
    // These two give zero on a null stream, which a caller can't tell from a stored zero.
    EXPECT_EQ(F().ReadSingle(nullptr), 0.0f);
    EXPECT_EQ(F().ReadDouble(nullptr), 0.0);
}

TEST(FilePathMgrTest, ReadsPastTheEndCountEachMissingByteAsAllBitsSet) {
    IO::MemoryStream empty;
    // Four missing bytes give FF FF FF FF, which is -1 as a signed number; the bool is true
    // because FF is not zero.
    EXPECT_EQ(F().ReadInt(&empty), -1);
    EXPECT_TRUE(F().ReadBool(&empty));
    EXPECT_EQ(F().ReadShort(&empty), -1);
    EXPECT_EQ(F().ReadLong(&empty), -1);
    // The missing count reads as -1, and a negative count yields an empty string here and no value
    // for the byte run below.
    EXPECT_EQ(F().ReadString(&empty), "");
    EXPECT_FALSE(F().ReadBytes(&empty).has_value());

    IO::MemoryStream oneByte(FromHex("05"));
    // The one byte present is the lowest, so 05 is kept and the three above it become FF, which
    // makes -251.
    EXPECT_EQ(F().ReadInt(&oneByte), static_cast<int32_t>(0xFFFFFF05u)) << "the byte that is there stays";
}

TEST(FilePathMgrTest, ShortRunsGiveTheBytesThatArrived) {
    const std::vector<uint8_t> run = FromHex("0A 00 00 00 61 62 63 64 65 66"); // count 10, 6 bytes
    IO::MemoryStream bytes(run);
    // The count is a promise and not a guarantee: 10 are announced, 6 come back, and the result is
    // sized to the 6.
    auto got = F().ReadBytes(&bytes);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(ToHex(*got), "61 62 63 64 65 66");

    IO::MemoryStream text(run);
    EXPECT_EQ(F().ReadString(&text), "abcdef");
}

TEST(FilePathMgrTest, TheStringBufferGrowsToExactlyTheLongestCountAndNeverShrinks) {
    // Run on a thread of its own because the buffer is kept per thread; on the main thread earlier
    // tests may already have enlarged it.
    std::thread([] {
        EXPECT_EQ(FilePathMgr::TempStrBufSize(), 256u) << "a fresh thread starts at 256";
        IO::MemoryStream stream;
        const std::string longText(300, 'x');
        F().WriteString(&stream, longText);
        F().WriteString(&stream, "0123456789");
        stream.SetPosition(0);
        EXPECT_EQ(F().ReadString(&stream), longText);
        // 300 characters need more than 256, and the buffer becomes 300 and not a rounded or
        // doubled size.
        EXPECT_EQ(FilePathMgr::TempStrBufSize(), 300u);
        EXPECT_EQ(F().ReadString(&stream), "0123456789");
        // The ten-character read reuses the larger buffer, and its result must not include
        // leftovers of the long string.
        EXPECT_EQ(FilePathMgr::TempStrBufSize(), 300u);
    }).join();
}

TEST(FilePathMgrTest, ThreadsReadingTheirOwnStreamsGetTheirOwnStrings) {
    // Each thread builds its own stream and sets its own flag, so what they share is the file
    // manager instance.
    auto reader = [](char fill, std::size_t length, bool& ok) {
        IO::MemoryStream stream;
        const std::string expected(length, fill);
        for (int i = 0; i < 2000; ++i) {
            F().WriteString(&stream, expected);
        }
        stream.SetPosition(0);
        ok = true;
        for (int i = 0; i < 2000; ++i) {
            ok = ok && F().ReadString(&stream) == expected;
        }
    };
    F(); // the single instance is made on the main thread, as at run time
    bool okA = false;
    bool okB = false;
    // Length 40 fits the starting buffer of 256 and 700 does not, so one thread grows its buffer
    // while the other reads. A buffer shared between them would mix the letters.
    std::thread a(reader, 'a', 40, std::ref(okA));
    std::thread b(reader, 'b', 700, std::ref(okB));
    a.join();
    b.join();
    // The flags are plain bools, so they may be read only after both joins.
    EXPECT_TRUE(okA);
    EXPECT_TRUE(okB);
}

// A stream that cannot tell its length, over a fixed run of bytes.
class UnknownLengthStream final : public IO::Stream {
public:
    explicit UnknownLengthStream(std::vector<uint8_t> bytes) : m_inner(std::move(bytes)) {}
    // Hands out fewer bytes than asked near the end, which is the only way a reader can learn that
    // the data has run out.
    std::size_t ReadSome(uint8_t* dst, std::size_t count) override { return m_inner.Read(dst, count); }
    // Refuses everything, which gives the test below a stream whose writes fail without being
    // null.
    bool Write(const uint8_t*, std::size_t) override { return false; }

private:
    IO::MemoryStream m_inner;
};

TEST(FilePathMgrTest, ShortRunsOfStreamsOfUnknownLengthAlsoGiveTheBytesThatArrived) {
    const std::vector<uint8_t> run = FromHex("FF FF FF 7F 61 62 63"); // count 2^31 - 1, 3 bytes
    UnknownLengthStream bytes(run);
    // With no length to cap the count, the reader has to stop when bytes cease to arrive and keep
    // the three it got.
    auto got = F().ReadBytes(&bytes);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(ToHex(*got), "61 62 63");
    UnknownLengthStream text(run);
    EXPECT_EQ(F().ReadString(&text), "abc");
    EXPECT_FALSE(F().WriteInt(&text, 1)) << "a failed write is reported";
}

// The declared type chooses the encoding, and reading needs the same type again because the bytes
// carry no tag.
TEST(FilePathMgrTest, TypedValuesUseTheEncodingOfTheirDeclaredType) {
    struct Case {
        ValueType type;
        Value value;
        const char* bytes;
        // Kept apart from the value written because the two can differ: unsigned kinds come back
        // as signed ones, so 0xFFFFFFFE returns as -2, and an empty value written as a string
        // returns as an empty string.
        Value readBack;
    };
    // A Vector3 is stored as three doubles, 24 bytes in all, so 1 appears as 00 00 00 00 00 00 F0
    // 3F. An empty value of that type is written as 24 zero bytes, and an enum takes four bytes
    // like an int.
    const Case cases[] = {
        {{ValueKind::Int, "Int32"}, int32_t{-2}, "FE FF FF FF", int32_t{-2}},
        {{ValueKind::UInt, "UInt32"}, uint32_t{0xFFFFFFFE}, "FE FF FF FF", int32_t{-2}},
        {{ValueKind::Long, "Int64"}, int64_t{1} << 32, "00 00 00 00 01 00 00 00", int64_t{1} << 32},
        {{ValueKind::ULong, "UInt64"}, ~uint64_t{0}, "FF FF FF FF FF FF FF FF", int64_t{-1}},
        {{ValueKind::Short, "Int16"}, int16_t{-1}, "FF FF", int16_t{-1}},
        {{ValueKind::UShort, "UInt16"}, uint16_t{0xFFFF}, "FF FF", int16_t{-1}},
        {{ValueKind::Float, "Single"}, 1.5f, "00 00 C0 3F", 1.5f},
        {{ValueKind::Double, "Double"}, -2.0, "00 00 00 00 00 00 00 C0", -2.0},
        {{ValueKind::String, "String"}, std::string("ab"), "02 00 00 00 61 62", std::string("ab")},
        {{ValueKind::String, "String"}, Value{}, "00 00 00 00", std::string()},
        {{ValueKind::Byte, "Byte"}, uint8_t{0x7F}, "7F", uint8_t{0x7F}},
        {{ValueKind::Bool, "Boolean"}, true, "01", true},
        {{ValueKind::Enum, "AssetType"}, int32_t{4}, "04 00 00 00", int32_t{4}},
        {{ValueKind::Vector3, "Vector3"},
         engine::Vector3{1, 2, 3},
         "00 00 00 00 00 00 F0 3F 00 00 00 00 00 00 00 40 00 00 00 00 00 00 08 40",
         engine::Vector3{1, 2, 3}},
        {{ValueKind::Vector3, "Vector3"},
         Value{},
         "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
         engine::Vector3{}},
    };
    for (const Case& c : cases) {
        IO::MemoryStream stream;
        EXPECT_TRUE(F().WriteObject(&stream, c.value, &c.type)) << c.type.name;
        EXPECT_EQ(ToHex(stream.Buffer()), c.bytes) << c.type.name;
        stream.SetPosition(0);
        Value back = F().ReadObject(&stream, &c.type);
        // Vectors are compared field by field; exact equality holds because 1, 2 and 3 are
        // represented exactly in floating point.
        if (auto* v = std::get_if<engine::Vector3>(&back)) {
            const auto& want = std::get<engine::Vector3>(c.readBack);
            EXPECT_TRUE(v->x == want.x && v->y == want.y && v->z == want.z) << c.type.name;
        } else {
            // Variants are equal only if they hold the same alternative, so a right number in the
            // wrong type fails, and the printed index tells which type came back.
            EXPECT_TRUE(back == c.readBack) << c.type.name << " read back as alternative " << back.index();
        }
    }
}

TEST(FilePathMgrTest, AnUnsupportedTypeWritesAndReadsNothingWithAnErrorLine) {
    const ValueType quaternion{ValueKind::Other, "Quaternion"};
    // Four bytes are put in beforehand so that both a stray write and a stray read would be
    // noticed.
    IO::MemoryStream stream(FromHex("01 02 03 04"));
    log::Capture capture;
    EXPECT_FALSE(F().WriteObject(&stream, int32_t{1}, &quaternion));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(F().ReadObject(&stream, &quaternion)));
    EXPECT_EQ(stream.Position(), 0u) << "nothing written, nothing read";
    EXPECT_EQ(ToHex(stream.Buffer()), "01 02 03 04");
    // One line comes from the write and one from the read. The calls with a null type come after
    // this count, so the test makes no claim about what they log.
    EXPECT_EQ(capture.Errors().size(), 2u);
    EXPECT_TRUE(capture.Contains("not support convert: Quaternion"));
    // A null type is refused in the same way, with false from the writer and the empty alternative
    // from the reader.
    EXPECT_FALSE(F().WriteObject(&stream, int32_t{1}, nullptr));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(F().ReadObject(&stream, nullptr)));
}

TEST(FilePathMgrTest, PropertiesAreReadIntoTheirParent) {
    struct Record {
        int32_t level = 0;
    };
    // The setter takes the alternative that matches the declared kind; std::get throws if the
    // value holds another one, so kind and setter must be changed together.
    const Utils::Property<Record> level{
        "level", {ValueKind::Int, "Int32"}, [](Record& r, Value v) { r.level = std::get<int32_t>(v); }};
    IO::MemoryStream stream;
    EXPECT_TRUE(F().WriteProperty(&stream, &level, int32_t{42}));
    stream.SetPosition(0);
    Record record;
    // Both refused reads must leave the stream where it is, because the good read below gets 42
    // without another rewind.
    EXPECT_FALSE(F().ReadProperty<Record>(&stream, &level, nullptr));
    EXPECT_FALSE(F().ReadProperty<Record>(&stream, nullptr, &record));
    EXPECT_TRUE(F().ReadProperty(&stream, &level, &record));
    EXPECT_EQ(record.level, 42);
    EXPECT_FALSE(F().WriteProperty<Record>(&stream, nullptr, int32_t{1}));
}

// Each step is hash * 33 + byte, so the starting 5381 and a byte of 1 give 177573 + 1 = 177574.
TEST(FilePathMgrTest, KeyHashingFoldsBytesTimes33) {
    int32_t h = FilePathMgr::InitHashValue();
    EXPECT_EQ(h, 5381);
    FilePathMgr::HashCode(h, uint8_t{1});
    EXPECT_EQ(h, 177574);

    h = FilePathMgr::InitHashValue();
    // An int is folded in lowest byte first, here 4, 3, 2, 1. In 32 bits 5381 * 33^4 wraps to
    // 2086473605, and the bytes add 4 * 35937 + 3 * 1089 + 2 * 33 + 1 = 147082.
    FilePathMgr::HashCode(h, int32_t{0x01020304});
    EXPECT_EQ(h, 2086620687);

    h = FilePathMgr::InitHashValue();
    FilePathMgr::HashCode(h, static_cast<const std::type_info*>(nullptr));
    FilePathMgr::HashCode(h, engine::Ref<engine::Object>());
    EXPECT_EQ(h, 5381) << "absent members leave the hash unchanged";
}

TEST(FilePathMgrTest, AsyncLoadKeysDifferByTypeAndByCase) {
    struct Prefab {};
    struct Texture {};
    const AsyncLoadKey base{"ui/Main", &typeid(Prefab)};
    // Each row changes one thing from the base: the type, the case of one letter, or the type left
    // out.
    const AsyncLoadKey cases[] = {
        {"ui/Main", &typeid(Texture)},
        {"ui/main", &typeid(Prefab)},
        {"ui/Main", nullptr},
    };
    for (const AsyncLoadKey& other : cases) {
        EXPECT_FALSE(base == other) << other.fileName;
        EXPECT_TRUE(base != other) << other.fileName;
    }
    const AsyncLoadKey same{"ui/Main", &typeid(Prefab)};
    EXPECT_TRUE(base.Equals(same));
    // Equal keys must hash alike for the set below to find them. Nothing is asked of the hashes of
    // different keys, as those may collide.
    EXPECT_EQ(base.GetHashCode(), same.GetHashCode());

    // The comparer is passed twice because it serves as both the hash and the equality test of the
    // set.
    std::unordered_set<AsyncLoadKey, Utils::StructComparser<AsyncLoadKey>, Utils::StructComparser<AsyncLoadKey>> set;
    set.insert(base);
    set.insert(same);
    for (const AsyncLoadKey& other : cases) {
        set.insert(other);
    }
    // The base and its three variants are kept, and the equal key is dropped as a duplicate.
    EXPECT_EQ(set.size(), 4u);
}

} // namespace
} // namespace vor
