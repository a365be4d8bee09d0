/*
 * Checks how the pool manager fills, hands out, takes back, trims and unloads instances of a
 * template, and what that does to the template's reference count. The fixture builds one global
 * pool for a small template; tests then spawn and return instances and step the engine. Two clocks
 * matter: game time moves with the stepped frames and drives delayed take-backs, periodic checks
 * and the age of free instances, while the real clock is a fixture field that decides how long a
 * pool has been idle. Some tests also count heap allocations after warm-up rounds, and the last
 * one compares the table of free-instance stamps with a std::map.
 */
#include "resources/pools/PoolManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/Sanitizer.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "resources/AssetCacheManager.h"
#include "resources/ResInstDestroy.h"
#include "resources/ResourceMgr.h"
#define VOR_ALLOCATION_COUNTERS_ONLY
#include "tests/support/AllocationCounter.h"

namespace vor {
namespace {

using engine::GameObject;
constexpr const char* kPath = "Ships/Cruiser";

// Gives a test a fresh engine, empty caches and one global pool for kPath that has made no
// instances yet. Members are read directly by the tests; pool is a borrowed pointer that must not
// be used once a test has removed or unloaded the pool.
class PoolManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        AssetCacheManager::Instance().AutoUpdateClear(true);
        ResourceMgr::Instance().GetResLoader()->AutoUpdateClear();
        // The lambda reads realNow through this, so a test moves real time by assigning the field,
        // and TearDown must take the clock away before the fixture goes.
        engine::Time::SetRealClock([this] { return realNow; });
        engine::TemplateNode node;
        node.name = "Cruiser";
        // A scale other than 1 lets a test see that the value came from the template.
        node.localScale = {2.0f, 2.0f, 2.0f};
        engine::Resources::AddTemplate(kPath, engine::Template(node));
        // This load takes the one reference the pool will own, so Refs() starts at 1 while no
        // instance exists.
        prefab = Load();
        Pools().CreatePool(kPath, prefab, eResourceType::Global);
        pool = Pools().FindPool(kPath, eResourceType::Global);
        ASSERT_NE(pool, nullptr);
    }
    void TearDown() override {
        engine::Time::SetRealClock(nullptr);
        AssetCacheManager::Instance().AutoUpdateClear(true);
    }
    static PoolManager& Pools() { return *PoolManager::Instance(); }
    // The reference a pool owns is the one its template's load took.
    static engine::Prefab* Load() { return ResourceMgr::Instance().LoadPrefab(kPath, ResourceCacheType::rctRefAdd); }
    // Reads the template's count in the asset cache without changing it: the lookup goes straight
    // to engine::Resources, past the manager that counts references. The result is -1 when the
    // cache has no entry, which differs from an entry whose count has dropped to 0.
    static int Refs() {
        AssetCache* entry =
            AssetCacheManager::Instance().FindOrgObjCache(engine::Resources::Load<engine::Prefab>(kPath));
        return entry == nullptr ? -1 : entry->RefCount();
    }
    // With limit false an empty free list yields nullptr; with limit true a new instance is made
    // when none can be reused.
    static GameObject* Spawn(bool limit = true, engine::Transform* parent = nullptr) {
        return Pools().CreateSpawn(kPath, true, eResourceType::Global, limit, parent);
    }
    // Steps the engine by dt seconds of game time. Destroyed objects are looked at after such a
    // step, since the destruction takes effect there.
    static void Frame(float dt = 0.02f) { engine::Engine::Step(dt); }
    engine::Transform* Holder() const { return Pools().transform(); }

    // Real time in seconds, independent of Frame: a test can let a pool idle for a minute without
    // stepping a minute of game time.
    double realNow = 0.0;
    engine::Prefab* prefab = nullptr;
    SpawnPool* pool = nullptr;
};

// Fills the pool to three, then trims it to one. Filled instances are numbered from 0 in the order
// they were made, and the trim takes from the end, so number 0 survives and number 2 goes.
TEST_F(PoolManagerTest, FillingAheadMakesNamedInactiveInstancesAndTrimsTheSurplus) {
    EXPECT_TRUE(prefab->GetTemplate().root().localScale.x == 2.0f);
    EXPECT_FALSE(prefab->GetTemplate().root().active) << "the pool deactivates its template";
    EXPECT_NE(prefab->GetTemplate().root().components.size(), 0u) << "instances carry the destroy marker";
    Pools().FullSpawn(kPath, 3, true, eResourceType::Global);
    ASSERT_EQ(pool->DespawnedCount(), 3);
    for (int i = 0; i < 3; ++i) {
        GameObject* inst = pool->Despawned()[static_cast<std::size_t>(i)].get();
        EXPECT_EQ(inst->name(), "Cruiser" + std::to_string(i));
        EXPECT_FALSE(inst->activeSelf());
        EXPECT_EQ(inst->transform()->parent(), Holder());
        EXPECT_FLOAT_EQ(inst->transform()->localScale().y, 2.0f);
    }
    // A Ref turns false once its object is destroyed, so these two show which instances the trim
    // released.
    engine::Ref<GameObject> first = pool->Despawned()[0];
    engine::Ref<GameObject> last = pool->Despawned()[2];
    EXPECT_EQ(Refs(), 4) << "the pool's own and one per instance";
    // The same call with false trims instead of filling: down from three free instances to one.
    Pools().FullSpawn(kPath, 1, false, eResourceType::Global);
    Frame();
    EXPECT_EQ(pool->DespawnedCount(), 1);
    EXPECT_TRUE(first);
    EXPECT_FALSE(last);
    // Two references are left: the pool's own and that of the surviving instance.
    EXPECT_EQ(Refs(), 2);
}

// Follows the bound through reuse and creation. A free instance is reused while fewer are in use
// than MaxCount; otherwise a new one is made even though free ones remain, and the bound grows
// with it.
TEST_F(PoolManagerTest, TheBoundDecidesBetweenReuseAndANewInstance) {
    EXPECT_EQ(Spawn(false), nullptr) << "limit false on an empty free list";
    EXPECT_EQ(pool->SpawnedCount(), 0);
    GameObject* a = Spawn();
    GameObject* b = Spawn();
    ASSERT_TRUE(a && b);
    // With two in use this still makes three free ones, and the bound becomes 3.
    Pools().FullSpawn(kPath, 3, true, eResourceType::Global);
    EXPECT_EQ(pool->DespawnedCount(), 3) << "instances in use do not count toward the fill";
    EXPECT_EQ(pool->MaxCount(), 3);
    // Two in use is below the bound of 3, so a free instance is taken, from the end of the list.
    GameObject* reused = Spawn();
    EXPECT_EQ(pool->DespawnedCount(), 2);
    EXPECT_TRUE(reused->activeSelf());
    EXPECT_EQ(reused->name(), "Cruiser2") << "the last free instance goes first";
    GameObject* fresh = Spawn();
    EXPECT_EQ(pool->DespawnedCount(), 2) << "in use (3) is not below the bound (3)";
    EXPECT_EQ(pool->MaxCount(), 4);
    EXPECT_EQ(fresh->name(), "Cruiser");
    // Check sets the bound to what the pool really holds: four in use plus two free makes 6.
    pool->Check();
    EXPECT_EQ(pool->MaxCount(), 6);
}

// The parent argument counts when an instance is made. Putting an instance back moves it under the
// holder, and handing it out again leaves it there whatever parent is passed.
TEST_F(PoolManagerTest, AReusedInstanceStaysUnderTheHolderAndANewOneGoesUnderTheParent) {
    GameObject* stage = GameObject::Create("Stage");
    GameObject* made = Spawn(true, stage->transform());
    EXPECT_EQ(made->transform()->parent(), stage->transform());
    Pools().DestroySpawn(kPath, eResourceType::Global, made, true);
    EXPECT_FALSE(made->activeSelf());
    EXPECT_EQ(made->transform()->parent(), Holder());
    GameObject* again = Spawn(true, stage->transform());
    EXPECT_EQ(again, made);
    EXPECT_EQ(again->transform()->parent(), Holder());

    // The first instance is still in use and nothing is free, so this one is new, and destroying
    // it leaves the first untouched.
    engine::Ref<GameObject> gone(Spawn());
    Pools().DestroySpawn(kPath, eResourceType::Global, gone.get(), false);
    Frame();
    EXPECT_FALSE(gone) << "isDespawn false destroys";
    EXPECT_EQ(pool->DespawnedCount(), 0);
}

// Put back from its parent's teardown (an owner's OnDestroy), an instance cannot stay in the
// pool: it is released as destroyed, without an error line, and its template's reference goes
// back with it.
TEST_F(PoolManagerTest, AnInstancePutBackWhileItsParentIsTornDownIsReleased) {
    // Sits on the parent and returns the child to the pool from OnDestroy, while the parent's
    // whole hierarchy is being destroyed.
    struct PutBack final : engine::MonoBehaviour {
        GameObject* inst = nullptr;
        void OnDestroy() override { Pools().DestroySpawn(kPath, eResourceType::Global, inst, true); }
    };
    // The count with no instance made, which the test must come back to at the end.
    const int idle = Refs();
    GameObject* stage = GameObject::Create("Stage");
    engine::Ref<GameObject> made(Spawn(true, stage->transform()));
    EXPECT_EQ(Refs(), idle + 1);
    stage->AddComponent<PutBack>()->inst = made.get();
    log::Capture capture;
    engine::Object::Destroy(stage);
    Frame();
    // The streamed text is evaluated on failure alone, so front() is not called on an empty list
    // when the check passes.
    EXPECT_TRUE(capture.Errors().empty()) << capture.Errors().front();
    EXPECT_FALSE(made);
    EXPECT_EQ(pool->DespawnedCount(), 0);
    EXPECT_EQ(pool->SpawnedCount(), 0);
    EXPECT_EQ(Refs(), idle);
    EXPECT_NE(Spawn(), nullptr) << "a new instance, no dead free one";
    EXPECT_TRUE(capture.Errors().empty());
}

// Destroying a free instance behind the pool's back leaves a dead entry in its free list. The next
// request meets it, logs an error and, with limit false, returns nothing.
TEST_F(PoolManagerTest, AFreeInstanceDestroyedFromOutsideIsReportedAndDroppedByTheNextScan) {
    GameObject* inst = Spawn();
    Pools().DestroySpawn(kPath, eResourceType::Global, inst, true);
    engine::Object::DestroyImmediate(inst);
    log::Capture capture;
    EXPECT_EQ(Spawn(false), nullptr);
    // The count in the message is already 0, so the dead entry has left the list by the time the
    // line is written.
    EXPECT_TRUE(capture.Contains("怎么会报错呢？？ null  name:Ships/Cruiser  this.m_despawned.Count:0"));
    pool->Check();
    EXPECT_EQ(pool->SpawnedCount(), 0);
}

// An unused pool unloads once its idle time by the real clock reaches its limit, but this is
// examined only at a check that comes round after 10 s of game time. The cases cover the 15 s
// default just below and at the limit, a longer limit of 60 s, and a negative one, which does not
// keep the pool beyond 15 s.
TEST_F(PoolManagerTest, AnIdlePoolUnloadsAtThePeriodicCheckAfterItsLimit) {
    struct Case {
        float limit; // 0: left as made
        double idle;
        bool unloaded;
    };
    const Case cases[] = {
        {0.0f, 14.0, false}, {0.0f, 15.0, true}, {60.0f, 15.0, false}, {60.0f, 60.0, true}, {-5.0f, 15.0, true}};
    for (const Case& c : cases) {
        // Each case needs its own pool and engine time, so the fixture is set up and torn down by
        // hand inside the loop.
        SetUp();
        if (c.limit != 0.0f) {
            Pools().SetPoolLimitTime(kPath, c.limit, eResourceType::Global);
            Pools().SetPoolLimitTime(kPath, 1.0f, eResourceType::Local); // no local pool: nothing
        }
        GameObject* inst = Spawn();
        // The idle time starts when the instance goes back at 100 s; moving realNow on by c.idle
        // then ages the pool without a frame.
        realNow = 100.0;
        Pools().DestroySpawn(kPath, eResourceType::Global, inst, true);
        realNow = 100.0 + c.idle;
        Frame(5.0f);
        EXPECT_TRUE(Pools().IsExsitPool(kPath, eResourceType::Global)) << "not checked before 10 s";
        // 5.0 and 5.1 make 10.1 s of game time, just past the 10 s period, so this step runs the
        // check that the step before did not.
        Frame(5.1f);
        EXPECT_EQ(Pools().IsExsitPool(kPath, eResourceType::Global), !c.unloaded) << c.limit << " " << c.idle;
        // Unloading gives back both the instance's reference and the pool's own, which leaves 0; a
        // pool that stays keeps both.
        EXPECT_EQ(Refs(), c.unloaded ? 0 : 2) << c.limit << " " << c.idle;
        TearDown();
    }
}

// Shows two reasons for a pool to stay: an instance in use, and an idle time that counts from the
// last return.
TEST_F(PoolManagerTest, APoolWithAnInstanceInUseOrALimitOfZeroStays) {
    Pools().SetPoolLimitTime(kPath, 0.0f, eResourceType::Global); // ignored: the limit stays 15 s
    GameObject* kept = Spawn();
    GameObject* back = Spawn();
    realNow = 100.0;
    Pools().DestroySpawn(kPath, eResourceType::Global, back, true);
    // 20 s have passed since the first return, more than the limit, so it is the instance still in
    // use that holds the pool.
    realNow = 120.0;
    Frame(10.1f);
    EXPECT_TRUE(Pools().IsExsitPool(kPath, eResourceType::Global)) << "an instance is still in use";
    Pools().DestroySpawn(kPath, eResourceType::Global, kept, true);
    // The last return was at 120 s, so the pool has been idle for 14 s; a limit that had really
    // become 0 would have unloaded it here.
    realNow = 134.0;
    Frame(10.1f);
    EXPECT_TRUE(Pools().IsExsitPool(kPath, eResourceType::Global)) << "14 s idle, under the 15 s a limit of 0 left";
}

// A soon check skips the idle limit, so no clock is moved here. It still respects instances in use
// and the recycling switch.
TEST_F(PoolManagerTest, ASoonCheckUnloadsEveryPoolWithNothingInUse) {
    engine::Resources::AddTemplate("Ships/Frigate", engine::Template(engine::TemplateNode{}));
    engine::Prefab* other = ResourceMgr::Instance().LoadPrefab("Ships/Frigate", ResourceCacheType::rctRefAdd);
    Pools().CreatePool("Ships/Frigate", other, eResourceType::Local); // never hands anything out
    GameObject* kept = Spawn();
    Pools().CheckClear(true);
    EXPECT_TRUE(Pools().IsExsitPool(kPath, eResourceType::Global)) << "one instance in use";
    EXPECT_FALSE(Pools().IsExsitPool("Ships/Frigate", eResourceType::Local));
    Pools().DestroySpawn(kPath, eResourceType::Global, kept, true);
    Pools().SetPoolRecycle(false);
    Pools().CheckClear(true);
    EXPECT_TRUE(Pools().IsExsitPool(kPath, eResourceType::Global)) << "recycling switched off";
    Pools().SetPoolRecycle(true);
    // The form for a single pool acts at once as well, now that recycling is back on and nothing
    // is in use.
    Pools().CheckDestorySoon(kPath, eResourceType::Global);
    EXPECT_FALSE(Pools().IsExsitPool(kPath, eResourceType::Global));
    // 0 rather than -1: the cache still has the entry, but nobody holds a reference on it.
    EXPECT_EQ(Refs(), 0);
}

// ClearPool reaches the instances that are handed out, not just the free ones, and empties the
// global table while the local pool of the same path stays.
TEST_F(PoolManagerTest, ClearingDestroysGlobalInstancesInUseAndLeavesTheLocalTable) {
    Pools().CreatePool(kPath, Load(), eResourceType::Local);
    engine::Ref<GameObject> used(Spawn());
    engine::Ref<GameObject> delayed(Spawn());
    // This take-back is still pending when the pools are cleared.
    Pools().DestroySpawnDelay(kPath, eResourceType::Global, delayed.get(), 0.5f, true);
    Pools().ClearPool();
    // One second also passes the 0.5 s delay, so a take-back that falls due after its pool was
    // cleared must not disturb anything.
    Frame(1.0f);
    EXPECT_FALSE(used);
    EXPECT_FALSE(delayed);
    EXPECT_FALSE(Pools().IsExsitPool(kPath, eResourceType::Global));
    EXPECT_TRUE(Pools().IsExsitPool(kPath, eResourceType::Local));
    EXPECT_TRUE(Pools().RemovePool(kPath, eResourceType::Local));
    // The second removal finds nothing under that path and reports it with false.
    EXPECT_FALSE(Pools().RemovePool(kPath, eResourceType::Local));
}

// The same path can have a global and a local pool side by side, each found by its own type.
// Creating a pool that already exists keeps the old pool and its template.
TEST_F(PoolManagerTest, RemovingALocalPoolKeepsTheGlobalOneAndASecondTemplateIsNotTaken) {
    engine::Prefab* second = Load();
    // One reference belongs to the pool and one to the load just above.
    EXPECT_EQ(Refs(), 2);
    Pools().CreatePool(kPath, second, eResourceType::Global);
    EXPECT_EQ(Pools().FindPool(kPath, eResourceType::Global), pool) << "the pool stays";
    Pools().CreatePool(kPath, second, eResourceType::Local);
    EXPECT_TRUE(Pools().RemovePool(kPath, eResourceType::Local));
    EXPECT_TRUE(Pools().IsExsitPool(kPath, eResourceType::Global));
    EXPECT_EQ(Pools().GetOriginal(kPath, eResourceType::Global), prefab);
    // None names neither table, so lookups and spawns with it give nullptr.
    EXPECT_EQ(Pools().GetOriginal(kPath, eResourceType::None), nullptr);
    EXPECT_EQ(Pools().CreateSpawn(kPath, true, eResourceType::None, true, nullptr), nullptr);
}

// While the switch is off, free instances outlive 30 s of periodic checks. They age all the same:
// once switched on, a single trim releases one that was put back 31.2 s earlier.
TEST_F(PoolManagerTest, FreeInstancesOlderThanThirtySecondsAreTrimmedOnlyWhenSwitchedOn) {
    GameObject* inst = Spawn();
    engine::Ref<GameObject> ref(inst);
    Pools().DestroySpawn(kPath, eResourceType::Global, inst, true);
    for (int i = 0; i < 3; ++i) {
        Frame(10.4f); // 31.2 s of game time; the trimming runs every 10 s
    }
    EXPECT_TRUE(ref) << "switched off as made";
    Pools().SetPoolRecycle(false); // keep the pool itself
    Pools().SetPoolRecycleDespawn(true);
    // Called directly, so the test need not wait for the next periodic run.
    Pools().CheckClearDespawned();
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(pool->DespawnedCount(), 0);
}

// Pins the age limit down as strictly more than 30 s. Steps of 10.0 add up without rounding, so
// the first trim sees an age of exactly 30.
TEST_F(PoolManagerTest, AFreeInstanceIsTrimmedOnlyOnceMoreThanThirtySecondsOld) {
    GameObject* inst = Spawn();
    engine::Ref<GameObject> ref(inst);
    Pools().DestroySpawn(kPath, eResourceType::Global, inst, true);
    Pools().SetPoolRecycle(false); // keep the pool itself
    for (int i = 0; i < 3; ++i) {
        Frame(10.0f); // exactly 30 s of game time
    }
    Pools().SetPoolRecycleDespawn(true);
    Pools().CheckClearDespawned();
    // A step of zero lets a destruction take effect without making the instance any older.
    Frame(0.0f);
    EXPECT_TRUE(ref) << "30 s old is not yet more than 30 s";
    // Now 30.5 s old, which is past the limit.
    Frame(0.5f);
    Pools().CheckClearDespawned();
    Frame(0.0f);
    EXPECT_FALSE(ref);
}

// A pool that grows again after its trim released instances builds the new ones in the storage
// the released ones gave back: objects, their component lists, waking them, the cache's records.
TEST_F(PoolManagerTest, InstancesMadeAgainAfterTheTrimReachNoHeap) {
    const std::string path = "Effects/Spark";
    engine::TemplateNode root;
    root.name = "Spark";
    root.components.push_back(engine::MakeComponent<engine::MeshRenderer>());
    // The child and the second component type make instances of more than one object, with
    // component lists of different lengths.
    engine::TemplateNode glow;
    glow.name = "Glow";
    glow.components.push_back(engine::MakeComponent<engine::MeshRenderer>());
    glow.components.push_back(engine::MakeComponent<engine::SphereCollider>());
    root.children.push_back(glow);
    engine::Resources::AddTemplate(path, engine::Template(root));
    Pools().CreatePool(path, ResourceMgr::Instance().LoadPrefab(path, ResourceCacheType::rctRefAdd),
                       eResourceType::Global);
    Pools().SetPoolRecycle(false); // keep the pool itself
    Pools().SetPoolRecycleDespawn(true);
    constexpr int kShown = 3;
    std::vector<engine::Ref<GameObject>> shown;
    // Reserved up front, and clear() keeps the capacity, so the test's own vector does not
    // allocate in the counted round.
    shown.reserve(kShown);
    // One full cycle: make three instances, put them back, let them age 31.2 s and trim them. The
    // next cycle starts with no free instance and must build three new ones.
    auto growTrimAndGrow = [&] {
        shown.clear();
        for (int i = 0; i < kShown; ++i) {
            shown.emplace_back(Pools().CreateSpawn(path, true, eResourceType::Global, true, nullptr));
        }
        for (const auto& g : shown) {
            Pools().DestroySpawn(path, eResourceType::Global, g.get(), true);
        }
        for (int i = 0; i < 3; ++i) {
            Frame(10.4f); // past 30 s idle
        }
        Pools().CheckClearDespawned();
        Frame();
    };
    // The first two cycles may allocate while storage grows to its size; the third is the one
    // counted.
    growTrimAndGrow();
    growTrimAndGrow();
    const long before = test::allocations::Total();
    growTrimAndGrow();
    if (!kAddressSanitizer) { // the sanitizer's build gives every object a heap block of its own
        EXPECT_EQ(test::allocations::Total() - before, 0);
    }
    // These are the instances of the counted cycle, so it really did build and release them.
    for (const auto& g : shown) {
        EXPECT_FALSE(g) << "the trim released every free instance";
    }
    EXPECT_EQ(Pools().FindPool(path, eResourceType::Global)->DespawnedCount(), 0);
}

// The wait holds the pool's name rather than the pool, and looks it up when the time comes. A pool
// removed meanwhile is therefore simply not found.
TEST_F(PoolManagerTest, ADelayedTakeBackFindsThePoolWhenItRuns) {
    engine::Ref<GameObject> inst(Spawn());
    Pools().DestroySpawnDelay(kPath, eResourceType::Global, inst.get(), 1.0f, true);
    Frame(0.5f);
    EXPECT_TRUE(inst->activeSelf()) << "waits for game time";
    // 0.5 and 0.6 make 1.1 s, just past the delay of 1 s.
    Frame(0.6f);
    EXPECT_FALSE(inst->activeSelf());
    EXPECT_EQ(pool->DespawnedCount(), 1);

    GameObject* other = Spawn();
    Pools().DestroySpawnDelay(kPath, eResourceType::Global, other, 1.0f, true);
    Pools().RemovePool(kPath, eResourceType::Global);
    Frame(1.5f);
    EXPECT_TRUE(other->activeSelf()) << "no pool by then: left as it is";
}

// Checks the order of waiting take-backs: earlier times first, and equal times in the order they
// were asked for.
TEST_F(PoolManagerTest, DelayedTakeBacksRunByTimeThenRequestOrder) {
    std::vector<GameObject*> order;
    // The hook stands in for DestroySpawn, so the calls are recorded and the instances themselves
    // are not put back.
    hook::Scoped<&PoolManager::DestroySpawn> record(
        [&order](PoolManager*, std::string_view, eResourceType, GameObject* obj, bool) { order.push_back(obj); });
    GameObject* a = Spawn();
    GameObject* b = Spawn();
    GameObject* c = Spawn();
    Pools().DestroySpawnDelay(kPath, eResourceType::Global, a, 0.3f, true);
    Pools().DestroySpawnDelay(kPath, eResourceType::Global, b, 0.1f, true);
    Pools().DestroySpawnDelay(kPath, eResourceType::Global, c, 0.3f, true);
    // These two would be due at once, so if they were accepted they would show up in the first
    // comparison.
    Pools().DestroySpawnDelay("", eResourceType::Global, c, 0.0f, true);          // no name
    Pools().DestroySpawnDelay(kPath, eResourceType::Global, nullptr, 0.0f, true); // no object
    // At 0.2 s only the 0.1 s request is due; the next step reaches 0.4 s and releases the two
    // that wait for 0.3 s.
    Frame(0.2f);
    EXPECT_EQ(order, (std::vector<GameObject*>{b}));
    Frame(0.2f);
    EXPECT_EQ(order, (std::vector<GameObject*>{b, a, c}));
    Frame(1.0f);
    EXPECT_EQ(order.size(), 3u) << "each runs once";
}

// A name too long for the string's internal buffer needs heap storage when copied, so an
// allocation per request would be counted here.
TEST_F(PoolManagerTest, DelayedTakeBacksOfALongPathReachNoHeapOnceWarm) {
    const std::string longPath = "Effects/Hits/Cannon_Impact_Large"; // beyond any short-string buffer
    engine::TemplateNode node;
    node.name = "Impact";
    engine::Resources::AddTemplate(longPath, engine::Template(node));
    Pools().CreatePool(longPath, ResourceMgr::Instance().LoadPrefab(longPath, ResourceCacheType::rctRefAdd),
                       eResourceType::Global);
    SpawnPool* impacts = Pools().FindPool(longPath, eResourceType::Global);
    ASSERT_NE(impacts, nullptr);
    auto round = [&] {
        GameObject* shown[4];
        for (int i = 0; i < 4; ++i) {
            shown[i] = Pools().CreateSpawn(longPath, true, eResourceType::Global, true, nullptr);
            // The delays are 0, 0.05, 0.10 and 0.15 s; the five steps below add up to 0.25 s and
            // cover them.
            Pools().DestroySpawnDelay(longPath, eResourceType::Global, shown[i], 0.05f * static_cast<float>(i), true);
        }
        for (int f = 0; f < 5; ++f) {
            Frame(0.05f);
        }
        for (GameObject* g : shown) {
            EXPECT_FALSE(g->activeSelf());
        }
    };
    // Two rounds create the four instances and let the containers reach their size before counting
    // starts.
    round();
    round();
    const long before = test::allocations::Total();
    round();
    EXPECT_EQ(test::allocations::Total() - before, 0);
    EXPECT_EQ(impacts->DespawnedCount(), 4);
}

// A moment with more take-backs waiting than any before (hits landing all at once, late in a
// battle) finds its slots ready: the waiting list grows ahead, long names included.
TEST_F(PoolManagerTest, ABusierMomentOfDelayedTakeBacksAllocatesNothing) {
    const std::string longPath = "Effects/Hits/Cannon_Impact_Large";
    engine::TemplateNode node;
    node.name = "Impact";
    engine::Resources::AddTemplate(longPath, engine::Template(node));
    Pools().CreatePool(longPath, ResourceMgr::Instance().LoadPrefab(longPath, ResourceCacheType::rctRefAdd),
                       eResourceType::Global);
    SpawnPool* impacts = Pools().FindPool(longPath, eResourceType::Global);
    ASSERT_NE(impacts, nullptr);
    // Six times as many as wait together in the quiet rounds, so slots that grew just to past use
    // would not be enough.
    constexpr int kBusy = 12;
    GameObject* shown[kBusy];
    auto spawnAll = [&](int n) {
        for (int i = 0; i < n; ++i) {
            shown[i] = Pools().CreateSpawn(longPath, true, eResourceType::Global, true, nullptr);
        }
    };
    // These returns are immediate, so the instances exist in advance without twelve requests
    // having waited at once.
    for (int round = 0; round < 2; ++round) { // the pool holds as many as the busy moment needs
        spawnAll(kBusy);
        Frame(0.02f); // shown for a frame, as a hit effect is
        for (GameObject* g : shown) {
            Pools().DestroySpawn(longPath, eResourceType::Global, g, true);
        }
    }
    for (int round = 0; round < 2; ++round) { // quiet moments: two take-backs wait at a time
        spawnAll(2);
        Pools().DestroySpawnDelay(longPath, eResourceType::Global, shown[0], 0.05f, true);
        Pools().DestroySpawnDelay(longPath, eResourceType::Global, shown[1], 0.05f, true);
        Frame(0.1f);
    }
    // From here the twelve instances are reused, which leaves the waiting list as the thing under
    // test.
    const long before = test::allocations::Total();
    spawnAll(kBusy);
    for (int i = 0; i < kBusy; ++i) {
        Pools().DestroySpawnDelay(longPath, eResourceType::Global, shown[i], 0.05f, true);
    }
    Frame(0.1f);
    EXPECT_EQ(test::allocations::Total() - before, 0);
    EXPECT_EQ(impacts->DespawnedCount(), kBusy);
    for (GameObject* g : shown) {
        EXPECT_FALSE(g->activeSelf());
    }
}

// The free-instance stamps against an ordinary map: every
// stamp stays findable after others are removed from the middle of its probe run, a repeated
// stamp keeps the first time, and the table allocates nothing once it has its size.
TEST(SpawnPoolStamps, AgreeWithAMapThroughGrowthAndRemovalsInsideProbeRuns) {
    detail::StampMap stamps;
    std::map<int32_t, float> model;
    // A fixed seed gives the same sequence on each run, so a failing step can be reproduced.
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods, so they are dropped before
        // the value is used in a modulo.
        return seed >> 8;
    };
    // A few hundred ids: scattered ones, which collide in the table as sequential ones do not,
    // negative ones and a run in sequence.
    std::vector<int32_t> ids;
    for (int i = 0; i < 500; ++i) {
        ids.push_back(static_cast<int32_t>(next() * 2654435761u));
    }
    // 100 neighbouring ids from -50 to 49, which gives 600 entries together with the scattered
    // ones.
    for (int32_t i = -50; i < 50; ++i) {
        ids.push_back(i);
    }
    long allocationsOnceWarm = 0;
    for (int round = 0; round < 3; ++round) {
        for (int step = 0; step < 20000; ++step) {
            const int32_t id = ids[next() % ids.size()];
            // About one step in three removes, so the table stays well filled while gaps keep
            // opening up.
            if (next() % 3 == 0) {
                stamps.erase(id);
                model.erase(id);
            } else {
                const float time = static_cast<float>(step);
                // The count is taken closely around this one call, because the std::map allocates
                // its own nodes.
                const long before = test::allocations::Total();
                stamps.try_emplace(id, time);
                // The first round is left out: the table may still grow there.
                if (round > 0) {
                    allocationsOnceWarm += test::allocations::Total() - before;
                }
                model.try_emplace(id, time);
            }
            // Checks the id just touched after each step; the sweep at the end of the round finds
            // damage done to other ids.
            const float* found = stamps.find(id);
            const auto it = model.find(id);
            ASSERT_EQ(found != nullptr, it != model.end()) << "id " << id << " at step " << step;
            if (found != nullptr) {
                ASSERT_EQ(*found, it->second) << "id " << id;
            }
        }
        ASSERT_EQ(stamps.size(), model.size());
        for (const auto& [id, time] : model) {
            const float* found = stamps.find(id);
            ASSERT_NE(found, nullptr) << "id " << id;
            EXPECT_EQ(*found, time);
        }
    }
    EXPECT_EQ(allocationsOnceWarm, 0);
    stamps.clear();
    EXPECT_EQ(stamps.size(), 0u);
    EXPECT_EQ(stamps.find(-150), nullptr);
    stamps.erase(7); // nothing there: no effect
    EXPECT_EQ(stamps.size(), 0u);
}

} // namespace
} // namespace vor
