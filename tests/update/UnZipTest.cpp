// Unpacking on the worker: the archive list with its retries and names file, and the packaged
// archive state.
#include "core/files/ZipTool.h"
#include "login/sdk/ZtSDK.h"
#include "platform/hook/Hook.h"
#include "tests/update/UpdateFixture.h"
#include "update/GUClientResState.h"
#include "update/GUUnZipList.h"
#include "update/GUZipTool.h"

#include <regex>

namespace vor::test {
namespace {
namespace fs = std::filesystem;

// Unpacks real and scripted archives in two ways: through a GUUnZipList, whose jobs run on the
// GUThreadManager worker and report once at the end, and through GUClientResState, polled until
// the packaged archive is handled. Some tests call GUZipTool directly for its results, where
// nullopt means success and a string describes the error. UnZipTest starts the worker in SetUp,
// because a list needs it running before it begins; ClientResTest does not, so its unpacking tests
// start it themselves or through GUManager::Init. Where timing or failures matter, a hook replaces
// GUZipTool::UnZipFile.
class UnZipTest : public UpdateTest {
protected:
    void SetUp() override {
        UpdateTest::SetUp();
        GUThreadManager::Instance().Start();
    }
    std::shared_ptr<GUUnZipList> RunList(std::vector<std::shared_ptr<GUUnOneZip>> jobs,
                                         std::optional<std::string> record) {
        auto list = MakeUnZipList(std::move(jobs), std::move(record));
        // Atomic because the report is made on the worker while this thread polls the count.
        std::atomic<int> finishes{0};
        list->BeginUnZipList([&] { ++finishes; });
        EXPECT_TRUE(FramesUntil([&] { return finishes.load() > 0; }));
        // The callback refers to the local counter, so the worker must be stopped before this
        // method returns. Stopping it first also makes the count below final, which shows a second
        // report as well as a missing one.
        GUThreadManager::Instance().Destory(); // nothing runs after the report
        EXPECT_EQ(finishes.load(), 1);
        return list;
    }
};

TEST_F(UnZipTest, UnpacksEachArchiveRecordsItsNameAndDeletesIt) {
    log::Capture capture;
    const fs::path zips = Base() / "zip_cache";
    const fs::path out = Base() / "http_res";
    // Four kinds of entry in one archive: a folder, a name with a leading slash, a plain file and
    // a path that climbs out of the target.
    MakeZip(zips / "a.zip", {{"dir/", ""}, {"/rooted/one.txt", "1"}, {"dir/two.txt", "22"}, {"../evil.txt", "x"}});
    MakeZip(zips / "sub/b.zip", {{"three.txt", "333"}});
    // The folder "9" does not exist yet, so writing the record has to create it.
    const std::string record = (zips / "9/unzip_success_name.txt").string();
    auto list = RunList({std::make_shared<GUUnOneZip>((zips / "a.zip").string(), out.string(), 10),
                         std::make_shared<GUUnOneZip>((zips / "sub/b.zip").string(), out.string(), 30)},
                        record);
    EXPECT_EQ(list->state(), GUUnZipList::State::Success);
    EXPECT_EQ(list->haveUnZipCount(), 2);
    // The sum of the sizes given to the jobs, 10 + 30, and not of the bytes on disk.
    EXPECT_EQ(list->haveUnZipSize(), 40);
    EXPECT_TRUE(fs::is_directory(out / "dir"));
    EXPECT_EQ(Read(out / "rooted/one.txt"), "1") << "a leading slash lands below the target";
    EXPECT_EQ(Read(out / "dir/two.txt"), "22");
    EXPECT_EQ(Read(out / "three.txt"), "333");
    EXPECT_FALSE(fs::exists(Base() / "evil.txt")) << "a traversing entry is skipped";
    // The skipped entry is logged as an error, yet the archive still counts as unpacked and the
    // list as a success.
    EXPECT_EQ(capture.Errors(),
              std::vector<std::string>{"ZipTool.UnZipFile : unsafe entry skipped in " + (zips / "a.zip").string() +
                                       ": ../evil.txt (outside the target)"});
    // The record holds bare file names in the order of the list: "sub/b.zip" is written as
    // "b.zip".
    EXPECT_EQ(Read(record), "a.zip\nb.zip\n");
    EXPECT_FALSE(fs::exists(zips / "a.zip"));
    EXPECT_FALSE(fs::exists(zips / "sub/b.zip"));
}

TEST_F(UnZipTest, ABrokenArchiveIsTriedThreeTimesThenTheListFailsAndKeepsIt) {
    log::Capture capture;
    const fs::path zip = Base() / "zip_cache/bad.zip";
    Write(zip, "not a zip archive");
    const std::string record = (Base() / "zip_cache/1/unzip_success_name.txt").string();
    auto list = RunList({std::make_shared<GUUnOneZip>(zip.string(), (Base() / "http_res").string(), 5)}, record);
    EXPECT_EQ(list->state(), GUUnZipList::State::Error);
    std::size_t attempts = 0;
    for (const auto& line : capture.Errors()) {
        // Only the fixed start of the line is matched; the result in the parentheses is left open.
        // Each failed attempt logs one such line.
        attempts += line.find("!!!!!!!!!!解压出错 name bad.zip result (") != std::string::npos;
    }
    EXPECT_EQ(attempts, 3u);
    EXPECT_TRUE(fs::exists(zip));
    // Nothing was unpacked, so not even an empty record may appear, and the archive stays on disk.
    EXPECT_FALSE(fs::exists(record));
}

// The update log gets one success line per unpacked archive, with its time and the wall clock,
// and nothing for an archive that failed.
TEST_F(UnZipTest, TheLogLineNamesOnlyASuccessfulUnpack) {
    log::Capture capture;
    // The switch is static and outlives the test, so it is turned off again once the jobs are
    // done.
    GUManager::isLog = true;
    const fs::path zips = Base() / "zip_cache";
    MakeZip(zips / "good.zip", {{"one.txt", "1"}});
    Write(zips / "bad.zip", "not a zip archive");
    for (const char* name : {"good.zip", "bad.zip"}) {
        GUUnOneZip job((zips / name).string(), (Base() / "http_res").string(), 1);
        // Called directly, the job runs without a list around it: one attempt, no retries and no
        // record.
        job.BeginUnOneZip({});
    }
    GUManager::isLog = false;
    const std::string log = Read(Base() / "update_log.txt");
    const std::regex line(R"(解压成功 good\.zip 解压时间 [0-9.]+s 解压时的系统时间 \d{4}-\d\d-\d\d \d\d:\d\d:\d\d\n)");
    // regex_match must cover the whole log, so a line for bad.zip, or a second one for good.zip,
    // would fail it. The duration and the clock are matched by shape only, since they differ on
    // each run.
    EXPECT_TRUE(std::regex_match(log, line)) << log;
}

// The archive goes only once its name is in the record: a record that cannot be appended to
// (here a folder in its place) keeps the archive, so the next run unpacks it again.
TEST_F(UnZipTest, AnArchiveWhoseNameCannotBeRecordedIsKept) {
    const fs::path zip = Base() / "zip_cache/kept.zip";
    MakeZip(zip, {{"one.txt", "1"}});
    const fs::path record = Base() / "zip_cache/1/unzip_success_name.txt";
    // A folder at the record's own path makes opening it as a file fail, whatever rights the test
    // runs with.
    fs::create_directories(record);
    auto list =
        RunList({std::make_shared<GUUnOneZip>(zip.string(), (Base() / "http_res").string(), 1)}, record.string());
    // The missing record does not turn the list into an error: the files are out, and only the
    // deletion is held back.
    EXPECT_EQ(list->state(), GUUnZipList::State::Success);
    EXPECT_EQ(Read(Base() / "http_res/one.txt"), "1");
    EXPECT_TRUE(fs::exists(zip));
}

TEST_F(UnZipTest, AnEmptyListSucceedsOnTheWorker) {
    auto list = RunList({}, std::nullopt);
    EXPECT_EQ(list->state(), GUUnZipList::State::Success);
    // The progress is read after this update. With no jobs the total size is 0, so a plain
    // quotient would be 0 / 0; the expected value is a full bar.
    list->UpdateUnZipInfo();
    EXPECT_EQ(list->GetProgress(), 1.0f) << "nothing to weigh is done";
}

TEST_F(UnZipTest, TwoFailuresThenASuccessGiveTheNextArchiveAFreshCount) {
    // Each archive fails twice and unpacks on its third attempt.
    std::map<std::string, int> attempts;
    // The hook runs on the worker, so the map is guarded there. It is read below without the lock
    // only because RunList has stopped the worker by then.
    std::mutex lock;
    hook::Scoped<&GUZipTool::UnZipFile> scripted(
        [&](const std::string& zip, const std::string&) -> std::optional<std::string> {
            std::lock_guard guard(lock);
            // The count goes up before the comparison: attempts 1 and 2 give an error, and attempt
            // 3 returns nullopt, which is success. The names are only keys here, no such files are
            // opened.
            if (++attempts[zip] < 3) {
                return std::string("(scripted failure)");
            }
            return std::nullopt;
        });
    auto list =
        RunList({std::make_shared<GUUnOneZip>("a.zip", "out", 10), std::make_shared<GUUnOneZip>("b.zip", "out", 30)},
                std::nullopt);
    EXPECT_EQ(list->state(), GUUnZipList::State::Success);
    // An archive may fail twice but not three times. If the two failures of a.zip were carried
    // over, the first failure of b.zip would be the third and end the list in Error.
    EXPECT_EQ(attempts, (std::map<std::string, int>{{"a.zip", 3}, {"b.zip", 3}}));
    list->UpdateUnZipInfo();
    EXPECT_FLOAT_EQ(list->GetProgress(), 1.0f) << "40 bytes of 40";
}

TEST_F(UnZipTest, AFolderEntryOutsideTheTargetCreatesNothing) {
    const fs::path zip = Base() / "zip_cache/out.zip";
    MakeZip(zip, {{"../outside/", ""}, {"inside/", ""}});
    // The entry outside is passed over and the call still reports success, so the folder after it
    // must be created as usual.
    EXPECT_EQ(GUZipTool::UnZipFile(zip.string(), (Base() / "http_res").string()), std::nullopt);
    EXPECT_TRUE(fs::is_directory(Base() / "http_res/inside"));
    EXPECT_FALSE(fs::exists(Base() / "outside"));
}

TEST_F(UnZipTest, AnErrorDetailOfMoreThanAHundredCharactersIsShortened) {
    // A file that is no archive: the error names it after "ZipTool.UnZipFile opening ".
    const std::string prefix = "ZipTool.UnZipFile opening ";
    // A relative folder, so the text's length does not depend on where the test runs.
    const fs::path dir = "unzip-detail-" + std::to_string(::getpid());
    fs::create_directories(dir);
    // The two sides of the limit: a detail of 100 characters stays whole, one of 101 is cut.
    for (const std::size_t length : {std::size_t{100}, std::size_t{101}}) {
        // Works back from the wanted length to the file name. The prefix has 26 characters and the
        // separator 1, so with a folder name of 18 a length of 100 leaves 55: 51 letters and
        // ".zip".
        const std::size_t nameLength = length - prefix.size() - dir.string().size() - 1;
        ASSERT_GT(nameLength, 4u);
        const fs::path path = dir / (std::string(nameLength - 4, 'a') + ".zip");
        Write(path, "not a zip");
        const std::string detail = prefix + path.string();
        ASSERT_EQ(detail.size(), length);
        const std::optional<std::string> error = GUZipTool::UnZipFile(path.string(), (Base() / "out").string());
        ASSERT_TRUE(error.has_value());
        // The cut form is the first 50 characters, a line break and the last 16, so a detail of
        // 101 characters becomes 67.
        const std::string expected =
            length <= 100 ? detail : detail.substr(0, 50) + "\n" + detail.substr(detail.size() - 16);
        // Checked first because the sizes are unsigned: a shorter error would make the subtraction
        // below wrap round.
        ASSERT_GE(error->size(), expected.size() + 2);
        // The message, a line break, the detail.
        EXPECT_EQ(error->substr(error->size() - expected.size() - 2), "\n" + expected + ")") << length;
        EXPECT_EQ(error->front(), '(') << length;
    }
    fs::remove_all(dir);
}

TEST_F(UnZipTest, ZipToolErrorTexts) {
    EXPECT_EQ(GUZipTool::UnZipFile("", "x"), "(ZipFilePath is Null)");
    EXPECT_EQ(GUZipTool::UnZipFile("/no/such.zip", "x"), "(Not find the file:/no/such.zip)");
    // Unlike the texts for a path, this one comes without parentheses.
    EXPECT_EQ(GUZipTool::UnZipFileByBytes({}, "x", false), "bytes为空");
    const fs::path zip = Base() / "m.zip";
    MakeZip(zip, {{"m.txt", "mem"}});
    const std::string bytes = Read(zip);
    // The span only views the string's bytes, so the string has to live until the call returns.
    EXPECT_EQ(GUZipTool::UnZipFileByBytes(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
                                          (Base() / "mem").string(), true),
              std::nullopt);
    EXPECT_EQ(Read(Base() / "mem/m.txt"), "mem");
}

// Without a target, an archive unpacks into a folder named after it, beside it.
TEST_F(UnZipTest, WithoutATargetAnArchiveUnpacksBesideItUnderItsName) {
    const fs::path zip = Base() / "named.zip";
    MakeZip(zip, {{"n.txt", "n"}});
    EXPECT_EQ(GUZipTool::UnZipFile(zip.string(), ""), std::nullopt);
    EXPECT_EQ(Read(Base() / "named/n.txt"), "n");
    EXPECT_FALSE(fs::exists(Base() / "n.txt"));
}

// Polls a GUClientResState by hand and keeps the packaged archives in the "Data" folder below
// Content(). The worker is not started here: a test that unpacks must see to it before polling, or
// the state would wait for a result that never comes.
class ClientResTest : public UpdateTest {
protected:
    // Polls until the state finishes; the number of polls it took.
    int PollsToFinish(GUClientResState& state) {
        // Bounded, so that a state that never finishes gives -1 and not a hang. The short sleep
        // between polls leaves the worker time: 100000 polls of at least 200 microseconds are 20
        // seconds or more.
        for (int poll = 1; poll <= 100000; ++poll) {
            if (state.Excute()) {
                return poll;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return -1;
    }
    fs::path PackagedArchive(const std::string& name) const { return Content() / "Data" / name; }
};

TEST_F(ClientResTest, ResourceUpdateOffFinishesOnTheFirstPoll) {
    Setup(false, 5);
    GUClientResState state;
    state.Enter();
    EXPECT_EQ(PollsToFinish(state), 1);
    EXPECT_FALSE(fs::exists(GUManager::Instance().RecordFilePath()));
}

TEST_F(ClientResTest, TheSameVersionFinishesOnTheThirdPollTouchingNoFile) {
    Setup(true, 5, 9);
    // Equal to the packaged version 5 given to Setup, so the archive is left alone although it is
    // there: the old file stays and new.txt does not appear.
    GUManager::Instance().appVersion = 5;
    Write(Base() / "http_res/keep.txt", "k");
    MakeZip(PackagedArchive("Data.zip"), {{"new.txt", "n"}});
    GUClientResState state;
    state.Enter();
    EXPECT_EQ(PollsToFinish(state), 3);
    EXPECT_TRUE(fs::exists(Base() / "http_res/keep.txt"));
    EXPECT_FALSE(fs::exists(Base() / "http_res/new.txt"));
    EXPECT_FALSE(fs::exists(GUManager::Instance().RecordFilePath()));
}

TEST_F(ClientResTest, ANewVersionWipesTheOldResourcesAndUnpacksThePackagedArchive) {
    struct Case {
        const char* name;
        std::vector<std::string> archives; // in the packaged "Data" folder
        const char* unpacked;              // the file expected in "http_res", or none
    };
    const Case cases[] = {
        {"the active index's archive first", {"1Data.zip", "Data.zip"}, "from-1Data.txt"},
        {"else Data.zip", {"Data.zip"}, "from-Data.txt"},
        {"no archive still records", {}, nullptr},
    };
    for (const Case& c : cases) {
        // Archives of the row before must go: with 1Data.zip left over, the second row would
        // unpack it in place of Data.zip.
        fs::remove_all(Content() / "Data");
        for (const std::string& archive : c.archives) {
            // The file inside carries the archive's name without ".zip", so "1Data.zip" holds
            // "from-1Data.txt" and the unpacked file tells which archive was chosen.
            MakeZip(PackagedArchive(archive), {{"from-" + archive.substr(0, archive.size() - 4) + ".txt", "x"}});
        }
        Setup(true, 6, 77);
        GUManager& m = GUManager::Instance();
        // Older than the packaged 6, which is what makes this a new version. Both old numbers
        // differ from the packaged 6 and 77, so the record at the end shows which pair was
        // written.
        m.appVersion = 5;
        m.resVersion = 70;
        Write(Base() / "http_res/old.txt", "o");
        Write(Base() / "zip_cache/old.zip", "o");
        GUThreadManager::Instance().Start();
        GUClientResState state;
        state.Enter();
        // More polls than the three taken when the version is the same. The comparison also
        // rejects -1, the value for a state that never finished.
        EXPECT_GT(PollsToFinish(state), 3) << c.name;
        EXPECT_FALSE(fs::exists(Base() / "http_res/old.txt")) << c.name;
        EXPECT_FALSE(fs::exists(Base() / "zip_cache")) << c.name;
        if (c.unpacked != nullptr) {
            EXPECT_TRUE(fs::exists(Base() / "http_res" / c.unpacked)) << c.name;
        }
        // The versions are written as strings and come from the package. The record appears even
        // when there was no archive to unpack.
        EXPECT_EQ(Read(m.RecordFilePath()), R"({"app_version":"6","res_version":"77"})") << c.name;
    }
}

TEST_F(ClientResTest, FourFailedUnpacksShowTheTipAndHalt) {
    Setup(true, 6);
    Write(PackagedArchive("Data.zip"), "broken");
    GameUpdatePanel* panel = Panel();
    GUManager::Instance().Init(&GameUpdateCtrl::Default());
    ASSERT_NE(dynamic_cast<GUClientResState*>(GUManager::Instance().CurrentState()), nullptr);
    // Each round runs a frame and polls the machine, until the retries are used up and the tip
    // appears.
    ASSERT_TRUE(FramesUntil([&] {
        GUManager::Instance().UpdateStateMachine();
        return panel->view().tip;
    }));
    EXPECT_EQ(panel->view().tipText, "执行解压失败");
    // When the frames run long (a loaded machine), the panel's own flow reaches its update step
    // and starts the manager again, which makes the states anew: read the one that halted.
    auto* state = dynamic_cast<GUClientResState*>(GUManager::Instance().CurrentState());
    ASSERT_NE(state, nullptr);
    // The failed state rests in None without finishing, so the machine does not move past it, and
    // no record is written.
    EXPECT_EQ(state->state(), GUClientResState::State::None);
    EXPECT_FALSE(fs::exists(GUManager::Instance().RecordFilePath()));
}

TEST_F(ClientResTest, UnpackingMovesTheBarByAFifthOfAPercentAFrameUpToOne) {
    MakeZip(PackagedArchive("Data.zip"), {{"p.txt", "p"}});
    Setup(true, 6, 77);
    GameUpdateCtrl ctrl;
    ctrl.InitView(QuietPanel());
    GUManager::Instance().Init(&ctrl);
    GUManager::Instance().appVersion = 5;
    std::atomic<bool> release{false};
    hook::Scoped<&GUZipTool::UnZipFile> held([&](const std::string& zip, const std::string& dir) {
        // Holds the worker inside the unpack until the test lets go, so the state stays in its
        // unpacking step for as many polls as needed. After that the real ZipTool does the work,
        // and the state can finish normally.
        while (!release.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return ZipTool::UnZipFile(zip, dir);
    });
    GUClientResState state;
    state.Enter();
    // At most 100 polls to reach the unpacking step; the assert after the loop tells arrival from
    // giving up.
    for (int i = 0; i < 100 && state.state() != GUClientResState::State::HanelResing; ++i) {
        state.Excute();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(state.state(), GUClientResState::State::HanelResing);
    EXPECT_TRUE(Panel()->view().progress) << "shown from the start of the unpack";
    for (int i = 0; i < 100; ++i) {
        state.Excute();
    }
    EXPECT_EQ(Panel()->view().progressTitle, "解压数据");
    // Each poll adds 0.002, so 100 polls give 0.2. The tolerance allows for the rounding of
    // repeated float additions.
    EXPECT_NEAR(Panel()->view().progressValue, 0.2f, 1e-4f) << "100 frames of unpacking";
    // With these, 600 polls have been made, which would add up to 1.2; the bar has to stop at 1.
    for (int i = 0; i < 500; ++i) {
        state.Excute();
    }
    EXPECT_FLOAT_EQ(Panel()->view().progressValue, 1.0f) << "and no further";
    std::vector<std::string> nodes;
    // Installed only now, so the list holds just the events sent once the unpack is released.
    hook::Scoped<&ZtSDK::SetEvent> telemetry(
        [&](ZtSDK::eSDKNodeTag tag, int subTag, bool ok, const std::string&, bool, bool, int) {
            if (tag == ZtSDK::eSDKNodeTag::UnZipData) {
                nodes.push_back(std::to_string(subTag) + (ok ? " ok" : " failed"));
            }
        });
    release = true;
    EXPECT_GT(PollsToFinish(state), 0);
    EXPECT_FALSE(Panel()->view().progress) << "finished: the bar goes";
    // The order counts: the event with sub-tag 2 comes before the one with sub-tag 0, and both
    // report success.
    EXPECT_EQ(nodes, (std::vector<std::string>{"2 ok", "0 ok"}));
}

TEST_F(ClientResTest, APackagedArchiveIsTriedFourTimesThenItsTipShows) {
    MakeZip(PackagedArchive("Data.zip"), {{"p.txt", "p"}});
    Setup(true, 6, 77);
    GameUpdateCtrl ctrl;
    ctrl.InitView(QuietPanel());
    GUManager::Instance().Init(&ctrl);
    GUManager::Instance().appVersion = 5;
    std::atomic<int> attempts{0};
    // Fails without opening the archive and counts the calls. The counter is atomic because the
    // worker raises it while the test thread polls.
    hook::Scoped<&GUZipTool::UnZipFile> failing([&](const std::string&, const std::string&) {
        ++attempts;
        return std::optional<std::string>("(scripted failure)");
    });
    GUClientResState state;
    state.Enter();
    ASSERT_TRUE(FramesUntil([&] {
        state.Excute();
        return Panel()->view().tip;
    }));
    EXPECT_EQ(Panel()->view().tipText, "执行解压失败");
    // One first attempt and three retries. This is one more than an archive in a GUUnZipList gets,
    // so the two limits must not be taken for the same.
    EXPECT_EQ(attempts.load(), 4);
}

} // namespace
} // namespace vor::test
