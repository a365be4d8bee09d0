#include "battle/units/ships/UAVRadar.h"

#include <gtest/gtest.h>

#include <memory>

#include "battle/units/ships/FightShipFactory.h"
#include "battle/units/ships/UAVCore.h"
#include "platform/engine/core/Engine.h"
#include "tests/battle/DroneModels.h"
#include "tests/battle/units/ships/ShipTestSupport.h"

namespace vor {
namespace {

using engine::Engine;
using engine::Vector3;

class UAVRadarTest : public test::ShipTest {
protected:
    void SetUp() override {
        ShipTest::SetUp();
        gm = Root();
        owner = Ship({0, 0, 0}, Record(), gm);
        gm->PlayerArmy().emplace_back(owner);
        auto record = std::make_shared<UavData>();
        record->model = test::DroneModels::kModel;
        record->index = 3;
        record->radarArea = 100.0f;
        record->useCD = 60; // alive long past these tests
        drone = FightShipFactory::CreateUav(record, 0, owner, {0, 0, 0}, {});
        drone->transform()->SetPosition({0, 0, 0}); // back from its random launch offset: ties stay ties
    }
    Core* Enemy(Vector3 at) {
        auto d = Record(static_cast<std::int32_t>(gm->EnemyArmy().size()) + 10);
        d->objectTag = "Rivalry";
        Core* c = Ship(at, d, gm);
        gm->EnemyArmy().emplace_back(c);
        return c;
    }
    test::DroneModels models;
    test::ShipSceneRoot* gm = nullptr;
    Core* owner = nullptr;
    UAVCore* drone = nullptr;
};

TEST_F(UAVRadarTest, TheOwnersTargetWinsWithinOneFrame) {
    Core* mine = Enemy({0, 0, 50});
    Core* ordered = Enemy({0, 0, 900});
    drone->SetTarget(mine);
    owner->SetTarget(ordered);
    Engine::Step(0.02f);
    EXPECT_EQ(drone->Target(), ordered);
    owner->SetTarget(nullptr);
    drone->SetTarget(mine);
    for (int i = 0; i < 40; ++i) {
        Engine::Step(0.05f);
    }
    EXPECT_EQ(drone->Target(), mine) << "a drone with a target keeps it";
    EXPECT_FLOAT_EQ(drone->Radar()->Timer(), 0.0f) << "and does not search";
}

TEST_F(UAVRadarTest, SearchesTwiceASecondForTheNearestLiveShipInItsArea) {
    Core* dead = Enemy({0, 0, 10});
    dead->SetIsDead(true);
    Core* hidden = Enemy({0, 0, 20});
    hidden->gameObject()->SetActive(false);
    Enemy({0, 0, 100}); // at the edge: outside
    Core* first = Enemy({60, 0, 0});
    Enemy({0, 0, 60}); // as near: the first found stays
    for (int i = 0; i < 5; ++i) {
        Engine::Step(0.09f);
    }
    EXPECT_EQ(drone->Target(), nullptr) << "not before half a second";
    Engine::Step(0.09f);
    EXPECT_EQ(drone->Target(), first);
}

// A drone keeps the target it has even with a nearer ship about; alone beyond its area a ship is
// never taken; the wait starts again after a search that found nothing.
TEST_F(UAVRadarTest, KeepsItsTargetSearchesItsAreaAndWaitsAfterEachSearch) {
    Core* far = Enemy({0, 0, 900});
    Core* near = Enemy({0, 0, 30});
    drone->SetTarget(far);
    Engine::Step(0.3f);
    Engine::Step(0.3f);
    EXPECT_EQ(drone->Target(), far);
    near->gameObject()->SetActive(false);
    drone->SetTarget(nullptr);
    Enemy({0, 0, 150}); // within twice the area, not within it
    for (int i = 0; i < 7; ++i) {
        Engine::Step(0.09f); // a search at 0.54 s finds nothing
    }
    EXPECT_EQ(drone->Target(), nullptr);
    near->gameObject()->SetActive(true);
    Engine::Step(0.09f);
    EXPECT_EQ(drone->Target(), nullptr) << "the next search is half a second after the last";
    for (int i = 0; i < 5; ++i) {
        Engine::Step(0.09f);
    }
    EXPECT_EQ(drone->Target(), near);
}

} // namespace
} // namespace vor
