/*
 * Writes small bundles to disk, lists them in the loader's records, and sends object, sprite,
 * scene and preload requests through the loader, first at once and then with callbacks. Requests
 * with callbacks move on while Frame() runs, so those tests start a request, run a bounded number
 * of frames and then look at what the callback received. Besides the results, the tests check the
 * reference counts on the cache entries of a bundle and its dependency. Counts build up from
 * request to request within a test, so the order of the steps inside one test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "resources/AssetCacheManager.h"
#include "resources/AssetLoader.h"
#include "tests/resources/BundleFixture.h"

namespace vor {
namespace {

using namespace test;

// Fixture for single-object requests. The reports vector collects callbacks from every request of
// a test, so a test that sends a second request clears it first; otherwise Finals() would count
// the earlier final report too.
class AssetLoaderRequestTest : public BundleFixture {
protected:
    // Bundle "top" holds a.txt (and lists ghost.txt, which it lacks); it needs "dep" twice over.
    void SetUp() override {
        BundleFixture::SetUp();
        top = Name("top");
        dep = Name("dep");
        WriteBundle(top, {Text("a.txt", "a")});
        WriteBundle(dep, {Text("d.txt", "d")});
        Record(dep, {"d.txt"});
        // The weight 2 is what one set of depend references adds to dep: after top is opened by a
        // load, dep stands at 2 while top counts its requests one by one.
        Record(top, {"a.txt", "ghost.txt"}, {{dep, 2}});
    }
    // Looks the record up by bundle name; the same call also answers to the name of a listed
    // asset. The Cache() of a record can become null after a tick, so the tests read it again
    // instead of keeping it.
    AssetInfo* Top() { return Loader().FindAssetInfo(top); }
    AssetInfo* Dep() { return Loader().FindAssetInfo(dep); }
    // One call of the callback. The result stays null in progress reports, and also in a final
    // report when the load failed, so done has to be read before result.
    struct Report {
        float progress;
        bool done;
        engine::Object* result;
    };
    // The callback holds this and appends to reports, so the fixture has to be alive whenever a
    // request reports. Each call makes a fresh callback, but all of them share the one vector.
    AssetLoader::OnObject Recorder() {
        return [this](float p, bool done, engine::Object* o) { reports.push_back({p, done, o}); };
    }
    // Counts the final reports. Comparing it with 1 catches both a request that never ended and
    // one that ended twice, and comparing it with 0 keeps the waiting loops running.
    int Finals() const {
        int n = 0;
        for (const Report& r : reports) {
            n += r.done ? 1 : 0;
        }
        return n;
    }

    std::string top;
    std::string dep;
    std::vector<Report> reports;
};

// Two loads with rctRefAdd bring top to 2, one for each call. The dependency also stands at 2, but
// that is its weight taken once when top was newly opened; a set for each call would give 4.
TEST_F(AssetLoaderRequestTest, RequestReferencesCountPerCallAndDependReferencesOnce) {
    engine::Object* first = Loader().LoadObject("a.txt", ResourceCacheType::rctRefAdd, typeid(engine::TextAsset));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Loader().LoadObject("a.txt", ResourceCacheType::rctRefAdd, typeid(engine::TextAsset)), first);
    EXPECT_EQ(Top()->Cache()->RefCount(), 2);
    EXPECT_EQ(Dep()->Cache()->RefCount(), 2) << "one set of depend references";
    // The object is registered with the entry of its bundle, so the entry can be found from the
    // object alone.
    EXPECT_EQ(AssetCacheManager::Instance().FindOrgObjCache(first), Top()->Cache());
}

// With rctNone nobody holds a reference, so the newly opened bundle goes to the temporary list.
// The object can be used until the tick, which closes the bundle and drops its entry.
TEST_F(AssetLoaderRequestTest, AnUncachedLoadOfANewBundleLivesUntilTheNextTick) {
    ASSERT_NE(Loader().LoadObject("a.txt", ResourceCacheType::rctNone, typeid(engine::Object)), nullptr);
    AssetCacheManager& caches = AssetCacheManager::Instance();
    EXPECT_TRUE(caches.IsTempAsset(Top()->Cache()));
    caches.OnTimerEvent(0.016f);
    EXPECT_FALSE(Top()->IsVaild());
    EXPECT_EQ(Top()->Cache(), nullptr);
}

// The bundle is opened and the reference taken even though the object then turns out to be
// missing, so the count is 1 beside a null result. A name without a record gives null as well.
TEST_F(AssetLoaderRequestTest, AListedNameTheBundleLacksGivesNullAndKeepsTheReference) {
    EXPECT_EQ(Loader().LoadObject("ghost.txt", ResourceCacheType::rctRefAdd, typeid(engine::Object)), nullptr);
    ASSERT_NE(Top()->Cache(), nullptr);
    EXPECT_EQ(Top()->Cache()->RefCount(), 1);
    EXPECT_EQ(Loader().LoadObject("nowhere.txt", ResourceCacheType::rctRefAdd, typeid(engine::Object)), nullptr);
}

// The requests build on each other: the first leaves top at 1, the second raises it to 2, and the
// failed third has to leave it at 2.
TEST_F(AssetLoaderRequestTest, AnAsyncLoadReportsOnceWhateverHappens) {
    // Through tasks: progress, then one final report with the asset.
    ASSERT_TRUE(Loader().LoadObjectAsync("a.txt", ResourceCacheType::rctRefAdd, 0, typeid(engine::TextAsset),
                                         Recorder()));
    // All four frames run even if the final report comes early, so that a second final report
    // would still be counted.
    for (int i = 0; i < 4; ++i) {
        Frame();
    }
    ASSERT_EQ(Finals(), 1);
    engine::Object* asset = reports.back().result;
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(reports.back().progress, 1.0f);
    EXPECT_EQ(Top()->Cache()->RefCount(), 1);
    // The request's hold on the record has to be given up once it has ended, whatever references
    // the caller keeps.
    EXPECT_EQ(Top()->UsingCnt(), 0);
    // Already loaded: the final report comes before the call returns.
    reports.clear();
    ASSERT_TRUE(Loader().LoadObjectAsync("a.txt", ResourceCacheType::rctRefAdd, 0, typeid(engine::TextAsset),
                                         Recorder()));
    // An object at hand skips the progress reports: the final one is the single report, and no
    // frame is run before the check.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].done);
    EXPECT_EQ(reports[0].result, asset);
    EXPECT_EQ(Top()->Cache()->RefCount(), 2);
    // Listed but missing from the bundle: null, and the request's reference is given back.
    reports.clear();
    ASSERT_TRUE(Loader().LoadObjectAsync("ghost.txt", ResourceCacheType::rctRefAdd, 0, typeid(engine::Object),
                                         Recorder()));
    // The bundle is already open here, so these frames serve the object's own load, which finds
    // nothing under that name.
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    ASSERT_EQ(Finals(), 1);
    EXPECT_EQ(reports.back().result, nullptr);
    // Still 2, the count from before the request. This differs from LoadObject, which keeps its
    // reference when a listed object is missing.
    EXPECT_EQ(Top()->Cache()->RefCount(), 2);
    // Unlisted: refused, no report.
    reports.clear();
    // False means that the callback will not be called, so a caller must not wait for it.
    EXPECT_FALSE(Loader().LoadObjectAsync("nowhere.txt", ResourceCacheType::rctRefAdd, 0, typeid(engine::Object),
                                          Recorder()));
    EXPECT_TRUE(reports.empty());
}

// The name is listed, so the request is accepted, and the missing file shows only in the final
// report: done, progress 1 and a null object. Progress 1 therefore means ended, not loaded.
TEST_F(AssetLoaderRequestTest, AMissingBundleFileAnswersTrueThenReportsOnceWithNothing) {
    const std::string lost = Name("lost");
    Record(lost, {"lost.txt"});
    log::Capture capture;
    ASSERT_TRUE(Loader().LoadObjectAsync("lost.txt", ResourceCacheType::rctRefAdd, 0, typeid(engine::Object),
                                         Recorder()));
    for (int i = 0; i < 4; ++i) {
        Frame();
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].progress, 1.0f);
    EXPECT_TRUE(reports[0].done);
    EXPECT_EQ(reports[0].result, nullptr);
    // A failed open has to lower the using count too, or the record would look busy from then on.
    EXPECT_EQ(Loader().FindAssetInfo(lost)->UsingCnt(), 0);
}

TEST_F(AssetLoaderRequestTest, ARefusedOpenTakesNoReferenceAndAnotherTypeIsNone) {
    const std::string lost = Name("lost-sync");
    Record(lost, {"lost.txt"});
    {
        log::Capture capture; // the missing file's error line
        EXPECT_EQ(Loader().LoadObject("lost.txt", ResourceCacheType::rctRefAdd, typeid(engine::Object)), nullptr);
    }
    // The open failed before a cache entry was made, so no count exists that the caller would have
    // to give back.
    EXPECT_EQ(Loader().FindAssetInfo(lost)->Cache(), nullptr);
    // From here a.txt is loaded as a text asset. The next two requests ask for the same name as a
    // texture, at once and with a callback, and get null instead of an object of the wrong class.
    ASSERT_NE(Loader().LoadObject("a.txt", ResourceCacheType::rctRefAdd, typeid(engine::TextAsset)), nullptr);
    EXPECT_EQ(Loader().LoadObject("a.txt", ResourceCacheType::rctRefAdd, typeid(engine::Texture)), nullptr);
    ASSERT_TRUE(
        Loader().LoadObjectAsync("a.txt", ResourceCacheType::rctRefAdd, 0, typeid(engine::Texture), Recorder()));
    // Waits for at most four frames and stops at the first final report, so a request that never
    // ends fails the check below instead of hanging the test.
    for (int i = 0; i < 4 && Finals() == 0; ++i) {
        Frame();
    }
    ASSERT_EQ(Finals(), 1);
    EXPECT_EQ(reports.back().result, nullptr) << "a text asset is no texture";
    reports.clear();
    // The bundle of d.txt is open as a dependency of top, but d.txt itself has not been loaded, so
    // the class is checked on the path that loads the object, not on one at hand.
    ASSERT_TRUE(Loader().LoadObjectAsync("d.txt", ResourceCacheType::rctRefAdd, 0, typeid(engine::Texture),
                                         Recorder()));
    for (int i = 0; i < 4 && Finals() == 0; ++i) {
        Frame();
    }
    ASSERT_EQ(Finals(), 1);
    EXPECT_EQ(reports.back().result, nullptr) << "loaded with tasks";
}

// A load that takes no reference puts a bundle on the temporary list only if it creates the
// bundle's entry. Here the entry exists before each rctNone request, so a tick must not close a
// bundle that others may be using.
TEST_F(AssetLoaderRequestTest, UntrackedLoadsGoToTheTemporaryListOnlyWhenNew) {
    AssetCacheManager& caches = AssetCacheManager::Instance();
    // This load opens the bundle and makes its entry, which the rctNone loads below then find.
    engine::Object* first = Loader().LoadObject("a.txt", ResourceCacheType::rctTemp, typeid(engine::Object));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(Loader().LoadObject("a.txt", ResourceCacheType::rctNone, typeid(engine::Object)), nullptr);
    EXPECT_FALSE(caches.IsTempAsset(Top()->Cache())) << "at once";
    ASSERT_TRUE(Loader().LoadObjectAsync("a.txt", ResourceCacheType::rctNone, 0, typeid(engine::Object), Recorder()));
    ASSERT_EQ(Finals(), 1) << "at hand";
    EXPECT_FALSE(caches.IsTempAsset(Top()->Cache())) << "with tasks, at hand";
    reports.clear();
    // Takes the one counted reference of this test. The final count of 1 shows that the rctTemp
    // and rctNone loads around it added nothing.
    ASSERT_NE(Loader().LoadObject("a.txt", ResourceCacheType::rctRefAdd, typeid(engine::Object)), nullptr);
    ASSERT_TRUE(Loader().LoadObjectAsync("d.txt", ResourceCacheType::rctNone, 0, typeid(engine::Object), Recorder()));
    for (int i = 0; i < 4 && Finals() == 0; ++i) {
        Frame();
    }
    ASSERT_EQ(Finals(), 1);
    EXPECT_FALSE(caches.IsTempAsset(Dep()->Cache())) << "with tasks: the dependency had its entry already";
    EXPECT_EQ(Top()->Cache()->RefCount(), 1);
}

TEST_F(AssetLoaderRequestTest, AnAsyncLoadReportsProgressRegistersItsObjectAndTakesNoSecondDependSet) {
    // Stretches an object's load over several frames so that there is something to report before
    // the final call. The setting is static and holds for all bundles, so it is made before the
    // request.
    engine::AssetBundle::SetAsyncLoadFrames(3);
    ASSERT_TRUE(
        Loader().LoadObjectAsync("a.txt", ResourceCacheType::rctRefAdd, 0, typeid(engine::TextAsset), Recorder()));
    for (int i = 0; i < 10 && Finals() == 0; ++i) {
        Frame();
    }
    ASSERT_EQ(Finals(), 1);
    ASSERT_GE(reports.size(), 2u) << "the object's load reports while it runs";
    // Looks at every report but the last. Writing i + 1 < size() instead of i < size() - 1 keeps
    // the unsigned bound from wrapping when the vector is empty.
    for (std::size_t i = 0; i + 1 < reports.size(); ++i) {
        EXPECT_FALSE(reports[i].done);
        EXPECT_EQ(reports[i].result, nullptr);
    }
    engine::Object* asset = reports.back().result;
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(AssetCacheManager::Instance().FindOrgObjCache(asset), Top()->Cache());
    // Remembers the dependency's count before the second request, so the check below shows a
    // difference of zero whatever the first load added.
    const int depRefs = Dep()->Cache()->RefCount();
    reports.clear();
    ASSERT_TRUE(
        Loader().LoadObjectAsync("a.txt", ResourceCacheType::rctRefAdd, 0, typeid(engine::TextAsset), Recorder()));
    ASSERT_EQ(Finals(), 1);
    EXPECT_EQ(Dep()->Cache()->RefCount(), depRefs) << "an object at hand adds to its own bundle only";
    EXPECT_EQ(Top()->Cache()->RefCount(), 2);
}

// A closed zip bundle is turned down by the call with callbacks even though its file exists: the
// answer is false, no report comes and the bundle stays closed.
TEST_F(AssetLoaderRequestTest, BundlesThatCannotOpenThroughTasksAreOpenedAtOnce) {
    const std::string zip = Name("zip-obj");
    WriteBundle(zip, {Text("z.txt", "z")});
    Record(zip, {"z.txt"}, {}, AssetCompressType::astZip);
    EXPECT_FALSE(
        Loader().LoadObjectAsync("z.txt", ResourceCacheType::rctRefAdd, 0, typeid(engine::Object), Recorder()));
    // Runs some frames after the refusal, because a report that came late would not show directly
    // after the call.
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(Loader().FindAssetInfo(zip)->IsVaild());
}

} // namespace
} // namespace vor

namespace vor {
namespace {

using namespace test;

// Fixture for requests that cover more than one object: sprites of a texture, scenes and preloads.
// It adds no state of its own, so each test writes and lists the bundles it needs.
class AssetLoaderSpriteSceneTest : public BundleFixture {};

TEST_F(AssetLoaderSpriteSceneTest, EachSpriteHoldsOneReferenceAndTheTextureNone) {
    const std::string atlas = Name("atlas");
    // The bundle holds the texture under its bare name, while the table lists it with a folder as
    // ui/icons.png. Each sprite names the texture it belongs to, which is how the load collects
    // all four.
    WriteBundle(atlas, {Tex("icons.png"), Spr("a", "icons.png"), Spr("b", "icons.png"), Spr("c", "icons.png"),
                        Spr("d", "icons.png")});
    Record(atlas, {"ui/icons.png"});
    std::vector<engine::Object*> sprites = Loader().LoadSprites("ui/icons.png");
    ASSERT_EQ(sprites.size(), 4u);
    AssetInfo* record = Loader().FindAssetInfo(atlas);
    // Four sprites give four references on the one bundle. The texture is loaded as well but adds
    // none; otherwise the count would be 5.
    EXPECT_EQ(record->Cache()->RefCount(), 4);
    EXPECT_EQ(AssetCacheManager::Instance().FindOrgObjCache(sprites[3]), record->Cache());
    EXPECT_TRUE(Loader().LoadSprites("ui/none.png").empty());
}

TEST_F(AssetLoaderSpriteSceneTest, AsyncSpritesReportUpToNineTenthsThenTheSprites) {
    const std::string atlas = Name("atlas");
    WriteBundle(atlas, {Tex("icons.png"), Spr("a", "icons.png"), Spr("b", "icons.png")});
    Record(atlas, {"ui/icons.png"});
    std::vector<std::pair<float, bool>> reports;
    std::size_t count = 0;
    ASSERT_TRUE(Loader().LoadSpritesAsync(
        "ui/icons.png",
        [&](float p, bool done, const std::vector<engine::Object*>* s) {
            // Copies the values out of each report, and of the sprite list just its size, so
            // nothing here depends on how long the list lives after the call.
            reports.emplace_back(p, done);
            if (done && s != nullptr) {
                count = s->size();
            }
        },
        0));
    for (int i = 0; i < 6; ++i) {
        Frame();
    }
    ASSERT_FALSE(reports.empty());
    for (std::size_t i = 0; i + 1 < reports.size(); ++i) {
        EXPECT_FALSE(reports[i].second);
        // The small margin covers float rounding, since nine tenths has no exact float value.
        EXPECT_LE(reports[i].first, 0.9f + 1e-6f);
    }
    EXPECT_TRUE(reports.back().second);
    EXPECT_FLOAT_EQ(reports.back().first, 1.0f);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(Loader().FindAssetInfo(atlas)->Cache()->RefCount(), 2) << "the texture's reference went back";
}

TEST_F(AssetLoaderSpriteSceneTest, ScenesAreListedInLowerCaseAndClosedInAnyCase) {
    const std::string bundle = Name("scene");
    WriteBundle(bundle, {Text("x", "x")});
    Record(bundle, {"battlemap.host"});
    // The scene name is put in lower case and matched against the listed file name: BattleMap
    // finds battlemap.host. Each load adds one reference and each close takes one back, so the
    // count goes 1, 2, 1.
    EXPECT_TRUE(Loader().OnSceneLoad("BattleMap"));
    AssetInfo* record = Loader().FindAssetInfo(bundle);
    EXPECT_EQ(record->Cache()->RefCount(), 1);
    int ends = 0;
    EXPECT_TRUE(Loader().OnSceneLoadAsync("battleMAP", [&] { ++ends; }, 0));
    EXPECT_EQ(ends, 1) << "an open bundle ends before the call returns";
    EXPECT_EQ(record->Cache()->RefCount(), 2);
    EXPECT_TRUE(Loader().OnSceneClose("BATTLEMAP"));
    EXPECT_EQ(record->Cache()->RefCount(), 1);
    // An unlisted scene and an empty name both answer false.
    EXPECT_FALSE(Loader().OnSceneLoad("Elsewhere"));
    EXPECT_FALSE(Loader().OnSceneClose(""));
}

// The callback carries no result, so it is called once for a failed open as well. A caller that
// needs to know whether the scene's bundle is there has to look at the record, which has no cache
// entry here.
TEST_F(AssetLoaderSpriteSceneTest, AFailedSceneBundleStillEndsAndHoldsNothing) {
    const std::string bundle = Name("gone");
    Record(bundle, {"lost.host"});
    int ends = 0;
    log::Capture capture;
    ASSERT_TRUE(Loader().OnSceneLoadAsync("Lost", [&] { ++ends; }, 0));
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Loader().FindAssetInfo(bundle)->Cache(), nullptr);
}

// A preload takes one reference for the whole bundle, not one for each asset: two shaders are
// loaded and the count is 1.
TEST_F(AssetLoaderSpriteSceneTest, PreloadsLoadEveryListedAssetOrRefuseAClosedZipBundle) {
    const std::string shaders = Name("shaders");
    WriteBundle(shaders, {Text("a.shader", "a"), Text("b.shader", "b")});
    Record(shaders, {"a.shader", "b.shader"});
    int ends = 0;
    ASSERT_TRUE(Loader().PreloadAllType(shaders, &typeid(engine::TextAsset), [&] { ++ends; }, 0));
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    EXPECT_EQ(ends, 1);
    AssetInfo* record = Loader().FindAssetInfo(shaders);
    EXPECT_EQ(record->Cache()->RefCount(), 1);
    EXPECT_TRUE(record->ContainsOrgAsset(record->GetOrgAsset("b.shader")));
    const std::string zip = Name("zip");
    // No file is written for this bundle; it is listed as zip and not open, which is enough for
    // the refusal.
    Record(zip, {"z.shader"}, {}, AssetCompressType::astZip);
    EXPECT_FALSE(Loader().PreloadAllType(zip, &typeid(engine::TextAsset), [&] { ++ends; }, 0));
    // A missing type is refused although the bundle is open. Refused preloads do not call the
    // callback, so ends stays at 1.
    EXPECT_FALSE(Loader().PreloadAllType(shaders, nullptr, [&] { ++ends; }, 0));
    EXPECT_EQ(ends, 1);
}

// The template form gives the class as a parameter instead of a type_info pointer, and should
// behave like the long form: one callback, one reference, and false for a closed zip bundle.
TEST_F(AssetLoaderSpriteSceneTest, TheShortPreloadTakesItsTypeAsAParameter) {
    const std::string texts = Name("texts");
    WriteBundle(texts, {Text("a.txt", "a"), Text("b.txt", "b"), Tex("c.png")});
    Record(texts, {"a.txt", "b.txt", "c.png"});
    int ends = 0;
    ASSERT_TRUE(Loader().PreloadAllType<engine::TextAsset>(texts, [&] { ++ends; }));
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    EXPECT_EQ(ends, 1);
    AssetInfo* record = Loader().FindAssetInfo(texts);
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->Cache(), nullptr);
    EXPECT_EQ(record->Cache()->RefCount(), 1);
    EXPECT_TRUE(record->ContainsOrgAsset(record->GetOrgAsset("a.txt")));
    EXPECT_EQ(AssetCacheManager::Instance().FindOrgObjCache(record->GetOrgAsset("a.txt")), record->Cache())
        << "what a preload loads is registered with the bundle's entry";
    EXPECT_EQ(record->GetOrgAsset("c.png"), nullptr) << "only assets of the class asked for";
    const std::string zip = Name("zip2");
    Record(zip, {"z.txt"}, {}, AssetCompressType::astZip);
    EXPECT_FALSE(Loader().PreloadAllType<engine::TextAsset>(zip, [&] { ++ends; })) << "a closed zip bundle";
    EXPECT_EQ(ends, 1);
}

TEST_F(AssetLoaderSpriteSceneTest, AsyncSpritesRiseFromNineTenthsWhileTheSpritesLoad) {
    // With twenty frames for each load, the sprites' own load lasts long enough to report between
    // 0.9 and 1.
    engine::AssetBundle::SetAsyncLoadFrames(20);
    const std::string atlas = Name("atlas-slow");
    WriteBundle(atlas, {Tex("icons.png"), Spr("a", "icons.png")});
    Record(atlas, {"ui/icons.png", "ui/ghost.png"});
    std::vector<std::pair<float, bool>> reports;
    ASSERT_TRUE(Loader().LoadSpritesAsync(
        "ui/icons.png", [&](float p, bool done, const std::vector<engine::Object*>*) { reports.emplace_back(p, done); },
        0));
    // The texture and then its sprites take up to twenty frames each, so 80 leaves room for both
    // and still ends the loop if no final report comes.
    for (int i = 0; i < 80 && (reports.empty() || !reports.back().second); ++i) {
        Frame();
    }
    ASSERT_TRUE(!reports.empty() && reports.back().second);
    bool subReports = false;
    for (std::size_t i = 1; i < reports.size(); ++i) {
        EXPECT_GE(reports[i].first, reports[i - 1].first) << "report " << i;
        // Remembers whether a report above 0.9 came before the final one. Without it, a jump
        // straight from 0.9 to 1 would pass the rising check too.
        subReports = subReports || (reports[i].first > 0.9f + 1e-6f && !reports[i].second);
    }
    EXPECT_TRUE(subReports) << "the sprites' own load reports above nine tenths";

    std::vector<std::pair<float, bool>> ghost;
    // Set anew by each report, so after the loop it describes the last one; the final report of a
    // failed request brings no sprite list.
    bool nothing = false;
    ASSERT_TRUE(Loader().LoadSpritesAsync(
        "ui/ghost.png",
        [&](float p, bool done, const std::vector<engine::Object*>* s) {
            ghost.emplace_back(p, done);
            nothing = s == nullptr;
        },
        0));
    for (int i = 0; i < 80 && (ghost.empty() || !ghost.back().second); ++i) {
        Frame();
    }
    ASSERT_FALSE(ghost.empty());
    EXPECT_TRUE(ghost.back().second) << "a missing texture ends the request";
    EXPECT_TRUE(nothing);
}

// While the texture of a sprite request loads, its own progress is reported scaled to nine tenths.
TEST_F(AssetLoaderSpriteSceneTest, AsyncSpritesScaleTheTexturesOwnProgressToNineTenths) {
    // Both atlases have the same shape and load time, so their progress reports can be compared
    // one by one. A plain progress of 0.5 has to appear as 0.45 in the sprite request.
    engine::AssetBundle::SetAsyncLoadFrames(20);
    // two atlases of one shape: one asked for as a plain texture, one for its sprites
    WriteBundle(Name("atlas-plain"), {Tex("plain.png"), Spr("a", "plain.png")});
    Record(Name("atlas-plain"), {"ui/plain.png"});
    WriteBundle(Name("atlas-sprites"), {Tex("icons.png"), Spr("a", "icons.png")});
    Record(Name("atlas-sprites"), {"ui/icons.png"});
    std::vector<float> own;
    bool ownDone = false;
    ASSERT_TRUE(Loader().LoadObjectAsync("ui/plain.png", ResourceCacheType::rctRefAdd, 0, typeid(engine::Texture),
                                         [&](float p, bool done, engine::Object*) {
                                             ownDone = ownDone || done;
                                             if (!done) {
                                                 own.push_back(p);
                                             }
                                         }));
    for (int i = 0; i < 80 && !ownDone; ++i) {
        Frame();
    }
    std::vector<float> scaled;
    bool spritesDone = false;
    ASSERT_TRUE(Loader().LoadSpritesAsync(
        "ui/icons.png",
        [&](float p, bool done, const std::vector<engine::Object*>*) {
            spritesDone = spritesDone || done;
            // Drops the reports from 0.9 upwards, which belong to the sprites' own load, and
            // leaves those of the texture. This pairs up with the plain request as long as its
            // unfinished progress stays below 1.
            if (!done && p < 0.9f - 1e-6f) {
                scaled.push_back(p);
            }
        },
        0));
    for (int i = 0; i < 80 && !spritesDone; ++i) {
        Frame();
    }
    ASSERT_TRUE(ownDone && spritesDone);
    ASSERT_FALSE(own.empty());
    // Has to hold before the loop, which uses one index for both vectors.
    ASSERT_EQ(scaled.size(), own.size());
    for (std::size_t i = 0; i < own.size(); ++i) {
        EXPECT_FLOAT_EQ(scaled[i], own[i] * 0.9f) << "report " << i;
    }
}

TEST_F(AssetLoaderSpriteSceneTest, ASceneBundleThatCannotOpenThroughTasksEndsInTheCall) {
    const std::string bundle = Name("zip-scene");
    WriteBundle(bundle, {Text("x", "x")});
    Record(bundle, {"harbour.host"}, {}, AssetCompressType::astZip);
    int ends = 0;
    // A closed zip scene is refused without calling the callback, so false again means that no end
    // will come.
    EXPECT_FALSE(Loader().OnSceneLoadAsync(
        "Harbour", [&] { ++ends; }, 0))
        << "the record refuses the file";
    EXPECT_EQ(ends, 0);
    const std::string open = Name("lzo-scene");
    WriteBundle(open, {Text("x", "x")});
    Record(open, {"dock.host"}, {}, AssetCompressType::astHostLzo);
    // Opens the bundle at once and takes the first reference. The next request finds it open, so
    // it ends inside the call and raises the count to 2.
    EXPECT_TRUE(Loader().OnSceneLoad("Dock"));
    EXPECT_TRUE(Loader().OnSceneLoadAsync(
        "Dock", [&] { ++ends; }, 0));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Loader().FindAssetInfo(open)->Cache()->RefCount(), 2);
}

} // namespace
} // namespace vor
