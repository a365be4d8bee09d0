/*
 * Puts a delayed-call scheduler through its counts, edits and removals with real time set by hand.
 * Adding an entry notes the current time; an update pass fires it once its delay has gone by,
 * restarts the delay from that moment and uses up one of its counts. Callbacks may add, change,
 * delete or clear entries while the pass runs, so several tests pin what the running pass still
 * does.
 */
#include "core/time/TimeManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Time.h"
#include "platform/log/Log.h"

namespace vor {
namespace {

// Real time is whatever the test says it is.
class TimeManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Time::SetRealClock([this] { return now; });
    }
    // The clock lambda points into this fixture and must not outlast it.
    void TearDown() override { engine::Time::SetRealClock(nullptr); }

    // Runs frames at the given real times and records which ones fired.
    std::vector<double> RunAt(std::initializer_list<double> times, const std::vector<double>& fired) {
        for (double t : times) {
            now = t;
            mgr.Update();
        }
        return fired;
    }

    double now = 0.0;
    TimeManager mgr;
};

TEST_F(TimeManagerTest, FiringCadenceByCount) {
    struct Case {
        const char* name;
        float delay;
        int count;
        std::vector<double> frames;
        std::vector<double> fired;
    };
    // A count of -1 repeats without end. Each delay runs from the actual firing: in the second
    // case 12.2 fires for 12.0, so the third is due at 13.2 and 12.9 is too early. In the last
    // case 15.0 fires once, not twice, though several periods have passed.
    const Case cases[] = {
        {"once after 2 s", 2.0f, 1, {11.0, 11.99, 12.0, 13.0, 20.0}, {12.0}},
        {"three times a second apart", 1.0f, 3, {10.5, 11.0, 11.5, 12.2, 12.9, 13.2, 14.5, 20.0}, {11.0, 12.2, 13.2}},
        {"for ever", 1.0f, -1, {11.0, 11.5, 12.0, 13.5, 14.0, 14.6}, {11.0, 12.0, 13.5, 14.6}},
        {"delay 0: every frame", 0.0f, -1, {10.0, 10.0, 10.1}, {10.0, 10.0, 10.1}},
        {"lateness is not caught up", 1.0f, 2, {15.0, 15.5, 16.0}, {15.0, 16.0}},
    };
    for (const Case& c : cases) {
        now = 10.0;
        // Clear also restarts the ids, so every case expects id 1. `now` is set before Add because
        // the delay counts from there.
        mgr.Clear();
        std::vector<double> fired;
        int id = mgr.Add([&] { fired.push_back(now); }, c.delay, c.count);
        EXPECT_EQ(id, 1) << c.name;
        for (double t : c.frames) {
            now = t;
            mgr.Update();
        }
        EXPECT_EQ(fired, c.fired) << c.name;
    }
}

TEST_F(TimeManagerTest, SpentEntryIsGoneAndDeleteStopsARepeatingOne) {
    now = 0.0;
    int a = 0, b = 0;
    int once = mgr.Add([&] { ++a; }, 1.0f, 1);
    int ever = mgr.Add([&] { ++b; }, 1.0f, -1);
    now = 1.0;
    mgr.Update();
    // The repeating entry was due at 2.0; three seconds late it still fires once, so b is 2.
    now = 5.0;
    mgr.Update();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    mgr.UpdateData(once, [&] { a += 10; }, nullptr, 0.0f, 1);
    mgr.Update();
    EXPECT_EQ(a, 1) << "a spent entry is gone: changing its id does nothing";
    mgr.Delete(ever);
    mgr.Delete(once); // already gone: nothing
    mgr.Delete(77);
    now = 10.0;
    mgr.Update();
    EXPECT_EQ(b, 2);
}

TEST_F(TimeManagerTest, IdsStartAtOneAndRestartAfterClear) {
    EXPECT_EQ(mgr.Add([] {}, 1.0f, 1), 1);
    EXPECT_EQ(mgr.Add([] {}, 1.0f, 1), 2);
    mgr.Delete(2);
    EXPECT_EQ(mgr.Add([] {}, 1.0f, 1), 3) << "ids are not reused";
    mgr.Clear();
    EXPECT_EQ(mgr.Add([] {}, 1.0f, 1), 1);
}

// Count 0 parks an entry: it neither fires nor goes away, unlike one whose count runs out.
// UpdateData can wake it later, and its delay then runs from that change: made at 5.0 with a delay
// of 1, it is not due at 5.5 and fires at 6.0.
TEST_F(TimeManagerTest, CountZeroNeverFiresAndStaysUntilDeleted) {
    int fired = 0;
    now = 0.0;
    EXPECT_EQ(mgr.Add([&] { ++fired; }, 1.0f, 0), 1);
    EXPECT_EQ(mgr.Add([] {}, 1.0f, 1), 2) << "it takes its id like any other";
    int updated = mgr.Add([&] { ++fired; }, 1.0f, 1);
    mgr.UpdateData(updated, [&] { ++fired; }, nullptr, 1.0f, 0);
    for (double t : {1.0, 2.0, 5.0}) {
        now = t;
        mgr.Update();
    }
    EXPECT_EQ(fired, 0);
    int again = 0;
    mgr.UpdateData(1, [&] { ++again; }, nullptr, 1.0f, 1);
    now = 5.5;
    mgr.Update();
    EXPECT_EQ(again, 0) << "the delay restarts from the change";
    now = 6.0;
    mgr.Update();
    EXPECT_EQ(again, 1) << "the entry was still there";
    mgr.UpdateData(updated, [&] { ++again; }, nullptr, 0.0f, 1);
    mgr.Update();
    EXPECT_EQ(again, 2) << "an entry set to count 0 stays too";
}

TEST_F(TimeManagerTest, UpdateDataRestartsTheDelayAndUnknownIdsDoNothing) {
    now = 0.0;
    std::vector<std::string> fired;
    int id = mgr.Add([&] { fired.push_back("old"); }, 2.0f, 1);
    now = 1.5;
    mgr.UpdateData(
        id, [&] { fired.push_back("new"); }, nullptr, 2.0f, 1);
    mgr.UpdateData(
        99, [&] { fired.push_back("ghost"); }, nullptr, 0.0f, 1);
    // The old delay would have ended here; the new one runs to 1.5 + 2.0 = 3.5.
    now = 2.0;
    mgr.Update();
    EXPECT_TRUE(fired.empty()) << "the delay restarted at 1.5";
    now = 3.5;
    mgr.Update();
    EXPECT_EQ(fired, std::vector<std::string>{"new"});
}

TEST_F(TimeManagerTest, NativeThenScriptCallback) {
    now = 0.0;
    std::vector<std::string> calls;
    mgr.Add([&] { calls.push_back("cb"); }, [&] { calls.push_back("lua"); }, 0.0f, 1);
    mgr.Add(
        nullptr, [&] { calls.push_back("lua only"); }, 0.0f, 1);
    mgr.Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"cb", "lua", "lua only"}));
}

TEST_F(TimeManagerTest, NaNDelayNeverFires) {
    int fired = 0;
    // Ordered comparisons with NaN are false, so the delay never counts as passed, even with an
    // endless count and the clock at 1000.
    mgr.Add([&] { ++fired; }, std::numeric_limits<float>::quiet_NaN(), -1);
    now = 1000.0;
    mgr.Update();
    EXPECT_EQ(fired, 0);
}

TEST_F(TimeManagerTest, ChangesMadeByCallbacksDuringAPass) {
    now = 0.0;
    std::vector<std::string> calls;
    int victim = 0, added = 0;
    // Ids run 1 for this entry, 2 for victim and 3 for self, so the one added in mid-pass is 4.
    // Testing `added` limits the changes to the first pass. `victim` is captured by reference
    // because its id is known only after the later Add returns.
    mgr.Add(
        [&] {
            calls.push_back("first");
            if (added == 0) {
                added = mgr.Add([&] { calls.push_back("added"); }, 0.0f, -1);
                mgr.Delete(victim);
            }
        },
        0.0f, -1);
    victim = mgr.Add([&] { calls.push_back("victim"); }, 0.0f, -1);
    int self = 0;
    self = mgr.Add(
        [&] {
            calls.push_back("self");
            mgr.Delete(self);
        },
        0.0f, -1);
    mgr.Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "self"}))
        << "a deleted entry fires no more; an added one waits for the next pass";
    EXPECT_EQ(added, 4);
    calls.clear();
    mgr.Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST_F(TimeManagerTest, CallbackMayUpdateItsOwnEntryOrClearEverything) {
    now = 0.0;
    int runs = 0;
    int id = 0;
    // With a count of 1 the entry would be spent after this firing, but the update made inside its
    // callback keeps it alive: runs goes 1, 11, 21, and the fourth pass finds nothing.
    id = mgr.Add(
        [&] {
            ++runs;
            // Replaces the running callback with one that counts tenfold, for 2 more firings.
            mgr.UpdateData(
                id, [&] { runs += 10; }, nullptr, 0.0f, 2);
        },
        0.0f, 1);
    mgr.Update();
    mgr.Update();
    mgr.Update();
    mgr.Update();
    EXPECT_EQ(runs, 21);

    int cleared = 0;
    mgr.Add(
        [&] {
            ++cleared;
            // Clear cuts off the rest of the pass, so the entry worth 1000 never fires. It also
            // restarts the ids: the entry added next gets 1 and waits for the following pass, and
            // the last Add of the test gets 2.
            mgr.Clear();
            mgr.Add([&] { cleared += 100; }, 0.0f, 1);
        },
        0.0f, -1);
    mgr.Add([&] { cleared += 1000; }, 0.0f, -1);
    mgr.Update();
    EXPECT_EQ(cleared, 1);
    mgr.Update();
    EXPECT_EQ(cleared, 101) << "only the entry added after Clear is left";
    EXPECT_EQ(mgr.Add([] {}, 1.0f, 1), 2);
}

} // namespace
} // namespace vor
