// The TCP connection against a loopback server: connect by literal and by name, framing over
// real receives, clean closes, and the mapping of socket failures to statuses.

#include "net/Connection.h"
#include "net/HostLookup.h"
#include "net/NetSettings.h"
#include "platform/log/Log.h"
#include "tests/net/support/LoopbackServer.h"
#include "tests/net/support/NetTestUtil.h"

#include <asio/error.hpp>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace {

using namespace vor::testnet;
using vor::NetworkStatus;
using vor::Network::Connection;
using vor::Network::HostLookup;
using vor::Network::NetSettings;

// A port that nothing listens on: bound once, never listened, released.
int ClosedPort() {
    // The address is zero-initialized, so bind gets port 0 and the system picks a free port.
    // getsockname then reads back the number that was picked.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    socklen_t len = sizeof(addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    // The port is stored in network byte order, while Connect takes a plain int, hence the
    // conversion.
    return ntohs(addr.sin_port);
}

// Gives each test a listening loopback server, recorders for statuses and frames, and the
// connection made last. Resolver hooks and NetSettings are process-wide, so they are reset around
// each test to keep one test's values out of the next.
class ConnectionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        NetSettings::Reset();
        ASSERT_TRUE(server.Ok());
    }
    void TearDown() override {
        // The connection is closed while the test's hooks and settings are still in place; they
        // are reset only afterwards. A test that never called Make has nothing to close.
        if (connection) {
            connection->Close();
        }
        HostLookup::SetResolver(nullptr);
        HostLookup::SetHostByName(nullptr);
        NetSettings::Reset();
    }

    // Replaces the fixture's connection without closing the previous one. The handlers capture
    // copies of the shared pointers rather than the fixture, so a callback that arrives late from
    // the network thread still finds its recorder alive.
    std::shared_ptr<Connection> Make() {
        connection = Connection::Create();
        connection->SetStatusHandle([s = statuses](NetworkStatus status) { s->Add(status); });
        connection->SetReceiveHandle(
            [f = frames](std::span<const uint8_t> buffer, int pos, uint32_t head) { f->Add(buffer, pos, head); });
        return connection;
    }

    // Connects and waits until both ends have seen it.
    void ConnectNow(const std::string& host = "127.0.0.1") {
        // The server counts accepts over its whole life, so the wait is relative to the count
        // before this connect. With one earlier client, it waits for 2.
        const int before = server.Accepted();
        Make()->Connect(host, server.Port(), 0);
        // A failed ASSERT returns from this helper only; the calling test continues after it.
        ASSERT_TRUE(statuses->WaitFor(NetworkStatus::Connected));
        ASSERT_TRUE(server.WaitForAccepted(before + 1));
    }

    LoopbackServer server;
    std::shared_ptr<StatusRecorder> statuses = std::make_shared<StatusRecorder>();
    std::shared_ptr<FrameRecorder> frames = std::make_shared<FrameRecorder>();
    std::shared_ptr<Connection> connection;
};

TEST_F(ConnectionFixture, ConnectsByLiteralAndByNameOnlyAfterTheConnectCompletes) {
    for (const char* host : {"127.0.0.1", "localhost"}) {
        SCOPED_TRACE(host);
        // Both passes share one recorder, and the exact list comparisons below would otherwise
        // still see the first host's statuses.
        statuses->Clear();
        const int before = server.Accepted();
        auto c = Make();
        {
            // Holds up the network thread, so the connect can't finish while the intermediate
            // state is checked. Connecting must therefore be reported from within the Connect call
            // itself.
            NetThreadGate gate;
            c->Connect(host, server.Port(), 0);
            EXPECT_EQ(statuses->List(), std::vector<NetworkStatus>{NetworkStatus::Connecting});
            EXPECT_TRUE(c->Connecting());
            EXPECT_FALSE(c->Connected());
            vor::log::Capture capture;
            c->Connect(host, server.Port(), 0); // one connect at a time: ignored
            EXPECT_TRUE(capture.Contains("a connection is already being made", vor::log::Level::Info));
        }
        // The gate ended with the block above, so the connect can now complete.
        ASSERT_TRUE(statuses->WaitFor(NetworkStatus::Connected));
        EXPECT_TRUE(c->Connected());
        EXPECT_FALSE(c->Connecting());
        // The exact list also shows that the ignored second Connect reported no status of its own.
        EXPECT_EQ(statuses->List(), (std::vector<NetworkStatus>{NetworkStatus::Connecting, NetworkStatus::Connected}));
        ASSERT_TRUE(server.WaitForAccepted(before + 1));

        c->DisConnect();
        EXPECT_FALSE(c->Connected());
        EXPECT_EQ(statuses->List().back(), NetworkStatus::DisConnect);
        EXPECT_TRUE(server.WaitForClientClosed());
    }
}

TEST_F(ConnectionFixture, NameResolutionPrefersIPv6AndFallsBackToTheName) {
    // The resolver may run on another thread than the test, so the list of looked-up names is
    // filled under a lock.
    std::mutex mutex;
    std::vector<std::string> asked;
    auto record = [&](const std::string& host) {
        std::lock_guard lock(mutex);
        asked.push_back(host);
    };

    // IPv4 literal: no lookup at all
    HostLookup::SetResolver([&](const std::string& host, std::string&) {
        record(host);
        return std::vector<std::string>{"127.0.0.1"};
    });
    ConnectNow("127.0.0.1");
    // The resolver would have recorded the host, so an empty list means the literal went straight
    // to the connect.
    EXPECT_TRUE(asked.empty());
    connection->Close();

    // a name with only IPv4 addresses: an empty IPv6 lookup, then IPv4
    statuses->Clear();
    ConnectNow("game.test");
    {
        std::lock_guard lock(mutex);
        // The same name is asked twice, once per address family. The resolver's one answer is
        // IPv4, so the first lookup finds no match and the second one does.
        EXPECT_EQ(asked, (std::vector<std::string>{"game.test", "game.test"}));
    }
    connection->Close();

    // the platform's host lookup runs first
    asked.clear();
    statuses->Clear();
    // The hook turns the alias into an IPv4 literal and passes other names through. As a literal
    // needs no lookup, the resolver isn't asked.
    HostLookup::SetHostByName([](const std::string& host) { return host == "alias" ? "127.0.0.1" : host; });
    ConnectNow("alias");
    EXPECT_TRUE(asked.empty());
    connection->Close();
    HostLookup::SetHostByName(nullptr);

    // nothing found: both lookups fail, the name itself cannot be connected
    statuses->Clear();
    HostLookup::SetResolver([](const std::string&, std::string& error) {
        error = "no such host";
        return std::vector<std::string>{};
    });
    // Capturing starts before the connect, since the errors may be logged as soon as the lookups
    // run.
    vor::log::Capture capture;
    Make()->Connect("nowhere.test", server.Port(), 0);
    // A host without an address ends in CreateFail, unlike a reachable host that refuses the
    // connect, which gives NoServer.
    ASSERT_TRUE(statuses->WaitFor(NetworkStatus::CreateFail));
    EXPECT_EQ(capture.Count(vor::log::Level::Error), 3u);
    EXPECT_TRUE(capture.Contains("GetIPAddress error: no such host"));
    EXPECT_TRUE(capture.Contains("Can't get IP address nowhere.test"));
    EXPECT_FALSE(connection->Connected());
}

TEST_F(ConnectionFixture, ConnectsToAnIPv6AddressWhenTheNameHasOne) {
    if (!HostLookup::SupportsIPv6()) {
        GTEST_SKIP() << "no IPv6 on this machine";
    }
    // The IPv4 address comes first in the answer, so choosing ::1 depends on its family and not on
    // its place in the list.
    HostLookup::SetResolver([](const std::string&, std::string&) {
        return std::vector<std::string>{"127.0.0.1", "::1"};
    });
    Make()->Connect("dual.test", server.Port(), 0);
    // the server listens dual-stack when it can; without it the IPv6 connect is refused
    statuses->WaitFor(NetworkStatus::Connected, 2s);
    const auto list = statuses->List();
    // Entry 0 is Connecting and entry 1 is the outcome, so at least two entries are needed before
    // reading index 1.
    ASSERT_GE(list.size(), 2u);
    EXPECT_TRUE(list[1] == NetworkStatus::Connected || list[1] == NetworkStatus::NoServer);
}

TEST_F(ConnectionFixture, FramesSplitAcrossReceivesAndMergedInOne) {
    ConnectNow();
    const Bytes a = ServerFrame(10006, 1, -1, {});
    const Bytes b = ServerFrame(60004, 2, 0, Bytes(300, 0xB0));
    const Bytes c = ServerFrame(60005, 3, 0, Bytes(5, 0xC0));
    // The body alone is 1536 * 1024 = 1572864 bytes, so the receive buffer has to grow while the
    // frame is still incomplete.
    const Bytes big = ServerFrame(20002, 4, 0, Bytes(1536 * 1024, 0x5E)); // larger than the first buffer

    // one frame in three pieces, the first shorter than the length field
    ASSERT_TRUE(server.Send(std::span(a).first(2)));
    // The pause makes it likely that the pieces arrive in separate receives; sent back to back,
    // TCP may deliver them as one.
    std::this_thread::sleep_for(30ms);
    ASSERT_TRUE(server.Send(std::span(a).subspan(2, 6)));
    std::this_thread::sleep_for(30ms);
    ASSERT_TRUE(server.Send(std::span(a).subspan(8)));
    ASSERT_TRUE(frames->WaitFor(1));

    // two frames and the start of the big one in one write, the rest later
    Bytes merged = b;
    merged.insert(merged.end(), c.begin(), c.end());
    // Seven bytes are the 4-byte length and three bytes of content, so the big frame's size is
    // known long before its end arrives.
    merged.insert(merged.end(), big.begin(), big.begin() + 7);
    ASSERT_TRUE(server.Send(merged));
    ASSERT_TRUE(frames->WaitFor(3));
    ASSERT_TRUE(server.Send(std::span(big).subspan(7)));
    ASSERT_TRUE(frames->WaitFor(4));

    const auto got = frames->Frames();
    ASSERT_EQ(got.size(), 4u);
    // Recorded frames begin after the 4-byte length, which is why the comparison skips it.
    EXPECT_EQ(got[0], Bytes(a.begin() + 4, a.end()));
    EXPECT_EQ(got[1], Bytes(b.begin() + 4, b.end()));
    EXPECT_EQ(got[2], Bytes(c.begin() + 4, c.end()));
    EXPECT_EQ(got[3], Bytes(big.begin() + 4, big.end()));
    EXPECT_TRUE(connection->Connected());
}

TEST_F(ConnectionFixture, TheReceiveGatePausesMidBufferAndResumesWithTheFramesAlreadyRead) {
    // Both the connection and the replaced handler refer to this local flag. It is atomic because
    // the network thread sets it while the test thread reads and clears it.
    std::atomic<bool> paused{false};
    ConnectNow();
    // the owner's queue fills at the third frame of one write of six
    connection->SetReceiveGate(&paused);
    // Replaces the handler from Make before any data is sent. The flag is raised inside the
    // handler for the third frame, when the bytes of later frames may already be in the buffer.
    connection->SetReceiveHandle([this, &paused](std::span<const uint8_t> buffer, int pos, uint32_t head) {
        frames->Add(buffer, pos, head);
        if (frames->Frames().size() == 3) {
            paused.store(true);
        }
    });
    Bytes all;
    for (int32_t i = 1; i <= 6; ++i) {
        const Bytes frame = ServerFrame(60000 + i, i, 0, Bytes(16, static_cast<uint8_t>(i)));
        all.insert(all.end(), frame.begin(), frame.end());
    }
    ASSERT_TRUE(server.Send(all));
    ASSERT_TRUE(frames->WaitFor(3));
    // The third frame is recorded before the flag is raised and the connection stops, so the
    // paused state is polled for, with up to 100 waits of about 1 ms.
    for (int i = 0; i < 100 && !connection->ReceivePaused(); ++i) {
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(connection->ReceivePaused());
    // Lets work already queued on the network thread run first, so the count of 3 isn't merely an
    // early reading.
    DrainNetThread();
    EXPECT_EQ(frames->Frames().size(), 3u) << "nothing handed over while paused";

    // resuming while still full changes nothing; once drained the rest comes without new data
    connection->ResumeReceive();
    DrainNetThread();
    EXPECT_EQ(frames->Frames().size(), 3u);
    // The flag has to be cleared before resuming, because ResumeReceive leaves the connection
    // paused while the gate is still set.
    paused.store(false);
    connection->ResumeReceive();
    ASSERT_TRUE(frames->WaitFor(6));
    const auto got = frames->Frames();
    for (std::size_t i = 0; i < got.size(); ++i) {
        // The content starts with the low byte of the command number: 60001 is 0xEA61, so the
        // first frame starts with 0x61 and the sixth with 0x66.
        EXPECT_EQ(got[i][0], static_cast<uint8_t>(60001 + i)) << i; // in order
    }
    EXPECT_FALSE(connection->ReceivePaused());
    // Detaches the gate before the local flag goes out of scope, as the connection outlives it
    // until TearDown.
    connection->SetReceiveGate(nullptr);
}

TEST_F(ConnectionFixture, PeerCloseIsOneBreak) {
    ConnectNow();
    server.CloseClient();
    ASSERT_TRUE(statuses->WaitFor(NetworkStatus::ConnectBreak));
    // Leaves time for a second break to show up; without the wait, the count of one could be read
    // too early.
    std::this_thread::sleep_for(100ms);
    DrainNetThread();
    EXPECT_EQ(statuses->Count(NetworkStatus::ConnectBreak), 1u);
    // The three are Connecting, Connected and ConnectBreak.
    EXPECT_EQ(statuses->List().size(), 3u);
    EXPECT_FALSE(connection->Connected());
}

TEST_F(ConnectionFixture, OversizedLengthFromTheServerBreaksTheLink) {
    // The limit is lowered before the connection is made, so it holds from the first receive.
    NetSettings::SetmaxFrameLength(4096);
    vor::log::Capture capture;
    ConnectNow();
    // The length is big-endian: 0x1001 is 4096 + 1, one above the limit. Only three content bytes
    // follow, so the link must break on the length alone, without waiting for the rest.
    const Bytes huge = {0x00, 0x00, 0x10, 0x01, 1, 2, 3}; // 4097
    ASSERT_TRUE(server.Send(huge));
    ASSERT_TRUE(statuses->WaitFor(NetworkStatus::ConnectBreak));
    EXPECT_TRUE(capture.Contains("Connection.onParse : frame length 4097"));
    EXPECT_FALSE(connection->Connected());
    EXPECT_TRUE(server.WaitForClientClosed());
}

TEST_F(ConnectionFixture, SendsWholeBuffersAndFailsWithoutASocket) {
    auto idle = Make();
    const Bytes frame = {0, 0, 0, 2, 0xAB, 0xCD};
    // Sending on a connection that was never opened returns 0 and also reports ConnectAbort, so
    // the caller learns of it both ways.
    EXPECT_EQ(idle->Send(frame), 0);
    EXPECT_EQ(statuses->List(), std::vector<NetworkStatus>{NetworkStatus::ConnectAbort});

    statuses->Clear();
    ConnectNow();
    const Bytes large(3 * 1024 * 1024, 0x3C); // more than the socket buffers hold at once
    EXPECT_EQ(connection->Send(frame), 1);
    EXPECT_EQ(connection->Send(large), 1);
    ASSERT_TRUE(server.WaitForBytes(frame.size() + large.size()));
    Bytes expected = frame;
    expected.insert(expected.end(), large.begin(), large.end());
    // Comparing all bytes, not just their number, shows that a buffer written in parts keeps its
    // order and doesn't mix with the one before it.
    EXPECT_EQ(server.Received(), expected);
}

TEST_F(ConnectionFixture, TheOutgoingQueueHoldsOneLargestFrameAndAnswersNoRoomInsteadOfFailing) {
    NetSettings::SetmaxSendQueueBytes(1024); // below one frame: the bound is raised to it
    NetSettings::SetmaxFrameLength(64 * 1024);
    ConnectNow();
    // The largest content plus its 4-byte length: 65536 + 4 = 65540 bytes.
    const std::size_t bound = 64 * 1024 + 4;
    EXPECT_EQ(connection->SendQueueBound(), bound);
    auto rooms = std::make_shared<std::atomic<int>>(0);
    connection->SetRoomHandle([rooms] { ++*rooms; });
    vor::log::Capture capture;
    {
        // With the network thread held, queued bytes stay queued, which makes the sums below
        // exact.
        NetThreadGate gate; // nothing is written meanwhile
        // 65539 of 65540 bytes are taken, which leaves room for one. The result 1 therefore means
        // queued, not written.
        EXPECT_EQ(connection->Send(Bytes(bound - 1, 0x11)), 1);
        // 65539 + 2 = 65541 is over the bound, but the frame would fit into an emptier queue, so
        // the answer is to try later.
        EXPECT_EQ(connection->Send(Bytes(2, 0x22)), Connection::kNoRoom);
        // 65541 bytes exceed the bound even with an empty queue. Waiting can't help, so this gets
        // a different answer and an error line, while the no-room case logs nothing.
        EXPECT_EQ(connection->Send(Bytes(bound + 1, 0x33)), -1);
        EXPECT_TRUE(connection->Connected()) << "neither answer fails the link";
        EXPECT_EQ(connection->PendingSendBytes(), bound - 1);
    }
    EXPECT_EQ(capture.Errors(), std::vector<std::string>{"Connection.Send : frame of 65541 bytes is larger than the "
                                                         "outgoing queue (65540 bytes); not sent"});
    ASSERT_TRUE(server.WaitForBytes(bound - 1));
    // The room callback may come slightly after the server has the bytes, so it is polled for,
    // with up to 500 waits of about 1 ms.
    for (int i = 0; i < 500 && rooms->load() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(rooms->load(), 1) << "called once the waiting frame fits";
    // The refused frame was not kept by the connection; the sender has to offer it again after the
    // room callback.
    EXPECT_EQ(connection->Send(Bytes(2, 0x22)), 1);
    // 65539 bytes from the first frame and 2 from the retry make 65541, which is bound + 1.
    ASSERT_TRUE(server.WaitForBytes(bound + 1));
    EXPECT_EQ(statuses->Count(NetworkStatus::ConnectAbort), 0u);
}

TEST_F(ConnectionFixture, RefusedConnectIsNoServer) {
    const int port = ClosedPort();
    Make()->Connect("127.0.0.1", port, 0);
    ASSERT_TRUE(statuses->WaitFor(NetworkStatus::NoServer));
    // The code follows the Windows Sockets numbering, where 10061 is connection refused, whatever
    // the platform's own errno is.
    EXPECT_EQ(connection->NetErrorCode(), 10061);
    EXPECT_FALSE(connection->Connected());

    // the same object connects again once a server is there
    LoopbackServer again;
    // Drops the statuses of the failed attempt, so the wait below can only be met by the new
    // connect.
    statuses->Clear();
    connection->Connect("127.0.0.1", again.Port(), 0);
    EXPECT_TRUE(statuses->WaitFor(NetworkStatus::Connected));
}

TEST_F(ConnectionFixture, DisConnectVariants) {
    auto c = Make();
    c->DisConnect();
    c->DisConnect(NetworkStatus::Kick);
    EXPECT_TRUE(statuses->List().empty()); // nothing to close, nothing reported
    // Unlike the two calls above, this variant reports its status even though there is no link to
    // close.
    c->DisConnectGM(NetworkStatus::Kick);
    EXPECT_EQ(statuses->List(), std::vector<NetworkStatus>{NetworkStatus::Kick});

    statuses->Clear();
    ConnectNow();
    // The given status is reported in place of the default DisConnect.
    connection->DisConnect(NetworkStatus::KickWithInfo);
    EXPECT_EQ(statuses->List().back(), NetworkStatus::KickWithInfo);
    EXPECT_TRUE(server.WaitForClientClosed());
    connection->Close(); // closing twice is harmless
}

TEST_F(ConnectionFixture, InjectedSocketErrorsMapToStatuses) {
    // Expected effect of one code on an open link: whether it is closed, and which status is
    // reported, if any. No status means the error passes silently.
    struct Case {
        int32_t code;
        bool closes;
        std::optional<NetworkStatus> status;
    };
    // Would-block (10035) and interrupted (10004) are passing conditions, so the link stays and
    // nobody is told. Code -2 is the mixed case: it reports ConnectFail but leaves the link open.
    const Case cases[] = {
        {10035, false, std::nullopt},
        {10004, false, std::nullopt},
        {10050, true, NetworkStatus::ConnectAbort},
        {10051, true, NetworkStatus::ConnectAbort},
        {10053, true, NetworkStatus::ConnectAbort},
        {10058, true, NetworkStatus::ConnectAbort},
        {10060, true, NetworkStatus::ConnectAbort}, // timed out is an abort, not ConnectTimeOut
        {10038, true, NetworkStatus::ForceConnect},
        {10061, true, NetworkStatus::NoServer},
        {-1, true, NetworkStatus::Disposed},
        {-2, false, NetworkStatus::ConnectFail},
        {10054, true, NetworkStatus::ConnectBreak},
        {10065, true, NetworkStatus::ConnectBreak},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        statuses->Clear();
        // Most codes close the link, so each case starts from a new connection.
        ConnectNow();
        // Removes Connecting and Connected, so the list holds only what the injected error
        // reports.
        statuses->Clear();
        connection->onException(k.code);
        EXPECT_EQ(connection->NetErrorCode(), k.code);
        EXPECT_EQ(connection->Connected(), !k.closes);
        if (k.status) {
            EXPECT_EQ(statuses->List(), std::vector<NetworkStatus>{*k.status});
        } else {
            EXPECT_TRUE(statuses->List().empty());
        }
        connection->Close();
    }
}

TEST(ConnectionErrors, SocketLayerErrorsUseTheWindowsSocketsNumbering) {
    struct Case {
        std::error_code ec;
        int32_t code;
    };
    // An end of stream counts as a reset, 10054, which is why an orderly close by the peer shows
    // up as ConnectBreak. A cancelled operation or closed descriptor gives -1, the code reported
    // as Disposed. Lack of memory also gives 10054, while an error of the stream category gives
    // -2.
    const Case cases[] = {
        {asio::error::would_block, 10035},
        {asio::error::interrupted, 10004},
        {asio::error::network_down, 10050},
        {asio::error::network_unreachable, 10051},
        {asio::error::connection_aborted, 10053},
        {asio::error::connection_reset, 10054},
        {asio::error::broken_pipe, 10054},
        {asio::error::shut_down, 10058},
        {asio::error::timed_out, 10060},
        {asio::error::connection_refused, 10061},
        {asio::error::not_socket, 10038},
        {asio::error::host_unreachable, 10065},
        {asio::error::operation_aborted, -1},
        {asio::error::bad_descriptor, -1},
        {asio::error::eof, 10054},
        {asio::error::host_not_found, 11001},
        {std::make_error_code(std::errc::not_enough_memory), 10054},
        {std::make_error_code(std::io_errc::stream), -2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Connection::ToSocketError(c.ec), c.code) << c.ec.message();
    }
}

TEST(ConnectionAddress, LiteralsAndTheIPv6Hook) {
    struct Case {
        const char* host;
        bool literal;
    };
    for (const Case& c :
         {Case{"127.0.0.1", true}, Case{"10.1.2.300", true}, Case{"game.example.com", false}, Case{"1.2.3", false},
          Case{"::1", false}, Case{"x 192.168.0.1 y", true}, Case{"1234.1.1.1", false}, Case{"a1.2.3.4", false},
          Case{"1.2.3.4a", false}, Case{"1.2.3.4.5", true}, Case{"9.1.2.3:7001", true}, Case{"1..2.3.4", false}}) {
        EXPECT_EQ(Connection::HasIPv4Literal(c.host), c.literal) << c.host;
    }
    std::string address;
    // Starts as the opposite family, so the check below proves that GetIPType wrote it.
    Connection::ADDRESSFAM family = Connection::ADDRESSFAM::IPv6;
    Connection::GetIPType("10.0.0.9", address, family);
    EXPECT_EQ(address, "10.0.0.9");
    EXPECT_EQ(family, Connection::ADDRESSFAM::IPv4);
    EXPECT_EQ(Connection::GetIPv6("h"), "h&&ipv4");

    // An empty host gives no value at all, which differs from the empty string returned further
    // down.
    EXPECT_EQ(Connection::GetIPAddress("", Connection::ADDRESSFAM::IPv4), std::nullopt);
    HostLookup::SetResolver([](const std::string&, std::string&) {
        return std::vector<std::string>{"10.0.0.1", "fe80::1", "10.0.0.2"};
    });
    EXPECT_EQ(Connection::GetIPAddress("h", Connection::ADDRESSFAM::IPv4), "10.0.0.2"); // the last match
    if (HostLookup::SupportsIPv6()) {
        EXPECT_EQ(Connection::GetIPAddress("h", Connection::ADDRESSFAM::IPv6), "fe80::1");
    }
    HostLookup::SetResolver([](const std::string&, std::string&) { return std::vector<std::string>{"10.0.0.1"}; });
    if (HostLookup::SupportsIPv6()) {
        // The lookup worked but found no IPv6 address, so the result is an empty string rather
        // than nullopt.
        EXPECT_EQ(Connection::GetIPAddress("h", Connection::ADDRESSFAM::IPv6), "");
    }
    // This test has no fixture to clean up after it, so it must remove the process-wide resolver
    // itself.
    HostLookup::SetResolver(nullptr);
}

} // namespace
