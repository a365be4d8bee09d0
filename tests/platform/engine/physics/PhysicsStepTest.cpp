#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/engine/physics/Physics.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace vor::engine::test {
namespace {

// Writes "<object>.<Call>:<other object>" for every contact message, and counts FixedUpdates.
class ContactLog : public MonoBehaviour, public ContactReceiver {
public:
    explicit ContactLog(Journal& journal) : m_journal(journal) {}
    int fixedUpdates = 0;
    float fixedDelta = 0.0f;

protected:
    void FixedUpdate() override {
        ++fixedUpdates;
        fixedDelta = Time::deltaTime();
    }
    void OnTriggerEnter(Collider* other) override { Note("TriggerEnter", other); }
    void OnTriggerExit(Collider* other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override { Note("CollisionEnter", c.collider.get()); }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", c.collider.get()); }

private:
    void Note(const char* call, Collider* other) {
        m_journal.push_back(gameObject()->name() + "." + call + ":" + (other ? other->gameObject()->name() : "?"));
    }
    Journal& m_journal;
};

class PhysicsStepTest : public EngineTest {
protected:
    GameObject* Ball(const char* name, Vector3 at, bool trigger, bool body) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* c = go->AddComponent<SphereCollider>();
        c->radius = 1.0f;
        c->isTrigger = trigger;
        if (body) {
            auto* rb = go->AddComponent<Rigidbody>();
            rb->isKinematic = true;
        }
        go->AddComponent<ContactLog>(journal);
        return go;
    }
    void Frame() { Engine::Step(Time::fixedDeltaTime()); }
    Journal journal;
};

TEST_F(PhysicsStepTest, StepsFollowGameTimeAndReadTheStepAsDeltaTime) {
    Time::SetFixedDeltaTime(0.02f);
    auto* log = Ball("a", {}, false, false)->GetComponent<ContactLog>();
    Engine::Step(0.05f); // 2 steps, 0.01 carried
    EXPECT_EQ(log->fixedUpdates, 2);
    EXPECT_FLOAT_EQ(log->fixedDelta, 0.02f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    Engine::Step(0.01f); // the carried 0.01 completes a third
    EXPECT_EQ(log->fixedUpdates, 3);
    Time::SetTimeScale(0.0f);
    Engine::Step(1.0f);
    EXPECT_EQ(log->fixedUpdates, 3) << "no steps while paused";
    Time::SetTimeScale(1.0f);
    Engine::Step(10.0f);
    EXPECT_EQ(log->fixedUpdates, 3 + 17) << "a long frame runs at most a third of a second of steps";
    Engine::Step(0.02f);
    EXPECT_EQ(log->fixedUpdates, 21) << "the dropped backlog is not run later";
}

// Frames longer than the fixed step take one step or two; after a restart the pattern is the
// same however many frames ran before, as a battle started mid-run needs.
TEST_F(PhysicsStepTest, RestartedFixedStepsFollowTheFramesFromThere) {
    constexpr float kFrame = 546.0f / 16384.0f; // about 1/30 s
    auto pattern = [&](int leadIn) {
        Engine::Reset();
        Time::SetFixedDeltaTime(0.02f);
        auto* log = Ball("a", {}, false, false)->GetComponent<ContactLog>();
        for (int i = 0; i < leadIn; ++i) {
            Engine::Step(kFrame);
        }
        Time::RestartFixedSteps();
        std::string steps;
        for (int i = 0; i < 12; ++i) {
            const int before = log->fixedUpdates;
            Engine::Step(kFrame);
            steps += std::to_string(log->fixedUpdates - before);
        }
        return steps;
    };
    const std::string fromStart = pattern(0);
    EXPECT_EQ(fromStart, "121221221221"); // 19 steps in 0.3999 s
    for (const int leadIn : {1, 2, 3, 397, 416}) {
        EXPECT_EQ(pattern(leadIn), fromStart) << leadIn << " frames before the restart";
    }
}

TEST_F(PhysicsStepTest, ContactsNeedARigidBodyOnOneSide) {
    struct Case {
        bool bodyA, bodyB, triggerA;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {false, false, true, {}},
        {true, false, true, {"a.TriggerEnter:b", "b.TriggerEnter:a"}},
        {false, true, false, {"a.CollisionEnter:b", "b.CollisionEnter:a"}},
        {true, true, false, {"a.CollisionEnter:b", "b.CollisionEnter:a"}},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        journal.clear();
        Ball("a", {0, 0, 0}, c.triggerA, c.bodyA);
        Ball("b", {1.5f, 0, 0}, false, c.bodyB);
        Frame();
        Frame();
        EXPECT_EQ(journal, c.expected) << c.bodyA << c.bodyB << c.triggerA;
    }
}

TEST_F(PhysicsStepTest, EnterAndExitOnceEachWay) {
    GameObject* a = Ball("a", {0, 0, 0}, true, true);
    GameObject* b = Ball("b", {5, 0, 0}, false, false);
    Frame();
    EXPECT_TRUE(journal.empty());
    b->transform()->SetPosition({1.9f, 0, 0});
    Frame();
    Frame();
    EXPECT_EQ(journal, (Journal{"a.TriggerEnter:b", "b.TriggerEnter:a"}));
    EXPECT_EQ(Physics::contactCount(), 1);
    journal.clear();
    b->transform()->SetPosition({2.1f, 0, 0});
    Frame();
    Frame();
    EXPECT_EQ(journal, (Journal{"a.TriggerExit:b", "b.TriggerExit:a"}));

    // Disabling a collider or deactivating its object ends the contact; a destroyed one ends
    // it without a message.
    auto reenter = [&] {
        a->GetComponent<SphereCollider>()->enabled = true;
        a->SetActive(true);
        b->transform()->SetPosition({1.0f, 0, 0});
        Frame();
        journal.clear();
    };
    reenter();
    a->GetComponent<SphereCollider>()->enabled = false;
    Frame();
    EXPECT_EQ(journal, (Journal{"a.TriggerExit:b", "b.TriggerExit:a"}));
    reenter();
    a->SetActive(false);
    Frame();
    EXPECT_EQ(journal, (Journal{"a.TriggerExit:b", "b.TriggerExit:a"}));
    reenter();
    Object::DestroyImmediate(b);
    Frame();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Physics::contactCount(), 0);
}

// A collider whose object was inactive for a step takes part again by every way its object
// comes back, or is first given one while it is inactive.
TEST_F(PhysicsStepTest, CollidersComeBackWithTheirObjects) {
    struct Case {
        const char* what;
        bool underParent; // b sits under a holder object
        bool addLater;    // b's collider is added while b is inactive
        bool hideParent;  // the holder, not b, is deactivated and activated
        bool moveOut;     // b comes back by leaving the inactive holder
    };
    const Case cases[] = {
        {"object reactivated", false, false, false, false},
        {"parent reactivated", true, false, true, false},
        {"collider added while inactive", false, true, false, false},
        {"collider added under an inactive parent", true, true, true, false},
        {"moved out of an inactive parent", true, false, true, true},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        journal.clear();
        Ball("a", {0, 0, 0}, true, true);
        GameObject* holder = c.underParent ? GameObject::Create("holder") : nullptr;
        GameObject* b = GameObject::Create("b", holder != nullptr ? holder->transform() : nullptr);
        b->transform()->SetPosition({1.5f, 0, 0});
        b->AddComponent<ContactLog>(journal);
        GameObject* hidden = c.hideParent ? holder : b;
        auto addCollider = [&] { b->AddComponent<SphereCollider>()->radius = 1.0f; };
        if (!c.addLater) {
            addCollider();
        }
        Frame();
        hidden->SetActive(false);
        Frame();
        Frame(); // the inactive one has left the step's colliders
        if (c.addLater) {
            addCollider();
            Frame();
        }
        journal.clear();
        if (c.moveOut) {
            b->transform()->SetParent(nullptr, true);
        } else {
            hidden->SetActive(true);
        }
        Frame();
        EXPECT_EQ(journal, (Journal{"a.TriggerEnter:b", "b.TriggerEnter:a"})) << c.what;
    }
}

// The sweep starts from the order of the step before; what a step finds must not depend on it.
// Balls of radius 1 along x (each its own body): the second layout's contacts, reached from the
// first, are those of a scene that starts in the second.
TEST_F(PhysicsStepTest, ContactsDoNotDependOnTheLastStepsOrder) {
    using Layout = std::vector<float>; // x of each ball; a longer layout adds balls
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Touching pairs made far apart in the order of making: (0, 2), (1, 3), (4, 6), (5, 7).
    const Layout pairs{0.0f, 100.0f, 1.5f, 101.5f, 10.0f, 110.0f, 11.9f, 111.0f, 20.0f, 130.0f};
    struct Case {
        const char* what;
        Layout from;
        Layout to;
    };
    const Case cases[] = {
        {"apart in the same order", {0, 100, 200, 300, 400, 500, 600, 700, 800, 900}, pairs},
        {"neighbours swapped", {100, 0, 300, 200, 500, 400, 700, 600, 900, 800}, pairs},
        {"each ball behind the next", {0, 150, 100, 250, 200, 350, 300, 400, 500, 450}, pairs},
        {"the whole row reversed", {900, 800, 700, 600, 500, 400, 300, 200, 100, 0}, pairs},
        {"one ball off the number line", {0, 100, nan, 300, 400, 500, 600, 700, 800, 900}, pairs},
        {"balls added", {900, 800, 700, 600}, pairs},
    };
    const auto play = [&](const std::vector<Layout>& layouts) {
        Engine::Reset();
        std::vector<GameObject*> balls;
        for (const Layout& layout : layouts) {
            for (std::size_t i = 0; i < layout.size(); ++i) {
                if (i == balls.size()) {
                    balls.push_back(Ball(("b" + std::to_string(i)).c_str(), {}, true, true));
                }
                balls[i]->transform()->SetPosition({layout[i], 0.0f, 0.0f});
            }
            journal.clear();
            Frame();
        }
        return journal;
    };
    const Journal fresh = play({pairs});
    EXPECT_EQ(Physics::contactCount(), 4);
    for (const Case& c : cases) {
        // No contacts in the first layout: the step reports only the second's.
        EXPECT_EQ(play({c.from, c.to}), fresh) << c.what;
        EXPECT_EQ(Physics::contactCount(), 4) << c.what;
    }
}

TEST_F(PhysicsStepTest, TwoCollidersOfOneBodyNeverTouchEachOther) {
    GameObject* ship = Ball("ship", {0, 0, 0}, true, true);
    GameObject* part = GameObject::Create("part", ship->transform());
    part->AddComponent<SphereCollider>()->radius = 1.0f;
    Frame();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(part->GetComponent<SphereCollider>()->attachedRigidbody(), ship->GetComponent<Rigidbody>());
}

// The body and the receivers a collider remembers follow every change that moves them.
TEST_F(PhysicsStepTest, AttachedBodyAndReceiversFollowTheHierarchy) {
    GameObject* shipA = Ball("shipA", {0, 0, 0}, true, true);
    GameObject* shipB = Ball("shipB", {50, 0, 0}, true, true);
    GameObject* part = GameObject::Create("part", shipA->transform());
    auto* collider = part->AddComponent<SphereCollider>();
    Frame();
    EXPECT_EQ(collider->attachedRigidbody(), shipA->GetComponent<Rigidbody>());
    part->transform()->SetParent(shipB->transform(), false);
    EXPECT_EQ(collider->attachedRigidbody(), shipB->GetComponent<Rigidbody>()) << "reparented";
    auto* own = part->AddComponent<Rigidbody>();
    EXPECT_EQ(collider->attachedRigidbody(), own) << "a body of its own comes first";
    Object::DestroyImmediate(own);
    EXPECT_EQ(collider->attachedRigidbody(), shipB->GetComponent<Rigidbody>()) << "its own body removed";
    Object::DestroyImmediate(shipB->GetComponent<Rigidbody>());
    EXPECT_EQ(collider->attachedRigidbody(), nullptr) << "no body above";
    part->transform()->SetParent(nullptr, true);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);

    // The part touches shipA only: its receivers are those of the moment.
    part->transform()->SetPosition({1.2f, 0, 0});
    auto* first = part->AddComponent<ContactLog>(journal);
    Frame();
    EXPECT_EQ(journal, (Journal{"shipA.TriggerEnter:part", "part.TriggerEnter:shipA"}));
    journal.clear();
    Object::DestroyImmediate(first);
    part->AddComponent<ContactLog>(journal);
    part->AddComponent<ContactLog>(journal);
    part->transform()->SetPosition({20, 0, 0});
    Frame();
    EXPECT_EQ(journal, (Journal{"shipA.TriggerExit:part", "part.TriggerExit:shipA", "part.TriggerExit:shipA"}));
}

// The receivers remembered for a collider stay its own when a collider made before it goes
// (the scene's list closes up behind it): each is told with its own object's receivers.
TEST_F(PhysicsStepTest, RememberedReceiversStayWithTheirColliderWhenAnEarlierOneGoes) {
    GameObject* first = Ball("first", {0, 0, 0}, true, true);
    GameObject* second = Ball("second", {100, 0, 0}, true, true);
    Ball("near first", {1.5f, 0, 0}, true, true);
    Ball("near second", {101.5f, 0, 0}, true, true);
    Frame(); // both pairs meet: every collider's receivers are found and remembered
    journal.clear();
    Object::DestroyImmediate(first);
    second->transform()->SetPosition({200, 0, 0});
    Frame();
    EXPECT_EQ(journal, (Journal{"second.TriggerExit:near second", "near second.TriggerExit:second"}));
}

TEST_F(PhysicsStepTest, BodiesFallAndMoveByVelocityUnlessKinematic) {
    Time::SetFixedDeltaTime(0.5f);
    GameObject* go = GameObject::Create("body");
    auto* rb = go->AddComponent<Rigidbody>();
    Engine::Step(0.5f);
    EXPECT_FLOAT_EQ(rb->velocity.y, -9.81f * 0.5f);
    EXPECT_FLOAT_EQ(go->transform()->position().y, -9.81f * 0.25f);
    rb->isKinematic = true;
    Engine::Step(0.5f);
    EXPECT_FLOAT_EQ(go->transform()->position().y, -9.81f * 0.25f);
}

TEST_F(PhysicsStepTest, BoxesMeetBySeparatingAxes) {
    auto box = [](Vector3 at, float yaw) {
        GameObject* go = GameObject::Create("box");
        go->transform()->SetPosition(at);
        go->transform()->SetEulerAngles({0.0f, yaw, 0.0f});
        return go->AddComponent<BoxCollider>();
    };
    BoxCollider* a = box({0, 0, 0}, 0.0f);
    // Unit boxes 1.3 apart miss axis-aligned, but meet when one turns 45 degrees (its
    // corner reaches 0.707).
    EXPECT_FALSE(Collider::Overlaps(*a, *box({1.3f, 0, 0}, 0.0f)));
    EXPECT_TRUE(Collider::Overlaps(*a, *box({1.15f, 0, 0}, 45.0f)));
    EXPECT_FALSE(Collider::Overlaps(*a, *box({1.25f, 0, 0}, 45.0f)));
    EXPECT_TRUE(Collider::Overlaps(*a, *box({0.9f, 0, 0}, 0.0f)));
}

TEST_F(PhysicsStepTest, ClosestPoints) {
    GameObject* go = GameObject::Create("s");
    go->transform()->SetPosition({10, 0, 0});
    go->transform()->SetLocalScale({2, 2, 2});
    auto* s = go->AddComponent<SphereCollider>();
    auto* b = go->AddComponent<BoxCollider>();
    const Vector3 p = Physics::ClosestPoint({0, 0, 0}, *s);
    EXPECT_FLOAT_EQ(p.x, 9.0f);
    EXPECT_FLOAT_EQ(b->ClosestPoint({0, 3, 0}).x, 9.0f);
    EXPECT_FLOAT_EQ(b->ClosestPoint({0, 3, 0}).y, 1.0f);
    EXPECT_FLOAT_EQ(s->ClosestPoint({10.2f, 0, 0}).x, 10.2f) << "inside: the point itself";
    EXPECT_FLOAT_EQ(s->bounds().extents.x, 1.0f);
}

} // namespace
} // namespace vor::engine::test
