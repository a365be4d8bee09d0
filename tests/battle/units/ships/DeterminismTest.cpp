/*
 * Runs the same simulated battle twice from a reset engine and demands equal results, bit for bit
 * for the floats. One scenario steps a fleet under scripted damage; the other adds drones, shields
 * and radars. Each run builds its own fleet, steps it at a fixed 30 frames a second and copies the
 * final state into flat arrays of floats and integers. The tests then compare the two copies and
 * also check that enough happened for the equality to mean something.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "battle/rules/DeviceData.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/DroneController.h"
#include "battle/units/ships/RadarController.h"
#include "battle/units/ships/SpaceshipStateMachine.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/ships/UAVMuzzle.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Random.h"
#include "tests/battle/DroneModels.h"
#include "tests/battle/units/ships/SampleFleet.h"
#include "tests/battle/units/ships/ShipTestSupport.h"

namespace vor {
namespace {

using test::SampleFleet;

// Everything a ship's run leaves behind, compared bit for bit.
struct Snapshot {
    std::vector<float> floats;
    std::vector<std::int32_t> ints;

    // The float counts are compared first, so memcmp cannot read past the shorter array. Comparing
    // bytes is stricter than == in that 0.0 and -0.0 differ, while a NaN with the same bits counts
    // as equal.
    bool operator==(const Snapshot& o) const {
        return floats.size() == o.floats.size() && ints == o.ints &&
               std::memcmp(floats.data(), o.floats.data(), floats.size() * sizeof(float)) == 0;
    }
};

Snapshot RunFleet() {
    engine::Engine::Reset();
    SampleFleet fleet(20);
    constexpr float kFrame = 1.0f / 30.0f;
    for (int frame = 1; frame <= 2000; ++frame) {
        // Twenty volleys, at frames 97 to 1940, go round ships 0 to 4. Since 97 % 5 is 2, a given
        // ship is hit in the same part each time: frame 97 strikes ship 1 in part 2, and so does
        // frame 582. The damage thus adds up on one part, while the attacker changes with the
        // frame.
        if (frame % 97 == 0) { // a fixed volley: some ships lose parts, a few die
            Core* hit = fleet.ships[(frame / 97) % 5];
            if (!hit->IsDead()) {
                hit->ApplyAttack(fleet.ships[frame % fleet.ships.size()], false);
                hit->ApplyDamage(2600, static_cast<SpaceshipPart>(frame % 5));
            }
        }
        engine::Engine::Step(kFrame);
    }
    Snapshot s;
    for (Core* ship : fleet.ships) {
        const engine::Vector3 p = ship->CacheTransform()->position();
        const engine::Quaternion q = ship->CacheTransform()->rotation();
        const SpaceshipData& d = *ship->Data();
        // Thirteen floats for each ship, with the four movement totals at offsets 9 to 12. The
        // test below steps through the array by these numbers, so a value added or moved here has
        // to be matched there.
        s.floats.insert(s.floats.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w, ship->Engine()->currSpeed(),
                                         ship->HpPercent(), d.moveUp, d.moveDown, d.moveLeft, d.moveRight});
        const auto* state = ship->StateMachine()->GetCurrentState();
        // Nine integers for each ship: the death flag is at offset 5 and the motion state at
        // offset 7, both read by the test below. A ship without a current state is recorded as -1.
        s.ints.insert(s.ints.end(), {d.curHp(), d.curEnergy(), d.curPoopLife, d.affordDamage, d.hurtCount,
                                     ship->IsDead() ? 1 : 0, state != nullptr ? static_cast<int>(state->StateID()) : -1,
                                     static_cast<int>(ship->Engine()->motionState()),
                                     static_cast<int>(ship->Engine()->Path().Points().size())});
    }
    return s;
}

TEST(DeterminismTest, TwentyShipsTwiceGiveBitIdenticalRuns) {
    const Snapshot first = RunFleet();
    const Snapshot second = RunFleet();
    EXPECT_TRUE(first == second);

    // The mix really moved, fought and changed: not a run where nothing happens.
    int moved = 0;
    int dead = 0;
    for (std::size_t i = 0; i < first.ints.size(); i += 9) {
        dead += first.ints[i + 5];
    }
    for (std::size_t i = 0; i < first.floats.size(); i += 13) {
        // The addition binds tighter than the comparison, so this adds 1 for each ship whose four
        // movement totals together exceed 100.
        moved += first.floats[i + 9] + first.floats[i + 10] + first.floats[i + 11] + first.floats[i + 12] > 100.0f;
    }
    std::vector<int> patterns;
    for (std::size_t i = 0; i < first.ints.size(); i += 9) {
        patterns.push_back(first.ints[i + 7]);
    }
    // std::unique drops only equal neighbours, so the motion states are sorted first; the distance
    // to its returned end is then the number of distinct ones. For example 0, 0, 3, 5, 5, 7 gives
    // 4.
    std::sort(patterns.begin(), patterns.end());
    EXPECT_GE(moved, 6);
    EXPECT_GE(dead, 1);
    EXPECT_GE(std::unique(patterns.begin(), patterns.end()) - patterns.begin(), 4);
    engine::Engine::Reset();
}

// Four carriers launching drones, four shielded ships opening their shields, every ship's
// radar on; the drones find their targets themselves and fly on the engine's seeded source.
struct CarrierRun {
    // The snapshot holds the end of the run. The targeted and shieldFrames counters grow during
    // it, by one for each drone with a target and each open shield in a frame, so a difference
    // that evens out before the last frame still shows.
    Snapshot snapshot;
    int launched = 0;
    int targeted = 0;
    int shieldFrames = 0;
};

std::shared_ptr<UavData> CarrierDrone(std::int32_t index) {
    auto d = std::make_shared<UavData>();
    d->model = test::DroneModels::kModel;
    // Has to equal the number later passed to Release, which is how the carrier picks the drone to
    // launch.
    d->index = index;
    d->useNum = 4;
    d->useCD = 25;
    d->uavCooldown = 5;
    d->maxHp = 80;
    d->maxMoveSpeed = 40;
    d->arroundRadius = 30;
    d->radarArea = 900.0f;
    d->lifeTDistance = 700.0f;
    auto skill = std::make_shared<SkillData>();
    skill->SetDeviceType(DeviceType::Common);
    skill->SetType(SkillType::Bullet);
    skill->uniqueId = 5;
    skill->skillNumb = 1000;
    skill->coolDown = 0.5f;
    skill->maxShootRange = 900;
    skill->SetAttakMask("3,4,5,6,7,8,9,10,11");
    skill->SetEnemyValideMask("3,4,5,6,7,8,9,10,11");
    d->AddDeviceData(std::make_shared<DeviceData>(skill));
    return d;
}

CarrierRun RunCarriers() {
    // Not used by name again, but it must live through the whole run because the drone records
    // refer to its model. Declared first, it is destroyed after the fleet.
    const test::DroneModels models;
    engine::Engine::Reset();
    // Both runs begin drawing from the same seed, so whatever takes random numbers gets the same
    // sequence.
    engine::Random::InitState(11);
    SampleFleet fleet(12);
    constexpr float kFrame = 1.0f / 30.0f;
    for (std::size_t i = 0; i < fleet.ships.size(); ++i) {
        Core* ship = fleet.ships[i];
        // Ships 0 to 3 carry drones, 4 to 7 have shields, and 8 to 11 get just a radar. The data
        // is attached before Initialize, so the controller finds it on the ship.
        if (i < 4) {
            ship->Data()->AddUavData(CarrierDrone(100 + static_cast<std::int32_t>(i)));
            ship->Drone()->Initialize(ship);
        } else if (i < 8) {
            auto shield = std::make_shared<ShieldData>();
            shield->maxHp = 500;
            shield->hpRecover = 5;
            shield->lifeTime = 4;
            shield->coolDown = 3;
            ship->Data()->shield = shield;
            ship->Defense()->Initialize(ship);
        }
        ship->Radar()->Initialize(ship, 900.0f);
    }
    CarrierRun run;
    std::vector<engine::Ref<UAVCore>> drones;
    for (int frame = 1; frame <= 1500; ++frame) {
        for (std::size_t i = 0; i < 8; ++i) {
            Core* ship = fleet.ships[i];
            if (ship->IsDead()) {
                continue;
            }
            if (i < 4 && frame % 150 == 0) { // a confirmed launch
                DroneController* bay = ship->Drone();
                const std::size_t before = bay->GetUAVs().size();
                bay->Release(100 + static_cast<std::int32_t>(i));
                // Release may refuse, so a launch counts only if the bay's list has grown; the new
                // drone is then the last entry. With one attempt every 150 frames, four carriers
                // make at most 40 launches in 1500 frames.
                if (bay->GetUAVs().size() > before) {
                    drones.emplace_back(bay->GetUAVs().back().get());
                }
            }
            if (i >= 4 && frame % 200 == 0) {
                ship->Defense()->Launch();
            }
            // Counted before the step, so a shield opened in this frame is already included. The
            // first condition leaves the carriers out.
            run.shieldFrames += i >= 4 && ship->Defense()->State() == DefenseState::Using ? 1 : 0;
        }
        engine::Engine::Step(kFrame);
        for (const auto& d : drones) {
            run.targeted += d && !d->IsDead() && d->Target() != nullptr ? 1 : 0;
        }
    }
    run.launched = static_cast<int>(drones.size());
    for (const auto& d : drones) {
        const engine::Vector3 p = d->transform()->position();
        const engine::Quaternion q = d->transform()->rotation();
        run.snapshot.floats.insert(run.snapshot.floats.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w, d->LifeTime()});
        // Targets are stored by index, with -1 for none, because addresses may differ between two
        // equal runs. The array's length depends on the number of drones, so an extra launch alone
        // makes the snapshots unequal.
        run.snapshot.ints.insert(run.snapshot.ints.end(),
                                 {d->IsDead() ? 1 : 0, d->Target() != nullptr ? d->Target()->Index() : -1,
                                  static_cast<int>(d->ProducedDeviceCores().size())});
    }
    for (Core* ship : fleet.ships) {
        const engine::Vector3 p = ship->CacheTransform()->position();
        run.snapshot.floats.insert(run.snapshot.floats.end(), {p.x, p.y, p.z});
        const ShipCore* target = ship->GetAttackTarget();
        run.snapshot.ints.insert(run.snapshot.ints.end(),
                                 {target != nullptr ? target->Index() : -1, static_cast<int>(ship->Defense()->State()),
                                  static_cast<int>(ship->Radar()->GetEnemySpaceShips().size())});
    }
    return run;
}

TEST(DeterminismTest, CarriersShieldsAndRadarsTwiceGiveIdenticalRuns) {
    const CarrierRun first = RunCarriers();
    const CarrierRun second = RunCarriers();
    EXPECT_TRUE(first.snapshot == second.snapshot);
    EXPECT_EQ(first.launched, second.launched);
    EXPECT_EQ(first.targeted, second.targeted);
    EXPECT_EQ(first.shieldFrames, second.shieldFrames);
    // Something happened: drones went out and chose targets, shields opened.
    EXPECT_GE(first.launched, 8);
    EXPECT_GT(first.targeted, 0);
    EXPECT_GT(first.shieldFrames, 0);
    engine::Engine::Reset();
}

} // namespace
} // namespace vor
