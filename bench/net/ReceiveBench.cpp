// Received frames per second through the whole receive path: the splitter cuts a buffer of
// frames, the service checks each checksum, deciphers when the command is enciphered, queues
// it, and the main thread pops the batch.

#include "core/crypto/CRC32.h"
#include "core/crypto/DESEncrypt.h"
#include "net/Connection.h"
#include "net/NetSettings.h"
#include "net/Service.h"
#include "tests/net/support/NetTestUtil.h"
#include "tests/net/support/TestKeys.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vor::testnet;

constexpr int kFramesPerBuffer = 64;
constexpr int32_t kCmd = 60030;

void BM_ReceiveFrames(benchmark::State& state) {
    const auto payloadSize = static_cast<std::size_t>(state.range(0));
    const bool cipher = state.range(1) != 0;
    vor::Network::NetSettings::Reset();
    const Bytes key(24, 0x5C);
    if (cipher) {
        TestKeys::Get().Install(key, {{2, kCmd, 0, 1}});
    } else {
        TestKeys::Get().Uninstall();
    }

    Bytes plain(payloadSize);
    for (std::size_t i = 0; i < plain.size(); ++i) {
        // The cast keeps the low byte, so i = 9 gives 279 and stores 23; as 31 is odd, the pattern
        // repeats only after 256 bytes.
        plain[i] = static_cast<uint8_t>(i * 31);
    }
    const Bytes body = cipher ? *vor::DESEncrypt::Des3EncodeECB(key, Bytes(8, 0), plain) : plain;
    // The checksum is taken over body, the bytes as they travel, so with the cipher on it covers
    // the enciphered payload and not plain.
    const Bytes frame = ServerFrame(kCmd, 1000, vor::CRC32::Calculate(body), body, true, 0);
    Bytes buffer;
    for (int i = 0; i < kFramesPerBuffer; ++i) {
        buffer.insert(buffer.end(), frame.begin(), frame.end());
    }

    vor::Network::Service service;
    auto connection = vor::Network::Connection::Create();
    // The handle holds service by reference, so service has to outlive each onParse call; it is
    // declared before connection and so is destroyed after it.
    connection->SetReceiveHandle([&service](std::span<const uint8_t> data, int pos, uint32_t head) {
        service.onReceviceHandle(data, pos, head);
    });

    std::size_t popped = 0;
    for (auto _ : state) {
        const int32_t consumed = connection->onParse(buffer, static_cast<int32_t>(buffer.size()));
        benchmark::DoNotOptimize(consumed);
        // Popping once per pass keeps messages from piling up from one pass to the next, and puts
        // the pop inside the measured time.
        if (auto* list = service.PopMessage()) {
            popped += list->size();
        }
    }
    // Each pass must yield 64 messages, so 10 iterations expect 640; without this check, dropped
    // frames would pass for a faster run.
    if (popped != static_cast<std::size_t>(state.iterations()) * kFramesPerBuffer) {
        state.SkipWithError("frames were lost");
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kFramesPerBuffer);
    // The buffer holds whole frames, so the byte rate includes the headers as well as the
    // payloads.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(buffer.size()));
    state.SetLabel(cipher ? "cipher on" : "cipher off");
    TestKeys::Get().Uninstall();
}

BENCHMARK(BM_ReceiveFrames)
    ->ArgNames({"payload", "cipher"})
    ->ArgsProduct({{64, 1024, 16384}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

} // namespace
