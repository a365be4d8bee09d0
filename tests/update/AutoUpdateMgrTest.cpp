// The self-contained patcher driven as its owner would, against a loopback server with Range
// support: the version parser, the run from a fresh install or an installed version to the
// end, parallel and resumed downloads with their MD5 check, failures, the archive branch, the
// message queue, and a run killed mid-download and started again.

#include "update/AutoUpdateMgr.h"
#include "core/time/TimerMgr.h"
#include "peers/PatchServer.h"
#include "platform/hook/Hook.h"
#include "resources/tasks/WWWFileLoadTask.h"
#include "tests/update/UpdateFixture.h"
#include "update/AutoUpdateStates.h"
#include "update/GUTool.h"
#include "update/ZipTools.h"

#include <csignal>
#include <cstdlib>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace vor::test {
namespace {
namespace fs = std::filesystem;
using namespace AutoUpdate;
using S = AutoUpdateState;

// Runs the patcher frame by frame against a small local server and checks the states it passes
// through, the errors it reports, the requests it sends and the files it leaves. Publish puts a
// version on the server, Package puts one into the packaged files, and RunToEnd ticks until the
// end state or an error. Later tests enter one state directly: they start a run for its address
// and settings, drop what it queued with Clear, set the manager's fields and change the state. The
// manager is one shared instance, so SetUp resets it by hand.
std::string Upper(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

std::string Md5(std::string_view text) {
    return GUTool::md5Bytes(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// One resource: its name MD5, its content and the content's MD5.
struct Res {
    std::string name;
    std::string data;
    std::string Key() const { return Md5(name); }
    std::string Content() const { return Md5(data); }
    // One list line in the patcher's format. A resource named ui/a holding "alpha" gives the MD5
    // of "ui/a", an equals sign, the MD5 of "alpha", then ";5;False".
    std::string Line() const { return Key() + "=" + Content() + ";" + std::to_string(data.size()) + ";False\n"; }
};

// The lines keep the order of the vector. The MD5 of this exact text goes into the version file
// and names the list on the server, so another order or line ending makes a different list.
std::string ListText(const std::vector<Res>& list) {
    std::string text;
    for (const Res& r : list) {
        text += r.Line();
    }
    return text;
}

class AutoUpdateMgrTest : public UpdateTest {
protected:
    void SetUp() override {
        UpdateTest::SetUp();
        // A player platform: packaged files are read through "file://" addresses.
        engine::Application::SetPlatform(engine::RuntimePlatform::WindowsPlayer);
        // Done after the platform is set, so that paths found for the earlier platform are not
        // used again.
        WWWFileLoadTask::ClearStreamingAssetsPathMap();
        AutoUpdateMgr& m = Mgr();
        m.Clear();
        m.OnError = [this](AutoUpdateErrorType type, int status) { m_errors.emplace_back(type, status); };
        m.OnStateChanged = [this](AutoUpdateState s) { m_states.push_back(s); };
        // These are plain fields of the shared manager and would carry an earlier test's versions
        // into the next one, where they decide which states the run visits.
        m.CurrServeResrVersion.clear();
        m.ServerFileListContentMd5.clear();
        m.ServerZipVerMd5.clear();
        m.CurrUpdateZipFileMd5.clear();
        m.LocalResVersion.clear();
        m.LocalFileListContentMd5.clear();
        m.Now = [] { return std::chrono::system_clock::now(); };
        m_write = m_root / "patch";
        fs::create_directories(m_write);
        // Set before the three list files are cleared and before a run starts, since the progress
        // file takes its place from this path.
        m.SetWritePath(m_write.string());
        m.LocalUpdateFile().Clear();
        m.LocalResListFile().Clear();
        m.ServerResListFile().Clear();
        // Unpacking pauses between chunks by default; without the pause the archive tests finish
        // sooner. TearDown turns it back on.
        ZipTools::s_SleepPerChunk = false;
    }
    void TearDown() override {
        // Clear goes first, while the callbacks still point into a living fixture. They capture
        // this, so leaving them set would let the shared manager call into a destroyed test.
        Mgr().Clear();
        Mgr().OnError = nullptr;
        Mgr().OnStateChanged = nullptr;
        ZipTools::Stop();
        ZipTools::s_SleepPerChunk = true;
        NsHttpClient::HttpHelper::Reset();
        UpdateTest::TearDown();
    }
    static AutoUpdateMgr& Mgr() { return AutoUpdateMgr::Instance(); }

    // The packaged copy of a file, where the prepare state loads it from.
    static void Package(const std::string& name, const std::string& text) {
        Write(fs::path(WWWFileLoadTask::GetStreamingAssetsPath(true, false)) / name, text);
    }
    // The server's version file, list and resources of a version.
    static void Publish(PatchServer& server, const std::string& res, const std::vector<Res>& list,
                        const std::string& extra = "") {
        // The server side is addressed by content: the list lies under the MD5 of its text and
        // each resource under the MD5 of its data, both below a folder named after the version.
        // The extra text is added to the version file after the two usual keys.
        const std::string listText = ListText(list);
        server.Serve("/version.txt", {200, "res=" + res + "\nfileList=" + Md5(listText) + "\n" + extra});
        server.Serve("/" + res + "/" + Md5(listText) + ".txt", {200, listText});
        for (const Res& r : list) {
            server.Serve("/" + res + "/" + r.Content(), {200, r.data});
        }
    }
    // One frame as the game runs it: the engine, the frame timers (the shell's scene manager
    // ticks them), then the owner's Update.
    static void Tick() {
        Frame();
        TimerMgr::Instance().ScaleTick(1.0f / 30.0f);
        TimerMgr::Instance().UnScaleTick(1.0f / 30.0f);
        Mgr().Update();
    }
    static bool TicksUntil(const std::function<bool()>& done) {
        // Keeps the order of Tick with the engine frame supplied by FramesUntil: timers, then the
        // owner's Update, and the question last, so it sees what this frame changed.
        return FramesUntil([&] {
            TimerMgr::Instance().ScaleTick(1.0f / 30.0f);
            TimerMgr::Instance().UnScaleTick(1.0f / 30.0f);
            Mgr().Update();
            return done();
        });
    }
    // Frames with the owner's Update until the run ends or reports an error.
    bool RunToEnd() {
        // Stops at the first error or once the latest state is auEnd. Both lists are kept between
        // runs, so a test that starts a second run must clear them, or this returns after one tick
        // on the old ending.
        return TicksUntil([this] {
            ++m_updates;
            return !m_errors.empty() || (!m_states.empty() && m_states.back() == S::auEnd);
        });
    }
    // Megabytes downloaded and to download as the finished state is entered (the end state
    // sets the first to the second).
    std::shared_ptr<std::pair<double, double>> CountedWhenFinished() {
        auto counted = std::make_shared<std::pair<double, double>>(-1.0, -1.0);
        // Takes the place of the callback from SetUp, so it has to record the state itself;
        // without that, RunToEnd would never see the end.
        Mgr().OnStateChanged = [this, counted](AutoUpdateState s) {
            m_states.push_back(s);
            if (s == S::auFinished) {
                *counted = {Mgr().CurDownM(), Mgr().TotalDownM()};
            }
        };
        return counted;
    }
    std::vector<std::string> Downloads(const PatchServer& server, const std::string& res) const {
        std::vector<std::string> paths;
        for (const auto& r : server.Requests()) {
            // Keeps requests below the version's folder and leaves out the list, which ends in
            // .txt. The 2 in the cut stands for the two slashes: "/2/abc" with version "2" is cut
            // at 3 and gives "abc".
            if (r.target.rfind("/" + res + "/", 0) == 0 && r.target.find(".txt") == std::string::npos) {
                paths.push_back(r.target.substr(res.size() + 2));
            }
        }
        std::sort(paths.begin(), paths.end());
        return paths;
    }
    void ExpectInstalled(const std::vector<Res>& list) const {
        for (const Res& r : list) {
            // Installed files are named by the MD5 of the resource name, while the server and
            // partial downloads use the MD5 of the content. A file found here has therefore been
            // through the finishing step.
            EXPECT_EQ(Read(m_write / r.Key()), r.data) << r.name;
        }
    }

    fs::path m_write;
    std::vector<std::pair<AutoUpdateErrorType, int>> m_errors;
    std::vector<AutoUpdateState> m_states;
    int m_updates = 0;
};

// The rows fix the parser's details: keys ignore case, a space before the equals sign keeps a key
// from matching, both line endings work, the last of two equal keys wins, and text with lines but
// no known key still counts as read. Empty text or bare line breaks do not.
TEST(AutoUpdateVersionParser, KeysValuesAndLines) {
    struct Case {
        const char* text;
        bool ok;
        const char* res;
        const char* fileList;
        const char* zip;
    } cases[] = {
        {"RES=7\nfileList = abc", true, "7", "", ""},
        {"res=1\r\nfileList=ab\r\nzip=cd\r\n", true, "1", "ab", "cd"},
        {"res=1\nres=2", true, "2", "", ""},
        {"no keys here\nnor=here", true, "", "", ""},
        {"", false, "", "", ""},
        {"\n\n", false, "", "", ""},
    };
    for (const Case& c : cases) {
        // Filled with "x" beforehand, so a value the parser merely leaves alone differs from one
        // it empties, also in the rows that answer false.
        std::string res = "x", list = "x", zip = "x";
        EXPECT_EQ(AutoUpdateMgr::GetResVer(c.text, res, list, zip), c.ok) << c.text;
        EXPECT_EQ(res, c.res) << c.text;
        EXPECT_EQ(list, c.fileList) << c.text;
        EXPECT_EQ(zip, c.zip) << c.text;
    }
    // This search takes the first matching line and trims key and value, so the second zip line is
    // not reached.
    EXPECT_EQ(AutoUpdateMgr::GetResZipFileMd5("res=1\n ZIP= z1 \nzip=z2"), "z1");
}

// The time stamp gives plain http a new address at each check, so a cached answer is not used; an
// https address stays as it is, and its scheme is recognised in capitals too.
TEST(AutoUpdateVersionUrl, StampedUnlessHttps) {
    EXPECT_EQ(AutoUpdateCheckVersionState::VersionUrl("http://h/p", 42), "http://h/p/version.txt?time=42");
    EXPECT_EQ(AutoUpdateCheckVersionState::VersionUrl("HTTPS://h/p", 42), "HTTPS://h/p/version.txt");
}

TEST_F(AutoUpdateMgrTest, VersionRequestCarriesUtcTicks) {
    PatchServer server;
    server.Serve("/version.txt", {200, ""});
    // A clock fixed one second after the epoch. That second is worth 10,000,000 ticks, added to
    // the 621355968000000000 that stand for the epoch itself, and the same number must appear in
    // the request below.
    Mgr().Now = [] { return std::chrono::system_clock::time_point{} + std::chrono::seconds(1); };
    EXPECT_EQ(Mgr().UtcTicks(), 621355968010000000LL);
    Mgr().StartAutoUpdate(server.Base(), 5.0f, 65536);
    ASSERT_TRUE(RunToEnd());
    ASSERT_FALSE(server.Requests().empty());
    EXPECT_EQ(server.Requests()[0].target, "/version.txt?time=621355968010000000");
    EXPECT_TRUE(m_errors.empty());
    EXPECT_EQ(m_states.back(), S::auEnd); // an empty version file ends the run
}

// Of the three served resources ui/a equals the packaged one, ui/b has new content and ui/c is
// new, so two downloads are expected. The two packaged lists make the local version 1, with no
// installed files in the write path.
TEST_F(AutoUpdateMgrTest, FreshInstallDownloadsOnlyChangedFiles) {
    const std::vector<Res> packaged{{"ui/a", "alpha"}, {"ui/b", "beta"}};
    const std::vector<Res> served{{"ui/a", "alpha"}, {"ui/b", "beta 2"}, {"ui/c", "gamma"}};
    Package("version.txt", "res=1\nfileList=" + Md5(ListText(packaged)));
    Package("fileList.txt", ListText(packaged));
    PatchServer server;
    Publish(server, "2", served, "zip=ignored\n");
    // The count runs on across tests in the shared manager, so the difference is what belongs to
    // this run.
    const int writesBefore = Mgr().UpdateFileWrites();
    Mgr().StartMultAutoUpdate(server.Base(), 2, 5.0f, 65536);
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(m_errors.empty());
    std::vector<std::string> changed{served[1].Content(), served[2].Content()};
    std::sort(changed.begin(), changed.end());
    EXPECT_EQ(Downloads(server, "2"), changed);
    ExpectInstalled({served[1], served[2]});
    // The version file is written anew from the two values: with a carriage return between the
    // lines and without the zip key the server had sent.
    EXPECT_EQ(Read(m_write / "version.txt"), "res=2\r\nfileList=" + Md5(ListText(served)));
    EXPECT_FALSE(fs::exists(m_write / "update.txt"));
    ResListFile installed;
    // The saved list names all three resources, the unchanged ui/a included, although just two
    // files were fetched.
    ASSERT_TRUE(installed.LoadFromFile((m_write / "fileList.txt").string()));
    EXPECT_EQ(installed.Count(), 3u);
    EXPECT_FLOAT_EQ(Mgr().DownProcess(), 1.0f);
    EXPECT_LE(Mgr().UpdateFileWrites() - writesBefore, m_updates + 1); // at most once per frame
    EXPECT_EQ(m_states, (std::vector<S>{S::auPrepare, S::auCheckVersionReq, S::auGetResListReq, S::auUpdateFileProcess,
                                        S::auFinished, S::auEnd}));
}

TEST_F(AutoUpdateMgrTest, InstalledVersionStaysAndEqualVersionsEndAtTheCheck) {
    const std::vector<Res> list{{"ui/a", "alpha"}};
    Package("version.txt", "res=9\nfileList=newer");
    Package("fileList.txt", ListText({{"ui/z", "packaged"}}));
    // The installed version 2 stands against a packaged 9 with another list. The installed files
    // win, and since they equal the server's, the run ends after a single request without touching
    // the list.
    Write(m_write / "version.txt", "res=2\r\nfileList=" + Md5(ListText(list)));
    Write(m_write / "fileList.txt", ListText(list));
    PatchServer server;
    Publish(server, "2", list);
    Mgr().StartAutoUpdate(server.Base(), 5.0f, 65536);
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(Mgr().LocalResVersion, "2");
    EXPECT_EQ(Read(m_write / "fileList.txt"), ListText(list)) << "the installed list stays";
    EXPECT_EQ(server.Requests().size(), 1u); // only the version file
    EXPECT_EQ(m_states, (std::vector<S>{S::auPrepare, S::auCheckVersionReq, S::auEnd}));
}

// Without a version file, installed or packaged, the local values are empty, whatever an earlier
// run left.
TEST_F(AutoUpdateMgrTest, WithoutAVersionFileTheLocalValuesAreEmpty) {
    PatchServer server;
    server.Serve("/version.txt", {200, ""});
    Mgr().LocalResVersion = "3";
    Mgr().LocalFileListContentMd5 = "old";
    Mgr().StartAutoUpdate(server.Base(), 5.0f, 65536);
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(Mgr().LocalResVersion, "");
    EXPECT_EQ(Mgr().LocalFileListContentMd5, "");
}

// An empty version answer ends the run at the check, whatever server version was known before.
TEST_F(AutoUpdateMgrTest, AnEmptyVersionAnswerEndsAtTheCheck) {
    const std::vector<Res> list{{"ui/a", "alpha"}};
    Write(m_write / "version.txt", "res=2\nfileList=" + Md5(ListText(list)));
    Write(m_write / "fileList.txt", ListText(list));
    PatchServer server;
    server.Serve("/version.txt", {200, ""});
    // With these values left in place, versions 3 and 2 would differ and the run would go on to
    // the list. The expected states show that an empty answer is not compared with an older one.
    Mgr().CurrServeResrVersion = "3"; // from an earlier check
    Mgr().ServerFileListContentMd5 = "other";
    Mgr().StartAutoUpdate(server.Base(), 5.0f, 65536);
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(m_states, (std::vector<S>{S::auPrepare, S::auCheckVersionReq, S::auEnd}));
}

TEST_F(AutoUpdateMgrTest, WithoutALocalListEverythingDownloads) {
    const std::vector<Res> served{{"a", "1"}, {"b", "22"}, {"c", "333"}};
    PatchServer server;
    Publish(server, "5", served);
    Mgr().StartMultAutoUpdate(server.Base(), 3, 5.0f, 65536);
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(m_errors.empty());
    EXPECT_EQ(Downloads(server, "5").size(), 3u);
    ExpectInstalled(served);
}

TEST_F(AutoUpdateMgrTest, SlotsFollowThreadCountAndTheWaitingFiles) {
    const std::vector<Res> served{{"a", "1"}, {"b", "22"}, {"c", "333"}};
    std::shared_ptr<AutoUpdateStateMgr::State> state;
    // The state object is shared by the runs, so its slots can be read from outside while the
    // manager works with it.
    ASSERT_TRUE(AutoUpdateStateMgr::FindState(S::auUpdateFileProcess, state));
    auto* download = dynamic_cast<AutoUpdateFileDownloadState*>(state.get());
    ASSERT_NE(download, nullptr);
    // The slots are the smaller of thread count and waiting files, but at least one: 5 threads for
    // 3 files give 3, and 0 threads give 1.
    for (const auto& [threads, slots] : {std::pair{5, 3u}, std::pair{0, 1u}}) {
        // Empties the write path, so the second round has the three files to download again
        // instead of finding them installed.
        fs::remove_all(m_write);
        fs::create_directories(m_write);
        m_states.clear();
        std::size_t seen = 0;
        Mgr().OnStateChanged = [&](AutoUpdateState s) {
            m_states.push_back(s);
            if (s == S::auUpdateFileProcess) {
                // Read as the state is entered, when the slots have been made and before the
                // downloads use them up.
                seen = download->SlotCount();
            }
        };
        PatchServer server;
        Publish(server, "5", served);
        Mgr().StartMultAutoUpdate(server.Base(), threads, 5.0f, 65536);
        ASSERT_TRUE(RunToEnd());
        EXPECT_EQ(seen, slots) << threads;
        ExpectInstalled(served);
    }
}

TEST_F(AutoUpdateMgrTest, CutFileResumesFromItsRecordedBytes) {
    const Res big{"big", std::string(1000, 'k') + "tail"};
    PatchServer server;
    Publish(server, "3", {big});
    // A partial download lies under its content MD5 and has a matching entry in update.txt. The
    // entry's 300 bytes decide where the request starts, so file and record are given the same
    // length here.
    Write(m_write / big.Content(), big.data.substr(0, 300));
    AutoUpdateCfgFile record;
    record.SetSaveFileName((m_write / "update.txt").string());
    record.AddOrSet({big.Content(), 300, false});
    ASSERT_TRUE(record.SaveToLastFile());
    const auto counted = CountedWhenFinished();
    Mgr().StartAutoUpdate(server.Base(), 5.0f, 65536);
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(m_errors.empty());
    // The recorded 300 bytes and the rest received make the whole file, before the end state rounds it off.
    EXPECT_EQ(*counted, (std::pair{1004.0 / 1048576.0, 1004.0 / 1048576.0}));
    std::vector<std::string> ranges;
    for (const auto& r : server.Requests()) {
        if (r.target == "/3/" + big.Content()) {
            ranges.push_back(r.range);
        }
    }
    // One request for the missing part, not one for the whole file: the server sends bytes 300 to
    // 1003 of 1004, and the joined file must still match its MD5.
    EXPECT_EQ(ranges, std::vector<std::string>{"bytes=300-"});
    ExpectInstalled({big});
}

TEST_F(AutoUpdateMgrTest, OneFailingOrWrongFileStopsAllWithOneError) {
    const std::vector<Res> served{{"a", "one"}, {"b", "two"}, {"c", "three"}};
    // The same outcome is asked of two failures: an answer of 404, and a complete answer whose
    // content does not match its MD5, which shows up only when the download has ended.
    for (bool wrongMd5 : {false, true}) {
        fs::remove_all(m_write);
        fs::create_directories(m_write);
        m_errors.clear();
        m_states.clear();
        PatchServer server;
        Publish(server, "4", served);
        server.Serve("/4/" + served[1].Content(),
                     wrongMd5 ? PatchServer::Answer{200, "not two"} : PatchServer::Answer{404, "gone"});
        log::Capture capture;
        Mgr().StartMultAutoUpdate(server.Base(), 1, 5.0f, 65536);
        ASSERT_TRUE(RunToEnd());
        // Ten more frames after the error, in which a second report or a change of state would
        // show itself.
        for (int i = 0; i < 10; ++i) {
            Tick();
        }
        EXPECT_EQ(m_errors,
                  (std::vector<std::pair<AutoUpdateErrorType, int>>{{AutoUpdateErrorType::auError_FileDown, -1}}))
            << wrongMd5;
        EXPECT_TRUE(capture.Contains("[downloadFileErr]" + served[1].Content() + " download: "));
        EXPECT_FALSE(fs::exists(m_write / served[1].Content()));
        // The version file is missing, so the next start still sees the old version and tries the
        // update again; the run itself stays in the download state.
        EXPECT_FALSE(fs::exists(m_write / "version.txt"));
        EXPECT_EQ(Mgr().CurrState(), S::auUpdateFileProcess);
    }
}

// File downloads held instead of sent: the pooled helper's start is answered with a client of
// the test, so a test sees how each download was asked for and plays its end itself.
class HeldDownloads {
public:
    struct Start {
        std::string url;
        int64_t pos;
        int64_t fileStart; // where the target file is written from
        std::string file;
        float connect, read;
        NsHttpClient::HttpHelper::OnEndFn onEnd;
        NsHttpClient::HttpClient* client;
    };
    using OpenUrl = NsHttpClient::HttpClient* (*)(std::string_view, NsHttpClient::IHttpClientListener*, int64_t,
                                                  NsHttpClient::HttpHelper::OnEndFn,
                                                  NsHttpClient::HttpHelper::OnProcessFn, float, float);
    HeldDownloads()
        : m_hook([this](std::string_view url, NsHttpClient::IHttpClientListener* listener, int64_t pos,
                        NsHttpClient::HttpHelper::OnEndFn onEnd, NsHttpClient::HttpHelper::OnProcessFn, float connect,
                        float read) {
              // The listener tells where and from which byte the file is written. A listener that
              // is no file stream is recorded as -1 with an empty name.
              auto* file = dynamic_cast<NsHttpClient::HttpClientFileStream*>(listener);
              // Kept for the whole run: a download state that failed to let a client go still
              // points at it.
              static auto* kept = new std::vector<std::unique_ptr<NsHttpClient::HttpClient>>();
              kept->push_back(std::make_unique<NsHttpClient::HttpClient>());
              starts.push_back({std::string(url), pos, file ? file->StartPos() : -1, file ? file->WriteFileName() : "",
                                connect, read, std::move(onEnd), kept->back().get()});
              // The vector may move its entries when another start is added, so references into
              // starts hold only as long as nothing new begins.
              return starts.back().client;
          }) {}
    ~HeldDownloads() {
        // Ends the run while the hook and the recorded starts still exist, since members are
        // destroyed after this body. The state can then let go of its clients, and nothing it does
        // here reaches the network.
        AutoUpdateMgr::Instance().ChangeState(AutoUpdateState::auEnd);
        AutoUpdateMgr::Instance().Update();
    }
    void End(std::size_t i, NsHttpClient::HttpListenerStatus status) { starts[i].onEnd(*starts[i].client, status); }

    std::vector<Start> starts;

private:
    hook::Scoped<static_cast<OpenUrl>(&NsHttpClient::HttpHelper::OpenUrl)> m_hook;
};

// Entering the download with the files recorded by earlier runs: done ones count as downloaded,
// the others wait; the progress is downloaded / total, 0 without a total.
TEST_F(AutoUpdateMgrTest, EnteringTheDownloadCountsTheFilesAlreadyDone) {
    struct Case {
        const char* name;
        std::vector<AutoUpdateCfgItem> recorded;
        double total, cur; // megabytes, before
        double curAfter;   // as the state is entered
        float progress;
        std::size_t slots;
    } cases[] = {
        {"nothing recorded", {}, 2.0, 1.0, 1.0, 0.0f, 0},
        {"one done, one waiting", {{Md5("d"), 1048576, true}, {Md5("w"), 0, false}}, 2.0, 0.0, 1.0, 0.5f, 1},
        {"nothing to download in total", {{Md5("w"), 0, false}}, 0.0, 0.0, 0.0, 0.0f, 1},
    };
    std::shared_ptr<AutoUpdateStateMgr::State> state;
    ASSERT_TRUE(AutoUpdateStateMgr::FindState(S::auUpdateFileProcess, state));
    auto* download = dynamic_cast<AutoUpdateFileDownloadState*>(state.get());
    ASSERT_NE(download, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeldDownloads held;
        // The start supplies the address and settings, and Clear then drops the prepare state it
        // had queued, so the test can enter the download directly with a record of its own making.
        Mgr().StartAutoUpdate("http://127.0.0.1:1/p", 5.0f, 65536);
        Mgr().Clear();
        Mgr().CurrServeResrVersion = "3";
        Mgr().LocalUpdateFile().Clear();
        for (const AutoUpdateCfgItem& item : c.recorded) {
            // In the second row the finished file has 1048576 bytes, which is 1 megabyte of a
            // total of 2: the counter goes from 0 to 1, the progress to 0.5, and one slot remains
            // for the waiting file. The first row keeps its counter and shows that nothing waiting
            // means no slot.
            Mgr().LocalUpdateFile().AddOrSet(item);
        }
        Mgr().SetTotalDownM(c.total);
        Mgr().SetCurDownM(c.cur);
        std::optional<std::tuple<double, float, std::size_t>> entered;
        Mgr().OnStateChanged = [&](AutoUpdateState s) {
            if (s == S::auUpdateFileProcess) {
                // Taken inside the callback, so the numbers are those of the entry itself, before
                // a later Update starts downloads or leaves the state.
                entered.emplace(Mgr().CurDownM(), Mgr().DownProcess(), download->SlotCount());
            }
        };
        Mgr().ChangeState(S::auUpdateFileProcess);
        Mgr().Update();
        ASSERT_TRUE(entered);
        EXPECT_DOUBLE_EQ(std::get<0>(*entered), c.curAfter);
        EXPECT_FLOAT_EQ(std::get<1>(*entered), c.progress);
        EXPECT_EQ(std::get<2>(*entered), c.slots);
    }
}

// A file recorded at 300 bytes is asked for from there, written into its file from there, and
// its 300 bytes count at once; downloads use fixed 5 s time-outs, not the run's. One failing
// download stops the others with one error.
TEST_F(AutoUpdateMgrTest, DownloadsResumeWithFixedTimeOutsAndOneFailureStopsAll) {
    HeldDownloads held;
    Mgr().StartMultAutoUpdate("http://127.0.0.1:1/p", 2, 2.5f, 1024);
    Mgr().Clear();
    Mgr().CurrServeResrVersion = "3";
    const std::string cut = Md5("cut"), fresh = Md5("fresh");
    Mgr().LocalUpdateFile().Clear();
    Mgr().LocalUpdateFile().AddOrSet({cut, 300, false});
    Mgr().LocalUpdateFile().AddOrSet({fresh, 0, false});
    // The total is 2000 bytes, so the 300 recorded ones make the progress 0.15 before a single
    // byte has arrived.
    Mgr().SetTotalDownM(2000.0 / 1048576.0);
    Mgr().ChangeState(S::auUpdateFileProcess);
    Mgr().Update(); // entered
    Mgr().Update(); // both slots start
    ASSERT_EQ(held.starts.size(), 2u);
    // The record's order depends on the MD5 values, so the resumed download is found by its
    // address and not by its place.
    const auto& first = held.starts[0].url.find(cut) != std::string::npos ? held.starts[0] : held.starts[1];
    const auto& second = &first == &held.starts[0] ? held.starts[1] : held.starts[0];
    EXPECT_EQ(first.url, "http://127.0.0.1:1/p/3/" + cut);
    EXPECT_EQ(first.pos, 300);
    EXPECT_EQ(first.fileStart, 300);
    EXPECT_EQ(first.file, (m_write / cut).string());
    EXPECT_EQ(second.pos, 0);
    EXPECT_EQ(second.fileStart, 0);
    for (const auto& start : held.starts) {
        EXPECT_FLOAT_EQ(start.connect, 5.0f);
        EXPECT_FLOAT_EQ(start.read, 5.0f);
    }
    EXPECT_DOUBLE_EQ(Mgr().CurDownM(), 300.0 / 1048576.0);
    EXPECT_FLOAT_EQ(Mgr().DownProcess(), 0.15f);

    log::Capture capture;
    // Plays the end of the resumed download as an error. The state must dispose the client of the
    // other slot, report once, and start nothing in the Updates that follow.
    held.End(&first == &held.starts[0] ? 0 : 1, NsHttpClient::HttpListenerStatus::hsError);
    EXPECT_TRUE(second.client->IsDispose()) << "the other download is stopped";
    EXPECT_FALSE(first.client->IsDispose()) << "the failed one has ended by itself";
    EXPECT_TRUE(capture.Contains("[downloadFileErr]" + cut + " download: 300 isOk: False"));
    for (int i = 0; i < 3; ++i) {
        Mgr().Update();
    }
    EXPECT_EQ(held.starts.size(), 2u) << "nothing starts after the failure";
    EXPECT_EQ(m_errors,
              (std::vector<std::pair<AutoUpdateErrorType, int>>{{AutoUpdateErrorType::auError_FileDown, -1}}));
}

// The owner ending the run mid-download stops the download; the end state counts everything
// as downloaded.
TEST_F(AutoUpdateMgrTest, EndingTheRunMidDownloadStopsItsRequests) {
    HeldDownloads held;
    Mgr().StartAutoUpdate("http://127.0.0.1:1/p", 5.0f, 65536);
    Mgr().Clear();
    Mgr().CurrServeResrVersion = "3";
    Mgr().LocalUpdateFile().Clear();
    Mgr().LocalUpdateFile().AddOrSet({Md5("a"), 100, false});
    Mgr().SetTotalDownM(1000.0 / 1048576.0);
    Mgr().ChangeState(S::auUpdateFileProcess);
    Mgr().Update();
    Mgr().Update();
    ASSERT_EQ(held.starts.size(), 1u);
    // This only queues the end; the Update after it applies the change, and leaving the download
    // state is what disposes the open client.
    Mgr().EndAutoUpdate();
    Mgr().Update();
    EXPECT_EQ(Mgr().CurrState(), S::auEnd);
    EXPECT_TRUE(held.starts[0].client->IsDispose());
    // Just 100 of 1000 bytes were there, yet the end state sets the downloaded amount to the
    // total, so a display reads as complete.
    EXPECT_DOUBLE_EQ(Mgr().CurDownM(), 1000.0 / 1048576.0);
    EXPECT_FLOAT_EQ(Mgr().DownProcess(), 1.0f);
}

// The resource list: no server version ends at once, no list is NoGetFileList, an empty list
// ends; each starts the counters over.
TEST_F(AutoUpdateMgrTest, TheResourceListEndsFailsAndCountsFromZero) {
    using Errors = std::vector<std::pair<AutoUpdateErrorType, int>>;
    struct Case {
        const char* name;
        const char* serverRes;
        bool answered;
        std::vector<S> states;
        Errors errors;
        std::size_t requests;
    } cases[] = {
        {"no server version", "", false, {S::auGetResListReq, S::auEnd}, {}, 0},
        {"no list", "3", false, {S::auGetResListReq}, {{AutoUpdateErrorType::auError_NoGetFileList, -1}}, 1},
        {"an empty list", "3", true, {S::auGetResListReq, S::auEnd}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PatchServer server;
        if (c.answered) {
            // The list's address is made of the version and the list MD5, here 3 and L. An
            // unanswered row leaves the address unserved, which the state has to report as
            // auError_NoGetFileList.
            server.Serve("/3/L.txt", {200, ""});
        }
        Mgr().StartAutoUpdate(server.Base(), 5.0f, 65536);
        Mgr().Clear();
        Mgr().CurrServeResrVersion = c.serverRes;
        Mgr().ServerFileListContentMd5 = "L";
        // Values other than zero, so the reset at the start of the list request can be seen.
        Mgr().SetTotalDownM(3.0);
        Mgr().SetCurDownM(2.0);
        m_states.clear();
        m_errors.clear();
        Mgr().ChangeState(S::auGetResListReq);
        ASSERT_TRUE(RunToEnd());
        EXPECT_EQ(m_states, c.states);
        EXPECT_EQ(m_errors, c.errors);
        EXPECT_EQ(server.Requests().size(), c.requests);
        if (c.requests > 0) {
            EXPECT_EQ(Mgr().TotalDownM(), 0.0);
            EXPECT_EQ(Mgr().CurDownM(), 0.0);
        }
    }
}

// A text request connects with the time-out the run was started with, and a state change drops
// the request in flight: its end is never reported, even when its server goes away later.
TEST_F(AutoUpdateMgrTest, TextRequestsTakeTheRunsConnectTimeOutAndAChangeDropsThem) {
    Mgr().StartAutoUpdate("http://127.0.0.1:1/p", 2.5f, 1024);
    Mgr().Clear();
    {
        std::vector<float> connect;
        // Refuses the start after noting the connect time-out, so the check needs no connection
        // and the helper has no request to keep.
        hook::Scoped<&NsHttpClient::HttpClient::Init> init([&](NsHttpClient::HttpClient*, std::string,
                                                               NsHttpClient::IHttpClientListener*, int64_t,
                                                               float timeOut, float) {
            connect.push_back(timeOut);
            return false; // nothing started
        });
        Mgr().CreateHttpTxt("http://127.0.0.1:1/p/version.txt", AutoUpdateMgr::TxtEndFn(), nullptr);
        EXPECT_EQ(connect, (std::vector<float>{2.5f}));
    }
    int ends = 0;
    {
        // The server lives in this block alone. Its answer hangs, so the request is still open
        // when the state changes and when the server goes away.
        PatchServer server;
        PatchServer::Answer hanging;
        hanging.body = "res=1";
        hanging.hang = true;
        server.Serve("/version.txt", hanging);
        const std::string url = server.Base() + "version.txt";
        Mgr().CreateHttpTxt(
            url, [&](NsHttpClient::HttpClientStrResponse&, NsHttpClient::HttpListenerStatus) { ++ends; }, nullptr);
        ASSERT_TRUE(TicksUntil([&] { return !server.Requests().empty(); }));
        // The end state lets its requests go itself: here only the change may drop it.
        hook::Scoped<&AutoUpdateStateEnd::Enter> quiet([](AutoUpdateStateEnd*, AutoUpdateMgr*) {});
        Mgr().ChangeState(S::auEnd);
        Mgr().Update();
    } // the server stops: a request still held ends in an error, by its read time-out at the latest
    // The timers get 240 ticks of 1/30 s, 8 s in all, which gives a request that was wrongly kept
    // time to end and be counted.
    for (int i = 0; i < 240; ++i) {
        Tick();
    }
    EXPECT_EQ(ends, 0);
}

TEST_F(AutoUpdateMgrTest, QueuedChangesApplyInOrderAndUntypedErrorsAreDropped) {
    Mgr().SetWritePath("");
    // A type outside the known values is dropped when the queue is applied, so no error may be
    // reported for it.
    Mgr().Error(static_cast<AutoUpdateErrorType>(-1), 7);
    Mgr().ChangeState(S::auGetResListReq); // nothing to fetch: queues the end
    Mgr().EndAutoUpdate();
    // A single Update empties the whole queue, messages added on the way included. The list state
    // queues its own end behind the one already waiting from EndAutoUpdate, so auEnd is entered
    // twice.
    Mgr().Update();
    EXPECT_EQ(m_states, (std::vector<S>{S::auGetResListReq, S::auEnd, S::auEnd}));
    EXPECT_TRUE(m_errors.empty());
    Mgr().Error(AutoUpdateErrorType::auError_UnZipError, 3);
    Mgr().Update();
    EXPECT_EQ(m_errors,
              (std::vector<std::pair<AutoUpdateErrorType, int>>{{AutoUpdateErrorType::auError_UnZipError, 3}}));
}

TEST_F(AutoUpdateMgrTest, AStartForgetsTheQueueAndTakesItsSettings) {
    {
        // A separate instance shows the defaults, as the shared one carries the settings of
        // earlier runs.
        AutoUpdateMgr fresh;
        EXPECT_FLOAT_EQ(fresh.HttpConnectTimeOut(), 5.0f);
        EXPECT_EQ(fresh.HttpFileBufSize(), 65536);
        EXPECT_EQ(fresh.ThreadCount(), 1);
    }
    // A waiting change, a waiting error and counters other than zero stand for an interrupted run;
    // the start below must discard them all, or the first state would be auEnd and an error would
    // follow.
    Mgr().ChangeState(S::auEnd);
    Mgr().Error(AutoUpdateErrorType::auError_NoGetVersion, 7);
    Mgr().SetDownProcess(0.5f);
    Mgr().SetTotalDownM(3.0);
    Mgr().SetCurDownM(2.0);
    Mgr().StartMultAutoUpdate("http://127.0.0.1:1/p/", 4, 2.5f, 1024);
    // The slash at the end of the address is cut off, so paths that begin with a slash can be
    // joined to it.
    EXPECT_EQ(Mgr().ResServerAddr(), "http://127.0.0.1:1/p");
    EXPECT_FLOAT_EQ(Mgr().DownProcess(), 0.0f);
    EXPECT_EQ(Mgr().TotalDownM(), 0.0);
    EXPECT_EQ(Mgr().CurDownM(), 0.0);
    EXPECT_EQ(Mgr().ThreadCount(), 4);
    EXPECT_FLOAT_EQ(Mgr().HttpConnectTimeOut(), 2.5f);
    EXPECT_EQ(Mgr().HttpFileBufSize(), 1024);
    Mgr().Update();
    ASSERT_FALSE(m_states.empty());
    EXPECT_EQ(m_states.front(), S::auPrepare) << "what was queued before the start is gone";
    EXPECT_TRUE(m_errors.empty());
    Mgr().StartAutoUpdate("http://127.0.0.1:1/q", 3.0f, 2048);
    // StartAutoUpdate runs with one thread, also after a run that had four.
    EXPECT_EQ(Mgr().ThreadCount(), 1);

    // An error message keeps its type and status.
    Mgr().Clear();
    Mgr().Error(AutoUpdateErrorType::auError_ResZipReq, 503);
    Mgr().Update();
    EXPECT_EQ(m_errors,
              (std::vector<std::pair<AutoUpdateErrorType, int>>{{AutoUpdateErrorType::auError_ResZipReq, 503}}));

    // The progress file is saved as "update.txt" in the write path, and nowhere without one.
    EXPECT_EQ(Mgr().LocalUpdateFile().SaveFileName(), (m_write / "update.txt").string());
    Mgr().SetWritePath("");
    EXPECT_EQ(Mgr().LocalUpdateFile().SaveFileName(), "");
}

// The installed and the served version file together decide the way: equal version and list end at
// the check, a difference in either fetches the list, and a server file without res ends. The two
// missing answers stop with different errors in the state that asked.
TEST_F(AutoUpdateMgrTest, VersionValuesDecideWhereTheRunGoes) {
    const std::vector<Res> list{{"ui/a", "alpha"}, {"ui/b", "beta!"}};
    const std::string listMd5 = Md5(ListText(list));
    struct Case {
        const char* name;
        std::string local;  // the installed "version.txt"
        std::string served; // the server's, empty for none
        bool listServed;
        std::vector<S> states;
        std::vector<std::pair<AutoUpdateErrorType, int>> errors;
    };
    const Case cases[] = {
        {"installed keys are trimmed and ignore case",
         " RES = 2 \r\n FileList = " + listMd5 + " ",
         "res=2\nfileList=" + listMd5,
         true,
         {S::auPrepare, S::auCheckVersionReq, S::auEnd},
         {}},
        {"the same res with another list fetches it",
         "res=2\r\nfileList=old",
         "res=2\nfileList=" + listMd5,
         true,
         {S::auPrepare, S::auCheckVersionReq, S::auGetResListReq, S::auUpdateFileProcess, S::auFinished, S::auEnd},
         {}},
        {"versions compare without regard to case",
         "res=2A\r\nfileList=" + Upper(listMd5),
         "res=2a\nfileList=" + listMd5,
         true,
         {S::auPrepare, S::auCheckVersionReq, S::auEnd},
         {}},
        {"no res on the server ends",
         "res=1\r\nfileList=old",
         "fileList=" + listMd5,
         true,
         {S::auPrepare, S::auCheckVersionReq, S::auEnd},
         {}},
        {"no version file is NoGetVersion",
         "res=1",
         "",
         true,
         {S::auPrepare, S::auCheckVersionReq},
         {{AutoUpdateErrorType::auError_NoGetVersion, -1}}},
        {"no list is NoGetFileList",
         "res=1",
         "res=2\nfileList=" + listMd5,
         false,
         {S::auPrepare, S::auCheckVersionReq, S::auGetResListReq},
         {{AutoUpdateErrorType::auError_NoGetFileList, -1}}},
    };
    for (const Case& c : cases) {
        fs::remove_all(m_write);
        fs::create_directories(m_write);
        m_states.clear();
        m_errors.clear();
        Write(m_write / "version.txt", c.local);
        PatchServer server;
        // An empty text means that the address is not served at all, which leads to
        // auError_NoGetVersion; a served but empty file ends the run quietly instead.
        if (!c.served.empty()) {
            server.Serve("/version.txt", {200, c.served});
        }
        if (c.listServed) {
            server.Serve("/2/" + listMd5 + ".txt", {200, ListText(list)});
            for (const Res& r : list) {
                server.Serve("/2/" + r.Content(), {200, r.data});
            }
        }
        Mgr().StartAutoUpdate(server.Base(), 5.0f, 65536);
        ASSERT_TRUE(RunToEnd()) << c.name;
        EXPECT_EQ(m_states, c.states) << c.name;
        EXPECT_EQ(m_errors, c.errors) << c.name;
        // More than three states with auEnd last means a run that went through the downloads.
        // There the two files of 5 bytes make 10 bytes, in megabytes, for both counters.
        if (c.states.back() == S::auEnd && c.states.size() > 3) {
            // The volume of the differences, in megabytes, all downloaded at the end.
            const double total = static_cast<double>(list[0].data.size() + list[1].data.size()) / 1048576.0;
            EXPECT_DOUBLE_EQ(Mgr().TotalDownM(), total) << c.name;
            EXPECT_DOUBLE_EQ(Mgr().CurDownM(), total) << c.name;
            EXPECT_FLOAT_EQ(Mgr().DownProcess(), 1.0f) << c.name;
        }
    }
}

TEST_F(AutoUpdateMgrTest, RequestsAndFilesOfTheManagerItself) {
    PatchServer server;
    server.Serve("/x.txt", {200, "x"});
    Mgr().StartMultAutoUpdate(server.Base(), 1, 2.5f, 1024);
    Mgr().Clear();
    // A direct request keeps the configured connect time-out and reads for 5 s.
    NsHttpClient::HttpClient* client = Mgr().CreateHttpTxt(
        server.Base() + "/x.txt", [](NsHttpClient::HttpClientResponse&, int64_t) {},
        [](NsHttpClient::HttpClientResponse&, int) {});
    ASSERT_NE(client, nullptr);
    EXPECT_FLOAT_EQ(client->Timeout(), 2.5f);
    EXPECT_FLOAT_EQ(client->ReadTimeout(), 5.0f);
    // Lets the direct request go before the next ones, so its answer does not reach the checks
    // below.
    Mgr().HttpRelease();
    // No address: no request, no end report.
    int ends = 0;
    Mgr().CreateHttpTxt(
        "", [&](NsHttpClient::HttpClientStrResponse&, NsHttpClient::HttpListenerStatus) { ++ends; }, nullptr);
    EXPECT_EQ(ends, 0);
    // No write path: no file request.
    Mgr().SetWritePath("");
    // Without a folder to write into, the manager answers null instead of a client, so callers
    // have to check the result.
    EXPECT_EQ(Mgr().CreateHttpFile(server.Base() + "/x.txt", 0, nullptr, nullptr), nullptr);
    Mgr().SetWritePath(m_write.string());

    // A version file read from disk: none when missing or empty.
    std::string res, list, zip;
    // An empty file is treated like a missing one: both answer false, so the caller does not take
    // it for a version.
    Write(m_write / "empty.txt", "");
    EXPECT_FALSE(AutoUpdateMgr::GetResVerByFileName((m_write / "empty.txt").string(), res, list, zip));
    EXPECT_FALSE(AutoUpdateMgr::GetResVerByFileName((m_write / "none.txt").string(), res, list, zip));
    Write(m_write / "v.txt", "res=4");
    EXPECT_TRUE(AutoUpdateMgr::GetResVerByFileName((m_write / "v.txt").string(), res, list, zip));
    EXPECT_EQ(res, "4");

    // The differences are saved in "update.txt" at once.
    const std::vector<ResDiffInfo> diffs{{Md5("n"), Md5("c"), 5}};
    // The one difference becomes an entry under its content MD5 with 0 bytes and not done, and it
    // can be read back from disk right away. A run that is cut off here therefore knows what to
    // download.
    Mgr().UpdateToUpdateTxt(&diffs);
    AutoUpdateCfgFile saved;
    ASSERT_TRUE(saved.LoadFromFile((m_write / "update.txt").string()));
    EXPECT_EQ(saved.ToArray(), (std::vector<AutoUpdateCfgItem>{{Md5("c"), 0, false}}));
}

// The server keeps ui/a, drops ui/old and adds ui/b. The finishing step has to delete the dropped
// file and its list entry, while ui/a stays without a download.
TEST_F(AutoUpdateMgrTest, AResourceTheServerDroppedLeavesTheListAndItsFile) {
    const Res kept{"ui/a", "alpha"};
    const Res dropped{"ui/old", "old"};
    const Res added{"ui/b", "beta"};
    const std::vector<Res> installed{kept, dropped};
    Write(m_write / "version.txt", "res=1\r\nfileList=" + Md5(ListText(installed)));
    Write(m_write / "fileList.txt", ListText(installed));
    Write(m_write / kept.Key(), kept.data);
    Write(m_write / dropped.Key(), dropped.data);
    PatchServer server;
    Publish(server, "2", {kept, added});
    Mgr().StartAutoUpdate(server.Base(), 5.0f, 65536);
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(m_errors.empty());
    EXPECT_FALSE(fs::exists(m_write / dropped.Key()));
    ExpectInstalled({kept, added});
    ResListFile list;
    ASSERT_TRUE(list.LoadFromFile((m_write / "fileList.txt").string()));
    EXPECT_EQ(list.GetFileContentMd5(dropped.Key()), "");
    EXPECT_EQ(list.GetFileContentMd5(added.Key()), added.Content());
    EXPECT_EQ(Downloads(server, "2"), std::vector<std::string>{added.Content()});
}

TEST_F(AutoUpdateMgrTest, DownloadsDoneInAnEarlierRunAreNotFetchedAgain) {
    const std::vector<Res> served{{"ui/a", "alpha"}, {"ui/b", "beta!"}};
    PatchServer server;
    Publish(server, "3", served);
    AutoUpdateCfgFile record;
    record.SetSaveFileName((m_write / "update.txt").string());
    for (const Res& r : served) {
        // Finished downloads still lie under their content MD5, as a run stopped before the
        // finishing step would leave them. The check for installed files shows that they are put
        // in place without a new request.
        Write(m_write / r.Content(), r.data);
        record.AddOrSet({r.Content(), static_cast<int64_t>(r.data.size()), true});
    }
    ASSERT_TRUE(record.SaveToLastFile());
    const auto counted = CountedWhenFinished();
    Mgr().StartAutoUpdate(server.Base(), 5.0f, 65536);
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(m_errors.empty());
    EXPECT_TRUE(Downloads(server, "3").empty());
    ExpectInstalled(served);
    EXPECT_EQ(*counted, (std::pair{10.0 / 1048576.0, 10.0 / 1048576.0})) << "their bytes count as downloaded";
    EXPECT_DOUBLE_EQ(Mgr().CurDownM(), 10.0 / 1048576.0);
    EXPECT_EQ(Mgr().LocalUpdateFile().Count(), 0) << "the progress is emptied at the end";

    // Nothing differs from the installed list: nothing to download, the run still finishes.
    m_states.clear();
    // The same version with another list MD5 sends the run on to fetch the list. The list turns
    // out equal to the installed one, so the download state is entered with nothing waiting and
    // still has to go on.
    Write(m_write / "version.txt", "res=3\r\nfileList=another");
    Mgr().StartAutoUpdate(server.Base(), 5.0f, 65536);
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(m_states, (std::vector<S>{S::auPrepare, S::auCheckVersionReq, S::auGetResListReq, S::auUpdateFileProcess,
                                        S::auFinished, S::auEnd}));
    EXPECT_TRUE(Downloads(server, "3").empty());

    // No write path: the run ends at once.
    m_states.clear();
    Mgr().SetWritePath("");
    Mgr().StartAutoUpdate(server.Base(), 5.0f, 65536);
    // The first Update enters the prepare state, and the second makes sure that the end it asks
    // for has been applied.
    Mgr().Update();
    Mgr().Update();
    EXPECT_EQ(m_states, (std::vector<S>{S::auPrepare, S::auEnd}));
}

TEST_F(AutoUpdateMgrTest, EachUpdateRunsTheCurrentStateBeforeApplyingTheQueue) {
    Mgr().SetWritePath("");
    Mgr().ChangeState(S::auEnd);
    Mgr().Update();
    ASSERT_EQ(Mgr().CurrState(), S::auEnd);
    std::vector<S> seen;
    {
        // Stands in for the state's own work and notes which state was current when it was called,
        // so the prepare state does not run on during the check.
        hook::Scoped<&AutoUpdateMgr::StateUpdate> state([&](AutoUpdateMgr* m) { seen.push_back(m->CurrState()); });
        Mgr().SetWritePath(m_write.string());
        Mgr().ChangeState(S::auPrepare); // waits for its packaged copies
        Mgr().Update();
    }
    EXPECT_EQ(Mgr().CurrState(), S::auPrepare);
    EXPECT_EQ(seen, std::vector<S>{S::auEnd}) << "the state of the frame before the change";

    // The server's version file gives its three values, trimmed.
    Mgr().LoadServerResVer("res= 7 \nfileList=f\nzip= z ");
    EXPECT_EQ(Mgr().CurrServeResrVersion, "7");
    EXPECT_EQ(Mgr().ServerFileListContentMd5, "f");
    EXPECT_EQ(Mgr().ServerZipVerMd5, "z");

    // A change that cannot take place (no such state) is not reported.
    m_states.clear();
    // The change is refused, so the owner gets no callback and the current state stays what it
    // was.
    Mgr().ChangeState(static_cast<AutoUpdateState>(42));
    Mgr().Update();
    EXPECT_TRUE(m_states.empty());
    EXPECT_EQ(Mgr().CurrState(), S::auPrepare);
}

TEST_F(AutoUpdateMgrTest, AFreshInstallTakesThePackagedVersionFile) {
    const std::vector<Res> list{{"ui/a", "alpha"}};
    const std::string version = "res=4\nfileList=" + Md5(ListText(list));
    Package("version.txt", version);
    Package("fileList.txt", ListText(list));
    PatchServer server;
    Publish(server, "4", list);
    Mgr().StartAutoUpdate(server.Base(), 5.0f, 65536);
    ASSERT_TRUE(RunToEnd());
    // Compared with the packaged text as it is, plain line breaks included: the file is copied,
    // not rebuilt from its values as after an update.
    EXPECT_EQ(Read(m_write / "version.txt"), version);
    EXPECT_EQ(m_states, (std::vector<S>{S::auPrepare, S::auCheckVersionReq, S::auEnd})) << "already current";
}

// Covers the way through an update archive: index, archive, unpacking. Branch must come after the
// Update that enters the prepare state, so the versions it sets are the ones the archive states
// see; with 1 and 2, the index entry to look for begins with "1-2=".
class AutoUpdateZipTest : public AutoUpdateMgrTest {
protected:
    // 3,000 bytes that do not deflate, so the archive is larger than its cut.
    static std::string Noise() {
        std::string text(3000, '\0');
        // A fixed start value makes the bytes the same on each call, so the unpacked file can
        // later be compared with a new call of Noise.
        uint32_t x = 2463534242u;
        for (char& c : text) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            c = static_cast<char>(x);
        }
        return text;
    }
    // Versions 1 -> 2 with equal lists (the archive carries everything) unless `listsDiffer`.
    void Branch(bool listsDiffer) {
        Mgr().LocalResVersion = "1";
        Mgr().CurrServeResrVersion = "2";
        Mgr().LocalFileListContentMd5 = "L";
        Mgr().ServerFileListContentMd5 = listsDiffer ? "M" : "L";
        Mgr().ServerZipVerMd5 = "zipindex";
    }
    std::string ZipBytes() {
        const fs::path path = m_root / "made.zip";
        MakeZip(path, {{"unpacked/one.txt", Noise()}, {"two.txt", "two"}});
        return Read(path);
    }
};

TEST_F(AutoUpdateZipTest, ArchiveResumesUnpacksAndFinishes) {
    const std::string zip = ZipBytes();
    PatchServer first;
    first.Serve("/zipindex.txt", {200, "1-2=" + Md5(zip) + ";" + std::to_string(zip.size())});
    // The first answer breaks off after 1000 bytes and the second is whole, so the archive needs
    // two requests.
    first.ServeInTurn("/" + Md5(zip), {{200, zip, true, 1000}, {200, zip}});
    Mgr().StartAutoUpdate(first.Base(), 5.0f, 65536);
    Mgr().Update(); // prepare
    Branch(false);
    Mgr().ChangeState(S::auGetZipVerReq);
    ASSERT_TRUE(RunToEnd()); // the cut archive counts as missing: lists equal, so the run ends
    // The 1000 bytes received stay on disk under the archive's MD5, where the second attempt finds
    // them.
    EXPECT_EQ(fs::file_size(m_write / Md5(zip)), 1000u);

    m_states.clear();
    Mgr().ChangeState(S::auGetZipVerReq);
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(m_errors.empty());
    // The lists are equal, so after unpacking the run goes straight to the finish and does not
    // fetch the resource list.
    EXPECT_EQ(m_states, (std::vector<S>{S::auGetZipVerReq, S::auGetResZipReq, S::auUnZipRes, S::auFinished, S::auEnd}));
    EXPECT_EQ(first.Requests().back().range, "bytes=1000-");
    EXPECT_EQ(Read(m_write / "unpacked" / "one.txt"), Noise());
    EXPECT_EQ(Read(m_write / "two.txt"), "two");
}

TEST_F(AutoUpdateZipTest, MissingIndexGoesOnOrEnds) {
    for (bool differ : {false, true}) {
        m_states.clear();
        PatchServer server;
        Mgr().StartAutoUpdate(server.Base(), 5.0f, 65536);
        Mgr().Update();
        Branch(differ);
        Mgr().ChangeState(S::auGetZipVerReq);
        ASSERT_TRUE(TicksUntil([&] { return m_states.size() >= 3; }));
        // Index 0 is the prepare state and index 1 the index request; index 2 is where the missing
        // index leads. With different lists the single files are fetched instead, with equal ones
        // there is nothing more to do.
        EXPECT_EQ(m_states[2], differ ? S::auGetResListReq : S::auEnd);
        EXPECT_TRUE(m_errors.empty());
    }
}

// Only the index entry of this pair of versions with a size above 0 is an archive to take.
TEST_F(AutoUpdateZipTest, AnIndexEntryNeedsThisPairAndASize) {
    const std::string zip = ZipBytes();
    // The first index has the right pair with size 0, the second a proper size for the way back
    // from 2 to 1. The archive itself is served in both rounds, so just the index entry can be the
    // reason for passing it by.
    for (const std::string& index : {"1-2=" + Md5(zip) + ";0", "2-1=" + Md5(zip) + ";" + std::to_string(zip.size())}) {
        SCOPED_TRACE(index);
        PatchServer server;
        server.Serve("/zipindex.txt", {200, index});
        server.Serve("/" + Md5(zip), {200, zip});
        Mgr().StartAutoUpdate(server.Base(), 5.0f, 65536);
        Mgr().Update();
        Branch(true);
        m_states.clear();
        Mgr().ChangeState(S::auGetZipVerReq);
        ASSERT_TRUE(TicksUntil([&] { return m_states.size() >= 2; }));
        EXPECT_EQ(m_states[1], S::auGetResListReq);
        EXPECT_EQ(Mgr().CurrUpdateZipFileMd5, "");
    }
}

// The archive's entry in "update.txt": a new one starts at 0, a cut one resumes and the other
// partial downloads go with their files, a whole one is unpacked without asking again.
TEST_F(AutoUpdateZipTest, TheArchiveDownloadKeepsOneRecord) {
    const std::string zip = ZipBytes();
    const std::string md5 = Md5(zip), other = Md5("other");
    const int64_t size = static_cast<int64_t>(zip.size());
    struct Case {
        const char* name;
        std::vector<AutoUpdateCfgItem> recorded;
        const char* range;                                   // asked for the archive; null: not asked
        std::optional<std::vector<AutoUpdateCfgItem>> saved; // in "update.txt" as the state is entered
        S next;
        std::size_t sent; // bytes the server sends before it stalls
    } cases[] = {
        {"no record", {}, "", {{{md5, 0, false}}}, S::auGetResZipReq, 0},
        {"no record, part of it sent", {}, "", std::nullopt, S::auGetResZipReq, 1000},
        {"a cut one",
         {{md5, 1000, false}, {other, 5, false}},
         "bytes=1000-",
         {{{md5, 1000, false}}},
         S::auGetResZipReq,
         0},
        {"a whole one", {{md5, size, true}}, nullptr, {{{md5, size, true}}}, S::auUnZipRes, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_write);
        fs::create_directories(m_write);
        PatchServer server;
        PatchServer::Answer held{200, zip};
        // With nothing to send the server holds its answer back altogether, otherwise it stalls
        // after the given bytes. Either way the request stays open, and the state can be looked at
        // before the download ends.
        held.hang = c.sent == 0;
        held.hangAfter = c.sent;
        server.Serve("/" + md5, held);
        Mgr().StartAutoUpdate(server.Base(), 5.0f, 65536);
        Mgr().Update();
        Branch(true);
        Mgr().CurrUpdateZipFileMd5 = md5;
        Mgr().LocalUpdateFile().Clear();
        for (const AutoUpdateCfgItem& item : c.recorded) {
            Mgr().LocalUpdateFile().AddOrSet(item);
            // Each recorded entry gets a file as long as the record says. For the unrelated entry
            // just the file's existence counts, because the archive state has to delete it along
            // with its record.
            Write(m_write / item.fileContentMd5, zip.substr(0, static_cast<std::size_t>(item.readBytes)));
        }
        Mgr().LocalUpdateFile().SaveToLastFile();
        m_states.clear();
        Mgr().ChangeState(S::auGetResZipReq);
        ASSERT_TRUE(TicksUntil([&] { return !server.Requests().empty() || m_states.size() >= 2; }));
        EXPECT_EQ(m_states.back(), c.next);
        if (c.range) {
            ASSERT_EQ(server.Requests().size(), 1u);
            EXPECT_EQ(server.Requests()[0].range, c.range);
        } else {
            EXPECT_TRUE(server.Requests().empty());
        }
        if (c.saved) {
            AutoUpdateCfgFile saved;
            ASSERT_TRUE(saved.LoadFromFile((m_write / "update.txt").string()));
            // Read from disk and not from the manager, so it proves that the record was saved as
            // the state was entered. The whole archive keeps its done entry and leads directly to
            // unpacking.
            EXPECT_EQ(saved.ToArray(), *c.saved);
        }
        EXPECT_FALSE(fs::exists(m_write / other));
        if (c.sent > 0) {
            // The progress is this answer's bytes over its length.
            const float part = static_cast<float>(c.sent) / static_cast<float>(size);
            EXPECT_TRUE(TicksUntil([&] { return Mgr().DownProcess() >= part * 0.999f; }));
            EXPECT_FLOAT_EQ(Mgr().DownProcess(), part);
        }
        // Drops the open request while this row's server is still there, so the next row does not
        // inherit it.
        Mgr().Clear();
    }
}

// Unpacking: no archive chosen ends the run; a missing archive file is ResZipVerReq with 0; an
// archive that fails to unpack is told to OnError at once, not through the queue; an unpacked
// one goes on to the resource list when the lists differ, with the progress of the unpacking.
TEST_F(AutoUpdateZipTest, UnpackEndsFailsOrGoesOn) {
    using E = AutoUpdateErrorType;
    using Errors = std::vector<std::pair<E, int>>;
    const fs::path broken = m_root / "broken.zip";
    MakeZip(broken, {{"empty.txt", ""}}); // nothing to unpack: the worker fails it
    const fs::path good = m_root / "good.zip";
    std::ofstream(good, std::ios::binary) << ZipBytes();
    struct Case {
        const char* name;
        fs::path archive;
        bool file;
        Errors early; // told before the next Update applies the queue
        Errors after;
        std::vector<S> states;
        float progress; // after; negative: not looked at
    } cases[] = {
        {"no archive chosen", {}, false, {}, {}, {S::auUnZipRes, S::auEnd}, -1.0f},
        {"no archive file",
         broken,
         false,
         {{E::auError_ResZipVerReq, 0}},
         {{E::auError_ResZipVerReq, 0}},
         {S::auUnZipRes},
         -1.0f},
        {"an archive that fails",
         broken,
         true,
         {{E::auError_UnZipError, 0}},
         {{E::auError_UnZipError, 0}},
         {S::auUnZipRes},
         -1.0f},
        {"an archive unpacked", good, true, {}, {}, {S::auUnZipRes, S::auGetResListReq}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_write);
        fs::create_directories(m_write);
        const std::string md5 = c.archive.empty() ? "" : Md5(Read(c.archive));
        if (c.file) {
            fs::copy_file(c.archive, m_write / md5);
        }
        Mgr().StartAutoUpdate("http://127.0.0.1:1/p", 5.0f, 65536);
        Mgr().Clear();
        Branch(true);
        Mgr().CurrUpdateZipFileMd5 = md5;
        m_states.clear();
        m_errors.clear();
        Mgr().ChangeState(S::auUnZipRes);
        Mgr().Update();
        // Frames and unscaled timer ticks without the owner's Update: the unpacking is followed to
        // its end, but a message put into the queue would stay there.
        ASSERT_TRUE(FramesUntil([] {
            TimerMgr::Instance().UnScaleTick(1.0f / 30.0f);
            return ZipTools::UnStatus() != UnCompressStatus::unComping;
        }));
        // One more tick, so the timer that watches the unpacking can notice a status that changed
        // after its last look.
        TimerMgr::Instance().UnScaleTick(1.0f / 30.0f);
        // Compared before Update runs again. An error already in the list here was handed to
        // OnError directly, and the same comparison after Update shows that the queue does not
        // repeat it.
        EXPECT_EQ(m_errors, c.early);
        Mgr().Update();
        EXPECT_EQ(m_errors, c.after);
        EXPECT_EQ(m_states, c.states);
        if (c.progress >= 0.0f) {
            EXPECT_FLOAT_EQ(Mgr().DownProcess(), c.progress);
        }
    }
}

// A missing index or archive, or a server that does not answer, sends the run on to the single
// files. A status such as 500 or 503 stops it, with the status passed on to the owner.
TEST_F(AutoUpdateZipTest, OnlyAnHttpStatusOtherThan404FailsTheArchiveBranch) {
    const std::string zip = ZipBytes();
    const std::string index = "1-2=" + Md5(zip) + ";" + std::to_string(zip.size());
    using E = AutoUpdateErrorType;
    using Errors = std::vector<std::pair<E, int>>;
    struct Case {
        const char* name;
        bool listening; // false: nothing answers, the request fails without a status
        std::optional<PatchServer::Answer> indexAnswer;
        std::optional<PatchServer::Answer> archiveAnswer;
        std::vector<S> states;
        Errors errors;
    };
    const Case cases[] = {
        {"index not there", true, std::nullopt, std::nullopt, {S::auGetZipVerReq, S::auGetResListReq}, {}},
        {"no answer at all", false, std::nullopt, std::nullopt, {S::auGetZipVerReq, S::auGetResListReq}, {}},
        {"index refused",
         true,
         PatchServer::Answer{500, "no"},
         std::nullopt,
         {S::auGetZipVerReq},
         {{E::auError_ResZipVerReq, 500}}},
        {"archive not there",
         true,
         PatchServer::Answer{200, index},
         std::nullopt,
         {S::auGetZipVerReq, S::auGetResZipReq, S::auGetResListReq},
         {}},
        {"archive refused",
         true,
         PatchServer::Answer{200, index},
         PatchServer::Answer{503, "busy"},
         {S::auGetZipVerReq, S::auGetResZipReq},
         {{E::auError_ResZipReq, 503}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto server = std::make_unique<PatchServer>();
        const std::string base = server->Base();
        if (!c.listening) {
            // The address was taken from a server that did run, so closing it now leaves a port
            // where nothing listens and the connection itself fails.
            server.reset();
        } else {
            if (c.indexAnswer) {
                server->Serve("/zipindex.txt", *c.indexAnswer);
            }
            if (c.archiveAnswer) {
                server->Serve("/" + Md5(zip), *c.archiveAnswer);
            }
        }
        m_errors.clear();
        Mgr().LocalUpdateFile().Clear();
        Mgr().StartAutoUpdate(base, 5.0f, 65536);
        Mgr().Update(); // prepare
        Branch(true);
        m_states.clear();
        Mgr().ChangeState(S::auGetZipVerReq);
        // Waits for one of the two possible outcomes, so the row ends as soon as the branch has
        // been decided.
        ASSERT_TRUE(TicksUntil([&] { return !m_errors.empty() || m_states.back() == S::auGetResListReq; }));
        EXPECT_EQ(m_states, c.states);
        EXPECT_EQ(m_errors, c.errors);
    }
}

// A run started in a child process, killed mid-download, then started again here.
TEST_F(AutoUpdateMgrTest, DISABLED_ChildRun) {
    // Address and folder come through the environment, because this test runs in a process of its
    // own, started by the test below. It is disabled so that an ordinary run leaves it out.
    const char* base = std::getenv("VOR_PATCH_BASE");
    const char* write = std::getenv("VOR_PATCH_WRITE");
    ASSERT_TRUE(base && write);
    Mgr().SetWritePath(write);
    Mgr().StartAutoUpdate(base, 5.0f, 65536);
    // The condition is never true, so frames go on until the parent kills the process or the frame
    // limit is reached.
    TicksUntil([] { return false; });
}

TEST_F(AutoUpdateMgrTest, KilledRunResumesFromItsProgressFile) {
    std::vector<Res> served{{"a", std::string(5000, 'a')}, {"b", std::string(200000, 'b')}};
    // One download at a time in content order, and the server serves one client at a time:
    // the file that stalls must be the second.
    for (char fill = 'c'; served[1].Content() < served[0].Content(); ++fill) {
        served[1].data.assign(200000, fill);
    }
    const fs::path write = m_root / "killed";
    fs::create_directories(write);
    {
        PatchServer stalled;
        Publish(stalled, "6", served);
        // Sends 70000 of the 200000 bytes and then stalls, so the child is sure to be in the
        // middle of this file when it is killed.
        stalled.Serve("/6/" + served[1].Content(), {200, served[1].data, true, 0, false, 70000});
        const pid_t child = ::fork();
        if (child == 0) {
            ::setenv("VOR_PATCH_BASE", stalled.Base().c_str(), 1);
            ::setenv("VOR_PATCH_WRITE", write.c_str(), 1);
            // The child starts the same program afresh, so it shares no objects or threads with
            // this process; all it gets are the two variables and the filter that selects
            // DISABLED_ChildRun.
            const std::string self = fs::read_symlink("/proc/self/exe").string();
            ::execl(self.c_str(), self.c_str(), "--gtest_also_run_disabled_tests",
                    "--gtest_filter=AutoUpdateMgrTest.DISABLED_ChildRun", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ASSERT_GT(child, 0);
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::error_code ec;
        // While the file does not exist, file_size sets the error code and returns its largest
        // value, which is not below 70000; the error code is checked as well so that the loop goes
        // on waiting.
        while (std::chrono::steady_clock::now() < limit &&
               (fs::file_size(write / served[1].Content(), ec) < 70000 || ec)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // The child records the bytes on a later frame; on a loaded machine that can take a while.
        const auto recorded = [&] {
            AutoUpdateCfgFile progress;
            AutoUpdateCfgItem entry;
            return progress.LoadFromFile((write / "update.txt").string()) &&
                   progress.FindItem(served[1].Content(), entry) && entry.readBytes > 0;
        };
        while (std::chrono::steady_clock::now() < limit && !recorded()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // All bytes the server sent are on disk, however many of them the record has counted so
        // far.
        ASSERT_EQ(fs::file_size(write / served[1].Content()), 70000u);
    }
    AutoUpdateCfgFile record;
    ASSERT_TRUE(record.LoadFromFile((write / "update.txt").string()));
    AutoUpdateCfgItem item;
    ASSERT_TRUE(record.FindItem(served[1].Content(), item));
    EXPECT_GT(item.readBytes, 0);

    PatchServer server;
    Publish(server, "6", served);
    // ExpectInstalled reads below m_write, so it has to point to the folder of the killed run as
    // well.
    m_write = write;
    Mgr().SetWritePath(write.string());
    Mgr().StartAutoUpdate(server.Base(), 5.0f, 65536);
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(m_errors.empty());
    ExpectInstalled(served);
    for (const auto& r : server.Requests()) {
        if (r.target == "/6/" + served[1].Content()) {
            // The second run goes by the saved count and not by the file's length. If the child
            // had recorded fewer than the 70000 bytes on disk, the rest is asked for again and
            // written over them.
            EXPECT_EQ(r.range, "bytes=" + std::to_string(item.readBytes) + "-");
        }
        EXPECT_NE(r.target, "/6/" + served[0].Content()); // done before the kill
    }
    EXPECT_EQ(Read(write / "version.txt"), "res=6\r\nfileList=" + Md5(ListText(served)));
}

} // namespace
} // namespace vor::test
