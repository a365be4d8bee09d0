// Outgoing frame layout, the little-endian writer and reader, and the frame splitter.

#include "net/BufferReader.h"
#include "net/BufferWriter.h"
#include "net/Connection.h"
#include "net/NetSettings.h"
#include "net/NetworkParse.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using vor::BufferReader;
using vor::BufferWriter;
using vor::NetworkStatus;
using vor::Network::Connection;
using vor::Network::NetSettings;
using vor::Network::NetworkParse;
using Bytes = std::vector<uint8_t>;

// Copies the viewed bytes into a vector of their own. OnEntry builds its frames in a shared
// writer, so the copy has to be taken before the next frame is built, and a vector can be compared
// with the expected bytes directly.
Bytes Frame(std::span<const uint8_t> frame) {
    return Bytes(frame.begin(), frame.end());
}

// Pins the process-wide settings that OnEntry reads besides its arguments: the platform address
// and the local second. The port is not set here, so the cases that expect a platform frame on
// 7001 rely on the port that Reset leaves in place.
class FrameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        NetSettings::Reset();
        NetSettings::SetPlatormIp("10.0.0.1");
        // With the second fixed at 7, the last header field is 07 00 in the frames of the table
        // below, whatever the real clock says.
        NetSettings::SetLocalSecondSource([] { return int32_t{7}; });
    }
    // The settings outlive the fixture; without this the fixed clock and the address would carry
    // over into later tests.
    void TearDown() override { NetSettings::Reset(); }
};

// A frame is a big-endian length, then little-endian command, checksum, index and second, then the
// payload. The length does not count its own four bytes: an empty game frame has 18 bytes and says
// 0x0E, which is 14. The platform frame has a 16-bit index in place of the 32-bit one, so it has
// 16 bytes and says 12.
TEST_F(FrameFixture, OutgoingFramesAreByteExact) {
    struct Case {
        const char* name;
        const char* ip;
        int32_t port;
        uint32_t cmd;
        int32_t crc;
        int32_t index;
        Bytes payload;
        Bytes expected;
    };
    // Worked values: command 10006 is 0x2716 and goes out as 16 27 00 00. Index 70000 is
    // 0x00011170, so a game frame carries 70 11 01 00 and a platform frame just the low half, 70
    // 11. Index -2 goes out as FE FF FF FF. A payload of 3 bytes raises the length from 14 to 17,
    // or 0x11.
    const Case cases[] = {
        {"empty payload to a game server",
         "10.0.0.2",
         7001,
         10006,
         -1,
         0,
         {},
         {0x00, 0x00, 0x00, 0x0E, 0x16, 0x27, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x07, 0x00}},
        {"empty payload to the platform server",
         "10.0.0.1",
         7001,
         10006,
         -1,
         0,
         {},
         {0x00, 0x00, 0x00, 0x0C, 0x16, 0x27, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x07, 0x00}},
        {"index 70000 to the platform server keeps 16 bits",
         "10.0.0.1",
         7001,
         1,
         0,
         70000,
         {},
         {0x00, 0x00, 0x00, 0x0C, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x70, 0x11, 0x07, 0x00}},
        {"index 70000 to a game server",
         "10.0.0.2",
         9000,
         1,
         0,
         70000,
         {},
         {0x00, 0x00, 0x00, 0x0E, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x70, 0x11, 0x01, 0x00, 0x07, 0x00}},
        {"platform address on another port is a game server",
         "10.0.0.1",
         7002,
         2,
         0,
         3,
         {},
         {0x00, 0x00, 0x00, 0x0E, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x07, 0x00}},
        {"payload and checksum", "10.0.0.2", 9000, 470001, 0x0376E6E7, -2, {0xAA, 0xBB, 0xCC}, {0x00, 0x00, 0x00, 0x11,
                                                                                                0xF1, 0x2B, 0x07, 0x00,
                                                                                                0xE7, 0xE6, 0x76, 0x03,
                                                                                                0xFE, 0xFF, 0xFF, 0xFF,
                                                                                                0x07, 0x00, 0xAA, 0xBB,
                                                                                                0xCC}},
        {"payload to the platform server",
         "10.0.0.1",
         7001,
         10001,
         5,
         1,
         {0x01},
         {0x00, 0x00, 0x00, 0x0D, 0x11, 0x27, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x01, 0x00, 0x07, 0x00, 0x01}},
    };
    for (const Case& c : cases) {
        // Starts at a value no frame can have, so a call that left the output parameter alone
        // would be noticed.
        int32_t length = -1;
        Bytes frame = Frame(NetworkParse::OnEntry(c.ip, c.port, c.payload, c.cmd, c.crc, c.index, length));
        EXPECT_EQ(frame, c.expected) << c.name;
        // The reported length is the size of the whole frame with its length field, thus four more
        // than the number written in the first four bytes.
        EXPECT_EQ(length, static_cast<int32_t>(c.expected.size())) << c.name;
    }
}

// The header size reveals which kind of server was recognised, so the length is enough to check.
// The two names differ just in case, and the second is treated as a game server with the longer
// header.
TEST_F(FrameFixture, PlatformServerMatchIsExactAndCaseSensitive) {
    NetSettings::SetPlatormIp("Login.Example");
    int32_t length = 0;
    NetworkParse::OnEntry("Login.Example", 7001, {}, 1, 0, 0, length);
    EXPECT_EQ(length, NetworkParse::kPlatformHeaderSize);
    NetworkParse::OnEntry("login.example", 7001, {}, 1, 0, 0, length);
    EXPECT_EQ(length, NetworkParse::kGameHeaderSize);
}

TEST_F(FrameFixture, SecondsTagIsTheLocalSecond) {
    NetSettings::SetLocalSecondSource([] { return int32_t{59}; });
    int32_t length = 0;
    Bytes frame = Frame(NetworkParse::OnEntry("10.0.0.2", 1, {}, 1, 0, 0, length));
    ASSERT_EQ(frame.size(), 18u);
    // In a game frame the second sits behind four fields of four bytes, at offset 16, and fills
    // two bytes with the low one first.
    EXPECT_EQ(frame[16], 59);
    EXPECT_EQ(frame[17], 0);
}

// A long frame followed by an empty one shows that the shared writer starts over: the second
// result has 18 bytes and its own length, not the 4018 bytes of the first.
TEST_F(FrameFixture, SharedWriterIsReusedFrameAfterFrame) {
    int32_t length = 0;
    Bytes big(4000, 0x5A);
    NetworkParse::OnEntry("10.0.0.2", 1, big, 1, 0, 0, length);
    EXPECT_EQ(length, 18 + 4000);
    Bytes small = Frame(NetworkParse::OnEntry("10.0.0.2", 1, {}, 1, 0, 0, length));
    EXPECT_EQ(length, 18);
    EXPECT_EQ(small[3], 0x0E); // nothing of the longer frame leaks into the shorter one
}

// The argument's type picks the width, so the braces around the integers matter: a plain -2 would
// be written as an int. The ten values take 1+1+2+2+4+4+8+8+4+8 = 42 bytes. The float 1.0 is
// 0x3F800000 and ends up as 00 00 80 3F.
TEST(BufferWriterTest, WritesLittleEndianAndChains) {
    BufferWriter w;
    w.Write(int8_t{-2})
        .Write(uint8_t{0x81})
        .Write(int16_t{-2})
        .Write(uint16_t{0x1234})
        .Write(int32_t{-2})
        .Write(uint32_t{0x01020304})
        .Write(int64_t{-2})
        .Write(uint64_t{0x0102030405060708})
        .Write(1.0f)
        .Write(-2.0);
    const Bytes expected = {0xFE, 0x81, 0xFE, 0xFF, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01,
                            0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03,
                            0x02, 0x01, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0};
    EXPECT_EQ(Frame(w.stream().Content()), expected);
}

// The prefix holds the size modulo 65536 while the data is written in full. For 70000 bytes it
// says 4464, or 0x1170, stored as 70 11, and the content is 70002 bytes long. Above 65535 the
// prefix therefore no longer tells the real size.
TEST(BufferWriterTest, ByteArrayCarriesTruncatedSixteenBitLength) {
    struct Case {
        std::size_t size;
        uint8_t lo;
        uint8_t hi;
    };
    for (const Case& c : {Case{0, 0x00, 0x00}, Case{3, 0x03, 0x00}, Case{70000, 0x70, 0x11}}) {
        BufferWriter w;
        Bytes data(c.size, 0x42);
        w.Write(std::span<const uint8_t>(data));
        auto content = w.stream().Content();
        ASSERT_EQ(content.size(), c.size + 2);
        EXPECT_EQ(content[0], c.lo);
        EXPECT_EQ(content[1], c.hi);
    }
}

TEST(BufferWriterTest, ClearKeepsCapacity) {
    BufferWriter w(16);
    Bytes data(100, 1);
    w.stream().Write(data);
    // Taken after 100 bytes went into a writer built with 16, so the comparison below is about the
    // grown buffer. Clear empties the content and rewinds, but the next frame can use the same
    // memory.
    const std::size_t capacity = w.stream().Capacity();
    w.Clear();
    EXPECT_EQ(w.stream().Length(), 0);
    EXPECT_EQ(w.stream().Position(), 0);
    EXPECT_EQ(w.stream().Capacity(), capacity);
}

// The stream has no type marks, so the reads must follow the order and the widths of the writes.
// The values need their full type: 65000 does not fit a signed 16-bit number, nor 2^40 a 32-bit
// one. 3.5 and -0.25 have exact binary forms, which allows the plain equality checks.
TEST(BufferReaderTest, ReadsWhatTheWriterWrote) {
    BufferWriter w;
    w.Write(int8_t{-5})
        .Write(uint16_t{65000})
        .Write(int32_t{-123456})
        .Write(uint64_t{1} << 40)
        .Write(3.5f)
        .Write(-0.25);
    // The command id is handed to the reader here and is no part of the bytes it loads.
    BufferReader r(60004);
    r.Load(w.stream().Content());
    int8_t a = 0;
    uint16_t b = 0;
    int32_t c = 0;
    uint64_t d = 0;
    float e = 0;
    double f = 0;
    r.Read(a).Read(b).Read(c).Read(d).Read(e).Read(f);
    EXPECT_EQ(a, -5);
    EXPECT_EQ(b, 65000);
    EXPECT_EQ(c, -123456);
    EXPECT_EQ(d, uint64_t{1} << 40);
    EXPECT_EQ(e, 3.5f);
    EXPECT_EQ(f, -0.25);
    EXPECT_FALSE(r.IsFailed());
    EXPECT_EQ(r.CmdID(), 60004);
}

// The end of the data has two outcomes. A one-byte read yields 255 or -1 and does not mark the
// reader as failed, so such a value may be real data or the end. A wider read sets its target to
// zero, marks the failure and logs it.
TEST(BufferReaderTest, EndOfData) {
    BufferReader r(1);
    const Bytes one = {0x10};
    r.Load(one);
    uint8_t byte = 0;
    int8_t sbyte = 0;
    r.Read(byte);
    EXPECT_EQ(byte, 0x10);
    r.Read(byte).Read(sbyte);
    EXPECT_EQ(byte, 255); // a single byte past the end reads as 255 / -1
    EXPECT_EQ(sbyte, -1);
    EXPECT_FALSE(r.IsFailed());

    vor::log::Capture capture;
    // A start value other than zero proves that the failed read itself overwrote the variable.
    int32_t value = 99;
    r.Read(value);
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(r.IsFailed());
    EXPECT_TRUE(capture.Contains("BufferReader.Read : end of data"));
}

// Reading a byte array is not the mirror of writing one: no length is expected and whatever is
// left is taken, so an array has to be the last thing read. After the two bytes of head, 3, 4 and
// 5 remain. Another read at the end empties the vector instead of leaving its old content.
TEST(BufferReaderTest, ByteArrayReadTakesTheRestWithoutPrefix) {
    BufferReader r(1);
    const Bytes data = {1, 2, 3, 4, 5};
    r.Load(data);
    uint16_t head = 0;
    Bytes rest;
    r.Read(head).Read(rest);
    EXPECT_EQ(head, 0x0201);
    EXPECT_EQ(rest, (Bytes{3, 4, 5}));
    r.Read(rest);
    EXPECT_TRUE(rest.empty());
}

// The extra arguments are the offset and the count: 1 and 2 select the bytes 8 and 7, and reading
// then starts at position 0 of that range. Offset 3 with count 2 would end at 5 in a buffer of 4,
// and a negative offset is refused too. Each refusal logs one error and leaves the reader empty.
TEST(BufferReaderTest, LoadRangeAndBadRange) {
    const Bytes data = {9, 8, 7, 6};
    BufferReader r(1);
    r.Load(data, 1, 2);
    EXPECT_EQ(Frame(r.stream().Content()), (Bytes{8, 7}));
    EXPECT_EQ(r.position(), 0);

    vor::log::Capture capture;
    BufferReader bad(1);
    bad.Load(data, 3, 2);
    bad.Load(data, -1, 1);
    EXPECT_EQ(bad.Length(), 0);
    EXPECT_EQ(capture.Count(vor::log::Level::Error), 2u);
}

TEST(BufferReaderTest, DeepCloneCopiesWholeContentFromStart) {
    const Bytes data = {1, 2, 3, 4, 5, 6};
    auto source = std::make_unique<BufferReader>(77);
    source->Load(data);
    // Moves the source to position 4, so a clone that copied the position or just the unread rest
    // would be caught.
    int32_t skip = 0;
    source->Read(skip);
    auto copy = source->DeepClone();
    // The clone must own its bytes, since the source is disposed and destroyed before the clone is
    // read.
    source->Dispose();
    source.reset();
    EXPECT_EQ(copy->CmdID(), 77);
    EXPECT_EQ(copy->position(), 0);
    Bytes all;
    copy->Read(all);
    EXPECT_EQ(all, data);
}

// The splitter hands each complete frame to the receive handle and reports how much it used.
class SplitterFixture : public ::testing::Test {
protected:
    // One call of the receive handle: pos is where the frame's length field starts in the buffer,
    // head the value of that field, and body a copy of the bytes behind it.
    struct Delivered {
        int pos;
        uint32_t head;
        Bytes body;
    };

    void SetUp() override { NetSettings::Reset(); }
    void TearDown() override { NetSettings::Reset(); }

    // The handles capture the fixture and append to its two lists, so a connection must not
    // outlive the test. Tests that make several connections clear the lists in between.
    std::shared_ptr<Connection> Make() {
        auto connection = Connection::Create();
        connection->SetReceiveHandle([this](std::span<const uint8_t> buffer, int pos, uint32_t head) {
            delivered.push_back(
                {pos, head, Bytes(buffer.begin() + pos + 4, buffer.begin() + pos + 4 + static_cast<int>(head))});
        });
        connection->SetStatusHandle([this](NetworkStatus s) { statuses.push_back(s); });
        return connection;
    }

    // Builds a length field, high byte first, and as many fill bytes as it announces: Wire(16, x)
    // is 20 bytes long. The fill stands for the rest of the header and the payload, which the
    // splitter passes on without looking inside.
    static Bytes Wire(uint32_t length, uint8_t fill) {
        Bytes f = {static_cast<uint8_t>(length >> 24), static_cast<uint8_t>(length >> 16),
                   static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)};
        f.insert(f.end(), length, fill);
        return f;
    }

    std::vector<Delivered> delivered;
    std::vector<NetworkStatus> statuses;
};

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

// onParse returns how many bytes the complete frames took; the tail stays with the caller until
// more has arrived. Frames of 20 and 24 bytes followed by 3 loose bytes give 44, and a third
// complete frame would start at that offset.
TEST_F(SplitterFixture, ConsumesExactlyTheCompleteFrames) {
    const Bytes a = Wire(16, 0xA1);
    const Bytes b = Wire(20, 0xB2);
    const Bytes c = Wire(12, 0xC3);
    struct Case {
        const char* name;
        Bytes buffer;
        int32_t consumed;
        std::vector<std::pair<int, uint32_t>> frames;
    };
    const Case cases[] = {
        {"one complete frame", a, 20, {{0, 16}}},
        {"two frames and 3 bytes of a third", Join({a, b, Bytes(c.begin(), c.begin() + 3)}), 44, {{0, 16}, {20, 20}}},
        {"two frames and the length field of a third",
         Join({a, b, Bytes(c.begin(), c.begin() + 4)}),
         44,
         {{0, 16}, {20, 20}}},
        {"three complete frames", Join({a, b, c}), 60, {{0, 16}, {20, 20}, {44, 12}}},
        {"length 16 followed by only 10 bytes", Bytes(a.begin(), a.begin() + 14), 0, {}},
        {"fewer than 4 bytes", Bytes{0x00, 0x00, 0x00}, 0, {}},
        {"empty", Bytes{}, 0, {}},
    };
    for (const Case& k : cases) {
        delivered.clear();
        auto connection = Make();
        EXPECT_EQ(connection->onParse(k.buffer, static_cast<int32_t>(k.buffer.size())), k.consumed) << k.name;
        ASSERT_EQ(delivered.size(), k.frames.size()) << k.name;
        for (std::size_t i = 0; i < k.frames.size(); ++i) {
            EXPECT_EQ(delivered[i].pos, k.frames[i].first) << k.name;
            EXPECT_EQ(delivered[i].head, k.frames[i].second) << k.name;
        }
        // An incomplete frame is normal on a stream and must not be reported as a change of the
        // link's status.
        EXPECT_TRUE(statuses.empty()) << k.name;
    }
    // bodies arrive untouched and in stream order
    delivered.clear();
    auto connection = Make();
    const Bytes two = Join({a, b});
    connection->onParse(two, static_cast<int32_t>(two.size()));
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].body, Bytes(16, 0xA1));
    EXPECT_EQ(delivered[1].body, Bytes(20, 0xB2));
}

// The size argument claims 1000 bytes but the span has 20; the smaller number wins, so the one
// frame is delivered and nothing behind it is read.
TEST_F(SplitterFixture, SizeBeyondTheBufferIsClamped) {
    const Bytes a = Wire(16, 1);
    auto connection = Make();
    EXPECT_EQ(connection->onParse(a, 1000), 20);
    EXPECT_EQ(delivered.size(), 1u);
}

// The length is checked as soon as its four bytes are there, before waiting for the body;
// otherwise a bad value could keep the link waiting for bytes that never come. The accepted range
// here is 12 to 1024 with both ends included, 12 being a platform header without its length field.
TEST_F(SplitterFixture, LengthOutsideTheLimitsBreaksTheLink) {
    NetSettings::SetmaxFrameLength(1024);
    struct Case {
        const char* name;
        Bytes buffer;
        int32_t consumed;
        std::size_t frames;
        bool breaks;
    };
    // 0x0401 is 1025 and breaks the link at once, while 0x0400 is 1024 and just waits, with 0
    // bytes consumed. In the case with a good frame in front, that frame is still delivered
    // although the call as a whole returns -1.
    const Case cases[] = {
        {"length below the smallest header", Wire(11, 0), -1, 0, true},
        {"zero length", Bytes{0, 0, 0, 0}, -1, 0, true},
        {"length above the maximum, nothing of it present", Bytes{0, 0, 0x04, 0x01}, -1, 0, true},
        {"huge length", Bytes{0xFF, 0xFF, 0xFF, 0xFF, 1, 2}, -1, 0, true},
        {"bad length after a good frame", Join({Wire(12, 1), Bytes{0, 0, 0, 3}}), -1, 1, true},
        {"exactly the maximum, still incomplete", Bytes{0, 0, 0x04, 0x00, 1}, 0, 0, false},
        {"exactly the smallest header", Wire(12, 0), 16, 1, false},
    };
    for (const Case& k : cases) {
        delivered.clear();
        statuses.clear();
        // A new capture per case keeps the log line of an earlier case from satisfying the check.
        vor::log::Capture capture;
        auto connection = Make();
        EXPECT_EQ(connection->onParse(k.buffer, static_cast<int32_t>(k.buffer.size())), k.consumed) << k.name;
        EXPECT_EQ(delivered.size(), k.frames) << k.name;
        if (k.breaks) {
            // Comparing the whole list also demands that the break is reported once and with no
            // other status around it.
            EXPECT_EQ(statuses, std::vector<NetworkStatus>{NetworkStatus::ConnectBreak}) << k.name;
            EXPECT_TRUE(capture.Contains("Connection.onParse : frame length")) << k.name;
        } else {
            EXPECT_TRUE(statuses.empty()) << k.name;
        }
    }
}

} // namespace
