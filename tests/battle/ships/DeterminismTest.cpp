/*
 * Plays one scripted battle of twenty ships twice in the same process and requires both end states
 * to match bit for bit. RunFleet resets the engine, steps the fleet through 2000 fixed frames with
 * damage at set times, and flattens each ship into 13 floats and 9 ints of a Snapshot. The test
 * compares the two snapshots, then walks the first by those strides to show that the battle was
 * eventful, so its offsets must follow the insert order in RunFleet.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "battle/ships/SpaceshipStateMachine.h"
#include "platform/engine/Engine.h"
#include "tests/battle/ships/SampleFleet.h"
#include "tests/battle/ships/ShipTestSupport.h"

namespace vor {
namespace {

using test::SampleFleet;

// Everything a ship's run leaves behind, compared bit for bit.
struct Snapshot {
    std::vector<float> floats;
    std::vector<std::int32_t> ints;

    // The sizes are compared first so that memcmp stays inside both vectors. Comparing bytes tells
    // 0.0 from -0.0 and accepts equal NaN patterns, which a float comparison would not.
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
        // Frame 97 hits ship 1 on part 2 with ship 17 as attacker; the last of the 20 volleys
        // falls on frame 1940.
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
        s.floats.insert(s.floats.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w, ship->Engine()->currSpeed(),
                                         ship->HpPercent(), d.moveUp, d.moveDown, d.moveLeft, d.moveRight});
        const auto* state = ship->StateMachine()->GetCurrentState();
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
    // Offsets 9 to 12 are the four move values; each ship whose sum passes 100 adds one.
    for (std::size_t i = 0; i < first.floats.size(); i += 13) {
        moved += first.floats[i + 9] + first.floats[i + 10] + first.floats[i + 11] + first.floats[i + 12] > 100.0f;
    }
    std::vector<int> patterns;
    for (std::size_t i = 0; i < first.ints.size(); i += 9) {
        patterns.push_back(first.ints[i + 7]);
    }
    // std::unique drops only neighbouring repeats, so the motion states must be sorted before
    // distinct ones are counted.
    std::sort(patterns.begin(), patterns.end());
    EXPECT_GE(moved, 6);
    EXPECT_GE(dead, 1);
    EXPECT_GE(std::unique(patterns.begin(), patterns.end()) - patterns.begin(), 4);
    engine::Engine::Reset();
}

} // namespace
} // namespace vor
