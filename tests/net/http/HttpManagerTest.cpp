// The report poster against a loopback server: body and type, the "OK" rule and its retries,
// the failure line, the queue limit, the battle hold and a prompt Abort.

#include "net/http/HttpManager.h"
#include "net/NetworkHost.h"
#include "platform/log/Log.h"
#include "tests/net/http/RawHttpServer.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace vor::Network {
namespace {

using test::RawHttpServer;
using namespace std::chrono_literals;

// The smallest report record: a fixed step and an id, so a test can tell from the received body
// which record arrived.
struct Node final : IReportNode {
    explicit Node(int id) : id(id) {}
    void WriteMembers(nlohmann::json& object) const override {
        object["id"] = id;
        object["step"] = "login";
    }
    int id;
};

using test::WaitFor;

// Googletest builds a new fixture for each test, so queue and settings start fresh. Tests that
// need another pace change the settings before Init, while nothing is being posted yet.
class HttpManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The battle flag is static and outlives the fixture, so it is cleared before and after
        // each test. TearDown also runs when an ASSERT has left the test early.
        NetworkHost::SetIsGaming(false);
        poster.GetSettings().internalTime = 100ms;
        poster.GetSettings().idleTime = 5ms;
        poster.GetSettings().postTimeoutMs = 2000;
    }
    void TearDown() override {
        // The server is a local of the test body and is already gone here, while the poster may
        // still be running.
        poster.Abort();
        NetworkHost::SetIsGaming(false);
    }

    // The body is captured by value because the handler outlives this call. Every connection gets
    // the same 200 reply, so the poster's reaction depends on the body alone.
    static RawHttpServer::Handler Answer(const std::string& body) {
        return [body](RawHttpServer&, int fd, const std::string&) {
            RawHttpServer::Send(fd, RawHttpServer::Reply(200, body));
        };
    }

    HttpManager poster;
};

// The poster's own pacing: three attempts 10 s apart, at most 100 waiting, a look every 50 ms.
TEST(HttpManagerSettings, Defaults) {
    // A local poster, not the fixture's, whose times SetUp has shortened.
    HttpManager fresh;
    EXPECT_EQ(fresh.GetSettings().tryLimit, 3);
    EXPECT_EQ(fresh.GetSettings().indexLimit, 100u);
    EXPECT_EQ(fresh.GetSettings().internalTime, 10000ms);
    EXPECT_EQ(fresh.GetSettings().idleTime, 50ms);
}

TEST_F(HttpManagerTest, PostsTheNodeAsJsonForm) {
    RawHttpServer server(Answer("OK"));
    poster.Init();
    poster.UploadAllData(false);
    poster.HttpPost(server.Url("/report"), std::make_shared<Node>(7));
    // The server stores a request before it answers, so one stored request does not yet mean the
    // exchange is over. The IsPosting check covers the rest.
    ASSERT_TRUE(WaitFor([&] { return server.Requests().size() == 1 && !poster.IsPosting(); }));
    const std::string request = server.Requests()[0];
    EXPECT_TRUE(request.starts_with("POST /report "));
    EXPECT_NE(request.find("Content-Type: application/x-www-form-urlencoded\r\n"), std::string::npos);
    // The body is plain JSON although the type announces a form. Comparing parsed values keeps the
    // test independent of key order and spacing.
    EXPECT_EQ(nlohmann::json::parse(RawHttpServer::Body(request)), nlohmann::json({{"id", 7}, {"step", "login"}}));
    // Longer than the 100 ms between attempts, so a retry would have shown up by now.
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(server.Requests().size(), 1u); // "OK" needs no retry
}

TEST_F(HttpManagerTest, AnswerOtherThanOkIsTriedThreeTimesThenDropped) {
    // Status 200 with the right letters in the wrong case: the poster must compare the body
    // exactly.
    RawHttpServer server(Answer("ok"));
    poster.Init();
    poster.UploadAllData(false);
    poster.HttpPost(server.Url("/report"), std::make_shared<Node>(1));
    ASSERT_TRUE(WaitFor([&] { return server.Requests().size() == 3 && !poster.IsPosting(); }));
    const auto times = server.RequestTimes();
    for (std::size_t i = 1; i < times.size(); ++i) {
        // The gap is set to 100 ms. The 5 ms of slack allows for the times being taken at the
        // server, after each request has been read.
        EXPECT_GE(times[i] - times[i - 1], 95ms);
    }
    // Two and a half retry gaps, enough for a fourth attempt to appear if the record were still
    // alive.
    std::this_thread::sleep_for(250ms);
    EXPECT_EQ(server.Requests().size(), 3u);
    EXPECT_EQ(poster.QueueCount(), 0);
}

TEST_F(HttpManagerTest, FailedPostIsLoggedWithTheRunIdAndRetried) {
    uint16_t port;
    {
        // The probe only finds a free port. It stops at the end of this scope, so posts to that
        // port meet no listener.
        RawHttpServer probe(Answer(""));
        port = probe.Port();
    }
    log::Capture capture;
    poster.SetOperId("run-7");
    poster.Init();
    poster.UploadAllData(false);
    poster.HttpPost("http://127.0.0.1:" + std::to_string(port) + "/r", std::make_shared<Node>(1));
    // One error line per attempt: three attempts give three lines.
    ASSERT_TRUE(WaitFor([&] { return capture.Count(log::Level::Error) == 3 && !poster.IsPosting(); }));
    for (const std::string& line : capture.Errors()) {
        EXPECT_TRUE(line.starts_with("doHttpPost data error:")) << line;
        EXPECT_TRUE(line.ends_with(";operId:run-7")) << line;
    }
}

TEST_F(HttpManagerTest, PausedQueueKeepsTheFirstHundred) {
    RawHttpServer server(Answer("OK"));
    poster.Init();
    poster.UploadAllData(false);
    poster.UploadAllData(true); // paused again, as the application pauses
    poster.HttpPost("", std::make_shared<Node>(-1));
    poster.HttpPost(server.Url("/r"), nullptr);
    EXPECT_EQ(poster.QueueCount(), 0); // no address or no record: dropped
    // Ids 0 to 100 make 101 records for a limit of 100. The last one, id 100, is refused and the
    // older ones stay.
    for (int i = 0; i < 101; ++i) {
        poster.HttpPost(server.Url("/r"), std::make_shared<Node>(i));
    }
    EXPECT_EQ(poster.QueueCount(), 100);
    // Six idle pauses of 5 ms, in which an unpaused queue would have begun to send.
    std::this_thread::sleep_for(30ms);
    EXPECT_TRUE(server.Requests().empty());
    poster.UploadAllData(false);
    ASSERT_TRUE(WaitFor([&] { return server.Requests().size() == 100 && !poster.IsPosting(); }));
    const auto requests = server.Requests();
    for (int i = 0; i < 100; ++i) {
        // Requests are stored in order of arrival, so finding id i at index i shows that the queue
        // is first in, first out.
        EXPECT_EQ(nlohmann::json::parse(RawHttpServer::Body(requests[static_cast<std::size_t>(i)]))["id"], i);
    }
}

TEST_F(HttpManagerTest, RecordsWaitWhileABattleRuns) {
    poster.GetSettings().idleTime = 50ms;
    RawHttpServer server(Answer("OK"));
    NetworkHost::SetIsGaming(true);
    poster.Init();
    poster.UploadAllData(false);
    poster.HttpPost(server.Url("/r"), std::make_shared<Node>(1));
    // Three idle pauses: the poster has looked at the queue several times and still held the
    // record.
    std::this_thread::sleep_for(150ms);
    EXPECT_TRUE(server.Requests().empty());
    // Taken before the flag is cleared, so the measured delay cannot come out shorter than the
    // real one.
    const auto end = std::chrono::steady_clock::now();
    NetworkHost::SetIsGaming(false);
    ASSERT_TRUE(WaitFor([&] { return server.Requests().size() == 1; }));
    EXPECT_LT(server.RequestTimes()[0] - end, 150ms); // one idle pause plus the request
}

TEST_F(HttpManagerTest, QueuedRecordsGoOutOnePauseApart) {
    poster.GetSettings().idleTime = 100ms;
    RawHttpServer server(Answer("OK"));
    poster.Init();
    // Both records are handed over before uploading is turned on, so the gap measures the poster's
    // pause and not the time between these calls.
    poster.HttpPost(server.Url("/r"), std::make_shared<Node>(1));
    poster.HttpPost(server.Url("/r"), std::make_shared<Node>(2));
    poster.UploadAllData(false);
    ASSERT_TRUE(WaitFor([&] { return server.Requests().size() == 2; }));
    const auto times = server.RequestTimes();
    EXPECT_GE(times[1] - times[0], 95ms);
}

// The blocking GET asks for the address followed by "?" and the query, or the address alone.
TEST_F(HttpManagerTest, GetAppendsAQueryOnlyWhenThereIsOne) {
    RawHttpServer server(Answer("body"));
    // The GET runs on the calling thread and needs no Init.
    EXPECT_EQ(poster.HttpGet(server.Url("/g"), "a=1"), "body");
    EXPECT_EQ(poster.HttpGet(server.Url("/g"), ""), "body");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].starts_with("GET /g?a=1 ")) << requests[0];
    // The space after the path matters: it ends the request target, so a stray "?" would fail
    // here.
    EXPECT_TRUE(requests[1].starts_with("GET /g ")) << requests[1];
}

TEST_F(HttpManagerTest, AbortBetweenAttemptsReturnsPromptly) {
    poster.GetSettings().internalTime = 10000ms;
    RawHttpServer server(Answer("not yet"));
    poster.Init();
    poster.UploadAllData(false);
    poster.HttpPost(server.Url("/r"), std::make_shared<Node>(1));
    ASSERT_TRUE(WaitFor([&] { return server.Requests().size() == 1; }));
    // Gives the poster time to read the answer and enter its 10 s pause, which is where Abort has
    // to reach it.
    std::this_thread::sleep_for(20ms);
    const auto start = std::chrono::steady_clock::now();
    poster.Abort();
    // Far below the 10 s pause, so passing means that the wait was cut short and not sat out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1000ms);
    EXPECT_FALSE(poster.IsRunning());
    EXPECT_FALSE(poster.IsPosting());
    EXPECT_EQ(server.Requests().size(), 1u);
}

} // namespace
} // namespace vor::Network
