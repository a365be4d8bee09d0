// The pooled clients and their per-frame poll, the time stamp, and the main-thread queue.

#include "net/http/HttpHelper.h"
#include "net/http/HttpClientResponse.h"
#include "net/http/ThreadMsgList.h"
#include "tests/net/http/HttpTestSupport.h"
#include "tests/net/http/RawHttpServer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace vor::NsHttpClient {
namespace {

using test::Frame;
using test::FramesUntil;
using test::RawHttpServer;

// The helper keeps its running and pooled clients in static state. Resetting before and after each
// test lets the tests expect absolute counts, such as a pool of exactly 1.
class HttpHelperTest : public ::testing::Test {
protected:
    void SetUp() override { HttpHelper::Reset(); }
    void TearDown() override { HttpHelper::Reset(); }
};

// The three calls fail on a negative number, an empty address and a missing response. Each returns
// null, and the unchanged counts show that no client was left running or added to the pool.
TEST_F(HttpHelperTest, BadArgumentsTakeNoClient) {
    HttpClientStrResponse response(1024);
    const int pooled = HttpHelper::PoolCount();
    EXPECT_EQ(HttpHelper::OpenUrl("http://127.0.0.1:1/x", &response, -1, nullptr, nullptr), nullptr);
    EXPECT_EQ(HttpHelper::OpenUrl("", &response, nullptr, nullptr), nullptr);
    EXPECT_EQ(HttpHelper::OpenUrl("http://127.0.0.1:1/x", nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(HttpHelper::PoolCount(), pooled);
    EXPECT_EQ(HttpHelper::RunCount(), 0);
}

TEST_F(HttpHelperTest, FinishedDownloadIsReportedOnceAndPooled) {
    RawHttpServer server([](RawHttpServer&, int fd, const std::string&) {
        RawHttpServer::Send(fd, RawHttpServer::Reply(200, "list"));
    });
    HttpClientStrResponse response(1024);
    std::vector<HttpListenerStatus> ends;
    int processes = 0;
    // The end callback comes before the process callback in the argument list.
    HttpClient* client = HttpHelper::OpenUrl(
        server.Url("/list"), &response, [&](HttpClient&, HttpListenerStatus s) { ends.push_back(s); },
        [&](HttpClient&) { ++processes; });
    ASSERT_NE(client, nullptr);
    EXPECT_TRUE(client->IsUsedPool);
    // The client counts as running from the call on, before any frame has passed.
    EXPECT_EQ(HttpHelper::RunCount(), 1);
    ASSERT_TRUE(FramesUntil([&] { return !ends.empty(); }));
    EXPECT_EQ(ends, std::vector<HttpListenerStatus>{HttpListenerStatus::hsDone});
    // How many polls see the download before it ends depends on timing, so only the minimum is
    // fixed.
    EXPECT_GE(processes, 1);
    EXPECT_EQ(response.Txt(), "list");
    // No frame passes between the end report and these checks, so the client has moved from
    // running to pooled by the time the reporting frame returns.
    EXPECT_EQ(HttpHelper::RunCount(), 0);
    EXPECT_EQ(HttpHelper::PoolCount(), 1);
    // The pointer can still be read here because the pool keeps the client alive.
    EXPECT_FALSE(client->UserData.has_value()); // back in the pool without the owner's callbacks

    // A refused address hands the client straight back.
    EXPECT_EQ(HttpHelper::OpenUrl("ftp://127.0.0.1/x", &response, nullptr, nullptr), nullptr);
    // Still 1: the client was neither lost on the refusal nor joined by a second one.
    EXPECT_EQ(HttpHelper::PoolCount(), 1);
    EXPECT_EQ(HttpHelper::RunCount(), 0);
}

// The poll remembers where it stopped. With twelve clients the first frame serves five, the second
// the next five, and the third the remaining two and then three from the front, 15 calls in all.
TEST_F(HttpHelperTest, PollServesAtMostFivePerFrame) {
    RawHttpServer server([](RawHttpServer& s, int, const std::string&) { s.Wait(10000); });
    std::vector<std::unique_ptr<HttpClientStrResponse>> responses;
    std::map<HttpClient*, int> served;
    for (int i = 0; i < 12; ++i) {
        responses.push_back(std::make_unique<HttpClientStrResponse>(1024));
        // Budgets of 100 seconds keep the waiting clients from timing out and dropping out of the
        // count.
        HttpClient* client = HttpHelper::OpenUrl(server.Url("/wait"), responses.back().get(), nullptr,
                                                 [&](HttpClient& c) { ++served[&c]; }, 100.0f, 100.0f);
        ASSERT_NE(client, nullptr);
        // The zero entry puts a client into the map before it is served, so one that is passed
        // over shows up as 0 in the last check.
        served[client] = 0;
    }
    int total = 0;
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        int now = 0;
        for (const auto& [client, n] : served) {
            now += n;
        }
        // The counters only grow, so the difference to the previous sum is what this frame served.
        EXPECT_EQ(now - total, 5); // five of the twelve each frame
        total = now;
    }
    for (const auto& [client, n] : served) {
        EXPECT_GE(n, 1); // the third frame starts over with the first ones
    }
    // Leaving the application takes clients that are still waiting out of the running list and
    // back into the pool, here all twelve.
    HttpHelper::OnAppExit();
    EXPECT_EQ(HttpHelper::RunCount(), 0);
    EXPECT_EQ(HttpHelper::PoolCount(), 12);
    server.Stop();
}

// A download that ended before the poll looked at it is reported once more with its progress,
// then with the status it ended in, and the client goes back to the pool.
TEST_F(HttpHelperTest, EndedDownloadReportsItsLastProgressThenItsStatus) {
    struct Case {
        int httpStatus;
        HttpListenerStatus end;
    };
    for (const Case c : {Case{200, HttpListenerStatus::hsDone}, Case{404, HttpListenerStatus::hsError}}) {
        SCOPED_TRACE(c.httpStatus);
        RawHttpServer server([&c](RawHttpServer&, int fd, const std::string&) {
            RawHttpServer::Send(fd, RawHttpServer::Reply(c.httpStatus, "body"));
        });
        HttpClientStrResponse response(1024);
        std::vector<std::string> events;
        HttpClient* client = HttpHelper::OpenUrl(
            server.Url("/x"), &response,
            [&](HttpClient&, HttpListenerStatus s) { events.push_back("end " + std::to_string(static_cast<int>(s))); },
            [&](HttpClient&) { events.push_back("process"); }, 100.0f, 100.0f);
        ASSERT_NE(client, nullptr);
        const auto start = std::chrono::steady_clock::now();
        // The response reaches its end although no frame runs, so the transfer does not depend on
        // the poll; only the reports do. The limit of 5 seconds keeps a failure from hanging the
        // test.
        while (!response.IsEnd() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2)); // no frame: the poll has not run
        }
        ASSERT_TRUE(response.IsEnd());
        // A single frame has to deliver both reports, in this order.
        Frame();
        EXPECT_EQ(events, (std::vector<std::string>{"process", "end " + std::to_string(static_cast<int>(c.end))}));
        EXPECT_EQ(HttpHelper::RunCount(), 0);
        // Another frame must add nothing, as the client is no longer running.
        Frame();
        EXPECT_EQ(events.size(), 2u);
        server.Stop();
        HttpHelper::Reset();
    }
}

// A poll serves no client twice: with fewer running than its share, each is served once.
TEST_F(HttpHelperTest, PollServesEachRunningClientOnce) {
    RawHttpServer server([](RawHttpServer& s, int, const std::string&) { s.Wait(10000); });
    HttpClientStrResponse first(1024);
    HttpClientStrResponse second(1024);
    std::map<HttpClient*, int> served;
    for (HttpClientStrResponse* response : {&first, &second}) {
        HttpClient* client = HttpHelper::OpenUrl(server.Url("/wait"), response, nullptr,
                                                 [&](HttpClient& c) { ++served[&c]; }, 100.0f, 100.0f);
        ASSERT_NE(client, nullptr);
    }
    Frame();
    // The map is filled only by the callback here, so its size alone shows that both clients were
    // served.
    ASSERT_EQ(served.size(), 2u);
    for (const auto& [client, n] : served) {
        EXPECT_EQ(n, 1);
    }
    HttpHelper::OnAppExit();
    server.Stop();
}

TEST_F(HttpHelperTest, ClientWithoutListenerEndsClosed) {
    RawHttpServer server([](RawHttpServer& s, int, const std::string&) { s.Wait(10000); });
    HttpClientStrResponse response(1024);
    std::vector<HttpListenerStatus> ends;
    HttpClient* client = HttpHelper::OpenUrl(
        server.Url("/wait"), &response, [&](HttpClient&, HttpListenerStatus s) { ends.push_back(s); }, nullptr,
        100.0f, 100.0f);
    ASSERT_NE(client, nullptr);
    // Without a listener there is no status to read, so the next poll reports hsClosed, neither
    // done nor failed, and still returns the client to the pool.
    client->ClearListener();
    Frame();
    EXPECT_EQ(ends, std::vector<HttpListenerStatus>{HttpListenerStatus::hsClosed});
    EXPECT_EQ(HttpHelper::RunCount(), 0);
    EXPECT_EQ(HttpHelper::PoolCount(), 1);
    server.Stop();
}

TEST(HttpHelperStamp, AddTimeStamp) {
    const auto epoch = std::chrono::system_clock::time_point{} + std::chrono::milliseconds(1);
    // One millisecond adds 10000, so a tick is 100 nanoseconds; the large constant is the stamp at
    // the zero point of the system clock. Passing the time in makes the result exact.
    const std::string ticks = std::to_string(621355968000000000LL + 10000);
    // An address with a query gets the stamp after &, others after ?. A question mark at the very
    // start does not count as a query, so a second one is added. Addresses with https stay as they
    // are, whatever the case of the scheme.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"http://h/a.txt", "http://h/a.txt?t=" + ticks},
        {"http://h/a.txt?v=1", "http://h/a.txt?v=1&t=" + ticks},
        {"?only", "?only?t=" + ticks},
        {"https://h/a.txt", "https://h/a.txt"},
        {"HTTPS://h/a.txt", "HTTPS://h/a.txt"},
    };
    for (const auto& [url, expected] : cases) {
        EXPECT_EQ(HttpHelper::AddTimeStamp(url, epoch), expected) << url;
    }
}

TEST(ThreadMsgListTest, WorkerMessagesArriveOnePerFrameInOrder) {
    ThreadMsgList list;
    std::vector<int> got;
    std::thread worker([&] {
        for (int i = 0; i < 10; ++i) {
            list.CreateThreadMsg<int>(i, [&got](const int& v) { got.push_back(v); });
        }
    });
    // After the join all ten messages are queued and the worker is gone, so got is only touched by
    // the callbacks that Frame runs.
    worker.join();
    EXPECT_EQ(list.Count(), 10);
    for (int frame = 1; frame <= 10; ++frame) {
        Frame();
        EXPECT_EQ(static_cast<int>(got.size()), frame);
    }
    EXPECT_EQ(got, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // One frame more than there are messages: none may arrive twice.
    Frame();
    EXPECT_EQ(got.size(), 10u);
}

TEST(ThreadMsgListTest, DisposeReleasesWaitingMessages) {
    // The pool belongs to the message type and outlives a single list, so earlier uses may have
    // left messages in it.
    const int pooled = ThreadMsg<std::string>::PoolCount();
    int called = 0;
    {
        ThreadMsgList list;
        Frame(); // timers given back earlier reach the pool first
        const int freeTimers = TimerMgr::Instance().TimerPoolCount();
        for (int i = 0; i < 3; ++i) {
            list.CreateThreadMsg<std::string>("x", [&](const std::string&) { ++called; });
        }
        // No frame has run since the messages were queued, so all three are still waiting and must
        // be dropped without their callbacks.
        list.Dispose();
        EXPECT_EQ(list.Count(), 0);
        Frame();
        EXPECT_EQ(TimerMgr::Instance().TimerPoolCount(), freeTimers + 1); // its frame timer is given back
    }
    // Checked after the list is gone, so its destructor is covered too.
    EXPECT_EQ(called, 0);
    // Messages come from the pool first and only the shortfall is created. Starting from 1, two
    // are created and 3 come back; starting from 5, three are borrowed and the count is 5 again.
    EXPECT_EQ(ThreadMsg<std::string>::PoolCount(), std::max(pooled, 3));
}

} // namespace
} // namespace vor::NsHttpClient
