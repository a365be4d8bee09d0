#pragma once
// The battle the mode benchmarks run on, and how they count: sends serialised into one
// reused buffer, as the connection does at once, and heap allocations per iteration.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/modes/IProcesser.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/SkillData.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DeviceController.h"
#include "battle/units/skills/AbstractSkill.h"
#include "core/time/TimerMgr.h"
#include "messages/AllRecords.h"
#include "messages/Record.h"
#include "net/NetworkProxy.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/hook/Hook.h"
#include "tests/support/AllocationCounter.h"

namespace vor::bench {

inline void ReportAllocations(benchmark::State& state, long before) {
    state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(test::allocations::Total() - before),
                                                     benchmark::Counter::kAvgIterations);
}

class BenchRoot : public GameManager {
public:
    void Add(Core* core) {
        m_relativeAllArmyList.emplace_back(core);
        m_absoluteAllArmyList.emplace_back(core);
    }

protected:
    // The battle is under way: the clock an offline root holds still runs, and there is no
    // load run.
    void Awake() override {
        GameManager::Awake();
        FightTime::timeScale = 1.0f;
    }
    void Start() override {}
};

inline std::vector<std::uint8_t>& Wire() {
    static std::vector<std::uint8_t> buffer;
    return buffer;
}

template <class T> void SerialiseSends() {
    hook::Set<&Network::NetworkProxy::SendMessage<T>>([](Network::NetworkProxy*, CmdCode, const T& record, bool, bool) {
        Wire().clear();
        Serialize(Wire(), record);
        benchmark::DoNotOptimize(Wire().data());
    });
}

// A bound battle of 100 ships on the field, this client's 50 first; the processer is the
// façade's, of the battle type given.
struct ModeBattle {
    ModeBattle(BattleState type, bool networked, bool packShots, bool renderingByClient, bool master) {
        engine::Engine::Reset();
        GameProxy::Instance().UnBinding();
        SerialiseSends<C2SAttack>();
        SerialiseSends<C2SFightingPack>();
        SerialiseSends<C2SSingleSyncState>();
        SerialiseSends<C2SPvPUpdateLoc>();
        data.battleState = type;
        data.isMaster = master;
        data.isNetworking = networked;
        data.isOptimizeMuzzleShootPack = packShots;
        data.isRenderingDamage = renderingByClient;
        data.warRange = {1000.0f, 0.0f, 1000.0f};
        data.masterSeed = 20261229;
        GameProxy::Instance().BuildGameData(&data);
        root = engine::GameObject::Create("GameManager")->AddComponent<BenchRoot>();
        for (std::int32_t i = 1; i <= 100; ++i) {
            auto d = std::make_shared<SpaceshipData>();
            d->index = i;
            d->playerId = i <= 50 ? 1 : 2;
            d->objectTag = i <= 50 ? "Client" : "Rivalry";
            d->maxHp = 1000;
            d->SetCurHp(1000);
            auto skill = std::make_shared<SkillData>();
            skill->SetDeviceType(DeviceType::Common);
            skill->uniqueId = 1000 + i;
            skill->virtualMuzzleNum = 2;
            skill->perShootNumber = 2;
            d->AddDeviceData(std::make_shared<DeviceData>(skill));
            engine::GameObject* go = engine::GameObject::Create("ship" + std::to_string(i));
            go->SetTag(i <= 50 ? "Client" : "Rivalry");
            go->transform()->SetPosition({static_cast<float>(i), 0.0f, static_cast<float>(-i)});
            Core* core = go->AddComponent<Core>();
            core->Build(root, d, "", data.warRange);
            ships.push_back(core);
            root->Add(core);
        }
        processer = GameProxy::Instance().Processer();
    }
    ~ModeBattle() {
        GameProxy::Instance().UnBinding();
        hook::Registry::Instance().ClearAll();
        engine::Engine::Reset();
    }
    DeviceData* Weapon(std::size_t ship) const { return ships[ship]->Device()->CommonDeviceCores()[0].get(); }

    FightData data;
    BenchRoot* root = nullptr;
    std::vector<Core*> ships;
    IProcesser* processer = nullptr;
};

// Shots of ship 0 at ship 60 into the muzzle-shot pack, flushed once per 30 shots (the pool's size).
inline void PooledShots(benchmark::State& state, ModeBattle& battle) {
    IProcesser& p = *battle.processer;
    DeviceData* dc = battle.Weapon(0);
    std::int64_t shots = 0;
    for (int i = 0; i < 64; ++i) { // warm: the pack and the wire buffer reach their size
        p.RequestMuzzleShoot(battle.ships[0], nullptr, 1, dc, battle.ships[60]);
    }
    TimerMgr::Instance().ScaleTick(0.2f);
    long before = test::allocations::Total();
    for (auto _ : state) {
        p.RequestMuzzleShoot(battle.ships[0], nullptr, 1, dc, battle.ships[60]);
        if (++shots % 30 == 0) {
            TimerMgr::Instance().ScaleTick(0.2f);
        }
    }
    ReportAllocations(state, before);
}

// The state sync of the 100 ships and 1,000 skill objects, a tenth of them neutral.
inline void SecondSyncWithSkills(benchmark::State& state, ModeBattle& battle) {
    IProcesser& p = *battle.processer;
    SkillData neutral;
    neutral.playerCamp = 10;
    SkillData own;
    own.playerCamp = 1;
    for (std::int32_t i = 0; i < 1000; ++i) {
        engine::GameObject* go = engine::GameObject::Create("skill");
        go->transform()->SetPosition({static_cast<float>(i), 0.0f, 1.0f});
        AbstractSkill* skill = go->AddComponent<AbstractSkill>();
        skill->SetIndex(5000 + i);
        skill->Speed = 3.0f;
        skill->SetOwnerCore(battle.ships[static_cast<std::size_t>(i) % 100]);
        skill->SetData(i % 10 == 0 ? &neutral : &own);
        p.RequestAddSkill(skill);
    }
    TimerMgr::Instance().ScaleTick(0.2f);
    p.RequestSecondSyncState(1); // warm: the pool and the lists reach their size
    long before = test::allocations::Total();
    for (auto _ : state) {
        p.RequestSecondSyncState(2);
    }
    ReportAllocations(state, before);
}

} // namespace vor::bench
