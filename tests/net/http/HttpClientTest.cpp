// The download client against loopback servers: the reply table, resumes, time budgets,
// redirects and the memory limit.

#include "net/http/HttpClient.h"
#include "net/http/HttpClientResponse.h"
#include "platform/engine/rendering/ImageConversion.h"
#include "platform/engine/rendering/Texture.h"
#include "tests/net/http/HttpTestSupport.h"
#include "tests/net/http/RawHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace vor::NsHttpClient {
namespace {

using test::FramesUntil;
using test::RawHttpServer;
using test::Recorder;

// The path depends only on the name, so two uses of one name share a file and the later one finds
// what the earlier one left.
std::string TempFile(const std::string& name) {
    return (std::filesystem::path(::testing::TempDir()) / name).string();
}

// Binary mode keeps the bytes as they are on disk, so the result can be compared with a reply body
// byte for byte. A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The frame-step switch and the memory limit are statics that outlive a test. SetUp puts both back
// before each test, so a test may change them without restoring them itself.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        HttpClient::s_UseFixedFrameStep = false;
        // 64 MiB; the ll suffix makes the product 64-bit.
        HttpClientResponse::s_MaxMemoryBytes = 64ll * 1024 * 1024;
    }
    void TearDown() override { HttpClient::s_UseFixedFrameStep = false; }
};

// An empty errors list marks a case that must succeed, and text is compared only for those. The
// raw field holds the whole answer, status line and headers included, so a case can also send a
// malformed one.
struct ReplyCase {
    const char* name;
    std::string raw;
    std::vector<int> errors;
    std::string text;
};

// A 2xx status alone does not decide the result: 200 and 206 succeed, even with an empty 200 body,
// while 204 is reported as an error with its own number. HTTP failures carry their status; a body
// cut short, 3 bytes of an announced 50, gives -1.
TEST_F(HttpClientTest, ServerRepliesGiveTheirResult) {
    const std::vector<ReplyCase> cases = {
        {"200", RawHttpServer::Reply(200, "hello"), {}, "hello"},
        {"206", RawHttpServer::Reply(206, "part", "Content-Range: bytes 0-3/10\r\n"), {}, "part"},
        {"204", "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n", {204}, ""},
        {"404", RawHttpServer::Reply(404, "missing"), {404}, ""},
        {"empty", RawHttpServer::Reply(200, ""), {}, ""},
        {"body shorter than its length",
         "HTTP/1.1 200 OK\r\nContent-Length: 50\r\nConnection: close\r\n\r\nabc",
         {-1},
         ""},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        RawHttpServer server([&](RawHttpServer&, int fd, const std::string&) { RawHttpServer::Send(fd, c.raw); });
        HttpClientStrResponse response(4096);
        Recorder rec;
        rec.Attach(response);
        // The client is declared after the server, the response and the recorder, so it is
        // destroyed first and never outlives the response it points to, even when an ASSERT leaves
        // the test early.
        HttpClient client(server.Url("/x"), &response, 5.0f, 5.0f);
        ASSERT_TRUE(FramesUntil([&] { return rec.Finished(); }));
        client.Close();
        // The whole list is compared, so a second error for the same download fails the case as
        // well.
        EXPECT_EQ(rec.Errors(), c.errors);
        if (c.errors.empty()) {
            EXPECT_EQ(rec.Ends(), 1);
            EXPECT_EQ(response.Txt(), c.text);
        }
    }
}

// With a length of 0 the download goes straight to its end: one end report, no read report, and
// the status is hsDone rather than an error.
TEST_F(HttpClientTest, EmptyBodyEndsWithoutARead) {
    RawHttpServer server(
        [](RawHttpServer&, int fd, const std::string&) { RawHttpServer::Send(fd, RawHttpServer::Reply(200, "")); });
    HttpClientStrResponse response(4096);
    Recorder rec;
    rec.Attach(response);
    HttpClient client(server.Url("/x"), &response, 5.0f, 5.0f);
    ASSERT_TRUE(FramesUntil([&] { return rec.Finished(); }));
    EXPECT_EQ(rec.Ends(), 1);
    EXPECT_TRUE(rec.reads.empty());
    EXPECT_EQ(response.Status(), HttpListenerStatus::hsDone);
    EXPECT_EQ(response.Txt(), "");
}

TEST_F(HttpClientTest, RefusedConnectionIsMinusOne) {
    // A port that was just free: nothing listens there.
    uint16_t port;
    {
        // The probe takes a port and gives it up when the scope closes, so the number belongs to
        // this machine but has no listener by the time the client connects.
        RawHttpServer probe([](RawHttpServer&, int, const std::string&) {});
        port = probe.Port();
    }
    HttpClientStrResponse response(4096);
    Recorder rec;
    rec.Attach(response);
    HttpClient client("http://127.0.0.1:" + std::to_string(port) + "/x", &response, 5.0f, 5.0f);
    ASSERT_TRUE(FramesUntil([&] { return rec.Finished(); }));
    // No HTTP status exists when the connection itself fails, so the code is -1, the same as for a
    // body cut short.
    EXPECT_EQ(rec.Errors(), std::vector<int>{-1});
    EXPECT_EQ(response.Status(), HttpListenerStatus::hsError);
}

// A chunked answer names no total length, so no share can be computed: progress stays at 0 for
// every read and jumps to 1 at the end.
TEST_F(HttpClientTest, ChunkedBodyShowsNoProgressUntilItEnds) {
    RawHttpServer server([](RawHttpServer& s, int fd, const std::string&) {
        RawHttpServer::Send(fd, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n");
        RawHttpServer::Send(fd, "5\r\nhello\r\n");
        // The pauses keep the two chunks apart, so that they reach the client as separate reads
        // instead of one.
        s.Wait(30);
        RawHttpServer::Send(fd, "6\r\n world\r\n");
        s.Wait(30);
        RawHttpServer::Send(fd, "0\r\n\r\n");
    });
    HttpClientStrResponse response(4096);
    Recorder rec;
    rec.Attach(response);
    HttpClient client(server.Url("/c"), &response, 5.0f, 5.0f);
    ASSERT_TRUE(FramesUntil([&] { return rec.Finished(); }));
    client.Close();
    EXPECT_TRUE(response.IsIngoreMaxReadBytes());
    EXPECT_EQ(response.Txt(), "hello world");
    // Two reads at 0 and the final 1 make at least three entries. The assert also guards the calls
    // to back() below.
    ASSERT_GE(rec.progress.size(), 3u);
    // The condition is written as i + 1 < size so that the last entry is left out without
    // subtracting from an unsigned size.
    for (std::size_t i = 0; i + 1 < rec.progress.size(); ++i) {
        EXPECT_EQ(rec.progress[i], 0.0f);
    }
    EXPECT_EQ(rec.progress.back(), 1.0f);
    // The read reports carry the running total, not the size of a piece: 5 + 6 = 11.
    EXPECT_EQ(rec.reads.back(), 11);
}

// With a known length each read reports the share read so far, this read included, and the
// byte count with it.
TEST_F(HttpClientTest, KnownLengthShowsTheShareReadAtEachRead) {
    RawHttpServer server([](RawHttpServer& s, int fd, const std::string&) {
        // The first two body bytes travel with the headers, so the first read already reports 2 of
        // 4, or 0.5.
        RawHttpServer::Send(fd, "HTTP/1.1 200 OK\r\nContent-Length: 4\r\nConnection: close\r\n\r\nab");
        // The exact lists below need one read for each piece. If c and d arrived together, the
        // entry for 3 bytes would be missing, hence the longer pauses here.
        s.Wait(150);
        RawHttpServer::Send(fd, "c");
        s.Wait(150);
        RawHttpServer::Send(fd, "d");
    });
    HttpClientStrResponse response(4096);
    Recorder rec;
    rec.Attach(response);
    HttpClient client(server.Url("/k"), &response, 5.0f, 5.0f);
    ASSERT_TRUE(FramesUntil([&] { return rec.Finished(); }));
    client.Close();
    EXPECT_EQ(response.Txt(), "abcd");
    EXPECT_EQ(rec.reads, (std::vector<int64_t>{2, 3, 4}));
    // Quarters are exact in binary floating point, so comparing the floats for equality is sound:
    // 2/4, 3/4 and 4/4.
    EXPECT_EQ(rec.progress, (std::vector<float>{0.5f, 0.75f, 1.0f}));
}

TEST_F(HttpClientTest, RedirectIsFollowed) {
    RawHttpServer server([](RawHttpServer& s, int fd, const std::string& request) {
        // One handler plays both sides. The first request gets the 302 with an absolute address on
        // this same server, and the follow-up to /new falls into the other branch.
        if (request.starts_with("GET /old")) {
            RawHttpServer::Send(fd, RawHttpServer::Reply(302, "", "Location: " + s.Url("/new") + "\r\n"));
        } else {
            RawHttpServer::Send(fd, RawHttpServer::Reply(200, "moved"));
        }
    });
    HttpClientStrResponse response(4096);
    Recorder rec;
    rec.Attach(response);
    HttpClient client(server.Url("/old"), &response, 5.0f, 5.0f);
    ASSERT_TRUE(FramesUntil([&] { return rec.Finished(); }));
    // The 302 is an intermediate step: it must not show up among the errors although it is not a
    // 2xx status.
    EXPECT_TRUE(rec.Errors().empty());
    EXPECT_EQ(response.Txt(), "moved");
}

// The limit has to hold on both routes: with a length the excess is announced in the headers,
// while a chunked body shows its size only as it arrives.
TEST_F(HttpClientTest, OversizedTextIsRefused) {
    // The body of 64 bytes is four times this limit. The next SetUp restores the normal value.
    HttpClientResponse::s_MaxMemoryBytes = 16;
    for (const bool chunked : {false, true}) {
        SCOPED_TRACE(chunked ? "chunked" : "with length");
        RawHttpServer server([&](RawHttpServer&, int fd, const std::string&) {
            const std::string body(64, 'x');
            if (chunked) {
                // Chunk sizes are hexadecimal, so 40 announces the 64 bytes of the body.
                RawHttpServer::Send(fd,
                                    "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n40\r\n" +
                                        body + "\r\n0\r\n\r\n");
            } else {
                RawHttpServer::Send(fd, RawHttpServer::Reply(200, body));
            }
        });
        HttpClientStrResponse response(4096);
        Recorder rec;
        rec.Attach(response);
        HttpClient client(server.Url("/big"), &response, 5.0f, 5.0f);
        ASSERT_TRUE(FramesUntil([&] { return rec.Finished(); }));
        client.Close();
        EXPECT_EQ(rec.Errors(), std::vector<int>{-1});
        // A refused text is empty, not cut to the first 16 bytes, so a caller cannot mistake a
        // part for the whole.
        EXPECT_EQ(response.Txt(), "");
    }
}

// Downloading and decoding are separate steps: the client only brings the bytes, and
// GeneratorTexture turns them into a texture or returns null. All four cases therefore get a 200
// answer, and only the texture tells them apart.
TEST_F(HttpClientTest, PictureIsDecodedIntoATexture) {
    engine::Texture2D source(3, 1, engine::TextureFormat::RGBA32);
    // With four bytes for each RGBA32 pixel, index 4 is the first channel of the second pixel. PNG
    // is lossless, so the 200 must come back unchanged.
    source.pixels[4] = 200;
    const std::vector<uint8_t> encoded = engine::ImageConversion::EncodeToPNG(source);
    const std::string png(encoded.begin(), encoded.end());
    RawHttpServer server([&](RawHttpServer&, int fd, const std::string& request) {
        // The bad picture holds only the first four bytes of the PNG signature. The P is not a hex
        // digit, so the escape ends after 89.
        const std::string body = request.starts_with("GET /empty") ? ""
                                 : request.starts_with("GET /bad") ? "\x89PNG"
                                                                   : png;
        RawHttpServer::Send(fd, RawHttpServer::Reply(200, body));
    });
    struct Case {
        const char* path;
        int width;
        int height;
        bool texture;
    };
    // The same good picture is asked for twice: a width of 4 gives a texture, a width of 0 gives
    // none although the bytes are fine. The other two cases have valid sizes and unusable bytes.
    for (const Case& c : {Case{"/pic", 4, 2, true}, Case{"/pic", 0, 2, false}, Case{"/empty", 4, 2, false},
                          Case{"/bad", 4, 2, false}}) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.width));
        HttpClientPicResponse response(c.width, c.height, false, 4096);
        Recorder rec;
        rec.Attach(response);
        HttpClient client(server.Url(c.path), &response, 5.0f, 5.0f);
        ASSERT_TRUE(FramesUntil([&] { return rec.Finished(); }));
        client.Close();
        const auto texture = response.GeneratorTexture();
        // An ASSERT, so that a wrong null stops the test here.
        ASSERT_EQ(texture != nullptr, c.texture);
        if (texture) {
            // the decoder gives the texture the picture's own size and pixels
            EXPECT_EQ(texture->width, 3);
            EXPECT_EQ(texture->height, 1);
            EXPECT_EQ(texture->pixels[4], 200);
            // PicBuf keeps the encoded PNG bytes as received, not the decoded pixels.
            EXPECT_EQ(response.PicBuf().size(), encoded.size());
        }
    }
}

// ---- files and resumes

struct ResumeCase {
    const char* name;
    // Given both to the file response, as the place to write, and to the client, as the start of
    // the requested range. The two have to agree for a resume.
    int64_t offset;
    std::string reply;    // the raw answer
    std::string expected; // the file afterwards
    std::vector<int> errors;
};

// A file response without a name takes the body and writes nothing; a negative start counts as 0.
TEST_F(HttpClientTest, FileResponseWithoutANameOrWithANegativeStart) {
    // The clamp is done by the constructor, so no download is needed to see it.
    EXPECT_EQ(HttpClientFileStream("x.bin", -5, 16).StartPos(), 0);
    RawHttpServer server([](RawHttpServer&, int fd, const std::string&) {
        RawHttpServer::Send(fd, RawHttpServer::Reply(200, "body"));
    });
    HttpClientFileStream response("", 0, 4096);
    Recorder rec;
    rec.Attach(response);
    HttpClient client(server.Url("/f"), &response, 5.0f, 5.0f);
    ASSERT_TRUE(FramesUntil([&] { return rec.Finished(); }));
    EXPECT_EQ(response.Status(), HttpListenerStatus::hsDone);
    client.Close();
    EXPECT_TRUE(rec.Errors().empty());
}

// The file starts with 1500 bytes in each case. Resuming at 1000 keeps the first 1000 and replaces
// the last 500. A 200 answer to a range request carries the whole file, so writing starts over at
// 0 and the old rest must go: 300 bytes remain, not 1500. A range starting at 900 has the right
// length but the wrong place, so only its Content-Range gives it away. Refused answers leave the
// file untouched.
TEST_F(HttpClientTest, FileDownloadsAndResumes) {
    const std::string before(1500, 'a');
    const std::string tail(500, 'b');
    const std::vector<ResumeCase> cases = {
        {"fresh download truncates", 0, RawHttpServer::Reply(200, "new"), "new", {}},
        {"resume writes from the offset",
         1000,
         RawHttpServer::Reply(206, tail, "Content-Range: bytes 1000-1499/1500\r\n"),
         std::string(1000, 'a') + tail,
         {}},
        {"whole file instead of the range rewrites it",
         1000,
         RawHttpServer::Reply(200, std::string(300, 'c')),
         std::string(300, 'c'),
         {}},
        {"range from elsewhere is refused",
         1000,
         RawHttpServer::Reply(206, tail, "Content-Range: bytes 900-1399/1500\r\n"),
         before,
         {-1}},
        {"range not satisfiable", 1000, RawHttpServer::Reply(416, ""), before, {416}},
    };
    for (const ResumeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = TempFile("resume.bin");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the download opens it. Opening it also drops what the previous case left
        // under the same name.
        std::ofstream(path, std::ios::binary) << before;
        RawHttpServer server([&](RawHttpServer&, int fd, const std::string&) { RawHttpServer::Send(fd, c.reply); });
        HttpClientFileStream response(path, c.offset, 4096);
        Recorder rec;
        rec.Attach(response);
        HttpClient client(server.Url("/f"), &response, c.offset, 5.0f, 5.0f);
        ASSERT_TRUE(FramesUntil([&] { return rec.Finished(); }));
        // Closing comes before the file is read back, so the comparison sees the state the client
        // leaves behind.
        client.Close();
        EXPECT_EQ(rec.Errors(), c.errors);
        EXPECT_EQ(ReadFile(path), c.expected);
        const auto requests = server.Requests();
        ASSERT_EQ(requests.size(), 1u);
        // The search includes the dash and the line end, so it matches only an open-ended range
        // that starts exactly at the offset.
        const bool asksRange =
            requests[0].find("Range: bytes=" + std::to_string(c.offset) + "-\r\n") != std::string::npos;
        // A download from 0 must not ask for a range; a resume must.
        EXPECT_EQ(asksRange, c.offset > 0);
    }
}

TEST_F(HttpClientTest, ResumeBeyondFourGigabytesSendsTheWholeOffset) {
    // The value is 4294967296 + 1000 = 4294968296. Cut to 32 bits it would be 1000, which the
    // header check below would catch. The shift needs the 64-bit operand.
    const int64_t offset = (int64_t{1} << 32) + 1000;
    RawHttpServer server(
        [](RawHttpServer&, int fd, const std::string&) { RawHttpServer::Send(fd, RawHttpServer::Reply(416, "")); });
    // Without a name no file is touched, so the large offset needs no large file; the 416 then
    // ends the download at once.
    HttpClientFileStream response("", offset, 4096);
    Recorder rec;
    rec.Attach(response);
    HttpClient client(server.Url("/f"), &response, offset, 5.0f, 5.0f);
    ASSERT_TRUE(FramesUntil([&] { return rec.Finished(); }));
    client.Close();
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_NE(server.Requests()[0].find("Range: bytes=4294968296-\r\n"), std::string::npos);
}

// ---- time budgets

TEST_F(HttpClientTest, SilentServerTimesOutAfterTheConnectBudget) {
    RawHttpServer server([](RawHttpServer& s, int, const std::string&) { s.Wait(10000); });
    HttpClientStrResponse response(4096);
    Recorder rec;
    rec.Attach(response);
    // Taken before the client exists, because its constructor already starts the request.
    const auto start = std::chrono::steady_clock::now();
    HttpClient client(server.Url("/silent"), &response, 0.3f, 5.0f);
    ASSERT_TRUE(FramesUntil([&] { return rec.Finished(); }));
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    client.Close();
    server.Stop();
    EXPECT_EQ(rec.Errors(), std::vector<int>{408});
    // Slightly below 0.3 to leave room for rounding in the summed frame times.
    EXPECT_GE(elapsed, 0.29);
    EXPECT_LT(elapsed, 2.0);
}

// With the fixed step the passed frame time does not count. Using up 5 seconds in about 152 frames
// means roughly 0.033 seconds a frame; the 1/60 given to Frame would take 300.
TEST_F(HttpClientTest, FixedFrameStepTimesOutAfterAbout152Frames) {
    HttpClient::s_UseFixedFrameStep = true;
    RawHttpServer server([](RawHttpServer& s, int, const std::string&) { s.Wait(10000); });
    HttpClientStrResponse response(4096);
    Recorder rec;
    rec.Attach(response);
    HttpClient client(server.Url("/silent"), &response, 5.0f, 5.0f);
    int frames = 0;
    // The loop counts its own frames, and the cap of 1000 ends it if no timeout ever comes.
    while (!rec.Finished() && frames < 1000) {
        test::Frame(1.0f / 60.0f);
        ++frames;
    }
    client.Close();
    server.Stop();
    EXPECT_EQ(rec.Errors(), std::vector<int>{408});
    EXPECT_NEAR(frames, 152, 1);
}

TEST_F(HttpClientTest, AClientLeftOpenReportsNothingAfterItsOneResult) {
    // A finished download whose owner has not closed it yet, and a 408 that moved the client
    // on to its read budget: the budgets running out add no error.
    struct Case {
        const char* path;
        std::vector<int> errors;
        int ends;
        HttpListenerStatus status;
    } const cases[] = {
        {"/done", {}, 1, HttpListenerStatus::hsDone},
        {"/silent", {408}, 0, HttpListenerStatus::hsError},
    };
    RawHttpServer server([](RawHttpServer& s, int fd, const std::string& request) {
        if (request.starts_with("GET /done")) {
            RawHttpServer::Send(fd, RawHttpServer::Reply(200, "ok"));
        } else {
            s.Wait(10000);
        }
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        HttpClientStrResponse response(4096);
        Recorder rec;
        rec.Attach(response);
        HttpClient client(server.Url(c.path), &response, 0.1f, 0.1f);
        ASSERT_TRUE(FramesUntil([&] { return rec.Finished(); }));
        // Ten frames of 0.1 add up to a second, well past both budgets of 0.1, so a client that
        // still counted them would report again.
        for (int frame = 0; frame < 10; ++frame) {
            test::Frame(0.1f);
        }
        EXPECT_EQ(rec.Errors(), c.errors);
        EXPECT_EQ(rec.Ends(), c.ends);
        EXPECT_EQ(response.Status(), c.status);
        client.Close();
    }
    server.Stop();
}

TEST_F(HttpClientTest, StalledBodyFailsAfterTheReadBudget) {
    RawHttpServer server([](RawHttpServer& s, int fd, const std::string&) {
        // The headers arrive at once and end the connect phase; 10 of the announced 100 bytes
        // follow and then nothing.
        RawHttpServer::Send(fd, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\n0123456789");
        s.Wait(10000);
    });
    HttpClientStrResponse response(4096);
    Recorder rec;
    rec.Attach(response);
    HttpClient client(server.Url("/stall"), &response, 0.2f, 0.3f);
    ASSERT_TRUE(FramesUntil([&] { return rec.Finished(); }));
    client.Close();
    server.Stop();
    // A stall after the headers gives -1, whereas running out before any answer gives 408.
    EXPECT_EQ(rec.Errors(), std::vector<int>{-1});
    EXPECT_EQ(response.ReadBytes(), 10);
}

// ---- lifetime

TEST_F(HttpClientTest, RefusedAddressStartsNothing) {
    for (const char* url : {"", "ftp://127.0.0.1/x", "file:///etc/hostname", "not a url"}) {
        SCOPED_TRACE(url);
        HttpClientStrResponse response(4096);
        HttpClient client;
        // Init reports the refusal through its return value alone. The status stays hsNone, so the
        // response was never started, since OnStart would have moved it to hsWating.
        EXPECT_FALSE(client.Init(url, &response));
        EXPECT_EQ(response.Status(), HttpListenerStatus::hsNone);
    }
}

TEST_F(HttpClientTest, DisposeOnAPooledClientOnlyClearsIt) {
    RawHttpServer server([](RawHttpServer&, int fd, const std::string&) {
        RawHttpServer::Send(fd, RawHttpServer::Reply(200, "again"));
    });
    HttpClient client;
    // With this flag set, Dispose resets the client for another use instead of ending it. The
    // second round proves it by running a new download on the same object.
    client.IsUsedPool = true;
    for (int round = 0; round < 2; ++round) {
        HttpClientStrResponse response(4096);
        Recorder rec;
        rec.Attach(response);
        // Position and budgets differ from the defaults, so the checks after Dispose can fail: the
        // second round starts at 1, and 2 and 3 seconds replace the usual 5.
        ASSERT_TRUE(client.Init(server.Url("/p"), &response, round, 2.0f, 3.0f));
        ASSERT_TRUE(FramesUntil([&] { return rec.Finished(); }));
        EXPECT_EQ(response.Txt(), "again");
        client.Dispose();
        EXPECT_FALSE(client.IsDispose());
        EXPECT_EQ(client.Url(), "");
        // The response dies at the end of the round while the client lives on, so the client must
        // have let go of it.
        EXPECT_EQ(client.Listener(), nullptr);
        EXPECT_EQ(client.Timeout(), 5.0f);
        EXPECT_EQ(client.ReadTimeout(), 5.0f);
        EXPECT_EQ(client.FilePos(), 0);
    }
}

// Each budget starts at 5 seconds. Spending 4 leaves 1, and spending exactly that 1 counts as used
// up. The read budget is separate and still full: 4.99 leaves about 0.01, and 0.5 exceeds it.
TEST_F(HttpClientTest, BudgetsCountOnlyPositiveDeltas) {
    HttpClient client;
    EXPECT_FALSE(client.DecConnectTimeOut(0.0f));
    EXPECT_FALSE(client.DecConnectTimeOut(-1.0f));
    EXPECT_FALSE(client.DecConnectTimeOut(4.0f));
    EXPECT_TRUE(client.DecConnectTimeOut(1.0f));
    EXPECT_FALSE(client.DecConnectTimeOut(0.0f)); // also once used up, a zero delta reports nothing
    EXPECT_FALSE(client.DecReadTimeOut(4.99f));
    EXPECT_TRUE(client.DecReadTimeOut(0.5f));
    EXPECT_FALSE(client.DecReadTimeOut(0.0f));
}

// A body that keeps coming, each piece within the read budget, is never timed out, though the
// whole takes several budgets: every piece read gives the budget back.
TEST_F(HttpClientTest, EveryPieceReadRenewsTheReadBudget) {
    RawHttpServer server([](RawHttpServer&, int fd, const std::string&) {
        // Sent without delay to meet the connect budget of 0.1. The first body byte follows only
        // after 120 ms, when the read budget of 0.4 applies.
        RawHttpServer::Send(fd, "HTTP/1.1 200 OK\r\nContent-Length: 8\r\nConnection: close\r\n\r\n");
        for (int i = 0; i < 8; ++i) {
            // Eight pauses of 120 ms make about 0.96 seconds, more than twice the read budget,
            // while each single pause stays well below it.
            std::this_thread::sleep_for(std::chrono::milliseconds(120));
            RawHttpServer::Send(fd, "x");
        }
    });
    HttpClientStrResponse response(4096);
    Recorder rec;
    rec.Attach(response);
    HttpClient client(server.Url("/trickle"), &response, 0.1f, 0.4f);
    ASSERT_TRUE(FramesUntil([&] { return rec.Finished(); }));
    client.Close();
    server.Stop();
    EXPECT_TRUE(rec.Errors().empty());
    EXPECT_EQ(response.Txt(), "xxxxxxxx");
}

// Only a finished or failed download counts as ended; waiting, reading and closed ones do not.
TEST_F(HttpClientTest, OnlyDoneOrFailedIsTheEnd) {
    struct Case {
        const char* name;
        // The steps call the response's callbacks directly, without a client or server. The
        // lambdas capture nothing and so convert to plain function pointers.
        void (*step)(HttpClientStrResponse&);
        HttpListenerStatus status;
        bool end;
    };
    // Closing after a start leads back to hsNone, so a closed response looks like a new one and
    // does not count as ended.
    const Case cases[] = {
        {"new", [](HttpClientStrResponse&) {}, HttpListenerStatus::hsNone, false},
        {"started", [](HttpClientStrResponse& r) { r.OnStart(); }, HttpListenerStatus::hsWating, false},
        {"closed", [](HttpClientStrResponse& r) { r.OnStart(); r.OnClose(); }, HttpListenerStatus::hsNone, false},
        {"failed", [](HttpClientStrResponse& r) { r.OnStart(); r.OnError(-1); }, HttpListenerStatus::hsError, true},
        {"done", [](HttpClientStrResponse& r) { r.OnStart(); r.OnEnd(); }, HttpListenerStatus::hsDone, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpClientStrResponse response(16);
        c.step(response);
        EXPECT_EQ(response.Status(), c.status);
        EXPECT_EQ(response.IsEnd(), c.end);
    }
}

} // namespace
} // namespace vor::NsHttpClient
