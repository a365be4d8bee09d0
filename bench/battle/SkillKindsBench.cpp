// The skill kinds' hot paths: a beam holding 30 contacts per physics step (one enter or exit
// each step, so the sorted list is re-sorted), 100 black holes pulling 60 ships per physics
// step, one halo check over 60 ships, and volley children spawned per second with the
// projectile limit on. Each reports its heap allocations.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/core/GameManager.h"
#include "battle/rules/BattleHost.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/ships/Core.h"
#include "battle/units/skills/BeamSkill.h"
#include "battle/units/skills/CannonSkill.h"
#include "battle/units/skills/HaloSkill.h"
#include "battle/units/skills/ISkillManager.h"
#include "battle/units/skills/SkillFactory.h"
#include "battle/units/skills/SkillResourcer.h"
#include "battle/units/skills/VirtualSkill.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/engine/physics/Physics.h"
#include "platform/hook/Hook.h"
#include "tests/support/AllocationCounter.h"

namespace vor {
namespace {

// Scene supplies ships, skill records, a loader and a manager; each benchmark fills in a record,
// builds its skills from it through SkillFactory and lets them settle where they need it. The
// skills are then driven either by whole engine steps, for beams and volleys, or by calling their
// own step directly, for black holes and halos. Records are passed on as plain pointers, so Scene
// keeps them alive until the benchmark ends. Allocations are read after set-up and reported per
// iteration, or per child for volleys.
constexpr int kSpaceship = 10, kDevice = 11, kSkill = 12;

// perIteration is for loops that do several operations in one pass: 640 allocations over 10
// iterations with a value of 64 report as 1. The default of 1 leaves the figure per iteration.
void ReportAllocations(benchmark::State& state, long before, double perIteration = 1.0) {
    state.counters["allocs/op"] = benchmark::Counter(
        static_cast<double>(test::allocations::Total() - before) / perIteration, benchmark::Counter::kAvgIterations);
}

// Beam bodies are kinematic trigger boxes reaching forward; nothing else loads.
class BenchLoader : public SkillLoader {
public:
    engine::GameObject* LoadObject(std::string_view name) override {
        if (name != "Ray") {
            return nullptr;
        }
        engine::GameObject* go = engine::GameObject::Create("Ray");
        go->SetLayer(kSkill);
        auto* box = go->AddComponent<engine::BoxCollider>();
        // Moves the box half a unit forward: a box one unit deep then spans z 0 to 1, so
        // stretching it along z lengthens it ahead of its origin and not behind.
        box->center = {0, 0, 0.5f};
        box->isTrigger = true;
        // A trigger on a kinematic body reports what it touches without pushing it or being
        // pushed, so the ships stay where the benchmark placed them.
        go->AddComponent<engine::Rigidbody>()->isKinematic = true;
        return go;
    }
    // Destroys the object at once and ignores the delay, so nothing is left waiting between steps.
    void UnloadObject(std::string_view, engine::GameObject* obj, float) override {
        engine::Object::DestroyImmediate(obj);
    }
};

// Accepts spawn and despawn notices without recording them, which keeps a manager's bookkeeping
// out of the numbers. The list is never filled: GetAllSkills returns an empty one, by reference to
// a member, so it is valid only as long as the manager.
class ListingManager : public ISkillManager {
public:
    void Initialize() override {}
    void OnSpawn(AbstractSkill*) override {}
    void UnSpawn(AbstractSkill*) override {}
    AbstractSkill* GetSkill(std::int32_t) const override { return nullptr; }
    const std::vector<engine::Ref<AbstractSkill>>& GetAllSkills() const override { return m_live; }
    void Reset() override {}
    IManager* GM() const override { return nullptr; }

private:
    std::vector<engine::Ref<AbstractSkill>> m_live;
};

// Loader and manager are handed out by address and the skills point into records, so all of them
// have to last until the destructor has reset the factory, the loader and the engine.
struct Scene {
    Scene() {
        // The order matters: the first three names land on layers 10, 11 and 12, which must agree
        // with kSpaceship, kDevice and kSkill.
        const char* names[] = {"spaceship", "device", "skill", "uav", "shield", "background", "area", "Guild"};
        for (int i = 0; i < 8; ++i) {
            engine::LayerMask::SetLayerName(10 + i, names[i]);
        }
        engine::Engine::Reset();
        BattleHost::Reset();
        FightTime::timeScale = 1.0f;
        FightTime::timeMultiple = 1.0f;
        SkillFactory::Reset();
        SkillFactory::Init(&manager);
        SkillResourcer::SetLoader(&loader);
        // Made last because the owner is an engine object and has to come after Engine::Reset.
        owner = Ship("owner", "Client", {0, 0, -5});
    }
    ~Scene() {
        SkillFactory::Reset();
        SkillResourcer::SetLoader(nullptr);
        engine::Engine::Reset();
    }
    // Makes a ship with full health and no collider; a benchmark whose skill finds its targets by
    // physics has to add one. The tag goes on both the object and its data, so the two agree on
    // the side the ship is on.
    Core* Ship(const char* name, std::string_view tag, engine::Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetTag(tag);
        go->SetLayer(kSpaceship);
        go->transform()->SetPosition(at);
        auto data = std::make_shared<SpaceshipData>();
        data->subType = 2;
        data->objectTag = std::string(tag);
        data->maxHp = 100;
        data->SetCurHp(100);
        data->mass = 2000;
        ships.push_back(data);
        Core* core = go->AddComponent<Core>();
        core->Build(nullptr, data, "", {100000, 100000, 100000});
        return core;
    }
    // Returns a record the caller may still adjust before building a skill from it. The copy kept
    // in records holds it alive after the caller's own pointer is gone.
    std::shared_ptr<SkillData> Record(SkillType type) {
        auto d = std::make_shared<SkillData>();
        d->SetType(type);
        d->life = 10;
        d->lifeTime = static_cast<float>(SkillData::Endless);
        d->SetEnemyValideMask("1,2");
        records.push_back(d);
        return d;
    }
    BenchLoader loader;
    ListingManager manager;
    Core* owner = nullptr;
    std::vector<std::shared_ptr<SpaceshipData>> ships;
    std::vector<std::shared_ptr<SkillData>> records;
};

void BM_BeamPhysicsStep(benchmark::State& state) {
    Scene scene;
    auto record = scene.Record(SkillType::Beam);
    record->bulletEffect = "Ray";
    record->lifeTDistance = 400;
    record->penetrate = 2.0f;
    std::vector<engine::Collider*> parts;
    Core* last = nullptr;
    for (int i = 0; i < 30; ++i) {
        // The ships stand at z 10, 20 and so on up to 300, within the beam's 400, and the last and
        // farthest becomes its target.
        last = scene.Ship("enemy", "Rivalry", {0, 0, 10.0f + 10.0f * static_cast<float>(i)});
        // The part hangs under the ship and carries the box the beam touches, as Ship adds no
        // collider of its own. It needs the ship's tag to count for the same side.
        engine::GameObject* part = engine::GameObject::Create("part", last->transform());
        part->SetLayer(kDevice);
        part->SetTag("Rivalry");
        auto* box = part->AddComponent<engine::BoxCollider>();
        box->size = {2, 2, 2};
        parts.push_back(box);
    }
    engine::Transform* muzzle = engine::GameObject::Create("Muzzle_1", scene.owner->transform())->transform();
    muzzle->SetPosition({0, 0, 0});
    // Arg 0: the same frame without the beam, the reference for the beam's own share.
    auto* beam = state.range(0) == 0 ? nullptr : SkillFactory::CreateDef(SkillType::Beam)
                     .SetSkill(record.get())
                     .SetName("beam")
                     .SetTag("Client")
                     .SetForward({0, 0, 1})
                     .SetOwner(scene.owner->gameObject())
                     .SetReleaser(muzzle)
                     .SetTarget(last)
                     .SetBufferProps()
                     .Create<BeamSkill>();
    // Stepping by the fixed time keeps one engine frame matched to one physics step, so an
    // iteration stands for a single step.
    const float step = engine::Time::fixedDeltaTime();
    for (int i = 0; i < 10; ++i) {
        engine::Engine::Step(step);
    }
    std::size_t k = 0;
    const long before = test::allocations::Total();
    for (auto _ : state) {
        // One part leaves or comes back each step: a contact list change every step.
        engine::Collider* c = parts[k % parts.size()];
        // k moves on only when a part comes back: the first step switches off part 0, the second
        // switches it on and k becomes 1, the third switches off part 1. At most one part is
        // missing at any time, so the beam's load stays near 30 contacts.
        c->enabled = !c->enabled;
        if (c->enabled) {
            ++k;
        }
        engine::Engine::Step(step);
    }
    ReportAllocations(state, before);
    state.counters["contacts"] = beam != nullptr ? static_cast<double>(beam->ShipCount()) : 0.0;
}
BENCHMARK(BM_BeamPhysicsStep)->Arg(0)->Arg(1);

// Fills its hole list directly: a battle manager would hand it the opposition army.
class BenchHole : public BlackHoleHaloSkill {
public:
    static constexpr std::string_view ClassName = "BenchHole";
    // Clears the list first, so a second call replaces the targets instead of adding to them.
    void Fill(const std::vector<Core*>& targets) {
        m_targetList.clear();
        for (Core* c : targets) {
            m_targetList.push_back({engine::Ref<Core>(c), 0.001f});
        }
    }
    // Makes the physics step callable from outside, so the pull can be timed without the rest of
    // an engine frame.
    void Pull() { FixedUpdate(); }
};

void BM_BlackHoleStep(benchmark::State& state) {
    Scene scene;
    auto record = scene.Record(SkillType::Blackhole);
    record->haloDuration = 1e9f;
    std::vector<Core*> targets;
    for (int i = 0; i < 60; ++i) {
        targets.push_back(scene.Ship("enemy", "Rivalry", {static_cast<float>(i * 10), 0, 500}));
    }
    std::vector<BenchHole*> holes;
    for (int i = 0; i < 100; ++i) {
        auto* h = SkillFactory::CreateDef<BenchHole>()
                      .SetSkill(record.get())
                      .SetName("hole")
                      .SetTag("Client")
                      .SetPosition({static_cast<float>(i), 0, 0})
                      .SetBufferProps()
                      .Create<BenchHole>();
        h->Fill(targets);
        holes.push_back(h);
    }
    const long before = test::allocations::Total();
    for (auto _ : state) {
        // One iteration covers all 100 holes over 60 ships each, so 6,000 pairs; time and
        // allocations are for the whole set, not for one hole.
        for (BenchHole* h : holes) {
            h->Pull();
        }
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_BlackHoleStep);

void BM_HaloCheck(benchmark::State& state) {
    Scene scene;
    auto record = scene.Record(SkillType::Halo);
    record->haloRange = 1000.0f;
    record->scalingFactor = 1.0f;
    record->haloDuration = 1e9f;
    for (int i = 0; i < 60; ++i) {
        // Rows of eight: ship 59 stands at x 30, z 70. No ship is more than 70 units from the
        // origin along either axis, against a halo range of 1000.
        Core* ship = scene.Ship("enemy", "Rivalry", {static_cast<float>(i % 8) * 10, 0, static_cast<float>(i / 8) * 10});
        // Gives the ship a shape that a physics query can find.
        ship->gameObject()->AddComponent<engine::SphereCollider>();
    }
    auto* halo = SkillFactory::CreateDef<HaloSkill>()
                     .SetSkill(record.get())
                     .SetName("halo")
                     .SetTag("Client")
                     .SetBufferProps()
                     .Create<HaloSkill>();
    // Two frames let the newly made objects start before the check is called by hand.
    engine::Engine::Step(0.02f);
    engine::Engine::Step(0.02f);
    halo->checkHalo(); // first-time growth
    const long before = test::allocations::Total();
    for (auto _ : state) {
        halo->checkHalo();
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_HaloCheck);

void BM_VolleyChildren(benchmark::State& state) {
    Scene scene;
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    const std::vector<std::int32_t> nums{1000000, 2000000, 3000000};
    const std::vector<float> factors{0.8f, 0.5f, 0.2f};
    // The three hooks stand in for the GameManager methods until the function returns. Two of them
    // return addresses of the local vectors, which are declared earlier and therefore destroyed
    // later than the hooks.
    hook::Scoped<&GameManager::IsOpenBulletMaxNumLimit> on([](const GameManager*) { return true; });
    hook::Scoped<&GameManager::GetBulletLimitGradeNums> n([&](const GameManager*) { return &nums; });
    hook::Scoped<&GameManager::GetBulletLimitGradeFactors> f([&](const GameManager*) { return &factors; });
    auto record = scene.Record(SkillType::Bullet);
    record->virtualMuzzleNum = 1;
    record->perShootNumber = 64;
    record->lifeTime = 0.0f; // children end the frame after they fly: the pools stay warm
    record->initSpeed = 10;
    record->maxSpeed = 10;
    engine::Transform* muzzle = engine::GameObject::Create("Muzzle_1", scene.owner->transform())->transform();
    constexpr int kVolleys = 64;
    std::int32_t next = 1;
    auto shoot = [&] {
        // Holds 128 indexes, one for each frame the volley emits. next carries on from volley to
        // volley, so volleys that overlap never hold the same index.
        auto queue = std::make_shared<SkillIndexQueue>();
        for (int i = 0; i < 128; ++i) {
            queue->push_back(next++);
        }
        SkillFactory::CreateDef<VirtualSkill>()
            .SetIndexs(std::move(queue))
            .SetName("gun")
            .SetTag("Client")
            .SetForward({0, 0, 1})
            .SetSkill(record.get())
            .SetOwner(scene.owner->gameObject())
            .SetReleaser(muzzle)
            .SetBufferProps()
            .Create();
    };
    // A volley emits for 128 frames and a new one starts every 100, so two overlap for 28
    // frames: the warm-up runs through overlaps until the pools have reached that size.
    long shots = 0; // what the new shots' own queues and organisers take, left out
    int frames = 0;
    // Starts a full set of 64 volleys and adds what that allocated to shots, so it can be taken
    // off the total later.
    const auto reshoot = [&] {
        const long at = test::allocations::Total();
        for (int v = 0; v < kVolleys; ++v) {
            shoot();
        }
        shots += test::allocations::Total() - at;
    };
    reshoot();
    // New sets start at steps 100, 200 and 300. The last leaves frames at 0 while the set from
    // step 200 still has 28 frames to emit, so the timed loop begins inside an overlap, with the
    // larger load already reached.
    for (int i = 0; i < 300; ++i) {
        engine::Engine::Step(1.0f / 60.0f);
        if (++frames == 100) {
            frames = 0;
            reshoot();
        }
    }
    const long before = test::allocations::Total();
    // The warm-up sets were allocated before the reading above, so their share must be dropped;
    // otherwise it would be subtracted from a total that never held it.
    shots = 0;
    for (auto _ : state) {
        engine::Engine::Step(1.0f / 60.0f); // each volley emits one child
        if (++frames == 100) {
            // Pausing stops the clock but not the allocation counter, which is why shots is still
            // needed.
            state.PauseTiming();
            frames = 0;
            reshoot();
            state.ResumeTiming();
        }
    }
    // If the total grew by 700 and the restarts took 640 of it, 60 are left for the children.
    const long allocs = test::allocations::Total() - before - shots;
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kVolleys);
    // The lower bound of 1 keeps the divisor from being zero.
    state.counters["allocs/child"] = static_cast<double>(allocs) /
                                     static_cast<double>(std::max<std::int64_t>(1, state.iterations() * kVolleys));
}
BENCHMARK(BM_VolleyChildren);

} // namespace
} // namespace vor
