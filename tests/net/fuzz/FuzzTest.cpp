// Random byte streams through the frame splitter and the service's receive path. Each run
// is seeded (the seed is printed on failure) and bounded in time.

#include "core/crypto/CRC32.h"
#include "net/Connection.h"
#include "net/NetSettings.h"
#include "net/NetworkDefine.h"
#include "net/Service.h"
#include "platform/log/Log.h"
#include "tests/net/support/NetTestUtil.h"
#include "tests/net/support/TestKeys.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <random>

namespace {

using namespace vor::testnet;
using vor::Network::Connection;
using vor::Network::NetSettings;
using vor::Network::NetworkDefine;
using vor::Network::Service;

constexpr auto kBudget = std::chrono::seconds(2);

// A stream that is mostly well-formed frames with damage here and there, so that the cuts
// reach deep into the stream, plus plain noise now and then.
Bytes RandomStream(std::mt19937& rng) {
    Bytes out;
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> byte(0, 255);
    const int frames = std::uniform_int_distribution<int>(1, 12)(rng);
    for (int f = 0; f < frames; ++f) {
        const int k = kind(rng);
        if (k == 0) {
            const int n = std::uniform_int_distribution<int>(0, 40)(rng);
            for (int i = 0; i < n; ++i) {
                out.push_back(static_cast<uint8_t>(byte(rng)));
            }
            continue;
        }
        Bytes payload(static_cast<std::size_t>(std::uniform_int_distribution<int>(0, k == 1 ? 3000 : 64)(rng)));
        for (auto& b : payload) {
            b = static_cast<uint8_t>(byte(rng));
        }
        const int32_t cmd = std::uniform_int_distribution<int>(0, 3)(rng) == 0
                                ? std::uniform_int_distribution<int32_t>(INT32_MIN, INT32_MAX)(rng)
                                : 60000 + std::uniform_int_distribution<int>(0, 40)(rng);
        const int32_t crc = k < 5 ? vor::CRC32::Calculate(payload) : static_cast<int32_t>(rng());
        Bytes frame = ServerFrame(cmd, static_cast<int32_t>(rng()), crc, payload, k % 2 == 0,
                                  std::uniform_int_distribution<int32_t>(-3, 100)(rng));
        if (k == 9 && !frame.empty()) {
            frame[static_cast<std::size_t>(rng() % frame.size())] ^= static_cast<uint8_t>(1 + rng() % 255);
        }
        out.insert(out.end(), frame.begin(), frame.end());
    }
    return out;
}

// Feeds `stream` in random pieces the way the receive loop does: append, cut, keep the rest.
// Returns false when the splitter broke the link (the loop would end there).
bool FeedInPieces(Connection& connection, const Bytes& stream, std::mt19937& rng, Bytes& buffer, int32_t& held) {
    std::size_t at = 0;
    while (at < stream.size()) {
        const std::size_t piece = std::min<std::size_t>(stream.size() - at, 1 + rng() % 700);
        if (static_cast<std::size_t>(held) + piece > buffer.size()) {
            buffer.resize(static_cast<std::size_t>(held) + piece);
        }
        std::memcpy(buffer.data() + held, stream.data() + at, piece);
        held += static_cast<int32_t>(piece);
        at += piece;
        const int32_t consumed = connection.onParse(std::span<const uint8_t>(buffer.data(), buffer.size()), held);
        if (consumed < 0) {
            held = 0;
            return false;
        }
        EXPECT_LE(consumed, held);
        std::memmove(buffer.data(), buffer.data() + consumed, static_cast<std::size_t>(held - consumed));
        held -= consumed;
    }
    return true;
}

class FuzzFixture : public ::testing::Test {
protected:
    void SetUp() override {
        NetSettings::Reset();
        NetSettings::SetmaxFrameLength(64 * 1024);
        NetSettings::SetmaxQueueLength(1 << 20);
    }
    void TearDown() override { NetSettings::Reset(); }
};

TEST_F(FuzzFixture, SplitterDeliversOnlyFramesInsideTheBuffer) {
    const uint32_t seed = std::random_device{}();
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    vor::log::Capture quiet;
    std::size_t delivered = 0;
    std::size_t broken = 0;
    auto connection = Connection::Create();
    connection->SetReceiveHandle([&](std::span<const uint8_t> data, int pos, uint32_t head) {
        ASSERT_GE(pos, 0);
        ASSERT_GE(head, Connection::kMinFrameLength);
        ASSERT_LE(head, NetSettings::maxFrameLength());
        ASSERT_LE(static_cast<std::size_t>(pos) + 4 + head, data.size());
        ++delivered;
    });
    Bytes buffer(NetworkDefine::MAX_BUFFER_SIZE);
    int32_t held = 0;
    const auto end = std::chrono::steady_clock::now() + kBudget;
    while (std::chrono::steady_clock::now() < end) {
        if (!FeedInPieces(*connection, RandomStream(rng), rng, buffer, held)) {
            ++broken;
        }
    }
    EXPECT_GT(delivered, 0u);
    EXPECT_GT(broken, 0u);
}

TEST_F(FuzzFixture, ReceivePathSurvivesAnyFrame) {
    const uint32_t seed = std::random_device{}();
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    ASSERT_TRUE(TestKeys::Get().Install(Bytes(24, 0x42), {{1, 60000, 60020, 1}}));
    vor::log::Capture quiet;
    Service service;
    std::size_t popped = 0;
    auto connection = Connection::Create();
    connection->SetReceiveHandle(
        [&](std::span<const uint8_t> data, int pos, uint32_t head) { service.onReceviceHandle(data, pos, head); });
    Bytes buffer(NetworkDefine::MAX_BUFFER_SIZE);
    int32_t held = 0;
    const auto end = std::chrono::steady_clock::now() + kBudget;
    int round = 0;
    while (std::chrono::steady_clock::now() < end) {
        NetSettings::SetisHandleWeakNetwork(round % 3 != 0);
        FeedInPieces(*connection, RandomStream(rng), rng, buffer, held);
        // and frames handed over directly, with any position and length
        Bytes raw(static_cast<std::size_t>(rng() % 64));
        for (auto& b : raw) {
            b = static_cast<uint8_t>(rng());
        }
        service.onReceviceHandle(raw, static_cast<int32_t>(rng() % 80) - 8, static_cast<uint32_t>(rng() % 100));
        if (auto* list = service.PopMessage()) {
            for (const auto& reader : *list) {
                Bytes rest;
                reader->Read(rest);
                EXPECT_EQ(static_cast<int64_t>(rest.size()), reader->Length());
            }
            popped += list->size();
        }
        ++round;
    }
    TestKeys::Get().Uninstall();
    EXPECT_GT(popped, 0u);
}

} // namespace
