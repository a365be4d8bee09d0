// The two-side modes' hot paths on a DUEL battle of 100 ships (this client's 50 and the
// rivals'), on the master: a shot pooled into the muzzle-shot pack and sent one by one, the
// state sync of 100 ships and 1,000 skill objects, a position notice of 100 entries, and a
// reconnect answer of 100 ships. Sends are serialised into one reused buffer, as the
// connection does at once. Each reports its heap allocations.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/modes/DoubleProcesser.h"
#include "battle/modes/ModeRecords.h"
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

// A DUEL battle on the master.
struct Battle : ModeBattle {
    Battle(bool networked, bool packShots)
        : ModeBattle(BattleState::DUEL, networked, packShots, false, true),
          processer(dynamic_cast<DoubleProcesser*>(ModeBattle::processer)) {}
    DoubleProcesser* processer;
};

void BM_Double_RequestMuzzleShoot_Pooled(benchmark::State& state) {
    Battle battle(true, true);
    bench::PooledShots(state, battle);
}
BENCHMARK(BM_Double_RequestMuzzleShoot_Pooled);

void BM_Double_RequestMuzzleShoot_OneByOne(benchmark::State& state) {
    Battle battle(true, false);
    DoubleProcesser& p = *battle.processer;
    DeviceData* dc = battle.Weapon(0);
    p.RequestMuzzleShoot(battle.ships[0], nullptr, 1, dc, battle.ships[60]); // warm
    long before = test::allocations::Total();
    for (auto _ : state) {
        p.RequestMuzzleShoot(battle.ships[0], nullptr, 1, dc, battle.ships[60]);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_Double_RequestMuzzleShoot_OneByOne);

void BM_Double_SecondSyncState_100Ships_1000Skills(benchmark::State& state) {
    Battle battle(true, true);
    bench::SecondSyncWithSkills(state, battle);
}
BENCHMARK(BM_Double_SecondSyncState_100Ships_1000Skills)->Unit(benchmark::kMicrosecond);

void BM_Double_CallbackSyncUpdateLoc_100Entries(benchmark::State& state) {
    Battle battle(true, true);
    DoubleProcesser& p = *battle.processer;
    std::vector<MShipLoc> locs(100);
    for (std::int32_t i = 0; i < 100; ++i) {
        MShipLoc& loc = locs[static_cast<std::size_t>(i)];
        loc.shipIndex = 100 - i;
        loc.loc = modes::Location(engine::Vector3{static_cast<float>(i), 0.0f, 3.0f});
        loc.direction = modes::Direction(engine::Vector3{0.0f, 0.0f, 1.0f});
        loc.speed = 4.0f;
        loc.aiFoeIndex = 1 + (i * 7) % 100;
        loc.aiPath = modes::Location(engine::Vector3{static_cast<float>(i), 0.0f, 9.0f});
    }
    const CoreList& all = GameProxy::Instance().LogicRequestAllArmyInGame();
    p.CallbackSyncUpdateLoc(1.0f, all, locs); // warm
    long before = test::allocations::Total();
    for (auto _ : state) {
        p.CallbackSyncUpdateLoc(1.0f, all, locs);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_Double_CallbackSyncUpdateLoc_100Entries)->Unit(benchmark::kMicrosecond);

void BM_Double_CallbackReconnect_100Ships(benchmark::State& state) {
    Battle battle(true, true);
    DoubleProcesser& p = *battle.processer;
    std::vector<MReconnectShip> ships(100);
    for (std::int32_t i = 0; i < 100; ++i) {
        MBattleShip& s = ships[static_cast<std::size_t>(i)].ship.mut();
        s.unit.mut().index = 100 - i;
        s.coreLife = 900;
        s.energy = 10;
    }
    std::vector<MShipLoc> locs(100);
    for (std::int32_t i = 0; i < 100; ++i) {
        locs[static_cast<std::size_t>(i)].shipIndex = 1 + i;
        locs[static_cast<std::size_t>(i)].aiFoeIndex = 100 - i;
    }
    p.CallbackReconnect(100, ships, locs, {}); // warm
    long before = test::allocations::Total();
    for (auto _ : state) {
        p.CallbackReconnect(100, ships, locs, {});
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_Double_CallbackReconnect_100Ships)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vor
