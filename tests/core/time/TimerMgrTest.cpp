/*
 * Drives a timer manager through its two tick lists with hand-picked deltas and checks which
 * listeners fire, in what order and with what elapsed time. Timers come from a manager's pool,
 * through handles that go stale once the timer is given back, or are built directly by the caller
 * and run on the shared instance. Pool counts are compared around passes, because a running timer
 * is given back by a pass while a stopped one returns at once. Further tests change listener
 * chains and other timers in the middle of a pass, or from other threads.
 */
#include "core/time/TimerMgr.h"

#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/log/Log.h"

namespace vor {
namespace {

// One expected or observed call of a listener: the 1-based number of the pass it came in and the
// time it was handed.
struct Firing {
    int tick;
    float elapsed;
};

// A firing hands over the whole time gathered since the previous one, and the surplus over the
// period is dropped, not carried on. With period 1 and steps of 0.6 the sums run 0.6, 1.2 (fires),
// 0.6, 1.2 (fires). A single delta of 2.5 spans two periods but still gives one firing, with 2.5.
TEST(TimerMgr, RepeatingTimerCadenceWithUnevenDeltas) {
    struct Case {
        const char* name;
        float period;
        std::vector<float> deltas;
        std::vector<Firing> firings;
    };
    const Case cases[] = {
        {"0.6 s steps", 1.0f, {0.6f, 0.6f, 0.6f, 0.6f}, {{2, 1.2f}, {4, 1.2f}}},
        {"uneven", 1.0f, {0.3f, 0.9f, 0.1f, 0.95f, 2.5f}, {{2, 1.2f}, {4, 1.05f}, {5, 2.5f}}},
        {"period 0 fires every tick", 0.0f, {0.1f, 0.0f, 0.2f}, {{1, 0.1f}, {2, 0.0f}, {3, 0.2f}}},
        {"exact period", 0.5f, {0.5f, 0.25f, 0.25f}, {{1, 0.5f}, {3, 0.5f}}},
    };
    for (const Case& c : cases) {
        TimerMgr mgr;
        std::vector<Firing> got;
        int tick = 0;
        // The arguments are the period, whether the timer starts running at once, and whether it
        // ignores the time scale, which selects the list it is ticked on.
        TimerHandle timer = mgr.CreateTimer(c.period, true, false);
        // The listener captures tick by reference, so it records the number of the pass that is
        // under way when it is called.
        timer.AddListener([&](TimerHandle, float elapsed) { got.push_back({tick, elapsed}); });
        for (float d : c.deltas) {
            ++tick;
            mgr.ScaleTick(d);
            mgr.UnScaleTick(100.0f); // the other list: never this timer
        }
        // This has to stop the test on a mismatch, because the loop below indexes the expected
        // firings by the size of what was recorded.
        ASSERT_EQ(got.size(), c.firings.size()) << c.name;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].tick, c.firings[i].tick) << c.name << " firing " << i;
            EXPECT_FLOAT_EQ(got[i].elapsed, c.firings[i].elapsed) << c.name << " firing " << i;
        }
        EXPECT_TRUE(timer.IsPlaying());
    }
}

// Mirror image of the cadence test: a delta of 5 on the scaled list would cover the period five
// times over, yet leaves this timer alone.
TEST(TimerMgr, UnscaledTimersRunOnTheUnscaledList) {
    TimerMgr mgr;
    int fired = 0;
    TimerHandle timer = mgr.CreateTimer(1.0f, true, true);
    timer.AddListener([&](TimerHandle, float) { ++fired; });
    EXPECT_TRUE(timer.IngoreScaleTime());
    mgr.ScaleTick(5.0f);
    EXPECT_EQ(fired, 0);
    mgr.UnScaleTick(1.0f);
    EXPECT_EQ(fired, 1);
}

// Fifty timers come out of the pool and the 51st is made while it is empty, so the count stops at
// 0. Handing all of them back leaves 51, one more than at the start.
TEST(TimerMgr, PoolStartsWithFiftyTimersAndGrowsPastThem) {
    TimerMgr mgr;
    EXPECT_EQ(mgr.TimerPoolCount(), 50);
    std::vector<TimerHandle> taken;
    for (int i = 0; i < 51; ++i) {
        // Created stopped, so that Dispose puts each one back at once, without waiting for a pass.
        taken.push_back(mgr.CreateTimer(1.0f, false, false));
    }
    EXPECT_EQ(mgr.TimerPoolCount(), 0);
    for (auto& t : taken) {
        t.Dispose();
    }
    EXPECT_EQ(mgr.TimerPoolCount(), 51) << "every timer that comes back is kept";
}

TEST(TimerMgr, PlayOnceTimerFiresOnceAndGoesBackToThePool) {
    TimerMgr mgr;
    int fired = 0;
    int pooled = mgr.TimerPoolCount();
    // The four-argument form puts the play-once flag in front of the period; the other three
    // arguments keep their order.
    TimerHandle once = mgr.CreateTimer(true, 0.5f, true, false);
    EXPECT_EQ(mgr.TimerPoolCount(), pooled - 1);
    once.AddListener([&](TimerHandle t, float) {
        ++fired;
        // The handle passed to the listener is still valid during the last firing, so the timer
        // goes back to the pool after its listeners have run.
        EXPECT_TRUE(t.IsPlayOnce());
    });
    mgr.ScaleTick(0.5f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(mgr.TimerPoolCount(), pooled) << "back exactly once";
    EXPECT_FALSE(once) << "its handle is stale";
    // A second pass long enough for another period shows that the timer has left the list and is
    // not put into the pool twice.
    mgr.ScaleTick(1.0f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(mgr.TimerPoolCount(), pooled);
}

// The pass that finds a disposed running timer takes it back, so its return is delayed, while a
// stopped timer is on no list and returns inside Dispose. In each case the pool is back at its
// starting count after one pass, and a second pass changes nothing.
TEST(TimerMgr, DisposalInsideAndOutsideAPass) {
    struct Case {
        const char* name;
        bool insideListener;
        bool playing;
        bool inPoolBeforePass; // right after Dispose
    };
    const Case cases[] = {
        {"own listener", true, true, false},
        {"outside, running", false, true, false},
        {"outside, stopped", false, false, true},
    };
    for (const Case& c : cases) {
        TimerMgr mgr;
        int pooled = mgr.TimerPoolCount();
        int fired = 0;
        // Period 0 makes the timer due on any ordinary pass, so a missing call can only come from
        // the disposal.
        TimerHandle timer = mgr.CreateTimer(0.0f, c.playing, false);
        timer.AddListener([&](TimerHandle self, float) {
            ++fired;
            if (c.insideListener) {
                self.Dispose();
            }
        });
        if (!c.insideListener) {
            timer.Dispose();
            // Compares two truth values: whether the pool is already full again must match what
            // the case expects right after Dispose.
            EXPECT_EQ(mgr.TimerPoolCount() == pooled, c.inPoolBeforePass) << c.name;
        }
        mgr.ScaleTick(0.1f);
        EXPECT_EQ(fired, c.insideListener ? 1 : 0) << c.name;
        EXPECT_EQ(mgr.TimerPoolCount(), pooled) << c.name << ": in the pool after the pass";
        mgr.ScaleTick(0.1f);
        EXPECT_EQ(fired, c.insideListener ? 1 : 0) << c.name << ": fires no further";
        EXPECT_EQ(mgr.TimerPoolCount(), pooled) << c.name;
    }
}

// The same timer object serves one owner after another, so a handle must recognise that its turn
// is over. Through a stale handle, changes have no effect and queries give neutral answers: not
// playing, period 0.
TEST(TimerMgr, StaleHandleCannotActOnATimerHandedOutAgain) {
    TimerMgr mgr;
    TimerHandle old = mgr.CreateTimer(1.0f, false, false);
    Timer* raw = old.Get();
    old.SetUserData(std::string("mine"));
    old.Dispose();
    TimerHandle reused = mgr.CreateTimer(1.0f, true, false);
    // The rest of the test means something only if both handles refer to the same object, hence
    // the assertion that ends the test.
    ASSERT_EQ(reused.Get(), raw) << "the pool hands the same timer out again";
    EXPECT_FALSE(reused.UserData().has_value()) << "reset on the way out of the pool";

    int fired = 0;
    reused.AddListener([&](TimerHandle, float) { ++fired; });
    old.Dispose();
    old.ClearAllListener();
    old.SetPerTime(100.0f);
    // Adding 100 makes a leak visible in the count: 101 if this listener got onto the reused
    // timer, 0 if the stale ClearAllListener had removed the real one, and 1 when both calls were
    // ignored.
    old.AddListener([&](TimerHandle, float) { fired += 100; });
    EXPECT_FALSE(old.IsPlaying());
    EXPECT_EQ(old.PerTime(), 0.0f);
    EXPECT_TRUE(reused.IsPlaying());
    mgr.ScaleTick(1.0f);
    EXPECT_EQ(fired, 1);
}

// New timers go in at the front of the list, a place the running pass has already left behind. The
// first pass therefore gives b, a, and the next one late, b, a.
TEST(TimerMgr, TimerStartedDuringAPassIsFirstTickedInTheNext) {
    TimerMgr mgr;
    std::vector<std::string> order;
    TimerHandle late;
    TimerHandle a = mgr.CreateTimer(0.0f, true, false);
    a.AddListener([&](TimerHandle, float) {
        order.push_back("a");
        // An empty handle tests false, so the timer is created in the first pass alone; without
        // this check each firing would start another one.
        if (!late) {
            late = mgr.CreateTimer(0.0f, true, false);
            late.AddListener([&](TimerHandle, float) { order.push_back("late"); });
        }
    });
    TimerHandle b = mgr.CreateTimer(0.0f, true, false); // in front of a
    b.AddListener([&](TimerHandle, float) { order.push_back("b"); });
    mgr.ScaleTick(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a"}));
    order.clear();
    mgr.ScaleTick(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"late", "b", "a"})) << "inserted at the front";
}

TEST(TimerMgr, ListenerMayStopOrDisposeTheNextTimerInTheList) {
    TimerMgr mgr;
    std::vector<std::string> order;
    TimerHandle second = mgr.CreateTimer(0.0f, true, false);
    second.AddListener([&](TimerHandle, float) { order.push_back("second"); });
    // Created after second and so placed in front of it, which lets its listener act before the
    // pass gets there.
    TimerHandle first = mgr.CreateTimer(0.0f, true, false);
    first.AddListener([&](TimerHandle, float) {
        order.push_back("first");
        second.Dispose();
    });
    // Counted with both timers out of the pool, so the one disposed in the pass shows as plus one.
    // It is taken back by the very pass in which it was disposed.
    int pooled = mgr.TimerPoolCount();
    mgr.ScaleTick(0.1f);
    EXPECT_EQ(order, std::vector<std::string>{"first"});
    EXPECT_EQ(mgr.TimerPoolCount(), pooled + 1);
}

// Removing timers from the middle of the list must keep the newest-first order of those that stay.
// Of t0 to t5, disposing t1, t2 and t3 leaves t5, t4, t0; then t6 joins at the front and t4 goes,
// which leaves t6, t5, t0.
TEST(TimerMgr, OrderSurvivesManyDisposalsAndNewTimers) {
    TimerMgr mgr;
    std::vector<std::string> order;
    std::vector<TimerHandle> timers;
    auto add = [&](std::string name) {
        TimerHandle t = mgr.CreateTimer(0.0f, true, false);
        // The name is captured by value because the parameter is gone when add returns, long
        // before the first firing.
        t.AddListener([&order, name](TimerHandle, float) { order.push_back(name); });
        timers.push_back(t);
    };
    for (int i = 0; i < 6; ++i) {
        add("t" + std::to_string(i));
    }
    const int pooled = mgr.TimerPoolCount();
    for (int i = 1; i <= 3; ++i) {
        timers[i].Dispose(); // running: they go back to the pool on the next pass
    }
    mgr.ScaleTick(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"t5", "t4", "t0"}));
    EXPECT_EQ(mgr.TimerPoolCount(), pooled + 3);
    order.clear();
    add("t6");
    timers[4].Dispose();
    mgr.ScaleTick(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"t6", "t5", "t0"}));
}

// A chain may hold the same listener several times, and RemoveListener takes out one entry per
// call. So la counts 2 in the first pass, 1 in the second and 0 after its second removal, 3 in
// total, while lb fires in two passes before the chain is cleared.
TEST(TimerMgr, ListenerChain) {
    TimerMgr mgr;
    TimerHandle t = mgr.CreateTimer(0.0f, true, false);
    int a = 0, b = 0;
    OnTimerEvent la = [&](TimerHandle, float) { ++a; };
    OnTimerEvent lb = [&](TimerHandle, float) { ++b; };
    EXPECT_FALSE(t.ContainsEvent(OnTimerEvent{})) << "an absent listener is never contained";
    t.AddListener(la);
    t.AddListener(la);
    t.AddListener(lb);
    EXPECT_TRUE(t.ContainsEvent(la));
    mgr.ScaleTick(0.0f);
    EXPECT_EQ(a, 2) << "added twice, fires twice";
    t.RemoveListener(la);
    mgr.ScaleTick(0.0f);
    EXPECT_EQ(a, 3);
    t.RemoveListener(la);
    EXPECT_FALSE(t.ContainsEvent(la));
    t.ClearAllListener();
    mgr.ScaleTick(0.0f);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 2);
}

// A firing walks the chain it started with, even when its listeners replace that chain
// (or dispose of the timer) many times over.
TEST(TimerMgr, ListenerReplacesItsOwnChainWhileFiring) {
    TimerMgr mgr;
    TimerHandle t = mgr.CreateTimer(0.0f, true, false);
    std::vector<std::string> calls;
    OnTimerEvent tail = [&](TimerHandle, float) { calls.push_back("tail"); };
    OnTimerEvent added = [&](TimerHandle, float) { calls.push_back("added"); };
    // Declared ahead of its assignment so that the lambda can refer to head itself when it removes
    // it.
    OnTimerEvent head;
    head = [&](TimerHandle self, float) {
        calls.push_back("head");
        self.RemoveListener(head);
        // Twenty rounds of adding and removing build many successive chains while the first is
        // still being walked, so the walk must not depend on memory that these changes release or
        // reuse.
        for (int i = 0; i < 20; ++i) {
            self.AddListener(added);
            self.RemoveListener(added);
        }
        self.ClearAllListener();
        self.AddListener(tail);
        self.AddListener(added);
    };
    t.AddListener(head);
    t.AddListener(tail);
    mgr.ScaleTick(0.0f);
    // The tail here is the entry of the old chain; the tail and added put in by head wait for the
    // next pass.
    EXPECT_EQ(calls, (std::vector<std::string>{"head", "tail"}));
    calls.clear();
    mgr.ScaleTick(0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"tail", "added"}));

    // Created after t, so it fires first: the first tail in the expected list is its own, and the
    // following tail and added belong to t.
    TimerHandle once = mgr.CreateTimer(true, 0.0f, true, false);
    // Taken after once has left the pool, so its return shows as plus one.
    const int pooled = mgr.TimerPoolCount();
    once.AddListener([](TimerHandle self, float) {
        // Clearing and disposing in the first listener does not cut off the second one, because
        // the firing still walks the chain it began with.
        self.ClearAllListener();
        self.Dispose();
    });
    once.AddListener(tail);
    calls.clear();
    mgr.ScaleTick(0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"tail", "tail", "added"}));
    EXPECT_EQ(mgr.TimerPoolCount(), pooled + 1) << "back to the pool after its firing";
}

// A lone listener that replaces itself while it fires: the firing still calls only it, and
// from the next firing on only its replacement runs, once, however the chain went.
TEST(TimerMgr, LoneListenerReplacedWhileFiring) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything and get
        // the timer and both listeners as arguments.
        void (*replace)(TimerHandle self, const OnTimerEvent& me, const OnTimerEvent& other);
    };
    const Case cases[] = {
        {"removed, then the other added",
         [](TimerHandle self, const OnTimerEvent& me, const OnTimerEvent& other) {
             self.RemoveListener(me);
             self.AddListener(other);
         }},
        {"cleared, then the other added",
         [](TimerHandle self, const OnTimerEvent&, const OnTimerEvent& other) {
             self.ClearAllListener();
             self.AddListener(other);
         }},
        {"the other added, then removed",
         [](TimerHandle self, const OnTimerEvent& me, const OnTimerEvent& other) {
             self.AddListener(other);
             self.RemoveListener(me);
         }},
        {"back and forth, ending on the other",
         [](TimerHandle self, const OnTimerEvent& me, const OnTimerEvent& other) {
             // Each round removes me and puts it back, so it stands in the chain once after the
             // fifth; the clear then drops it and leaves the other alone.
             for (int i = 0; i < 5; ++i) {
                 self.RemoveListener(me);
                 self.AddListener(me);
             }
             self.ClearAllListener();
             self.AddListener(other);
         }},
    };
    for (const Case& c : cases) {
        TimerMgr mgr;
        TimerHandle t = mgr.CreateTimer(0.0f, true, false);
        std::vector<std::string> calls;
        OnTimerEvent other = [&calls](TimerHandle, float) { calls.push_back("other"); };
        OnTimerEvent me;
        me = [&](TimerHandle self, float) {
            calls.push_back("me");
            c.replace(self, me, other);
        };
        t.AddListener(me);
        mgr.ScaleTick(0.0f);
        EXPECT_EQ(calls, (std::vector<std::string>{"me"})) << c.name;
        // Two further passes show that the replacement is stable: a listener added twice would log
        // two entries per pass, and a surviving me would log itself and replace again.
        for (int tick = 0; tick < 2; ++tick) {
            calls.clear();
            mgr.ScaleTick(0.0f);
            EXPECT_EQ(calls, (std::vector<std::string>{"other"})) << c.name << ", tick " << tick;
        }
        EXPECT_TRUE(t.ContainsEvent(other)) << c.name;
        EXPECT_FALSE(t.ContainsEvent(me)) << c.name;
    }
}

// Many more timers than fit in one block of memory, made, partly handed back and made again:
// each keeps its own period, listener and user data.
TEST(TimerMgr, ManyTimersKeepTheirOwnState) {
    TimerMgr mgr;
    constexpr int kTimers = 25000;
    // Sized before any listener exists, since each one writes to its own element through a
    // reference to this vector.
    std::vector<int> fired(kTimers, 0);
    std::vector<TimerHandle> timers;
    timers.reserve(kTimers);
    auto make = [&](int i) {
        // The index selects a period of 0.25, 0.5 or 0.75, that is 1, 2 or 3 ticks of the loop
        // below.
        TimerHandle t = mgr.CreateTimer(0.25f * static_cast<float>(1 + i % 3), true, false);
        t.SetUserData(i);
        t.AddListener([&fired, i](TimerHandle, float) { ++fired[static_cast<std::size_t>(i)]; });
        return t;
    };
    for (int i = 0; i < kTimers; ++i) {
        timers.push_back(make(i));
    }
    for (int i = 0; i < kTimers; i += 2) {
        timers[static_cast<std::size_t>(i)].Dispose();
    }
    // With delta 0 no period here is reached, so this pass takes back the disposed half without
    // firing or advancing the others.
    mgr.ScaleTick(0.0f); // the disposed go back to the pool
    for (int i = 0; i < kTimers; i += 2) {
        // Made with the same index as before, so the slot keeps its period and expected count
        // although the timer behind it may have served another index.
        timers[static_cast<std::size_t>(i)] = make(i);
    }
    for (int tick = 0; tick < 6; ++tick) {
        mgr.ScaleTick(0.25f); // exact in binary: periods of 1, 2 and 3 ticks
    }
    for (int i = 0; i < kTimers; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // For i = 4 the period is 2 ticks, so it fires on ticks 2, 4 and 6: 6 / (1 + 1) = 3.
        ASSERT_EQ(fired[at], 6 / (1 + i % 3)) << "timer " << i;
        ASSERT_EQ(std::any_cast<int>(timers[at].UserData()), i) << "timer " << i;
    }
}

// A chain that a listener replaces is freed as soon as no firing can still read it: at once
// when its timer is not firing, else when that firing ends, even if the timer's listener ticks
// the other list meanwhile. A listener's captures go with its chain.
TEST(TimerMgr, AReplacedChainIsFreedOnceNoFiringReadsIt) {
    // Logs the moment its last owner goes away, which makes the release of a chain visible in the
    // same log as the calls.
    struct Released {
        std::vector<std::string>* log;
        ~Released() { log->push_back("a released"); }
    };
    // The listeners keep a pointer to this object, so it has to stay in place while its timers
    // run. Each case drops the first chain of a during the pass, while log still exists.
    struct World {
        TimerMgr mgr;
        std::vector<std::string> log;
        TimerHandle a;
        std::vector<TimerHandle> others;
        void (*inA)(World&) = nullptr;

        // `a` logs around what the case does in its first firing; only its chain holds what
        // it captured.
        void StartA() {
            a = mgr.CreateTimer(0.0f, true, false);
            // The local pointer ends with this function, which leaves the one captured by the
            // listener to decide when the entry is logged.
            auto released = std::make_shared<Released>(&log);
            // The flag lives in the listener and changes between calls, hence mutable; it limits
            // the case's action to the first firing.
            a.AddListener([this, released, first = true](TimerHandle, float) mutable {
                log.push_back("a");
                if (first) {
                    first = false;
                    inA(*this);
                }
                // Written after the action, so the log tells a release in the middle of the firing
                // from one after it.
                log.push_back("a done");
            });
        }
        void Start(const char* name, bool unscaled, void (*then)(World&)) {
            TimerHandle t = mgr.CreateTimer(0.0f, true, unscaled);
            t.AddListener([this, name, then](TimerHandle, float) {
                log.push_back(name);
                then(*this);
            });
            others.push_back(t);
        }
    };
    struct Case {
        const char* name;
        void (*setUp)(World&); // starts `a` among the others; the newest fires first
        void (*inA)(World&);
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"by its own listener, before the next timer fires",
         [](World& w) {
             // Started before a and therefore fired after it, so its entry shows that the release
             // does not wait for the end of the pass.
             w.Start("next", false, [](World&) {});
             w.StartA();
         },
         [](World& w) {
             // The chain being cleared is the one now firing, so its release has to wait until
             // after "a done".
             w.a.ClearAllListener();
             w.a.AddListener([](TimerHandle, float) {});
         },
         {"a", "a done", "a released", "next"}},
        {"by a timer of the same list firing before it",
         [](World& w) {
             w.StartA();
             w.Start("first", false, [](World& w) {
                 // At this point a is not firing, so its chain goes inside this call, between the
                 // two entries of first. With no listener left, a logs nothing when the pass
                 // reaches it.
                 w.a.ClearAllListener();
                 w.log.push_back("first done");
             });
         },
         [](World&) {},
         {"first", "a released", "first done"}},
        {"by a timer of the other list, ticked from its listener",
         [](World& w) {
             w.StartA();
             // Runs in a nested pass over the other list while a is still firing further out. The
             // end of the inner firing must not release the chain, so "a released" comes after "a
             // done".
             w.Start("other", true, [](World& w) { w.a.ClearAllListener(); });
         },
         [](World& w) { w.mgr.UnScaleTick(0.0f); },
         {"a", "other", "a done", "a released"}},
    };
    for (const Case& c : cases) {
        World w;
        w.inA = c.inA;
        c.setUp(w);
        w.mgr.ScaleTick(0.0f);
        EXPECT_EQ(w.log, c.expected) << c.name;
    }
}

// Stopped timers leave holes among the running ones, and disposed ones wait there for the next
// pass: a pass steps over both whatever the delta, infinite or NaN. A timer of NaN period fires
// on every pass.
TEST(TimerMgr, HolesAndDisposedTimersUnderEveryDelta) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float delta;
        bool runningFires;
    };
    const Case cases[] = {
        {"the period", 1.0f, true}, {"less than the period", 0.5f, false}, {"infinite", kInf, true},
        {"NaN", kNaN, true},        {"minus infinite", -kInf, false},
    };
    TimerMgr& mgr = TimerMgr::Instance(); // the one that timers outside the pool run on
    for (const Case& c : cases) {
        int running = 0;
        int nanPeriod = 0;
        int gone = 0;
        // Built directly, a timer takes the play-once flag, the period and the ignore-scale flag.
        // It has no flag for running, so it needs Start.
        Timer kept(false, 1.0f, false);
        kept.AddListener([&](TimerHandle, float) { ++running; });
        kept.Start();
        Timer nan(false, kNaN, false);
        nan.AddListener([&](TimerHandle, float) { ++nanPeriod; });
        nan.Start();
        {
            Timer stopped(false, 0.0f, false);
            stopped.AddListener([&](TimerHandle, float) { ++gone; });
            stopped.Start();
        } // its place stays a hole until a pass
        TimerHandle disposed = mgr.CreateTimer(0.0f, true, false);
        disposed.AddListener([&](TimerHandle, float) { ++gone; });
        disposed.Dispose(); // running: the next pass takes it back
        // Counted after Dispose but before the pass, while the disposed timer is still out of the
        // pool.
        const int pooled = mgr.TimerPoolCount();

        mgr.ScaleTick(c.delta);
        EXPECT_EQ(running, c.runningFires ? 1 : 0) << c.name;
        EXPECT_EQ(nanPeriod, 1) << c.name;
        // Both timers behind this counter have period 0, so a delta such as 0.5 would fire them if
        // the pass did not step over them.
        EXPECT_EQ(gone, 0) << c.name;
        EXPECT_EQ(mgr.TimerPoolCount(), pooled + 1) << c.name << ": the disposed timer went back";
        EXPECT_TRUE(nan.IsPlaying()) << c.name;
    }
}

// Listeners come and go on another thread while the ticking thread fires the timer.
TEST(TimerMgr, ListenersChangedFromAnotherThreadWhileFiring) {
    TimerMgr mgr;
    TimerHandle t = mgr.CreateTimer(0.0f, true, false);
    std::atomic<int> fired{0};
    OnTimerEvent counted = [&fired](TimerHandle, float) { fired.fetch_add(1, std::memory_order_relaxed); };
    constexpr int kChanges = 400;
    std::atomic<bool> done{false};
    std::thread other([&] {
        for (int i = 0; i < kChanges; ++i) {
            OnTimerEvent passing = [](TimerHandle, float) {};
            t.AddListener(passing);
            t.AddListener(counted);
            t.RemoveListener(passing);
        }
        // Set with release and read with acquire, so when the loop below ends, the changes made by
        // the thread are visible to the ticking one.
        done.store(true, std::memory_order_release);
    });
    while (!done.load(std::memory_order_acquire)) {
        mgr.ScaleTick(0.0f);
    }
    other.join();
    // How often it fired during the race depends on scheduling, so the count starts afresh; one
    // pass then fires each of the 400 entries once.
    fired.store(0);
    mgr.ScaleTick(0.0f);
    EXPECT_EQ(fired.load(), kChanges);
}

// The first period ends in pass 2 at 0.5 + 0.5 = 1 s in spite of the change. The next one uses 3 s
// and ends after three passes of 1 s, in pass 5.
TEST(TimerMgr, PeriodChangeTakesEffectWhenTheNextPeriodStarts) {
    TimerMgr mgr;
    std::vector<int> ticks;
    int tick = 0;
    TimerHandle t = mgr.CreateTimer(1.0f, true, false);
    t.AddListener([&](TimerHandle, float) { ticks.push_back(tick); });
    ++tick;
    mgr.ScaleTick(0.5f);
    t.SetPerTime(3.0f); // the current period still ends after 1 s
    ++tick;
    mgr.ScaleTick(0.5f);
    for (int i = 0; i < 3; ++i) {
        ++tick;
        mgr.ScaleTick(1.0f);
    }
    EXPECT_EQ(ticks, (std::vector<int>{2, 5}));
}

TEST(TimerMgr, StartOnlyWhenStoppedAndNaNDeltaFires) {
    TimerMgr mgr;
    int fired = 0;
    TimerHandle t = mgr.CreateTimer(1.0f, false, false);
    t.AddListener([&](TimerHandle, float) { ++fired; });
    mgr.ScaleTick(5.0f);
    EXPECT_EQ(fired, 0) << "not started";
    t.Start();
    mgr.ScaleTick(0.5f);
    // If this call began the countdown again, the next half second would reach only 0.5 of 1 and
    // the count would stay 0.
    t.Start(); // no restart of the countdown
    mgr.ScaleTick(0.5f);
    EXPECT_EQ(fired, 1);
    mgr.ScaleTick(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(fired, 2);
}

// Such timers run on the shared instance, whose pool other tests use too, so its count is compared
// with the one at the start and not with a fixed number.
TEST(TimerMgr, TimerOutsideThePoolBelongsToItsOwner) {
    TimerMgr& mgr = TimerMgr::Instance();
    int pooled = mgr.TimerPoolCount();
    int fired = 0;
    {
        Timer own(false, 0.5f, false);
        own.AddListener([&](TimerHandle, float) { ++fired; });
        own.Start();
        mgr.ScaleTick(0.5f);
        EXPECT_EQ(fired, 1);
    } // destroyed while running: it leaves the list
    mgr.ScaleTick(0.5f);
    EXPECT_EQ(fired, 1);

    // After its single firing the timer is disposed and off the list, but the object itself stays
    // alive until the end of this scope and can still be asked for its state.
    Timer once(true, 0.0f, false);
    once.AddListener([&](TimerHandle, float) { ++fired; });
    once.Start();
    mgr.ScaleTick(0.1f);
    EXPECT_EQ(fired, 2);
    EXPECT_TRUE(once.IsDispose());
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_EQ(mgr.TimerPoolCount(), pooled) << "never enters the pool";
    // Created before the call so that it catches the message; starting a disposed timer is
    // reported in the log.
    log::Capture capture;
    once.Start(); // its node was dropped
    EXPECT_TRUE(capture.Contains("TimerMgr._AddToPlayerList : "));
}

// Two threads add 300 listeners each while a third removes the 300 put in beforehand, all on one
// chain. A lost addition would bring the final count below 600, and a lost removal would leave an
// entry that ContainsEvent finds.
TEST(TimerMgr, ListenerChangesFromSeveralThreadsAreNeverLost) {
    TimerMgr mgr;
    TimerHandle t = mgr.CreateTimer(0.0f, true, false);
    constexpr int kPerThread = 300;
    std::vector<OnTimerEvent> removed(kPerThread);
    for (auto& l : removed) {
        l = [](TimerHandle, float) {};
        t.AddListener(l);
    }
    std::atomic<int> fired{0};
    auto add = [&] {
        for (int i = 0; i < kPerThread; ++i) {
            t.AddListener([&fired](TimerHandle, float) { fired.fetch_add(1, std::memory_order_relaxed); });
        }
    };
    std::thread a(add), b(add);
    std::thread c([&] {
        for (auto& l : removed) {
            t.RemoveListener(l);
        }
    });
    a.join();
    b.join();
    c.join();
    // Fired after the three joins, so the single pass sees the finished chain and the count is
    // exact.
    mgr.ScaleTick(0.0f);
    EXPECT_EQ(fired.load(), 2 * kPerThread);
    for (auto& l : removed) {
        EXPECT_FALSE(t.ContainsEvent(l));
    }
}

} // namespace
} // namespace vor
