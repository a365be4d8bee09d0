// The connection service: the receive rules (header by server kind, server time, checksum,
// decipher), the send rules with index numbering on and off, the resend and held queues and
// the weak-network cache.

#include "net/Service.h"
#include "core/crypto/CRC32.h"
#include "core/crypto/DESEncrypt.h"
#include "messages/login.rec.h"
#include "net/NetSettings.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "tests/net/support/LoopbackServer.h"
#include "tests/net/support/NetTestUtil.h"
#include "tests/net/support/TestKeys.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <thread>

namespace {

using namespace vor::testnet;
using vor::CRC32;
using vor::NetworkStatus;
using vor::Network::Agreement;
using vor::Network::NetSettings;
using vor::Network::Service;

constexpr uint32_t kHeartBeat = 10006; // never numbered, never enciphered
constexpr uint32_t kPlain = 20002;     // numbered when the switch is on
constexpr uint32_t kCached = 30000;    // base of the commands BuildCache sends

// Counts up from `start` in bytes, so long results wrap: the byte after 255 is 0. `Seq(3, 3)`
// gives 3, 4, 5.
Bytes Seq(std::size_t n, uint8_t start = 0) {
    Bytes b(n);
    std::iota(b.begin(), b.end(), start);
    return b;
}

// Keeps queue order and duplicates, so one comparison checks which messages a queue holds, their
// order and that nothing else is in it. Messages queued without numbering show up as 0.
std::vector<int32_t> Indexes(const std::vector<Agreement>& queue) {
    std::vector<int32_t> out;
    for (const Agreement& a : queue) {
        out.push_back(a.index);
    }
    return out;
}

// Each test gets its own server, status recorder and service. NetSettings and the installed keys
// are reached through statics, so SetUp and TearDown reset them to keep one test from shaping the
// next.
class ServiceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        NetSettings::Reset();
        // Makes the loopback address the platform address too; for a connect to this host it is
        // then the port that tells a platform server (7001) from a game server.
        NetSettings::SetPlatormIp("127.0.0.1");
        NetSettings::SetisHandleWeakNetwork(false);
        service = std::make_unique<Service>();
        // The listener holds its own copy of the shared pointer, so the recorder lives as long as
        // the service may still report to it.
        service->AddNetworkStatusChanged([s = statuses](NetworkStatus status) { s->Add(status); });
    }
    void TearDown() override {
        // The service goes first, while the keys and settings it works with are still in place.
        service.reset();
        TestKeys::Get().Uninstall();
        NetSettings::Reset();
    }

    // Connects the service to the loopback server and waits for both ends.
    void ConnectToServer() {
        // A failed ASSERT in a helper leaves the helper, not the calling test, which runs on with
        // the failure recorded.
        ASSERT_TRUE(server.Ok());
        // `Accepted` is a running total. Waiting for one more than the count taken here makes sure
        // that this connection has arrived, not one from an earlier call in the same test.
        const int before = server.Accepted();
        // Must come before DoConnect: a Connected left over from an earlier link would end the
        // wait below at once.
        statuses->Clear();
        service->DoConnect("127.0.0.1", server.Port());
        ASSERT_TRUE(statuses->WaitFor(NetworkStatus::Connected));
        ASSERT_TRUE(server.WaitForAccepted(before + 1));
    }

    // The frames the server has received so far, once `count` of them are there.
    std::vector<ClientFrame> ServerFrames(std::size_t count) {
        // Parses everything received again on each pass, so `count` is a total and not a number of
        // new frames. Gives up after 200 waits of 10 ms, about two seconds, and returns what is
        // there; callers therefore check the size before they index the result.
        std::vector<ClientFrame> frames;
        for (int i = 0; i < 200; ++i) {
            frames = ParseClientFrames(server.Received());
            if (frames.size() >= count) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return frames;
    }

    // Feeds one server frame to the receive handler.
    void Receive(const Bytes& frame) { service->onReceviceHandle(frame, 0, static_cast<uint32_t>(frame.size() - 4)); }

    // Sends numbered messages 1..max; the indexes outside `keep` are dropped from the cache on
    // the way (by a full cache), so that it holds exactly `keep`.
    void BuildCache(const std::set<int32_t>& keep) {
        // The switch stays on after the helper returns. Without it messages get no index and would
        // not be cached.
        NetSettings::SetisHandleWeakNetwork(true);
        vor::log::Capture quiet; // the deliberate drops
        // `keep` must not be empty, and the numbering must stand at 0 on entry, after a fresh
        // connect or ResetWeakNetCache, so that message i really gets index i.
        const int32_t max = *keep.rbegin();
        for (int32_t i = 1; i <= max; ++i) {
            // A limit equal to the present size makes the cache full for just this message: it
            // uses up its index but is not stored. For {3, 4, 6, 7} the limit is 2 when 5 is sent,
            // so 5 is missing, while 6 gets a limit of 1000 and is kept.
            NetSettings::SetmaxQueueLength(keep.count(i) ? 1000 : service->AgreementQueue().size());
            // Command and payload both carry the index (message 6 is command 30006 with the byte
            // 6), so later checks can tell from a frame or a log line which message it was.
            service->SendNetMessage(kCached + static_cast<uint32_t>(i), Bytes{static_cast<uint8_t>(i)}, false, false);
        }
        NetSettings::SetmaxQueueLength(NetSettings::kDefaultMaxQueueLength);
        // Checks the helper's own result, so that a wrong cache fails here and not in some later,
        // less clear comparison.
        ASSERT_EQ(Indexes(service->AgreementQueue()), std::vector<int32_t>(keep.begin(), keep.end()));
    }

    LoopbackServer server;
    std::shared_ptr<StatusRecorder> statuses = std::make_shared<StatusRecorder>();
    std::unique_ptr<Service> service;
};

// Feeds frames by hand to a service that has been told which kind of server it talks to. The kind
// sets the shortest frame let through: 12 bytes after the length field for the platform, while a
// game frame also carries an index and is refused at 12 and at 15.
TEST_F(ServiceFixture, ReceiveRulesByServerKind) {
    const Bytes payload = {0x08, 0x96, 0x01};
    const int32_t crc = CRC32::Calculate(payload);
    struct Case {
        const char* name;
        bool platform;
        Bytes frame;
        bool queued;
        Bytes body;
    };
    // An empty body is legal for both kinds, and its checksum is -1, not 0. The bad checksum is
    // the right one with a single bit changed, so nothing else can be the cause of the drop.
    const Case cases[] = {
        {"game frame", false, ServerFrame(20002, 501, crc, payload, true, 0), true, payload},
        {"platform frame", true, ServerFrame(10001, 502, crc, payload, false), true, payload},
        {"platform frame of 12 bytes has an empty body", true, ServerFrame(10006, 503, -1, {}, false), true, {}},
        {"12 bytes from a game server are too short", false, ServerFrame(10006, 504, -1, {}, false), false, {}},
        {"15 bytes from a game server are too short", false, ServerFrame(10006, 505, -1, {1, 2, 3}, false), false, {}},
        {"bad checksum", false, ServerFrame(20002, 506, crc ^ 1, payload, true, 0), false, {}},
        {"empty body checks against -1", false, ServerFrame(20002, 507, -1, {}, true, 0), true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // the address decides the header: the platform server is PlatormIp on port 7001
        service->DoConnect("127.0.0.1", c.platform ? 7001 : 7002);
        // No link is needed for the rest. The kind of server chosen by DoConnect outlasts the
        // disconnect, and the frame goes straight to the handler.
        service->Disconnect();
        Receive(c.frame);
        // Header fields are little-endian. Two bytes are enough here because the times used, 501
        // to 507, and the commands read the same way below fit in 16 bits.
        const int32_t time = static_cast<int32_t>(c.frame[8] | (c.frame[9] << 8));
        EXPECT_EQ(service->ServerTime(), time); // also for a frame that is dropped
        // With nothing queued PopMessage returns null and not an empty list, so callers must test
        // the pointer first.
        auto* list = service->PopMessage();
        if (!c.queued) {
            EXPECT_EQ(list, nullptr);
            continue;
        }
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->size(), 1u);
        const auto& reader = list->front();
        EXPECT_EQ(reader->CmdID(), static_cast<int32_t>(c.frame[4] | (c.frame[5] << 8)));
        EXPECT_EQ(Bytes(reader->stream().Content().begin(), reader->stream().Content().end()), c.body);
        // The body starts at position 0: the header has been taken off and the checks have not
        // moved the read position.
        EXPECT_EQ(reader->position(), 0);
    }
}

// The two bounds ask for a pause and refuse nothing: frames handed over after the pause began are
// still queued. Frames already read from the socket would otherwise be lost.
TEST_F(ServiceFixture, AFullQueuePausesReadingInsteadOfDropping) {
    EXPECT_EQ(service->PopMessage(), nullptr);
    struct Case {
        const char* name;
        std::size_t maxCount;
        std::size_t maxBytes;
        std::size_t payload;
        int pausedFrom; // the first frame after which reading is paused
    } cases[] = {
        {"by count", 3, NetSettings::kDefaultMaxQueueBytes, 4, 3},
        {"by bytes", 1000, 3000, 1000, 3},
        {"neither bound reached", 1000, NetSettings::kDefaultMaxQueueBytes, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NetSettings::SetmaxQueueLength(c.maxCount);
        NetSettings::SetmaxQueueBytes(c.maxBytes);
        vor::log::Capture capture;
        const Bytes payload(c.payload, 7);
        for (int32_t i = 1; i <= 5; ++i) {
            Receive(ServerFrame(60000 + i, 0, CRC32::Calculate(payload), payload));
            // Checked after each frame, so both a pause that comes too early and one that lifts
            // again without a pop would show.
            EXPECT_EQ(service->ReceivePaused(), c.pausedFrom != 0 && i >= c.pausedFrom) << i;
        }
        EXPECT_EQ(capture.Count(vor::log::Level::Error), 0u);
        auto* list = service->PopMessage();
        ASSERT_NE(list, nullptr);
        // All five are there, frames 4 and 5 included, which came while reading was already
        // paused.
        ASSERT_EQ(list->size(), 5u) << "nothing dropped";
        for (int32_t i = 0; i < 5; ++i) {
            EXPECT_EQ((*list)[static_cast<std::size_t>(i)]->CmdID(), 60001 + i);
        }
        EXPECT_FALSE(service->ReceivePaused()) << "taking the queue resumes reading";
        EXPECT_EQ(service->PopMessage(), nullptr);
    }
}

// A buffer of frames read from the socket goes to the service in one call: it is cut, checked and
// queued exactly as frame by frame, stops where the receive gate closes and leaves a length the
// link does not allow to the splitter.
TEST_F(ServiceFixture, ABufferOfFramesIsCutAndQueuedAsFrameByFrame) {
    // The frames share one payload and differ in their command, so the list of commands alone
    // shows which of them got through and in what order.
    const Bytes payload = {9, 8, 7, 6, 5};
    const int32_t crc = CRC32::Calculate(payload);
    const Bytes a = ServerFrame(60001, 0, crc, payload);
    const Bytes b = ServerFrame(60002, 0, crc, payload);
    const Bytes c = ServerFrame(60003, 0, crc, payload);
    Bytes corrupted = ServerFrame(60009, 0, crc, payload);
    // The last byte belongs to the payload. Length and command stay intact, so the frame is cut
    // correctly and fails at its checksum alone.
    corrupted.back() ^= 0x01;
    // A length field with nothing behind it. It reads as 3, high byte first, unlike the fields
    // after it, and 3 is less than any header needs.
    const Bytes badLength = {0, 0, 0, 3};
    const auto join = [](std::initializer_list<Bytes> parts) {
        Bytes out;
        for (const Bytes& p : parts) {
            out.insert(out.end(), p.begin(), p.end());
        }
        return out;
    };
    // Gives the expected return value of onParse, which is the number of bytes taken and not the
    // number of frames.
    const auto size = [](std::initializer_list<Bytes> parts) {
        int32_t n = 0;
        for (const Bytes& p : parts) {
            n += static_cast<int32_t>(p.size());
        }
        return n;
    };
    struct Case {
        const char* name;
        Bytes buffer;
        std::size_t maxCount;
        int32_t consumed;
        std::vector<int32_t> queued;
        bool breaks;
        bool paused;
    };
    // An incomplete frame is left in the buffer and not counted, while one with a bad checksum is
    // counted as taken, since it was cut whole. A length not allowed turns the result into -1, yet
    // the frames before it stay queued. With the limit at 2 the gate closes before the third
    // length is looked at, so the same bad buffer gives no break.
    const Case cases[] = {
        {"three whole frames", join({a, b, c}), 1000, size({a, b, c}), {60001, 60002, 60003}, false, false},
        {"two and the start of a third",
         join({a, b, Bytes(c.begin(), c.begin() + 10)}),
         1000,
         size({a, b}),
         {60001, 60002},
         false,
         false},
        {"a bad checksum between two good frames",
         join({a, corrupted, c}),
         1000,
         size({a, corrupted, c}),
         {60001, 60003},
         false,
         false},
        {"a length not allowed after two frames", join({a, b, badLength}), 1000, -1, {60001, 60002}, true, false},
        {"a length not allowed first", badLength, 1000, -1, {}, true, false},
        {"the gate closes after the second frame", join({a, b, c}), 2, size({a, b}), {60001, 60002}, false, true},
        {"the gate closes before a length not allowed",
         join({a, b, badLength}),
         2,
         size({a, b}),
         {60001, 60002},
         false,
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        NetSettings::SetmaxQueueLength(k.maxCount);
        // A service of its own for each case, so that a closed gate, queued frames or recorded
        // statuses of one case do not reach the next.
        Service local;
        auto recorded = std::make_shared<StatusRecorder>();
        local.AddNetworkStatusChanged([recorded](NetworkStatus status) { recorded->Add(status); });
        vor::log::Capture capture;
        EXPECT_EQ(local.connection()->onParse(k.buffer, static_cast<int32_t>(k.buffer.size())), k.consumed);
        EXPECT_EQ(recorded->Count(NetworkStatus::ConnectBreak), k.breaks ? 1u : 0u);
        EXPECT_EQ(capture.Contains("Connection.onParse : frame length 3"), k.breaks);
        EXPECT_EQ(local.ReceivePaused(), k.paused);
        std::vector<int32_t> queued;
        // Null is the expected answer when the bad length comes first; `queued` then stays empty
        // and is compared as such.
        if (auto* list = local.PopMessage()) {
            for (const auto& reader : *list) {
                queued.push_back(reader->CmdID());
                EXPECT_EQ(Bytes(reader->stream().Content().begin(), reader->stream().Content().end()), payload);
            }
        }
        EXPECT_EQ(queued, k.queued);
    }
    // The last case left the limit at 2. The default is put back before the fixture's own service
    // parses a buffer.
    NetSettings::SetmaxQueueLength(NetSettings::kDefaultMaxQueueLength);

    // A hot fix of the frame handler still sees each frame of the buffer, where it lies.
    std::vector<std::pair<int32_t, uint32_t>> seen;
    // The replacement holds as long as `fix` lives. It records just the position and length it is
    // given and queues nothing.
    vor::hook::Scoped<&Service::onReceviceHandle> fix(
        [&seen](Service*, std::span<const uint8_t>, int32_t pos, uint32_t head) { seen.emplace_back(pos, head); });
    const Bytes three = join({a, b, c});
    EXPECT_EQ(service->connection()->onParse(three, static_cast<int32_t>(three.size())), size({a, b, c}));
    const auto head = static_cast<uint32_t>(a.size() - 4);
    const auto step = static_cast<int32_t>(a.size());
    // The position moves by whole frames within the same buffer (0, one frame, two frames), so the
    // handler gets no copy cut out for it. The length is the same each time and leaves out the
    // four length bytes.
    EXPECT_EQ(seen, (std::vector<std::pair<int32_t, uint32_t>>{{0, head}, {step, head}, {2 * step, head}}));
    EXPECT_EQ(service->PopMessage(), nullptr) << "the fix replaced the handler";
}

// The last received index goes up and never back within these cases, and it moves only for a frame
// that passed while the weak-network switch is on.
TEST_F(ServiceFixture, OnlyAFrameThatPassedItsChecksCountsItsIndex) {
    const Bytes payload = {1, 2, 3};
    const int32_t crc = CRC32::Calculate(payload);
    struct Case {
        bool weak;
        int32_t index;
        int32_t crc;
        int32_t expected;
    };
    // The rows build on each other. 5 is taken, 3 is lower and changes nothing, 9 fails its
    // checksum, 8 is taken; then 0, 20 with the switch off, and -4 all leave it at 8.
    const Case cases[] = {
        {true, 5, crc, 5}, {true, 3, crc, 5}, {true, 9, crc ^ 1, 5}, // a bad checksum does not count
        {true, 8, crc, 8}, {true, 0, crc, 8}, {false, 20, crc, 8},   {true, -4, crc, 8},
    };
    vor::log::Capture quiet;
    for (const Case& c : cases) {
        NetSettings::SetisHandleWeakNetwork(c.weak);
        Receive(ServerFrame(20002, 0, c.crc, payload, true, c.index));
        EXPECT_EQ(service->LastReceivedIndex(), c.expected) << c.index;
    }
    // One bad checksum in seven frames: the others passed their checks even where their index was
    // not taken.
    EXPECT_EQ(service->Dropped().badChecksum, 1u);
}

// The index reported to the server tells it what has arrived. If a damaged frame moved it, the
// server would take that message as delivered.
TEST_F(ServiceFixture, ACorruptedFrameBetweenTwoGoodOnesIsCountedAndNotAcknowledged) {
    NetSettings::SetisHandleWeakNetwork(true);
    const Bytes payload = {4, 5, 6, 7};
    const int32_t crc = CRC32::Calculate(payload);
    Bytes corrupted = ServerFrame(20002, 0, crc, payload, true, 2);
    // Changes the payload behind its checksum. The header, index 2 included, stays readable, so
    // the frame is refused for its content and not for its shape.
    corrupted.back() ^= 0x40; // one bit flipped on the way
    vor::log::Capture capture;
    Receive(ServerFrame(20002, 0, crc, payload, true, 1));
    Receive(corrupted);
    EXPECT_EQ(service->LastReceivedIndex(), 1) << "the server must be told to resend 2";
    Receive(ServerFrame(20002, 0, crc, payload, true, 3));
    Receive(ServerFrame(20002, 0, crc, {}, false)); // too short for a game server: dropped too
    EXPECT_EQ(service->LastReceivedIndex(), 3);
    auto* list = service->PopMessage();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->size(), 2u);
    const Service::DropCounters dropped = service->Dropped();
    // Each reason has its own counter: the flipped bit counts as a bad checksum, the frame without
    // an index as a short one, and neither adds to the other.
    EXPECT_EQ(dropped.badChecksum, 1u);
    EXPECT_EQ(dropped.shortFrame, 1u);
    // counted only: a dropped frame is not reported, not even in the log
    EXPECT_TRUE(capture.Lines().empty());
}

// Readers come back from the main thread and carry the next frames: each pop holds exactly the
// frames that passed, whatever their readers held before, and a frame that fails leaves no
// trace, not even storage grown for it.
TEST_F(ServiceFixture, ReusedReadersCarryExactlyTheFramesThatPassed) {
    struct Frame {
        std::size_t size;
        bool good;
    };
    struct Round {
        const char* name;
        std::vector<Frame> frames;
    };
    constexpr std::size_t kLarge = 5000;
    // The order matters, since each round relies on the readers left by earlier ones. The third
    // round puts 10, 0 and 1 bytes into readers that held 100, where leftovers would be easiest to
    // see; the fifth sends a failing frame of 5000 bytes, more than any good frame needs.
    const Round rounds[] = {
        {"fresh readers", {{100, true}, {100, true}, {100, true}}},
        {"fresh again: the first batch is still out", {{60, true}, {60, true}, {60, true}}},
        {"reused for shorter payloads", {{10, true}, {0, true}, {1, true}}},
        {"a failing frame that fits its reader", {{50, false}, {20, true}, {3, true}}},
        {"a failing frame larger than any reader", {{kLarge, false}, {7, true}, {100, true}}},
        {"reused up to their size, then a failing frame", {{100, true}, {99, true}, {100, false}}},
    };
    vor::log::Capture quiet;
    uint8_t seed = 1;
    uint64_t failed = 0;
    for (const Round& r : rounds) {
        SCOPED_TRACE(r.name);
        std::vector<Bytes> expected;
        for (const Frame& f : r.frames) {
            // A new start value for each payload makes frames of equal size differ in content, so
            // one taken for another, or an old one left in place, does not pass.
            const Bytes payload = Seq(f.size, seed++);
            const int32_t crc = CRC32::Calculate(payload);
            // The command carries the payload size, 60100 for 100 bytes, which lets the check
            // below match readers to frames without a second list.
            Receive(ServerFrame(60000 + static_cast<int32_t>(f.size), 0, f.good ? crc : crc ^ 1, payload));
            if (f.good) {
                expected.push_back(payload);
            } else {
                ++failed;
            }
        }
        auto* list = service->PopMessage();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const auto& reader = (*list)[i];
            EXPECT_EQ(reader->CmdID(), 60000 + static_cast<int32_t>(expected[i].size()));
            EXPECT_EQ(Bytes(reader->stream().Content().begin(), reader->stream().Content().end()), expected[i]);
            EXPECT_EQ(reader->position(), 0);
            EXPECT_LT(reader->stream().Capacity(), kLarge) << "storage grown for a frame that failed";
        }
    }
    // The counter runs over the whole life of the service and a pop does not reset it, so it is
    // compared with the failures of all rounds together: 3.
    EXPECT_EQ(service->Dropped().badChecksum, failed);
}

// The checksum covers the bytes as they travel, so it is tested first, and what passes is
// deciphered if its command is selected. A frame that fails either step is dropped.
TEST_F(ServiceFixture, DeciphersOnlyEncipheredCommands) {
    const Bytes key = Seq(24, 3);
    // With this rule 60004 is enciphered, and 60005, right beside it, is not.
    ASSERT_TRUE(TestKeys::Get().Install(key, {{2, 60004, 0, 1}}));
    const Bytes plain = {1, 2, 3, 4, 5};
    const Bytes sealed = *vor::DESEncrypt::Des3EncodeECB(key, Bytes(8, 0), plain);

    vor::log::Capture capture;
    Receive(ServerFrame(60004, 0, CRC32::Calculate(sealed), sealed));
    Receive(ServerFrame(60005, 0, CRC32::Calculate(plain), plain)); // not selected: as is
    // The checksum is right, but five bytes are not a whole number of 8-byte DES blocks, so the
    // deciphering fails and the frame is not queued.
    Receive(ServerFrame(60004, 0, CRC32::Calculate(plain), plain)); // does not decipher
    // This body would decipher. It is dropped for its checksum alone.
    Receive(ServerFrame(60004, 0, CRC32::Calculate(sealed) + 1, sealed));
    auto* list = service->PopMessage();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0]->CmdID(), 60004);
    EXPECT_EQ(Bytes((*list)[0]->stream().Content().begin(), (*list)[0]->stream().Content().end()), plain);
    EXPECT_EQ((*list)[1]->CmdID(), 60005);
    EXPECT_EQ(Bytes((*list)[1]->stream().Content().begin(), (*list)[1]->stream().Content().end()), plain);
}

// Sending mirrors the receive order: encipher first, then compute the checksum over the result.
// The other way round the receiver could not test a frame before deciphering it.
TEST_F(ServiceFixture, EnciphersSelectedCommandsAndChecksumsTheWireBytes) {
    const Bytes key = Seq(16, 40);
    // The rule covers 60000 and 60050, used below, but not kPlain, which has to arrive unchanged.
    ASSERT_TRUE(TestKeys::Get().Install(key, {{1, 60000, 60100, 1}}));
    ConnectToServer();
    const Bytes body = {9, 9, 9};
    service->SendNetMessage(60050, body, false, false);
    service->SendNetMessage(kPlain, body, false, false);
    service->SendEmptyMessage(60000, false); // enciphered empty body: one block of padding
    const auto frames = ServerFrames(3);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(*vor::DESEncrypt::Des3DecodeECB(key, Bytes(8, 0), frames[0].payload), body);
    EXPECT_EQ(frames[0].crc, CRC32::Calculate(frames[0].payload));
    EXPECT_EQ(frames[1].payload, body);
    EXPECT_EQ(frames[1].crc, CRC32::Calculate(body));
    EXPECT_EQ(frames[2].payload.size(), 8u);
    EXPECT_EQ(frames[2].crc, CRC32::Calculate(frames[2].payload));
}

// With the switch off the queue is a plain resend list: it holds messages that could not be sent
// and whose sender asked for a resend, it loses them once they are sent again, and their index
// stays 0.
TEST_F(ServiceFixture, SwitchOffEveryFrameCarriesIndexZeroAndResendWaitsForTheLink) {
    // not connected: without the resend flag the message is lost, with it it waits
    service->SendNetMessage(kPlain, {1}, false, false);
    service->SendNetMessage(kPlain + 1, {2}, true, true);
    service->SendEmptyMessage(kPlain + 9, true); // an empty message asks for no resend
    // Of the three sends just the second stays. Its last argument, the resend flag, makes the
    // difference.
    EXPECT_EQ(service->AgreementQueue().size(), 1u);
    EXPECT_FALSE(service->CheckReSendMessage(static_cast<int32_t>(kPlain + 1))); // not connected

    // DoConnect starts afresh: the queue is emptied
    ConnectToServer();
    EXPECT_TRUE(service->AgreementQueue().empty());
    service->SendNetMessage(kPlain + 1, {2}, true, true);
    service->SendNetMessage(kPlain + 2, {3}, false, false);
    service->SendEmptyMessage(kHeartBeat, false);
    auto frames = ServerFrames(3);
    ASSERT_EQ(frames.size(), 3u);
    for (const ClientFrame& f : frames) {
        EXPECT_EQ(f.index, 0);
    }
    EXPECT_EQ(frames[0].payload, Bytes{2});
    EXPECT_TRUE(frames[2].payload.empty());
    EXPECT_EQ(frames[2].crc, -1);

    // a broken link: the resend queue fills and survives ReConnect, then goes out on ReSendMessage
    server.CloseClient();
    ASSERT_TRUE(statuses->WaitFor(NetworkStatus::ConnectBreak));
    // Both messages are sent on a broken link. The one with the resend flag is kept, the other is
    // lost, which leaves a single entry with index 0.
    service->SendNetMessage(kPlain + 3, {4}, false, true);
    service->SendNetMessage(kPlain + 4, {5}, false, false);
    EXPECT_EQ(Indexes(service->AgreementQueue()), std::vector<int32_t>{0});
    service->ReSendMessage(); // not while the link is down: the queue waits
    EXPECT_EQ(Indexes(service->AgreementQueue()), std::vector<int32_t>{0});
    statuses->Clear();
    service->ReConnect();
    ASSERT_TRUE(statuses->WaitFor(NetworkStatus::Connected));
    // The second connection to this server: the first came from ConnectToServer, this one from
    // ReConnect.
    ASSERT_TRUE(server.WaitForAccepted(2));
    // The answer is true now that both conditions hold: the link is up and a message with this
    // command is kept.
    EXPECT_TRUE(service->CheckReSendMessage(static_cast<int32_t>(kPlain + 3)));
    EXPECT_FALSE(service->CheckReSendMessage(-1));
    // Taken before the resend, so that the bytes after this mark are exactly what ReSendMessage
    // put on the wire.
    const std::size_t before = server.Received().size();
    {
        vor::log::Capture capture;
        service->ReSendMessage();
        EXPECT_TRUE(capture.Contains("Service.ReSendMessage : resending 1", vor::log::Level::Info));
    }
    EXPECT_TRUE(service->AgreementQueue().empty());
    // 19 bytes are one client frame with a one-byte payload: 18 bytes of header and the payload.
    ASSERT_TRUE(server.WaitForBytes(before + 19));
    const Bytes all = server.Received();
    auto resent = ParseClientFrames(Bytes(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()));
    ASSERT_EQ(resent.size(), 1u);
    EXPECT_EQ(resent[0].cmd, kPlain + 3);
    EXPECT_EQ(resent[0].payload, Bytes{4});

    // a send the link refuses (-1), at once or once room was made for it, is kept for the
    // resend as well when its sender asks for one
    {
        int calls = 0;
        // Stands in for the link: call 1 (kPlain + 5) and call 2 (kPlain + 6) are refused with -1,
        // call 3 (kPlain + 7) finds no room and waits, and call 4, made by PumpSendQueue for the
        // waiting message, is refused too. The real Send is back when the block ends.
        vor::hook::Scoped<&vor::Network::Connection::Send> refused(
            [&](vor::Network::Connection*, std::span<const uint8_t>) {
                return ++calls == 3 ? vor::Network::Connection::kNoRoom : -1;
            });
        service->SendNetMessage(kPlain + 5, {6}, false, true);
        service->SendNetMessage(kPlain + 6, {7}, false, false); // lost, as without a link
        service->SendNetMessage(kPlain + 7, {8}, false, true);  // waits for room
        EXPECT_EQ(service->WaitingSendCount(), 1u);
        service->PumpSendQueue();
        EXPECT_EQ(calls, 4);
    }
    EXPECT_EQ(service->WaitingSendCount(), 0u);
    std::vector<uint32_t> kept;
    for (const auto& agreement : service->AgreementQueue()) {
        kept.push_back(agreement.msgID);
    }
    // kPlain + 7 kept its resend flag while it waited, so the late refusal is handled like an
    // immediate one. kPlain + 6 had no flag and is gone.
    EXPECT_EQ(kept, (std::vector<uint32_t>{kPlain + 5, kPlain + 7}));
    EXPECT_EQ(service->AgreementQueue().back().data, Bytes{8});
}

// A negative command is no command: it finds no kept message, not even one whose unsigned id
// reads the same bits.
TEST_F(ServiceFixture, ANegativeCommandFindsNoKeptMessage) {
    ConnectToServer();
    server.CloseClient();
    ASSERT_TRUE(statuses->WaitFor(NetworkStatus::ConnectBreak));
    // As a signed number this command is -1. It is sent while the link is down and with the resend
    // flag, so it lands in the queue.
    service->SendNetMessage(0xFFFFFFFFu, {1}, false, true);
    statuses->Clear();
    service->ReConnect();
    ASSERT_TRUE(statuses->WaitFor(NetworkStatus::Connected));
    // Makes the next check mean something: the link is up and the queue holds the message, so a
    // false answer can come only from the sign of the command.
    ASSERT_EQ(service->AgreementQueue().size(), 1u);
    EXPECT_FALSE(service->CheckReSendMessage(-1));
}

// While the busy flag is up, messages go to a waiting queue and not to the link, whatever their
// resend flag says. They leave in the order they came in.
TEST_F(ServiceFixture, BusyFlagHoldsMessagesUntilTheNewKey) {
    for (bool weak : {false, true}) {
        SCOPED_TRACE(weak);
        // Set before connecting, so that in the second round the numbering starts at 0 on a fresh
        // link and the held messages become 1 and 2.
        NetSettings::SetisHandleWeakNetwork(weak);
        server.CloseClient();
        ConnectToServer();
        const std::size_t before = server.Received().size();
        // Raised after connecting, because a connect lowers the flag again.
        service->SetNetState(true);
        service->SendNetMessage(kPlain, {1}, true, false);
        service->SendNetMessage(kPlain + 1, {2}, false, true);
        EXPECT_EQ(service->WaitEncryptQueue().size(), 2u);
        EXPECT_EQ(server.Received().size(), before);
        service->SetNetState(false);
        service->SendNewEncryptMessage();
        EXPECT_TRUE(service->WaitEncryptQueue().empty());
        // Two frames of 19 bytes each, counted from the mark, since the server may hold bytes from
        // before.
        ASSERT_TRUE(server.WaitForBytes(before + 2 * 19));
        const Bytes all = server.Received();
        auto frames = ParseClientFrames(Bytes(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()));
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ(frames[0].cmd, kPlain);
        EXPECT_EQ(frames[1].cmd, kPlain + 1);
        // numbered when they finally go out
        EXPECT_EQ(frames[0].index, weak ? 1 : 0);
        EXPECT_EQ(frames[1].index, weak ? 2 : 0);
    }
}

// A fresh connect starts afresh: what was held for the new key is dropped.
TEST_F(ServiceFixture, AFreshConnectDropsTheHeldMessages) {
    NetSettings::SetisHandleWeakNetwork(true);
    service->SetNetState(true);
    service->SendNetMessage(kPlain, {1}, false, false);
    // Shows that a message really was held; without it an empty queue after the connect would
    // prove nothing.
    ASSERT_EQ(service->WaitEncryptQueue().size(), 1u);
    ConnectToServer();
    EXPECT_TRUE(service->WaitEncryptQueue().empty());
}

// A fresh connect and a reconnect both lower the busy flag: the first message on the new link
// goes straight out.
TEST_F(ServiceFixture, ConnectAndReconnectLowerTheBusyFlag) {
    for (bool reconnect : {false, true}) {
        SCOPED_TRACE(reconnect ? "ReConnect" : "DoConnect");
        server.CloseClient();
        // ReConnect needs an earlier connect to repeat, so this branch raises the flag on a live
        // link. The other raises it before DoConnect.
        if (reconnect) {
            ConnectToServer();
            service->SetNetState(true);
            statuses->Clear();
            service->ReConnect();
            ASSERT_TRUE(statuses->WaitFor(NetworkStatus::Connected));
        } else {
            service->SetNetState(true);
            ConnectToServer();
        }
        service->SendNetMessage(kPlain, {1}, false, false);
        // A message sent with the flag still up would sit in this queue, so an empty one shows
        // that it was lowered.
        EXPECT_TRUE(service->WaitEncryptQueue().empty());
    }
}

// Commands that are not cached use up no number: heartbeat and battle command travel with 0
// between 1, 2 and 3. The numbers of the cached messages therefore have no holes, which the check
// for gaps in the cache depends on.
TEST_F(ServiceFixture, SwitchOnNumbersAndCachesAllButTheUncachedCommands) {
    NetSettings::SetisHandleWeakNetwork(true);
    ConnectToServer();
    service->SendNetMessage(kPlain, {1}, false, false);
    service->SendEmptyMessage(kHeartBeat, false);
    service->SendNetMessage(kPlain + 1, {2}, false, false);
    service->SendNetMessage(60004, {7}, false, false); // a real-time battle command
    service->SendNetMessage(kPlain + 2, {3}, true, false);
    auto frames = ServerFrames(5);
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(frames[0].index, 1);
    EXPECT_EQ(frames[1].index, 0);
    EXPECT_EQ(frames[2].index, 2);
    EXPECT_EQ(frames[3].index, 0);
    EXPECT_EQ(frames[4].index, 3);
    const auto cache = service->AgreementQueue();
    EXPECT_EQ(Indexes(cache), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(cache[2].data, Bytes{3});
    // The third argument of SendNetMessage is stored with the message; of the three cached ones
    // this is the one sent with true.
    EXPECT_TRUE(cache[2].isWaiting);
    EXPECT_EQ(service->LastSendIndex(), 3);

    // ReConnect continues the numbering, DoConnect starts it again
    statuses->Clear();
    service->ReConnect();
    ASSERT_TRUE(statuses->WaitFor(NetworkStatus::Connected));
    EXPECT_EQ(service->cmdIndex(), 3);
    EXPECT_EQ(service->AgreementQueue().size(), 3u);
    ConnectToServer();
    EXPECT_EQ(service->cmdIndex(), 0);
    EXPECT_EQ(service->LastSendIndex(), 0);
    EXPECT_TRUE(service->AgreementQueue().empty());
}

// Confirming an index removes it and what lies before it. Gaps and unknown indexes are logged but
// do not stop the removal: for {3, 4, 6, 7} confirmed at 7 the jump from 4 to 6 is an error, and
// the cache still ends up empty.
TEST_F(ServiceFixture, RemoveConfirmedMsgCache) {
    struct Case {
        const char* name;
        std::set<int32_t> cache;
        int32_t confirmed;
        std::vector<int32_t> left;
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
    };
    // In the warnings `last` is the last index removed: 0 when the confirmed index 5 lies below
    // {7, 8} and nothing goes, 2 when 9 lies beyond {1, 2} and all go. The log texts are compared
    // in full, so a change of wording in the service has to be made here as well.
    const Case cases[] = {
        {"confirmed in the middle", {4, 5, 6}, 5, {6}, {}, {}},
        {"a gap before the confirmed index",
         {3, 4, 6, 7},
         7,
         {},
         {"Service.RemoveConfirmedMsgCache : 序号不连续！last=4, now=6, cmdId=30006"},
         {}},
        {"a gap just before it is not checked", {4, 6}, 6, {}, {}, {}},
        {"confirmed below the cache",
         {7, 8},
         5,
         {7, 8},
         {},
         {"Service.RemoveConfirmedMsgCache : 移除缓存出错， 队列中没有要移除的序号！last=0, remove=5"}},
        {"confirmed beyond the cache",
         {1, 2},
         9,
         {},
         {},
         {"Service.RemoveConfirmedMsgCache : 移除缓存出错， 队列中没有要移除的序号！last=2, remove=9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the cache and starts the numbering again, which BuildCache relies on. No link is
        // needed: with the switch on, messages are numbered and cached without one.
        service->ResetWeakNetCache();
        BuildCache(c.cache);
        // Starts after BuildCache, so that the drops made there on purpose are not counted among
        // this case's lines.
        vor::log::Capture capture;
        service->RemoveConfirmedMsgCache(c.confirmed);
        EXPECT_EQ(Indexes(service->AgreementQueue()), c.left);
        EXPECT_EQ(capture.Errors(), c.errors);
        std::vector<std::string> warnings;
        for (const auto& line : capture.Lines()) {
            if (line.level == vor::log::Level::Warning) {
                warnings.push_back(line.text);
            }
        }
        EXPECT_EQ(warnings, c.warnings);
    }
    // an empty cache: nothing happens, nothing is logged
    service->ResetWeakNetCache();
    vor::log::Capture capture;
    service->RemoveConfirmedMsgCache(3);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(ServiceFixture, ReSendCachedMessageSendsWhatIsLeftAndKeepsIt) {
    NetSettings::SetisHandleWeakNetwork(true);
    // Connects first, so that the messages of BuildCache really go out and the server's count
    // starts from a known state.
    ConnectToServer();
    BuildCache({7, 8, 9});
    // Nine frames, though the cache holds three: messages 1 to 6 were sent as well and merely not
    // kept.
    const std::size_t before = ServerFrames(9).size();
    ASSERT_EQ(before, 9u);
    // The server confirms 8. That removes 7 and 8 from the cache, and what is left, message 9, is
    // sent again under its old index, so the server can recognise it.
    service->ReSendCachedMessage(8);
    auto frames = ServerFrames(10);
    ASSERT_EQ(frames.size(), 10u);
    EXPECT_EQ(frames[9].index, 9);
    EXPECT_EQ(frames[9].cmd, kCached + 9);
    EXPECT_EQ(frames[9].payload, Bytes{9});
    // A resent message stays cached until the server confirms it, in case this copy is lost too.
    EXPECT_EQ(Indexes(service->AgreementQueue()), std::vector<int32_t>{9});

    // confirmed everything: nothing to send, and the confirmed index is the last one sent
    vor::log::Capture capture;
    service->ReSendCachedMessage(9);
    EXPECT_TRUE(capture.Lines().empty());
    // Follows the confirmation of 9, which emptied the cache. Index 4 is behind the last one sent,
    // 9, and the messages after it are gone, so the resend cannot be done and is logged as an
    // error.
    service->ReSendCachedMessage(4);
    EXPECT_EQ(capture.Errors(),
              std::vector<std::string>{"Service.ReSendCachedMessage : 补发协议失败：index=4, lastIndex=9"});
}

// Both reports tell the server the last index received; the second also tells it the last index
// sent. They are not numbered themselves, so sending one does not change what it reports.
TEST_F(ServiceFixture, IndexReportsCarryTheCounters) {
    NetSettings::SetisHandleWeakNetwork(true);
    ConnectToServer();
    service->SendNetMessage(kPlain, {}, false, false);
    service->SendNetMessage(kPlain, {}, false, false);
    // Raises the received index to 41, far from the 2 messages sent, so that two counters mixed up
    // in a report would be noticed.
    Receive(ServerFrame(20002, 0, -1, {}, true, 41));
    service->SendSyncNetMessage();
    service->SendGetCacheMessage();
    auto frames = ServerFrames(4);
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[2].cmd, 470001u);
    EXPECT_EQ(frames[2].index, 0);
    auto sync = vor::Deserialize<vor::C2SSyncMsgIndex>(frames[2].payload);
    ASSERT_TRUE(sync);
    EXPECT_EQ(sync->sIndex, 41);
    EXPECT_EQ(frames[3].cmd, 470002u);
    auto cache = vor::Deserialize<vor::C2SGetCacheMsg>(frames[3].payload);
    ASSERT_TRUE(cache);
    EXPECT_EQ(cache->sIndex, 41);
    EXPECT_EQ(cache->cIndex, 2);
}

// Follows one service through connect, disconnect, dispose and connect again, and checks which
// listener hears what.
TEST_F(ServiceFixture, StatusListenersAndDispose) {
    auto second = std::make_shared<StatusRecorder>();
    const int id = service->AddNetworkStatusChanged([second](NetworkStatus s) { second->Add(s); });
    ConnectToServer();
    EXPECT_TRUE(second->WaitFor(NetworkStatus::Connected));
    EXPECT_TRUE(service->Connected());
    EXPECT_EQ(service->Ip(), "127.0.0.1");
    EXPECT_EQ(service->Port(), server.Port());
    // Removes the second listener before the disconnect, so ConnectAbort reaches the fixture's
    // recorder and not this one.
    service->RemoveNetworkStatusChanged(id);
    service->DisconnectGM();
    EXPECT_EQ(statuses->List().back(), NetworkStatus::ConnectAbort);
    EXPECT_EQ(second->Count(NetworkStatus::ConnectAbort), 0u);

    ConnectToServer();
    service->Dispose(); // closes without a status
    EXPECT_FALSE(service->Connected());
    EXPECT_TRUE(server.WaitForClientClosed());
    // ConnectToServer cleared the list, so the last entry is the Connected of the new link:
    // Dispose added nothing, although the server did see the connection close.
    EXPECT_EQ(statuses->List().back(), NetworkStatus::Connected);
    service->SendNetMessage(kPlain, {1}, false, false); // harmless without a connection
    ConnectToServer();                                  // and it can start over
}

} // namespace
