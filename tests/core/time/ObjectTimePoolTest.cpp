/*
 * Follows pooled objects through use, idleness and reuse under a clock the test controls. An
 * object given back is parked as idle under its hash key, where a request for that key gets the
 * same object again. After 30 seconds, or when the idle cap is hit, it gets OnDestroy and joins
 * the blank objects, or is dropped if that store is full. Expiry hangs on a TimerMgr timer, so a
 * frame must move the clock and then tick the manager.
 */
#include "core/time/ObjectTimePool.h"
#include "core/time/TimerMgr.h"
#include "platform/engine/core/Engine.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

namespace {
using vor::TimerMgr;
using vor::Utils::ITimePoolObj;
using vor::Utils::ObjectTimePool;
using vor::Utils::TimeObjState;

// The counter is static and so spans pools and tests, which is why it is zeroed before it is used.
// OnDestroy marks the end of idleness, not of the C++ object, which may live on as a blank one.
struct Item : ITimePoolObj<int> {
    static inline int destroyed = 0;
    int key = 0;
    int GetHashKey() override { return key; }
    void OnDestroy() override { ++destroyed; }
};
using Pool = ObjectTimePool<Item, int>;

// Real time is the engine's injectable clock; frames tick the unscaled timers.
class ObjectTimePoolTest : public ::testing::Test {
protected:
    double now = 100.0;
    void SetUp() override {
        vor::engine::Engine::Reset();
        vor::engine::Time::SetRealClock([this] { return now; });
        Item::destroyed = 0;
    }
    // The clock lambda holds `this`, so it must be unhooked before the fixture dies.
    void TearDown() override { vor::engine::Time::SetRealClock(nullptr); }
    void Frame(double seconds) {
        now += seconds;
        TimerMgr::Instance().UnScaleTick(static_cast<float>(seconds));
    }
    // The pool files an object under GetHashKey() when it is given back, so the key has to be set
    // by then; nothing in Item copies the one passed to Create.
    static std::unique_ptr<Item> Make(Pool& pool, int key) {
        auto item = pool.Create(key);
        item->key = key;
        return item;
    }
};

TEST_F(ObjectTimePoolTest, ParkedObjectComesBackForItsKey) {
    Pool pool(-1, -1, -1);
    auto item = Make(pool, 7);
    // The plain pointer stays valid after the move below, as the pool owns the object while it is
    // parked.
    Item* raw = item.get();
    EXPECT_TRUE(item->IsUsed());
    pool.Destroy(std::move(item));
    EXPECT_TRUE(pool.IsNoDestroy(7));
    EXPECT_EQ(raw->State, TimeObjState::to_NotUsed);
    EXPECT_EQ(pool.GetNotUsedListCount(), 1);
    auto again = pool.Create(7);
    EXPECT_EQ(again.get(), raw);
    EXPECT_TRUE(again->IsUsed());
    EXPECT_FALSE(pool.IsNoDestroy(7));
    auto other = pool.Create(8);
    EXPECT_NE(other.get(), raw) << "another key gets a blank object";
    EXPECT_EQ(Item::destroyed, 0);
}

TEST_F(ObjectTimePoolTest, IdleCapMovesTheOldestIntoThePool) {
    struct Case {
        int maxNotUsed;
        int parked;
        int idle;
        int blank;
        int destroyed;
    };
    // With a cap of 2 and keys 1, 2, 3, parking 3 pushes key 1 out: idle 2, blank 1, one
    // OnDestroy.
    const Case cases[] = {
        {0, 1, 0, 1, 1},  // nothing is ever kept idle
        {2, 3, 2, 1, 1},  // the third parking moves the oldest out first
        {-1, 5, 5, 0, 0}, // no limit
    };
    for (const auto& c : cases) {
        Item::destroyed = 0;
        Pool pool(-1, c.maxNotUsed, -1);
        for (int k = 1; k <= c.parked; ++k) {
            pool.Destroy(Make(pool, k));
        }
        EXPECT_EQ(pool.GetNotUsedListCount(), c.idle) << c.maxNotUsed;
        EXPECT_EQ(pool.GetPoolCount(), c.blank) << c.maxNotUsed;
        EXPECT_EQ(Item::destroyed, c.destroyed) << c.maxNotUsed;
        if (c.maxNotUsed == 2) {
            EXPECT_FALSE(pool.IsNoDestroy(1)) << "the oldest went";
            EXPECT_TRUE(pool.IsNoDestroy(2) && pool.IsNoDestroy(3));
        }
    }
}

TEST_F(ObjectTimePoolTest, IdleObjectsExpireAfterThirtySecondsOfRealTime) {
    Pool pool(-1, -1, -1);
    pool.Destroy(Make(pool, 1)); // parked at t = 100
    Frame(10);
    pool.Destroy(Make(pool, 2)); // parked at t = 110
    Frame(19.5);                 // t = 129.5
    EXPECT_EQ(pool.GetNotUsedListCount(), 2);
    Frame(0.5); // t = 130: the first frame at t + 30
    EXPECT_FALSE(pool.IsNoDestroy(1));
    EXPECT_TRUE(pool.IsNoDestroy(2));
    EXPECT_EQ(pool.GetPoolCount(), 1);
    // t = 140 is 110 + 30, so the second object goes too.
    Frame(10);
    EXPECT_EQ(pool.GetNotUsedListCount(), 0);
    EXPECT_EQ(pool.GetPoolCount(), 2);
    auto blank = pool.Create(1);
    EXPECT_EQ(blank->State, TimeObjState::to_Used);
    EXPECT_EQ(blank->UsedTime, static_cast<float>(now));
}

TEST_F(ObjectTimePoolTest, LoopCountBoundsEachPass) {
    Pool pool(-1, -1, 1);
    for (int k = 1; k <= 3; ++k) {
        pool.Destroy(Make(pool, k));
    }
    // All three are past their 30 seconds, but the third constructor argument limits a pass to one
    // object, so the others wait for later frames.
    Frame(40);
    EXPECT_EQ(pool.GetNotUsedListCount(), 2) << "one object per frame";
    Frame(0.01);
    EXPECT_EQ(pool.GetNotUsedListCount(), 1);
    Frame(0.01);
    EXPECT_EQ(pool.GetNotUsedListCount(), 0);
}

TEST_F(ObjectTimePoolTest, FullPoolDropsObjects) {
    Pool pool(0, -1, -1);
    EXPECT_EQ(pool.PoolMaxCnt(), 0);
    pool.Destroy(Make(pool, 1));
    pool.Destroy(Make(pool, 2));
    Frame(31);
    EXPECT_EQ(pool.GetNotUsedListCount(), 0);
    EXPECT_EQ(pool.GetPoolCount(), 0) << "every object that leaves idleness is dropped";
    EXPECT_EQ(Item::destroyed, 2);
}

TEST_F(ObjectTimePoolTest, ClearAndDuplicateKeys) {
    Pool pool(-1, -1, -1);
    pool.Destroy(Make(pool, 1));
    pool.Destroy(Make(pool, 2));
    vor::log::Capture capture;
    auto twin = pool.Create(99); // a blank object that its owner keys like an idle one
    twin->key = 2;
    // Key 2 is held by an idle object, so the twin skips idleness and becomes the first blank one.
    // Clear(false) then adds the two idle ones, 1 + 2 = 3, while Clear(true) empties both stores.
    pool.Destroy(std::move(twin));
    EXPECT_TRUE(capture.Contains("ObjectTimePool.Destroy : an idle object already has this key"));
    EXPECT_EQ(pool.GetNotUsedListCount(), 2);
    EXPECT_EQ(pool.GetPoolCount(), 1);
    pool.Clear(false);
    EXPECT_EQ(pool.GetNotUsedListCount(), 0);
    EXPECT_EQ(pool.GetPoolCount(), 3);
    pool.Destroy(Make(pool, 5));
    pool.Clear(true);
    EXPECT_EQ(pool.GetPoolCount(), 0);
    EXPECT_EQ(pool.GetNotUsedListCount(), 0);
}

TEST_F(ObjectTimePoolTest, DisposedPoolStopsItsTimer) {
    auto pool = std::make_unique<Pool>(-1, -1, -1);
    pool->Destroy(Make(*pool, 1));
    pool->Dispose();
    Frame(40);
    EXPECT_EQ(pool->GetNotUsedListCount(), 1) << "no expiry after the release";
    pool.reset();
    Frame(1); // a released pool leaves no live listener behind
}

TEST_F(ObjectTimePoolTest, ReleasedPoolGivesItsTimerBack) {
    Frame(0); // settle timers other tests left running
    const int waiting = TimerMgr::Instance().TimerPoolCount();
    for (bool manual : {true, false}) {
        auto pool = std::make_unique<Pool>(-1, -1, -1);
        // Building a pool takes one waiting timer out of the manager. In the manual case the
        // destructor runs after Dispose and must not hand the timer back again, or the count would
        // end above `waiting`.
        EXPECT_EQ(TimerMgr::Instance().TimerPoolCount(), waiting - 1);
        if (manual) {
            pool->Dispose();
        }
        pool.reset();
        Frame(0);
        EXPECT_EQ(TimerMgr::Instance().TimerPoolCount(), waiting) << (manual ? "disposed" : "dropped");
    }
}

} // namespace
