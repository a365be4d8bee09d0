// The copy of the packaged scripts, the update panel's texts and click guard, and the sample
// package's script list against its scripts.
#include "platform/engine/assets/Resources.h"
#include "platform/engine/assets/TextAsset.h"
#include "tests/update/UpdateFixture.h"
#include "update/CopyMechine.h"
#include "update/GUTool.h"

#include <set>

namespace vor::test {
namespace {
namespace fs = std::filesystem;

// Tests drive the copy step directly, one Excute per poll, without running frames. The package is
// written under Content() and the results are read back under Base().
class CopyTest : public UpdateTest {
protected:
    void SetUp() override {
        UpdateTest::SetUp();
        // Resource update off and packaged version 7. The cases compare their recorded versions
        // with this 7, and a finished copy records it.
        Setup(false, 7);
        ctrl.InitView(QuietPanel());
    }
    // Enters the step and counts the calls of Excute up to and including the one that returns
    // true, so 1 means done at the first call. It gives -1 after 1000 polls, so a step that hangs
    // fails the test instead of blocking it.
    int PollsToFinish(Login::CopyMechine& copy) {
        copy.Enter();
        for (int poll = 1; poll <= 1000; ++poll) {
            if (copy.Excute()) {
                return poll;
            }
        }
        return -1;
    }
    void WriteList(const std::string& text, bool encipher = false) {
        const fs::path path = Content() / "files.txt";
        if (encipher) {
            // The file's own path goes into the cipher call along with the bytes, as it does for
            // setup.xml below.
            WriteBytes(
                path, DataEncrypt::EncryptTool::Encrypt(std::vector<uint8_t>(text.begin(), text.end()), path.string()));
        } else {
            Write(path, text);
        }
    }
    // A member rather than a local, so it outlives the copy steps in the test bodies, which hold a
    // pointer to it.
    GameUpdateCtrl ctrl;
};

TEST_F(CopyTest, CopiesEveryListedFileOnceAndRecordsTheVersion) {
    Write(Content() / "lua/Main.lua", "main");
    Write(Content() / "lua/Logic/A.lua", "a");
    // One list with four special entries besides the plain file: a nested folder, a file missing
    // from the package, a path leading out of the target folder, and an empty line.
    WriteList("lua/Main.lua|m1\nlua/Logic/A.lua|m2\nlua/Gone.lua|m3\n../outside.txt|m4\n\n");
    Write(Base() / "http_res/data/lua/Gone.lua", "stale");
    Login::CopyMechine copy(&ctrl);
    // Two polls is what a skipped copy takes, so more than 2 means that the copy ran.
    EXPECT_GT(PollsToFinish(copy), 2);
    EXPECT_EQ(Read(Base() / "http_res/data/lua/Main.lua"), "main");
    EXPECT_EQ(Read(Base() / "http_res/data/lua/Logic/A.lua"), "a");
    EXPECT_FALSE(fs::exists(Base() / "http_res/data/lua/Gone.lua")) << "a missing source deletes the target";
    // Joined to http_res/data, the entry "../outside.txt" would land here.
    EXPECT_FALSE(fs::exists(Base() / "http_res/outside.txt"));
    // The written list keeps the entries whose files were not copied; what it drops is the empty
    // line.
    EXPECT_EQ(Read(Base() / "http_res/data/files.txt"),
              "lua/Main.lua|m1\nlua/Logic/A.lua|m2\nlua/Gone.lua|m3\n../outside.txt|m4\n");
    EXPECT_EQ(Read(Base() / "Version.txt"), "7");
}

TEST_F(CopyTest, ProgressCountsOnlyLongLinesButDividesByAll) {
    Write(Content() / "a.txt", "a");
    // Three lines: "a.txt|1", the two-character "ab" and an empty one. One of them is copied, so
    // the bar stands at 1/3 after the first file.
    WriteList("a.txt|1\nab\n\n");
    Login::CopyMechine copy(&ctrl);
    copy.Enter();
    copy.Excute(); // check
    copy.Excute(); // copy begins
    copy.Excute(); // the first file
    // The divisor counts every line, the short ones too.
    EXPECT_EQ(QuietPanel()->view().progressTitle, "执行资源复制(1/3)");
    EXPECT_FLOAT_EQ(QuietPanel()->view().progressValue, 1.0f / 3.0f);
    // The loop body is empty because the condition does the polling; ten polls at most.
    for (int poll = 0; poll < 10 && !copy.Excute(); ++poll) {
    }
    EXPECT_EQ(Read(Base() / "http_res/data/files.txt"), "a.txt|1\n") << "the two-character line is skipped";
}

TEST_F(CopyTest, SkipsTheCopyForTheSameOrANewerVersion) {
    struct Case {
        const char* version;
        bool copies;
    };
    // Against the packaged 7, "7" and "8" skip the copy and "6" starts it. "seven" is no number
    // and is treated like an outdated record.
    for (const Case& c : {Case{"7", false}, Case{"8", false}, Case{"6", true}, Case{"seven", true}}) {
        Write(Content() / "a.txt", "a");
        WriteList("a.txt|1\n");
        // An earlier case may have copied a.txt already, so the target is cleared to make its
        // presence speak for this case alone.
        fs::remove_all(Base() / "http_res");
        Write(Base() / "Version.txt", c.version);
        Login::CopyMechine copy(&ctrl);
        const int polls = PollsToFinish(copy);
        EXPECT_EQ(fs::exists(Base() / "http_res/data/a.txt"), c.copies) << c.version;
        if (!c.copies) {
            // One poll for the check and one to finish.
            EXPECT_EQ(polls, 2) << c.version;
        }
        // A skipped copy leaves the record alone: "8" stays "8" and is not lowered to 7.
        EXPECT_EQ(Read(Base() / "Version.txt"), c.copies ? "7" : c.version) << c.version;
    }
}

TEST_F(CopyTest, AnEncipheredListIsDecipheredAndResourceUpdateOnSkipsEverything) {
    Write(Content() / "a.txt", "a");
    Setup(false, 7);
    const std::string xml = "<Setup><Public encry=\"true\" game_version=\"7\"/></Setup>";
    const auto setup = Content() / "setup.xml";
    WriteBytes(setup, DataEncrypt::EncryptTool::Encrypt(std::vector<uint8_t>(xml.begin(), xml.end()), setup.string()));
    AppConst::InitSetupConfig(true);
    // Asserted because the rest depends on it: the list is written enciphered next, and this
    // setting is what says so.
    ASSERT_TRUE(AppConst::Encry());
    WriteList("a.txt|1\n", true);
    Login::CopyMechine copy(&ctrl);
    PollsToFinish(copy);
    EXPECT_EQ(Read(Base() / "http_res/data/a.txt"), "a");

    // Version 9 is above the 7 of the first half, so a copy would be due by version. The step
    // still ends at its first poll because the resource update is on.
    Setup(true, 9);
    fs::remove_all(Base() / "http_res");
    Login::CopyMechine skipped(&ctrl);
    EXPECT_EQ(PollsToFinish(skipped), 1);
    EXPECT_FALSE(fs::exists(Base() / "http_res"));
}

TEST_F(CopyTest, ShowsEachStepAndForgetsTheListOnExit) {
    Write(Content() / "a.txt", "a");
    Write(Content() / "b.txt", "b");
    // No newline at the end, and the last line still counts: two files, giving 1/2 and 2/2.
    WriteList("a.txt|1\nb.txt|2");
    Write(Base() / "Version.txt", "6");
    Write(Base() / "http_res/data/files.txt", "old list");
    // Held by reference, so the checks below see the panel change without fetching the view again.
    const GameUpdatePanel::View& view = QuietPanel()->view();
    Login::CopyMechine copy(&ctrl);
    copy.Enter();
    EXPECT_FALSE(copy.Excute());
    EXPECT_EQ(view.progressTitle, "执行资源复制检查");
    EXPECT_EQ(view.progressValue, 0.0f);
    EXPECT_FALSE(fs::exists(Base() / "Version.txt")) << "an older record goes";
    EXPECT_FALSE(fs::exists(Base() / "http_res/data/files.txt")) << "with the old copy list";
    EXPECT_TRUE(copy.isNeedCopy);
    EXPECT_FALSE(copy.Excute());
    EXPECT_EQ(view.progressTitle, "执行资源复制");
    EXPECT_EQ(view.progressValue, 0.0f);
    const std::pair<const char*, float> steps[] = {{"执行资源复制(1/2)", 0.5f}, {"执行资源复制(2/2)", 1.0f}};
    for (const auto& [title, value] : steps) {
        EXPECT_FALSE(copy.Excute());
        EXPECT_EQ(view.progressTitle, title);
        EXPECT_FLOAT_EQ(view.progressValue, value);
    }
    // With two files the step takes six polls: the check, the start, one for each file, this one,
    // and the one that returns true and hides the bar.
    EXPECT_FALSE(copy.Excute()); // the list and the record are written
    EXPECT_TRUE(view.progress);
    EXPECT_TRUE(copy.Excute());
    EXPECT_FALSE(view.progress) << "the finished step hides the bar";
    EXPECT_EQ(Read(Base() / "http_res/data/b.txt"), "b");
    copy.Exit();
    EXPECT_FALSE(copy.isNeedCopy);
    // Entered again, the step checks again.
    copy.Enter();
    // The record now says 7, so the second run takes the short way of two polls.
    EXPECT_FALSE(copy.Excute());
    EXPECT_TRUE(copy.Excute());

    // An empty packaged list: nothing to copy, the record written all the same.
    WriteList("");
    // With the 7 still on record, the check would skip the copy for the version and say nothing
    // about the empty list.
    fs::remove(Base() / "Version.txt");
    Login::CopyMechine empty(&ctrl);
    empty.Enter();
    empty.Excute();
    EXPECT_FALSE(empty.isNeedCopy);
    // PollsToFinish calls Enter again, so the step starts over from its check.
    EXPECT_GT(PollsToFinish(empty), 0);
    EXPECT_EQ(Read(Base() / "Version.txt"), "7");
}

class PanelTest : public UpdateTest {};

TEST_F(PanelTest, ReviewStateTexts) {
    GameUpdateCtrl ctrl;
    ctrl.InitView(QuietPanel());
    // With 0 the question shows 0 KB although 12.34 is passed in; with 1 the same number appears
    // with one decimal, as 12.3M.
    AppConst::SetIsiOSCheckState(0);
    ctrl.ActionVerifyFiles();
    EXPECT_EQ(QuietPanel()->view().progressTitle, "执行校验文件(0 KB)");
    ctrl.ActionResourceUpdate(12.34f);
    EXPECT_EQ(QuietPanel()->view().questionText, "无须下载(0 KB)");
    AppConst::SetIsiOSCheckState(1);
    ctrl.ActionResourceUpdate(12.34f);
    EXPECT_EQ(QuietPanel()->view().questionText, "需要下载12.3M");
}

TEST_F(PanelTest, TheVersionLabelShowsTheRecordFromTheUpdateStepAndTheOfferedVersionAboveZero) {
    Setup(true, 5);
    // The record is on disk before the panel exists, yet the label starts with zeros: reading it
    // is the work of the update step, awaited below.
    GUTool::WriteTxt(GUManager::Instance().RecordFilePath(), R"({"app_version":"5","res_version":"21"})");
    GameUpdatePanel* panel = Panel();
    EXPECT_EQ(panel->view().versionText, "BuildVer:0\nAppVer:0\nResVer:0") << "at creation";
    ASSERT_TRUE(FramesUntil([] { return GUManager::Instance().CurrentState() != nullptr; }));
    EXPECT_EQ(panel->view().versionText, "BuildVer:0\nAppVer:5\nResVer:21") << "the update step read the record";
    panel->SetEnabled(false);
    const std::pair<int64_t, const char*> offered[] = {
        {-1, "BuildVer:0\nAppVer:5\nResVer:21"},
        {0, "BuildVer:0\nAppVer:5\nResVer:21"},
        {1, "BuildVer:0\nAppVer:5\nResVer:21\nTResVer:1"},
    };
    for (const auto& [version, text] : offered) {
        GUManager::Instance().version = version;
        panel->ShowVersion();
        EXPECT_EQ(panel->view().versionText, text) << version;
    }
    // The asset ends with a newline, which must not reach the label. TResVer stays at 1 because
    // the loop's last round left that version set.
    engine::Resources::AddAsset("build_number", std::make_unique<engine::TextAsset>("build_number", "812\n"));
    panel->ShowVersion();
    EXPECT_EQ(panel->view().versionText, "BuildVer:812\nAppVer:5\nResVer:21\nTResVer:1");
}

TEST_F(PanelTest, TwoQuickTapsRestartOnce) {
    GameUpdatePanel* panel = Panel();
    for (int i = 0; i < 3; ++i) {
        Frame(); // the controller starts
    }
    panel->ShowTip("t");
    panel->OnClickTipExit();
    EXPECT_FALSE(panel->view().tip) << "the first tap restarts";
    // The tip is opened again to give the second tap something to close; its staying open is the
    // proof that the tap was dropped.
    panel->ShowTip("t");
    panel->OnClickTipExit();
    EXPECT_TRUE(panel->view().tip) << "a tap within 0.5 s is ignored";
    std::this_thread::sleep_for(std::chrono::milliseconds(510)); // the guard reads real time
    panel->OnClickTipExit();
    EXPECT_FALSE(panel->view().tip);
}

TEST_F(PanelTest, WithoutAPlayerABoxEndsTheRunAtTheNextTick) {
    // In this mode a panel that waits for a press ends the run, since no one is there to press.
    GameUpdatePanel::quitWhenWaitingForPress = true;
    GameUpdatePanel* panel = Panel();
    panel->SetProgress(true);
    Frame();
    EXPECT_FALSE(engine::Application::isQuitting()) << "a progress bar needs nobody";
    panel->ShowTip("t");
    EXPECT_FALSE(engine::Application::isQuitting()) << "not from inside the step that asked";
    Frame();
    EXPECT_TRUE(engine::Application::isQuitting());
    // A non-zero code, so whoever started the program can tell this end from a normal one.
    EXPECT_EQ(engine::Application::exitCode(), 1);
}

// A plain TEST without the fixture: it reads the data folder of the source tree, not a package
// built for the test.
TEST(SamplePackage, TheScriptListNamesEverySampleScriptWithItsMd5) {
    const fs::path data = fs::path(VOR_SOURCE_DIR) / "data";
    std::ifstream in(data / "files.txt");
    std::set<std::string> listed;
    std::string line;
    while (std::getline(in, line)) {
        const auto bar = line.find('|');
        ASSERT_NE(bar, std::string::npos) << line;
        const std::string path = line.substr(0, bar);
        // Binary mode, so the sum covers the exact bytes on disk.
        std::ifstream file(data / path, std::ios::binary);
        const std::string body((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(line.substr(bar + 1),
                  GUTool::md5Bytes(std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size())))
            << path;
        listed.insert(path);
    }
    std::set<std::string> scripts;
    for (const auto& entry : fs::recursive_directory_iterator(data / "lua")) {
        if (entry.is_regular_file()) {
            // Relative to the data folder and with forward slashes, the form in which the list
            // writes its paths.
            scripts.insert(fs::relative(entry.path(), data).generic_string());
        }
    }
    // Comparing whole sets catches both a script that the list forgot and a listed path that is
    // not a script under lua.
    EXPECT_EQ(listed, scripts);
}

} // namespace
} // namespace vor::test
