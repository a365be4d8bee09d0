// The resource update and the version notice states, end to end against a loopback server.
#include "login/sdk/ZtSDK.h"
#include "peers/PatchServer.h"
#include "platform/hook/Hook.h"
#include "tests/update/UpdateFixture.h"
#include "update/GUDownList.h"
#include "update/GUNewAppDownState.h"
#include "update/GUResUpdateState.h"
#include "update/GUTool.h"
#include "update/GUUnZipList.h"
#include "update/GUZipTool.h"
#include "core/files/ZipTool.h"

#include <png.h>

namespace vor::test {
namespace {
namespace fs = std::filesystem;

// A 2 x 1 PNG picture.
std::string TinyPng() {
    // The structure must be zeroed and its version set before libpng's simplified calls will
    // accept it.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 1;
    image.format = PNG_FORMAT_RGBA;
    const uint8_t pixels[8] = {255, 0, 0, 255, 0, 255, 0, 255};
    png_alloc_size_t size = 0;
    // With a null buffer the call stores the needed size and writes no picture. The second call
    // fills a buffer of that size, and the final resize cuts the string to the bytes really
    // written.
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, nullptr);
    std::string out(size, '\0');
    png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0, nullptr);
    out.resize(size);
    return out;
}

// Every test gets a new fixture object and with it its own server, while GUManager is a singleton
// that outlives them. SetUp therefore initialises the manager again and points cdn_url at the
// server of the running test.
class ResUpdateTest : public UpdateTest {
protected:
    void SetUp() override {
        UpdateTest::SetUp();
        Setup(true, 6);
        GUManager::Instance().Init(&GameUpdateCtrl::Default());
        GUManager::Instance().cdn_url = server.Base();
    }
    // An archive served and listed for download and unpack.
    void List(const std::string& name, const Entries& entries) {
        // The name can contain a folder, as in "p/one.zip". It is used in the same form for the
        // archive made here, the served path and the local file, so the three stay in step.
        const fs::path made = Base() / "made" / name;
        MakeZip(made, entries);
        const std::string body = Read(made);
        server.Serve("/" + name, {200, body});
        GUManager& m = GUManager::Instance();
        const std::string local = (Base() / "zip_cache" / name).string();
        // Size and MD5 are taken from the very bytes being served, so the checks after the
        // download pass. Tests that want a failure build their own entry instead.
        m.downOneList.push_back(std::make_shared<GUDownOneFile>(
            server.Base() + name, local, static_cast<int32_t>(body.size()),
            GUTool::md5Bytes(std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size()))));
        // The unpack entry points to the local path the download writes to. That shared path is
        // what links the two lists, so both entries must use the same string.
        m.unOneZipList.push_back(std::make_shared<GUUnOneZip>(local, m.ExternalFilePath(), 0));
    }
    // Enters the state and polls it until it reports the end or the panel shows a tip. The tip has
    // to end the loop as well, because a state that failed does not go on to return true. The poll
    // that finishes is counted too.
    template <class State> int PollsToFinish(State& state, GameUpdatePanel* panel) {
        state.Enter();
        int polls = 0;
        EXPECT_TRUE(FramesUntil([&] {
            ++polls;
            return state.Excute() || panel->view().tip;
        }));
        return polls;
    }
    PatchServer server;
};

// Equal versions and empty lists leave nothing to do. No record file may appear, since no new
// version was installed.
TEST_F(ResUpdateTest, NothingChangedFinishesOnTheSecondPollWithoutARecord) {
    GameUpdatePanel* panel = QuietPanel();
    GUManager::Instance().resVersion = 4;
    GUManager::Instance().version = 4;
    GUResUpdateState state;
    EXPECT_EQ(PollsToFinish(state, panel), 2);
    EXPECT_FALSE(fs::exists(GUManager::Instance().RecordFilePath()));
}

// The offered version 5 differs from the installed 4, so both archives are loaded and then
// unpacked. The record with res_version 5 belongs at the end: written earlier, it would make an
// interrupted update look complete at the next start.
TEST_F(ResUpdateTest, DownloadsUnpacksAndRecordsTheOfferedVersionLast) {
    GameUpdatePanel* panel = QuietPanel();
    GUManager& m = GUManager::Instance();
    m.resVersion = 4;
    m.version = 5;
    List("p/one.zip", {{"a.txt", "A"}});
    List("two.zip", {{"b/b.txt", "B"}});
    GUResUpdateState state;
    PollsToFinish(state, panel);
    EXPECT_EQ(state.state(), GUResUpdateState::State::Finish);
    EXPECT_EQ(Read(Base() / "http_res/a.txt"), "A");
    EXPECT_EQ(Read(Base() / "http_res/b/b.txt"), "B");
    // The folder is named after the offered version, and the lines hold the file names without
    // their folder, in the order of unpacking: "p/one.zip" is noted as one.zip. Two archives with
    // one file name in different folders would give equal lines.
    EXPECT_EQ(Read(Base() / "zip_cache/5/unzip_success_name.txt"), "one.zip\ntwo.zip\n");
    EXPECT_FALSE(fs::exists(Base() / "zip_cache/p/one.zip")) << "unpacked archives are deleted";
    EXPECT_EQ(Read(m.RecordFilePath()), R"({"app_version":"0","res_version":"5"})");
}

// Both versions are 5, so the size of 10 is what starts the update here. The size need not match
// the archive that is really listed.
TEST_F(ResUpdateTest, AListSizeAloneStartsTheUpdateWhichShowsEachStageAndReportsIt) {
    GameUpdatePanel* panel = QuietPanel();
    GUManager& m = GUManager::Instance();
    m.resVersion = 5;
    m.version = 5;
    m.size = 10;
    List("one.zip", {{"a.txt", "A"}});
    std::vector<std::string> nodes;
    // While this object lives, calls to ZtSDK::SetEvent go to the lambda. It keeps just the nodes
    // of the resource update, so reports with other tags do not disturb the exact comparison
    // below.
    hook::Scoped<&ZtSDK::SetEvent> telemetry(
        [&](ZtSDK::eSDKNodeTag tag, int subTag, bool ok, const std::string&, bool, bool, int) {
            if (tag == ZtSDK::eSDKNodeTag::ResUpdate) {
                nodes.push_back(std::to_string(subTag) + (ok ? " ok" : " failed"));
            }
        });
    GUResUpdateState state;
    state.Enter();
    // The first polls are checked one at a time, because each of them shows a fixed stage: 0.1
    // after the first and 0.5 after the second. A loop could run past them unseen.
    EXPECT_FALSE(state.Excute());
    EXPECT_EQ(panel->view().progressTitle, "执行校验文件");
    EXPECT_FLOAT_EQ(panel->view().progressValue, 0.1f);
    EXPECT_FALSE(state.Excute());
    EXPECT_EQ(panel->view().progressTitle, "正在校验文件列表");
    EXPECT_FLOAT_EQ(panel->view().progressValue, 0.5f);
    ASSERT_TRUE(FramesUntil([&] { return state.Excute() || panel->view().tip; }));
    EXPECT_FALSE(panel->view().tip);
    EXPECT_FALSE(panel->view().progress) << "the bar goes once done";
    EXPECT_EQ(Read(Base() / "http_res/a.txt"), "A");
    EXPECT_EQ(Read(Base() / "record.txt"), R"({"app_version":"0","res_version":"5"})");
    // Node 5 reports the download, 6 the unpacking and 0 the finished update. The order matters: 0
    // may follow only when both stages have succeeded.
    EXPECT_EQ(nodes, (std::vector<std::string>{"5 ok", "6 ok", "0 ok"}));
}

// The state has to stop before the first request when the connection is mobile data, and go on
// once the player agrees. The 2 MiB entry is shown as "2.0M", since 2,097,152 divided by 1,048,576
// is 2.
TEST_F(ResUpdateTest, OnMobileDataALargeDownloadAsksOnceThenShowsItsFigures) {
    GameUpdatePanel* panel = QuietPanel();
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    GUManager& m = GUManager::Instance();
    m.resVersion = 4;
    m.version = 5;
    // 2 MiB stated, half of it sent, then nothing.
    PatchServer::Answer half{200, std::string(2 * 1048576, 'x')};
    // The server stops after 1,048,576 of 2,097,152 bytes, so the bar comes to rest at exactly
    // 0.5. The figures can then be checked without racing a download that is still moving.
    half.hangAfter = 1048576;
    server.Serve("/big.zip", half);
    m.downOneList = {std::make_shared<GUDownOneFile>(server.Base() + "big.zip",
                                                     (Base() / "zip_cache/big.zip").string(), 2 * 1048576, "")};
    GUResUpdateState state;
    state.Enter();
    ASSERT_TRUE(FramesUntil([&] {
        state.Excute();
        return panel->view().question;
    }));
    EXPECT_EQ(panel->view().questionText, "需要下载2.0M");
    // Further polls with the question open must neither start the download nor leave the None
    // state.
    for (int i = 0; i < 5; ++i) {
        state.Excute();
        Frame();
    }
    EXPECT_TRUE(server.Requests().empty()) << "nothing loads before the player agrees";
    EXPECT_EQ(state.state(), GUResUpdateState::State::None);
    // Agreeing takes two calls here: the click closes the question in the panel, and
    // HandlerMessage tells the state. The test drives its own state object, so it has to pass the
    // message on itself.
    panel->OnClickUpdateResource(); // closes the question
    state.HandlerMessage();         // what the update button reaches through the controller
    EXPECT_EQ(panel->view().progressTitle, "执行校验文件");
    ASSERT_TRUE(FramesUntil([&] {
        state.Excute();
        return panel->view().progressValue >= 0.5f;
    }));
    EXPECT_FLOAT_EQ(panel->view().progressValue, 0.5f);
    // Comparing rfind at position 0 with 0 tests for a prefix. The rest of the title after the
    // last space is left out, because the test does not fix its text. 0/1 counts finished files,
    // and half of the single file is 1024.0KB.
    EXPECT_EQ(panel->view().progressTitle.rfind("下载文件中 0/1 1024.0KB/2.0M ", 0), 0u) << panel->view().progressTitle;
    EXPECT_FALSE(panel->view().question) << "asked once";
    // One request in total: neither the question nor the stalled transfer made the state ask the
    // server again.
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(ResUpdateTest, UnpackingShowsTheArchivesDoneOverAll) {
    GameUpdatePanel* panel = QuietPanel();
    GUManager& m = GUManager::Instance();
    m.resVersion = 4;
    m.version = 5;
    List("one.zip", {{"a.txt", "A"}});
    List("two.zip", {{"b.txt", "B"}});
    // The second archive waits until the test has seen the bar.
    std::atomic<bool> release{false};
    // The hook replaces GUZipTool::UnZipFile and hands the work to ZipTool, which is not hooked,
    // so it does not call itself. The wait needs unpacking to run on another thread than the
    // polls; on the same thread the flag would never be set. The flag is atomic because both
    // threads use it.
    hook::Scoped<&GUZipTool::UnZipFile> held([&](const std::string& zip, const std::string& dir) {
        while (zip.ends_with("two.zip") && !release.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return ZipTool::UnZipFile(zip, dir);
    });
    // Declared after the hook and the flag, so it is destroyed before them and they outlive its
    // work.
    GUResUpdateState state;
    state.Enter();
    // The result is stored and checked later. An ASSERT here would leave the test before the flag
    // is set, with the unpacking still waiting for it.
    const bool halfWay = FramesUntil([&] {
        state.Excute();
        // The title is part of the condition, because the download stage can show 0.5 or more as
        // well.
        return panel->view().progressTitle == "执行解压文件" && panel->view().progressValue >= 0.5f;
    });
    release = true;
    EXPECT_TRUE(halfWay);
    EXPECT_FLOAT_EQ(panel->view().progressValue, 0.5f) << "one archive of two";
    EXPECT_TRUE(FramesUntil([&] { return state.Excute(); }));
}

// The archives are handled in the order listed: good.zip unpacks and is noted, then bad.zip fails.
// The record is not written, so version 4 stays the installed one, while the note lets the next
// start pass over good.zip.
TEST_F(ResUpdateTest, AFailedUnpackKeepsTheInstalledVersionAndShowsItsTip) {
    GameUpdatePanel* panel = QuietPanel();
    GUManager& m = GUManager::Instance();
    m.resVersion = 4;
    m.version = 5;
    List("good.zip", {{"g.txt", "G"}});
    server.Serve("/bad.zip", {200, "not a zip"});
    const std::string local = (Base() / "zip_cache/bad.zip").string();
    // The size 9 is the length of the served text "not a zip", so the download itself succeeds and
    // the failure comes from the unpacking.
    m.downOneList.push_back(std::make_shared<GUDownOneFile>(server.Base() + "bad.zip", local, 9, ""));
    m.unOneZipList.push_back(std::make_shared<GUUnOneZip>(local, m.ExternalFilePath(), 0));
    GUResUpdateState state;
    PollsToFinish(state, panel);
    EXPECT_EQ(panel->view().tipText, "执行解压失败");
    EXPECT_FALSE(fs::exists(m.RecordFilePath()));
    EXPECT_EQ(Read(Base() / "zip_cache/5/unzip_success_name.txt"), "good.zip\n") << "a restart resumes";
}

// A failure sends one report: node 6, the name of the list's state, Error, and its number 2. The
// state then goes back to None and stays there, so further polls neither retry nor finish.
TEST_F(ResUpdateTest, AFailedUnpackHaltsAndReportsItsListState) {
    GameUpdatePanel* panel = QuietPanel();
    GUManager& m = GUManager::Instance();
    m.resVersion = 4;
    m.version = 5;
    server.Serve("/bad.zip", {200, "not a zip"});
    const std::string local = (Base() / "zip_cache/bad.zip").string();
    m.downOneList = {std::make_shared<GUDownOneFile>(server.Base() + "bad.zip", local, 9, "")};
    m.unOneZipList = {std::make_shared<GUUnOneZip>(local, m.ExternalFilePath(), 0)};
    std::vector<std::string> nodes;
    hook::Scoped<&ZtSDK::SetEvent> telemetry(
        [&](ZtSDK::eSDKNodeTag tag, int subTag, bool ok, const std::string& msg, bool, bool, int code) {
            if (tag == ZtSDK::eSDKNodeTag::ResUpdate && !ok) {
                nodes.push_back(std::to_string(subTag) + " " + msg + " " + std::to_string(code));
            }
        });
    GUResUpdateState state;
    PollsToFinish(state, panel);
    EXPECT_EQ(panel->view().tipText, "执行解压失败");
    EXPECT_EQ(nodes, std::vector<std::string>{"6 error:Error 2"});
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(state.Excute());
        Frame();
    }
    EXPECT_EQ(state.state(), GUResUpdateState::State::None) << "halted until a restart";
}

TEST_F(ResUpdateTest, DownloadFailuresShowTheTipOfTheirKind) {
    struct Case {
        PatchServer::Answer answer;
        std::string md5;
        const char* tip;
    };
    const Case cases[] = {
        {{200, "body"}, "00000000000000000000000000000000", "文件校验失败"},
        {{404, "no"}, "", "执行下载失败"},
        {{.status = 200, .body = "body", .endless = true}, "841a2d689ad86bd1611447453c22c6fc", "执行下载失败"},
    };
    for (const Case& c : cases) {
        // The panel is replaced for each case. PollsToFinish stops as soon as a tip is shown, so a
        // tip left from the case before would end the next one on its first poll.
        DropPanel();
        GameUpdatePanel* panel = QuietPanel();
        GUManager& m = GUManager::Instance();
        m.resVersion = 4;
        m.version = 5;
        // Assigned rather than appended, so the entry of the previous case is gone and the failing
        // file is the single download.
        m.downOneList = {
            std::make_shared<GUDownOneFile>(server.Base() + "x.zip", (Base() / "zip_cache/x.zip").string(), 4, c.md5)};
        server.Serve("/x.zip", c.answer);
        GUResUpdateState state;
        PollsToFinish(state, panel);
        EXPECT_EQ(panel->view().tipText, c.tip);
        EXPECT_FALSE(fs::exists(Base() / "zip_cache/x.zip")) << c.tip;
        EXPECT_FALSE(fs::exists(Base() / "zip_cache/x.zip.part")) << "nothing left to resume: " << c.tip;
    }
}

// Here the cause of a failure has to reach both the player, as the tip, and the telemetry, as name
// and number: MD5Error 3, IOError 4, and Error 2 for the rest. After that the state must stop
// without unpacking what is listed next.
TEST_F(ResUpdateTest, EachDownloadFailureHaltsWithItsTipAndNode) {
    struct Case {
        const char* name;
        PatchServer::Answer answer;
        std::string md5;
        bool blockTheFile; // a folder where the file goes: it cannot be written
        const char* tip;
        const char* node;
    };
    const Case cases[] = {
        {"MD5", {200, "body"}, "00000000000000000000000000000000", false, "文件校验失败", "5 failed error:MD5Error 3"},
        {"write", {200, "body"}, "", true, "资源写入失败", "5 failed error:IOError 4"},
        {"other", {404, "no"}, "", false, "执行下载失败", "5 failed error:Error 2"},
    };
    for (const Case& c : cases) {
        DropPanel();
        GameUpdatePanel* panel = QuietPanel();
        GUManager& m = GUManager::Instance();
        m.resVersion = 4;
        m.version = 5;
        const fs::path local = Base() / "zip_cache" / (std::string(c.name) + ".zip");
        if (c.blockTheFile) {
            // The inner folder makes the one at the file's path non-empty, so a plain remove or
            // rename cannot put a file in its place. The download itself works and the failure
            // comes from writing.
            fs::create_directories(local / "in-the-way");
        }
        m.downOneList = {std::make_shared<GUDownOneFile>(server.Base() + "y.zip", local.string(), 4, c.md5)};
        // List adds a download and an unpack entry. The pop_back below takes the download away
        // again, which leaves y.zip as the single download and u.zip as work still waiting. If the
        // state went on after the failure, this waiting entry is what it would turn to.
        List("u.zip", {{"u.txt", "U"}}); // what would be unpacked next
        m.downOneList.pop_back();
        server.Serve("/y.zip", c.answer);
        std::vector<std::string> nodes;
        hook::Scoped<&ZtSDK::SetEvent> telemetry(
            [&](ZtSDK::eSDKNodeTag tag, int subTag, bool ok, const std::string& msg, bool, bool, int code) {
                if (tag == ZtSDK::eSDKNodeTag::ResUpdate && !ok) {
                    nodes.push_back(std::to_string(subTag) + " failed " + msg + " " + std::to_string(code));
                }
            });
        GUResUpdateState state;
        PollsToFinish(state, panel);
        EXPECT_EQ(panel->view().tipText, c.tip) << c.name;
        // Comparing the whole vector also proves that the failure is reported once and not again
        // on later polls.
        EXPECT_EQ(nodes, std::vector<std::string>{c.node}) << c.name;
        for (int i = 0; i < 10; ++i) {
            state.Excute();
            Frame();
        }
        // Ten more polls have passed by now, so None is where the state stays and not just a step
        // on its way.
        EXPECT_EQ(state.state(), GUResUpdateState::State::None) << c.name << ": halted";
        EXPECT_FALSE(fs::exists(Base() / "http_res/u.txt")) << c.name << ": nothing unpacked";
        // remove_all is needed because the write case leaves a folder with content at this path.
        fs::remove_all(local);
    }
}

// With the check state at -1 the title speaks of verifying files and gives neither file count nor
// total size. Changing it to 1 during the download brings the usual figures on the next poll, so
// the value is read while polling and not just on entry.
TEST_F(ResUpdateTest, TheReviewStateShowsVerifyingInsteadOfTheFigures) {
    GameUpdatePanel* panel = QuietPanel();
    AppConst::SetIsiOSCheckState(-1);
    GUManager& m = GUManager::Instance();
    m.version = 5;
    // The answer keeps the single download from finishing, so the state is still DownLoading when
    // the two titles are compared.
    server.Serve("/hang.zip", {200, "x", true, 0, true});
    m.downOneList = {
        std::make_shared<GUDownOneFile>(server.Base() + "hang.zip", (Base() / "zip_cache/h.zip").string(), 1, "")};
    GUResUpdateState state;
    state.Enter();
    for (int i = 0; i < 4; ++i) {
        state.Excute();
        Frame();
    }
    EXPECT_EQ(state.state(), GUResUpdateState::State::DownLoading);
    EXPECT_EQ(panel->view().progressTitle, "校验文件中(0 KB)");
    AppConst::SetIsiOSCheckState(1);
    state.Excute();
    EXPECT_EQ(panel->view().progressTitle.rfind("下载文件中 0/1 0B/1B ", 0), 0u) << panel->view().progressTitle;
}

// TEST_F takes the suite name from the fixture class. The empty subclass gives the notice tests a
// suite of their own with the same server, manager and helpers.
class NewAppDownTest : public ResUpdateTest {};

TEST_F(NewAppDownTest, NoNewPackageSkipsTheStateOnItsFirstPoll) {
    GUNewAppDownState state;
    EXPECT_EQ(PollsToFinish(state, QuietPanel()), 2) << "CheckNewVersion, then Finish";
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(NewAppDownTest, FetchesTheNoticeOnceAndShowsOnePagePerPicture) {
    GameUpdatePanel* panel = QuietPanel();
    GUManager& m = GUManager::Instance();
    m.update_type = GUManager::eClientUpdateType::option;
    m.notice_file_name = "n1.zip";
    const fs::path made = Base() / "made/n1.zip";
    MakeZip(made,
            {{"notice/notice.txt",
              R"({"Version":"2","Content":"new!","Link":[{"path":"a.png"},{"path":"../x.png"},{"path":"b.png"}]})"},
             {"notice/a.png", TinyPng()},
             {"notice/b.png", "\x89PNG broken"}});
    // Started before the state runs, so that the messages written while the pages are built are
    // caught.
    log::Capture capture;
    server.Serve("/n1.zip", {200, Read(made)});
    GUNewAppDownState state;
    state.Enter();
    ASSERT_TRUE(FramesUntil([&] {
        state.Excute();
        return panel->view().newVersion;
    }));
    EXPECT_EQ(panel->view().pages, 3) << "a text page and two pictures; the bad name is skipped";
    EXPECT_EQ(panel->view().pageTexts.front(), "\r\nnew!");
    EXPECT_EQ(panel->view().pictureSizes, (std::vector<std::pair<int, int>>{{2, 1}, {0, 0}}));
    EXPECT_TRUE(capture.Contains("version page error "));
    EXPECT_TRUE(capture.Contains("picture name \"../x.png\" skipped"));
    // An optional update can be put off: the later button is shown and the exit button is not.
    EXPECT_TRUE(panel->view().lateShown);
    EXPECT_FALSE(panel->view().exitShown);
    EXPECT_TRUE(panel->view().rightShown);
    panel->OnClickLeft();
    EXPECT_EQ(panel->view().curUpdatePageIndex, 0) << "left on the first page stays";
    // Four clicks on three pages: the index goes from 0 to 1 to 2 and then stays, and the right
    // arrow is hidden on the last page.
    for (int i = 0; i < 4; ++i) {
        panel->OnClickRight();
    }
    EXPECT_EQ(panel->view().curUpdatePageIndex, 2) << "right on the last page stays";
    EXPECT_FALSE(panel->view().rightShown);
    panel->OnClickVersionLate();
    EXPECT_FALSE(panel->view().newVersion);

    // Shown again from disk: nothing fetched.
    const std::size_t requests = server.Requests().size();
    DropPanel();
    GameUpdatePanel* again = QuietPanel();
    // A new state and a new panel carry nothing over, so the notice shown now comes from what the
    // first run left on disk. The unchanged request count shows that the archive was not asked for
    // again.
    GUNewAppDownState second;
    second.Enter();
    ASSERT_TRUE(FramesUntil([&] {
        second.Excute();
        return again->view().newVersion;
    }));
    EXPECT_EQ(server.Requests().size(), requests);
    EXPECT_TRUE(again->view().lateShown);
}

// The notice has a download list of its own, and when it fails the state shows the tip and goes
// back to None, even for a forced update.
TEST_F(NewAppDownTest, AFailedNoticeDownloadShowsItsTip) {
    GameUpdatePanel* panel = QuietPanel();
    GUManager& m = GUManager::Instance();
    m.update_type = GUManager::eClientUpdateType::Force;
    server.Serve("/notice.zip", {404, "no"});
    std::vector<std::string> nodes;
    // This hook keeps every tag, unlike most in this file, so the comparison at the end also shows
    // that no other event was sent.
    hook::Scoped<&ZtSDK::SetEvent> telemetry(
        [&](ZtSDK::eSDKNodeTag tag, int subTag, bool ok, const std::string& msg, bool, bool, int code) {
            nodes.push_back(std::to_string(static_cast<int>(tag)) + "/" + std::to_string(subTag) + " " +
                            (ok ? "ok " : "failed ") + msg + " " + std::to_string(code));
        });
    GUNewAppDownState state;
    PollsToFinish(state, panel);
    EXPECT_EQ(panel->view().tipText, "执行下载失败");
    EXPECT_EQ(state.state(), GUNewAppDownState::State::None);
    // The list failed with Error (2); the node names the state's own step and its number.
    EXPECT_EQ(nodes, std::vector<std::string>{"4/1 failed error:DownFinish 4"});
}

// Follows the notice through its whole life: the bar during download and unpacking, the pages,
// then the buttons with their reports. Node 1 stands for the download, 2 for the unpacking, 3 for
// the update button and 4 for the later button.
TEST_F(NewAppDownTest, TheNoticeShowsItsStagesAndButtonsAndReportsThem) {
    GameUpdatePanel* panel = QuietPanel();
    GUManager& m = GUManager::Instance();
    m.update_type = GUManager::eClientUpdateType::option;
    m.client_pakeage_url = "http://store/app";
    m.notice_file_name = "n2.zip";
    const fs::path made = Base() / "made/n2.zip";
    MakeZip(made, {{"notice/notice.txt", R"({"Version":"2","Content":"c","Link":[{"path":"a.png"},{"path":"b.png"}]})"},
                   {"notice/a.png", TinyPng()},
                   {"notice/b.png", TinyPng()}});
    server.Serve("/n2.zip", {200, Read(made)});
    std::vector<std::string> nodes;
    hook::Scoped<&ZtSDK::SetEvent> telemetry(
        [&](ZtSDK::eSDKNodeTag tag, int subTag, bool ok, const std::string& msg, bool, bool, int) {
            if (tag == ZtSDK::eSDKNodeTag::ResUpdate) {
                nodes.push_back(std::to_string(subTag) + (ok ? " ok " : " failed ") + msg);
            }
        });
    std::vector<std::pair<std::string, float>> bars; // each bar shown, as it changes
    GUNewAppDownState state;
    state.Enter();
    ASSERT_TRUE(FramesUntil([&] {
        state.Excute();
        const auto& v = panel->view();
        // A bar is stored when its title or value differs from the last one stored. Repeated polls
        // of one stage therefore leave a single entry, and the list can be compared exactly
        // however many frames a stage takes.
        if (v.progress && (bars.empty() || bars.back() != std::pair(v.progressTitle, v.progressValue))) {
            bars.emplace_back(v.progressTitle, v.progressValue);
        }
        return v.newVersion;
    }));
    EXPECT_EQ(bars, (std::vector<std::pair<std::string, float>>{{"正在更新公告数据", 0.7f}, {"正在更新公告数据", 0.98f}}));
    EXPECT_FALSE(panel->view().progress) << "the notice hides the bar";
    EXPECT_FLOAT_EQ(panel->view().progressValue, 0.0f);
    EXPECT_EQ(nodes, (std::vector<std::string>{"1 ok ", "2 ok "}));
    EXPECT_FALSE(state.Excute()) << "the notice waits for the player";
    EXPECT_TRUE(fs::exists(Base() / "zip_cache/n2.zip")) << "the archive stays where it was downloaded";
    // The folder n2 is the archive's name without its extension, so notices with different archive
    // names do not overwrite one another.
    EXPECT_TRUE(fs::is_regular_file(Base() / "http_res/Notice/n2/notice/notice.txt")) << "unpacked in its folder";

    nodes.clear();
    // The update button reports node 3 and then 0, and opens client_pakeage_url. The text "Force:"
    // belongs to the button: it is sent here although update_type is option.
    panel->OnClickVersionUpdate();
    EXPECT_EQ(nodes, (std::vector<std::string>{"3 ok Force:" + std::to_string(AppConst::GameVersion()), "0 ok "}));
    ASSERT_FALSE(engine::Application::openedURLs().empty());
    EXPECT_EQ(engine::Application::openedURLs().back(), "http://store/app");
    nodes.clear();
    // The later button still works after the update button, so opening the store page does not use
    // up the notice.
    panel->OnClickVersionLate();
    EXPECT_EQ(nodes, (std::vector<std::string>{"4 ok Late:" + std::to_string(AppConst::GameVersion())}));
    // A state that was never entered is enough to show that the message alone moves it to Finish.
    GUNewAppDownState other;
    other.HandlerMessage();
    EXPECT_EQ(other.state(), GUNewAppDownState::State::Finish) << "a button message finishes the notice too";
    state.ForceFinish(); // what the late button reaches through the controller
    EXPECT_TRUE(state.Excute());
    EXPECT_FALSE(panel->view().progress);
    EXPECT_FLOAT_EQ(panel->view().progressValue, 1.0f) << "finished: the bar hidden at 1";
}

// Setup is called again with false, in place of the true from SetUp. The switch outranks even a
// forced update, and the state ends on its first poll instead of its second.
TEST_F(NewAppDownTest, WithTheUpdateSwitchedOffThereIsNoNotice) {
    Setup(false, 6);
    GUManager::Instance().update_type = GUManager::eClientUpdateType::Force;
    GUNewAppDownState state;
    EXPECT_EQ(PollsToFinish(state, QuietPanel()), 1);
    EXPECT_TRUE(server.Requests().empty());
}

// The download succeeds and the unpacking fails, so the report carries node 2 and the list's
// number 2. The notice must not open, since there are no pages to build.
TEST_F(NewAppDownTest, ANoticeThatDoesNotUnpackHaltsWithItsTipAndNode) {
    GameUpdatePanel* panel = QuietPanel();
    GUManager& m = GUManager::Instance();
    m.update_type = GUManager::eClientUpdateType::Force;
    m.notice_file_name = "n3.zip";
    server.Serve("/n3.zip", {200, "not a zip"});
    std::vector<std::string> nodes;
    hook::Scoped<&ZtSDK::SetEvent> telemetry(
        [&](ZtSDK::eSDKNodeTag tag, int subTag, bool ok, const std::string& msg, bool, bool, int code) {
            if (tag == ZtSDK::eSDKNodeTag::ResUpdate && !ok) {
                nodes.push_back(std::to_string(subTag) + " " + msg + " " + std::to_string(code));
            }
        });
    GUNewAppDownState state;
    PollsToFinish(state, panel);
    EXPECT_EQ(panel->view().tipText, "执行解压失败");
    EXPECT_EQ(nodes, std::vector<std::string>{"2 error:Error 2"});
    EXPECT_FALSE(panel->view().newVersion);
}

// The archive unpacks without error but lacks notice/notice.txt. The failure is reported under
// node 1 with the full path looked for, and the notice opens all the same, so the player can still
// reach the update buttons.
TEST_F(NewAppDownTest, ANoticeWithoutItsFileIsReportedWithThePath) {
    GameUpdatePanel* panel = QuietPanel();
    GUManager& m = GUManager::Instance();
    m.update_type = GUManager::eClientUpdateType::option;
    m.notice_file_name = "n4.zip";
    const fs::path made = Base() / "made/n4.zip";
    MakeZip(made, {{"notice/other.txt", "x"}});
    server.Serve("/n4.zip", {200, Read(made)});
    std::vector<std::string> nodes;
    hook::Scoped<&ZtSDK::SetEvent> telemetry(
        [&](ZtSDK::eSDKNodeTag tag, int subTag, bool ok, const std::string& msg, bool, bool, int) {
            if (tag == ZtSDK::eSDKNodeTag::ResUpdate && !ok) {
                nodes.push_back(std::to_string(subTag) + " " + msg);
            }
        });
    GUNewAppDownState state;
    state.Enter();
    ASSERT_TRUE(FramesUntil([&] {
        state.Excute();
        return panel->view().newVersion;
    }));
    EXPECT_EQ(nodes, std::vector<std::string>{"1 error: path not found " + m.UnZipRootPath() + "/notice/notice.txt"});
    EXPECT_EQ(panel->view().pages, 0) << "no pages, the buttons stay";
}

} // namespace
} // namespace vor::test
