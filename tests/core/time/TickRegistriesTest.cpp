/*
 * Tests two registries that call their members back: one ticks objects by pointer in the order
 * they were added, the other runs actions each time their period of game time has passed. Both let
 * a callback change the list while it is being walked, and the tests fix what the rest of that
 * pass then sees.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/time/TickManager.h"
#include "core/time/XTimerManager.h"
#include "platform/engine/core/Engine.h"

namespace vor {
namespace {

// Logs before running the hook, so whatever the hook sets off is recorded after the object's own
// entry.
struct Ticker : ITick {
    Ticker(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
    void onTick() override {
        log.push_back(name + " tick");
        if (onTickDo) {
            onTickDo();
        }
    }
    void onFixedTick() override { log.push_back(name + " fixed"); }
    void onLateTick() override { log.push_back(name + " late"); }
    std::string name;
    std::vector<std::string>& log;
    std::function<void()> onTickDo;
};

TEST(TickManager, TicksInListOrderAndSeesObjectsAddedDuringATick) {
    TickManager mgr;
    std::vector<std::string> log;
    Ticker a("a", log), b("b", log), c("c", log);
    mgr.add(&a);
    mgr.add(&a); // already in
    mgr.add(&b);
    // c joins the end of the list in mid-pass and is still reached, after b.
    a.onTickDo = [&] { mgr.add(&c); };
    mgr.onTick();
    EXPECT_EQ(log, (std::vector<std::string>{"a tick", "b tick", "c tick"}));
    log.clear();
    a.onTickDo = nullptr;
    mgr.remove(&b);
    mgr.onFixedTick();
    mgr.onLateTick();
    EXPECT_EQ(log, (std::vector<std::string>{"a fixed", "c fixed", "a late", "c late"}));
    mgr.dispose();
    log.clear();
    mgr.onTick();
    mgr.add(&a);
    EXPECT_TRUE(log.empty());
}

TEST(XTimerManager, ActionsRunOnGameTimeOncePerPeriod) {
    engine::Engine::Reset();
    XTimerManager mgr;
    std::vector<int> fired;
    XTimerManager::Action action = [&] { fired.push_back(engine::Time::frameCount()); };
    mgr.add(0.3f, action);
    mgr.add(5.0f, action); // already registered: the delay stays
    EXPECT_TRUE(mgr.isContainAction(action));
    for (int i = 0; i < 7; ++i) {
        engine::Engine::Step(0.1f);
        mgr.update();
    }
    // Steps of 0.1 reach 0.3 on frame 3 and the period starts again there, giving 6. A delay
    // changed to 5.0 would not have fired within 7 frames.
    EXPECT_EQ(fired, (std::vector<int>{3, 6}));
    mgr.remove(action);
    EXPECT_FALSE(mgr.isContainAction(action));
    for (int i = 0; i < 5; ++i) {
        engine::Engine::Step(0.1f);
        mgr.update();
    }
    EXPECT_EQ(fired.size(), 2u);
}

TEST(XTimerManager, AnActionMayRemoveItselfWhileItRuns) {
    engine::Engine::Reset();
    XTimerManager mgr;
    int runs = 0, other = 0;
    // Declared before it is assigned so that the lambda can capture the variable it is stored in.
    XTimerManager::Action self;
    self = [&] {
        ++runs;
        mgr.remove(self);
    };
    mgr.add(0.0f, self);
    mgr.add(0.0f, XTimerManager::Action([&] { ++other; }));
    for (int i = 0; i < 3; ++i) {
        engine::Engine::Step(0.1f);
        mgr.update();
    }
    EXPECT_EQ(runs, 1);
    // The walk re-reads the list, which has shifted: the next timer waits one update.
    EXPECT_EQ(other, 2);
}

} // namespace
} // namespace vor
