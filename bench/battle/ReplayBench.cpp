// The replay's hot paths: the recorder taking one hit notice (serialised and copied into the
// open frame, frames closing every five notices), a ten-minute recording (12,000 frames of
// five notices) held against its serialised size and made into the replay file's MBattleData,
// and the player's per-frame step with its dispatch stubbed.

#include <benchmark/benchmark.h>

#include <vector>

#include "battle/modes/ReplayPlayer.h"
#include "battle/modes/ReplayRecorder.h"
#include "battle/rules/FightTime.h"
#include "core/framework/Facade.h"
#include "messages/AllRecords.h"
#include "net/NetworkManager.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/hook/Hook.h"
#include "tests/support/AllocationCounter.h"

namespace vor {
namespace {

constexpr int kTenMinutes = 12000; // frames of 0.05 s
constexpr int kPerFrame = 5;

S2CSingleHitHp Hit(int i) {
    S2CSingleHitHp hit;
    hit.index = 1 + i % 100;
    hit.damage = 100 + i % 900;
    hit.unitType = 1;
    hit.srcIndex = 101 + i % 50;
    hit.shieldHp = -1;
    hit.shipHp = 20000 - i % 20000;
    return hit;
}

void BM_RecorderOnDispatchMessage(benchmark::State& state) {
    ReplayRecorder& rec = ReplayRecorder::Instance();
    hook::Scoped<&FightTime::deltaTime> clock([] { return 0.06f; });
    rec.Record();
    const S2CSingleHitHp hit = Hit(7);
    long allocs = 0;
    std::int64_t n = 0;
    for (auto _ : state) {
        const long before = test::allocations::Total();
        rec.OnRecordCallbackDamage(hit);
        allocs += test::allocations::Total() - before;
        if (++n % kPerFrame == 0) {
            rec.Update(); // the frame closes as in a battle
        }
        if (n % (kTenMinutes * kPerFrame) == 0) {
            state.PauseTiming();
            rec.Record(); // keep the recording at most ten minutes long
            state.ResumeTiming();
        }
    }
    state.counters["allocs/notice"] = static_cast<double>(allocs) / static_cast<double>(n);
    rec.Record();
    rec.Stop();
}
BENCHMARK(BM_RecorderOnDispatchMessage);

// Ten minutes recorded through the recorder, as a battle records them; the recorder is left
// holding them.
void RecordTenMinutes() {
    ReplayRecorder& rec = ReplayRecorder::Instance();
    hook::Scoped<&FightTime::deltaTime> clock([] { return 0.06f; });
    rec.Record();
    for (int f = 0; f < kTenMinutes; ++f) {
        for (int i = 0; i < kPerFrame; ++i) {
            rec.OnRecordCallbackDamage(Hit(f * kPerFrame + i));
        }
        rec.Update();
    }
}

MReplayData TenMinutes() {
    RecordTenMinutes();
    MReplayData data = ReplayRecorder::Instance().Data();
    ReplayRecorder::Instance().Record();
    ReplayRecorder::Instance().Stop();
    return data;
}

// The end of a battle: the recording decoded for the hand-over to the builder, then (when the
// scripts save it) serialised as the replay file's MBattleData.
void BM_TenMinuteRecordingHandOver(benchmark::State& state) {
    RecordTenMinutes();
    const ReplayRecorder& rec = ReplayRecorder::Instance();
    for (auto _ : state) {
        MReplayData data = rec.Data();
        benchmark::DoNotOptimize(data.frames.data());
    }
    state.counters["held_bytes"] = static_cast<double>(rec.HeldBytes());
    ReplayRecorder::Instance().Record();
    ReplayRecorder::Instance().Stop();
}
BENCHMARK(BM_TenMinuteRecordingHandOver)->Unit(benchmark::kMillisecond);

void BM_TenMinuteRecordingFinalSerialise(benchmark::State& state) {
    RecordTenMinutes();
    const std::size_t held = ReplayRecorder::Instance().HeldBytes();
    MBattleData file;
    file.data = ReplayRecorder::Instance().Data();
    ReplayRecorder::Instance().Record();
    ReplayRecorder::Instance().Stop();
    std::vector<std::uint8_t> out;
    for (auto _ : state) {
        out.clear();
        Serialize(out, file);
        benchmark::DoNotOptimize(out.data());
    }
    const double serialised = static_cast<double>(out.size());
    state.counters["serialised_bytes"] = serialised;
    state.counters["held/serialised"] = static_cast<double>(held) / serialised;
}
BENCHMARK(BM_TenMinuteRecordingFinalSerialise)->Unit(benchmark::kMillisecond);

void BM_PlayerUpdatePerFrame(benchmark::State& state) {
    engine::Engine::Reset();
    auto* net = engine::GameObject::Create("Net")->AddComponent<LuaFramework::NetworkManager>();
    Facade().AddManager("NetworkManager", net);
    hook::Scoped<&LuaFramework::NetworkManager::onClientMsgHandle> dispatch(
        [](LuaFramework::NetworkManager*, CNetRecvMsg& msg) { benchmark::DoNotOptimize(msg.msgID); });
    hook::Scoped<&FightTime::deltaTime> clock([] { return 0.06f; });
    const MReplayData data = TenMinutes();
    ReplayPlayer& player = ReplayPlayer::Instance();
    ReplayPlayer::Setup(data);
    player.Play();
    long allocs = 0;
    std::int64_t n = 0;
    for (auto _ : state) {
        if (!player.IsPlaying() || player.CurrentFrameId() >= kTenMinutes) {
            state.PauseTiming();
            ReplayPlayer::Setup(data);
            player.Play();
            state.ResumeTiming();
        }
        const long before = test::allocations::Total();
        player.Update();
        allocs += test::allocations::Total() - before;
        ++n;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocs) / static_cast<double>(n);
    player.Stop();
    Facade::ClearManagers();
    engine::Engine::Reset();
}
BENCHMARK(BM_PlayerUpdatePerFrame);

} // namespace
} // namespace vor
