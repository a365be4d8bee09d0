// Counts heap allocations made while frames run: a steady frame must make none.

#include "platform/Sanitizer.h"
#include "platform/engine/core/Template.h"
#include "platform/engine/physics/Physics.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/support/AllocationCounter.h"

namespace vor::engine::test {
namespace {

class Mover : public MonoBehaviour {
public:
    int m_lateCalls = 0;

protected:
    void Update() override { transform()->Translate(Vector3::forward() * Time::deltaTime()); }
    void LateUpdate() override { ++m_lateCalls; }
};

using FrameAllocations = EngineTest;

TEST_F(FrameAllocations, SteadyFramesAllocateNothing) {
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::Create("Mover");
        go->AddComponent<Mover>();
        if (i % 3 == 0) {
            go->SetActive(false);
        }
    }
    int routines = 0;
    int ends = 0;
    Engine::AddFrameCallback(FramePhase::Routines, [&] { ++routines; });
    Engine::AddFrameCallback(FramePhase::EndOfFrame, [&] { ++ends; });
    for (int i = 0; i < 3; ++i) {
        Engine::Step(1.0f / 60.0f); // Starts, first-time growth
    }
    long before = vor::test::allocations::Total();
    for (int i = 0; i < 50; ++i) {
        Engine::Step(1.0f / 60.0f);
    }
    EXPECT_EQ(vor::test::allocations::Total() - before, 0);
    EXPECT_EQ(routines, 53);
    EXPECT_EQ(ends, 53);
}

TEST_F(FrameAllocations, SphereOverlapIntoABufferAllocatesNothing) {
    for (int i = 0; i < 50; ++i) {
        GameObject* go = GameObject::Create("Ball");
        go->transform()->SetPosition({static_cast<float>(i), 0.0f, 0.0f});
        go->AddComponent<SphereCollider>();
    }
    Collider* buffer[30] = {};
    Physics::OverlapSphereNonAlloc({0.0f, 0.0f, 0.0f}, 10.0f, buffer); // first-time growth
    long before = vor::test::allocations::Total();
    int found = Physics::OverlapSphereNonAlloc({0.0f, 0.0f, 0.0f}, 10.0f, buffer);
    EXPECT_EQ(vor::test::allocations::Total() - before, 0);
    EXPECT_EQ(found, 11); // spheres of radius 0.5 at 0 to 10 touch; the rest stay away
}

TEST_F(FrameAllocations, PhysicsStepsWithOpenContactsAllocateNothing) {
    // Bodies sliding along a row of static spheres: contacts keep opening and closing.
    for (int i = 0; i < 100; ++i) {
        GameObject* go = GameObject::Create("Post");
        go->transform()->SetPosition({static_cast<float>(i), 0.0f, 0.0f});
        go->AddComponent<SphereCollider>()->isTrigger = true;
    }
    for (int i = 0; i < 20; ++i) {
        GameObject* go = GameObject::Create("Body");
        go->transform()->SetPosition({static_cast<float>(i * 5), 0.0f, 0.0f});
        go->AddComponent<SphereCollider>();
        auto* rb = go->AddComponent<Rigidbody>();
        rb->useGravity = false;
        rb->velocity = {3.0f, 0.0f, 0.0f};
    }
    for (int i = 0; i < 30; ++i) {
        Engine::Step(0.02f); // first-time growth
    }
    long before = vor::test::allocations::Total();
    for (int i = 0; i < 30; ++i) {
        Engine::Step(0.02f);
    }
    EXPECT_EQ(vor::test::allocations::Total() - before, 0);
    EXPECT_GT(Physics::contactCount(), 0);
}

// A pooled instance destroyed while a battle runs (its pool trimmed) and made again later
// costs no allocation for its long name, and the name is its own.
TEST_F(FrameAllocations, AnInstanceMadeAgainAllocatesNothingForItsName) {
    TemplateNode root;
    root.name = "Bullet_Cannon_Heavy_Blue"; // "(Clone)" takes it beyond a string's own room
    const Template bullet(root);
    GameObject* other = GameObject::Create("Escort_Frigate_Long_Name_01");
    for (int i = 0; i < 2; ++i) { // the engine's first-time growth
        Object::Destroy(Object::Instantiate(bullet));
        Engine::Step(1.0f / 30.0f);
    }
    const long before = vor::test::allocations::Total();
    GameObject* again = Object::Instantiate(bullet);
    if (!kAddressSanitizer) { // the sanitizer's build gives every object a heap block of its own
        EXPECT_EQ(vor::test::allocations::Total() - before, 0);
    }
    EXPECT_EQ(again->name(), "Bullet_Cannon_Heavy_Blue(Clone)");
    EXPECT_EQ(other->name(), "Escort_Frigate_Long_Name_01");
    other->SetName("Escort"); // a shorter name, then a long one again, each exact
    EXPECT_EQ(other->name(), "Escort");
    other->SetName("Escort_Frigate_Renamed_After_Its_Refit");
    EXPECT_EQ(other->name(), "Escort_Frigate_Renamed_After_Its_Refit");
}

} // namespace
} // namespace vor::engine::test
