#include "platform/web/Http.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/Application.h"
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
        EXPECT_EQ(response.error.empty(), c.ok) << c.path;
    }
}

TEST(HttpTest, LocalFilesAreReadOnlyWhenAllowed) {
    const std::filesystem::path file = std::filesystem::path(engine::Application::temporaryPath()) / "http-local.txt";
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

} // namespace
} // namespace vor::web
