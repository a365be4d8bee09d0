// Hit resolution and damage application: one offline hull hit with the trait and talent slots
// stubbed, the same among 60 captained ships whose talents and traits listen, a periodic
// damage tick shared over 10 allies, and a hit pack of 500 hits that the server rendered.
// Each reports its heap allocations.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/modes/SingleProcesser.h"
#include "battle/rules/CharacterData.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/SkillData.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/effects/BaseEffect.h"
#include "battle/units/effects/BufferProperties.h"
#include "battle/units/effects/CharacterController.h"
#include "battle/units/effects/EffectFactory.h"
#include "battle/units/effects/TalentController.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/RadarController.h"
#include "battle/units/skills/AbstractSkill.h"
#include "messages/AllRecords.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Physics.h"
#include "platform/hook/Hook.h"
#include "tests/support/AllocationCounter.h"

namespace vor {
namespace {

// Measures the time and heap allocations of one damage notice, one shared damage tick or one
// server hit pack, all sent through GameProxy. Each benchmark builds its own Battle, which binds
// the proxy to fight data, creates a BenchRoot, fills it with ships of two sides and prepares a
// shot owned by the first ship. Stubs and warm-up calls come before the allocation count is taken,
// and ReportAllocations turns the growth since then into an average per iteration. Engine, proxy
// and hook registry are shared by the whole process, so two Battles must not be alive at once.
void ReportAllocations(benchmark::State& state, long before) {
    state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(test::allocations::Total() - before),
                                                     benchmark::Counter::kAvgIterations);
}

// A scene root whose army lists are filled by hand: Add puts a ship in the relative and absolute
// lists and in the list of its own side, so code that walks the armies finds exactly the ships
// Battle made.
class BenchRoot : public GameManager {
public:
    void Add(Core* core, bool client) {
        m_relativeAllArmyList.emplace_back(core);
        m_absoluteAllArmyList.emplace_back(core);
        (client ? m_ownArmyList : m_enemyArmyList).emplace_back(core);
    }

protected:
    // The time scale is set after the base Awake so that 1 is the value that remains, whatever the
    // base leaves there.
    void Awake() override {
        GameManager::Awake();
        FightTime::timeScale = 1.0f;
    }
    // The empty override keeps GameManager::Start from running when the engine starts the
    // component.
    void Start() override {}
};

// A captain whose talent waits for hits and a trait with hit triggers that never pass.
std::shared_ptr<SpaceshipData> Captained() {
    auto d = std::make_shared<SpaceshipData>();
    d->captain = std::make_shared<CaptainData>();
    // A reference into the captain's own talent, which CaptainData already provides; the rows
    // added below therefore land in the record that is returned.
    auto& talent = *d->captain->talent;
    talent.talentId = 7;
    talent.cd = 5.0f;
    for (std::int32_t occasion : {1, 2, 11}) { // BeHit, Hit, DeadBefore
        auto row = std::make_shared<TAData>();
        row->occasion = occasion;
        row->occasionParam = "0";
        row->action = "0";
        row->targetType = "0";
        row->targetNum = "0";
        row->rate = 0.0f; // never fires: the hit keeps its damage
        talent.AddTAD(row);
    }
    auto trait = std::make_shared<CharacterData>();
    trait->characterId = 30;
    for (std::int32_t kind : {1, 2, 7}) { // DamageBefore, DamageAfter, Hit
        auto rad = std::make_shared<RAData>();
        rad->trigger = kind;
        rad->triggerPar1 = 2000000;
        rad->action = 0;
        rad->rate = 0.0f;
        trait->AddRAD(rad);
    }
    d->AddCharacterData(trait);
    return d;
}

// A bound offline (or networked) battle of `count` ships, half on each side, in one cluster.
struct Battle {
    // The order matters: the old binding goes first, the proxy gets its data before the root
    // wakes, and the root exists before the ships, whose Build takes it.
    Battle(int count, bool networked, bool captained) {
        engine::Engine::Reset();
        GameProxy::Instance().UnBinding();
        data.battleState = BattleState::PVE;
        data.isNetworking = networked;
        data.warRange = {4000.0f, 0.0f, 4000.0f};
        // A constant seed, paired with SeedType::Master on the shot below, so that repeated runs
        // start from the same random state.
        data.masterSeed = 20261229;
        GameProxy::Instance().BuildGameData(&data);
        root = engine::GameObject::Create("GameManager")->AddComponent<BenchRoot>();
        for (std::int32_t i = 1; i <= count; ++i) {
            // The first half is the client side: with count = 22, ships 1 to 11 are clients and 12
            // to 22 rivals. An odd count would give the extra ship to the rivals.
            const bool client = i <= count / 2;
            auto d = captained ? Captained() : std::make_shared<SpaceshipData>();
            d->index = i;
            d->playerId = client ? 1 : 2;
            d->objectTag = client ? "Client" : "Rivalry";
            d->maxHp = 1 << 30; // never dies in the loop
            d->SetCurHp(d->maxHp);
            d->hotResis = 0.2f;
            engine::GameObject* go = engine::GameObject::Create("ship" + std::to_string(i));
            go->SetTag(client ? "Client" : "Rivalry");
            // Ten ships to a row, 5 units apart: ship 22 stands at x = 10, z = 10. With 100 ships
            // the cluster is still only 45 by 50 units.
            go->transform()->SetPosition({static_cast<float>(i % 10) * 5.0f, 0.0f, static_cast<float>(i / 10) * 5.0f});
            go->AddComponent<engine::BoxCollider>()->size = {10, 4, 20};
            Core* core = go->AddComponent<Core>();
            core->Build(root, d, "", data.warRange);
            if (captained) {
                // Talents and traits are reached through the core, so they are switched on only
                // after Build.
                core->Talent()->Valide();
                core->Character()->Valide();
            }
            ships.push_back(core);
            root->Add(core, client);
        }
        weapon.SetDaDcoefficient(static_cast<std::int32_t>(DaDcoefficientType::Random));
        weapon.SetDeviceType(DeviceType::Common);
        weapon.minHotDamage = 10;
        weapon.maxHotDamage = 30;
        weapon.minKineticDamage = 5;
        weapon.maxKineticDamage = 15;
        weapon.hitRate = 0.9f;
        weapon.crit = 0.2f;
        weapon.critDamage = 1.5f;
        weapon.otherDamagePercent = 1.0f;
        weapon.maxShootRange = 300;
        shot = engine::GameObject::Create("shot")->AddComponent<AbstractSkill>();
        shot->SetData(&weapon);
        shot->SetOwnerCore(ships.front());
        shot->Release();
        shot->SeedType = SeedType::Master;
        processer = dynamic_cast<SingleProcesser*>(GameProxy::Instance().Processer());
    }
    // This body runs before the members are destroyed, so the proxy is unbound while the data it
    // was given still exists. Clearing the registry removes the stubs, otherwise the next
    // benchmark would run with them too.
    ~Battle() {
        GameProxy::Instance().UnBinding();
        hook::Registry::Instance().ClearAll();
        engine::Engine::Reset();
    }
    // The last ship is a rival and the shot's owner is the first, a client, so for two or more
    // ships the hit crosses sides.
    Core* Target() const { return ships.back(); }

    FightData data;
    BenchRoot* root = nullptr;
    std::vector<Core*> ships;
    SkillData weapon;
    AbstractSkill* shot = nullptr;
    SingleProcesser* processer = nullptr;
};

void BM_NoticeDamageSpaceship_StubbedHooks(benchmark::State& state) {
    Battle battle(2, false, false);
    // The stubs go in after Battle is built, so they cover only the hits. Reading v.damage through
    // DoNotOptimize keeps the compiler from dropping the value the caller prepared.
    hook::Set<&CharacterController::Once>([](CharacterController*, CharacterTrigger, std::string_view,
                                             const CharacterValue& v,
                                             std::string_view) { benchmark::DoNotOptimize(v.damage); });
    hook::Set<&TalentController::Once>([](TalentController*, TalentOccasion, std::string_view, Core*) {});
    // Answering false reports that no talent took effect, so the hit carries on along its ordinary
    // path.
    hook::Set<&TalentController::TryOnce>(
        [](TalentController*, TalentOccasion, std::string_view, Core*) { return false; });
    GameProxy& proxy = GameProxy::Instance();
    Core* target = battle.Target();
    // The first call may allocate storage that later calls reuse; making it here keeps that out of
    // the count.
    proxy.NoticeDamageSpaceship(target, nullptr, battle.shot, 120.0f, {}); // warm
    const long before = test::allocations::Total();
    for (auto _ : state) {
        benchmark::DoNotOptimize(proxy.NoticeDamageSpaceship(target, nullptr, battle.shot, 120.0f, {}));
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_NoticeDamageSpaceship_StubbedHooks);

void BM_NoticeDamageSpaceship_60ShipsListening(benchmark::State& state) {
    // The call is the same as in the stubbed benchmark, but no hooks are set, so the difference
    // covers the real talent and trait code as well as the larger fleet.
    Battle battle(60, false, true);
    GameProxy& proxy = GameProxy::Instance();
    Core* target = battle.Target();
    proxy.NoticeDamageSpaceship(target, nullptr, battle.shot, 120.0f, {}); // warm
    const long before = test::allocations::Total();
    for (auto _ : state) {
        benchmark::DoNotOptimize(proxy.NoticeDamageSpaceship(target, nullptr, battle.shot, 120.0f, {}));
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_NoticeDamageSpaceship_60ShipsListening);

// A burn of 55 on a ship whose damage-sharing buff reaches its 10 allies: 5 each, 5 kept.
void BM_EffectDamageTick_SharedOver10(benchmark::State& state) {
    // 22 ships give the host, ship 22, exactly 10 allies: ships 12 to 21. The burn of 55 is thus
    // split 11 ways.
    Battle battle(22, false, false);
    Core* host = battle.Target();
    host->bufferProperties()->averageRange = 1000.0f;
    // No frame is stepped in this benchmark, so the radar has to be made to scan here for the host
    // to know its allies.
    host->Radar()->ImmediatelyScan();
    // Declared before the effect that is initialized with its address, so it is destroyed after
    // it.
    BufferData def(BufferType::KineHurtRise_int);
    def.id = 700;
    std::unique_ptr<BaseEffect> burn = EffectFactory::Create(def.bufferType());
    burn->Initialize(battle.ships.front(), host, &def, 0, nullptr, 1);
    GameProxy& proxy = GameProxy::Instance();
    const long before = test::allocations::Total();
    for (auto _ : state) {
        proxy.LogicRequestEffectDamageSpaceship(burn.get(), host, 55.0f, 0.0f, 0.0f, false);
    }
    ReportAllocations(state, before);
    // Queried after the allocations are reported, so its own cost is not counted. A value other
    // than 10 means the damage was shared differently from what the benchmark's name says.
    state.counters["allies"] = static_cast<double>(host->Radar()->GetUnitArmByRange(1000.0f).size());
}
BENCHMARK(BM_EffectDamageTick_SharedOver10);

// 500 hull hits the server resolved and rendered, over 100 ships.
void BM_HitPack_500Hits_ServerRenders(benchmark::State& state) {
    Battle battle(100, true, false);
    S2CUnitHitPack pack;
    for (std::int32_t i = 0; i < 500; ++i) {
        S2CSingleHitHp& hit = pack.singleHitHp.emplace_back();
        // Targets run through ships 1 to 100 five times. Since 7 and 100 share no factor, the
        // sources also cover every ship, in another order: i = 3 hits ship 4 from ship 22.
        hit.index = 1 + i % 100;
        hit.srcIndex = 1 + (i * 7) % 100;
        hit.unitType = 1;
        // Every ninth entry, starting with i = 0, is a miss: 56 misses and 444 hits in the pack.
        hit.hit = i % 9 != 0;
        hit.partType = i % 5;
        hit.damage = 1 + i % 40;
        hit.hotDamage = hit.damage;
        hit.critical = i % 4 == 0;
        hit.deviceType = 1;
        // Equal to the maxHp that Battle gives each ship, so replaying the same pack does not wear
        // the ships down.
        hit.shipHp = 1 << 30;
        hit.shieldHp = -1;
    }
    GameProxy& proxy = GameProxy::Instance();
    proxy.OnHitPackCallback(pack); // warm
    const long before = test::allocations::Total();
    // One iteration is the whole pack, so time and allocs/op are per 500 hits, not per hit.
    for (auto _ : state) {
        proxy.OnHitPackCallback(pack);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_HitPack_500Hits_ServerRenders)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vor
