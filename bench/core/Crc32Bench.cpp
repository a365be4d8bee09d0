// CRC-32 throughput: the byte-table loop (baseline), the fast path used by Calculate, and the
// references: ISA-L's crc32_ieee (the same polynomial and bit order; its result is the
// complement of ours) and zlib's crc32 (the reflected order, a speed reference only).
// BM_CRC32_AgainstIsal takes Calculate and ISA-L in turn for a ratio that holds under load.
#include "core/crypto/CRC32.h"

#include <benchmark/benchmark.h>
#include <isa-l/crc.h>
#include <zlib.h>

#include <algorithm>
#include <vector>

#include "bench/support/InTurn.h"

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

void BM_Isal_crc32_ieee(benchmark::State& state) {
    auto d = Data(static_cast<std::size_t>(state.range(0)));
    // Same checksum, or the comparison means nothing.
    if (~crc32_ieee(0, d.data(), d.size()) != static_cast<uint32_t>(vor::CRC32::Calculate(d))) {
        state.SkipWithError("ISA-L and CRC32 disagree");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(crc32_ieee(0, d.data(), d.size()));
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

// Both over 64 KiB a pass in chunks of the argument's size, so that a pass of small chunks is
// long enough to time on its own; "ratio" is our time per byte over ISA-L's.
void BM_CRC32_AgainstIsal(benchmark::State& state) {
    auto d = Data(static_cast<std::size_t>(state.range(0)));
    const std::size_t chunks = std::max<std::size_t>(1, (std::size_t{64} << 10) / d.size());
    const double bytes = static_cast<double>(chunks * d.size());
    vor::bench::InTurn(
        state,
        [&] {
            for (std::size_t i = 0; i < chunks; ++i) {
                benchmark::DoNotOptimize(vor::CRC32::Calculate(d));
            }
        },
        bytes,
        [&] {
            for (std::size_t i = 0; i < chunks; ++i) {
                benchmark::DoNotOptimize(crc32_ieee(0, d.data(), d.size()));
            }
        },
        bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * chunks * d.size()));
}

BENCHMARK(BM_CRC32_Bytewise)->Arg(64)->Arg(1024)->Arg(65536);
BENCHMARK(BM_CRC32_Calculate)->Arg(64)->Arg(1024)->Arg(65536);
BENCHMARK(BM_Isal_crc32_ieee)->Arg(64)->Arg(1024)->Arg(65536);
BENCHMARK(BM_Zlib_crc32)->Arg(64)->Arg(1024)->Arg(65536);
BENCHMARK(BM_CRC32_AgainstIsal)->Arg(64)->Arg(1024)->Arg(65536)->UseManualTime();

} // namespace
