/*
 * Checks the loader beneath its object requests: reading the binary table into its maps, choosing
 * between packaged and downloaded files, opening bundles with their dependencies, and keeping
 * reference counts. Tables are built in memory, parsed into plain data and folded into the maps;
 * the tests then open bundles through the records found there. Opening and counting are separate
 * steps, so the lower-level tests first call LoadAssetInfo and then add the references themselves.
 * The last group runs the whole configuration routine, from the bundle on disk to the filled maps,
 * as a coroutine driven frame by frame.
 */
#include "resources/AssetLoader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/framework/AppServices.h"
#include "core/time/CoroutineManager.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "resources/AssetBundleCache.h"
#include "resources/common/LogMgr.h"
#include "resources/files/FilePathMgr.h"
#include "resources/tasks/TaskList.h"
#include "tests/resources/BundleFixture.h"
#include "tests/resources/ConfigTableWriter.h"

#define VOR_ALLOCATION_COUNTERS_ONLY
#include "tests/support/AllocationCounter.h"

namespace vor {
namespace {

using namespace test;
using Table = DependBinaryFile;

// Builds tables for the tests: B makes one bundle record and Table wraps records into the bytes
// that the loader reads. Tests that need a damaged table change the counts in a record after B has
// filled them in.
class AssetLoaderTest : public BundleFixture {
protected:
    // A bundle record of the table: name, assets as (fileName, shaderName), dependencies.
    static ConfigBundle B(const std::string& name, std::vector<Table::SubFileInfo> subs,
                          std::vector<Table::DependInfo> deps = {}) {
        ConfigBundle b;
        // The counts are taken before the vectors are moved into the record, because a moved-from
        // vector need not keep its size.
        b.header.subFileCount = static_cast<int32_t>(subs.size());
        b.header.dependFileCount = static_cast<int32_t>(deps.size());
        b.header.abFileName = name;
        b.subs = std::move(subs);
        b.depends = std::move(deps);
        return b;
    }
    // This function has the same name as the alias above. Inside the class a call such as
    // Table({...}) finds the function, while Table:: still names the alias, because a lookup
    // before the double colon ignores functions.
    static std::vector<uint8_t> Table(const std::vector<ConfigBundle>& bundles, const std::string& version = "_D01") {
        return WriteConfig({version, static_cast<int32_t>(bundles.size()), Table::FLAG_UNCOMPRESS}, bundles);
    }
};

TEST_F(AssetLoaderTest, OnlyTheCurrentVersionIsReadAndCountsAreTrusted) {
    const std::string a = Name("a");
    struct Case {
        std::string version;
        bool ok;
        int names;
    };
    for (const Case& c : {Case{"_D01", true, 2}, Case{"_D02", false, 0}, Case{"", false, 0}}) {
        // Clears the maps before each case, so that names from the accepted version cannot be
        // counted for the next one.
        Loader().ClearAssetAndShaderMap();
        EXPECT_EQ(Loader().LoadBinary(Table({B(a, {{"x.prefab", ""}})}, c.version)), c.ok) << c.version;
        // The accepted table gives 2 names: the bundle itself and its one asset.
        EXPECT_EQ(Loader().AssetFileNameCount(), c.names) << c.version;
    }
    Loader().ClearAssetAndShaderMap();
    // A table without bundles is valid: it answers true and adds no names, unlike a table of
    // another version.
    EXPECT_TRUE(Loader().LoadBinary(Table({})));
    EXPECT_EQ(Loader().AssetFileNameCount(), 0);
    // Two records announced, one written: the second reads past the end and adds nothing.
    std::vector<uint8_t> truncated = WriteConfig({"_D01", 2, 0}, {B(a, {{"x.prefab", ""}})});
    EXPECT_TRUE(Loader().LoadBinary(truncated));
    // The same 2 names as for one whole record. The table that ends early still counts as read.
    EXPECT_EQ(Loader().AssetFileNameCount(), 2);
}

// The announced count 0x7fffffff is the largest int32_t value, about two billion. The reader must
// neither loop that often nor reserve memory for it, and must keep what it read before the end.
TEST_F(AssetLoaderTest, CountsLargerThanTheTableReadNoFurtherThanItsEnd) {
    // Each table announces far more than it holds; the reader stops where the bytes do.
    const std::string a = Name("a");
    ConfigBundle manyDepends = B(a, {});
    manyDepends.header.dependFileCount = 0x7fffffff;
    ConfigBundle manySubs = B(a, {});
    manySubs.header.subFileCount = 0x7fffffff;
    ConfigBundle oneSubThenDepends = B(a, {{"x.prefab", ""}});
    oneSubThenDepends.header.dependFileCount = 0x7fffffff;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        // Number of assets that can be read from the first bundle before the bytes run out.
        std::size_t subs;
    };
    const Case cases[] = {
        {"dependencies", WriteConfig({"_D01", 1, 0}, {manyDepends}), 0},
        {"sub-files", WriteConfig({"_D01", 1, 0}, {manySubs}), 0},
        {"dependencies after a sub-file", WriteConfig({"_D01", 1, 0}, {oneSubThenDepends}), 1},
        {"bundles", WriteConfig({"_D01", 0x7fffffff, 0}, {B(a, {{"x.prefab", ""}})}), 1},
    };
    // Shows how small the input is: 34 bytes and the name, set against a count of two billion
    // dependencies.
    ASSERT_EQ(cases[0].bytes.size(), 34u + a.size());
    for (const Case& c : cases) {
        log::Capture capture;
        // Starts measuring before the parse and is read right after it. A vector sized from the
        // announced count would go far past the bound, which grows with the number of bytes and
        // not with the counts.
        allocations::PeakBytes peak;
        const AssetLoader::ConfigTable table = AssetLoader::ParseConfig(c.bytes);
        EXPECT_LE(peak.Peak(), allocations::ReaderBound(c.bytes.size())) << c.what;
        // The record in which the table ends is kept with what was read of it, while further
        // announced bundles are not added as empty records.
        ASSERT_EQ(table.bundles.size(), 1u) << c.what;
        EXPECT_EQ(table.bundles[0].abFileName, a) << c.what;
        EXPECT_EQ(table.bundles[0].subs.size(), c.subs) << c.what;
        EXPECT_TRUE(table.bundles[0].depends.empty()) << c.what;
        EXPECT_TRUE(capture.Contains("AssetLoader.ParseConfig : the table ends before")) << c.what;
        // One line for the whole table, not one for each record that could not be read.
        EXPECT_EQ(capture.Errors().size(), 1u) << c.what;
    }
    // What was read before the end still reaches the maps.
    EXPECT_TRUE(Loader().LoadBinary(cases[3].bytes));
    EXPECT_NE(Loader().FindAssetInfo("x.prefab"), nullptr);
}

TEST_F(AssetLoaderTest, FirstListingsWinForAssetsAndShaders) {
    const std::string a = Name("a");
    const std::string b = Name("b");
    // Lines of LogMgr must be forwarded for the capture to see the message about the double
    // listing. LogMgr is one shared instance, so forwarding is turned off again after the load.
    LogMgr::Instance().SetForwarding(true);
    log::Capture capture;
    EXPECT_TRUE(Loader().LoadBinary(Table({B(a, {{"shared.mat", "Std"}, {"", "Orphan"}}),
                                           B(b, {{"shared.mat", ""}, {"own.mat", "Std"}})})));
    LogMgr::Instance().SetForwarding(false);
    // Both bundles list shared.mat, and the first one keeps it. In the same way Std stays with
    // shared.mat, although own.mat names that shader later.
    EXPECT_EQ(Loader().FindAssetInfo("shared.mat"), Loader().FindAssetInfo(a));
    EXPECT_EQ(Loader().GetAssetBundleFileName("own.mat"), b);
    EXPECT_EQ(Loader().GetShaderFileNameByName("Std"), "shared.mat");
    // The entry with the empty file name is skipped as a whole, so its shader is not listed
    // either.
    EXPECT_EQ(Loader().GetShaderFileNameByName("Orphan"), "");
    EXPECT_EQ(Loader().FindAssetInfo(""), nullptr);
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_NE(capture.Errors()[0].find("[AssetBundle: shared.mat] not compare!!!"), std::string::npos);
    // Empties the shader table but leaves the assets, as own.mat shows.
    Loader().AutoUpdateClear();
    EXPECT_EQ(Loader().GetShaderFileNameByName("Std"), "");
    EXPECT_NE(Loader().FindAssetInfo("own.mat"), nullptr);
    // Fills the shader table again; without this the check after the full clear would pass on a
    // table that was already empty.
    EXPECT_TRUE(Loader().LoadBinary(Table({B(a, {{"shared.mat", "Std"}})})));
    Loader().ClearAssetAndShaderMap();
    EXPECT_EQ(Loader().GetShaderFileNameByName("Std"), "") << "both tables go";
    EXPECT_EQ(Loader().FindAssetInfo("own.mat"), nullptr);
}

// An absolute path, a step up to the parent folder and a backslash each cause the bundle to be
// skipped together with its assets. The rest of the table is still read, so the load answers true
// and the last bundle is found.
TEST_F(AssetLoaderTest, BundleNamesThatCouldLeaveTheBundleFoldersAreSkipped) {
    const std::string ok = Name("ok");
    EXPECT_TRUE(Loader().LoadBinary(
        Table({B("/etc/passwd", {{"p", ""}}), B("../up.ab", {{"u", ""}}), B("a\\b.ab", {{"w", ""}}), B(ok, {})})));
    EXPECT_EQ(Loader().FindAssetInfo("p"), nullptr);
    EXPECT_EQ(Loader().FindAssetInfo("u"), nullptr);
    EXPECT_EQ(Loader().FindAssetInfo("w"), nullptr);
    EXPECT_NE(Loader().FindAssetInfo(ok), nullptr);
    // GetCheckFileName applies the rule itself, also to a name whose steps up come after a folder,
    // and to the empty name.
    for (const char* bad : {"/etc/passwd", "../up.ab", "sub/../../x", "a\\b.ab", ""}) {
        EXPECT_EQ(Loader().GetCheckFileName(bad, true), "") << bad;
    }
}

TEST_F(AssetLoaderTest, AReaderFailureKeepsTheOldMapsAndReportsFalse) {
    const std::string a = Name("a");
    ASSERT_TRUE(Loader().LoadBinary(Table({B(a, {{"x.prefab", ""}})})));
    // Replaces the parser with one that throws. It is put in place after the first load, so there
    // are old maps to keep.
    hook::Scoped<&AssetLoader::ParseConfig> broken(
        [](std::span<const uint8_t>) -> AssetLoader::ConfigTable { throw std::length_error("too long"); });
    log::Capture capture;
    EXPECT_FALSE(Loader().LoadBinary(Table({B(Name("b"), {{"y.prefab", ""}})})));
    // Still the 2 names of the first table: the exception is turned into false and an error line
    // before the maps are changed.
    EXPECT_EQ(Loader().AssetFileNameCount(), 2);
    EXPECT_NE(Loader().FindAssetInfo("x.prefab"), nullptr);
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_NE(capture.Errors()[0].find("too long"), std::string::npos);
}

TEST_F(AssetLoaderTest, TheParseRunsOnAWorkerAndTheFoldOnTheMainThread) {
    const std::string a = Name("a");
    const std::vector<uint8_t> bytes = Table({B(a, {{"x.prefab", "S"}}, {{"dep.ab", 2}})});
    AssetLoader::ConfigTable table;
    // ParseConfig is static and gets just the bytes, so it can run off the main thread. The table
    // may be read only after join(), and FoldConfig then changes the maps on the main thread.
    std::thread worker([&] { table = AssetLoader::ParseConfig(bytes); });
    worker.join();
    ASSERT_TRUE(Loader().FoldConfig(table));
    AssetInfo* record = Loader().FindAssetInfo("x.prefab");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetDependFileName(0), "dep.ab");
    EXPECT_EQ(record->GetDependFileRef(0), 2);
    // Reading again adds again: dependency entries are appended after the old ones.
    ASSERT_TRUE(Loader().FoldConfig(table));
    EXPECT_EQ(record->DependFileCount(), 2);
}

// The path is worked out anew on each call: packaged, then downloaded once that file exists, then
// packaged again after it is removed. An answer kept from an earlier call would fail here.
TEST_F(AssetLoaderTest, TheDownloadedCopyWinsUntilItIsDeleted) {
    const std::string name = Name("dl");
    const std::string packaged = m_packaged + "/" + name;
    EXPECT_EQ(Loader().GetCheckFileName(name, true), packaged);
    const std::string written = Utils::FilePathMgr::Instance().WritePath();
    fs::create_directories(written);
    const std::string downloaded = written + "/" + name;
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the next lookup.
    std::ofstream(downloaded) << "x";
    EXPECT_EQ(Loader().GetCheckFileName(name, true), downloaded);
    fs::remove(downloaded);
    EXPECT_EQ(Loader().GetCheckFileName(name, true), packaged);
}

TEST_F(AssetLoaderTest, DependencyCyclesOpenAtOnceAndThroughOneTaskList) {
    const std::string a = Name("cycA");
    const std::string b = Name("cycB");
    WriteBundle(a, {Text("a.txt", "a")});
    WriteBundle(b, {Text("b.txt", "b")});
    // A needs B and B needs A, and A also names a bundle that has no record. The walk must stop at
    // a bundle it has already visited and pass over the unlisted name.
    ASSERT_TRUE(Loader().LoadBinary(Table({B(a, {{"a.txt", ""}}, {{b, 1}, {"unlisted.ab", 1}}),
                                           B(b, {{"b.txt", ""}}, {{a, 1}})})));
    AssetInfo* ra = Loader().FindAssetInfo(a);
    AssetInfo* rb = Loader().FindAssetInfo(b);
    int addCount = 0;
    EXPECT_TRUE(Loader().LoadAssetInfo(ra, addCount, "a.txt"));
    // Two bundles are opened, and each is counted once in spite of the cycle.
    EXPECT_EQ(addCount, 2);
    EXPECT_TRUE(ra->IsVaild());
    EXPECT_TRUE(rb->IsVaild());
    ASSERT_EQ(engine::AssetBundle::GetAllLoadedAssetBundles().size(), 2u);
    EXPECT_EQ(engine::AssetBundle::GetAllLoadedAssetBundles()[0]->filePath(), m_packaged + "/" + b) << "B first";
    // Closes both bundles so that the same cycle can be opened again through tasks.
    ra->UnLoad(false);
    rb->UnLoad(false);

    addCount = 0;
    int ends = 0;
    bool result = false;
    // No task list is handed in, so the root gets one of its own, and the whole cycle goes into
    // it: two tasks, one for each bundle.
    EXPECT_TRUE(Loader().LoadAsyncAssetInfo(ra, nullptr, addCount, 0, "a.txt", [&](bool ok) {
        ++ends;
        result = ok;
    }));
    EXPECT_EQ(addCount, 2);
    ASSERT_NE(ra->GetTaskList(), nullptr);
    EXPECT_EQ(ra->GetTaskList()->Count(), 2);
    EXPECT_NE(rb->AsyncTask(), nullptr);
    EXPECT_NE(ra->AsyncTask(), nullptr);
    Frame();
    // One callback for the root's request, not one for each task in its list.
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(result);
    EXPECT_TRUE(ra->IsVaild() && rb->IsVaild());
    // An object still known to the record answers without opening.
    engine::Object* obj = ra->LoadObject("a.txt", typeid(engine::Object));
    ASSERT_NE(obj, nullptr);
    ra->Bundle()->Unload(false); // closed behind the record's back: the object stays
    rb->UnLoad(false);
    ends = 0;
    // The object is still at hand, so the callback comes before the call returns and neither the
    // bundle nor its dependency is opened again.
    EXPECT_TRUE(Loader().LoadAsyncAssetInfo(ra, nullptr, addCount, 0, "a.txt", [&](bool) { ++ends; }));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(ra->IsVaild());
    EXPECT_FALSE(rb->IsVaild());
    ra->UnLoad(false);
}

TEST_F(AssetLoaderTest, RequestReferencesCountOnceAndDependReferencesByTheirWeight) {
    const std::string a = Name("refA");
    const std::string b = Name("refB");
    WriteBundle(a, {Text("a.txt", "a")});
    WriteBundle(b, {Text("b.txt", "b")});
    ASSERT_TRUE(Loader().LoadBinary(Table({B(a, {{"a.txt", ""}}, {{b, 3}}), B(b, {{"b.txt", ""}})})));
    AssetInfo* ra = Loader().FindAssetInfo(a);
    AssetInfo* rb = Loader().FindAssetInfo(b);
    int addCount = 0;
    ASSERT_TRUE(Loader().LoadAssetInfo(ra, addCount, ""));
    // LoadAssetInfo only opens; this call makes the entries and adds the references. The root gets
    // 1 and the dependency its weight 3, and the second call below makes that 2 and 6.
    Loader().AddOrUpdateAssetCache(ra);
    ASSERT_NE(ra->Cache(), nullptr);
    ASSERT_NE(rb->Cache(), nullptr);
    EXPECT_EQ(ra->Cache()->RefCount(), 1);
    EXPECT_EQ(rb->Cache()->RefCount(), 3);
    EXPECT_TRUE(static_cast<AssetBundleCache*>(ra->Cache())->IsloadDecDepend());
    Loader().AddOrUpdateAssetCache(ra);
    EXPECT_EQ(ra->Cache()->RefCount(), 2);
    EXPECT_EQ(rb->Cache()->RefCount(), 6);
    // The mark on the entry says that the depend references are held, so they need not be taken
    // again.
    EXPECT_FALSE(AssetLoader::IsAssetInfoUnloadDep(ra, ""));
    EXPECT_EQ(Loader().CreateCache(nullptr, "", nullptr), nullptr);
    EXPECT_EQ(Loader().CreateCache(nullptr, "nothing.txt", nullptr), nullptr);
    // Closing A through its cache gives back one set of its depend references.
    AssetCache* bCache = rb->Cache();
    // Takes both references from A so that the clean-up closes it. Closing gives back one set of
    // depend references, 6 - 3 = 3, even though two sets were added.
    AssetCacheManager::Instance().CacheDecRefCount(ra->Cache(), 2, false);
    AssetCacheManager::Instance().ClearUnUsed(false);
    EXPECT_FALSE(ra->IsVaild());
    EXPECT_TRUE(rb->IsVaild());
    EXPECT_EQ(bCache->RefCount(), 3);
}

// Dependencies are opened in listed order and the first failure ends the walk. The bundle after
// the missing one stays closed although its file is there, and the root is not opened.
TEST_F(AssetLoaderTest, AFailingDependencyFailsTheOpenAndEndsTheWalk) {
    const std::string a = Name("failA");
    const std::string gone = Name("failGone");
    const std::string c = Name("failC");
    WriteBundle(a, {Text("a.txt", "a")});
    WriteBundle(c, {Text("c.txt", "c")});
    ASSERT_TRUE(Loader().LoadBinary(
        Table({B(a, {{"a.txt", ""}}, {{gone, 1}, {c, 1}}), B(gone, {{"g.txt", ""}}), B(c, {{"c.txt", ""}})})));
    AssetInfo* ra = Loader().FindAssetInfo(a);
    int addCount = 0;
    log::Capture capture; // the missing file's error line
    EXPECT_FALSE(Loader().LoadAssetInfo(ra, addCount, "a.txt"));
    EXPECT_FALSE(ra->IsVaild());
    EXPECT_FALSE(Loader().FindAssetInfo(c)->IsVaild()) << "later dependencies are not tried";
    // The root's local-use mark has to be taken back on the failing path as well.
    EXPECT_FALSE(ra->IsLocalUsing());
}

TEST_F(AssetLoaderTest, LaterRequestsForAnOpenUnderWayJoinIt) {
    const std::string a = Name("joinA");
    const std::string r = Name("joinR");
    WriteBundle(a, {Text("a.txt", "a")});
    WriteBundle(r, {Text("r.txt", "r")});
    ASSERT_TRUE(Loader().LoadBinary(Table({B(a, {{"a.txt", ""}}), B(r, {{"r.txt", ""}}, {{a, 1}})})));
    AssetInfo* ra = Loader().FindAssetInfo(a);
    AssetInfo* rr = Loader().FindAssetInfo(r);
    int addCount = 0;
    std::vector<std::string> ends;
    auto end = [&](const char* who) {
        // The inner callback copies who, because the parameter is gone when the callback runs;
        // ends lives on in the test and is held by reference.
        return [&ends, who](bool ok) { ends.push_back(std::string(who) + (ok ? "+" : "-")); };
    };
    ASSERT_TRUE(Loader().LoadAsyncAssetInfo(ra, nullptr, addCount, 0, "a.txt", end("first")));
    ITask* running = ra->AsyncTask();
    ASSERT_NE(running, nullptr);
    // The second request gets its own callback but starts no second task and does not raise
    // addCount.
    EXPECT_TRUE(Loader().LoadAsyncAssetInfo(ra, nullptr, addCount, 0, "a.txt", end("second")));
    EXPECT_TRUE(Loader().LoadAsyncAssetInfo(rr, nullptr, addCount, 0, "r.txt", end("root")));
    EXPECT_EQ(ra->AsyncTask(), running) << "one open of the shared bundle";
    ASSERT_NE(rr->GetTaskList(), nullptr);
    EXPECT_TRUE(rr->GetTaskList()->Contains(running)) << "the other root waits for it";
    // One for the shared bundle and one for the other root; requests that join a running open add
    // nothing.
    EXPECT_EQ(addCount, 2);
    for (int i = 0; i < 3 && ends.size() < 3; ++i) {
        Frame();
    }
    // Sorted because the order in which the three callbacks come is not part of the check. A plus
    // sign after the name stands for success.
    std::sort(ends.begin(), ends.end());
    EXPECT_EQ(ends, (std::vector<std::string>{"first+", "root+", "second+"}));
    ra->UnLoad(false);
    rr->UnLoad(false);
}

TEST_F(AssetLoaderTest, ReferencesFollowTheChainAndTheLoadsKind) {
    const std::string a = Name("chainA");
    const std::string b = Name("chainB");
    const std::string c = Name("chainC");
    WriteBundle(a, {Text("a.txt", "a")});
    WriteBundle(b, {Text("b.txt", "b")});
    WriteBundle(c, {Text("c.txt", "c")});
    ASSERT_TRUE(Loader().LoadBinary(
        Table({B(a, {{"a.txt", ""}}, {{b, 3}}), B(b, {{"b.txt", ""}}, {{c, 5}}), B(c, {{"c.txt", ""}})})));
    AssetInfo* ra = Loader().FindAssetInfo(a);
    AssetInfo* rb = Loader().FindAssetInfo(b);
    AssetInfo* rc = Loader().FindAssetInfo(c);
    // Called before anything is open, so it must not create an entry for the dependency.
    Loader().AddOrUpdateDependAssetCache(ra);
    EXPECT_EQ(rb->Cache(), nullptr) << "a closed bundle takes nothing";
    int addCount = 0;
    ASSERT_TRUE(Loader().LoadAssetInfo(ra, addCount, ""));
    Loader().AddOrUpdateAssetCache(ra);
    ASSERT_NE(rc->Cache(), nullptr) << "a new dependency entry takes its own dependencies first";
    // Weights are not multiplied along the chain: B takes 5 on C once, when B's own entry is made,
    // and not 3 times 5.
    EXPECT_EQ(rc->Cache()->RefCount(), 5);
    EXPECT_EQ(rb->Cache()->RefCount(), 3);
    EXPECT_EQ(ra->Cache()->RefCount(), 1);
    struct Case {
        bool isNew;
        ResourceCacheType type;
        int addA, addB;
    };
    // The two conditions work apart from each other: isNew decides whether the dependency gets its
    // 3, and rctRefAdd alone adds 1 to the bundle itself.
    for (const Case& k :
         {Case{true, ResourceCacheType::rctRefAdd, 1, 3}, Case{true, ResourceCacheType::rctTemp, 0, 3},
          Case{true, ResourceCacheType::rctNone, 0, 3}, Case{false, ResourceCacheType::rctRefAdd, 1, 0},
          Case{false, ResourceCacheType::rctTemp, 0, 0}, Case{false, ResourceCacheType::rctNone, 0, 0}}) {
        // The counts keep growing from case to case, so each case is judged by its difference.
        const int beforeA = ra->Cache()->RefCount();
        const int beforeB = rb->Cache()->RefCount();
        Loader().AddRefAssetCache(ra, k.isNew, k.type);
        EXPECT_EQ(ra->Cache()->RefCount() - beforeA, k.addA) << k.isNew << static_cast<int>(k.type);
        EXPECT_EQ(rb->Cache()->RefCount() - beforeB, k.addB) << k.isNew << static_cast<int>(k.type);
    }
    EXPECT_EQ(rc->Cache()->RefCount(), 5) << "an entry that exists gets only its count";

    auto* entry = static_cast<AssetBundleCache*>(ra->Cache());
    engine::Object* held = ra->LoadObject("a.txt", typeid(engine::Object));
    ASSERT_NE(held, nullptr);
    // Puts the entry in the state in which its depend references have been given back while the
    // bundle stays open.
    entry->SetIsloadDecDepend(false);
    // With no asset named, the cleared mark is enough to ask for the references again. Naming an
    // asset that is still at hand gives false, because nothing has to be opened for it.
    EXPECT_TRUE(AssetLoader::IsAssetInfoUnloadDep(ra, ""));
    EXPECT_FALSE(AssetLoader::IsAssetInfoUnloadDep(ra, "a.txt")) << "the asset asked for is still at hand";
    Loader().AddOrUpdateDependAssetCache(ra);
    EXPECT_TRUE(entry->IsloadDecDepend()) << "taking depend references marks the bundle's own entry";
    EXPECT_FALSE(AssetLoader::IsAssetInfoUnloadDep(ra, ""));
}

// addCount counts bundles opened, not calls: it goes to 1 with the first open and stays there,
// both for the open bundle and for the object that outlived its bundle.
TEST_F(AssetLoaderTest, AnOpenBundleOrAnObjectAtHandNeedsNoOpen) {
    const std::string a = Name("handA");
    WriteBundle(a, {Text("a.txt", "a")});
    ASSERT_TRUE(Loader().LoadBinary(Table({B(a, {{"a.txt", ""}})})));
    AssetInfo* ra = Loader().FindAssetInfo(a);
    int addCount = 0;
    ASSERT_TRUE(Loader().LoadAssetInfo(ra, addCount, ""));
    EXPECT_EQ(addCount, 1);
    EXPECT_TRUE(Loader().LoadAssetInfo(ra, addCount, ""));
    EXPECT_EQ(addCount, 1) << "an open bundle is not counted again";
    ASSERT_NE(ra->LoadObject("a.txt", typeid(engine::Object)), nullptr);
    ra->Bundle()->Unload(false); // closed behind the record's back: the object stays
    EXPECT_TRUE(Loader().LoadAssetInfo(ra, addCount, "a.txt"));
    EXPECT_FALSE(ra->IsVaild()) << "the object at hand answers";
    EXPECT_EQ(addCount, 1);
    ra->UnLoad(false);
}

} // namespace
} // namespace vor

namespace vor {
namespace {

// Runs LoadConfigs against a configuration bundle on disk. Each test writes the bundle first and
// then calls Run(), which may be repeated after the bundle has been replaced.
class LoadConfigsTest : public AssetLoaderTest {
protected:
    // The bundle's file name is fixed, so a second call replaces the first file. Another assetName
    // gives a bundle that opens but lacks the expected text.
    void WriteConfigBundle(const std::vector<uint8_t>& table, const std::string& assetName = "AssetBundles.xml",
                           const std::string& prefix = "") {
        WriteBundle("AssetBundles.xml", {{assetName, engine::AssetBundleFile::Kind::Text, table}}, prefix);
    }
    // Runs the routine frame by frame until it reports.
    std::vector<bool> Run() {
        // A vector instead of a bool tells apart a true report, a false report and none at all,
        // which leaves it empty.
        std::vector<bool> results;
        CoroutineManager::Instance().StartCoroutine(Loader().LoadConfigs([&](bool ok) { results.push_back(ok); }));
        for (int i = 0; i < 2000 && results.empty(); ++i) {
            Frame();
            CoroutineManager::Instance().Update();
            // Gives work on other threads time to finish between frames. The loop gives up after
            // 2000 rounds, which is at least 0.4 seconds.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return results;
    }
};

TEST_F(LoadConfigsTest, TheTableOfTheConfigurationBundleReachesTheMaps) {
    const std::string a = Name("a");
    WriteConfigBundle(Table({B(a, {{"x.prefab", "Std"}})}), "AssetBundles.xml", "abc");
    // Both switches are set before the routine starts, since the bundle was written with a prefix.
    ResourceSettings::SetEncry(true);
    ResourceSettings::SetisABEncry(true);
    EXPECT_EQ(Run(), std::vector<bool>{true});
    EXPECT_NE(Loader().FindAssetInfo("x.prefab"), nullptr);
    EXPECT_EQ(Loader().GetShaderFileNameByName("Std"), "x.prefab");
    EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty()) << "the configuration bundle is closed";
}

// Three failures at three stages: no file, a bundle without the expected text, and a table of
// another version. Each gives exactly one false and leaves the maps empty.
TEST_F(LoadConfigsTest, AMissingBundleTextOrVersionReportsFalse) {
    {
        log::Capture capture;
        EXPECT_EQ(Run(), std::vector<bool>{false}) << "no bundle";
        EXPECT_TRUE(capture.Contains("cannot open")) << "a missing configuration is an error line";
    }
    WriteConfigBundle(Table({B(Name("a"), {{"x", ""}})}), "other.xml");
    EXPECT_EQ(Run(), std::vector<bool>{false}) << "no text asset";
    // The bundle was opened to look for the text, so it has to be closed on this failing path too.
    EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty());
    WriteConfigBundle(Table({B(Name("b"), {{"y", ""}})}, "_D02"));
    EXPECT_EQ(Run(), std::vector<bool>{false}) << "another version";
    EXPECT_EQ(Loader().AssetFileNameCount(), 0);
}

// The sample package ships its configuration bundle: a table of the current version that lists
// no bundle (the sample's templates and texts are packaged resources).
TEST_F(LoadConfigsTest, TheSamplePackagesConfigurationIsAnEmptyTable) {
    // Copies the shipped file over any configuration bundle in the test's package folder.
    fs::copy_file(fs::path(VOR_SOURCE_DIR) / "data/AssetBundles.xml", fs::path(m_packaged) / "AssetBundles.xml",
                  fs::copy_options::overwrite_existing);
    log::Capture capture;
    EXPECT_EQ(Run(), std::vector<bool>{true});
    // Comparing the whole list, not just its size, prints the unexpected lines when the check
    // fails.
    EXPECT_EQ(capture.Errors(), std::vector<std::string>{});
    EXPECT_EQ(Loader().AssetFileNameCount(), 0);
}

TEST_F(LoadConfigsTest, AReaderFailureWarnsAndReportsFalse) {
    WriteConfigBundle(Table({B(Name("a"), {{"x", ""}})}));
    std::vector<std::string> warnings;
    // The handler writes to a local vector and stays registered beyond this scope, so it is
    // removed below before the vector goes away.
    AppServices::SetShowWarning([&](std::string_view w) { warnings.emplace_back(w); });
    hook::Scoped<&AssetLoader::ParseConfig> broken(
        [](std::span<const uint8_t>) -> AssetLoader::ConfigTable { throw std::length_error("too long"); });
    log::Capture capture;
    EXPECT_EQ(Run(), std::vector<bool>{false});
    AppServices::SetShowWarning(nullptr);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(Loader().AssetFileNameCount(), 0);
    // The parser's exception must not skip the closing of the configuration bundle.
    EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty());
}

} // namespace
} // namespace vor
