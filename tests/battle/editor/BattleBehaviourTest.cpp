// The editor's battle records kept in step with their marker objects, and the mission finder.

#include <gtest/gtest.h>

#include <memory>

#include "battle/editor/BattleBehaviour.h"
#include "battle/editor/Mission.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

namespace vor::LevelEditor {
namespace {

using engine::GameObject;
using engine::Vector3;

// Each test starts with three marker objects and a filled record that are not yet joined. A test
// assigns the record itself, which lets the case without a record run first. The engine owns the
// raw behaviour pointer, so it is valid only until the next Reset.
class BattleBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        behaviour = GameObject::Create("Battle")->AddComponent<BattleBehaviour>();
        behaviour->rivalryPoint = GameObject::Create("Rivalry");
        behaviour->cameraPoint = GameObject::Create("Camera");
        behaviour->cameraTargetPoint = GameObject::Create("Look");
        battle = std::make_shared<Battle>();
        battle->rivalryPoint = {300, 0, 0};
        battle->opCameraPoint = {0, 250, -40};
        battle->opCameraRotate = {30, 0, 0};
        battle->opCameraTargetPoint = {10, 0, 10};
    }
    void TearDown() override { engine::Engine::Reset(); }

    static void Expect(Vector3 got, Vector3 want) {
        EXPECT_NEAR(got.x, want.x, 1e-3f);
        EXPECT_NEAR(got.y, want.y, 1e-3f);
        EXPECT_NEAR(got.z, want.z, 1e-3f);
    }

    BattleBehaviour* behaviour = nullptr;
    std::shared_ptr<Battle> battle;
};

TEST_F(BattleBehaviourTest, InitPlacesTheMarkersWhereTheRecordSays) {
    // Two placeholder groups show whether onInit touches the list: without a record both stay,
    // with one the list is emptied.
    behaviour->battleGroups.resize(2);
    behaviour->onInit(); // no record: nothing moves
    EXPECT_EQ(behaviour->battleGroups.size(), 2u);
    Expect(behaviour->rivalryPoint->transform()->position(), {});

    behaviour->battle = battle;
    // The reference held by the behaviour outlives its object. onInit has to treat it as unset and
    // still place the other markers.
    engine::Object::DestroyImmediate(behaviour->cameraTargetPoint.get()); // skipped
    behaviour->onInit();
    EXPECT_TRUE(behaviour->battleGroups.empty());
    Expect(behaviour->rivalryPoint->transform()->position(), {300, 0, 0});
    Expect(behaviour->cameraPoint->transform()->position(), {0, 250, -40});
    Expect(behaviour->cameraPoint->transform()->eulerAngles(), {30, 0, 0});
}

TEST_F(BattleBehaviourTest, UpdateCopiesWhereTheMarkersWereMovedBack) {
    behaviour->battle = battle;
    behaviour->onInit();
    behaviour->rivalryPoint->transform()->SetPosition({5, 6, 7});
    // Angles read back from a transform lie between 0 and 360, so -90 is expected as 270 in the
    // record below.
    behaviour->cameraPoint->transform()->SetEulerAngles({0, -90, 0});

    GameObject* player = GameObject::Create("Player");
    player->transform()->SetPosition({-100, 0, 20});
    player->transform()->SetEulerAngles({0, 45, 0});
    battle->battlePos.resize(2);
    battle->battlePos[0].playerObject = player;
    battle->battlePos[1].playerPoint = {1, 1, 1}; // no object: kept

    GameObject* ship = GameObject::Create("Ship");
    ship->transform()->SetPosition({40, 0, -40});
    // The group goes in after onInit, which would have cleared it. push_back stores a copy, so the
    // checks further down read the behaviour's list and not this local.
    BattleGroup group;
    group.ships.resize(2);
    group.ships[0].shipObject = ship;
    group.ships[1].shipPosition = {9, 9, 9}; // no object: kept
    behaviour->battleGroups.push_back(group);

    behaviour->onUpdate();
    Expect(battle->rivalryPoint, {5, 6, 7});
    Expect(battle->opCameraPoint, {0, 250, -40});
    Expect(battle->opCameraRotate, {0, 270, 0});
    // This marker was placed by onInit and not moved since, so copying it back gives the record's
    // own value.
    Expect(battle->opCameraTargetPoint, {10, 0, 10});
    Expect(battle->battlePos[0].playerPoint, {-100, 0, 20});
    Expect(battle->battlePos[0].playerRotate, {0, 45, 0});
    Expect(battle->battlePos[1].playerPoint, {1, 1, 1});
    Expect(behaviour->battleGroups[0].ships[0].shipPosition, {40, 0, -40});
    Expect(behaviour->battleGroups[0].ships[1].shipPosition, {9, 9, 9});

    // The fixture still holds the record, so it can be inspected after the behaviour has let go of
    // it.
    behaviour->battle.reset();
    behaviour->rivalryPoint->transform()->SetPosition({0, 0, 0});
    behaviour->onUpdate(); // no record: nothing to copy into
    Expect(battle->rivalryPoint, {5, 6, 7});
}

TEST(MissionGetOrAddTest, FindsADescendantsMissionElseAddsOne) {
    engine::Engine::Reset();
    GameObject* level = GameObject::Create("Level");
    GameObject* child = GameObject::Create("Holder", level->transform());
    // A lookup limited to active objects would miss this holder and put a second Mission on the
    // level.
    child->SetActive(false);
    Mission* held = child->AddComponent<Mission>();
    EXPECT_EQ(Mission::GetOrAdd(level->transform()), held);

    GameObject* bare = GameObject::Create("Bare");
    Mission* added = Mission::GetOrAdd(bare->transform());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->gameObject(), bare);
    EXPECT_EQ(added->Id, 1);
    // The second call must find the component the first one added, on the object itself, so
    // repeated calls do not pile up missions.
    EXPECT_EQ(Mission::GetOrAdd(bare->transform()), added);
    engine::Engine::Reset();
}

} // namespace
} // namespace vor::LevelEditor
