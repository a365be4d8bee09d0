// Per-frame paths of the timers, the scheduler and the routines must not allocate once
// they are warm. This binary's global operator new counts while a test switches it on.

#include <gtest/gtest.h>

#include "core/time/CoroutineManager.h"
#include "core/time/TimeManager.h"
#include "core/time/TimerMgr.h"
#include "platform/engine/core/Engine.h"
#include "tests/support/AllocationCounter.h"

namespace vor {
namespace {

Routine Forever(int& steps) {
    for (;;) {
        ++steps;
        co_yield nullptr;
        co_yield WaitForSeconds(0.05f);
    }
}

TEST(SteadyState, FrameTickOfTimersSchedulerAndRoutinesDoesNotAllocate) {
    {
        // The counter is live in this binary.
        const long before = test::allocations::Total();
        int* volatile probe = new int(1);
        delete probe;
        ASSERT_EQ(test::allocations::Total() - before, 1);
    }
    engine::Engine::Reset();
    TimerMgr timers;
    TimeManager scheduler;
    CoroutineManager routines;
    int fired = 0, called = 0, steps = 0;
    for (int i = 0; i < 1000; ++i) {
        TimerHandle t = timers.CreateTimer(0.01f * static_cast<float>(i % 7), true, i % 2 == 0);
        t.AddListener([&fired](TimerHandle, float) { ++fired; });
    }
    for (int i = 0; i < 500; ++i) {
        scheduler.Add([&called] { ++called; }, 0.0f, -1);
    }
    for (int i = 0; i < 200; ++i) {
        routines.StartCoroutine(Forever(steps));
    }
    auto frame = [&] {
        engine::Engine::Step(0.02f);
        timers.ScaleTick(0.02f);
        timers.UnScaleTick(0.02f);
        routines.Update();
        scheduler.Update();
    };
    for (int i = 0; i < 5; ++i) {
        frame();
    }
    int before = fired + called + steps;
    // Only the services' own per-frame calls are counted, not the engine's step.
    long allocations = 0;
    for (int i = 0; i < 20; ++i) {
        engine::Engine::Step(0.02f);
        const long start = test::allocations::Total();
        timers.ScaleTick(0.02f);
        timers.UnScaleTick(0.02f);
        routines.Update();
        scheduler.Update();
        allocations += test::allocations::Total() - start;
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(fired + called + steps, before) << "the frames did work";
}

} // namespace
} // namespace vor
