// The scene root's per-frame fleet work: the three army managers' dead-ship sweeps and the
// enemy and neutral wave tests with 10 waves of 30 records and 60 live enemies; a shot's path
// from the façade's notice to the processer with its fresh skill indices; an army query
// through the objectives' interface. Each reports its heap allocations per call.

#include <benchmark/benchmark.h>

#include <memory>

#include "battle/core/EnemyManager.h"
#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/core/NeutralManager.h"
#include "battle/core/PlayerManager.h"
#include "battle/rules/DeviceData.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/SkillData.h"
#include "battle/rules/WaveData.h"
#include "battle/units/ships/Core.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Physics.h"
#include "platform/log/Log.h"
#include "tests/support/AllocationCounter.h"

namespace vor {
namespace {

void ReportAllocations(benchmark::State& state, long before) {
    state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(test::allocations::Total() - before),
                                                     benchmark::Counter::kAvgIterations);
}

// A bound scene root after its first frame (managers with their state machines).
struct Battle {
    Battle() {
        engine::Engine::Reset();
        GameProxy& proxy = GameProxy::Instance();
        proxy.UnBinding();
        data.battleState = BattleState::PVE;
        data.curPlayingTime = 1000000;
        data.warRange = {1600, 0, 1200};
        proxy.SetGameData(&data);
        proxy.BuildGameData(&data);
        gm = engine::GameObject::Create("BattleScene")->AddComponent<GameManager>();
        engine::Engine::Step(1.0f / 60.0f);
        FightTime::timeScale = 1.0f;
    }
    ~Battle() {
        GameProxy::Instance().UnBinding();
        engine::Engine::Reset();
    }
    Core* Ship(const char* tag, std::int32_t templateId, std::int32_t index) {
        auto* go = engine::GameObject::Create("ship");
        go->AddComponent<engine::BoxCollider>()->size = {10, 4, 20};
        Core* core = go->AddComponent<Core>();
        auto record = std::make_shared<SpaceshipData>();
        record->templateId = templateId;
        record->index = index;
        record->objectTag = tag;
        record->maxHp = 100;
        record->SetCurHp(100);
        core->Build(gm, record, "", data.warRange);
        return core;
    }
    log::Capture quiet{false};
    FightData data;
    GameManager* gm = nullptr;
};

void BM_Fleet_SweepsAndWaveTests(benchmark::State& state) {
    Battle b;
    for (std::int32_t w = 0; w < 10; ++w) {
        auto wave = std::make_shared<WaveData>();
        for (std::int32_t r = 0; r < 30; ++r) {
            auto record = std::make_shared<SpaceshipData>();
            record->templateId = 100 + r;
            record->index = w * 30 + r;
            wave->AddSpaceship(record);
        }
        wave->playingTime = 1e9f;
        wave->overNumber = -1;
        wave->killId = 105;
        wave->waveLessCount = -1;
        wave->designatedShip = -1;
        wave->designatedRadius = 1.0f;
        b.data.pveDatas.push_back(wave);
        b.data.selfNeturalDatas.push_back(wave);
    }
    auto* enemy = b.gm->GetBattleManager<EnemyManager>();
    auto* player = b.gm->GetBattleManager<PlayerManager>();
    auto* neutral = b.gm->GetBattleManager<NeutralManager>();
    for (std::int32_t i = 0; i < 60; ++i) {
        enemy->OnSpawn(b.Ship("Rivalry", 100 + i % 30, i));
    }
    for (std::int32_t i = 0; i < 4; ++i) {
        player->OnSpawn(b.Ship("Client", 1, 1000 + i));
    }
    const WaveData& wave = *b.data.pveDatas.back();
    long before = test::allocations::Total();
    for (auto _ : state) {
        player->CheckBattle();
        enemy->CheckBattle();
        neutral->CheckBattle();
        benchmark::DoNotOptimize(enemy->UpdateWave(wave));
        benchmark::DoNotOptimize(neutral->UpdateWave(wave));
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_Fleet_SweepsAndWaveTests);

// A weapon shot as the scene root hands it over, then the indices of its skill objects.
void BM_Fleet_ShotNoticeAndIndices(benchmark::State& state) {
    Battle b;
    Core* ship = b.Ship("Client", 1, 1);
    b.gm->GetBattleManager<PlayerManager>()->OnSpawn(ship);
    auto skill = std::make_shared<SkillData>();
    skill->virtualMuzzleNum = 2;
    skill->perShootNumber = 3;
    DeviceData device(skill);
    long before = test::allocations::Total();
    for (auto _ : state) {
        benchmark::DoNotOptimize(GameProxy::Instance().NoticeMuzzleShoot(ship, ship->transform(), &device, nullptr));
        benchmark::DoNotOptimize(GameProxy::Instance().GetSkillIndexs(&device));
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_Fleet_ShotNoticeAndIndices);

// The enemy army through IDynamicManager, as the objectives ask for it.
void BM_Fleet_ArmyQuery(benchmark::State& state) {
    Battle b;
    IDynamicManager* getter = b.gm;
    long before = test::allocations::Total();
    for (auto _ : state) {
        benchmark::DoNotOptimize(&getter->GetEnemyArmy());
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_Fleet_ArmyQuery);

} // namespace
} // namespace vor
