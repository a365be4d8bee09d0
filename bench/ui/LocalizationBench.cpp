// The pre-update string table: a lookup of a present key in a 5,000-row, 3-language table
// (under the touch scheme, so the " Mobile" probe runs too), and loading that table against
// splitting the same bytes into lines.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/engine/core/Engine.h"
#include "platform/ui/UICamera.h"
#include "tests/support/AllocationCounter.h"
#include "ui/localize/LocalizationSimple.h"

namespace {

using namespace vor;

std::string Table(int rows) {
    std::string bytes = "KEY,ZH_Hans,EN,FR\n";
    for (int i = 0; i < rows; ++i) {
        const std::string n = std::to_string(i);
        bytes += "key number " + n + ",中文文本第" + n + "行很长的一段,English text number " + n +
                 ",\"texte, français " + n + "\"\n";
    }
    return bytes;
}

void BM_LocalizationGet(benchmark::State& state) {
    engine::Engine::Reset();
    LocalizationSimple::Reset();
    ui::UICamera::SetCurrentScheme(ui::UICamera::ControlScheme::Touch);
    LocalizationSimple::LoadCSV(Table(5000));
    LocalizationSimple::Setlanguage("EN");
    std::vector<std::string> keys;
    for (int i = 0; i < 5000; i += 7) {
        keys.push_back("key number " + std::to_string(i));
    }
    std::size_t k = 0;
    const long before = test::allocations::ThisThread();
    for (auto _ : state) {
        auto text = LocalizationSimple::Get(keys[k]);
        benchmark::DoNotOptimize(text);
        k = k + 1 == keys.size() ? 0 : k + 1;
    }
    // Each result text is longer than the small-string buffer: one allocation is the text itself.
    state.counters["allocs/get"] =
        static_cast<double>(test::allocations::ThisThread() - before) / static_cast<double>(state.iterations());
    ui::UICamera::SetCurrentScheme(ui::UICamera::ControlScheme::Mouse);
    LocalizationSimple::Reset();
}
BENCHMARK(BM_LocalizationGet);

std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < bytes.size()) {
        std::size_t nl = bytes.find('\n', from);
        if (nl == std::string::npos) {
            nl = bytes.size();
        }
        lines.emplace_back(bytes, from, nl - from);
        from = nl + 1;
    }
    return lines;
}

// Both in one run: the counter "ratio" is the load's time over the split's.
void BM_LocalizationLoadVsSplit(benchmark::State& state) {
    engine::Engine::Reset();
    const std::string bytes = Table(5000);
    using Clock = std::chrono::steady_clock;
    Clock::duration load{};
    Clock::duration split{};
    for (auto _ : state) {
        LocalizationSimple::Reset();
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(LocalizationSimple::LoadCSV(bytes));
        const auto t1 = Clock::now();
        auto lines = SplitLines(bytes);
        benchmark::DoNotOptimize(lines);
        const auto t2 = Clock::now();
        load += t1 - t0;
        split += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["load_us"] = std::chrono::duration<double, std::micro>(load).count() / n;
    state.counters["split_us"] = std::chrono::duration<double, std::micro>(split).count() / n;
    state.counters["ratio"] = std::chrono::duration<double>(load) / std::chrono::duration<double>(split);
    LocalizationSimple::Reset();
}
BENCHMARK(BM_LocalizationLoadVsSplit)->Unit(benchmark::kMicrosecond);

} // namespace
