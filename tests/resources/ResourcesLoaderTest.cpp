/*
 * Drives ResourcesLoader over packaged resources and checks that its name map, the entries of
 * AssetCacheManager and the pool of ResourceAssetCache stay in step. A load creates an entry that
 * can be found again from the asset pointer, and dropping the entry also takes the name out of the
 * loader's map. The engine's load counter tells whether a request reached the engine or was
 * answered from the map. The managers are shared by all tests, so the fixture clears them before
 * and after each one.
 */
#include "resources/ResourcesLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/rendering/Texture.h"
#include "platform/log/Log.h"
#include "resources/AssetCacheManager.h"
#include "resources/ResourceMgr.h"
#include "resources/common/LogMgr.h"

namespace vor {
namespace {

class ResourcesLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        AssetCacheManager::Instance().AutoUpdateClear(true);
        Loader().AutoUpdateClear();
        // The one asset these tests register, so "Textures/None" is a miss wherever it is asked
        // for.
        engine::Resources::AddAsset("Textures/Marker", std::make_unique<engine::Texture2D>("Marker"));
    }
    void TearDown() override {
        AssetCacheManager::Instance().AutoUpdateClear(true);
        Loader().AutoUpdateClear();
    }
    static ResourcesLoader& Loader() { return *ResourceMgr::Instance().GetResLoader(); }
};

TEST_F(ResourcesLoaderTest, ASecondLoadIsAnsweredFromTheMapAndCountsAgain) {
    // Counters are compared with an earlier reading, so their starting value does not matter.
    const int before = engine::Resources::loadCount();
    auto* first = Loader().LoadObject<engine::Texture>("Textures/Marker", ResourceCacheType::rctRefAdd);
    ASSERT_NE(first, nullptr);
    auto* second = Loader().LoadObject<engine::Texture>("Textures/Marker", ResourceCacheType::rctRefAdd);
    EXPECT_EQ(second, first);
    EXPECT_EQ(engine::Resources::loadCount(), before + 1);
    AssetCache* entry = AssetCacheManager::Instance().FindOrgObjCache(first);
    ASSERT_NE(entry, nullptr);
    // Each rctRefAdd load adds one, whether it reached the engine or not: two calls, one engine
    // load, count 2.
    EXPECT_EQ(entry->RefCount(), 2);
    EXPECT_EQ(Loader().LoadObject<engine::Texture>("Textures/None", ResourceCacheType::rctRefAdd), nullptr);
    EXPECT_EQ(Loader().LoadObject<engine::Texture>("", ResourceCacheType::rctRefAdd), nullptr);
}

TEST_F(ResourcesLoaderTest, ALoadAfterTheEntryWasDroppedAsksAgainWithAPooledEntry) {
    auto* tex = Loader().LoadObject<engine::Texture>("Textures/Marker", ResourceCacheType::rctTemp);
    AssetCache* entry = AssetCacheManager::Instance().FindOrgObjCache(tex);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(Loader().CacheMapCount(), 1);
    const int pooled = ResourceAssetCache::GetPoolCount();
    // Dropping the entry does two things: the map loses the name, and the entry object goes back
    // to its pool. With n pooled before, there are n + 1 now and n again after the next load takes
    // one out.
    AssetCacheManager::Instance()._Unload(entry, true);
    EXPECT_EQ(Loader().CacheMapCount(), 0);
    EXPECT_EQ(ResourceAssetCache::GetPoolCount(), pooled + 1);
    const int before = engine::Resources::loadCount();
    Loader().LoadObject<engine::Texture>("Textures/Marker", ResourceCacheType::rctTemp);
    EXPECT_EQ(engine::Resources::loadCount(), before + 1);
    EXPECT_EQ(ResourceAssetCache::GetPoolCount(), pooled);
    // The entry object is reused at the same address, so a pointer kept across an unload may later
    // describe a different load.
    EXPECT_EQ(AssetCacheManager::Instance().FindOrgObjCache(tex), entry) << "the pooled entry serves again";
}

TEST_F(ResourcesLoaderTest, AnAsynchronousLoadEndsInsideTheCallWhenItsAnswerIsAtHand) {
    struct Report {
        float progress;
        bool done;
        engine::Object* asset;
    };
    std::vector<Report> reports;
    // Set to true only after a call has returned, so record fails on any report that arrives late.
    bool returned = false;
    auto record = [&](float p, bool done, engine::Texture* t) {
        EXPECT_FALSE(returned) << "reported before the call returns";
        reports.push_back({p, done, t});
    };
    // Forwarding is switched on just around the failing load, so that its error reaches the
    // capture.
    LogMgr::Instance().SetForwarding(true);
    log::Capture capture;
    // The false result does not mean silence: the callback has already run once, with progress 1,
    // done set and a null asset.
    EXPECT_FALSE(Loader().LoadObjectAsync<engine::Texture>("Textures/None", ResourceCacheType::rctRefAdd, 0, record))
        << "a missing asset found at once is not a taken request";
    LogMgr::Instance().SetForwarding(false);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].progress, 1.0f);
    EXPECT_TRUE(reports[0].done);
    EXPECT_EQ(reports[0].asset, nullptr);
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_NE(capture.Errors()[0].find("LoadObjectAsync: (Textures/None) error!"), std::string::npos);

    reports.clear();
    auto* tex = Loader().LoadObject<engine::Texture>("Textures/Marker", ResourceCacheType::rctRefAdd);
    ASSERT_NE(tex, nullptr);
    const int loads = engine::Resources::loadCount();
    EXPECT_TRUE(Loader().LoadObjectAsync<engine::Texture>("Textures/Marker", ResourceCacheType::rctRefAdd, 0, record));
    returned = true;
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].done);
    EXPECT_EQ(reports[0].asset, tex);
    EXPECT_EQ(engine::Resources::loadCount(), loads) << "answered from the map";
    // One synchronous and one asynchronous load, both rctRefAdd, make 2: a hit in the map counts
    // the same in either form.
    EXPECT_EQ(AssetCacheManager::Instance().FindOrgObjCache(tex)->RefCount(), 2);

    returned = false;
    reports.clear();
    EXPECT_FALSE(Loader().LoadObjectAsync<engine::Texture>("", ResourceCacheType::rctRefAdd, 0, record));
    EXPECT_TRUE(reports.empty()) << "an empty name is refused without a report";
}

TEST_F(ResourcesLoaderTest, AnUncachedLoadGetsATemporaryEntryDroppedAtTheNextPass) {
    auto* tex = Loader().LoadObject<engine::Texture>("Textures/Marker", ResourceCacheType::rctNone);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(AssetCacheManager::Instance().TempCacheCount(), 1);
    // Even rctNone leaves an entry behind, but only until this timer pass, which also clears the
    // name from the loader's map.
    AssetCacheManager::Instance().OnTimerEvent(0.016f);
    EXPECT_EQ(AssetCacheManager::Instance().TempCacheCount(), 0);
    EXPECT_EQ(Loader().CacheMapCount(), 0);
}

TEST_F(ResourcesLoaderTest, TheSpriteNameCutKeepsWhatFollowsTheResourcesFolder) {
    struct Case {
        std::string in;
        bool ok;
        std::string out;
    };
    // The folder matches in any letter case. The cut needs an extension after the folder: without
    // one the name is accepted but left whole, and the dot in "a.b/" does not count because it
    // comes earlier. Without the folder the result is false and the name is untouched.
    const Case cases[] = {
        {"ui/Resources/icons/a.png", true, "icons/a"},
        {"resources/icons", true, "resources/icons"},
        {"a.b/resources/icons", true, "a.b/resources/icons"},
        {"x/RESOURCES/.png", true, ""},
        {"icons/a.png", false, "icons/a.png"},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        // The function rewrites its argument, so it works on a copy and the table row stays
        // intact.
        std::string name = c.in;
        EXPECT_EQ(ResourcesLoader::IsResLoaderFileName(name), c.ok) << c.in;
        EXPECT_EQ(name, c.out) << c.in;
    }
}

TEST_F(ResourcesLoaderTest, PackagedScenesNeedNoPreparation) {
    int ends = 0;
    // No frame is run in this test, so the end callback has to come from inside the call itself.
    EXPECT_TRUE(Loader().OnSceneLoadAsync(
        "Battle", [&] { ++ends; }, 0));
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(Loader().OnSceneLoad("Battle"));
    EXPECT_FALSE(Loader().OnSceneClose(""));
    EXPECT_TRUE(Loader().OnSceneClose("Battle"));
}

TEST_F(ResourcesLoaderTest, UnloadingTheMainAssetRemovesItsEntry) {
    auto* tex = Loader().LoadObject<engine::Texture>("Textures/Marker", ResourceCacheType::rctRefAdd);
    AssetCache* entry = AssetCacheManager::Instance().FindOrgObjCache(tex);
    ASSERT_NE(entry, nullptr);
    // Unloading the entry's main asset has to clear three places: the cache set, the lookup by
    // asset and the loader's map. A leftover in any of them would answer a later request with a
    // dropped entry.
    AssetCacheManager::Instance()._OnUnloadAsset(entry, tex);
    EXPECT_FALSE(AssetCacheManager::Instance().InCacheSet(entry));
    EXPECT_EQ(AssetCacheManager::Instance().FindOrgObjCache(tex), nullptr);
    EXPECT_EQ(Loader().CacheMapCount(), 0);
    EXPECT_EQ(engine::Resources::unloadedAssets().back(), tex->GetInstanceID());
}

} // namespace
} // namespace vor
