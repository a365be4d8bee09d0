// The armies' index by place: whatever moves a ship (itself, a holder above it, a new parent),
// the index names every ship of the list inside the circle, in list order, and stops naming
// those that left it. A radar scan through it sees what a walk over the whole army sees.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "battle/units/ships/ArmyGrid.h"
#include "battle/units/ships/RadarController.h"
#include "tests/battle/units/ships/ShipTestSupport.h"

namespace vor {
namespace {

using engine::Vector3;
using test::ShipSceneRoot;
using test::ShipTest;

class ArmyGridTest : public ShipTest {
protected:
    Core* Enemy(ShipSceneRoot* gm, Vector3 at) {
        auto d = Record(static_cast<std::int32_t>(gm->EnemyArmy().size()) + 10);
        d->objectTag = "Rivalry";
        Core* core = Ship(at, d, gm);
        gm->EnemyArmy().emplace_back(core);
        return core;
    }
    // The places the walk over every ship finds nearer than `radius` to `point` on the plane.
    static std::vector<std::uint32_t> Inside(const CoreList& list, Vector3 point, float radius) {
        std::vector<std::uint32_t> out;
        for (std::uint32_t i = 0; i < list.size(); ++i) {
            Vector3 v = list[i]->transform()->position() - point;
            v.y = 0.0f;
            if (v.magnitude() < radius) {
                out.push_back(i);
            }
        }
        return out;
    }
    // What the index names holds every ship inside, in list order, and none far beyond.
    static void ExpectNear(ArmyGrid& grid, const CoreList& list, Vector3 point, float radius, const char* what) {
        std::vector<std::uint32_t> near;
        ASSERT_TRUE(grid.Near(list, point, radius, near)) << what;
        EXPECT_TRUE(std::is_sorted(near.begin(), near.end())) << what;
        const std::vector<std::uint32_t> inside = Inside(list, point, radius);
        EXPECT_TRUE(std::includes(near.begin(), near.end(), inside.begin(), inside.end())) << what;
        for (const std::uint32_t i : near) {
            Vector3 v = list[i]->transform()->position() - point;
            v.y = 0.0f;
            EXPECT_LT(v.magnitude(), radius + 2.0f * ArmyGrid::kSquare * 1.5f) << what << ": place " << i;
        }
    }
};

TEST_F(ArmyGridTest, NamesEveryShipInsideTheCircleHoweverItMoved) {
    ShipSceneRoot* gm = Root();
    std::vector<Core*> ships;
    for (int i = 0; i < 12; ++i) {
        // Rings of ships around the origin, some inside 600, some on squares beyond.
        const float angle = static_cast<float>(i) * 0.9f;
        const float distance = 150.0f * static_cast<float>(i);
        ships.push_back(Enemy(gm, {distance * std::cos(angle), 0.0f, distance * std::sin(angle)}));
    }
    engine::GameObject* holder = engine::GameObject::Create("holder");
    const CoreList& list = gm->GetEnemyArmy();
    ArmyGrid grid;
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"as built", [] {}},
        {"a far ship moved inside",
         [&] {
             ships[11]->transform()->SetPosition({10.0f, 0.0f, -20.0f});
         }},
        {"a near ship moved far",
         [&] {
             ships[1]->transform()->SetPosition({-3000.0f, 0.0f, 2500.0f});
         }},
        {"a ship across a square's edge",
         [&] {
             ships[3]->transform()->SetPosition({499.0f, 0.0f, -1.0f});
         }},
        {"put under a far holder",
         [&] {
             holder->transform()->SetPosition({4000.0f, 0.0f, 4000.0f});
             ships[2]->transform()->SetParent(holder->transform(), false);
         }},
        {"the holder brought inside",
         [&] {
             holder->transform()->SetPosition({-100.0f, 0.0f, 50.0f});
         }},
        {"the holder turned",
         [&] {
             holder->transform()->Rotate({0.0f, 90.0f, 0.0f});
         }},
        {"the holder moved twice",
         [&] {
             holder->transform()->Translate({700.0f, 0.0f, 0.0f}, engine::Space::World);
             holder->transform()->Translate({700.0f, 0.0f, 0.0f}, engine::Space::World);
         }},
        {"back to the roots keeping the world", [&] { ships[2]->transform()->SetParent(nullptr, true); }},
        {"a ship off the number line",
         [&] {
             ships[4]->transform()->SetPosition({std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f});
         }},
        {"and back",
         [&] {
             ships[4]->transform()->SetPosition({5.0f, 0.0f, 5.0f});
         }},
    };
    for (const Step& step : steps) {
        step.change();
        for (const Vector3 point : {Vector3{0, 0, 0}, Vector3{800, 0, -300}, Vector3{-2900, 0, 2400}}) {
            ExpectNear(grid, list, point, 600.0f, step.what);
        }
    }
}

TEST_F(ArmyGridTest, CirclesOfNoReachAndListsItCannotAnswerFor) {
    ShipSceneRoot* gm = Root();
    Enemy(gm, {0, 0, 0});
    Enemy(gm, {5000, 0, -5000});
    Enemy(gm, {std::numeric_limits<float>::infinity(), 0, 0});
    const CoreList& list = gm->GetEnemyArmy();
    ArmyGrid grid;
    struct Case {
        const char* what;
        Vector3 point;
        float radius;
        std::vector<std::uint32_t> near;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"no radius", {0, 0, 0}, 0.0f, {}},
        {"a negative radius", {0, 0, 0}, -5.0f, {}},
        {"a NaN radius", {0, 0, 0}, std::numeric_limits<float>::quiet_NaN(), {}},
        {"a point off the plane", {inf, 0, 0}, 100.0f, {}},
        {"an endless radius: every finite ship", {0, 0, 0}, inf, {0, 1}},
    };
    std::vector<std::uint32_t> near{99};
    for (const Case& c : cases) {
        ASSERT_TRUE(grid.Near(list, c.point, c.radius, near)) << c.what;
        EXPECT_EQ(near, c.near) << c.what;
    }
    // A second index over the same ships cannot follow them: the caller walks the list.
    ArmyGrid other;
    near = {99};
    EXPECT_FALSE(other.Near(list, {0, 0, 0}, 100.0f, near));
    EXPECT_TRUE(near.empty());
    // A changed list is read again once the owner says so, or its length differs.
    gm->EnemyArmy().erase(gm->EnemyArmy().begin());
    ASSERT_TRUE(grid.Near(list, {5000, 0, -5000}, 100.0f, near));
    EXPECT_EQ(near, (std::vector<std::uint32_t>{0}));
}

// A radar scan through the index and one over the whole army see the same ships, in the same
// order, scan after scan while the armies move.
TEST_F(ArmyGridTest, RadarSeesWhatTheWalkOverEveryShipSees) {
    ShipSceneRoot* gm = Root();
    Core* self = Ship({0, 0, 0}, Record(), gm);
    gm->PlayerArmy().emplace_back(self);
    self->Radar()->Initialize(self, 600.0f);
    std::vector<Core*> all;
    for (int i = 0; i < 16; ++i) {
        all.push_back(Enemy(
            gm, {static_cast<float>(i % 4) * 260.0f - 400.0f, 0.0f, static_cast<float>(i / 4) * 260.0f - 400.0f}));
    }
    for (int i = 0; i < 6; ++i) {
        Core* f = Ship({static_cast<float>(i) * 140.0f, 0.0f, 300.0f}, Record(40 + i), gm);
        gm->PlayerArmy().emplace_back(f);
    }
    const auto seen = [](const RadarController::InfoList<Core>& list) {
        std::vector<Core*> out;
        for (const auto& e : list) {
            out.push_back(e->iObject.get());
        }
        return out;
    };
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        self->Radar()->ImmediatelyScan();
        const auto enemies = seen(self->Radar()->GetEnemySpaceShips());
        const auto friends = seen(self->Radar()->GetOwnSpaceShips());
        {
            // The same scan walking every ship.
            hook::Scoped<&GameManager::ArmyNear> walk(
                [](GameManager*, const CoreList&, Vector3, float, std::vector<std::uint32_t>& out) {
                    out.clear();
                    return false;
                });
            self->Radar()->ImmediatelyScan();
        }
        EXPECT_EQ(seen(self->Radar()->GetEnemySpaceShips()), enemies);
        EXPECT_EQ(seen(self->Radar()->GetOwnSpaceShips()), friends);
        EXPECT_FALSE(enemies.empty());
        for (std::size_t i = 0; i < all.size(); ++i) {
            all[i]->transform()->Translate({(i % 2 ? 90.0f : -70.0f), 0.0f, (i % 3 ? 60.0f : -110.0f)},
                                           engine::Space::World);
        }
        self->transform()->Translate({35.0f, 0.0f, 20.0f}, engine::Space::World);
    }
}

} // namespace
} // namespace vor
