// The element-list pools: which list a pull hands out, what a push keeps, and what the
// collections drop after idle periods.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIRoot.h"
#include "tests/ui/support/PoolFixture.h"

namespace vor {
namespace {

using engine::Vector3;
using List = ui::ElementListPtr<Vector3>;

class CachedGeometriesTest : public test::PoolFixture {
protected:
    static List Make(int length) { return length < 0 ? nullptr : std::make_unique<ui::ElementList<Vector3>>(length); }

    // Pools `count` lists of each length; answers the addresses, by length, last pushed first.
    static std::vector<const void*> Fill(int length, int count) {
        std::vector<const void*> pushed;
        for (int i = 0; i < count; ++i) {
            List list = Make(length);
            pushed.push_back(list.get());
            CachedGeometries::PushToCachedVector3s(list);
        }
        return pushed;
    }

    static int PoolCount(int length) {
        auto* pool = CachedGeometries::vector3s().Find(length);
        return pool ? pool->Count() : -1; // -1: no pool of that length
    }
};

TEST_F(CachedGeometriesTest, PullTakesTheFirstPooledLengthThatFits) {
    struct Case {
        std::string name;
        std::vector<std::pair<int, int>> pools; // length, lists (0: registered and empty)
        int callerLength;                       // -1: no list, 0: a list without a buffer
        int count;
        int expectLength; // of the caller's buffer afterwards; -1: no list
        int takenFrom;    // the pooled length whose list the caller now holds; 0: its own or a new one
        std::vector<std::pair<int, int>> after; // pool counts afterwards (-1: no pool)
    };
    const std::vector<Case> cases = {
        {"100 from 64 and 128", {{64, 1}, {128, 1}}, -1, 100, 128, 128, {{64, 1}, {128, 0}}},
        {"a 128 buffer is kept", {{128, 1}, {256, 1}}, 128, 100, 128, 0, {{128, 1}, {256, 1}}},
        {"an empty 128 pool is not replaced by 256", {{128, 0}, {256, 1}}, 0, 100, 128, 0, {{128, 0}, {256, 1}}},
        {"a 40 pool leaves at its emptying pull", {{40, 1}, {64, 1}}, -1, 33, 40, 40, {{40, -1}, {64, 1}}},
        {"a pull of 0 takes the smallest length", {{32, 1}, {64, 1}}, -1, 0, 32, 32, {{32, 0}, {64, 1}}},
        {"a pull of 0 with nothing pooled makes a list", {}, -1, 0, 0, 0, {}},
        {"a pull of 1 gets the smallest buffer", {}, 0, 1, 32, 0, {}},
        {"a shorter caller buffer goes back to its pool", {{64, 1}}, 32, 50, 64, 64, {{32, 1}, {64, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CachedGeometries::Destroy();
        std::vector<std::pair<int, const void*>> tops;
        for (auto [length, count] : c.pools) {
            if (count == 0) { // registered, then emptied
                Fill(length, 1);
                CachedGeometries::vector3s().Find(length)->pool.clear();
            } else {
                tops.emplace_back(length, Fill(length, count).back());
            }
        }
        List caller = Make(c.callerLength);
        const void* own = caller.get();
        CachedGeometries::PullFromCachedGeometries(c.count, caller);
        ASSERT_EQ(caller ? caller->bufferLength() : -1, c.expectLength);
        ASSERT_TRUE(caller);
        EXPECT_EQ(caller->size, 0);
        if (c.takenFrom != 0) {
            const auto top = std::find_if(tops.begin(), tops.end(), [&](auto& t) { return t.first == c.takenFrom; });
            EXPECT_EQ(caller.get(), top->second);
        } else if (own != nullptr) {
            EXPECT_EQ(caller.get(), own);
        }
        for (auto [length, count] : c.after) {
            EXPECT_EQ(PoolCount(length), count) << "length " << length;
        }
    }
}

TEST_F(CachedGeometriesTest, AGeometryPullsAllFourListsAndGivesThemAllBack) {
    ui::UIGeometry geometry;
    CachedGeometries::PullFromCachedGeometries(0, geometry); // enabled: the lists exist
    CachedGeometries::PullFromCachedGeometries(40, geometry);
    ASSERT_TRUE(geometry.verts && geometry.uvs && geometry.cols && geometry.mRtpVerts);
    EXPECT_EQ(geometry.verts->bufferLength(), 64);
    EXPECT_EQ(geometry.mRtpVerts->bufferLength(), 64) << "the transformed positions too";
    EXPECT_EQ(geometry.uvs->bufferLength(), 64);
    EXPECT_EQ(geometry.cols->bufferLength(), 64);
    CachedGeometries::PushToCachedGeometries(geometry);
    EXPECT_FALSE(geometry.verts || geometry.uvs || geometry.cols || geometry.mRtpVerts);
    EXPECT_EQ(PoolCount(64), 2) << "positions and transformed positions";
}

TEST_F(CachedGeometriesTest, APullThatEndsWithoutAListSaysSo) {
    log::Capture errors;
    List caller;
    CachedGeometries::PullFromCachedGeometries(10, caller);
    EXPECT_FALSE(caller);
    EXPECT_TRUE(errors.Contains("fail to PullFromCachedGeometries"));
    List none;
    EXPECT_FALSE(CachedGeometries::PushToCachedVector3s(none));
}

TEST_F(CachedGeometriesTest, PushKeepsTheContentsAndSortsTheLengths) {
    List list = Make(64);
    list->Add({1, 2, 3});
    const void* address = list.get();
    for (int length : {256, 40}) {
        Fill(length, 1);
    }
    EXPECT_TRUE(CachedGeometries::PushToCachedVector3s(list));
    EXPECT_FALSE(list);
    EXPECT_EQ(CachedGeometries::cachedLengthOfVector3(), (std::vector<int>{40, 64, 256}));
    auto& top = CachedGeometries::vector3s().Find(64)->pool.back();
    EXPECT_EQ(top.get(), address);
    EXPECT_EQ(top->size, 1); // emptied only when pulled again
}

// A timeline of pops and collections on one pool of 64-element lists.
TEST_F(CachedGeometriesTest, CollectionsDropWhatStayedIdleThroughAPeriod) {
    Fill(64, 5);
    Fill(40, 1);
    struct Step {
        double at;
        int pops;     // pulls of 64 before the collection
        bool collect; // a collection at that time
        int expect64;
        int expect40; // -1: the 40 pool is gone
    };
    const std::vector<Step> steps = {
        {10.0, 0, true, 5, 1},  // nothing before 30 s with a zero mark
        {31.0, 0, true, 5, 1},  // the marks become 5 and 1
        {40.0, 2, false, 3, 1}, // the 64 mark dips to 3
        {61.5, 0, true, 3, -1}, // the 40 list was idle for 30.5 s: dropped, and its length with it
        {70.0, 0, true, 3, -1}, // exactly 30 s since the dip: kept
        {71.0, 0, true, 0, -1}, // more than 30 s: the 3 idle lists go
    };
    std::vector<List> held;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        now = s.at;
        for (int i = 0; i < s.pops; ++i) {
            held.emplace_back();
            CachedGeometries::PullFromCachedGeometries(64, held.back());
        }
        if (s.collect) {
            CachedGeometries::DoGarbageCollect();
        }
        EXPECT_EQ(PoolCount(64), s.expect64);
        EXPECT_EQ(PoolCount(40), s.expect40);
    }
    EXPECT_EQ(CachedGeometries::cachedLengthOfVector3(), std::vector<int>{64}); // powers of two stay
}

TEST_F(CachedGeometriesTest, ATakeDownToTheMarkRenewsItsTime) {
    Fill(64, 3);
    now = 31.0;
    CachedGeometries::DoGarbageCollect(); // the mark becomes 3
    List held;
    now = 40.0;
    CachedGeometries::PullFromCachedGeometries(64, held); // down to 2: the mark follows
    CachedGeometries::PushToCachedVector3s(held);
    now = 50.0;
    CachedGeometries::PullFromCachedGeometries(64, held); // down to the mark again: its time renews
    now = 71.0; // 31 s after the first dip, 21 s after the second
    CachedGeometries::DoGarbageCollect();
    EXPECT_EQ(PoolCount(64), 2);
}

TEST_F(CachedGeometriesTest, TextureCoordinatesAndColoursAreCollectedToo) {
    auto uv = std::make_unique<ui::ElementList<engine::Vector2>>(40);
    auto colour = std::make_unique<ui::ElementList<engine::Color32>>(40);
    CachedGeometries::PushToCachedVector2s(uv);
    CachedGeometries::PushToCachedColor32s(colour);
    now = 31.0;
    CachedGeometries::DoGarbageCollect(); // the marks become 1
    now = 62.0;
    CachedGeometries::DoGarbageCollect(); // idle for 31 s: dropped, and their length with them
    EXPECT_EQ(CachedGeometries::vector2s().Find(40), nullptr);
    EXPECT_EQ(CachedGeometries::color32s().Find(40), nullptr);
}

TEST_F(CachedGeometriesTest, APulledListComesEmpty) {
    List full = Make(64);
    full->Add({1, 2, 3});
    CachedGeometries::PushToCachedVector3s(full);
    List taken;
    CachedGeometries::PullFromCachedGeometries(10, taken);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->bufferLength(), 64);
    EXPECT_EQ(taken->size, 0);
}

TEST_F(CachedGeometriesTest, RootsCollectAtMostOnceAFrameAndOnlyEvery120Seconds) {
    int collections = 0;
    hook::Scoped<&CachedGeometries::DoGarbageCollect> counting([&] { ++collections; });
    for (int i = 0; i < 2; ++i) {
        engine::GameObject::Create("UI Root " + std::to_string(i))->AddComponent<ui::UIRoot>();
    }
    StepAt(60.0);
    EXPECT_EQ(collections, 0);
    StepAt(120.0);
    EXPECT_EQ(collections, 0); // not more than 120 s yet
    StepAt(121.0);
    EXPECT_EQ(collections, 1); // two roots, one collection
    StepAt(200.0);
    EXPECT_EQ(collections, 1);
    StepAt(241.5);
    EXPECT_EQ(collections, 2);
}

} // namespace
} // namespace vor
