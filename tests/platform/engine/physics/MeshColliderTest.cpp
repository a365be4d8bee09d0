/*
 * Checks a collider whose box comes from the mesh of its object's filter: its bounds, ray, sphere
 * and nearest-point queries, and its contacts. The queries are made straight after the transform
 * changes, with no engine step between; only the last test steps the engine, because contact
 * messages are sent from there. Objects named "bare" have no mesh filter and cover the case of a
 * collider without a shape.
 */
#include "platform/engine/physics/MeshCollider.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/rendering/Renderer.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace vor::engine::test {
namespace {

class Entered : public MonoBehaviour, public ContactReceiver {
public:
    int count = 0;

protected:
    void OnTriggerEnter(Collider*) override { ++count; }
};

class MeshColliderTest : public EngineTest {
protected:
    // A mesh collider shaped by the box from (0, 0, 0) to (4, 1, 2), through its object's filter.
    MeshCollider* Slab(Vector3 at) {
        GameObject* go = GameObject::Create("slab");
        go->transform()->SetPosition(at);
        // The first two corners alone span the box; the third lies inside and must not change it.
        const Vector3 corners[] = {{0, 0, 0}, {4, 1, 2}, {1, 0.5f, 1}};
        go->AddComponent<MeshFilter>()->mesh()->SetVertices(corners);
        return go->AddComponent<MeshCollider>();
    }
};

TEST_F(MeshColliderTest, TheBoxOfTheMeshTurnsAndScalesWithItsObject) {
    MeshCollider* slab = Slab({10, 0, 0});
    Bounds b = slab->bounds();
    EXPECT_NEAR(b.center.x, 12.0f, 1e-5f);
    EXPECT_NEAR(b.size().x, 4.0f, 1e-5f);
    EXPECT_NEAR(b.size().z, 2.0f, 1e-5f);
    // The scale acts along the object's own x before the turn: 4 * 2 = 8 ends up along world z,
    // and the depth of 2 along world x.
    slab->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    slab->transform()->SetLocalScale({2, 1, 1});
    b = slab->bounds();
    EXPECT_NEAR(b.size().x, 2.0f, 1e-4f); // the depth now lies along x
    EXPECT_NEAR(b.size().z, 8.0f, 1e-4f);

    GameObject* bare = GameObject::Create("bare");
    bare->transform()->SetPosition({3, 4, 5});
    // With no mesh the bounds shrink to a point at the object's position.
    const Bounds none = bare->AddComponent<MeshCollider>()->bounds();
    EXPECT_EQ(none.center, Vector3(3, 4, 5));
    EXPECT_EQ(none.size(), Vector3());
}

TEST_F(MeshColliderTest, RaysSpheresAndNearestPoints) {
    MeshCollider* slab = Slab({});
    RaycastHit hit;
    ASSERT_TRUE(slab->Raycast(Ray({-5, 0.5f, 1}, {1, 0, 0}), hit, 100.0f));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-5f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
    EXPECT_FALSE(slab->Raycast(Ray({-5, 0.5f, 1}, {1, 0, 0}), hit, 4.0f)); // too short
    EXPECT_FALSE(slab->Raycast(Ray({2, 0.5f, 1}, {1, 0, 0}), hit, 100.0f)); // from inside
    // The centre is 1 away from the face at x = 4, so a radius of 1.5 reaches it and 0.5 does not.
    EXPECT_TRUE(slab->OverlapsSphere({5, 0.5f, 1}, 1.5f));
    EXPECT_FALSE(slab->OverlapsSphere({5, 0.5f, 1}, 0.5f));
    EXPECT_EQ(slab->ClosestPoint({9, 0.5f, 1}), Vector3(4, 0.5f, 1));

    GameObject* bare = GameObject::Create("bare");
    auto* empty = bare->AddComponent<MeshCollider>();
    EXPECT_FALSE(empty->Raycast(Ray({-5, 0, 0}, {1, 0, 0}), hit, 100.0f));
    // The missing shape is not treated as a point: even a sphere centred on the object finds
    // nothing.
    EXPECT_FALSE(empty->OverlapsSphere({}, 10.0f));
}

TEST_F(MeshColliderTest, TakesPartInTheStepsContacts) {
    Slab({})->isTrigger = true;
    GameObject* ball = GameObject::Create("ball");
    ball->transform()->SetPosition({8, 0.5f, 1});
    ball->AddComponent<SphereCollider>()->radius = 1.0f;
    // The slab has no body, so the ball must bring the one a contact needs. Being kinematic, it
    // stays where the test puts it instead of falling.
    ball->AddComponent<Rigidbody>()->isKinematic = true;
    auto* log = ball->AddComponent<Entered>();
    Engine::Step(Time::fixedDeltaTime());
    EXPECT_EQ(log->count, 0);
    // The ball now reaches back to x = 3.5, inside the slab's end at 4; at x = 8 it only reached
    // 7.
    ball->transform()->SetPosition({4.5f, 0.5f, 1});
    Engine::Step(Time::fixedDeltaTime());
    EXPECT_EQ(log->count, 1);
}

} // namespace
} // namespace vor::engine::test
