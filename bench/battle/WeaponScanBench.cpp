// The weapon parts' scans of one frame: 60 ships of five weapon parts with four muzzles each,
// facing 30 enemy ships that carry 20 drones, with 100 hostile missiles in the battle, all
// within radar range; with the heap allocations of the steady state.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/rules/DeviceData.h"
#include "battle/rules/SkillData.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/rules/TagUtility.h"
#include "battle/units/ships/FightShipFactory.h"
#include "battle/units/ships/RadarController.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/skills/AbstractSkill.h"
#include "battle/units/skills/ISkillManager.h"
#include "battle/units/skills/Muzzle.h"
#include "battle/units/skills/SkillFactory.h"
#include "battle/units/skills/WeaponController.h"
#include "platform/engine/core/Engine.h"
#include "tests/battle/DroneModels.h"
#include "tests/battle/units/ships/SampleFleet.h"
#include "tests/support/AllocationCounter.h"

namespace vor {
namespace {

// The battle's live skill objects, as the skill manager lists them.
struct ListedSkills : ISkillManager {
    // A minimal stub: its lookups return null and its lifecycle calls do nothing. Only
    // GetAllSkills gives out real content, so whatever a scan sees of skill objects is exactly
    // what the scene put into the list by hand.
    void Initialize() override {}
    void OnSpawn(AbstractSkill*) override {}
    void UnSpawn(AbstractSkill*) override {}
    AbstractSkill* GetSkill(std::int32_t) const override { return nullptr; }
    const std::vector<engine::Ref<AbstractSkill>>& GetAllSkills() const override { return skills; }
    void Reset() override {}
    IManager* GM() const override { return nullptr; }
    std::vector<engine::Ref<AbstractSkill>> skills;
};

// Builds the data of one ship. The tag and the camp (1 for own, 3 for enemy) change together, and
// the tag must match the one Ship sets on the game object, or the two would disagree about the
// side.
std::shared_ptr<SpaceshipData> Record(std::int32_t index, bool own) {
    auto d = std::make_shared<SpaceshipData>();
    d->index = index;
    d->objectTag = own ? std::string(TagUtility::Client) : std::string(TagUtility::Rivalry);
    d->playerCamp = own ? 1 : 3;
    d->maxHp = 1000;
    d->SetCurHp(1000);
    d->subType = 3;
    if (own) { // a device that shoots at skill objects: the radar lists missiles too
        auto device = std::make_shared<SkillData>();
        device->SetDeviceType(DeviceType::Common);
        device->skillNumb = 1;
        device->SetAttackMask(UnitMask::Speciality);
        d->AddDeviceData(std::make_shared<DeviceData>(device));
    }
    return d;
}

// Builds the whole battle in the constructor. The data whose addresses are handed out (fight,
// listed, the missile records) are members, so they still exist while the destructor body resets
// the engine; members are destroyed only after it.
struct Scene {
    test::DroneModels models;
    Scene() {
        engine::Engine::Reset();
        FightRange::Initialize(test::SampleFleet::kRange);
        fight.battleState = BattleState::PVE;
        fight.warRange = test::SampleFleet::kRange;
        root = engine::GameObject::Create("GameManager")->AddComponent<test::SampleSceneRoot>();
        root->BindingData(&fight);
        // The factory gets the list while it is still empty; the missiles are appended further
        // down to the same object.
        SkillFactory::Init(&listed);
        for (int i = 0; i < 60; ++i) {
            // Twelve ships to a row, 40 apart, with each further row 40 behind. The row comes from
            // integer division: ship 59 has column 11 and row 4, which puts it at x 440, z -160.
            Core* ship = Ship(i, true, {static_cast<float>(i % 12) * 40.0f, 0.0f, static_cast<float>(i / 12) * -40.0f});
            root->PlayerArmy().emplace_back(ship);
            own.push_back(ship);
        }
        for (int i = 0; i < 30; ++i) {
            // Enemy indices start at 100, so they cannot collide with the own ships' 0 to 59. Rows
            // of ten start at z 400; the last ship stands at x 450, z 480.
            Core* ship = Ship(100 + i, false, {static_cast<float>(i % 10) * 50.0f, 0.0f, 400.0f + (i / 10) * 40.0f});
            root->EnemyArmy().emplace_back(ship);
            if (i < 10) { // two drones each on ten of them
                for (int k = 0; k < 2; ++k) {
                    auto record = std::make_shared<UavData>();
                    record->model = test::DroneModels::kModel;
                    // Numbers the drones without gaps or repeats: ship 9 with k 1 gives 19, so the
                    // twenty drones have indices 0 to 19 and hit points 100 to 119.
                    record->index = i * 2 + k;
                    record->subType = 1;
                    record->curHp = 100 + record->index;
                    FightShipFactory::CreateUav(record, record->index, ship, ship->transform()->position(),
                                                engine::Quaternion::identity());
                }
            }
        }
        for (int i = 0; i < 100; ++i) {
            auto record = std::make_shared<SkillData>();
            record->playerCamp = 3;
            record->destroyed = true;
            record->life = 1 + i % 7;
            record->targetType = static_cast<std::int32_t>(UnitType::Missile);
            // The vector keeps the record alive, because SetData below receives only a raw pointer
            // to it.
            missiles.push_back(record);
            engine::GameObject* go = engine::GameObject::Create("missile");
            go->SetTag(TagUtility::Rivalry);
            // Five rows of twenty between the two fleets, from z 200 to z 240.
            go->transform()->SetPosition({static_cast<float>(i % 20) * 20.0f, 0.0f, 200.0f + (i / 20) * 10.0f});
            auto* skill = go->AddComponent<AbstractSkill>();
            skill->SetData(record.get());
            skill->Release();
            listed.skills.emplace_back(skill);
        }
        // The radars scan only now that ships, drones and missiles all exist; a scan inside the
        // loops above would see a partial battle. The widest gap between an own and an enemy ship
        // is about 782 (450 across, 640 deep), well inside the range of 2000.
        for (Core* ship : own) {
            ship->Radar()->Initialize(ship, 2000.0f);
            ship->Radar()->ImmediatelyScan();
        }
    }
    ~Scene() {
        // Takes the list away from the factory before the engine is reset and before the list
        // itself is destroyed, so the factory is not left pointing at a dead member.
        SkillFactory::Init(nullptr);
        engine::Engine::Reset();
    }

    // A ship facing +z (the enemy), its five weapon parts named by part, four muzzles each.
    Core* Ship(std::int32_t index, bool mine, engine::Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create("ship" + std::to_string(index));
        go->SetTag(mine ? TagUtility::Client : TagUtility::Rivalry);
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->size = {10, 4, 20};
        if (mine) {
            // Five parts with four muzzles each give 20 muzzles per own ship; enemy ships get
            // none, so only own parts are measured.
            for (int p = 0; p < 5; ++p) {
                engine::GameObject* part = engine::GameObject::Create("part" + std::to_string(p), go->transform());
                part->SetTag(TagUtility::Client);
                for (int m = 0; m < 4; ++m) {
                    Muzzle* muzzle =
                        engine::GameObject::Create("muzzle", part->transform())->AddComponent<Muzzle>();
                    muzzle->MuzzleTag = m;
                    muzzle->batterTypeList = {SkillType::Bullet};
                }
                // The controller is added after its muzzles are in place as children. The pointer
                // is kept so that the benchmark can drive the parts directly: 60 ships with five
                // parts each give 300.
                parts.push_back(part->AddComponent<WeaponController>());
            }
        }
        // The core comes last, so that Build runs on an object that already has its collider,
        // parts and muzzles.
        Core* core = go->AddComponent<Core>();
        core->Build(root, Record(index, mine), "", test::SampleFleet::kRange);
        return core;
    }

    FightData fight;
    test::SampleSceneRoot* root = nullptr;
    ListedSkills listed;
    std::vector<std::shared_ptr<SkillData>> missiles;
    std::vector<Core*> own;
    std::vector<WeaponController*> parts;
};

void BM_WeaponScans_60Ships(benchmark::State& state) {
    Scene scene;
    std::size_t candidates = 0;
    // One untimed scan of each part, which lets containers grow before allocations are counted and
    // records how many candidates each part found. The scene offers 30 ships, 20 drones and 100
    // missiles, so a part that lists each of them once counts 150.
    for (WeaponController* part : scene.parts) {
        part->ImmediatelyUpdate();
        candidates += part->EnemyCores().size() + part->EnemyUavCores().size() + part->EnemySkills().size();
    }
    const long before = test::allocations::Total();
    for (auto _ : state) {
        for (WeaponController* part : scene.parts) {
            part->ImmediatelyUpdate();
        }
        // Makes the compiler treat the scan results as read, so the work cannot be optimised away.
        benchmark::ClobberMemory();
    }
    // One iteration is one frame, meaning a scan by each of the 300 parts, so this is not a figure
    // per part.
    state.counters["allocs/frame"] =
        static_cast<double>(test::allocations::Total() - before) / static_cast<double>(state.iterations());
    state.counters["parts"] = static_cast<double>(scene.parts.size());
    state.counters["candidates/part"] = static_cast<double>(candidates) / static_cast<double>(scene.parts.size());
}
BENCHMARK(BM_WeaponScans_60Ships)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vor
