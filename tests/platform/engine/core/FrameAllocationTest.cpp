// Counts heap allocations made while frames run: a steady frame must make none.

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

} // namespace
} // namespace vor::engine::test
