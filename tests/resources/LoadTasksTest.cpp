/*
 * Exercises two load tasks, one opening an asset bundle and one downloading an address, from file
 * name to result and release. Create hands out a task that is still doing; StartLoad gives a
 * bundle task its engine request, while a download makes its own in the first Process. Frames then
 * alternate Process, which looks at the request, and Engine::Step, which advances it, until the
 * task is ok or failed. Results must be read before Release, which clears them. The engine,
 * ResourceSettings, the stored streaming roots and the download pool are shared between tests.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/core/Engine.h"
#include "platform/log/Log.h"
#include "resources/common/ResourceSettings.h"
#include "resources/tasks/BundleCreateAsyncTask.h"
#include "resources/tasks/TaskList.h"
#include "resources/tasks/WWWFileLoadTask.h"
#include "tests/support/LoopbackHttpServer.h"

namespace vor {
namespace {

using engine::Application;
using engine::AssetBundleFile;
using engine::Engine;
using engine::RuntimePlatform;
using engine::ThreadPriority;
namespace fs = std::filesystem;

class LoadTasksTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The engine reset also forgets the streaming roots stored so far, so a platform set in
        // one test does not decide the roots of the next.
        Engine::Reset();
        ResourceSettings::Reset();
        // This process's scratch folder (below TMPDIR, inside the build tree under ctest).
        m_dir = fs::path(Application::temporaryPath()) / "resources-tasks";
        fs::create_directories(m_dir);
    }
    void TearDown() override { ResourceSettings::Reset(); }

    std::string File(const std::string& name, const std::string& content) const {
        const fs::path path = m_dir / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before a task opens it. Binary mode keeps bundle bytes unchanged.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
        return path.string();
    }
    static std::string Container(const std::string& assetName, const std::string& text) {
        auto bytes = AssetBundleFile::Encode({{assetName, AssetBundleFile::Kind::Text, {text.begin(), text.end()}}});
        return std::string(bytes.begin(), bytes.end());
    }
    // Frames until the task ends (the holder's loop), within a real-time limit.
    static void Run(ITask* task) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // On a timeout the loop just returns with the task still doing; the caller's check of the
        // result is what fails then.
        while (task->IsDoing() && std::chrono::steady_clock::now() < deadline) {
            task->Process();
            // The engine takes no further step once the task has ended. The sleep gives work
            // outside the frame loop real time to finish.
            if (task->IsDoing()) {
                Engine::Step(0.016f);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    }

    fs::path m_dir;
};

TEST_F(LoadTasksTest, StreamingRootsFollowThePlatformAndTheFlags) {
    Application::SetPaths({"/app/data", "/app/stream", "", ""});
    struct Case {
        int platform;
        bool usePlatform;
        bool fromFile;
        const char* root;
    };
    // The first flag adds the platform's subfolder. The second changes the root on platform 11:
    // with it the root is built on the data path as /app/data!assets, without it on /app/stream.
    // Platforms 0 and 7 ignore the set paths, and 13 and 4 get no subfolder.
    const Case cases[] = {
        {0, true, false, "Assets/StreamingAssets/Mac"},
        {0, false, true, "Assets/StreamingAssets"},
        {1, true, false, "/app/stream/Mac"},
        {2, true, true, "/app/stream/Windows"},
        {7, true, false, "Assets/StreamingAssets/Windows"},
        {8, true, false, "/app/stream/IOS"},
        {11, true, true, "/app/data!assets/Android"},
        {11, false, true, "/app/data!assets"},
        {11, true, false, "/app/stream/Android"},
        {13, true, true, "/app/stream"},
        {4, true, false, "/app/stream"},
    };
    for (const Case& c : cases) {
        // A root is stored per flag pair, not per platform, so without this clear a row could get
        // the answer of an earlier row.
        WWWFileLoadTask::ClearStreamingAssetsPathMap();
        Application::SetPlatform(static_cast<RuntimePlatform>(c.platform));
        EXPECT_EQ(WWWFileLoadTask::GetStreamingAssetsPath(c.usePlatform, c.fromFile), c.root)
            << "platform " << c.platform << " (" << c.usePlatform << ", " << c.fromFile << ")";
    }
    // The last row of the loop cleared the store and filled only the pair true, false. The pair
    // true, true is therefore computed here for Windows, and the change to the iPhone leaves that
    // answer in place.
    Application::SetPlatform(RuntimePlatform::WindowsPlayer);
    EXPECT_EQ(WWWFileLoadTask::GetStreamingAssetsPath(true, true), "/app/stream/Windows");
    Application::SetPlatform(RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(WWWFileLoadTask::GetStreamingAssetsPath(true, true), "/app/stream/Windows")
        << "computed once per flag pair";
    Engine::Reset();
    Application::SetPaths({"/app/data", "/app/stream", "", ""});
    Application::SetPlatform(RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(WWWFileLoadTask::GetStreamingAssetsPath(true, true), "/app/stream/IOS") << "until the engine resets";
}

TEST_F(LoadTasksTest, FileNamesBecomeAddressesByPlatform) {
    struct Case {
        RuntimePlatform platform;
        const char* name;
        std::string address;
    };
    const std::string cwd = fs::current_path().string();
    const Case cases[] = {
        {RuntimePlatform::WindowsPlayer, "/data/a.ab", "file:////data/a.ab"},
        {RuntimePlatform::IPhonePlayer, "/data/./x/../a.ab", "file:////data/a.ab"},
        {RuntimePlatform::OSXEditor, "rel/a.ab", "file:///" + cwd + "/rel/a.ab"},
        {RuntimePlatform::Android, "/jar:file:/data/app.apk!/assets/a.ab", "jar:file:///data/app.apk!/assets/a.ab"},
        {RuntimePlatform::Android, "/data/local/a.ab", "/data/local/a.ab"},
        {RuntimePlatform::LinuxPlayer, "/data/a.ab", "/data/a.ab"},
        {static_cast<RuntimePlatform>(3), "/data/a.ab", "/data/a.ab"},
        {static_cast<RuntimePlatform>(9), "/data/a.ab", "/data/a.ab"},
        {static_cast<RuntimePlatform>(10), "/data/a.ab", "/data/a.ab"},
        {RuntimePlatform::LinuxPlayer, "", ""},
    };
    for (const Case& c : cases) {
        Application::SetPlatform(c.platform);
        EXPECT_EQ(WWWFileLoadTask::ConvertToWWWFileName(c.name), c.address) << c.name;
    }
}

TEST_F(LoadTasksTest, EmptyPathsAndAddressesMakeNoTaskOrAFailedOne) {
    EXPECT_EQ(BundleCreateAsyncTask::Create("", 0), nullptr);
    EXPECT_EQ(WWWFileLoadTask::Create("", ThreadPriority::Normal), nullptr);
    EXPECT_EQ(WWWFileLoadTask::LoadFileName("", ThreadPriority::Normal), nullptr);
    // A constructor cannot answer with null as the factories do, so an empty path gives a task
    // that starts out failed. Nothing here creates x.ab, yet that task is doing: the file is not
    // looked at before the load starts.
    BundleCreateAsyncTask bundle("", 1);
    WWWFileLoadTask www("", ThreadPriority::Low);
    EXPECT_TRUE(bundle.IsFail());
    EXPECT_TRUE(www.IsFail());
    BundleCreateAsyncTask fine("x.ab", 1);
    EXPECT_TRUE(fine.IsDoing());
}

TEST_F(LoadTasksTest, StreamingFileNamesThatWouldLeaveTheFolderAreRefused) {
    log::Capture capture;
    // A climbing name and an absolute one are refused before a task exists, each with one error,
    // hence the count of two.
    EXPECT_EQ(BundleCreateAsyncTask::LoadFileAtStreamingAssetsPath("../../etc/passwd", true, 0), nullptr);
    EXPECT_EQ(WWWFileLoadTask::LoadFileAtStreamingAssetsPath("/etc/passwd", false, ThreadPriority::Normal), nullptr);
    EXPECT_EQ(capture.Errors().size(), 2u);
    BundleCreateAsyncTask* task = BundleCreateAsyncTask::LoadFileAtStreamingAssetsPath("ui/main.ab", false, 3);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->FileName(), Application::streamingAssetsPath() + "/ui/main.ab");
    task->Release();
}

TEST_F(LoadTasksTest, ABundleOpenSucceedsWithTheBundleAndFailsWithoutOne) {
    const std::string good = File("good.ab", Container("assetbundles.xml", "table"));
    const std::string broken = File("broken.ab", "not a bundle");
    struct Case {
        std::string path;
        bool ok;
    };
    const Case cases[] = {{good, true}, {broken, false}, {(m_dir / "missing.ab").string(), false}};
    for (const Case& c : cases) {
        log::Capture capture;
        BundleCreateAsyncTask* task = BundleCreateAsyncTask::Create(c.path, 2);
        int progressCalls = 0;
        // Progress is reported at least once even when the open fails, unlike for a task that
        // never had a request.
        task->SetOnProcess([&](BundleCreateAsyncTask*) { ++progressCalls; });
        task->StartLoad();
        Run(task);
        EXPECT_EQ(task->IsOk(), c.ok) << c.path;
        EXPECT_GE(progressCalls, 1) << c.path;
        EXPECT_FALSE(task->HasRequest()) << "the request is dropped once it ends";
        if (c.ok) {
            ASSERT_NE(task->Bundle(), nullptr);
            EXPECT_EQ(task->Progress(), 1.0f);
            auto* asset = task->Bundle()->LoadAsset<engine::TextAsset>("assetbundles.xml");
            ASSERT_NE(asset, nullptr);
            EXPECT_EQ(asset->text(), "table");
            // Unloading comes before Release, which clears the task's fields and with them the way
            // to the bundle.
            task->Bundle()->Unload(true);
        } else {
            EXPECT_EQ(task->Bundle(), nullptr);
            EXPECT_EQ(capture.Errors().size(), 1u) << c.path;
        }
        task->Release();
    }
}

TEST_F(LoadTasksTest, ARunningBundleOpenReportsTheRequestsProgressEachStep) {
    // With the load spread over three frames, the first Process sees 0, the next two see growing
    // values below 1, and the fourth sees 1 and ends the task. The loop allows just those four
    // calls, so a slower load fails at IsOk.
    engine::AssetBundle::SetAsyncLoadFrames(3);
    BundleCreateAsyncTask* task = BundleCreateAsyncTask::Create(File("slow.ab", Container("a", "x")), 0);
    std::vector<float> seen;
    task->SetOnProcess([&](BundleCreateAsyncTask* t) { seen.push_back(t->Progress()); });
    task->StartLoad();
    for (int frame = 0; frame < 4 && task->IsDoing(); ++frame) {
        task->Process();
        Engine::Step(0.016f);
    }
    ASSERT_TRUE(task->IsOk());
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], 0.0f);
    EXPECT_GT(seen[1], seen[0]);
    EXPECT_GT(seen[2], seen[1]);
    EXPECT_LT(seen[2], 1.0f);
    EXPECT_EQ(seen[3], 1.0f);
    task->Bundle()->Unload(true);
    task->Release();
}

// The engine's requests carry the task's priority; a download asks for the engine's cache, at
// version 0, only when told to.
TEST_F(LoadTasksTest, TheEnginesRequestsTakeTheTasksPriorityAndCacheChoice) {
    BundleCreateAsyncTask* open = BundleCreateAsyncTask::Create(File("prio.ab", Container("a", "x")), 3);
    open->StartLoad();
    // The request exists as soon as StartLoad returns. It has to be examined now, because the task
    // drops it when the open ends.
    ASSERT_NE(open->Request(), nullptr);
    EXPECT_EQ(open->Request()->priority(), 3);
    Run(open);
    ASSERT_TRUE(open->IsOk());
    open->Bundle()->Unload(true);
    open->Release();

    const std::string address = "file://" + File("prio.txt", "text");
    for (bool cached : {false, true}) {
        WWWFileLoadTask* task = WWWFileLoadTask::Create(address, ThreadPriority::High);
        task->SetIsUsedCached(cached);
        // A download has no separate start: the first Process makes its loader, so the cache
        // choice has to be set before this call.
        task->Process();
        ASSERT_NE(task->Loader(), nullptr);
        EXPECT_EQ(task->Loader()->threadPriority(), ThreadPriority::High);
        EXPECT_EQ(task->Loader()->isCached(), cached);
        EXPECT_EQ(task->Loader()->version(), 0);
        Run(task);
        EXPECT_TRUE(task->IsOk());
        task->Release();
    }
}

TEST_F(LoadTasksTest, ABundleFileWithAPrefixOpensWhenBothEncryptionSwitchesAreOn) {
    // Three extra bytes stand in front of the bundle data. Both rounds open the same file, so the
    // switches alone decide: off, the open fails on the prefix; on, it gets past it.
    const std::string path = File("prefixed.ab", "abc" + Container("a", "x"));
    for (bool on : {false, true}) {
        log::Capture capture;
        ResourceSettings::SetEncry(on);
        ResourceSettings::SetisABEncry(on);
        BundleCreateAsyncTask* task = BundleCreateAsyncTask::Create(path, 0);
        task->StartLoad();
        Run(task);
        EXPECT_EQ(task->IsOk(), on);
        if (task->Bundle() != nullptr) {
            task->Bundle()->Unload(true);
        }
        task->Release();
    }
}

TEST_F(LoadTasksTest, ABundleTaskSteppedWithoutARequestFailsWithoutReportingProgress) {
    BundleCreateAsyncTask* task = BundleCreateAsyncTask::Create(File("idle.ab", Container("a", "x")), 0);
    int progressCalls = 0;
    task->SetOnProcess([&](BundleCreateAsyncTask*) { ++progressCalls; });
    // StartLoad was left out, so Process finds no request and fails the task in this one call.
    task->Process();
    EXPECT_TRUE(task->IsFail());
    EXPECT_EQ(progressCalls, 0);
    task->Release();
    EXPECT_EQ(task->FileName(), "") << "release clears every field";
    EXPECT_EQ(task->Result(), 0);
}

TEST_F(LoadTasksTest, DownloadsSucceedWithABodyOrABundleAndFailWithout) {
    test::LoopbackHttpServer server;
    server.Serve("/body", {200, "hello"});
    // A status of 200 without a body counts as a failed download, just like a missing path.
    server.Serve("/empty", {200, ""});
    server.Serve("/bundle", {200, Container("ui.prefab", "{}")});
    struct Case {
        std::string address;
        bool ok;
        const char* text; // nullptr: a bundle
    };
    const Case cases[] = {
        {"file://" + File("body.txt", "local text"), true, "local text"},
        {"file://" + File("empty.txt", ""), false, ""},
        {"file://" + (m_dir / "missing.txt").string(), false, ""},
        {"file://" + File("local.ab", Container("a", "x")), true, nullptr},
        {server.Url("/body"), true, "hello"},
        {server.Url("/empty"), false, ""},
        {server.Url("/missing"), false, ""},
        {server.Url("/bundle"), true, nullptr},
    };
    for (const Case& c : cases) {
        for (bool cached : {false, true}) {
            WWWFileLoadTask* task = WWWFileLoadTask::Create(c.address, ThreadPriority::High);
            task->SetIsUsedCached(cached);
            int events = 0;
            // The results are checked inside the event because the owning list releases the task
            // when it ends, and after the loop its fields are gone. An ASSERT that fails here
            // leaves only the lambda; the outer loops go on.
            task->AddResultEvent([&](ITask* t) {
                ++events;
                auto* www = static_cast<WWWFileLoadTask*>(t);
                EXPECT_EQ(www->IsOk(), c.ok) << c.address;
                if (c.ok && c.text != nullptr) {
                    ASSERT_TRUE(www->ByteData().has_value());
                    EXPECT_EQ(www->Text(), c.text);
                    EXPECT_EQ(www->ByteData()->size(), std::string(c.text).size());
                    EXPECT_EQ(www->Bundle(), nullptr);
                } else if (c.ok) {
                    ASSERT_NE(www->Bundle(), nullptr) << c.address;
                    EXPECT_FALSE(www->ByteData().has_value()) << "a bundle response gives no bytes";
                    www->Bundle()->Unload(true);
                } else {
                    EXPECT_FALSE(www->ByteData().has_value());
                }
            });
            TaskList list;
            // Passing true makes the list the owner: once the task has ended, the list releases it
            // to the pool and becomes empty.
            list.AddTask(task, true);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!list.IsEmpty() && std::chrono::steady_clock::now() < deadline) {
                list.Process();
                Engine::Step(0.016f);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            EXPECT_EQ(events, 1) << c.address;
            EXPECT_TRUE(task->IsInPool()) << "the owning list released it";
        }
    }
    // Four server addresses times two cache choices make eight. File addresses do not reach the
    // server, and the round with the cache on still asks it.
    EXPECT_EQ(server.Requests(), 8);
}

TEST_F(LoadTasksTest, ADownloadThatCannotBeRequestedFailsAtTheFirstStep) {
    log::Capture capture;
    WWWFileLoadTask* task = WWWFileLoadTask::Create("gopher://example/x", ThreadPriority::Normal);
    int progressCalls = 0;
    task->SetOnProcess([&](WWWFileLoadTask*) { ++progressCalls; });
    // Create accepted the address; its scheme is turned down only now, when the first Process
    // tries to make the request. The task fails in this step without a progress report.
    task->Process();
    EXPECT_TRUE(task->IsFail());
    EXPECT_EQ(progressCalls, 0);
    EXPECT_TRUE(capture.Contains("WWW.Create : cannot request"));
    task->Release();
}

TEST_F(LoadTasksTest, AReleasedDownloadDropsItsRunningRequest) {
    test::LoopbackHttpServer server;
    server.Serve("/late", {200, "late"});
    WWWFileLoadTask* task = WWWFileLoadTask::Create(server.Url("/late"), ThreadPriority::Normal);
    task->Process();
    EXPECT_TRUE(task->IsDoing());
    // The task is released with its request still under way. That request may end during the steps
    // below, and its answer must not be written into a task that is already back in the pool.
    task->Release();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (engine::WWW::pendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        Engine::Step(0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(engine::WWW::pendingCount(), 0);
    EXPECT_TRUE(task->IsDoing());
    EXPECT_FALSE(task->ByteData().has_value());
}

TEST_F(LoadTasksTest, OnAndroidABundleOpenReadsInsideThePackageAndADownloadFromTheStreamingFolder) {
    Application::SetPaths({"/app/data", "/app/stream", "", ""});
    Application::SetPlatform(RuntimePlatform::Android);
    WWWFileLoadTask::ClearStreamingAssetsPathMap();
    // The same name and flag lead to two roots: the bundle open asks for the one built on the data
    // path, the download for the streaming folder.
    BundleCreateAsyncTask* open = BundleCreateAsyncTask::LoadFileAtStreamingAssetsPath("ui/main.ab", true, 0);
    WWWFileLoadTask* www = WWWFileLoadTask::LoadFileAtStreamingAssetsPath("ui/main.ab", true, ThreadPriority::Normal);
    ASSERT_NE(open, nullptr);
    ASSERT_NE(www, nullptr);
    EXPECT_EQ(open->FileName(), "/app/data!assets/Android/ui/main.ab");
    EXPECT_EQ(www->Address(), "/app/stream/Android/ui/main.ab");
    open->Release();
    www->Release();
}

TEST_F(LoadTasksTest, AReleasedDownloadComesBackFromItsPoolWithoutItsResultsOrCacheChoice) {
    const std::string address = "file://" + File("pooled.txt", "pooled");
    WWWFileLoadTask* task = WWWFileLoadTask::Create(address, ThreadPriority::High);
    task->SetIsUsedCached(true);
    task->SetUserData(7);
    TaskList holder;
    // The holder is never stepped, since Run drives the task directly. It gives the task an owner,
    // so that the check of _Owner below shows the release clearing it.
    holder.AddTask(task, true);
    int steps = 0;
    task->SetOnProcess([&](WWWFileLoadTask*) { ++steps; });
    Run(task);
    ASSERT_TRUE(task->IsOk());
    EXPECT_EQ(task->Progress(), 1.0f);
    EXPECT_GE(steps, 1) << "every step is reported";
    ASSERT_TRUE(task->ByteData().has_value());
    task->Release();
    // The second call must change nothing. Were the task stored again, the pool would hold it
    // twice and the two Create calls below would give one object to two users.
    task->Release();
    WWWFileLoadTask* again = WWWFileLoadTask::Create(address, ThreadPriority::Low);
    EXPECT_EQ(again, task) << "the pool hands its task out again";
    EXPECT_FALSE(again->IsUsedCached());
    EXPECT_FALSE(again->ByteData().has_value());
    EXPECT_EQ(again->Text(), "");
    EXPECT_EQ(again->Progress(), 0.0f);
    EXPECT_FALSE(again->UserData().has_value());
    EXPECT_EQ(again->_Owner(), nullptr);
    EXPECT_TRUE(again->IsDoing());
    WWWFileLoadTask* other = WWWFileLoadTask::Create(address, ThreadPriority::Low);
    EXPECT_NE(other, again) << "a second release stored the task once";
    again->Release();
    other->Release();
}

TEST_F(LoadTasksTest, StartingABundleOpenTwiceKeepsTheFirstRequest) {
    engine::AssetBundle::SetAsyncLoadFrames(3);
    BundleCreateAsyncTask* task = BundleCreateAsyncTask::Create(File("twice.ab", Container("a", "x")), 0);
    log::Capture capture;
    task->StartLoad();
    task->Process();
    Engine::Step(0.016f);
    task->Process();
    const float progress = task->Progress();
    EXPECT_GT(progress, 0.0f);
    // The load is partly done here, which makes a restart visible: a new request would begin at 0
    // and the progress would fall.
    task->StartLoad();
    task->Process();
    EXPECT_GE(task->Progress(), progress) << "the running request goes on";
    Run(task);
    EXPECT_TRUE(task->IsOk());
    EXPECT_TRUE(capture.Errors().empty());
    if (task->Bundle() != nullptr) {
        task->Bundle()->Unload(true);
    }
    task->Release();
}

} // namespace
} // namespace vor
