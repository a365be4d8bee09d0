/*
 * Drives the ResourceMgr singleton against real bundle files and in-memory packaged assets, and
 * checks what it returns and how reference counts move. Loads, instances and releases go through
 * the manager, and the results are then read from AssetCacheManager entries, the loaders and the
 * engine's own counters. Those are shared by the whole test process, so the fixtures set up known
 * content first, and the tests without a fixture reset the engine themselves. Deferred work such
 * as late destruction and async loading moves on only when a test steps a frame, so the place of a
 * frame call decides what an expectation proves.
 */
#include "resources/ResourceMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/core/Template.h"
#include "platform/engine/rendering/Material.h"
#include "platform/engine/rendering/Sprite.h"
#include "platform/engine/system/Profiler.h"
#include "platform/log/Log.h"
#include "resources/AssetBundleCache.h"
#include "resources/AssetCacheManager.h"
#include "resources/CsvReader.h"
#include "resources/ResInstDestroy.h"
#include "resources/ResourceMgrMonitor.h"
#include "tests/resources/BundleFixture.h"

namespace vor {
namespace {

using namespace test;

// Gives tests one name known to both back ends and one known to the packaged back end alone.
// both.txt holds "bundled" in the bundle and "packaged" in the packaged assets, so the text that
// comes back tells which back end answered. only.txt can come from the packaged side alone.
class ResourceMgrLoadTest : public BundleFixture {
protected:
    void SetUp() override {
        BundleFixture::SetUp();
        ResourceMgr::Instance().GetResLoader()->AutoUpdateClear();
        engine::Resources::AddAsset("both.txt", std::make_unique<engine::TextAsset>("packaged", Bytes("packaged")));
        engine::Resources::AddAsset("only.txt", std::make_unique<engine::TextAsset>("packaged", Bytes("only")));
        bundle = Name("texts");
        WriteBundle(bundle, {Text("both.txt", "bundled")});
        Record(bundle, {"both.txt"});
    }
    // Copies the characters without a terminating zero, so an empty string gives an empty vector.
    // The empty table case relies on that.
    static std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
    static ResourceMgr& Mgr() { return ResourceMgr::Instance(); }
    std::string bundle;
};

TEST_F(ResourceMgrLoadTest, TheBundleBackEndIsAskedFirstAndThePackagedOneForWhatItDeclines) {
    EXPECT_EQ(Mgr().LoadText("both.txt", ResourceCacheType::rctTemp), "bundled");
    EXPECT_EQ(Mgr().LoadText("only.txt", ResourceCacheType::rctTemp), "only");
    // A name that neither back end knows gives nullopt, which callers can tell apart from a text
    // that was found.
    EXPECT_EQ(Mgr().LoadText("none.txt", ResourceCacheType::rctTemp), std::nullopt);
    EXPECT_EQ(Mgr().LoadBytes("only.txt", ResourceCacheType::rctTemp), Bytes("only"));
}

TEST_F(ResourceMgrLoadTest, PlacedInstancesAndScenes) {
    engine::TemplateNode node;
    node.name = "Buoy";
    engine::Resources::AddTemplate("Marks/Buoy", engine::Template(node));
    auto* buoy = Mgr().LoadPrefab("Marks/Buoy", ResourceCacheType::rctRefAdd);
    ASSERT_NE(buoy, nullptr);
    const engine::Quaternion turn = engine::Quaternion::Euler(0, 90, 0);
    engine::GameObject* placed = Mgr().InstantiateGameObj(buoy, engine::Vector3(1, 2, 3), turn, -1.0f);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->transform()->position(), engine::Vector3(1, 2, 3));
    // Compared with a tolerance because the angle goes from Euler degrees to a quaternion and
    // back, which rounds.
    EXPECT_NEAR(placed->transform()->eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(placed->name(), "Buoy");
    // The Ref turns false once its object is destroyed, so the check after the call need not read
    // through the raw pointer.
    engine::Ref<engine::GameObject> gone(placed);
    Mgr().DestroyInstGameObj(placed, true);
    EXPECT_FALSE(gone) << "destroyed at once when asked";
    // Looks the entry up again on each call and reads it unchecked, so the template must stay
    // registered. The reference taken by LoadPrefab with rctRefAdd is what holds it.
    auto refs = [buoy] { return AssetCacheManager::Instance().FindOrgObjCache(buoy)->RefCount(); };
    engine::GameObject* other = Mgr().InstantiateGameObj(buoy, -1.0f);
    // The later checks are relative to this count, so they don't depend on how many references the
    // earlier steps left.
    const int held = refs();
    Mgr().DestroyObject(other, false);
    EXPECT_EQ(refs(), held - 1) << "its reference goes back with the call, not at the end of the frame";
    // The object itself goes away during this frame. If its destruction released the reference
    // again, the count would fall to held - 2.
    Frame();
    EXPECT_EQ(refs(), held - 1) << "and only once";

    engine::SceneManager::RegisterScene("Deck", [](engine::Scene) {});
    engine::SceneManager::RegisterScene("Bridge", [](engine::Scene) {});
    EXPECT_TRUE(Mgr().LoadScene("Deck", false));
    // With true the scene joins the open one instead of replacing it, so Deck and Bridge are both
    // counted.
    EXPECT_TRUE(Mgr().LoadScene("Bridge", true));
    EXPECT_EQ(engine::SceneManager::sceneCount(), 2) << "added to the open scene";

}

TEST_F(ResourceMgrLoadTest, ClosingASceneSweepsTheUnusedEntries) {
    engine::Resources::AddAsset("M/Idle", std::make_unique<engine::Material>("Idle"));
    // rctTemp registers the entry with a count of zero, which makes it a candidate for the sweep.
    auto* idle = Mgr().LoadMaterial("M/Idle", ResourceCacheType::rctTemp);
    ASSERT_NE(idle, nullptr);
    ASSERT_NE(AssetCacheManager::Instance().FindOrgObjCache(idle), nullptr) << "registered without a reference";
    engine::SceneManager::RegisterScene("Dock", [](engine::Scene) {});
    Mgr().LoadScene("Dock", true);
    // No frame is run between this call and the lookup below, so the sweep has to happen inside
    // CloseScene.
    Mgr().CloseScene("Dock");
    EXPECT_EQ(AssetCacheManager::Instance().FindOrgObjCache(idle), nullptr) << "swept without waiting its idle time";
}

TEST_F(ResourceMgrLoadTest, TablesAreReadThroughTheManager) {
    // A semicolon ends a row and a comma splits cells. The text gives rows "a" and "b", and the
    // closing semicolon doesn't open a third. Indexes start at zero with the row first, so (1, 1)
    // is the 2 in row "b".
    engine::Resources::AddAsset("table.csv", std::make_unique<engine::TextAsset>("table", Bytes("a, 1;b,2;")));
    Utils::CsvReader csv;
    ASSERT_TRUE(csv.LoadFromFile("table.csv"));
    EXPECT_EQ(csv.RowCount(), 2);
    EXPECT_EQ(csv.GetData(0, 0), "a");
    EXPECT_EQ(csv.GetIntData(1, 1), 2);
    engine::Resources::AddAsset("empty.csv", std::make_unique<engine::TextAsset>("empty", Bytes("")));
    // An asset that exists but holds no bytes fails in the same way as a name that isn't there.
    for (const char* missing : {"none.csv", "empty.csv"}) {
        EXPECT_FALSE(csv.LoadFromFile(missing)) << missing;
        EXPECT_EQ(csv.RowCount(), 2) << missing << ": a load that reads no text keeps the rows read before";
        EXPECT_EQ(csv.GetData(1, 0), "b") << missing;
    }
}

TEST_F(ResourceMgrLoadTest, ReleasingARegisteredAssetGivesBackOneReferenceOrUnloadsIt) {
    auto* text = Mgr().LoadAsset<engine::TextAsset>("only.txt", ResourceCacheType::rctRefAdd);
    // The result is dropped because a second load of the same asset adds to the same entry,
    // bringing its count to 2.
    Mgr().LoadAsset<engine::TextAsset>("only.txt", ResourceCacheType::rctRefAdd);
    AssetCache* entry = AssetCacheManager::Instance().FindOrgObjCache(text);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->RefCount(), 2);
    Mgr().DestroyObject(text, false);
    EXPECT_EQ(entry->RefCount(), 1);
    EXPECT_NE(engine::Ref<engine::TextAsset>(text), nullptr) << "the asset stays loaded";
    // This gives back the last reference, from 1 to none, so the entry leaves the cache and the
    // asset is unloaded. The call before it went from 2 to 1 and unloaded nothing.
    Mgr().DestroyObject(text, true);
    EXPECT_EQ(AssetCacheManager::Instance().FindOrgObjCache(text), nullptr);
    EXPECT_EQ(engine::Resources::unloadedAssets().back(), text->GetInstanceID());
}

// Both objects are built on the stack and never loaded through the manager, so there is no cache
// entry to count down. The unload list shows the order: the texture first, then the sprite that
// uses it.
TEST_F(ResourceMgrLoadTest, AnUntrackedSpriteIsUnloadedWithItsTexture) {
    engine::Texture2D texture("atlas");
    engine::Sprite sprite("icon", &texture);
    Mgr().DestroyObject(&sprite, true);
    const auto& unloaded = engine::Resources::unloadedAssets();
    // Must stop the test when it fails, since size() - 2 is unsigned and would wrap on a shorter
    // list.
    ASSERT_GE(unloaded.size(), 2u);
    EXPECT_EQ(unloaded[unloaded.size() - 2], texture.GetInstanceID());
    EXPECT_EQ(unloaded.back(), sprite.GetInstanceID());
}

// Starts from an rctTemp entry at zero. Creating the instance makes it 1 and the extra holder
// makes it 2. Destroying the instance leaves 1, and the second notice for the same id must change
// nothing. The extra holder also keeps the entry alive, so its count can still be read at the end.
TEST_F(ResourceMgrLoadTest, AnInstanceReleasesItsReferenceOnceWhicheverPathRunsFirst) {
    auto* asset = Mgr().LoadAsset<engine::TextAsset>("only.txt", ResourceCacheType::rctTemp);
    AssetCache* entry = AssetCacheManager::Instance().FindOrgObjCache(asset);
    ASSERT_NE(entry, nullptr);
    engine::GameObject* inst = engine::GameObject::Create("inst");
    ASSERT_TRUE(AssetCacheManager::Instance()._OnCreateGameObject(inst, asset));
    AssetCacheManager::Instance().CacheAddRefCount(entry, 1, true); // a holder besides the instance
    EXPECT_EQ(entry->RefCount(), 2);
    // Read while the object still exists, because the second release path knows the instance by id
    // alone.
    const int32_t id = inst->GetInstanceID();
    Mgr().DestroyInstGameObj(inst, true);
    Mgr().OnDestroyInstObject(id);
    EXPECT_EQ(entry->RefCount(), 1);
}

TEST_F(ResourceMgrLoadTest, ABundleReleasedWithItsObjectsKeptGivesBackItsDependReferences) {
    const std::string dep = Name("dep");
    const std::string top = Name("top");
    WriteBundle(dep, {Text("d.txt", "d")});
    WriteBundle(top, {Text("t.txt", "t")});
    Record(dep, {"d.txt"});
    // The 2 is the number of references that loading top puts on dep, which is why depCache shows
    // 2 after a single load.
    Record(top, {"t.txt"}, {{dep, 2}});
    auto* asset = Mgr().LoadAsset<engine::TextAsset>("t.txt", ResourceCacheType::rctRefAdd);
    ASSERT_NE(asset, nullptr);
    AssetLoader& loader = *Mgr().GetAssetLoader();
    AssetInfo* topRecord = loader.FindAssetInfo(top);
    AssetInfo* depRecord = loader.FindAssetInfo(dep);
    // Raises top from 1 to 2, so the release below leaves 1 and the entry survives to be
    // inspected. The next test omits this step and sees the entry go.
    AssetCacheManager::Instance().CacheAddRefCount(topRecord->Cache(), 1, true); // another holder
    AssetCache* depCache = depRecord->Cache();
    ASSERT_EQ(depCache->RefCount(), 2);
    EXPECT_TRUE(Mgr().ABUnloadFalse(asset, true));
    EXPECT_EQ(topRecord->Cache()->RefCount(), 1);
    EXPECT_FALSE(topRecord->IsVaild()) << "the bundle file is released";
    EXPECT_NE(engine::Ref<engine::TextAsset>(asset), nullptr) << "its objects stay";
    // The cast relies on a bundle record's cache being an AssetBundleCache. The flag reads false
    // once the references on the dependency have been returned, while the entry itself remains.
    EXPECT_FALSE(static_cast<AssetBundleCache*>(topRecord->Cache())->IsloadDecDepend());
    EXPECT_TRUE(AssetCacheManager::Instance().InCacheSet(topRecord->Cache()));
    EXPECT_FALSE(AssetCacheManager::Instance().InCacheSet(depCache)) << "the dependency had no other holder";
    engine::Texture2D stranger("x");
    // An object that came from no bundle is refused with false.
    EXPECT_FALSE(Mgr().ABUnloadFalse(&stranger, true));
}

TEST_F(ResourceMgrLoadTest, ABundleEntryReleasedWhenUnusedGivesBackItsDependReferencesFirst) {
    const std::string dep = Name("dep");
    const std::string top = Name("top");
    WriteBundle(dep, {Text("d.txt", "d")});
    WriteBundle(top, {Text("t.txt", "t")});
    Record(dep, {"d.txt"});
    Record(top, {"t.txt"}, {{dep, 2}});
    auto* asset = Mgr().LoadAsset<engine::TextAsset>("t.txt", ResourceCacheType::rctRefAdd);
    ASSERT_NE(asset, nullptr);
    AssetLoader& loader = *Mgr().GetAssetLoader();
    // Both pointers are taken before the release, since the entries are expected to be gone
    // afterwards. From then on they serve only as keys for the membership checks.
    AssetCache* topCache = loader.FindAssetInfo(top)->Cache();
    AssetCache* depCache = loader.FindAssetInfo(dep)->Cache();
    ASSERT_EQ(depCache->RefCount(), 2);
    EXPECT_TRUE(Mgr().ABUnloadFalse(asset, true)) << "the last reference: the entry itself goes";
    EXPECT_FALSE(AssetCacheManager::Instance().InCacheSet(topCache));
    EXPECT_FALSE(AssetCacheManager::Instance().InCacheSet(depCache))
        << "the references the entry held on its dependency went back, so the dependency goes too";
    EXPECT_NE(engine::Ref<engine::TextAsset>(asset), nullptr) << "the objects taken stay";
}

TEST_F(ResourceMgrLoadTest, LeavingTheGameClearsCachesAndBothBackEndMaps) {
    Mgr().LoadAsset<engine::TextAsset>("only.txt", ResourceCacheType::rctRefAdd);
    EXPECT_EQ(Mgr().GetResLoader()->CacheMapCount(), 1);
    Mgr().OnAppExit(false);
    EXPECT_EQ(Mgr().GetResLoader()->CacheMapCount(), 0);
    EXPECT_EQ(AssetCacheManager::Instance().AllBunldeCnt(), 0);
    // The lookup here uses a file name, while other tests pass a bundle name; FindAssetInfo
    // accepts both.
    EXPECT_NE(Mgr().GetAssetLoader()->FindAssetInfo("both.txt"), nullptr) << "names stay";
}

} // namespace
} // namespace vor

namespace vor {
namespace {

using namespace test;

// Adds nothing to the set-up it inherits; it only groups the async tests under their own suite
// name.
class ResourceMgrAsyncTest : public ResourceMgrLoadTest {};

TEST_F(ResourceMgrAsyncTest, EveryAcceptedAsyncLoadReportsOnceAndIsNeverRetried) {
    // taken is the value returned by the call, reported says whether a final callback arrives, and
    // found whether that callback carries an asset. found matters only when reported is true. For
    // none.txt the call returns false yet still reports once with null, while an empty name
    // returns false and reports nothing.
    struct Case {
        const char* file;
        bool taken;
        bool reported;
        bool found;
    };
    // both.txt is the bundle's; only.txt the packaged one's; none.txt nobody's: the packaged
    // back end finds it missing at once, reports that and does not take the request.
    for (const Case& c : {Case{"both.txt", true, true, true}, Case{"only.txt", true, true, true},
                          Case{"none.txt", false, true, false}, Case{"", false, false, false}}) {
        std::vector<std::pair<bool, std::string>> finals;
        log::Capture capture;
        const bool taken = Mgr().LoadTextAsync(
            c.file,
            [&](float, bool done, engine::TextAsset* t) {
                // Progress calls arrive with done false and are left out, so the list holds final
                // reports only.
                if (done) {
                    finals.emplace_back(t != nullptr, t != nullptr ? t->text() : "");
                }
            },
            ResourceCacheType::rctRefAdd, 0);
        // Several frames give the load time to finish and give a repeated report the chance to
        // show up as a second element.
        for (int i = 0; i < 4; ++i) {
            Frame();
        }
        EXPECT_EQ(taken, c.taken) << c.file;
        // Has to be an ASSERT, as the lines below index finals[0].
        ASSERT_EQ(finals.size(), c.reported ? 1u : 0u) << c.file;
        if (c.reported) {
            EXPECT_EQ(finals[0].first, c.found) << c.file;
        }
        if (std::string(c.file) == "both.txt") {
            EXPECT_EQ(finals[0].second, "bundled");
        }
    }
}

TEST_F(ResourceMgrAsyncTest, ACachedPackagedAssetReportsBeforeTheCallReturns) {
    // Leaves the asset in the cache, so the async request below has nothing left to load.
    Mgr().LoadText("only.txt", ResourceCacheType::rctTemp);
    int finals = 0;
    ASSERT_TRUE(Mgr().LoadTextAsync(
        "only.txt", [&](float p, bool done, engine::TextAsset* t) { finals += done && t && p == 1.0f ? 1 : 0; },
        ResourceCacheType::rctRefAdd, 0));
    EXPECT_EQ(finals, 1);
}

TEST_F(ResourceMgrAsyncTest, AHeldSceneStopsReportingAtNineTenths) {
    engine::SceneManager::RegisterScene("Held", [](engine::Scene) {});
    std::vector<float> seen;
    ASSERT_TRUE(Mgr().LoadSceneAsync(
        "Held", true, [&](const std::shared_ptr<engine::AsyncOperation>& op) { seen.push_back(op->progress()); }, false,
        0));
    for (int i = 0; i < 8; ++i) {
        Frame();
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_GE(seen.back(), 0.9f);
    EXPECT_LT(seen.back(), 1.0f);
    // One further frame must leave this number unchanged. Checking the last progress value alone
    // would miss repeated reports of the same value.
    const std::size_t calls = seen.size();
    Frame();
    EXPECT_EQ(seen.size(), calls) << "no more reports once held";
}

} // namespace
} // namespace vor

namespace vor {
namespace {

// Works with a registered template alone and needs no bundle files. The manager outlives the
// fixture, so it is cleared both before and after a test, and the template is registered only once
// the clearing is done.
class ResourceMgrInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        ResourceMgr::Instance().OnAppExit(true);
        engine::TemplateNode ship;
        ship.name = "Ship";
        engine::Resources::AddTemplate("Prefabs/Ship", engine::Template(ship));
    }
    void TearDown() override { ResourceMgr::Instance().OnAppExit(true); }
    static ResourceMgr& Mgr() { return ResourceMgr::Instance(); }
    // Fetches the asset straight from the engine, not through the manager, so looking at an entry
    // adds no reference to it. Gives null when the asset has no entry, which callers here don't
    // expect.
    static AssetCache* EntryOf(const char* path) {
        return AssetCacheManager::Instance().FindOrgObjCache(engine::Resources::LoadAsset(path));
    }
};

TEST_F(ResourceMgrInstanceTest, InstancesCarryTheTemplatesNameAndOneReferenceEach) {
    engine::GameObject* a = Mgr().CreateGameObject("Prefabs/Ship");
    engine::GameObject* b = Mgr().CreateGameObject("Prefabs/Ship");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->name(), "Ship");
    EXPECT_NE(a->GetComponent<ResInstDestroy>(), nullptr);
    EXPECT_EQ(EntryOf("Prefabs/Ship")->RefCount(), 2);
    // Taken before the failing call. An equal number afterwards shows that a missing template
    // leaves no half-made instance behind.
    const int before = static_cast<int>(engine::Object::FindObjectsOfType<ResInstDestroy>().size());
    EXPECT_EQ(Mgr().CreateGameObject("Prefabs/None"), nullptr);
    EXPECT_EQ(static_cast<int>(engine::Object::FindObjectsOfType<ResInstDestroy>().size()), before);
}

TEST_F(ResourceMgrInstanceTest, TwoDestroyPathsReleaseTheInstanceOnce) {
    engine::GameObject* a = Mgr().CreateGameObject("Prefabs/Ship");
    // This second instance keeps its reference, so the entry stays readable and a double release
    // would show as 0 instead of 1.
    Mgr().CreateGameObject("Prefabs/Ship");
    AssetCache* entry = EntryOf("Prefabs/Ship");
    ASSERT_EQ(entry->RefCount(), 2);
    Mgr().DestroyInstGameObj(a, false); // the component's own release follows at the frame's end
    engine::Engine::Step(0.016f);
    EXPECT_EQ(entry->RefCount(), 1);
}

// Both instances share one entry at count 2. After five steps of 0.1 the one with delay 0 is gone
// and has returned its reference, leaving 1 for the instance that has no timed end.
TEST_F(ResourceMgrInstanceTest, ADelayOfZeroDestroysOnTheFirstFrameAndMinusOneNever) {
    engine::Ref<engine::GameObject> now(Mgr().CreateGameObject("Prefabs/Ship", 0.0f));
    engine::Ref<engine::GameObject> never(Mgr().CreateGameObject("Prefabs/Ship", -1.0f));
    AssetCache* entry = EntryOf("Prefabs/Ship");
    for (int i = 0; i < 5; ++i) {
        engine::Engine::Step(0.1f);
    }
    EXPECT_FALSE(now);
    EXPECT_TRUE(never);
    EXPECT_EQ(entry->RefCount(), 1) << "the destroyed instance gave its reference back";
}

} // namespace
} // namespace vor

namespace vor {
namespace {

TEST(ResourceMgrSweepTest, OneSweepRunsAtATime) {
    engine::Engine::Reset();
    // Counted from here, so sweeps started by earlier tests don't matter.
    const int before = engine::Resources::unusedSweepCount();
    ResourceMgr::Instance().UnloadUnUsed();
    ResourceMgr::Instance().UnloadUnUsed();
    EXPECT_EQ(engine::Resources::unusedSweepCount(), before + 1);
    // Lets the running sweep finish. Until then a second request is dropped, which is why two
    // calls above add only one; after this step AutoUpdateClear can start another.
    engine::Engine::Step(0.016f);
    ResourceMgr::Instance().AutoUpdateClear();
    EXPECT_EQ(engine::Resources::unusedSweepCount(), before + 2);
}

} // namespace
} // namespace vor

namespace vor {
namespace {

TEST(ResourceMgrMonitorTest, ShowsTheCachesOnlyInsideTheEditor) {
    engine::Engine::Reset();
    // Reports 3 * 1048576 bytes, which is 3M. The editor case shows half of that, 1.5M, while
    // outside the editor the text stays empty although the probe is already set.
    engine::Profiler::SetReservedMemoryProbe([] { return std::optional<int64_t>(3 * 1048576); });
    auto* monitor = engine::GameObject::Create("Monitor")->AddComponent<ResourceMgrMonitor>();
    engine::Engine::Step(0.016f);
    EXPECT_EQ(monitor->CurrentMemory, "");
    engine::Application::SetIsEditor(true);
    engine::Engine::Step(0.016f);
    EXPECT_EQ(monitor->CurrentMemory, "1.5M") << "halved in the editor, as the guard measures";
    // There is no fixture to clean up after this test, so it resets the engine itself once the
    // editor flag has been used.
    engine::Engine::Reset();
}

} // namespace
} // namespace vor
