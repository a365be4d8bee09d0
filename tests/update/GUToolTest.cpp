// The record file, the safe path rule, the figures' texts and the worker thread.
#include "update/GUTool.h"
#include "tests/update/UpdateFixture.h"
#include "update/GUDownList.h"

#include <atomic>
#include <mutex>
#include <nlohmann/json.hpp>

namespace vor::test {
namespace {

// Exercises the update helpers and the worker by their visible results: files are written under
// the fixture's base folder and read back, and queued actions leave flags or numbers behind. The
// manager and the worker are reached through Instance(), so the tests set the versions and the log
// flag they depend on. In the worker tests, actions run on another thread while the test runs
// frames until the awaited result shows up.
class GUToolTest : public UpdateTest {};

TEST_F(GUToolTest, RecordFileReadsNumbersAsStringsOrNumbersAndKeepsValuesWithoutOne) {
    struct Case {
        const char* name;
        std::optional<std::string> text; // none: no file
        int32_t app;
        int64_t res;
    };
    // 8589934592 is 2^33, so res_version has to be parsed in 64 bits. "7x" gives 0, not its
    // leading 7.
    const Case cases[] = {
        {"strings", R"({"app_version":"7","res_version":"123"})", 7, 123},
        {"number, no res_version", R"({"app_version":7})", 7, 0},
        {"a text that is not a number", R"({"app_version":"7x","res_version":"8589934592"})", 0, 8589934592},
        {"no file keeps the values", std::nullopt, 3, 4},
        {"empty file keeps the values", "", 3, 4},
        {"not JSON keeps the values", "{", 3, 4},
    };
    GUManager& m = GUManager::Instance();
    for (const Case& c : cases) {
        std::filesystem::remove(m.RecordFilePath());
        if (c.text) {
            Write(m.RecordFilePath(), *c.text);
        }
        // Set again for each case, so that a kept value can be told from a value read as 0: a
        // record without res_version yields 0, while a missing, empty or broken file leaves 3 and
        // 4.
        m.appVersion = 3;
        m.resVersion = 4;
        m.ReadRecordText();
        EXPECT_EQ(m.appVersion, c.app) << c.name;
        EXPECT_EQ(m.resVersion, c.res) << c.name;
    }
    m.appVersion = 7;
    m.resVersion = 123;
    m.SaveRecordText();
    // Both versions are saved as strings, the form of the first case above, and no ".temp" file
    // may remain beside the record.
    EXPECT_EQ(Read(m.RecordFilePath()), R"({"app_version":"7","res_version":"123"})");
    EXPECT_FALSE(std::filesystem::exists(m.RecordFilePath() + ".temp"));
}

TEST_F(GUToolTest, TextFilesAndTheUpdateLog) {
    const std::filesystem::path dir = Base() / "texts";
    EXPECT_EQ(GUTool::ReadTxt((dir / "missing.txt").string()), std::nullopt);
    EXPECT_TRUE(GUTool::WriteTxt((dir / "a/b.txt").string(), "whole"));
    EXPECT_EQ(GUTool::ReadTxt((dir / "a/b.txt").string()), "whole") << "the folder is made";
    EXPECT_TRUE(GUTool::WriteTxtLine((dir / "c/lines.txt").string(), "one"));
    EXPECT_TRUE(GUTool::WriteTxtLine((dir / "c/lines.txt").string(), "two"));
    EXPECT_EQ(Read(dir / "c/lines.txt"), "one\ntwo\n");
    const std::filesystem::path log = Base() / "update_log.txt";
    GUTool::Log("off");
    EXPECT_FALSE(std::filesystem::exists(log)) << "the log is off";
    // The flag is static and would outlast this test, so it is cleared again right after the one
    // logged line. The file then holds "on" alone, as the earlier call wrote nothing.
    GUManager::isLog = true;
    GUTool::Log("on");
    GUManager::isLog = false;
    EXPECT_EQ(Read(log), "on\n");
}

TEST_F(GUToolTest, ServerNamesStayUnderTheirFolder) {
    struct Case {
        std::string name;
        std::optional<std::string> safe;
    };
    // Empty and "." parts are dropped, but a name with nothing left is refused, as is one that
    // climbs above its folder. The explicit length 3 keeps the zero byte and the "b"; built from
    // the literal alone, the string would end after "a".
    const Case cases[] = {
        {"a/b.zip", "a/b.zip"},
        {"./a//b.zip", "a/b.zip"},
        {"../b.zip", std::nullopt},
        {"a/../../b.zip", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"a\\b.zip", std::nullopt},
        {"C:b.zip", std::nullopt},
        {std::string("a\0b", 3), std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GUTool::SafeRelativePath(c.name), c.safe) << c.name;
    }
}

TEST_F(GUToolTest, FigureTexts) {
    struct SizeCase {
        int64_t bytes;
        const char* text;
    };
    // A larger unit starts just above its limit, not at it: 1024 stays in bytes, 1025 / 1024 shows
    // as 1.0KB, and 1048576 is still 1024.0KB.
    for (const SizeCase& c : std::initializer_list<SizeCase>{
             {1024, "1024B"}, {1025, "1.0KB"}, {1048576, "1024.0KB"}, {1048577, "1.0M"}, {1572864, "1.5M"}}) {
        EXPECT_EQ(GUDownList::SizeText(c.bytes), c.text) << c.bytes;
    }
    // Minutes appear only above 60 seconds, and fractions are cut rather than rounded: 61.5 gives
    // 1 minute 1 second.
    EXPECT_EQ(GUDownList::TimeText(61.5f), "1分1秒");
    EXPECT_EQ(GUDownList::TimeText(60.0f), "60秒");
    EXPECT_EQ(GUDownList::TimeText(0.4f), "0秒");
    // Ties go to the even number.
    EXPECT_EQ(GUDownList::SpeedText(2.5f * 1024), "2KB/s");
    EXPECT_EQ(GUDownList::SpeedText(3.5f * 1024), "4KB/s");
    EXPECT_EQ(GUTool::GetIntDataByJson("a", nlohmann::json::parse(R"({"a":"5000000000"})")), 0) << "beyond int32";
}

class WorkerTest : public UpdateTest {};

TEST_F(WorkerTest, RunsActionsInOrderAndFollowUpsAfterThem) {
    auto& worker = GUThreadManager::Instance();
    std::mutex mutex;
    std::vector<int> order;
    // The worker thread appends while the waiting condition below reads the size on the test's
    // thread, so both take the mutex.
    auto note = [&](int i) {
        std::lock_guard lock(mutex);
        order.push_back(i);
    };
    // Queued before the worker starts, so the follow-up cannot overtake 2 and 3.
    worker.AddEvent([&] {
        note(1);
        worker.AddEvent([&] { note(4); }); // a follow-up from inside an action
    });
    worker.AddEvent([&] { note(2); });
    worker.AddEvent([&] { note(3); });
    worker.Start();
    ASSERT_TRUE(FramesUntil([&] {
        std::lock_guard lock(mutex);
        return order.size() == 4;
    }));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(WorkerTest, AThrowingActionIsLoggedItsJobFailsAndTheWorkerGoesOn) {
    log::Capture capture;
    auto& worker = GUThreadManager::Instance();
    worker.Start();
    std::atomic<bool> failed{false};
    std::atomic<bool> later{false};
    worker.AddEvent([] { throw std::runtime_error("boom"); }, [&] { failed = true; });
    worker.AddEvent([&] { later = true; }, [] { ADD_FAILURE() << "not failed"; });
    ASSERT_TRUE(FramesUntil([&] { return later.load(); }));
    // Not waited for separately: the failure callback of the first action must have run by the
    // time the second action has.
    EXPECT_TRUE(failed);
    EXPECT_TRUE(capture.Contains("thread error OnUpdate boom"));
    EXPECT_TRUE(worker.IsRunning());
}

TEST_F(WorkerTest, CloseWaitsForTheRunningActionAndKeepsTheQueue) {
    auto& worker = GUThreadManager::Instance();
    worker.Start();
    std::atomic<bool> started{false};
    std::atomic<bool> finished{false};
    std::atomic<bool> queued{false};
    worker.AddEvent([&] {
        started = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        finished = true;
    });
    // Closing before the action has begun would prove nothing; once it has, its 100 ms sleep
    // leaves time for Destory to be called in the middle of it.
    ASSERT_TRUE(FramesUntil([&] { return started.load(); }));
    worker.AddEvent([&] { queued = true; });
    worker.Destory();
    EXPECT_TRUE(finished) << "close returned while the action ran";
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_FALSE(queued) << "a closed worker takes nothing more";
    // Starting again after a close must work, and the action queued before the close runs now
    // without being added a second time.
    worker.Start();
    EXPECT_TRUE(FramesUntil([&] { return queued.load(); })) << "the queue waits for the next worker";
}

} // namespace
} // namespace vor::test
