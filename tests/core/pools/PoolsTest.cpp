#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/pools/DisposeObject.h"
#include "core/pools/ListPool.h"
#include "core/pools/LuaFrameworkObjectPool.h"
#include "core/pools/ObjectPool.h"
#include "core/pools/UtilsObjectPool.h"
#include "platform/log/Log.h"

namespace vor {
namespace {

struct Item {
    static inline int made = 0;
    Item() { id = ++made; }
    int id = 0;
    int value = 0;
};

// ---- ObjectPool ----

TEST(ObjectPool, GrowsByItsGrowSizeWhenAllAreOut) {
    struct Case {
        int size, grow;
        int handedOut;   // allocations that succeed
        int lengthAfter; // Length after them
    };
    const Case cases[] = {
        {0, 20, 45, 60},               // 20, then 20 more, then 20 more
        {5, 20, 5, 5},   {3, 0, 3, 3}, // never grows
        {3, -1, 3, 3},   {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ObjectPool<Item> pool(c.size, c.grow);
        for (int i = 0; i < c.handedOut; ++i) {
            ASSERT_TRUE(pool.Allocate()) << c.size << "/" << c.grow << " #" << i;
        }
        EXPECT_EQ(pool.Length(), c.lengthAfter);
        EXPECT_EQ(pool.Allocated(), c.handedOut);
        EXPECT_EQ(pool.Available(), c.lengthAfter - c.handedOut);
        if (c.grow < 1) {
            EXPECT_FALSE(pool.Allocate()) << "exhausted";
        }
    }
}

TEST(ObjectPool, ReleasedObjectIsHandedOutNextAndOldHandlesGoStale) {
    ObjectPool<Item> pool(4);
    auto a = pool.Allocate();
    auto b = pool.Allocate();
    Item* first = a.Get();
    a->value = 7;
    pool.Release(a);
    EXPECT_FALSE(a) << "a released handle reads as absent";
    EXPECT_EQ(pool.Allocated(), 1);
    auto c = pool.Allocate();
    EXPECT_EQ(c.Get(), first);
    EXPECT_EQ(c->value, 7) << "the slot keeps its object";
    EXPECT_TRUE(b);

    log::Capture capture;
    pool.Release(a); // stale: the object is out again, but not through this handle
    EXPECT_TRUE(capture.Contains("ObjectPool.Release : "));
    EXPECT_TRUE(c);
    EXPECT_EQ(pool.Allocated(), 2);
}

TEST(ObjectPool, ReleaseOfAnObjectNotOutOrTwiceIsRefused) {
    ObjectPool<Item> pool(2);
    auto a = pool.Allocate();
    pool.Release(a);
    struct Case {
        const char* what;
        ObjectPool<Item>::Handle handle;
    };
    const Case cases[] = {{"twice", a}, {"empty handle", {}}};
    for (const Case& c : cases) {
        log::Capture capture;
        pool.Release(c.handle);
        EXPECT_EQ(capture.Count(log::Level::Error), 1u) << c.what;
        EXPECT_EQ(pool.Allocated(), 0) << c.what;
    }
}

TEST(ObjectPool, OutOfOrderReleaseNeverDuplicatesAnObject) {
    ObjectPool<Item> pool(3, 0);
    auto a = pool.Allocate();
    auto b = pool.Allocate();
    auto c = pool.Allocate();
    Item* pa = a.Get();
    pool.Release(a); // not the last one out
    auto x = pool.Allocate();
    EXPECT_EQ(x.Get(), pa);
    EXPECT_FALSE(pool.Allocate()) << "b and c are still out";
    EXPECT_TRUE(b);
    EXPECT_TRUE(c);
    EXPECT_NE(b.Get(), c.Get());
}

TEST(ObjectPool, ReleaseWithNothingOutDoesNothing) {
    ObjectPool<Item> pool(2);
    auto a = pool.Allocate();
    pool.Reset(); // every slot new, none out
    log::Capture capture;
    pool.Release(a); // still out from before the reset, but the index is 0
    EXPECT_EQ(pool.Allocated(), 0);
    EXPECT_TRUE(a) << "the holder keeps its object";
    EXPECT_TRUE(capture.Errors().empty());
}

TEST(ObjectPool, ResetMakesNewObjectsAllFree) {
    ObjectPool<Item> pool(3);
    auto a = pool.Allocate();
    auto b = pool.Allocate();
    pool.Release(b);
    int before = Item::made;
    pool.Reset();
    EXPECT_EQ(Item::made, before + 3);
    EXPECT_EQ(pool.Length(), 3);
    EXPECT_EQ(pool.Allocated(), 0);
    EXPECT_FALSE(b);
    EXPECT_TRUE(a);
    EXPECT_GT(pool.Allocate()->id, before);
}

TEST(ObjectPool, ShrinkingWithCopyKeepsFirstSlotsAndIndex) {
    ObjectPool<Item> pool(6);
    std::vector<ObjectPool<Item>::Handle> out;
    for (int i = 0; i < 5; ++i) {
        out.push_back(pool.Allocate());
    }
    int before = Item::made;
    Item* second = out[1].Get();
    pool.Resize(3, true);
    EXPECT_EQ(Item::made, before) << "no new objects";
    EXPECT_EQ(pool.Length(), 3);
    EXPECT_EQ(pool.Allocated(), 5) << "Allocated may exceed Length";
    EXPECT_EQ(out[1].Get(), second);
    EXPECT_TRUE(out[4]) << "an object cut from the slots stays its holder's";

    pool.Release(out[4]); // no slot for it
    pool.Release(out[3]);
    EXPECT_EQ(pool.Allocated(), 3);
    auto next = pool.Allocate(); // grows by 20 with copying
    EXPECT_EQ(pool.Length(), 23);
    EXPECT_TRUE(next);
}

TEST(ObjectPool, GrowingWithCopyAddsNewObjectsBehindTheOld) {
    ObjectPool<Item> pool(2);
    auto a = pool.Allocate();
    Item* pa = a.Get();
    int before = Item::made;
    pool.Resize(5, true);
    EXPECT_EQ(Item::made, before + 3);
    EXPECT_EQ(a.Get(), pa);
    pool.Resize(4, false);
    EXPECT_EQ(Item::made, before + 7);
    EXPECT_EQ(pool.Allocated(), 1);
    log::Capture capture;
    pool.Resize(-1, false);
    EXPECT_TRUE(capture.Contains("ObjectPool.Resize : "));
    EXPECT_EQ(pool.Length(), 4);
}

// ---- Utils::ObjectPool ----

TEST(UtilsObjectPool, InitFillsAndGetRunsResetOnlyOnPooledObjects) {
    struct Case {
        int size;
        bool withCreate;
    };
    for (const Case& c : {Case{0, false}, Case{3, false}, Case{2, true}}) {
        int resets = 0, created = 0;
        Utils::ObjectPool<Item> pool;
        Utils::ObjectPool<Item>::CreateFunc create;
        if (c.withCreate) {
            create = [&] {
                ++created;
                auto item = std::make_unique<Item>();
                item->value = 99;
                return item;
            };
        }
        pool.Init(c.size, create, [&](Item&) { ++resets; });
        EXPECT_EQ(pool.Count(), c.size);
        EXPECT_EQ(resets, 0) << "Init runs no reset";
        EXPECT_EQ(created, c.withCreate ? c.size : 0);

        for (int i = 0; i < c.size; ++i) {
            ASSERT_TRUE(pool.GetObject());
        }
        EXPECT_EQ(resets, c.size);
        auto fresh = pool.GetObject(); // empty: made, not reset
        EXPECT_EQ(resets, c.size);
        EXPECT_EQ(fresh->value, c.withCreate ? 99 : 0);

        pool.Store(std::move(fresh));
        pool.Store(nullptr); // ignored
        EXPECT_EQ(resets, c.size + 1);
        EXPECT_EQ(pool.Count(), 1);
    }
}

TEST(UtilsObjectPool, LastStoredComesOutFirst) {
    Utils::ObjectPool<Item> pool;
    pool.Init(0, nullptr, nullptr);
    auto a = std::make_unique<Item>();
    auto b = std::make_unique<Item>();
    Item* pa = a.get();
    Item* pb = b.get();
    pool.Store(std::move(a));
    pool.Store(std::move(b));
    EXPECT_EQ(pool.GetIter(), (std::vector<Item*>{pb, pa}));
    EXPECT_EQ(pool.GetObject().get(), pb);
    pool.Clear();
    EXPECT_EQ(pool.Count(), 0);
}

TEST(UtilsObjectPool, UseBeforeInitIsAnErrorExceptReads) {
    Utils::ObjectPool<Item> pool;
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_TRUE(pool.GetIter().empty());
    pool.Clear();
    log::Capture capture;
    EXPECT_EQ(pool.GetObject(), nullptr);
    pool.Store(std::make_unique<Item>());
    EXPECT_EQ(capture.Count(log::Level::Error), 2u);
    EXPECT_TRUE(capture.Contains("ObjectPool.GetObject : the pool is not initialised"));
}

// ---- Utils::ListPool ----

TEST(ListPool, CapacityRoundsUpToPowersOfTwoBelow1024) {
    struct Case {
        int size;
        std::size_t capacity;
    };
    for (const Case& c : {Case{100, 128}, Case{1, 1}, Case{1023, 1024}, Case{1024, 1024}, Case{1500, 1500}}) {
        auto list = Utils::ListPool<double>::Get(c.size);
        EXPECT_EQ(list->capacity(), c.capacity) << c.size;
        // Back with its capacity: the pool must not hand it out for a smaller ask unchanged.
        list->shrink_to_fit();
        Utils::ListPool<double>::Release(std::move(list));
    }
}

TEST(ListPool, ReleasedListComesBackEmpty) {
    auto list = Utils::ListPool<float>::Get();
    list->assign({1.0f, 2.0f});
    float* data = list->data();
    Utils::ListPool<float>::Release(std::move(list));
    auto again = Utils::ListPool<float>::Get();
    EXPECT_TRUE(again->empty());
    EXPECT_EQ(again->data(), data) << "the same list, reused";
}

// ---- LuaFramework::ObjectPool ----

TEST(LuaFrameworkObjectPool, ActionsRunOnGetAndReleaseAndEmptyGetIsRefused) {
    std::vector<int> log;
    LuaFramework::ObjectPool<Item> pool([&](Item& i) { log.push_back(i.value); },
                                        [&](Item& i) { log.push_back(-i.value); });
    auto item = std::make_unique<Item>();
    item->value = 4;
    pool.Release(std::move(item));
    EXPECT_EQ(pool.countInactive(), 1);
    auto got = pool.Get();
    EXPECT_EQ(got->value, 4);
    EXPECT_EQ(log, (std::vector<int>{-4, 4}));
    log::Capture capture;
    EXPECT_EQ(pool.Get(), nullptr);
    EXPECT_TRUE(capture.Contains("ObjectPool.Get : the pool is empty"));
}

// ---- Utils::DisposeObject ----

TEST(DisposeObject, ReleaseHookRunsOnce) {
    struct Counted : Utils::DisposeObject {
        std::vector<bool> frees;
        void OnFree(bool isManual) override { frees.push_back(isManual); }
        void Reclaim() { ReleaseOnReclaim(); }
    };
    Counted manual;
    manual.Dispose();
    manual.Dispose();
    manual.Reclaim();
    EXPECT_EQ(manual.frees, std::vector<bool>{true});
    EXPECT_TRUE(manual.IsDispose());

    Counted reclaimed;
    reclaimed.Reclaim();
    reclaimed.Dispose();
    EXPECT_EQ(reclaimed.frees, std::vector<bool>{false});
}

} // namespace
} // namespace vor
