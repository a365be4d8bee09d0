/*
 * Checks coroutines that are tied to an owner component. Starting one runs its first step at once,
 * and the engine's own step resumes it from then on, so these tests call no update on the manager.
 * A routine ends by finishing, by throwing, by being stopped, or when its owner's object is
 * deactivated or destroyed. A start that returns 0 left nothing running, either because the
 * routine was refused or because it was over in its first step.
 */
#include "core/time/HostCoroutineManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/log/Log.h"

namespace vor {
namespace {

class Owner : public engine::MonoBehaviour {};

// The first entry is logged during the start itself: 2 steps give a0 at once, then a1 and a done
// on the next two frames. `name` is taken by value because the routine outlives the caller's
// temporary string.
Routine Counting(std::vector<std::string>& log, std::string name, int steps) {
    for (int i = 0; i < steps; ++i) {
        log.push_back(name + std::to_string(i));
        co_yield nullptr;
    }
    log.push_back(name + " done");
}

Routine Waiting(std::vector<std::string>& log) {
    log.push_back("start");
    co_yield WaitForSeconds(1.0f);
    log.push_back("after 1 s");
}

Routine Failing() {
    co_yield nullptr;
    throw std::runtime_error("boom");
}

class OwnedRoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        owner = engine::GameObject::Create("owner")->AddComponent<Owner>();
    }
    void TearDown() override { engine::Engine::Reset(); }

    Owner* owner = nullptr;
    std::vector<std::string> log;
};

TEST_F(OwnedRoutineTest, FirstStepAtOnceThenOneStepPerFrame) {
    int id = HostCoroutineManager::StartCoroutine(owner, Counting(log, "a", 2));
    EXPECT_GT(id, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"a0"}));
    engine::Engine::Step(0.1f);
    engine::Engine::Step(0.1f);
    engine::Engine::Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "a1", "a done"}));
    EXPECT_EQ(HostCoroutineManager::StartCoroutine(owner, Counting(log, "b", 0)), 0); // over in its first step
}

TEST_F(OwnedRoutineTest, WaitsCountScaledSeconds) {
    HostCoroutineManager::StartCoroutine(owner, Waiting(log));
    // The wait began during the start, so both frames count: 0.5 + 0.5 reaches 1.0 on the second.
    engine::Engine::Step(0.5f);
    EXPECT_EQ(log.size(), 1u);
    engine::Engine::Step(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "after 1 s"}));
}

TEST_F(OwnedRoutineTest, StopOneStopAllAndGoneWithTheOwner) {
    int a = HostCoroutineManager::StartCoroutine(owner, Counting(log, "a", 5));
    HostCoroutineManager::StartCoroutine(owner, Counting(log, "b", 5));
    auto* other = engine::GameObject::Create("other")->AddComponent<Owner>();
    HostCoroutineManager::StartCoroutine(other, Counting(log, "c", 5));
    HostCoroutineManager::StopCoroutine(owner, a);
    HostCoroutineManager::StopCoroutine(other, a); // another owner's id: nothing
    // Drops a0, b0 and c0, logged by the starts, so that what follows comes from the frame alone.
    log.clear();
    engine::Engine::Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"b1", "c1"}));
    HostCoroutineManager::StopAllCoroutines(owner);
    engine::Object::DestroyImmediate(other->gameObject());
    log.clear();
    engine::Engine::Step(0.1f);
    EXPECT_TRUE(log.empty());
}

TEST_F(OwnedRoutineTest, DeactivationEndsRoutinesAndInactiveOwnersAreRefused) {
    HostCoroutineManager::StartCoroutine(owner, Counting(log, "a", 5));
    owner->gameObject()->SetActive(false);
    log.clear();
    engine::Engine::Step(0.1f);
    EXPECT_TRUE(log.empty());
    owner->gameObject()->SetActive(true);
    engine::Engine::Step(0.1f);
    EXPECT_TRUE(log.empty()); // ended, not paused
    owner->gameObject()->SetActive(false);
    log::Capture capture;
    EXPECT_EQ(HostCoroutineManager::StartCoroutine(owner, Counting(log, "b", 1)), 0);
    EXPECT_EQ(HostCoroutineManager::StartCoroutine(nullptr, Counting(log, "c", 1)), 0);
    // One error for the inactive owner and one for the null owner; the empty log shows that
    // neither refused routine ran its first step.
    EXPECT_EQ(capture.Count(log::Level::Error), 2u);
    EXPECT_TRUE(log.empty());
}

TEST_F(OwnedRoutineTest, SwitchedOffAndOnWithinAFrameEndsTheRoutinesButNotAnotherOwners) {
    HostCoroutineManager::StartCoroutine(owner, Waiting(log));
    auto* other = engine::GameObject::Create("other")->AddComponent<Owner>();
    HostCoroutineManager::StartCoroutine(other, Counting(log, "c", 3));
    owner->gameObject()->SetActive(false);
    owner->gameObject()->SetActive(true);
    HostCoroutineManager::StartCoroutine(owner, Counting(log, "b", 3)); // started after the switch: runs
    log.clear();
    // The first owner's wait of 1 s would end on this very frame if the quick off and on had gone
    // unnoticed. The routines that are left step in start order, c before b.
    engine::Engine::Step(1.0f);
    engine::Engine::Step(1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"c1", "b1", "c2", "b2"}));
    owner->SetEnabled(false); // disabling alone keeps them
    engine::Engine::Step(1.0f);
    EXPECT_EQ(log.back(), "b done");
}

TEST_F(OwnedRoutineTest, AFailingStepIsLoggedAndEndsTheRoutine) {
    HostCoroutineManager::StartCoroutine(owner, Failing());
    log::Capture capture;
    // The first step passed during the start, and this one throws. A second error on the next
    // frame would mean that the failed routine was still being stepped.
    engine::Engine::Step(0.1f);
    EXPECT_TRUE(capture.Contains("routine failed: boom"));
    engine::Engine::Step(0.1f);
    EXPECT_EQ(capture.Count(log::Level::Error), 1u);
}

} // namespace
} // namespace vor
