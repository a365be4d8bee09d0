/*
 * Checks AssetInfo, the record of one bundle: opening and closing it, loading its assets, and
 * handing back references on the bundles it depends on. Tests write bundle files and make records
 * through the fixture's helpers, then call Load, or LoadAsync with a TaskList, and run Frame until
 * the callbacks have reported. Two counts matter throughout: UsingCnt stands for work still
 * pending on a record, while references to a bundle are counted on its AssetBundleCache entry,
 * which AssetCacheManager tracks. Bundles opened by a test are closed again with UnLoad or UnUsed.
 */
#include "resources/AssetInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/time/TimerMgr.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/rendering/Sprite.h"
#include "platform/log/Log.h"
#include "resources/AssetBundleCache.h"
#include "resources/AssetCacheManager.h"
#include "resources/AssetLoader.h"
#include "resources/ResourceMgr.h"
#include "resources/common/ResourceSettings.h"
#include "resources/tasks/TaskList.h"
#include "resources/tasks/WWWFileLoadTask.h"
#include "tests/resources/BundleFixture.h"

namespace vor {
namespace {

using namespace test;
using engine::AssetBundleFile;

using AssetInfoTest = BundleFixture;

TEST_F(AssetInfoTest, OnlyFileCompressionsOpenAndThePrefixIsSkippedWithBothSwitchesOn) {
    const std::string zip = Name("zip");
    // No bundle file is written for this record, so an attempt to open it would log an error; the
    // refusal comes from the compression type alone.
    AssetInfo* zipped = Record(zip, {"a.txt"}, {}, AssetCompressType::astZip);
    {
        log::Capture capture;
        EXPECT_FALSE(zipped->Load());
        EXPECT_TRUE(capture.Errors().empty()) << "the file is not touched";
    }
    const std::string plain = Name("plain");
    // The last argument puts three extra bytes in front of the bundle data.
    WriteBundle(plain, {Text("a.txt", "x")}, "abc");
    AssetInfo* record = Record(plain, {"a.txt"});
    struct Case {
        bool encry, abEncry, opens;
    };
    // The prefix is skipped only with both switches on. In the other three rows reading starts at
    // the prefix and the open fails.
    for (const Case& c :
         {Case{false, false, false}, Case{true, false, false}, Case{false, true, false}, Case{true, true, true}}) {
        log::Capture capture;
        ResourceSettings::SetEncry(c.encry);
        ResourceSettings::SetisABEncry(c.abEncry);
        EXPECT_EQ(record->Load(), c.opens) << c.encry << c.abEncry;
        // Also runs for the rows that failed to open, so UnLoad has to accept a closed record.
        record->UnLoad(false);
    }
}

TEST_F(AssetInfoTest, AsyncRequestsForOnePathAndTypeShareOneEngineRequest) {
    const std::string bundle = Name("texts");
    WriteBundle(bundle, {Text("a.txt", "x")});
    AssetInfo* record = Record(bundle, {"dir/a.txt"});
    ASSERT_TRUE(record->Load());
    std::vector<std::string> calls;
    std::vector<engine::Object*> got;
    std::map<std::string, std::shared_ptr<engine::AssetBundleRequest>> requests;
    auto cb = [&](const char* tag) {
        // The tag is captured by value because cb has returned by the time the request calls back;
        // the containers are captured by reference and live as long as the test.
        return [&, tag](const std::shared_ptr<engine::AssetBundleRequest>& r) {
            // A call for a request that is still running is ignored, so each tag is recorded with
            // its finished request.
            if (r->isDone()) {
                calls.push_back(tag);
                got.push_back(r->asset());
                requests[tag] = r;
            }
        };
    };
    EXPECT_TRUE(record->LoadObjectAsync("dir/a.txt", typeid(engine::TextAsset), 0, cb("first")));
    EXPECT_TRUE(record->LoadObjectAsync("dir/a.txt", typeid(engine::TextAsset), 0, cb("second")));
    // Requests are keyed by path and type together: the second TextAsset call joins the first,
    // while asking for the same path as Object starts another one.
    EXPECT_EQ(record->AsyncLoadCount(), 1);
    EXPECT_TRUE(record->LoadObjectAsync("dir/a.txt", typeid(engine::Object), 0, cb("other")));
    EXPECT_EQ(record->AsyncLoadCount(), 2);
    // The record does not list this path, so the call is refused at once, and only three results
    // are expected below.
    EXPECT_FALSE(record->LoadObjectAsync("dir/b.txt", typeid(engine::Object), 0, cb("missing")));
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    // Within one request the earlier caller hears first; requests themselves are unordered.
    calls.erase(std::remove(calls.begin(), calls.end(), "other"), calls.end());
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    ASSERT_EQ(got.size(), 3u);
    got.erase(std::remove(got.begin(), got.end(), nullptr), got.end());
    // The size is unchanged after nulls were taken out, so all three callers received an asset.
    EXPECT_EQ(got.size(), 3u);
    EXPECT_EQ(requests["first"], requests["second"]);
    EXPECT_NE(requests["first"], requests["other"]);
    EXPECT_EQ(record->AsyncLoadCount(), 0);
    record->UnLoad(false);
}

TEST_F(AssetInfoTest, LoadedAssetsAreRememberedByPathAndSurviveOnlyUnUsed) {
    const std::string bundle = Name("objs");
    WriteBundle(bundle, {Text("a.txt", "x"), Tex("t.png")});
    AssetInfo* record = Record(bundle, {"dir/a.txt", "dir/t.png"});
    ASSERT_TRUE(record->Load());
    engine::Object* text = record->LoadObject("dir/a.txt", typeid(engine::TextAsset));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(record->LoadObject("dir/a.txt", typeid(engine::Texture)), text) << "first load wins, any type";
    // The path is listed but holds a texture, and nothing is remembered for it yet, so the type
    // does matter on this first load.
    EXPECT_EQ(record->LoadObject("dir/t.png", typeid(engine::TextAsset)), nullptr);
    EXPECT_EQ(record->LoadObject("other.txt", typeid(engine::Object)), nullptr);
    EXPECT_EQ(record->GetOrgAssetFileName(text), "dir/a.txt");
    EXPECT_TRUE(record->ContainsOrgAsset(text->GetInstanceID()));

    // A Ref tests false once its object has been destroyed, which is how the two ways of closing
    // are told apart here.
    engine::Ref<engine::Object> kept(text);
    record->UnUsed(false);
    EXPECT_FALSE(record->IsVaild());
    EXPECT_TRUE(kept) << "UnUsed closes the bundle but leaves its assets";
    ASSERT_TRUE(record->Load());
    // The reopened bundle has to deliver the asset again, and the new Ref watches what UnLoad does
    // to it.
    engine::Ref<engine::Object> again(record->LoadObject("dir/a.txt", typeid(engine::TextAsset)));
    ASSERT_TRUE(again);
    record->UnLoad(false);
    EXPECT_FALSE(again) << "UnLoad takes the assets with it";
    engine::Object* none = nullptr;
    EXPECT_FALSE(record->GetOrgResMap("dir/a.txt", none));
}

TEST_F(AssetInfoTest, ADestroyedAssetIsNoLongerKnown) {
    const std::string bundle = Name("gone");
    WriteBundle(bundle, {Text("a.txt", "x")});
    AssetInfo* record = Record(bundle, {"a.txt"});
    ASSERT_TRUE(record->Load());
    ASSERT_NE(record->LoadObject("a.txt", typeid(engine::Object)), nullptr);
    record->Bundle()->Unload(true); // behind the record's back
    engine::Object* asset = nullptr;
    // The record was not told about the unload, so the lookup itself has to notice that the
    // remembered object is dead and answer false.
    EXPECT_FALSE(record->GetOrgResMap("a.txt", asset));
    record->UnLoad(false);
}

TEST_F(AssetInfoTest, CountersAndDependencyLookupsStayInRange) {
    // The dependency with the empty name is dropped, so three pairs give a count of 2 and y.ab
    // sits at index 1.
    AssetInfo* record = Record(Name("deps"), {}, {{"x.ab", 2}, {"", 5}, {"y.ab", 3}});
    EXPECT_EQ(record->DependFileCount(), 2);
    EXPECT_EQ(record->GetDependFileName(-1), "");
    EXPECT_EQ(record->GetDependFileName(1), "y.ab");
    // An index equal to the count is already out of range and yields 0, as a negative one yields
    // an empty name.
    EXPECT_EQ(record->GetDependFileRef(record->DependFileCount()), 0);
    EXPECT_EQ(record->GetDependFileRef(0), 2);
    // The count starts at 0 and stays there instead of going negative.
    record->DecUsingCnt();
    EXPECT_EQ(record->UsingCnt(), 0);
}

TEST_F(AssetInfoTest, DependReferencesGoBackOnlyWhenNothingIsPending) {
    const std::string dep = Name("dep");
    const std::string top = Name("top");
    AssetInfo* depRecord = Record(dep, {});
    AssetInfo* topRecord = Record(top, {}, {{dep, 3}});
    AssetCacheManager& caches = AssetCacheManager::Instance();
    AssetBundleCache* depCache = AssetBundleCache::Create(depRecord);
    depRecord->SetCache(depCache);
    // Gives the dependency's entry the three references that the top record's dependency pair
    // stands for.
    caches._AddOrUpdateUsedList(depCache, 3);
    // Pending work on the top record holds the dependencies: the first DecDependInfo leaves 3, and
    // once the count is back at 0 the second takes all three.
    topRecord->AddUsingCnt();
    topRecord->DecDependInfo();
    EXPECT_EQ(depCache->RefCount(), 3);
    topRecord->DecUsingCnt();
    topRecord->DecDependInfo();
    EXPECT_EQ(depCache->RefCount(), 0);
}

TEST_F(AssetInfoTest, UnloadingASpriteUnloadsItsTexture) {
    const std::string bundle = Name("atlas");
    WriteBundle(bundle, {Tex("atlas.png"), Spr("icon.png", "atlas.png")});
    AssetInfo* record = Record(bundle, {"ui/icon.png", "ui/atlas.png"});
    ASSERT_TRUE(record->Load());
    auto* sprite = dynamic_cast<engine::Sprite*>(record->LoadObject("ui/icon.png", typeid(engine::Sprite)));
    ASSERT_NE(sprite, nullptr);
    engine::Texture* texture = sprite->texture();
    ASSERT_NE(texture, nullptr);
    AssetBundleCache* cache = AssetBundleCache::Create(record);
    record->SetCache(cache);
    // Sprite and texture are both recorded under the entry, so the texture's disappearance below
    // comes from unloading the sprite alone.
    AssetCacheManager::Instance()._OnLoadObject(sprite, cache);
    AssetCacheManager::Instance()._OnLoadObject(texture, cache);
    AssetCacheManager::Instance()._OnUnloadAsset(cache, sprite);
    const std::vector<int32_t>& unloaded = engine::Resources::unloadedAssets();
    // The order is part of the check: the sprite is unloaded first, then the texture it was cut
    // from.
    EXPECT_EQ(unloaded, (std::vector<int32_t>{sprite->GetInstanceID(), texture->GetInstanceID()}));
    EXPECT_EQ(AssetCacheManager::Instance().FindOrgObjCache(texture), nullptr);
    EXPECT_FALSE(record->ContainsOrgAsset(sprite));
    // The same sprite pointer comes back from the open bundle, so unloading took it out of the
    // records without destroying the object.
    EXPECT_EQ(record->LoadSubs("ui/atlas.png", typeid(engine::Sprite)), std::vector<engine::Object*>{sprite});
}

// What the loader's dependency walk does for a root with one dependency.
void StartRootLoad(AssetInfo* root, AssetInfo* dep, std::function<void(bool)> onEnd) {
    // The list belongs to the root, and both opens are put on it, so onEnd reports for the two
    // together.
    TaskList* list = root->CreateTaskList(std::move(onEnd));
    // The count is taken only when an open is about to start, and before LoadAsync, which sets the
    // task. The end of that open gives it back, so counting a record already open or loading would
    // leave it above 0.
    if (!dep->IsVaild() && dep->AsyncTask() == nullptr) {
        dep->AddUsingCnt();
    }
    dep->LoadAsync(list, 0);
    // The same rule for the root, whose own open is started after the dependency's.
    if (!root->IsVaild() && root->AsyncTask() == nullptr) {
        root->AddUsingCnt();
    }
    root->LoadAsync(list, 0);
}

TEST_F(AssetInfoTest, ARootLoadEndsTrueOnceItsOpensCompleteWithCallbacksInRequestOrder) {
    const std::string dep = Name("d");
    const std::string top = Name("r");
    WriteBundle(dep, {Text("d.txt", "d")});
    WriteBundle(top, {Text("r.txt", "r")});
    AssetInfo* depRecord = Record(dep, {"d.txt"});
    AssetInfo* root = Record(top, {"r.txt"}, {{dep, 1}});
    std::vector<std::string> ends;
    StartRootLoad(root, depRecord, [&](bool ok) { ends.push_back(std::string("first:") + (ok ? "ok" : "fail")); });
    // A load is already running, so this call only adds a second callback to it; the count stays
    // 1, and both callbacks fire in the order they were added.
    root->CreateTaskList([&](bool ok) { ends.push_back(std::string("second:") + (ok ? "ok" : "fail")); });
    EXPECT_EQ(root->UsingCnt(), 1);
    Frame();
    EXPECT_EQ(ends, (std::vector<std::string>{"first:ok", "second:ok"}));
    EXPECT_TRUE(root->IsVaild());
    EXPECT_TRUE(depRecord->IsVaild());
    EXPECT_EQ(root->UsingCnt(), 0);
    EXPECT_EQ(depRecord->UsingCnt(), 0);
    // The record lets go of its list when the load ends, so a later load starts with a new one.
    EXPECT_EQ(root->GetTaskList(), nullptr);
    root->UnLoad(false);
    depRecord->UnLoad(false);
}

TEST_F(AssetInfoTest, AFailedLoadLeavesEveryRecordReadyForAFreshOne) {
    const std::string dep = Name("late");
    const std::string top = Name("waits");
    // Only the root's file exists at first; the dependency's open has to fail and take the whole
    // load down with it.
    WriteBundle(top, {Text("r.txt", "r")});
    AssetInfo* depRecord = Record(dep, {"d.txt"});
    AssetInfo* root = Record(top, {"r.txt"}, {{dep, 1}});
    std::vector<bool> ends;
    {
        log::Capture capture; // the missing file's error line
        StartRootLoad(root, depRecord, [&](bool ok) { ends.push_back(ok); });
        // Runs on past the failure so that the root's own open, which ends separately, also has
        // time to finish.
        for (int i = 0; i < 3; ++i) {
            Frame();
        }
    }
    EXPECT_EQ(ends, std::vector<bool>{false});
    // A count or task left behind here would make the next StartRootLoad treat the record as still
    // loading.
    EXPECT_EQ(depRecord->UsingCnt(), 0);
    EXPECT_EQ(root->UsingCnt(), 0);
    EXPECT_EQ(depRecord->AsyncTask(), nullptr);
    EXPECT_EQ(root->AsyncTask(), nullptr);
    // The root's own open finished after its task was released: nothing was left open.
    EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty());
    // With the file in place the same two records are loaded again, which works only if the
    // failure left no state on them.
    WriteBundle(dep, {Text("d.txt", "d")});
    StartRootLoad(root, depRecord, [&](bool ok) { ends.push_back(ok); });
    // Stops as soon as the second result is in; the frame limit keeps a load that never ends from
    // hanging the test.
    for (int i = 0; i < 3 && ends.size() < 2; ++i) {
        Frame();
    }
    EXPECT_EQ(ends, (std::vector<bool>{false, true}));
    EXPECT_TRUE(root->IsVaild());
    EXPECT_TRUE(depRecord->IsVaild());
    root->UnLoad(false);
    depRecord->UnLoad(false);
}

TEST_F(AssetInfoTest, AnEndCallbackMayStartTheNextLoadOfItsRecord) {
    // The ended load's task data is cleared before its callbacks run: cleared after them, it
    // would take the load they started with it, which would then never end.
    const std::string dep = Name("again-d");
    const std::string top = Name("again-r");
    WriteBundle(top, {Text("r.txt", "r")});
    AssetInfo* depRecord = Record(dep, {"d.txt"});
    AssetInfo* root = Record(top, {"r.txt"}, {{dep, 1}});
    std::vector<bool> ends;
    log::Capture capture; // the missing file's error line
    StartRootLoad(root, depRecord, [&](bool ok) {
        ends.push_back(ok);
        // The failed load's callback supplies the file and starts the next load itself. The inner
        // callback only records its result, so the chain stops after two loads.
        WriteBundle(dep, {Text("d.txt", "d")});
        StartRootLoad(root, depRecord, [&](bool again) { ends.push_back(again); });
    });
    // Six frames leave room for two loads in a row, the second of which begins in the middle of a
    // frame.
    for (int i = 0; i < 6 && ends.size() < 2; ++i) {
        Frame();
    }
    EXPECT_EQ(ends, (std::vector<bool>{false, true}));
    EXPECT_TRUE(root->IsVaild());
    EXPECT_TRUE(depRecord->IsVaild());
    root->UnLoad(false);
    depRecord->UnLoad(false);
}

TEST_F(AssetInfoTest, PreloadsVisitEverySubFileAndEndOnceAllArrive) {
    const std::string bundle = Name("pre");
    WriteBundle(bundle, {Text("a.txt", "a"), Text("b.txt", "b")});
    // The record lists three files but the bundle holds two, and the two preloads treat the third
    // differently: the direct one skips it, the asynchronous one reports it without an asset.
    AssetInfo* record = Record(bundle, {"a.txt", "b.txt", "missing.txt"});
    ASSERT_TRUE(record->Load());
    std::vector<std::string> seen;
    record->PreLoadAll(typeid(engine::Object), [&](AssetInfo*, engine::Object* o) { seen.push_back(o->name()); });
    EXPECT_EQ(seen, (std::vector<std::string>{"a.txt", "b.txt"}));
    // Closing and reopening drops the assets remembered from the first preload, so the
    // asynchronous one starts from nothing.
    record->UnLoad(false);
    ASSERT_TRUE(record->Load());
    int ends = 0;
    int loads = 0;
    record->PreLoadAllAsync(
        typeid(engine::Object), 0, [&](AssetInfo*, engine::Object*) { ++loads; }, [&] { ++ends; });
    // Each listed file holds one count while its request runs, including the one the bundle lacks,
    // and each is given back when it reports.
    EXPECT_EQ(record->UsingCnt(), 3);
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    EXPECT_EQ(loads, 3) << "a sub file the bundle lacks still reports, with no asset";
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(record->UsingCnt(), 0);
    AssetInfo* empty = Record(Name("empty"), {});
    int emptyEnds = 0;
    // With no files to wait for, the end callback runs inside the call, before any frame and
    // without the bundle being open.
    empty->PreLoadAllAsync(typeid(engine::Object), 0, nullptr, [&] { ++emptyEnds; });
    EXPECT_EQ(emptyEnds, 1);
    record->UnLoad(false);
}

TEST_F(AssetInfoTest, TheThreeFileCompressionsOpenAndAnOpenRecordAnswersAtOnce) {
    struct Case {
        AssetCompressType type;
        bool opens;
    };
    // The value 7 is cast in to stand for a type outside the three accepted ones; it is refused
    // although a valid bundle file exists.
    for (const Case& c : {Case{AssetCompressType::astNone, true}, Case{AssetCompressType::astHostZip, true},
                          Case{AssetCompressType::astHostLzo, true}, Case{AssetCompressType::astZip, false},
                          Case{static_cast<AssetCompressType>(7), false}}) {
        const std::string bundle = Name("kind" + std::to_string(static_cast<int>(c.type)));
        WriteBundle(bundle, {Text("a.txt", "x")});
        AssetInfo* record = Record(bundle, {"a.txt"}, {}, c.type);
        EXPECT_EQ(record->Load(), c.opens) << static_cast<int>(c.type);
        if (c.opens) {
            engine::AssetBundle* open = record->Bundle();
            // A second Load on an open record answers true and keeps the same bundle pointer
            // instead of opening the file again.
            EXPECT_TRUE(record->Load()) << "already open";
            EXPECT_EQ(record->Bundle(), open);
        }
        record->UnLoad(false);
    }
}

TEST_F(AssetInfoTest, ReleasingForgetsTheEntryAndGivesDependReferencesBackOnlyWhenAskedAndOpen) {
    const std::string dep = Name("rel-d");
    const std::string top = Name("rel-t");
    WriteBundle(top, {Text("a.txt", "x")});
    AssetInfo* depRecord = Record(dep, {});
    AssetInfo* topRecord = Record(top, {"a.txt"}, {{dep, 2}});
    AssetBundleCache* depCache = AssetBundleCache::Create(depRecord);
    depRecord->SetCache(depCache);
    AssetCacheManager::Instance()._AddOrUpdateUsedList(depCache, 10);
    struct Case {
        bool unused, decDepend, open;
        int depRefsAfter;
    };
    int refs = 10;
    // The rows share one dependency entry, so the counts carry over: 10 stays through the first
    // four rows, then two open releases with give-back take 2 each, 10 to 8 to 6.
    for (const Case& c : {Case{false, false, true, 10}, Case{true, false, true, 10}, Case{false, true, false, 10},
                          Case{true, true, false, 10}, Case{false, true, true, 8}, Case{true, true, true, 6}}) {
        // Every row leaves the record closed, so rows without open really release a closed one and
        // give nothing back even when asked.
        if (c.open) {
            ASSERT_TRUE(topRecord->Load());
        }
        // Each release forgets the entry, so every row needs a new one for the Cache() check to
        // mean anything.
        topRecord->SetCache(AssetBundleCache::Create(topRecord));
        // Used as a statement: the row picks which of the two ways of closing runs, and both must
        // treat the dependency alike.
        c.unused ? topRecord->UnUsed(c.decDepend) : topRecord->UnLoad(c.decDepend);
        EXPECT_EQ(depCache->RefCount(), c.depRefsAfter)
            << "unused " << c.unused << ", give back " << c.decDepend << ", open " << c.open;
        EXPECT_EQ(topRecord->Cache(), nullptr);
        EXPECT_FALSE(topRecord->IsVaild());
        refs = depCache->RefCount();
    }
    EXPECT_EQ(refs, 6);
}

TEST_F(AssetInfoTest, AWalkInsideADependencyTakesNothingFromIt) {
    const std::string dep = Name("cyc-d");
    const std::string top = Name("cyc-t");
    AssetInfo* depRecord = Record(dep, {});
    AssetInfo* topRecord = Record(top, {}, {{dep, 2}});
    AssetBundleCache* depCache = AssetBundleCache::Create(depRecord);
    depRecord->SetCache(depCache);
    AssetCacheManager::Instance()._AddOrUpdateUsedList(depCache, 4);
    // A record flagged this way is passed over by DecDependInfo, so the count stays at 4. With the
    // flag cleared the pair's 2 references are taken and 2 remain.
    depRecord->SetIsLocalUsing(true);
    topRecord->DecDependInfo();
    EXPECT_EQ(depCache->RefCount(), 4);
    depRecord->SetIsLocalUsing(false);
    topRecord->DecDependInfo();
    EXPECT_EQ(depCache->RefCount(), 2);
    // The walk must not leave its own record flagged, or later walks would pass it over.
    EXPECT_FALSE(topRecord->IsLocalUsing());
}

TEST_F(AssetInfoTest, SubFilesAreKeptOnceWithoutTheEmptyPathAndOneMakesAMainAsset) {
    const std::string bundle = Name("main");
    WriteBundle(bundle, {Text("a.txt", "x"), Text("unlisted.txt", "u")});
    AssetInfo* record = Record(bundle, {"a.txt"});
    // Neither call adds anything: the empty path is ignored and a.txt is already listed, so the
    // record still has exactly one file.
    record->_AddSubFile("");
    record->_AddSubFile("a.txt");
    EXPECT_FALSE(record->ContainFileNameHash(""));
    EXPECT_FALSE(record->IsMainAsset()) << "closed";
    ASSERT_TRUE(record->Load());
    // True needs both an open bundle and a single listed file; adding b.txt below turns it false
    // while the bundle stays open.
    EXPECT_TRUE(record->IsMainAsset());
    EXPECT_EQ(record->LoadObject("unlisted.txt", typeid(engine::Object)), nullptr) << "only listed paths load";
    record->_AddSubFile("b.txt");
    EXPECT_FALSE(record->IsMainAsset());
    record->UnLoad(false);
}

TEST_F(AssetInfoTest, APreloadOfAClosedBundleGivesEveryCountBack) {
    const std::string bundle = Name("closed");
    AssetInfo* record = Record(bundle, {"a.txt", "b.txt"});
    int ends = 0;
    // The bundle is closed, so no request can start. Any count taken for the two files is back at
    // 0 when the call returns, and unlike for an empty record the end callback stays silent.
    record->PreLoadAllAsync(typeid(engine::Object), 0, nullptr, [&] { ++ends; });
    EXPECT_EQ(record->UsingCnt(), 0);
    EXPECT_EQ(ends, 0) << "nothing was started, so nothing ends";
}

TEST_F(AssetInfoTest, AssetRequestsCarryTheirPriorityAndSubAssetRequestsTheirSubAssets) {
    const std::string bundle = Name("subs");
    WriteBundle(bundle, {Tex("atlas.png"), Spr("icon.png", "atlas.png")});
    AssetInfo* record = Record(bundle, {"ui/atlas.png"});
    ASSERT_TRUE(record->Load());
    std::vector<int> objPriorities;
    std::vector<int> subPriorities;
    std::size_t subs = 0;
    // Different priorities, 7 here and 3 below, show that each request carries its own. The
    // vectors expect one entry each, so a second callback would fail the test too.
    ASSERT_TRUE(record->LoadObjectAsync(
        "ui/atlas.png", typeid(engine::Texture), 7,
        [&](const std::shared_ptr<engine::AssetBundleRequest>& r) { objPriorities.push_back(r->priority()); }));
    ASSERT_TRUE(record->LoadSubsAsync("ui/atlas.png", typeid(engine::Object), 3,
                                      [&](const std::shared_ptr<engine::AssetBundleRequest>& r) {
                                          subPriorities.push_back(r->priority());
                                          // The sub-assets are counted only once the request is
                                          // done.
                                          if (r->isDone()) {
                                              subs = r->allAssets().size();
                                          }
                                      }));
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    EXPECT_EQ(objPriorities, std::vector<int>{7});
    EXPECT_EQ(subPriorities, std::vector<int>{3});
    EXPECT_GE(subs, 2u) << "the texture with the sprite cut from it";
    record->UnLoad(false);
}

TEST_F(AssetInfoTest, AnotherRootJoinsARunningOpenOnceAndEndsWithIt) {
    // Opens now take three frames, which leaves time for a second root to ask while the first open
    // is still running.
    engine::AssetBundle::SetAsyncLoadFrames(3);
    for (bool fileThere : {true, false}) {
        // Each round uses its own names, so the second does not meet the bundle or records of the
        // first.
        const std::string shared = Name(fileThere ? "join-ok" : "join-missing");
        const std::string other = Name(fileThere ? "joiner-ok" : "joiner-missing");
        if (fileThere) {
            WriteBundle(shared, {Text("s.txt", "s")});
        }
        AssetInfo* record = Record(shared, {"s.txt"});
        AssetInfo* joiner = Record(other, {"o.txt"});
        log::Capture capture; // the missing file's error line
        std::vector<bool> ends;
        TaskList* own = record->CreateTaskList([&](bool ok) { ends.push_back(ok); });
        const int poolWhileLoading = TimerMgr::Instance().TimerPoolCount();
        // The count is taken by hand here, as StartRootLoad does, because LoadAsync is called
        // directly.
        record->AddUsingCnt();
        ASSERT_TRUE(record->LoadAsync(own, 0));
        ITask* running = record->AsyncTask();
        ASSERT_NE(running, nullptr);
        std::vector<bool> joinerEnds;
        TaskList* theirs = joiner->CreateTaskList([&](bool ok) { joinerEnds.push_back(ok); });
        // The second root waits on the open already running. Asking twice with the same list adds
        // one entry, and the running task still belongs to the first list.
        EXPECT_TRUE(record->LoadAsync(theirs, 0));
        EXPECT_TRUE(record->LoadAsync(theirs, 0));
        EXPECT_EQ(record->AsyncTask(), running) << "no second open";
        EXPECT_EQ(theirs->Count(), 1) << "joined once";
        EXPECT_EQ(running->_Owner(), own);
        Frame();
        EXPECT_TRUE(ends.empty()) << "the open is still running";
        // Waits for both lists, since they need not end in the same frame, but for four frames at
        // most.
        for (int i = 0; i < 4 && (ends.empty() || joinerEnds.empty()); ++i) {
            Frame();
        }
        // A missing file ends the waiting list as well, so the joiner hears back in both rounds
        // and is not left hanging.
        EXPECT_EQ(ends, std::vector<bool>{fileThere});
        EXPECT_EQ(joinerEnds.size(), 1u);
        EXPECT_EQ(record->IsVaild(), fileThere);
        Frame();
        EXPECT_EQ(TimerMgr::Instance().TimerPoolCount(), poolWhileLoading + 1) << "the ended loads' timers went back";
        record->UnLoad(false);
    }
}

} // namespace
} // namespace vor
