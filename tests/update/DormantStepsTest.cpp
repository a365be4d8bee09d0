// The dormant download and version-notice steps, driven by a test controller with an injected
// thread manager whose completions come from another thread.

#include "login/sdk/SDKManager.h"
#include "messages/login.rec.h"
#include "peers/PatchServer.h"
#include "shell/host/AppFacade.h"
#include "shell/services/ThreadManager.h"
#include "tests/update/UpdateFixture.h"
#include "update/DownloadMechine.h"
#include "update/GUTool.h"
#include "update/VersionMechine.h"

namespace vor::test {
namespace {
namespace fs = std::filesystem;
using Login::DownloadMechine;
using Login::DownloadStatus;
using Login::VersionMechine;
using Login::VersionStatus;

// Records the events; the test answers them from a thread of its own, as the real one does.
class FakeThreadManager : public LuaFramework::ThreadManager {
public:
    // Keeps the event for the test to look at and replaces the stored callback, so a report goes
    // to the callback passed with the latest event, whatever that event was.
    void AddEvent(ThreadEvent ev, Callback func) override {
        std::lock_guard lock(m_lock);
        sent.push_back(ev);
        m_handler = std::move(func);
    }
    // Hands one completion to the stored callback, so an event must have been added first. The new
    // thread is joined at once: the callback runs off the test's thread, yet is finished when
    // Report returns.
    void Report(std::string name, std::any param = {}) {
        Callback handler;
        {
            std::lock_guard lock(m_lock);
            // Copied under the lock but called outside it. A callback that adds an event itself
            // would otherwise wait for ever on m_lock, which its caller holds.
            handler = m_handler;
        }
        std::thread([&] { handler(NotiData(name, param)); }).join();
    }
    // Gives a copy of the events so far, so tests call it again after further reports.
    std::vector<ThreadEvent> Sent() {
        std::lock_guard lock(m_lock);
        return sent;
    }

private:
    std::mutex m_lock;
    std::vector<ThreadEvent> sent;
    Callback m_handler;
};

std::string Text(const std::any& value) {
    // The cast throws if the value holds another type, so this also checks that the parameter is a
    // std::string.
    return std::any_cast<std::string>(value);
}

// The fixture sets up what the steps read: a login answer with the download addresses, and the
// shared controller on a quiet panel. No thread manager is present until a test injects one,
// because some cases are about its absence.
class DormantStepsTest : public UpdateTest {
protected:
    void SetUp() override {
        UpdateTest::SetUp();
        // The resource update has to be on; with it off, both steps are done at the first Excute.
        Setup(true, 1);
        m_check = std::make_shared<S2CLoginServerCheck>();
        m_check->cdnUrl = std::string("http://cdn/");
        // The manager shares this object with the fixture, so a test can change m_check later and
        // a step made earlier sees the new values.
        Account::SDKManager::Instance().LoginCheckData = m_check;
        GameUpdateCtrl::Default().InitView(QuietPanel());
    }
    void TearDown() override {
        // The login answer sits in a singleton, so it is taken out again before the next test.
        Account::SDKManager::Instance().LoginCheckData.reset();
        UpdateTest::TearDown();
    }
    // The returned pointer is for looking and reporting; the component belongs to its game object.
    FakeThreadManager* InjectThreadManager() {
        engine::GameObject* go = engine::GameObject::Create("Threads");
        auto* manager = go->AddComponent<FakeThreadManager>();
        AppFacade::Instance().AddManager("ThreadManager", manager);
        return manager;
    }
    // The resource server's answer for the step's request.
    void Answer(PatchServer& server, const std::string& json) {
        // The address stops after "version=" because the step appends the installed version and
        // the remaining parameters. The server is told just the path, and answers it whatever the
        // query says.
        m_check->resUrl = server.Base() + "res?version=";
        server.Serve("/res", {200, json});
    }
    // Calls Excute once a frame and stops in the very frame that reaches the status, so a
    // short-lived one such as AskForDownload can be caught before the step moves on.
    static bool StepUntil(DownloadMechine& step, DownloadStatus status) {
        return FramesUntil([&] {
            step.Excute();
            return step.Status() == status;
        });
    }
    static std::string Persistent() { return Util::BasePath(); }

    std::shared_ptr<S2CLoginServerCheck> m_check;
};

TEST_F(DormantStepsTest, RequestCarriesTheInstalledVersionPlatformAndLevel) {
    PatchServer server;
    Answer(server, "{}");
    DownloadMechine step(&GameUpdateCtrl::Default());
    step.Enter();
    // No Version.txt exists yet, so the address carries 1000 and not the 1 given to Setup.
    EXPECT_EQ(step.RequestUrl(), server.Base() + "res?version=1000&phone=pc&level=0");
    Write(fs::path(Persistent()) / "Version.txt", "77");
    EXPECT_EQ(step.RequestUrl(), server.Base() + "res?version=77&phone=pc&level=0");
    // The platform is global to the process, so it is kept here and put back after the loop.
    const engine::RuntimePlatform before = engine::Application::platform();
    for (const auto& [platform, phone] : {std::pair{engine::RuntimePlatform::Android, "android"},
                                          std::pair{engine::RuntimePlatform::IPhonePlayer, "ios"}}) {
        engine::Application::SetPlatform(platform);
        EXPECT_EQ(step.RequestUrl(), server.Base() + "res?version=77&phone=" + phone + "&level=0");
    }
    engine::Application::SetPlatform(before);
    ASSERT_TRUE(StepUntil(step, DownloadStatus::Error)); // the answer lacks its fields
    ASSERT_FALSE(server.Requests().empty());
    // Version.txt was written after Enter and the request still says 77, so the address is built
    // when the request is sent.
    EXPECT_EQ(server.Requests()[0].target, "/res?version=77&phone=pc&level=0");
}

TEST_F(DormantStepsTest, AsksBeforeLargeDownloadsOnCarrierDataOnly) {
    struct Case {
        int64_t bytes;
        engine::NetworkReachability net;
        DownloadStatus expected;
    } cases[] = {
        {12 << 20, engine::NetworkReachability::ReachableViaCarrierDataNetwork, DownloadStatus::WaitForConform},
        {12 << 20, engine::NetworkReachability::ReachableViaLocalAreaNetwork, DownloadStatus::Downloading},
        {10 << 20, engine::NetworkReachability::ReachableViaCarrierDataNetwork, DownloadStatus::Downloading},
    };
    FakeThreadManager* threads = InjectThreadManager();
    for (const Case& c : cases) {
        engine::Application::SetInternetReachability(c.net);
        PatchServer server;
        Answer(server, "{\"result\":0,\"version\":\"5\",\"size\":" + std::to_string(c.bytes) +
                           ",\"datas\":[{\"name\":\"a.zip\"}]}");
        DownloadMechine step(&GameUpdateCtrl::Default());
        step.Enter();
        // Stopping here holds the step just before its choice, which the single Excute below then
        // makes.
        ASSERT_TRUE(StepUntil(step, DownloadStatus::AskForDownload));
        GameUpdateCtrl::Default().ActionDownloadingFile("earlier", 0.5f); // what the panel showed before
        step.Excute();
        EXPECT_EQ(step.Status(), c.expected) << c.bytes;
        if (c.expected == DownloadStatus::WaitForConform) {
            EXPECT_TRUE(Panel()->view().question);
            // Stands for the player's consent, after which the download starts without another
            // Excute.
            step.HandlerMessage();
            EXPECT_EQ(step.Status(), DownloadStatus::Downloading);
        }
        // The download starts under the file-check title.
        EXPECT_EQ(Panel()->view().progressTitle, GUTool::Text("执行校验文件")) << c.bytes;
        EXPECT_FLOAT_EQ(Panel()->view().progressValue, 0.1f) << c.bytes;
    }
    // One download per case. The first case sends its own after the consent, and not a second
    // time.
    EXPECT_EQ(threads->Sent().size(), 3u);
}

TEST_F(DormantStepsTest, DownloadsRetryThreeTimesAndUnpackEachArchive) {
    FakeThreadManager* threads = InjectThreadManager();
    PatchServer server;
    // Here the result is a string and the version a number, the reverse of the other answers, and
    // both forms are read. The name arrives as p\a.zip and becomes p/a.zip in the address and in
    // the target path.
    Answer(server,
           "{\"result\":\"0\",\"version\":6,\"size\":100,\"datas\":[{\"name\":\"p\\\\a.zip\"},{\"name\":\"b.zip\"}]}");
    DownloadMechine step(&GameUpdateCtrl::Default());
    step.Enter();
    ASSERT_TRUE(StepUntil(step, DownloadStatus::Downloading));
    EXPECT_TRUE(fs::is_directory(fs::path(Persistent()) / "6")) << "the version's folder is made first";
    EXPECT_EQ(step.CurProcessName(), GUTool::Text("下载文件中") + " (1/2)");
    auto sent = threads->Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Key, "UpdateDownload");
    EXPECT_EQ(Text(sent[0].evParams[0]), "http://cdn/p/a.zip");
    EXPECT_EQ(Text(sent[0].evParams[1]), Persistent() + "p/a.zip");
    // Each of the three failures sends the same download again, which accounts for three of the
    // six events counted below.
    for (int i = 0; i < 3; ++i) {
        threads->Report("UpdateDownFail");
        step.Excute();
    }
    // Leaves a progress of 0.5 behind, so the 0 checked after the hand-over really is a reset.
    threads->Report("UpdateProgress", 0.5f);
    threads->Report("UpdateDownload", Persistent() + "p/a.zip");
    step.Excute();
    EXPECT_EQ(step.Status(), DownloadStatus::Downloading);
    EXPECT_EQ(step.CurProcessName(), GUTool::Text("下载文件中") + " (2/2)");
    EXPECT_EQ(step.CurProcess(), 0.0f) << "the next download starts from 0";
    sent = threads->Sent();
    ASSERT_EQ(sent.size(), 6u); // the first, three repeats, the second, the first unpack
    EXPECT_EQ(sent[4].Key, "UpdateDownload");
    EXPECT_EQ(sent[5].Key, "UpdateExtract");
    EXPECT_EQ(Text(sent[5].evParams[0]), Persistent() + "p/a.zip");
    // Three failed unpacks of each archive: the count starts over after the first one's success.
    for (int i = 0; i < 3; ++i) {
        threads->Report("UnZipFail");
    }
    threads->Report("UpdateExtract");
    // With the first archive's three this makes six failed downloads. A count kept across archives
    // would have stopped the step at the fourth.
    for (int i = 0; i < 3; ++i) {
        threads->Report("UpdateDownFail");
    }
    step.Excute();
    EXPECT_EQ(step.Status(), DownloadStatus::Downloading) << "the download count starts over after a success";
    threads->Report("UpdateDownload", Persistent() + "b.zip");
    step.Excute();
    // With no download left, the status changes to Extracting until the last unpack is done.
    EXPECT_EQ(step.Status(), DownloadStatus::Extracting);
    for (int i = 0; i < 3; ++i) {
        threads->Report("UnZipFail");
    }
    step.Excute();
    EXPECT_EQ(step.Status(), DownloadStatus::Extracting);
    threads->Report("UpdateExtract");
    step.Excute(); // the last unpack: the version is written in the same frame
    EXPECT_EQ(step.Status(), DownloadStatus::Finish);
    EXPECT_TRUE(step.Excute());
    EXPECT_EQ(Read(fs::path(Persistent()) / "Version.txt"), "6");

    // A fourth failure of one download stops the step.
    DownloadMechine failing(&GameUpdateCtrl::Default());
    failing.Enter();
    ASSERT_TRUE(StepUntil(failing, DownloadStatus::Downloading));
    for (int i = 0; i < 4; ++i) {
        threads->Report("UpdateDownFail");
        failing.Excute();
    }
    EXPECT_EQ(failing.Status(), DownloadStatus::DownloadFail);
    // A failed step does not finish: Excute keeps returning false, and the panel shows the failure
    // tip.
    EXPECT_FALSE(failing.Excute());
    EXPECT_EQ(Panel()->view().tipText, GUTool::Text("执行下载失败"));
}

TEST_F(DormantStepsTest, AnswersThatEndTheStep) {
    struct Case {
        const char* json;
        bool withThreads;
        DownloadStatus expected;
    } cases[] = {
        {"{\"result\":0,\"version\":\"8\",\"size\":0,\"datas\":[]}", false, DownloadStatus::Finish},
        {"{\"result\":0,\"version\":\"8\",\"size\":5,\"datas\":[{\"name\":\"a.zip\"}]}", false, DownloadStatus::Error},
        {"{\"result\":0,\"version\":\"../x\",\"size\":5,\"datas\":[]}", true, DownloadStatus::Error},
        {"{\"result\":0,\"version\":\"8\",\"size\":5,\"datas\":[{\"name\":\"../a.zip\"}]}", true,
         DownloadStatus::Error},
        {"not json", true, DownloadStatus::Error},
    };
    for (const Case& c : cases) {
        // Managers are kept between the rounds of the loop, so the ones from earlier cases are
        // removed before this case decides whether it has one.
        AppFacade::ClearManagers();
        if (c.withThreads) {
            InjectThreadManager();
        }
        // Removed so that the file, if present at the end, was written by this case.
        fs::remove(fs::path(Persistent()) / "Version.txt");
        PatchServer server;
        Answer(server, c.json);
        DownloadMechine step(&GameUpdateCtrl::Default());
        step.Enter();
        ASSERT_TRUE(FramesUntil([&] {
            step.Excute();
            // Waiting for either end lets a wrong outcome fail on the status comparison instead of
            // as a time-out.
            return step.Status() == DownloadStatus::Finish || step.Status() == DownloadStatus::Error;
        })) << c.json;
        EXPECT_EQ(step.Status(), c.expected) << c.json;
        EXPECT_EQ(fs::exists(fs::path(Persistent()) / "Version.txt"), c.expected == DownloadStatus::Finish) << c.json;
    }
}

TEST_F(DormantStepsTest, UnpacksRetryFailuresShowAndAFreshListClearsTheDownloadFolder) {
    FakeThreadManager* threads = InjectThreadManager();
    // Two leftovers with different fates: the old script goes because the answer's result is 1,
    // and the folder of version 9 goes later, when a step for that version finishes.
    Write(fs::path(Util::WritePath()) / "old.lua", "old");
    fs::create_directories(fs::path(Persistent()) / "9" / "left");
    PatchServer server;
    Answer(server, "{\"result\":1,\"version\":\"9\",\"size\":10,\"datas\":[{\"name\":\"a.zip\"}]}");
    DownloadMechine step(&GameUpdateCtrl::Default());
    step.Enter();
    ASSERT_TRUE(StepUntil(step, DownloadStatus::Downloading));
    EXPECT_FALSE(fs::exists(fs::path(Util::WritePath()) / "old.lua")) << "result 1 empties the download folder";
    EXPECT_TRUE(fs::is_directory(Util::WritePath())) << "and makes it again";
    step.Excute();
    EXPECT_EQ(Panel()->view().progressTitle, GUTool::Text("下载文件中") + " (1/1)");
    EXPECT_EQ(Panel()->view().progressValue, 0.0f);
    threads->Report("UpdateProgress", 0.25f);
    // A report is stored by the callback; it is the next Excute that moves the bar.
    step.Excute();
    EXPECT_FLOAT_EQ(step.CurProcess(), 0.25f);
    EXPECT_FLOAT_EQ(Panel()->view().progressValue, 0.25f) << "the bar follows the download";
    threads->Report("UpdateDownload", Persistent() + "a.zip");
    step.Excute();
    EXPECT_EQ(step.Status(), DownloadStatus::Extracting);
    EXPECT_EQ(Panel()->view().progressTitle, GUTool::Text("执行解压文件"));
    EXPECT_FLOAT_EQ(Panel()->view().progressValue, 0.0f) << "none of one archive unpacked";
    auto sent = threads->Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].Key, "UpdateExtract");
    EXPECT_EQ(Text(sent[1].evParams[1]), Persistent()) << "into the persistent folder";
    for (int i = 0; i < 3; ++i) {
        threads->Report("UnZipFail");
        step.Excute();
    }
    // The download, the first unpack and three repeats make five.
    EXPECT_EQ(threads->Sent().size(), 5u) << "three repeats of the unpack";
    EXPECT_EQ(step.Status(), DownloadStatus::Extracting);
    threads->Report("UnZipFail");
    step.Excute();
    EXPECT_EQ(step.Status(), DownloadStatus::UnZipFail);
    // The status changed in the Excute before; this one puts the tip on the panel.
    step.Excute();
    EXPECT_EQ(Panel()->view().tipText, GUTool::Text("执行解压失败"));

    // The failure notices of the other final states.
    DownloadMechine broken(&GameUpdateCtrl::Default());
    broken.Enter();
    // Answering after Enter is early enough, since the request goes out from Excute.
    Answer(server, "not json");
    ASSERT_TRUE(StepUntil(broken, DownloadStatus::Error));
    broken.Excute();
    EXPECT_EQ(Panel()->view().tipText, GUTool::Text("执行资源文件匹配失败"));

    // The version's own folder goes before "Version.txt" is written; the bar is hidden at the end.
    DownloadMechine empty(&GameUpdateCtrl::Default());
    empty.Enter();
    Answer(server, "{\"result\":0,\"version\":\"9\",\"size\":0,\"datas\":[]}");
    ASSERT_TRUE(StepUntil(empty, DownloadStatus::Finish));
    // The folder was there before, made at the latest by the first step of this test.
    EXPECT_FALSE(fs::exists(fs::path(Persistent()) / "9"));
    EXPECT_TRUE(empty.Excute());
    EXPECT_FALSE(Panel()->view().progress);

    // With the resource update off the step is done at once.
    Setup(false, 1);
    DownloadMechine off(&GameUpdateCtrl::Default());
    off.Enter();
    EXPECT_TRUE(off.Excute());
}

class VersionStepTest : public DormantStepsTest {
protected:
    // Changes the login answer that the step reads in Excute, so a version can also be announced
    // after the step was made.
    void Announce(const std::string& version) {
        m_check->hasNewVersion = true;
        m_check->clientPackVersion = version;
    }
    // Holds one folder per version, and the presence of that folder decides whether a notice must
    // be downloaded.
    fs::path Notice() const { return fs::path(Util::persistentDataPath()) / "Notice"; }
};

TEST_F(VersionStepTest, SameVersionFinishesOnTheSecondExcute) {
    Announce("1.2.3");
    GameUpdateCtrl::Default().SetTheNewestVersion("1.2.3");
    VersionMechine step(&GameUpdateCtrl::Default());
    EXPECT_FALSE(step.Excute());
    // The first Excute finds nothing new and sets Finish; the second one reports it by returning
    // true.
    EXPECT_EQ(step.Status(), VersionStatus::Finish);
    EXPECT_TRUE(step.Excute());
    EXPECT_FALSE(fs::exists(Notice()));
}

TEST_F(VersionStepTest, PresentNoticeShowsAtOnceAndKeepsOlderFolders) {
    InjectThreadManager();
    Announce("1.3");
    // The folder of the announced version exists already, so the step goes straight to
    // ShowVersion. The older 1.2 survives because clearing belongs to the download path.
    fs::create_directories(Notice() / "1.3");
    fs::create_directories(Notice() / "1.2");
    VersionMechine step(&GameUpdateCtrl::Default());
    step.Excute();
    step.Excute();
    EXPECT_EQ(step.Status(), VersionStatus::ShowVersion);
    step.Excute();
    EXPECT_EQ(step.Status(), VersionStatus::Showing);
    EXPECT_TRUE(fs::exists(Notice() / "1.2"));
    EXPECT_EQ(GameUpdateCtrl::Default().GetTheNewestVersion(), "1.3");
    // Stands for the player closing the notice; until then the step stays in Showing.
    step.HandlerMessage();
    EXPECT_TRUE(step.Excute());
}

TEST_F(VersionStepTest, NewVersionClearsOlderNoticesAndRetriesItsDownload) {
    FakeThreadManager* threads = InjectThreadManager();
    Announce("2.0");
    fs::create_directories(Notice() / "1.9");
    VersionMechine step(&GameUpdateCtrl::Default());
    step.Excute();
    step.Excute();
    EXPECT_EQ(step.Status(), VersionStatus::Downloading);
    EXPECT_FALSE(fs::exists(Notice() / "1.9"));
    auto sent = threads->Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Text(sent[0].evParams[0]), "http://cdn/notice.zip");
    // The reports follow one another without an Excute between them. Two failures bring two
    // repeats, so the unpack is the fourth event, at index 3.
    threads->Report("UpdateDownFail");
    threads->Report("UpdateDownFail");
    threads->Report("UpdateDownload");
    step.Excute();
    sent = threads->Sent();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[3].Key, "UpdateExtract");
    // The unpack goes to a folder named after the version, the one a later run looks for.
    EXPECT_EQ(Text(sent[3].evParams[1]), (Notice() / "2.0").string());
    threads->Report("UpdateExtract");
    step.Excute();
    EXPECT_EQ(step.Status(), VersionStatus::Showing);
    EXPECT_TRUE(Panel()->view().newVersion);
}

TEST_F(VersionStepTest, ProgressUnpackFailuresAndTheEnd) {
    FakeThreadManager* threads = InjectThreadManager();
    Announce("4.0");
    VersionMechine step(&GameUpdateCtrl::Default());
    step.Excute();
    step.Excute();
    ASSERT_EQ(step.Status(), VersionStatus::Downloading);
    EXPECT_TRUE(Panel()->view().progress);
    // The new version is already recorded while its notice is still being downloaded.
    EXPECT_EQ(GameUpdateCtrl::Default().GetTheNewestVersion(), "4.0");
    const fs::path temp = fs::path(Util::persistentDataPath()) / "Notice_Tmp";
    // The archive goes to a folder beside Notice, so nothing half-loaded lies among the version
    // folders.
    EXPECT_EQ(Text(threads->Sent()[0].evParams[1]), (temp / "notice.zip").string());
    threads->Report("UpdateProgress", 0.75f);
    step.Excute();
    EXPECT_FLOAT_EQ(step.CurProcess(), 0.75f);
    EXPECT_FLOAT_EQ(Panel()->view().progressValue, 0.75f);
    threads->Report("UpdateDownload");
    for (int i = 0; i < 3; ++i) {
        threads->Report("UnZipFail");
    }
    step.Excute();
    EXPECT_EQ(threads->Sent().size(), 5u) << "the unpack and three repeats";
    // Unlike the download step, this one has no status of its own for unpacking and stays in
    // Downloading.
    EXPECT_EQ(step.Status(), VersionStatus::Downloading);
    threads->Report("UnZipFail");
    step.Excute();
    EXPECT_EQ(step.Status(), VersionStatus::UnZipFail);
    step.Excute();
    EXPECT_EQ(Panel()->view().tipText, GUTool::Text("执行解压失败"));
    // Ends a step that has failed, so the next Excute returns true and hides the bar.
    step.ForceFinish();
    EXPECT_TRUE(step.Excute());
    EXPECT_FALSE(Panel()->view().progress);

    // Unpacked: the temporary folder goes.
    VersionMechine again(&GameUpdateCtrl::Default());
    Announce("4.1");
    again.Excute();
    again.Excute();
    // Asserted so that the folder's absence after the unpack means it was removed, not that it was
    // never made.
    ASSERT_TRUE(fs::exists(temp));
    threads->Report("UpdateDownload");
    threads->Report("UpdateExtract");
    again.Excute();
    EXPECT_EQ(again.Status(), VersionStatus::Showing);
    EXPECT_FALSE(fs::exists(temp));

    // Four failed downloads show the download failure.
    VersionMechine failing(&GameUpdateCtrl::Default());
    Announce("4.2");
    failing.Excute();
    failing.Excute();
    for (int i = 0; i < 3; ++i) {
        threads->Report("UpdateDownFail");
    }
    // The status is looked at after an Excute, once with three failures and once with the fourth,
    // to place the limit between them.
    failing.Excute();
    EXPECT_EQ(failing.Status(), VersionStatus::Downloading) << "three repeats";
    threads->Report("UpdateDownFail");
    failing.Excute();
    EXPECT_EQ(failing.Status(), VersionStatus::DownloadFail);
    failing.Excute();
    EXPECT_EQ(Panel()->view().tipText, GUTool::Text("执行下载失败"));

    Setup(false, 1);
    VersionMechine off(&GameUpdateCtrl::Default());
    EXPECT_TRUE(off.Excute());
}

TEST_F(VersionStepTest, RefusedVersionOrNoThreadManager) {
    // A version that leads out of the notice folder ends in Finish, with nothing to show. No
    // manager is injected in this test, so the refusal comes before one is needed, whereas the
    // acceptable 3.0 gets as far as DownloadFail.
    Announce("../../x");
    VersionMechine refused(&GameUpdateCtrl::Default());
    refused.Excute();
    refused.Excute();
    EXPECT_EQ(refused.Status(), VersionStatus::Finish);
    Announce("3.0");
    VersionMechine alone(&GameUpdateCtrl::Default());
    alone.Excute();
    alone.Excute();
    EXPECT_EQ(alone.Status(), VersionStatus::DownloadFail);
    Login::UpdateMechine update(&GameUpdateCtrl::Default());
    // Login::UpdateMechine is done at its first Excute, with no thread manager and the resource
    // update on.
    EXPECT_TRUE(update.Excute());
}

} // namespace
} // namespace vor::test
