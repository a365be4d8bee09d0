// The battle modes' hot paths: a networked muzzle shot batched through the attacker pool,
// sent alone, and answered offline (the façade's shot handler stubbed); the flush of the
// fight pack per entry at 100 and 1,000 entries; the once-a-second state sync of 100 ships
// and 1,000 skill objects; a hit pack of 500 hits over 100 ships. Sends are serialised into
// one reused buffer, as the connection does at once. Each reports its heap allocations.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/modes/SingleProcesser.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightTime.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/skills/AbstractSkill.h"
#include "bench/battle/ModesBenchSupport.h"
#include "core/time/TimerMgr.h"
#include "messages/AllRecords.h"
#include "messages/Record.h"
#include "net/NetworkProxy.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/hook/Hook.h"
#include "tests/support/AllocationCounter.h"

namespace vor {
namespace {

using bench::ModeBattle;
using bench::ReportAllocations;

struct Battle : ModeBattle {
    explicit Battle(bool networked, bool packShots, bool renderingByClient = false)
        : ModeBattle(BattleState::PVE, networked, packShots, renderingByClient, false),
          processer(dynamic_cast<SingleProcesser*>(ModeBattle::processer)) {}
    SingleProcesser* processer;
};

void BM_RequestMuzzleShoot_NetworkedPooled(benchmark::State& state) {
    Battle battle(true, true);
    bench::PooledShots(state, battle);
}
BENCHMARK(BM_RequestMuzzleShoot_NetworkedPooled);

void BM_RequestMuzzleShoot_NetworkedSingle(benchmark::State& state) {
    Battle battle(true, false);
    SingleProcesser& p = *battle.processer;
    DeviceData* dc = battle.Weapon(0);
    long before = test::allocations::Total();
    for (auto _ : state) {
        p.RequestMuzzleShoot(battle.ships[0], nullptr, 1, dc, battle.ships[60]);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_RequestMuzzleShoot_NetworkedSingle);

void BM_RequestMuzzleShoot_Offline(benchmark::State& state) {
    Battle battle(false, false);
    hook::Scoped<&GameProxy::onPvpAttackCallback> stub(
        [](GameProxy*, const S2CNoticeAttack& notice) { benchmark::DoNotOptimize(notice.attackers.size()); });
    SingleProcesser& p = *battle.processer;
    DeviceData* dc = battle.Weapon(0);
    long before = test::allocations::Total();
    for (auto _ : state) {
        p.RequestMuzzleShoot(battle.ships[0], nullptr, 1, dc, battle.ships[60]);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_RequestMuzzleShoot_Offline);

// Created-unit entries batched and flushed; the counter is the time per entry.
void BM_FightPackFlush(benchmark::State& state) {
    Battle battle(true, true);
    SingleProcesser& p = *battle.processer;
    const auto entries = static_cast<std::size_t>(state.range(0));
    long before = test::allocations::Total();
    for (auto _ : state) {
        for (std::size_t i = 0; i < entries; ++i) {
            p.RequestAddSpaceship(battle.ships[i % battle.ships.size()]);
        }
        TimerMgr::Instance().ScaleTick(0.2f);
    }
    ReportAllocations(state, before);
    state.counters["per entry"] = benchmark::Counter(
        static_cast<double>(entries), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FightPackFlush)->Arg(100)->Arg(1000);

void BM_SecondSyncState_100Ships_1000Skills(benchmark::State& state) {
    Battle battle(true, true);
    bench::SecondSyncWithSkills(state, battle);
}
BENCHMARK(BM_SecondSyncState_100Ships_1000Skills)->Unit(benchmark::kMicrosecond);

void BM_CallbackHitPack_500Hits_100Ships(benchmark::State& state) {
    Battle battle(true, true, true); // the client renders the damage
    S2CUnitHitPack pack;
    for (std::int32_t i = 0; i < 500; ++i) {
        S2CSingleHitHp& hit = pack.singleHitHp.emplace_back();
        hit.index = 1 + i % 100;
        hit.srcIndex = 1 + (i * 7) % 100;
        hit.unitType = 1;
        hit.partType = i % 10 == 0 ? 5 : i % 5;
        hit.damage = 1;
        hit.shipHp = 1000;
        hit.shieldHp = i % 3 == 0 ? -1 : 50;
    }
    long before = test::allocations::Total();
    for (auto _ : state) {
        battle.processer->CallbackHitPack(pack);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_CallbackHitPack_500Hits_100Ships)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vor
