// Timing of a measured piece against its reference taken in turn inside every iteration, so
// that both see the same load on the machine and the ratio holds on a busy machine as well as a
// quiet one. Each side is run over its own count of units (ships, timers, bytes...); "ratio" is
// the measured per-unit time over the reference's. Run with repetitions and take the median.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <type_traits>

namespace vor::bench {

struct InTurnResult {
    double oursSeconds = 0.0;
    double referenceSeconds = 0.0;
};

namespace detail {
// One pass of a side: timed around the call, or, for a side that times itself (a pass run in
// another process, whose hand-over is not the piece's work), the duration it returns.
template <class Side> std::chrono::steady_clock::duration TimedPass(Side& side) {
    using Clock = std::chrono::steady_clock;
    if constexpr (std::is_void_v<std::invoke_result_t<Side&>>) {
        const Clock::time_point t0 = Clock::now();
        side();
        return Clock::now() - t0;
    } else {
        return std::chrono::duration_cast<Clock::duration>(side());
    }
}

// The totals of a run and its "ratio": ours per unit over the reference's.
inline InTurnResult Finish(benchmark::State& state, std::chrono::steady_clock::duration oursTime, double oursUnits,
                           std::chrono::steady_clock::duration referenceTime, double referenceUnits) {
    InTurnResult result;
    result.oursSeconds = std::chrono::duration<double>(oursTime).count();
    result.referenceSeconds = std::chrono::duration<double>(referenceTime).count();
    const double perOurs = result.oursSeconds / oursUnits;
    const double perReference = result.referenceSeconds / referenceUnits;
    state.counters["ratio"] = perReference > 0.0 ? perOurs / perReference : 0.0;
    return result;
}
} // namespace detail

// `ours()` and `reference()` each do one pass; `oursUnits` / `referenceUnits` are what one pass
// covers. A side may return the std::chrono duration of its pass instead of being timed around
// the call. The iteration time reported (manual time) is one pass of ours.
template <class Ours, class Reference>
InTurnResult InTurn(benchmark::State& state, Ours&& ours, double oursUnits, Reference&& reference,
                    double referenceUnits) {
    using Clock = std::chrono::steady_clock;
    Clock::duration oursTime{};
    Clock::duration referenceTime{};
    bool oursFirst = true;
    for (auto _ : state) {
        // Alternate which goes first so that neither always runs on a cache the other warmed.
        Clock::duration oursPass;
        if (oursFirst) {
            oursPass = detail::TimedPass(ours);
            referenceTime += detail::TimedPass(reference);
        } else {
            referenceTime += detail::TimedPass(reference);
            oursPass = detail::TimedPass(ours);
        }
        oursTime += oursPass;
        state.SetIterationTime(std::chrono::duration<double>(oursPass).count());
        oursFirst = !oursFirst;
    }
    return detail::Finish(state, oursTime, oursUnits, referenceTime, referenceUnits);
}

// The same with the part of each pass that is not the side's own work taken out: every turn
// also runs each side's baseline (the same frame without the work measured: the engine, what
// both sides share) right after that side, and a side's own time is its passes less its
// baselines. "ratio" compares the own per-unit times; the iteration time is still one whole
// pass of ours, and the result holds the own times. Each baseline covers the same units as its
// side.
template <class Ours, class OursBaseline, class Reference, class ReferenceBaseline>
InTurnResult InTurnLessBaseline(benchmark::State& state, Ours&& ours, OursBaseline&& oursBaseline, double oursUnits,
                                Reference&& reference, ReferenceBaseline&& referenceBaseline, double referenceUnits) {
    using Clock = std::chrono::steady_clock;
    Clock::duration oursTime{};
    Clock::duration referenceTime{};
    // Each side's pass, then its baseline (separate statements: the operands of one expression
    // may run in either order).
    const auto turnOf = [](auto& side, auto& baseline, Clock::duration& own) {
        const Clock::duration pass = detail::TimedPass(side);
        own += pass - detail::TimedPass(baseline);
        return pass;
    };
    bool oursFirst = true;
    for (auto _ : state) {
        Clock::duration oursPass{};
        if (oursFirst) {
            oursPass = turnOf(ours, oursBaseline, oursTime);
            turnOf(reference, referenceBaseline, referenceTime);
        } else {
            turnOf(reference, referenceBaseline, referenceTime);
            oursPass = turnOf(ours, oursBaseline, oursTime);
        }
        state.SetIterationTime(std::chrono::duration<double>(oursPass).count());
        oursFirst = !oursFirst;
    }
    return detail::Finish(state, oursTime, oursUnits, referenceTime, referenceUnits);
}

} // namespace vor::bench
