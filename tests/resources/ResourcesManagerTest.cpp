/*
 * Exercises the resources facade by issuing requests, pumping it by hand and checking what each
 * callback received, in what order, and how the queue counts moved. Template requests gather in
 * one record per path, while textures wait one by one in a list of their own. LoadedCB walks both,
 * starts loads while slots are free and delivers what has finished; the engine frames run in
 * between let bundle loads progress. The facade, the loader and the pools are process-wide
 * singletons, so the fixture restores their state around every test, and tests that create pools
 * clear them at the end.
 */
#include "resources/facade/ResourcesManager.h"

#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/time/TimerMgr.h"
#include "platform/engine/assets/Resources.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/lua/State.h"
#include "resources/AssetLoader.h"
#include "resources/ResourcesLoader.h"
#include "resources/pools/PoolManager.h"
#include "tests/resources/BundleFixture.h"

namespace vor {
namespace {

using namespace test;
using engine::Object;

// What one callback saw.
struct Call {
    std::string tag;
    Object* obj = nullptr;
    // Sampled inside the callback. A check made after the pump could not tell whether the pool was
    // there before the delivery or was made just after it.
    bool poolExisted = false;
    std::vector<std::string> params; // the request's own parameters (strings)
    bool wrapped = false;            // handed back as [path, params]
};

// Shared setup plus a recorder that turns each delivery into a Call. Tests assert on calls, whose
// order is the order of delivery, and on the facade's counters.
class ResourcesManagerTest : public BundleFixture {
protected:
    // The base fixture goes first, because the later steps use the engine and the loader. The
    // limit is put back to 5 here since the singleton keeps whatever an earlier test set: the
    // lowered-limit test ends with it still at 1.
    void SetUp() override {
        BundleFixture::SetUp();
        Mgr().GetResLoader()->AutoUpdateClear();
        Facade().Init();
        Facade().SetMaxLoadCount(5);
        Drain();
    }
    // Loads are drained while the base fixture's environment still exists. The wrapper installed
    // by the Lua tests holds a reference to a lua::State local to the test body, so it must not
    // stay installed for the next test.
    void TearDown() override {
        Drain();
        ResourcesManager::SetLuaObjectWrapper(nullptr);
        BundleFixture::TearDown();
    }
    static ResourcesManager& Facade() { return ResourcesManager::Instance(); }
    static ResourceMgr& Mgr() { return ResourceMgr::Instance(); }
    // Frames until nothing is loading, so one test's loads never reach the next.
    static void Drain() {
        // The bound of 50 frames keeps a load that never ends from hanging the run. Only running
        // loads are waited for: with a count of zero the loop ends at once, even if requests are
        // still queued.
        for (int i = 0; i < 50 && Facade().CurrLoadCount() > 0; ++i) {
            Pump();
        }
    }
    // The frame comes first so that a load finishing in it can be delivered by the LoadedCB of the
    // same pump. Tests that call LoadedCB alone rely on loads that need no frame.
    static void Pump() {
        Frame();
        Facade().LoadedCB();
    }
    // Registers the template with the packaged resources, so a synchronous request for it is
    // loaded and delivered within one LoadedCB.
    static void AddTemplate(const std::string& path) {
        engine::TemplateNode node;
        node.name = path;
        engine::Resources::AddTemplate(path, engine::Template(node));
    }
    // A template in a bundle of its own, listed under its bundle path; opening takes frames.
    void BundleTemplate(const std::string& path) {
        // For "Fleet/Slow" the listed path is "artresources/fleet/slow.prefab", the bundle name is
        // built from "Slow", and the template's own name stays "Fleet/Slow". A path without a
        // slash is used whole, because npos + 1 wraps to 0.
        const std::string listed = ResourcesManager::GetRealPath(AssetType::AT_Prefab, path, true);
        const std::string bundle = Name(path.substr(path.rfind('/') + 1));
        const std::string json = R"({"name": ")" + path + R"("})";
        // Inside the bundle the asset goes by its file name alone, such as "slow.prefab". Record
        // then ties the full listed path to the bundle, which is how a request by path finds it.
        WriteBundle(bundle, {{listed.substr(listed.rfind('/') + 1), Kind::Template, {json.begin(), json.end()}}});
        Record(bundle, {listed});
    }
    LoadCB Recorder(const std::string& tag, const std::string& path) {
        // The tag and path are captured by value because the callback usually runs in a later
        // LoadedCB, when the caller's strings may be gone. The fixture pointer stays valid, as
        // TearDown drains running loads first.
        return [this, tag, path](Object* obj, const LoadParams& params) {
            Call c{tag, obj, PoolManager::Instance()->IsExsitPool(path, eResourceType::Global), {}, false};
            const LoadParams* own = &params;
            // Parameters come back in two shapes: raw, or as [path, params] with the request's own
            // list nested in the second entry. {"b", "c"} for "Ships/Scout" arrives as
            // ["Ships/Scout", ["b", "c"]]. A request answered with raw parameters must therefore
            // not pass exactly two with a string in front, or the second would be taken for a
            // nested list.
            if (params.size() == 2 && params[0].type() == typeid(std::string)) {
                c.wrapped = std::any_cast<const std::string&>(params[0]) == path;
                own = std::any_cast<LoadParams>(&params[1]);
            }
            for (const std::any& p : *own) {
                // The value form of any_cast throws on another type, so requests made with this
                // recorder may pass only strings as parameters.
                c.params.push_back(std::any_cast<std::string>(p));
            }
            calls.push_back(c);
        };
    }
    // Issues a request with a native callback and an empty Lua function. Tests that need a Lua
    // function, or no callback at all, call LoadOriginal directly.
    void Request(AssetType type, const std::string& path, const std::string& tag, bool isAsync = false,
                 LoadParams params = {}) {
        Facade().LoadOriginal<Object>(type, path, Recorder(tag, path), {}, eResourceType::Global, isAsync,
                                      std::move(params));
    }
    // Filled in delivery order. Tests clear it between phases so that indexes start at 0 again.
    std::vector<Call> calls;
};

TEST_F(ResourcesManagerTest, RequestsForOneTemplateShareOneLoadAndAreAnsweredAfterThePoolExists) {
    AddTemplate("Ships/Scout");
    // The engine's counter is not reset here, so the test compares against this starting value.
    const int loads = engine::Resources::loadCount();
    Request(AssetType::AT_Prefab, "Ships/Scout", "first", false, {std::string("a")});
    // The second request differs in its async flag as well as its parameters, yet it joins the
    // first one's record: the count below stays at 1 and a single load answers both.
    Request(AssetType::AT_Prefab, "Ships/Scout", "second", true, {std::string("b"), std::string("c")});
    EXPECT_EQ(Facade().LoadedInfoCount(), 1);
    Facade().LoadedCB();
    EXPECT_EQ(engine::Resources::loadCount(), loads + 1) << "one load";
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].tag, "first");
    EXPECT_EQ(calls[0].params, std::vector<std::string>{"a"});
    EXPECT_EQ(calls[1].params, (std::vector<std::string>{"b", "c"}));
    for (const Call& c : calls) {
        EXPECT_TRUE(c.poolExisted && c.wrapped && c.obj != nullptr) << c.tag;
    }
    auto* original = PoolManager::Instance()->GetOriginal("Ships/Scout", eResourceType::Global);
    // The callback is given the pool's own source object, not a copy made for the caller.
    EXPECT_EQ(calls[0].obj, original);

    calls.clear();
    // Asking with another asset type still finds the pool, since the lookup goes by path. No load
    // is needed, so the callback runs before Request returns and nothing is queued.
    Request(AssetType::AT_Model, "Ships/Scout", "pooled", false, {std::string("raw")});
    ASSERT_EQ(calls.size(), 1u) << "answered inside the call";
    EXPECT_FALSE(calls[0].wrapped) << "the parameters exactly as passed";
    EXPECT_EQ(calls[0].params, std::vector<std::string>{"raw"});
    EXPECT_EQ(Facade().LoadedInfoCount(), 0);
    // The pools outlive the test. One left behind would make a later request for the same path
    // answer immediately, and tests reusing a path such as "Ships/Quick" would never reach the
    // queue.
    PoolManager::Instance()->ClearPool();
}

// Textures skip the per-path merging that templates get. Each request keeps its own entry and slot
// and takes its own reference, even when two of them ask for the same asset.
TEST_F(ResourcesManagerTest, OtherRequestsLoadOneByOneAndAnEmptyPathAnswersAtOnce) {
    engine::Resources::AddAsset("Icons/Star", std::make_unique<engine::Texture2D>("Star"));
    Request(AssetType::AT_Texture, "Icons/Star", "one");
    Request(AssetType::AT_Texture, "Icons/Star", "two");
    EXPECT_EQ(Facade().SingleInfoCount(), 2) << "never merged";
    Facade().LoadedCB();
    ASSERT_EQ(calls.size(), 2u);
    // Both loads yield the same cached object, so its count of 2 comes from two loads of one asset
    // and not from two copies.
    EXPECT_EQ(calls[0].obj, calls[1].obj);
    AssetCache* entry = AssetCacheManager::Instance().FindOrgObjCache(calls[0].obj);
    EXPECT_EQ(entry->RefCount(), 2) << "one reference per load, for whoever receives it";

    calls.clear();
    // With no path there is nothing to load: the callback gets null during the call, its
    // parameters still arrive in the nested form, and no entry is queued.
    Request(AssetType::AT_Texture, "", "empty", false, {std::string("p")});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].obj, nullptr);
    EXPECT_EQ(calls[0].params, std::vector<std::string>{"p"});
    EXPECT_TRUE(calls[0].wrapped) << "handed back as [path, params]";
    EXPECT_EQ(Facade().SingleInfoCount(), 0);

    calls.clear();
    // One synchronous and one asynchronous request cover both ways a load can fail. Each must
    // answer with null and lower the load count, or failures would slowly use up the limit.
    Request(AssetType::AT_Texture, "Icons/None", "missing");
    Request(AssetType::AT_Texture, "Icons/None", "missing async", true);
    Facade().LoadedCB();
    ASSERT_EQ(calls.size(), 2u) << "a missing asset is still delivered, once per request";
    EXPECT_EQ(calls[0].obj, nullptr);
    EXPECT_EQ(calls[1].obj, nullptr);
    EXPECT_EQ(Facade().CurrLoadCount(), 0) << "both slots are given back";
}

TEST_F(ResourcesManagerTest, ARequestWithoutACallbackKeepsTheOthersParametersAligned) {
    AddTemplate("Ships/Tug");
    Request(AssetType::AT_Prefab, "Ships/Tug", "first", false, {std::string("1")});
    // Passes parameters but neither a native nor a Lua callback. The stored lists are "1",
    // "skipped" and "3" against only two recorded deliveries, so matching the second delivery with
    // the second list would hand "skipped" to the third request.
    Facade().LoadOriginal<Object>(AssetType::AT_Prefab, "Ships/Tug", {}, {}, eResourceType::Global, false,
                                  {std::string("skipped")});
    Request(AssetType::AT_Prefab, "Ships/Tug", "third", false, {std::string("3")});
    Facade().LoadedCB();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].tag, "third");
    EXPECT_EQ(calls[1].params, std::vector<std::string>{"3"});
    PoolManager::Instance()->ClearPool();
}

TEST_F(ResourcesManagerTest, AFreshFacadeRunsFiveLoadsAtOnce) {
    // A separate instance is needed, because SetUp has already set the limit of the shared one and
    // would hide the default.
    ResourcesManager fresh;
    EXPECT_EQ(fresh.MaxLoadCount(), 5);
}

// Seven bundle loads compete for five slots, followed by a texture and a late template. The first
// walk starts five and returns, so the other two ships, the texture and the late request must all
// be picked up by later pumps without the count going above 5.
TEST_F(ResourcesManagerTest, TheLimitHoldsAsynchronousLoadsAndTheWalkReturnsEarly) {
    std::vector<std::string> paths;
    for (int i = 0; i < 7; ++i) {
        paths.push_back("Fleet/Ship" + std::to_string(i));
        BundleTemplate(paths.back());
        // The path doubles as the tag, so the delivery order can later be compared with the list
        // of paths directly.
        Request(AssetType::AT_Prefab, paths.back(), paths.back(), true);
    }
    engine::Resources::AddAsset("Icons/Dot", std::make_unique<engine::Texture2D>("Dot"));
    Request(AssetType::AT_Texture, "Icons/Dot", "icon");
    Facade().LoadedCB();
    EXPECT_EQ(Facade().CurrLoadCount(), 5);
    EXPECT_EQ(Facade().SingleInfoCount(), 1) << "the early return leaves list 1 for later";
    EXPECT_TRUE(calls.empty());
    AddTemplate("Ships/Late");
    Request(AssetType::AT_Prefab, "Ships/Late", "late");
    // The seven ships are still the only records: a direct insert would have made this 8. The late
    // request enters the keyed table only once the walk is over.
    EXPECT_EQ(Facade().LoadedInfoCount(), 7) << "a request during an unfinished walk waits in the side table";

    int maxSeen = 0;
    // Nine answers are due: seven ships, the icon and the late template. The frame bound turns a
    // stuck queue into a failed assertion and not an endless loop.
    for (int frame = 0; frame < 40 && calls.size() < 9; ++frame) {
        Pump();
        // Read after each pump, when new loads have been started. A single reading at the end
        // would show 0 and prove nothing about the limit.
        maxSeen = std::max(maxSeen, Facade().CurrLoadCount());
    }
    EXPECT_LE(maxSeen, 5);
    ASSERT_EQ(calls.size(), 9u);
    for (const Call& c : calls) {
        EXPECT_NE(c.obj, nullptr) << c.tag;
    }
    std::vector<std::string> fleet;
    for (const Call& c : calls) {
        // rfind with position 0 matches only at the start, so this keeps the ships' tags. The icon
        // and the late template may fall anywhere between them, and their place is not checked.
        if (c.tag.rfind("Fleet/", 0) == 0) {
            fleet.push_back(c.tag);
        }
    }
    EXPECT_EQ(fleet, paths) << "delivered as they finish, in start order";
    EXPECT_EQ(Facade().CurrLoadCount(), 0);
    PoolManager::Instance()->ClearPool();
}

TEST_F(ResourcesManagerTest, ALoweredLimitStartsNothingButStillDelivers) {
    BundleTemplate("Fleet/Slow");
    AddTemplate("Ships/Quick");
    Request(AssetType::AT_Prefab, "Fleet/Slow", "slow", true);
    // Started under the limit of 5, so this load is already running when the limit drops to 1.
    // Lowering the limit does not stop it.
    Facade().LoadedCB();
    EXPECT_EQ(Facade().CurrLoadCount(), 1);
    Facade().SetMaxLoadCount(1);
    Request(AssetType::AT_Prefab, "Ships/Quick", "quick");
    // One load is running against a limit of 1, so the quick template stays queued although it
    // could finish within this call. It starts only after the slow one has given its slot back,
    // which fixes the order checked below.
    Facade().LoadedCB();
    EXPECT_TRUE(calls.empty()) << "no slot: the quick one waits";
    for (int i = 0; i < 20 && calls.size() < 2; ++i) {
        Pump();
    }
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].tag, "slow");
    EXPECT_EQ(calls[1].tag, "quick");
    PoolManager::Instance()->ClearPool();
}

TEST_F(ResourcesManagerTest, ARequestMadeDuringDeliveryStartsAtALaterPump) {
    AddTemplate("Ships/A");
    AddTemplate("Ships/B");
    // The callback for A asks for B while the facade is still delivering. The new request must not
    // disturb the record being delivered, nor be started by the same LoadedCB.
    Facade().LoadOriginal<Object>(AssetType::AT_Prefab, "Ships/A",
                                  [this](Object*, const LoadParams&) { Request(AssetType::AT_Prefab, "Ships/B", "b"); },
                                  {}, eResourceType::Global, false, {});
    Facade().LoadedCB();
    EXPECT_TRUE(calls.empty());
    // The one record left is B's: A's was removed in the pump that delivered it.
    EXPECT_EQ(Facade().LoadedInfoCount(), 1) << "queued for the next pump";
    Facade().LoadedCB();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].poolExisted);
    PoolManager::Instance()->ClearPool();
}

TEST_F(ResourcesManagerTest, LuaFunctionsGetTheObjectOrNothing) {
    lua::State lua;
    lua.Bind<engine::Object>("Engine.Object");
    // Native objects reach Lua functions through this wrapper. It refers to the local state, which
    // must therefore outlive every delivery made in the test.
    ResourcesManager::SetLuaObjectWrapper([&lua](Object* o) { return lua.Wrap(o); });
    // Each call adds an entry of the form "argument count:first argument is not nil". The count is
    // what separates no argument, "0:false", from one nil argument, "1:false"; testing the value
    // alone would give false for both.
    lua.DoString(R"(
        seen = {}
        function onLoad(...) seen[#seen + 1] = select('#', ...) .. ":" .. tostring((...) ~= nil) end
    )");
    lua::Function onLoad = lua.DoString("return onLoad")[0].AsFunction();
    AddTemplate("Ships/Lua");
    Facade().LoadOriginal<Object>(AssetType::AT_Prefab, "Ships/Lua", {}, onLoad, eResourceType::Global, false, {});
    Facade().LoadedCB();
    // Needs no pump, so its entry lands between that of the template delivered above and that of
    // the failed texture, which waits for the next LoadedCB.
    Facade().LoadOriginal<Object>(AssetType::AT_Prefab, "", {}, onLoad, eResourceType::Global, false, {});
    Facade().LoadOriginal<Object>(AssetType::AT_Texture, "Icons/None", {}, onLoad, eResourceType::Global, false, {});
    Facade().LoadedCB();
    lua::Results seen = lua.DoString("return seen[1], seen[2], seen[3]");
    EXPECT_EQ(seen[0].AsString(), "1:true");
    EXPECT_EQ(seen[1].AsString(), "0:false") << "an empty path: no arguments";
    EXPECT_EQ(seen[2].AsString(), "1:false") << "a failed load: one nil argument";

    // A function that fails is one script error; the record's other callbacks still run.
    lua::Function fails = lua.DoString("return function() error('boom') end")[0].AsFunction();
    AddTemplate("Ships/Faulty");
    // Begins capturing before the failing callbacks run, so that both error texts can be found in
    // the log afterwards.
    log::Capture capture;
    Facade().LoadOriginal<Object>(AssetType::AT_Prefab, "Ships/Faulty", {}, fails, eResourceType::Global, false, {});
    // Carries a native callback and a Lua function together. The native one throws, and the Lua
    // one must still run, which adds the fourth entry to the three already in seen.
    Facade().LoadOriginal<Object>(AssetType::AT_Prefab, "Ships/Faulty",
                                  [](Object*, const LoadParams&) { throw std::runtime_error("native"); }, onLoad,
                                  eResourceType::Global, false, {});
    // Last in the shared record, behind both failures. Its delivery shows that neither the script
    // error nor the C++ exception ended the loop over the callbacks.
    Request(AssetType::AT_Prefab, "Ships/Faulty", "after");
    Facade().LoadedCB();
    EXPECT_TRUE(capture.Contains("boom"));
    EXPECT_TRUE(capture.Contains("native"));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].tag, "after");
    EXPECT_EQ(lua.DoString("return #seen")[0].AsInteger(), 4) << "the Lua function after the failing one ran";
    EXPECT_EQ(Facade().LoadedInfoCount(), 0) << "the record is cleared";
    PoolManager::Instance()->ClearPool();
}

// The Lua counterpart of asking for a template that already has a pool: the function is called
// inside LoadOriginal.
TEST_F(ResourcesManagerTest, ATemplateWithAPoolAnswersTheLuaFunctionAtOnce) {
    lua::State lua;
    lua.Bind<engine::Object>("Engine.Object");
    ResourcesManager::SetLuaObjectWrapper([&lua](Object* o) { return lua.Wrap(o); });
    lua.DoString(R"(
        seen = {}
        function onLoad(...) seen[#seen + 1] = select('#', ...) .. ":" .. tostring((...) ~= nil) end
    )");
    lua::Function onLoad = lua.DoString("return onLoad")[0].AsFunction();
    AddTemplate("Ships/Pooled");
    Facade().LoadOriginal<Object>(AssetType::AT_Prefab, "Ships/Pooled", {}, onLoad, eResourceType::Global, false, {});
    Facade().LoadedCB();
    // Stops the test if the first delivery left no pool, since the immediate answer below depends
    // on it.
    ASSERT_TRUE(PoolManager::Instance()->IsExsitPool("Ships/Pooled", eResourceType::Global));
    Facade().LoadOriginal<Object>(AssetType::AT_Prefab, "Ships/Pooled", {}, onLoad, eResourceType::Global, false, {});
    // No LoadedCB has run since the second request, so the count can rise from 1 to 2 only within
    // the call itself.
    EXPECT_EQ(lua.DoString("return #seen")[0].AsInteger(), 2) << "answered during the call";
    EXPECT_EQ(lua.DoString("return seen[2]")[0].AsString(), "1:true") << "with the pool's source object";
    PoolManager::Instance()->ClearPool();
}

TEST_F(ResourcesManagerTest, ATextureRequestedFromADeliveryStartsAtTheNextPump) {
    engine::Resources::AddAsset("Icons/First", std::make_unique<engine::Texture2D>("First"));
    engine::Resources::AddAsset("Icons/Second", std::make_unique<engine::Texture2D>("Second"));
    // Made ahead because the delivery lambda passes it on. That lambda captures by reference,
    // which works as it runs inside the LoadedCB below while these locals are alive.
    LoadCB second = Recorder("second", "Icons/Second");
    // Adds an entry to the texture list from a delivery made while that list is being worked
    // through. The new entry has to survive the walk and wait, neither lost nor started early.
    Facade().LoadOriginal<Object>(
        AssetType::AT_Texture, "Icons/First",
        [&](Object*, const LoadParams&) {
            Call c;
            c.tag = "first";
            calls.push_back(c);
            Facade().LoadOriginal<Object>(AssetType::AT_Texture, "Icons/Second", second, {}, eResourceType::Global,
                                          false, {});
        },
        {}, eResourceType::Global, false, {});
    Facade().LoadedCB();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(Facade().SingleInfoCount(), 1) << "queued behind the walk, not started in it";
    Facade().LoadedCB();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].tag, "second");
}

TEST_F(ResourcesManagerTest, ASingleRequestTakesTheLastFreeSlot) {
    engine::Resources::AddAsset("Icons/Last", std::make_unique<engine::Texture2D>("Last"));
    // The boundary of the limit check: no load running against a limit of 1 leaves one slot, and
    // it must be usable. A comparison off by one would keep the request queued for good.
    Facade().SetMaxLoadCount(1);
    Request(AssetType::AT_Texture, "Icons/Last", "last", true);
    Facade().LoadedCB();
    EXPECT_EQ(Facade().SingleInfoCount(), 0) << "started with one slot free of one";
    // The load may still be running after the first LoadedCB, so the delivery is waited for before
    // the count is checked.
    Drain();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].obj, nullptr);
    Facade().SetMaxLoadCount(5);
}

// "quick 2" arrives while the walk is unfinished, so it cannot join the record of "quick 1"
// straight away. Once merged it must end up behind it, and neither may overtake the slow load
// holding the only slot.
TEST_F(ResourcesManagerTest, ARequestHeldInTheSideTableJoinsTheRecordOfItsPath) {
    BundleTemplate("Fleet/Slow");
    AddTemplate("Ships/Quick");
    Facade().SetMaxLoadCount(1);
    Request(AssetType::AT_Prefab, "Fleet/Slow", "slow", true);
    Request(AssetType::AT_Prefab, "Ships/Quick", "quick 1");
    Facade().LoadedCB(); // the slow load takes the slot and the walk returns early
    Request(AssetType::AT_Prefab, "Ships/Quick", "quick 2");
    // Three answers are expected, and the bound ends the loop if one of them never comes.
    for (int frame = 0; frame < 40 && calls.size() < 3; ++frame) {
        Pump();
    }
    std::vector<std::string> tags;
    for (const Call& c : calls) {
        tags.push_back(c.tag);
    }
    EXPECT_EQ(tags, (std::vector<std::string>{"slow", "quick 1", "quick 2"}));
    Facade().SetMaxLoadCount(5);
    PoolManager::Instance()->ClearPool();
}

// A request held in the side table joins its record only in the merge step: one that reached the
// keyed table directly in the meantime is answered before it.
TEST_F(ResourcesManagerTest, ARequestHeldInTheSideTableComesAfterThoseThatJoinedDirectly) {
    AddTemplate("Ships/Quick");
    engine::Resources::AddAsset("Icons/Dot", std::make_unique<engine::Texture2D>("Dot"));
    // With a limit of 1, the failed load alone is enough to end the first walk before it reaches
    // the quick template.
    Facade().SetMaxLoadCount(1);
    Request(AssetType::AT_Prefab, "Ships/Missing", "missing 1");
    Request(AssetType::AT_Prefab, "Ships/Quick", "quick");
    Facade().LoadedCB(); // the failed load sets the limit flag: the walk returns before the quick one
    // The walk has not finished, so this request goes to the side table. "missing 3" is asked for
    // later but after the walk has ended, so it reaches the keyed table directly and is answered
    // first.
    Request(AssetType::AT_Prefab, "Ships/Missing", "missing 2");
    Facade().LoadOriginal<Object>(
        AssetType::AT_Texture, "Icons/Dot",
        [this](Object*, const LoadParams&) { Request(AssetType::AT_Prefab, "Ships/Missing", "missing 3"); }, {},
        eResourceType::Global, false, {});
    Facade().LoadedCB(); // the walk ends, then the texture's delivery asks again
    std::vector<std::string> missing;
    for (const Call& c : calls) {
        if (c.tag.rfind("missing", 0) == 0) {
            // The path was never registered, so every one of these deliveries carries null. The
            // quick template's tag is filtered out because its position is not the subject here.
            missing.push_back(c.tag);
            EXPECT_EQ(c.obj, nullptr);
        }
    }
    EXPECT_EQ(missing, (std::vector<std::string>{"missing 1", "missing 3", "missing 2"}));
    Facade().SetMaxLoadCount(5);
    PoolManager::Instance()->ClearPool();
}

// An asynchronous load asks the bundles, then the packaged resources, each for a counted
// reference at priority 1.
TEST_F(ResourcesManagerTest, AnAsynchronousLoadAsksBothBackEndsForAReferenceAtPriorityOne) {
    using Bundle =
        bool (AssetLoader::*)(std::string_view, ResourceCacheType, int, const std::type_info&, AssetLoader::OnObject);
    using Packaged = bool (ResourcesLoader::*)(std::string_view, ResourceCacheType, int, const std::type_info&,
                                               const ResourcesLoader::OnObject&);
    // Collects one line per back end in call order, for example "bundle ref 1", so a single
    // comparison covers the order, the kind of reference and the priority.
    std::vector<std::string> asked;
    auto note = [&](const char* who, ResourceCacheType type, int priority) {
        asked.push_back(std::string(who) + (type == ResourceCacheType::rctRefAdd ? " ref " : " other ") +
                        std::to_string(priority));
    };
    // The cast selects the LoadObjectAsync overload with exactly this signature, as the hook takes
    // the member function as a template argument.
    hook::Scoped<static_cast<Bundle>(&AssetLoader::LoadObjectAsync)> bundle(
        [&](AssetLoader*, std::string_view, ResourceCacheType type, int priority, const std::type_info&,
            AssetLoader::OnObject) {
            note("bundle", type, priority);
            // Returning false is what sends the request on to the packaged resources. With true
            // the second back end would not be asked.
            return false; // in no bundle
        });
    hook::Scoped<static_cast<Packaged>(&ResourcesLoader::LoadObjectAsync)> packaged(
        [&](ResourcesLoader*, std::string_view, ResourceCacheType type, int priority, const std::type_info&,
            const ResourcesLoader::OnObject& report) {
            note("packaged", type, priority);
            // Reports a finished load with no object before returning. The request therefore ends
            // within the same LoadedCB, which is why one delivery and a load count of 0 can be
            // expected without running a frame.
            report(1.0f, true, nullptr);
            return true;
        });
    Request(AssetType::AT_Texture, "Icons/Any", "any", true);
    Facade().LoadedCB();
    EXPECT_EQ(asked, (std::vector<std::string>{"bundle ref 1", "packaged ref 1"}));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(Facade().CurrLoadCount(), 0);
}

// Checks both forms of a path. The packaged form keeps its case and adds a folder for some types,
// so Ui "GameLoginPanel" becomes "Prefabs/UI/GameLoginPanel". The bundle form is that result in
// lower case, with "artresources/" in front and an extension chosen by type.
TEST_F(ResourcesManagerTest, RealPathsByAssetType) {
    struct Case {
        AssetType type;
        const char* path;
        const char* packaged;
        const char* bundle;
    };
    // Scene, FBX and None come back unchanged in both forms, keeping their case. The cast values
    // 13 and -1 show that a number without a rule of its own is treated the same way and not
    // rejected.
    const Case cases[] = {
        {AssetType::AT_Ui, "GameLoginPanel", "Prefabs/UI/GameLoginPanel",
         "artresources/prefabs/ui/gameloginpanel.prefab"},
        {AssetType::AT_Audio, "Click", "Sound/UI/Click", "artresources/sound/ui/click.ogg"},
        {AssetType::AT_Bg, "Main", "Sound/Bgm/Main", "artresources/sound/bgm/main.ogg"},
        {AssetType::AT_Model, "Ships/Ship_101", "Ships/Ship_101", "artresources/ships/ship_101.prefab"},
        {AssetType::AT_Shader, "Fx/Glow", "Fx/Glow", "artresources/fx/glow.shader"},
        {AssetType::AT_Texture2D, "Icons/A", "Icons/A", "artresources/icons/a.png"},
        {AssetType::AT_Text, "Intro", "CameraData/Intro", "artresources/cameradata/intro.bytes"},
        {AssetType::AT_Material, "M/Hull", "M/Hull", "artresources/m/hull.mat"},
        {AssetType::AT_Scene, "Battle_01", "Battle_01", "Battle_01"},
        {AssetType::AT_FBX, "Mesh/Hull", "Mesh/Hull", "Mesh/Hull"},
        {AssetType::AT_Prefab, "Fx/Boom", "Fx/Boom", "artresources/fx/boom.prefab"},
        {AssetType::AT_Texture, "Icons/B", "Icons/B", "artresources/icons/b.png"},
        {AssetType::AT_None, "As/Is", "As/Is", "As/Is"},
        {static_cast<AssetType>(13), "As/Is", "As/Is", "As/Is"},
        {static_cast<AssetType>(-1), "As/Is", "As/Is", "As/Is"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResourcesManager::GetRealPath(c.type, c.path, false), c.packaged) << c.path;
        EXPECT_EQ(ResourcesManager::GetRealPath(c.type, c.path, true), c.bundle) << c.path;
    }
}

} // namespace
} // namespace vor
