// The link's two hot paths.
//
// Received frames through the whole receive path: the splitter hands a buffer of frames to the
// service, which cuts it under the splitter's length rule, checks each checksum, deciphers when
// the command is enciphered, queues it, and the main thread pops the batch and gives the
// readers back. Each pass is timed in turn with its
// reference over the same frames of the same buffer: with the cipher off, each payload
// checksummed and copied out; with it on, each payload checksummed and deciphered through a
// kept transform. "ratio" is the receive path's time per frame over the reference's;
// allocs_per_frame counts the receive path's heap allocations once warm.

#include "bench/support/InTurn.h"
#include "core/crypto/CRC32.h"
#include "core/crypto/DESEncrypt.h"
#include "net/Connection.h"
#include "net/NetSettings.h"
#include "net/Service.h"
#include "tests/net/support/NetTestUtil.h"
#include "tests/net/support/TestKeys.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <thread>

namespace {

using namespace vor::testnet;
namespace allocations = vor::test::allocations;

constexpr int kFramesPerBuffer = 64;
constexpr int32_t kCmd = 60030;
constexpr std::size_t kGameHeader = 20; // length, command, server time, checksum, index
const Bytes kKey(24, 0x5C);

struct Frames {
    Bytes plain;
    Bytes body;   // as on the wire: enciphered when the cipher is on
    Bytes buffer; // kFramesPerBuffer frames back to back
    std::size_t frameSize = 0;

    std::span<const uint8_t> Payload(int i) const {
        return {buffer.data() + static_cast<std::size_t>(i) * frameSize + kGameHeader, body.size()};
    }
};

Frames MakeFrames(std::size_t payloadSize, bool cipher) {
    Frames f;
    f.plain.resize(payloadSize);
    for (std::size_t i = 0; i < f.plain.size(); ++i) {
        f.plain[i] = static_cast<uint8_t>(i * 31);
    }
    f.body = cipher ? *vor::DESEncrypt::Des3EncodeECB(kKey, Bytes(8, 0), f.plain) : f.plain;
    const Bytes frame = ServerFrame(kCmd, 1000, vor::CRC32::Calculate(f.body), f.body, true, 0);
    f.frameSize = frame.size();
    for (int i = 0; i < kFramesPerBuffer; ++i) {
        f.buffer.insert(f.buffer.end(), frame.begin(), frame.end());
    }
    return f;
}

void BM_ReceiveFrames(benchmark::State& state) {
    const auto payloadSize = static_cast<std::size_t>(state.range(0));
    const bool cipher = state.range(1) != 0;
    vor::Network::NetSettings::Reset();
    if (cipher) {
        TestKeys::Get().Install(kKey, {{2, kCmd, 0, 1}});
    } else {
        TestKeys::Get().Uninstall();
    }
    const Frames f = MakeFrames(payloadSize, cipher);

    vor::Network::Service service;
    const auto connection = service.connection(); // its splitter, receive handle and gate
    std::size_t popped = 0;
    long allocs = 0;
    auto ours = [&] {
        const long before = allocations::ThisThread();
        const int32_t consumed = connection->onParse(f.buffer, static_cast<int32_t>(f.buffer.size()));
        benchmark::DoNotOptimize(consumed);
        if (auto* list = service.PopMessage()) {
            popped += list->size(); // left in the list, as the dispatch does: the next pop reuses them
        }
        allocs += allocations::ThisThread() - before;
    };

    // The reference's own state, kept as the receive path keeps its own.
    Bytes copy(payloadSize);
    const auto transform = vor::DESEncrypt::CreateDecryptorTransform(kKey, Bytes(8, 0));
    Bytes out;
    auto reference = [&] {
        for (int i = 0; i < kFramesPerBuffer; ++i) {
            const std::span<const uint8_t> payload = f.Payload(i);
            const int32_t crc = vor::CRC32::Calculate(payload);
            benchmark::DoNotOptimize(crc);
            if (cipher) {
                const bool ok = vor::DESEncrypt::Des3DecodeECB(transform, payload, out);
                benchmark::DoNotOptimize(ok);
                benchmark::DoNotOptimize(out.data());
            } else {
                std::memcpy(copy.data(), payload.data(), payload.size());
                benchmark::DoNotOptimize(copy.data());
            }
        }
        benchmark::ClobberMemory();
    };

    for (int i = 0; i < 4; ++i) {
        ours(); // warm: the pool and the queues reach their size
        reference();
    }
    popped = 0;
    allocs = 0;
    const vor::bench::InTurnResult result =
        vor::bench::InTurn(state, ours, kFramesPerBuffer, reference, kFramesPerBuffer);
    if (popped != static_cast<std::size_t>(state.iterations()) * kFramesPerBuffer) {
        state.SkipWithError("frames were lost");
    }
    const auto frames = static_cast<double>(state.iterations()) * kFramesPerBuffer;
    state.SetItemsProcessed(static_cast<int64_t>(frames));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(f.buffer.size()));
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / frames;
    state.counters["ns_per_frame"] = result.oursSeconds * 1e9 / frames;
    state.counters["reference_ns_per_frame"] = result.referenceSeconds * 1e9 / frames;
    state.SetLabel(cipher ? "cipher on" : "cipher off");
    TestKeys::Get().Uninstall();
}

BENCHMARK(BM_ReceiveFrames)
    ->ArgNames({"payload", "cipher"})
    ->ArgsProduct({{64, 1024, 16384}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The send path's cost per message on the calling thread: number, encipher (off here),
// checksum, frame and queue for the network thread, which writes to a loopback peer that
// reads everything. allocs_per_message counts the calling thread's heap allocations, of
// which one is the payload vector the caller hands over (the API takes it by value).

// Accepts one client and reads until it goes away.
class DrainPeer {
public:
    DrainPeer() {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        ::listen(m_listen, 1);
        socklen_t len = sizeof(addr);
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] {
            const int client = ::accept(m_listen, nullptr, nullptr);
            std::vector<char> chunk(1 << 16);
            while (client >= 0 && ::recv(client, chunk.data(), chunk.size(), 0) > 0) {
            }
            if (client >= 0) {
                ::close(client);
            }
        });
    }
    ~DrainPeer() {
        ::shutdown(m_listen, SHUT_RDWR);
        ::close(m_listen);
        m_thread.join();
    }
    int Port() const { return m_port; }

private:
    int m_listen = -1;
    int m_port = 0;
    std::thread m_thread;
};

void BM_SendMessage(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    vor::Network::NetSettings::Reset();
    vor::Network::NetSettings::SetisHandleWeakNetwork(false);
    vor::testnet::TestKeys::Get().Uninstall(); // cipher off
    DrainPeer peer;
    {
        vor::Network::Service service;
        service.DoConnect("127.0.0.1", peer.Port());
        for (int i = 0; i < 5000 && !service.Connected(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!service.Connected()) {
            state.SkipWithError("no connection");
            return;
        }
        const std::vector<uint8_t> payload(size, 0x3C);
        for (int i = 0; i < 1000; ++i) {
            service.SendNetMessage(30001, payload, false, false); // warm
        }
        const long before = allocations::ThisThread();
        for (auto _ : state) {
            service.SendNetMessage(30001, payload, false, false);
        }
        state.counters["allocs_per_message"] =
            static_cast<double>(allocations::ThisThread() - before) / static_cast<double>(state.iterations());
        if (!service.Connected()) {
            state.SkipWithError("the link failed");
        }
        service.Disconnect();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

BENCHMARK(BM_SendMessage)->ArgName("payload")->Arg(64)->Unit(benchmark::kNanosecond);

} // namespace
