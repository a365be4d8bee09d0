/*
 * Runs Http::Perform against a loopback server, a temporary file and a socket that never answers,
 * and checks what comes back. A test fills an HttpRequest, calls Perform and reads the
 * HttpResponse once the call returns. The cancel flag and the hooks refer to the test's own
 * locals, so those have to outlive the call.
 */
#include "platform/web/Http.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/engine/core/Application.h"
#include "tests/support/LoopbackHttpServer.h"

namespace vor::web {
namespace {

std::string Text(const HttpResponse& r) {
    return std::string(r.body.begin(), r.body.end());
}

TEST(HttpTest, AnswersWithTheStatusAndTheBody) {
    test::LoopbackHttpServer server;
    server.Serve("/ok", {200, "payload"});
    server.Serve("/gone", {410, "{\"error\":\"gone\"}"});
    struct Case {
        std::string path;
        bool ok;
        long status;
        const char* body;
    };
    // No answer is registered for /missing, so that row rests on the loopback server's own 404
    // reply and its body text.
    const Case cases[] = {
        {"/ok", true, 200, "payload"},
        {"/gone", false, 410, "{\"error\":\"gone\"}"},
        {"/missing", false, 404, "not here"},
    };
    for (const Case& c : cases) {
        HttpRequest request;
        request.url = server.Url(c.path);
        const HttpResponse response = Http::Perform(request);
        EXPECT_EQ(response.ok, c.ok) << c.path;
        EXPECT_EQ(response.status, c.status) << c.path;
        EXPECT_EQ(Text(response), c.body) << c.path << ": an error status keeps its body for the caller";
        // The error text is empty exactly when ok is true, so 410 and 404 carry a message although
        // their bodies arrived.
        EXPECT_EQ(response.error.empty(), c.ok) << c.path;
    }
}

TEST(HttpTest, LocalFilesAreReadOnlyWhenAllowed) {
    const std::filesystem::path file = std::filesystem::path(engine::Application::temporaryPath()) / "http-local.txt";
    // The stream is a temporary, destroyed at the end of the statement, so the bytes are written
    // out before Perform reads them.
    std::ofstream(file) << "local";
    HttpRequest request;
    request.url = "file://" + file.string();
    HttpResponse refused = Http::Perform(request);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.body.empty());
    request.allowFile = true;
    HttpResponse read = Http::Perform(request);
    EXPECT_TRUE(read.ok) << read.error;
    EXPECT_EQ(Text(read), "local");
}

TEST(HttpTest, OnlyWebAndFileAddressesAreTaken) {
    const char* refused[] = {"", "example.com/x", "ftp://example.com/x", "gopher://example.com/"};
    for (const char* url : refused) {
        EXPECT_FALSE(Http::IsSupportedUrl(url)) << url;
        HttpRequest request;
        request.url = url;
        // File access is switched on so that a refusal has to come from the address, not from the
        // file switch.
        request.allowFile = true;
        EXPECT_FALSE(Http::Perform(request).ok) << url;
    }
    EXPECT_TRUE(Http::IsSupportedUrl("HTTPS://example.com/"));
}

TEST(HttpTest, ACancelledTransferEndsAsAFailure) {
    test::LoopbackHttpServer server;
    server.Serve("/ok", {200, "payload"});
    std::atomic<bool> cancel{true};
    HttpRequest request;
    request.url = server.Url("/ok");
    request.cancel = &cancel;
    EXPECT_FALSE(Http::Perform(request).ok);
}

TEST(HttpTest, StreamedBodyGoesToTheHooks) {
    test::LoopbackHttpServer server;
    server.Serve("/ok", {200, "payload"});
    // With true the seven bytes reach onData; with false the head has arrived, hence status 200,
    // but nothing is streamed and ok is false.
    for (const bool keepGoing : {true, false}) {
        HttpRequest request;
        request.url = server.Url("/ok");
        long status = 0;
        std::string headers;
        std::string streamed;
        request.onHead = [&](long s, std::string_view h) {
            status = s;
            // Copies the characters, so the check after Perform does not depend on how long the
            // view stays valid.
            headers = h;
            return keepGoing;
        };
        request.onData = [&](std::span<const uint8_t> bytes) {
            streamed.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            return true;
        };
        const HttpResponse response = Http::Perform(request);
        EXPECT_EQ(response.ok, keepGoing) << "a head hook that says no abandons the transfer";
        EXPECT_EQ(status, 200);
        EXPECT_NE(headers.find("Content-Length: 7"), std::string::npos);
        EXPECT_EQ(streamed, keepGoing ? "payload" : "");
        EXPECT_TRUE(response.body.empty());
    }
}

TEST(HttpTest, CancelIsSeenPromptlyWhileThePeerIsSilent) {
    // A listening socket that never answers: the handshake completes in the kernel.
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, which lets bind pick a free one; getsockname then writes the chosen port
    // back into addr for the URL.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    ASSERT_EQ(::listen(silent, 4), 0);
    socklen_t len = sizeof(addr);
    ::getsockname(silent, reinterpret_cast<sockaddr*>(&addr), &len);
    std::atomic<bool> cancel{false};
    HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
    request.cancel = &cancel;
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        cancel = true;
    });
    const auto start = std::chrono::steady_clock::now();
    const HttpResponse response = Http::Perform(request);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // A std::thread still joinable at destruction terminates the program, and this one writes to
    // cancel, so it is joined before either goes.
    canceller.join();
    ::close(silent);
    EXPECT_FALSE(response.ok);
    // The flag flips after about 50 ms, which leaves some 450 ms for Perform to notice it with no
    // byte arriving.
    EXPECT_LT(elapsed, std::chrono::milliseconds(500));
}

} // namespace
} // namespace vor::web
