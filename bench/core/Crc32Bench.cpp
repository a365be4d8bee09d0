// CRC-32 throughput: the byte-table loop (baseline), the fast path used by Calculate, and zlib's
// crc32 (another polynomial order, here only as a speed reference).
#include "core/crypto/CRC32.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <vector>

namespace {

std::vector<uint8_t> Data(std::size_t n) {
    std::vector<uint8_t> d(n);
    for (std::size_t i = 0; i < n; ++i) {
        d[i] = static_cast<uint8_t>(i * 131 + 7);
    }
    return d;
}

void BM_CRC32_Bytewise(benchmark::State& state) {
    auto d = Data(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(vor::CRC32::UpdateBytewise(0xFFFFFFFFu, d));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_CRC32_Calculate(benchmark::State& state) {
    auto d = Data(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(vor::CRC32::Calculate(d));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_Zlib_crc32(benchmark::State& state) {
    auto d = Data(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(crc32(0L, d.data(), static_cast<uInt>(d.size())));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

BENCHMARK(BM_CRC32_Bytewise)->Arg(64)->Arg(1024)->Arg(65536);
BENCHMARK(BM_CRC32_Calculate)->Arg(64)->Arg(1024)->Arg(65536);
BENCHMARK(BM_Zlib_crc32)->Arg(64)->Arg(1024)->Arg(65536);

} // namespace
