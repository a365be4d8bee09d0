/*
 * Checks how AssetCacheManager moves entries between its used, not-used and temporary lists and
 * when a pass removes them. The fixture owns the FakeCache entries and their assets, while the
 * manager's lists hold plain pointers to them. Time is simulated: At sets the clock that stamps an
 * entry's last use, and Pass runs one OnTimerEvent with a frame delta. The manager is a singleton
 * shared by the tests, so it is cleared both before and after each one.
 */
#include "resources/AssetCacheManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/events/EventDispatch.h"
#include "core/time/TimerMgr.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/rendering/Texture.h"
#include "platform/engine/system/Profiler.h"

namespace vor {
namespace {

// An entry that records its unloads and can stand for a bundle with a pending load.
class FakeCache : public AssetCache {
public:
    // Inside the parentheses the names mean the parameters, so log(log) copies the pointer. The
    // vector stays with the caller and may be null, in which case nothing is logged.
    explicit FakeCache(std::string name, std::vector<std::string>* log) : name(std::move(name)), log(log) {}
    // A pending load keeps the entry in use even at reference count 0, which several tests rely on
    // to hold an entry without a reference.
    bool IsNotUsed() const override { return AssetCache::IsNotUsed() && !pending; }
    // Entries this one holds a reference on; closing it gives them back.
    std::vector<AssetCache*> depends;
    std::string name;
    bool pending = false;
    // Two counters tell the two ways of closing apart: OnUnLoad raises this one, OnUnUsed the
    // next, and both then run Release.
    int unloads = 0;
    int unuseds = 0;

protected:
    void OnUnLoad() override {
        ++unloads;
        Release();
    }
    void OnUnUsed() override {
        ++unuseds;
        Release();
    }
    void OnUnloadAsset(engine::Object* asset) override {
        if (log != nullptr) {
            log->push_back("asset:" + asset->name());
        }
    }

private:
    // Logs its own name before it gives references back, so a chain of closes reads from the
    // holder down to what it held. Emptying depends afterwards means a second close gives nothing
    // back.
    void Release() {
        if (log != nullptr) {
            log->push_back("close:" + name);
        }
        for (AssetCache* d : depends) {
            // With false the dependency's count drops but it keeps its place in its list; a later
            // step of the manager finds it unused and closes it.
            AssetCacheManager::Instance().CacheDecRefCount(d, 1, false);
        }
        depends.clear();
    }
    std::vector<std::string>* log;
};

class AssetCacheManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda captures the fixture, so TearDown has to take it out again before the fixture
        // is destroyed.
        engine::Time::SetRealClock([this] { return clock; });
        Mgr().AutoUpdateClear(true);
        // The manager's reading at clock 1000. Tests compare LastUsedTime() minus this value, so a
        // use at 1005 reads as 5 whatever origin the manager counts from.
        base = Mgr().GetCurrentTime();
        // Let a pause left by an earlier guard run out.
        Mgr().OnTimerEvent(100.0f);
    }
    void TearDown() override {
        // Comes first, while the entries the manager points at still exist; the fixture's members
        // are destroyed only after TearDown.
        Mgr().AutoUpdateClear(true);
        // The guard test's probe captures locals of that test by reference, so it must not stay
        // installed.
        engine::Profiler::SetReservedMemoryProbe(nullptr);
        engine::Application::SetIsEditor(false);
        engine::Time::SetRealClock(nullptr);
    }

    static AssetCacheManager& Mgr() { return AssetCacheManager::Instance(); }
    // The manager does not know the entry yet. Holding it through unique_ptr keeps the returned
    // pointer valid when the vector grows.
    FakeCache* Make(const std::string& name) {
        entries.push_back(std::make_unique<FakeCache>(name, &log));
        return entries.back().get();
    }
    // A not-used entry with one recorded asset, as a load leaves it.
    FakeCache* Loaded(const std::string& name) {
        FakeCache* e = Make(name);
        assets.push_back(std::make_unique<engine::Texture>(name));
        // Records the asset with the entry and puts the entry on the not-used list. The asset
        // stays last in assets, which is where tests pick it up.
        Mgr()._OnLoadObject(assets.back().get(), e);
        return e;
    }
    void At(double seconds) { clock = seconds; }
    void Pass(float delta = 0.016f) { Mgr().OnTimerEvent(delta); }
    // Zero-based place counted from the head of the list, or -1 when the entry is not linked
    // there.
    int Position(const CacheLinkList& list, const AssetCache* e) const {
        int i = 0;
        for (CacheListNode* n = list.First(); n != nullptr; n = n->Next, ++i) {
            if (n->Value == e) {
                return i;
            }
        }
        return -1;
    }

    double clock = 1000.0;
    float base = 0.0f;
    std::vector<std::string> log;
    std::vector<std::unique_ptr<FakeCache>> entries;
    std::vector<std::unique_ptr<engine::Object>> assets;
};

TEST_F(AssetCacheManagerTest, AnIdleEntryUnloadsAtTheFirstPassTenSecondsAfterItsLastUse) {
    FakeCache* idle = Loaded("idle");
    FakeCache* pending = Loaded("pending");
    pending->pending = true;
    // 9.99 seconds after the load the entry stays; at exactly 10 it goes, so the limit itself
    // counts as expired.
    At(1009.99);
    Pass();
    EXPECT_EQ(idle->unloads, 0);
    At(1010.0);
    Pass();
    EXPECT_EQ(idle->unloads, 1);
    EXPECT_FALSE(Mgr().InCacheSet(idle));
    EXPECT_EQ(Mgr().FindOrgObjCache(assets[0].get()), nullptr);
    // A bundle with a load in flight counts as used: it stays and rotates on.
    EXPECT_EQ(pending->unloads, 0);
    EXPECT_EQ(Mgr().NotUsedCacheCount(), 1);
    pending->pending = false;
    // The clock has not moved since the last pass, so staying for its pending load did not renew
    // the entry's last use.
    Pass();
    EXPECT_EQ(pending->unloads, 1);
    EXPECT_EQ(Mgr().AllBunldeCnt(), 0);
}

TEST_F(AssetCacheManagerTest, KeptEntriesRotateSoThreePassesVisitAllTwelve) {
    std::vector<FakeCache*> kept;
    for (int i = 0; i < 12; ++i) {
        kept.push_back(Loaded("e" + std::to_string(i)));
    }
    // Give each a reference without moving it, so a visit is seen as a move to the used list.
    for (FakeCache* e : kept) {
        Mgr().CacheAddRefCount(e, 1, false);
    }
    Pass();
    // One pass looks at five entries, so twelve are moved as 5, 5 and 2. The clock stands still,
    // so none of them ages out meanwhile.
    EXPECT_EQ(Mgr().UsedCacheCount(), 5);
    Pass();
    EXPECT_EQ(Mgr().UsedCacheCount(), 10);
    Pass();
    EXPECT_EQ(Mgr().UsedCacheCount(), 12);
    EXPECT_EQ(Mgr().NotUsedCacheCount(), 0);
}

TEST_F(AssetCacheManagerTest, TemporaryEntriesLiveOneFrameUnlessReferenced) {
    FakeCache* kept = Make("kept");
    FakeCache* dropped = Make("dropped");
    Mgr()._AddTempAsset(kept);
    Mgr()._AddTempAsset(dropped);
    Mgr()._AddTempAsset(dropped); // once only
    EXPECT_EQ(Mgr().TempCacheCount(), 2);
    // Taking a reference moves a temporary entry to the used list at once, even with false, which
    // leaves a not-used entry where it is.
    EXPECT_TRUE(Mgr().CacheAddRefCount(kept, 1, false));
    EXPECT_EQ(Position(Mgr().UsedCacheList(), kept), 0);
    Pass();
    EXPECT_EQ(kept->unloads, 0);
    // No ten second wait applies here: the first pass closes a temporary entry that nobody took a
    // reference on.
    EXPECT_EQ(dropped->unloads, 1);
    EXPECT_EQ(Mgr().TempCacheCount(), 0);
    EXPECT_EQ(Mgr().UsedCacheCount(), 1);
}

TEST_F(AssetCacheManagerTest, ATrackedEntryIsNeverLinkedIntoTheTemporaryList) {
    FakeCache* e = Loaded("tracked");
    Mgr()._AddTempAsset(e);
    EXPECT_EQ(Mgr().TempCacheCount(), 0);
    EXPECT_EQ(Position(Mgr().NotUsedCacheList(), e), 0);
}

TEST_F(AssetCacheManagerTest, ReferencesNeverGoBelowZeroAndOnlyAHeldCountTouchesTheTime) {
    FakeCache* e = Loaded("e");
    Mgr().CacheAddRefCount(e, 2, false);
    At(1005.0);
    // Taking 3 from a count of 2 stops at 0 and still answers true. A count was held, so the last
    // use becomes 1005; the call at 1007 finds 0 and leaves the time alone.
    EXPECT_TRUE(Mgr().CacheDecRefCount(e, 3, false));
    EXPECT_EQ(e->RefCount(), 0);
    EXPECT_FLOAT_EQ(e->LastUsedTime() - base, 5.0f);
    At(1007.0);
    EXPECT_TRUE(Mgr().CacheDecRefCount(e, 3, true));
    EXPECT_EQ(e->RefCount(), 0);
    EXPECT_FLOAT_EQ(e->LastUsedTime() - base, 5.0f);
    // Never registered: refused, untouched.
    FakeCache* stranger = Make("stranger");
    EXPECT_FALSE(Mgr().CacheAddRefCount(stranger, 1, true));
    EXPECT_FALSE(Mgr().CacheDecRefCount(stranger, 1, true));
    EXPECT_EQ(stranger->RefCount(), 0);
    EXPECT_FALSE(Mgr().CacheAddRefCount(nullptr, 1, true));
}

TEST_F(AssetCacheManagerTest, ClearUnUsedInStepModeMovesEntriesInUseAndRemovesNone) {
    std::vector<FakeCache*> held;
    for (int i = 0; i < 4; ++i) {
        held.push_back(Loaded("h" + std::to_string(i)));
        held.back()->pending = true; // in use, though at count 0
    }
    // One step-mode call visits all four entries, finds them pending and moves them to the used
    // list.
    Mgr().ClearUnUsed(true);
    EXPECT_EQ(Mgr().UsedCacheCount(), 4);
    EXPECT_EQ(Mgr().NotUsedCacheCount(), 0);
    for (FakeCache* e : held) {
        EXPECT_EQ(e->unloads, 0);
    }
}

TEST_F(AssetCacheManagerTest, ClearUnUsedReachesTheEndOfADependencyChain) {
    // a holds b holds c: each close gives back the next one's last reference.
    FakeCache* a = Loaded("a");
    FakeCache* b = Loaded("b");
    FakeCache* c = Loaded("c");
    // With true the entry moves to the used list along with its new reference, so a is the one
    // left on the not-used list.
    Mgr().CacheAddRefCount(b, 1, true);
    Mgr().CacheAddRefCount(c, 1, true);
    a->depends = {b};
    b->depends = {c};
    // Step mode closes a alone. That drops b to 0, but b and c are still tracked, hence 2.
    Mgr().ClearUnUsed(true);
    EXPECT_EQ(Mgr().AllBunldeCnt(), 2);
    // Without step mode the clear goes on while closes free further entries: b goes, which frees
    // c, and c goes in the same call.
    Mgr().ClearUnUsed(false);
    EXPECT_EQ(Mgr().AllBunldeCnt(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"close:a", "close:b", "close:c"}));
}

TEST_F(AssetCacheManagerTest, MemoryGuardTriggersAtTheLimitThenPausesForTenScaledSeconds) {
    struct Case {
        bool editor;
        int64_t reserved;
        bool clears;
    };
    const int64_t limit = AssetCacheManager::cCacheMemoryLimit;
    // Outside the editor the limit itself triggers; in the editor it takes twice the limit, and
    // one byte less does nothing.
    for (const Case& c : {Case{false, limit - 1, false}, Case{false, limit, true}, Case{true, limit, false},
                          Case{true, 2 * limit - 1, false}, Case{true, 2 * limit, true}}) {
        SCOPED_TRACE(std::to_string(c.reserved) + (c.editor ? " editor" : ""));
        Mgr().AutoUpdateClear(true);
        Pass(100.0f);
        engine::Application::SetIsEditor(c.editor);
        engine::Profiler::SetReservedMemoryProbe([&] { return std::optional<int64_t>(c.reserved); });
        FakeCache* fresh = Loaded("fresh"); // not idle: only the guard can remove it
        Pass();
        EXPECT_EQ(fresh->unloads, c.clears ? 1 : 0);
        if (c.clears) {
            FakeCache* next = Loaded("next");
            // The pause counts the deltas handed to the passes, not the clock: 5 + 4.5 = 9.5 keeps
            // next alive, and the last 0.5 reaches 10 and clears within that same pass.
            Pass(5.0f);
            Pass(4.5f);
            EXPECT_EQ(next->unloads, 0);
            Pass(0.5f);
            EXPECT_EQ(next->unloads, 1);
        }
    }
}

// No probe is installed here, so there is no reading to compare and the checked size is reported
// as 0.
TEST_F(AssetCacheManagerTest, WithoutAMemoryReadingTheGuardStaysQuiet) {
    FakeCache* fresh = Loaded("fresh");
    Pass();
    EXPECT_EQ(fresh->unloads, 0);
    EXPECT_EQ(Mgr().GetCheckMemorySize(), 0);
}

TEST_F(AssetCacheManagerTest, RemovalsAreFramedByEventsExceptTheExitClear) {
    std::vector<std::string> events;
    EventDispatch::Listener<AssetCache*> onStart(
        [&](AssetCache* const& e) { events.push_back("start:" + static_cast<FakeCache*>(e)->name); });
    EventDispatch::Listener<AssetCache*> onEnd(
        [&](AssetCache* const& e) { events.push_back("end:" + static_cast<FakeCache*>(e)->name); });
    ASSERT_TRUE(EventDispatch::Instance().AddEvent("OnCacheStartDestroy", onStart));
    ASSERT_TRUE(EventDispatch::Instance().AddEvent("OnCacheEndDestroy", onEnd));
    FakeCache* a = Loaded("a");
    Loaded("b");
    Mgr()._Unload(a, false);
    EXPECT_EQ(a->unuseds, 1);
    // Both listeners are still attached, so the absence of any event for b shows that this clear
    // sends none.
    Mgr().AutoUpdateClear(true);
    ASSERT_TRUE(EventDispatch::Instance().RemoveEvent("OnCacheStartDestroy", onStart));
    ASSERT_TRUE(EventDispatch::Instance().RemoveEvent("OnCacheEndDestroy", onEnd));
    EXPECT_EQ(events, (std::vector<std::string>{"start:a", "end:a"}));
    EXPECT_EQ(entries[1]->unloads, 1);
}

TEST_F(AssetCacheManagerTest, InstancesHoldTheirAssetsEntryUntilDestroyed) {
    FakeCache* e = Loaded("ship");
    engine::Object* asset = assets.back().get();
    engine::GameObject* inst = engine::GameObject::Create("ship(Clone)");
    EXPECT_TRUE(Mgr()._OnCreateGameObject(inst, asset));
    EXPECT_EQ(e->RefCount(), 1);
    EXPECT_EQ(Mgr().FindInstGameObjectCache(inst), e);
    // A duplicate instance and an asset never loaded answer false and change nothing.
    EXPECT_FALSE(Mgr()._OnCreateGameObject(inst, asset));
    engine::Texture never("never");
    engine::GameObject* other = engine::GameObject::Create("other");
    EXPECT_FALSE(Mgr()._OnCreateGameObject(other, &never));
    EXPECT_EQ(e->RefCount(), 1);
    // Works from the instance ID while the object is still alive, and gives back the reference
    // taken at creation.
    Mgr()._OnDestroyGameObject(inst->GetInstanceID());
    EXPECT_EQ(e->RefCount(), 0);
    EXPECT_EQ(Mgr().FindInstGameObjectCache(inst), nullptr);
    engine::Object::DestroyImmediate(inst);
    engine::Object::DestroyImmediate(other);
}

TEST_F(AssetCacheManagerTest, SingleAssetsLeaveTheirEntry) {
    FakeCache* e = Loaded("tex");
    engine::Object* asset = assets.back().get();
    Mgr()._OnUnloadAsset(e, asset);
    EXPECT_EQ(log, (std::vector<std::string>{"asset:tex"}));
    EXPECT_FALSE(e->existsObj(asset->GetInstanceID()));
    // The asset left the entry's records in the first call, so the hook is not called again and
    // the log stays at one line.
    Mgr()._OnUnloadAsset(e, asset); // no longer recorded
    EXPECT_EQ(log.size(), 1u);
    FakeCache* f = Loaded("tex2");
    engine::Object* second = assets.back().get();
    Mgr()._RemoveOrgObj(second, true);
    EXPECT_EQ(Mgr().FindOrgObjCache(second), nullptr);
    EXPECT_FALSE(f->existsObj(second->GetInstanceID()));
    ASSERT_FALSE(engine::Resources::unloadedAssets().empty());
    EXPECT_EQ(engine::Resources::unloadedAssets().back(), second->GetInstanceID());
}

} // namespace
} // namespace vor
