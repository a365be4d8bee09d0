// Talents and traits: the per-frame Refresh of 60 ships' talents and traits (heap allocations
// per frame counted); the target choices 5, 11 and 16 over 100-ship armies; one link's update
// on a frame that lead and balance lines skip.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/rules/CharacterData.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/effects/BaseTalentAction.h"
#include "battle/units/effects/BufferTrigger.h"
#include "battle/units/effects/CharacterController.h"
#include "battle/units/effects/TalentController.h"
#include "battle/units/effects/TalentEffectManager.h"
#include "battle/units/ships/Core.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/Physics.h"
#include "tests/support/AllocationCounter.h"

namespace vor {
namespace {

// Battle sets up a scene root with two armies around one FightData, and its Ship method builds a
// ship against that root and lists it in the army its tag selects. The benchmarks then call
// Refresh, GetTarget or Update directly, so the timed loops hold only those calls and the engine's
// frame stands still meanwhile. Engine steps needed for a valid frame time or frame number are
// therefore taken before the loop. Where allocations are counted, only those of the measuring
// thread are included.
constexpr float kFrame = 1.0f / 30.0f;
constexpr engine::Vector3 kRange{4000.0f, 0.0f, 4000.0f};

// A scene root whose armies the bench fills; no load run.
class BenchRoot : public GameManager {
public:
    // Hands out the protected list itself, so Battle can add ships without the loading that
    // normally fills it.
    CoreList& Own() { return m_ownArmyList; }
    CoreList& Enemy() { return m_enemyArmyList; }

protected:
    void Awake() override {
        // The base runs first, so the time scale set after it holds whatever the base leaves
        // there.
        GameManager::Awake();
        FightTime::timeScale = 1.0f;
    }
    // Left empty on purpose to keep the base Start from running.
    void Start() override {}
};

// The game proxy is a singleton that outlives this object, so the destructor takes the pointer to
// fight back before fight is destroyed.
struct Battle {
    Battle() {
        engine::Engine::Reset();
        // Set before the root is created, so the data is in place when the root's Awake runs.
        GameProxy::Instance().SetGameData(&fight);
        root = engine::GameObject::Create("GameManager")->AddComponent<BenchRoot>();
        root->BindingData(&fight);
    }
    ~Battle() {
        GameProxy::Instance().SetGameData(nullptr);
        engine::Engine::Reset();
    }
    // Index, tag, camp and health are overwritten even in a record the caller passes in; its
    // captain and traits are kept. "Client" ships get camp 1 and join the own army; any other tag
    // gives camp 3 and the enemy army. The index also serves as the x position, so different
    // indexes keep ships apart.
    Core* Ship(std::int32_t index, const char* tag, std::shared_ptr<SpaceshipData> d = nullptr) {
        if (d == nullptr) {
            d = std::make_shared<SpaceshipData>();
        }
        d->index = index;
        d->objectTag = tag;
        d->playerCamp = std::string_view(tag) == "Client" ? 1 : 3;
        d->maxHp = 1000;
        d->SetCurHp(1000);
        engine::GameObject* go = engine::GameObject::Create("ship");
        go->transform()->SetPosition({static_cast<float>(index), 0.0f, 0.0f});
        go->AddComponent<engine::BoxCollider>()->size = {10, 4, 20};
        Core* core = go->AddComponent<Core>();
        // The record is moved away here, so its fields have to be set before this line and d not
        // used after it.
        core->Build(root, std::move(d), "", kRange);
        (std::string_view(tag) == "Client" ? root->Own() : root->Enemy()).push_back(engine::Ref<Core>(core));
        return core;
    }
    FightData fight;
    BenchRoot* root = nullptr;
};

// Builds a new record on each call, so ships do not share talent or trait state. CaptainData has
// to come with its talent already made, since it is dereferenced straight away.
std::shared_ptr<SpaceshipData> Captained() {
    auto d = std::make_shared<SpaceshipData>();
    d->captain = std::make_shared<CaptainData>();
    auto& talent = *d->captain->talent;
    talent.talentId = 7;
    talent.cd = 5.0f;
    // Two rows that differ only in their parameter, so a refresh has more than one condition of
    // the same kind to go through.
    for (const char* occasion : {"5000", "20000"}) {
        auto row = std::make_shared<TAData>();
        row->occasion = 3;
        row->occasionParam = occasion;
        row->action = "0";
        row->targetType = "0";
        row->targetNum = "0";
        row->rate = 1.0f;
        talent.AddTAD(row);
    }
    auto trait = std::make_shared<CharacterData>();
    trait->characterId = 30;
    for (std::int32_t kind : {1, 5, 7}) {
        auto rad = std::make_shared<RAData>();
        rad->trigger = kind;
        rad->triggerPar1 = 2000000; // never reached: the tests run, nothing fires
        rad->action = 0;
        rad->rate = 1.0f;
        trait->AddRAD(rad);
    }
    d->AddCharacterData(trait);
    return d;
}

void BM_TalentAndTraitRefresh(benchmark::State& state) {
    Battle battle;
    std::vector<Core*> ships;
    for (int i = 0; i < state.range(0); ++i) {
        // Each ship gets its own record, and both controllers are made valid before the first
        // Refresh.
        Core* ship = battle.Ship(i + 1, "Client", Captained());
        ship->Talent()->Valide();
        ship->Character()->Valide();
        ships.push_back(ship);
    }
    engine::Engine::Step(kFrame); // the frame time every Refresh adds
    const long before = test::allocations::ThisThread();
    for (auto _ : state) {
        // One iteration refreshes the whole group: with 60 ships, 60 talents and 60 sets of
        // traits, which makes it the cost of a frame.
        for (Core* ship : ships) {
            ship->Talent()->Refresh();
            ship->Character()->Refresh();
        }
    }
    state.counters["allocs/frame"] =
        static_cast<double>(test::allocations::ThisThread() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TalentAndTraitRefresh)->Arg(60)->Unit(benchmark::kMicrosecond);

// An action that only chooses.
class Chooser : public BaseTalentAction {
public:
    Chooser(std::int32_t type, std::int32_t num) : BaseTalentAction(type, num) {}
    using BaseTalentAction::Action;
    // Does nothing, so no effect changes the armies between calls. The using line above keeps the
    // base's other Action overloads visible, which this override would otherwise hide.
    bool Action(std::int32_t, std::int32_t, Core*) override { return false; }
};

void BM_GetTarget(benchmark::State& state) {
    Battle battle;
    auto negative = std::make_shared<BufferData>(BufferType::KineHurtMinuse_int);
    negative->id = 800;
    negative->duration = 1.0e6f;
    negative->maxNum = 5;
    negative->state = 0;
    Core* owner = nullptr;
    for (int i = 0; i < 100; ++i) {
        Core* ally = battle.Ship(i + 1, "Client");
        // Every second ally gets the buffer, 50 of 100, so a choice that looks at buffers meets
        // both kinds of ship.
        if (i % 2 == 0) {
            BufferTrigger::Get(ally->gameObject())
                ->ApplyBufferByServer(nullptr, ally, negative.get(), 1, -1, BuffAction::Normal, -1);
        }
        // Keeps the first ally as owner, which also carries the buffer as i is 0 there.
        owner = owner != nullptr ? owner : ally;
        // Enemy indexes run from 200 to 299, clear of the allies' 1 to 100.
        battle.Ship(200 + i, "Rivalry");
    }
    Chooser chooser(static_cast<std::int32_t>(state.range(0)), 10);
    chooser.Owner = owner;
    // One call before the count, so anything allocated only the first time is left out.
    chooser.GetTarget();
    const long before = test::allocations::ThisThread();
    std::size_t chosen = 0;
    for (auto _ : state) {
        // Adding up the sizes, with the sum used after the loop, keeps the compiler from dropping
        // the calls.
        chosen += chooser.GetTarget().size();
    }
    benchmark::DoNotOptimize(chosen);
    state.counters["allocs/call"] =
        static_cast<double>(test::allocations::ThisThread() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GetTarget)->Arg(5)->Arg(11)->Arg(16)->Unit(benchmark::kNanosecond);

class Links : public TalentEffectManager {
public:
    using TalentEffectManager::Update;
};

void BM_LinkSkippedFrame(benchmark::State& state) {
    Battle battle;
    Core* source = battle.Ship(1, "Client");
    Core* target = battle.Ship(2, "Client");
    Links* links = BattleManager::Create<Links>(battle.root);
    links->AddTalentEffect(TalentEffectType::TakeTheLead, "Line123", source, target);
    // Moves off a frame number divisible by 3: at frame 3 one step leads to 4 and the loop ends.
    // No step follows, so every timed Update sees that same frame.
    while (engine::Time::frameCount() % 3 == 0) {
        engine::Engine::Step(kFrame);
    }
    for (auto _ : state) {
        links->Update();
    }
    state.counters["links"] = static_cast<double>(links->TalentEffects().size());
}
BENCHMARK(BM_LinkSkippedFrame)->Unit(benchmark::kNanosecond);

} // namespace
} // namespace vor
