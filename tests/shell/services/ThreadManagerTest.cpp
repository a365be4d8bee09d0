// The worker of the update's download and unpack events: its reports reach the callback that
// is current when they are made and then the façade; an AddEvent never waits for an unzip.
#include "tests/shell/ShellFixture.h"

#include "core/files/ZipTool.h"
#include "platform/engine/core/GameObject.h"
#include "platform/log/Log.h"
#include "shell/host/AppView.h"
#include "shell/services/DownloadClientFactory.h"
#include "shell/services/ThreadManager.h"

#include <zip.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vor::test {
namespace {

using LuaFramework::ThreadManager;

// What a thread saw, guarded: reports arrive on the worker and client threads.
struct Seen {
    // Taken by Add, WaitFor and Copy alike, so the test thread can look at the items while reports
    // are still coming in from other threads.
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::pair<std::string, std::string>> items; // name, body as text

    void Add(const std::string& name, const std::any& body) {
        std::string text;
        if (const auto* s = std::any_cast<std::string>(&body)) {
            text = *s;
        } else if (const auto* f = std::any_cast<float>(&body)) {
            // std::to_string gives six decimals, so 0.5f becomes "0.500000" and the cut to four
            // characters leaves "0.50". A body that is neither a string nor a float is kept as an
            // empty text.
            text = std::to_string(*f).substr(0, 4);
        }
        {
            std::lock_guard g(lock);
            items.emplace_back(name, std::move(text));
        }
        // Sent after the inner block has released the lock, so a woken waiter can take it without
        // blocking on this thread first.
        changed.notify_all();
    }
    // Waits for at least count items and returns false after ten seconds without them. The
    // predicate is tested before sleeping, so reports that came in earlier count too. More items
    // may still follow a true result, which is why the tests stop the worker before they check
    // exact sizes.
    bool WaitFor(std::size_t count) {
        std::unique_lock g(lock);
        return changed.wait_for(g, std::chrono::seconds(10), [&] { return items.size() >= count; });
    }
    // Returns a copy made under the lock, so a caller can index and compare it while Add goes on
    // changing the original.
    std::vector<std::pair<std::string, std::string>> Copy() {
        std::lock_guard g(lock);
        return items;
    }
};

// Records façade messages into a Seen that it refers to but does not own, so the Seen has to
// outlive the view. OnMessage may run on a reporting thread and relies on the lock inside Seen.
class FacadeView : public IView {
public:
    explicit FacadeView(Seen& seen) : m_seen(seen) {}
    void OnMessage(IMessage& message) override { m_seen.Add(message.Name(), message.Body()); }

private:
    Seen& m_seen;
};

// A client that reports from its own thread: 50 %, then the outcome set by the test.
class FakeClient : public IDownloadClient {
public:
    explicit FakeClient(std::string error) : m_error(std::move(error)) {}
    // The thread's lambda uses this object's members, so it has to end before they are destroyed;
    // destroying a std::thread that is still joinable would also terminate the process. A client
    // that was never asked to download has nothing to join.
    ~FakeClient() override {
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }
    const std::string& FileName() const override { return m_file; }
    void SetFileName(std::string value) override { m_file = std::move(value); }
    // Returns at once and ignores both arguments, as nothing is fetched. The two reports are made
    // one after the other on m_thread, which lets a test rely on progress coming before the
    // outcome. An empty m_error means success. A client serves one download: assigning to m_thread
    // while it is joinable would terminate the process.
    void DownloadFileAsync(const std::string&, const std::string&) override {
        m_thread = std::thread([this] {
            DownloadProgressChanged(50);
            DownloadFileCompleted(m_error);
        });
    }

private:
    std::string m_error;
    std::string m_file;
    std::thread m_thread;
};

class ThreadManagerTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The queue is reached through the class and not through one manager, so events left by
        // another test could otherwise run in this one. TearDown empties it again for the same
        // reason.
        ThreadManager::ResetQueue();
        DownloadClientFactory::Reset();
        Controller::Instance().RegisterViewCommand(
            &view, {"UpdateProgress", "UpdateDownFail", "UpdateDownload", "UpdateExtract", "UnZipFail"});
        engine::GameObject* go = engine::GameObject::Create("GameManager");
        manager = go->AddComponent<ThreadManager>();
        engine::Engine::Step(0.1f); // Start: the unzip-finished subscription
    }
    void TearDown() override {
        // The worker is stopped before the view is unregistered and the factory reset, so no event
        // is being worked on while they change.
        if (manager) {
            manager->ClearManager();
        }
        Controller::Instance().RemoveViewCommand(
            &view, {"UpdateProgress", "UpdateDownFail", "UpdateDownload", "UpdateExtract", "UnZipFail"});
        DownloadClientFactory::Reset();
        ThreadManager::ResetQueue();
        ShellTest::TearDown();
    }
    // The callback holds a reference to the Seen, which therefore has to live until the reports
    // stop. Tests with a local Seen call ClearManager before it leaves scope, in the loops once
    // per case.
    ThreadManager::Callback Record(Seen& into) {
        return [&into](const NotiData& d) { into.Add(d.evName, d.evParam); };
    }
    std::string MakeZip(const std::string& name) {
        const auto path = Persistent() / name;
        std::filesystem::create_directories(path.parent_path());
        int error = 0;
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        static const char kText[] = "hello";
        // The length 5 leaves out the terminating zero of "hello". The last argument 0 tells
        // libzip not to free the buffer; it must stay valid until zip_close reads it, which the
        // static array ensures.
        zip_source_t* source = zip_source_buffer(archive, kText, 5, 0);
        zip_file_add(archive, "a.txt", source, ZIP_FL_ENC_UTF_8);
        // libzip writes the archive at this point, so the returned path is of use only after the
        // close.
        zip_close(archive);
        return path.string();
    }
    // Both parameters are stored as std::string, because an any_cast matches the exact type and a
    // const char* would not be found. The order is source, then target: address and file for a
    // download, archive and folder for an unzip.
    static ThreadEvent Event(std::string key, std::string a, std::string b) {
        return ThreadEvent{std::move(key), {std::any(std::move(a)), std::any(std::move(b))}};
    }

    // Declared before view, which keeps a reference to it; members are destroyed in reverse order,
    // so the view goes first.
    Seen viaFacade;
    FacadeView view{viaFacade};
    engine::Ref<ThreadManager> manager;
};

TEST_F(ThreadManagerTest, DownloadsReportProgressThenTheOutcomeToTheCallbackAndTheFacade) {
    struct Case {
        std::string error;
        std::string last;
    };
    for (const Case& c : {Case{"", "UpdateDownload"}, Case{"timed out", "UpdateDownFail"}}) {
        SCOPED_TRACE(c.last);
        // The error is captured by value, so the factory stays valid whenever it is called and
        // does not depend on the loop variable.
        DownloadClientFactory::Install([e = c.error] { return std::make_unique<FakeClient>(e); });
        Seen seen;
        // viaFacade belongs to the fixture and keeps the first case's two reports during the
        // second, so the façade is checked by its growth.
        const std::size_t before = viaFacade.Copy().size();
        manager->InitManager();
        const std::string file = (Persistent() / "res.zip").string();
        manager->AddEvent(Event("UpdateDownload", "http://127.0.0.1/res.zip", file), Record(seen));
        ASSERT_TRUE(seen.WaitFor(2));
        // A report reaches the callback before the façade, so two items in seen do not yet prove
        // two in viaFacade. The worker is stopped first and both lists are read afterwards.
        manager->ClearManager();
        const auto items = seen.Copy();
        ASSERT_EQ(items.size(), 2u);
        // The client's 50 percent arrives as the fraction 0.5.
        EXPECT_EQ(items[0], (std::pair<std::string, std::string>{"UpdateProgress", "0.50"}));
        // The outcome carries the target file in both cases; on failure the body is not the
        // client's error text.
        EXPECT_EQ(items[1], (std::pair<std::string, std::string>{c.last, file}));
        const auto facade = viaFacade.Copy();
        ASSERT_EQ(facade.size(), before + 2) << "every report is also a façade message";
        EXPECT_EQ(facade.back(), items[1]);
    }
}

TEST_F(ThreadManagerTest, WithoutADownloadClientTheDownloadFails) {
    Seen seen;
    manager->InitManager();
    log::Capture capture;
    manager->AddEvent(Event("UpdateDownload", "http://127.0.0.1/x", (Persistent() / "x").string()), Record(seen));
    ASSERT_TRUE(seen.WaitFor(1));
    manager->ClearManager();
    // SetUp reset the factory and nothing was installed since. The failure is the first report,
    // with no progress ahead of it.
    EXPECT_EQ(seen.Copy()[0].first, "UpdateDownFail");
    EXPECT_TRUE(capture.Contains("ThreadManager.OnDownloadFile : no download client is installed"));
}

TEST_F(ThreadManagerTest, UnzipsReportTheArchiveOrTheFailure) {
    const std::string archive = MakeZip("pack.zip");
    struct Case {
        std::string archive;
        std::string target;
        std::string report;
    };
    const std::string inside = (Persistent() / "out").string();
    const std::string outside = (m_root / "Elsewhere").string();
    // A good archive, a missing one, a target outside the writable folder, and a target that
    // starts with the writable folder's path but climbs out: from "out" one step up to the folder,
    // a second step above it. A plain comparison of path prefixes would accept the last one.
    for (const Case& c :
         {Case{archive, inside, "UpdateExtract"}, Case{archive + ".missing", inside, "UnZipFail"},
          Case{archive, outside, "UnZipFail"}, Case{archive, inside + "/../../Elsewhere", "UnZipFail"}}) {
        SCOPED_TRACE(c.target);
        // The target exists in each case, so a refusal cannot be put down to a missing folder.
        std::filesystem::create_directories(c.target);
        Seen seen;
        manager->InitManager();
        manager->AddEvent(Event("UpdateExtract", c.archive, c.target), Record(seen));
        ASSERT_TRUE(seen.WaitFor(1));
        manager->ClearManager();
        EXPECT_EQ(seen.Copy()[0].first, c.report);
        if (c.report == "UnZipFail") {
            EXPECT_FALSE(seen.Copy()[0].second.empty()) << "the failure carries its reason";
        }
        if (c.report == "UpdateExtract") {
            EXPECT_EQ(seen.Copy()[0].second, c.archive);
            EXPECT_TRUE(std::filesystem::exists(c.target + "/a.txt"));
        }
    }
    EXPECT_FALSE(std::filesystem::exists(outside + "/a.txt")) << "nothing lands outside the writable folder";
}

// Work that fails with an exception is logged and the worker goes on with the next event.
TEST_F(ThreadManagerTest, AFailingEventIsLoggedAndTheWorkerGoesOn) {
    // The factory itself throws, so no client ever exists. The return type is spelled out because
    // a body without a return statement would be deduced as void.
    DownloadClientFactory::Install(
        []() -> std::unique_ptr<IDownloadClient> { throw std::runtime_error("no sockets"); });
    const std::string archive = MakeZip("pack.zip");
    const std::string inside = (Persistent() / "out").string();
    std::filesystem::create_directories(inside);
    Seen seen;
    log::Capture capture;
    manager->InitManager();
    manager->AddEvent(Event("UpdateDownload", "http://127.0.0.1:1/a", (Persistent() / "a.bin").string()), Record(seen));
    manager->AddEvent(Event("UpdateExtract", archive, inside), Record(seen));
    // Both events record into the same Seen, so UpdateExtract as the first item also shows that
    // the failed download reported nothing before it.
    ASSERT_TRUE(seen.WaitFor(1));
    manager->ClearManager();
    EXPECT_EQ(seen.Copy()[0].first, "UpdateExtract") << "the next event still ran";
    EXPECT_TRUE(capture.Contains("ThreadManager.OnThreadUpdate : no sockets"));
}

TEST_F(ThreadManagerTest, ALaterCallbackTakesTheReportsOfEventsQueuedBeforeIt) {
    // The first unzip waits until the second event is queued with its own callback.
    std::mutex gate;
    // Serves both directions under the one mutex: the hook announces inUnzip to the test, and the
    // test later announces open to the hook.
    std::condition_variable opened;
    bool open = false;
    bool inUnzip = false;
    // The cast picks one overload of UnZipFile to replace. The lambda refers to the gate and flags
    // above, so the hook is declared after them and is removed before they are destroyed.
    hook::Scoped<static_cast<std::optional<std::string> (*)(const std::string&, std::string)>(&ZipTool::UnZipFile)>
        slow([&](const std::string&, std::string) -> std::optional<std::string> {
            std::unique_lock g(gate);
            inUnzip = true;
            opened.notify_all();
            // Waiting releases the gate, so the test can take it to read inUnzip and set open. The
            // flag stays true afterwards, and the second unzip passes straight through.
            opened.wait(g, [&] { return open; });
            return std::string("(stopped)");
        });
    Seen first;
    Seen second;
    manager->InitManager();
    manager->AddEvent(Event("UpdateExtract", "a.zip", Persistent().string()), Record(first));
    {
        std::unique_lock g(gate);
        // From here the first event has left the queue but has not reported, which is the moment
        // at which the callback must change.
        ASSERT_TRUE(opened.wait_for(g, std::chrono::seconds(10), [&] { return inUnzip; }));
    }
    // The worker is inside the unzip: this returns at once.
    const auto start = std::chrono::steady_clock::now();
    // The gate opens only further down, so an AddEvent that waited for the running unzip would
    // never return.
    manager->AddEvent(Event("UpdateExtract", "b.zip", Persistent().string()), Record(second));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    {
        std::lock_guard g(gate);
        open = true;
    }
    opened.notify_all();
    // Two reports, from a.zip and b.zip: the callback is chosen when a report is made, not when
    // its event was queued, so first stays empty.
    ASSERT_TRUE(second.WaitFor(2));
    manager->ClearManager();
    EXPECT_TRUE(first.Copy().empty());
    EXPECT_EQ(second.Copy().size(), 2u);
}

TEST_F(ThreadManagerTest, EventsWaitWhileNoWorkerRunsAndAClearedWorkerStops) {
    Seen seen;
    manager->AddEvent(Event("UpdateDownload", "a", "b"), Record(seen));
    EXPECT_EQ(ThreadManager::QueuedCount(), 1u);
    EXPECT_FALSE(manager->IsRunning());
    // The new worker takes up the event queued before it existed. With no client installed its
    // report is a failure, which is enough for the wait below.
    manager->InitManager();
    EXPECT_TRUE(manager->IsRunning());
    ASSERT_TRUE(seen.WaitFor(1));
    manager->ClearManager();
    EXPECT_FALSE(manager->IsRunning());
    EXPECT_EQ(ThreadManager::QueuedCount(), 0u);
}

TEST_F(ThreadManagerTest, TheUpdateViewTakesReportsFromTheWorkerWhileTheMainThreadReadsIt) {
    auto* view = engine::GameObject::Create("AppView")->AddComponent<AppView>();
    DownloadClientFactory::Install([] { return std::make_unique<FakeClient>(""); });
    Seen seen;
    manager->InitManager();
    const std::string file = (Persistent() / "v.zip").string();
    manager->AddEvent(Event("UpdateDownload", "http://127.0.0.1/v.zip", file), Record(seen));
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // No frame is stepped in this loop, so the view has to take the text on the reporting thread.
    // The progress text comes first and is passed over until the outcome brings the file name; the
    // deadline turns a lost report into a failed check instead of a hang.
    while (view->Message() != file && std::chrono::steady_clock::now() < limit) {
        std::this_thread::yield();
    }
    manager->ClearManager();
    EXPECT_EQ(view->Message(), file);
}

} // namespace
} // namespace vor::test
