// The shell's download client over the loopback server: the file, its progress and its end,
// a failing address, and the factory it fills.

#include "update/MyDownloadClient.h"
#include "peers/PatchServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>

namespace vor::test {
namespace {
namespace fs = std::filesystem;

// Downloads one served file and one the server was never given, each through a new client from the
// factory. The callbacks are set before the transfer starts, and the completion callback hands its
// error text to the test through a promise, where an empty text means success.
TEST(MyDownloadClientTest, DownloadsIntoTheFileOrReportsTheFailure) {
    // The process id keeps parallel runs apart.
    const fs::path dir = fs::path(::testing::TempDir()) / ("mydownload-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    PatchServer server;
    const std::string body(300000, 'm');
    server.Serve("/ok.zip", {200, body});
    MyDownloadClient::Register();
    struct Case {
        const char* path;
        bool ok;
    } cases[] = {{"ok.zip", true}, {"missing.zip", false}};
    for (const Case& c : cases) {
        auto client = DownloadClientFactory::Create();
        ASSERT_NE(client, nullptr);
        // A promise takes one value, so a second completion report would throw.
        std::promise<std::string> end;
        int lastPercent = -1;
        client->DownloadProgressChanged = [&](int percent) { lastPercent = percent; };
        client->DownloadFileCompleted = [&](const std::string& error) { end.set_value(error); };
        // Nothing here creates "sub", so the client has to make the folder itself.
        const fs::path target = dir / "sub" / c.path;
        client->DownloadFileAsync(server.Base() + c.path, target.string());
        EXPECT_EQ(client->FileName(), target.string());
        auto future = end.get_future();
        // An assertion, because get() would block forever if the end were never reported.
        ASSERT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        const std::string error = future.get();
        EXPECT_EQ(error.empty(), c.ok) << c.path << ": " << error;
        EXPECT_EQ(fs::exists(target), c.ok) << c.path;
        EXPECT_FALSE(fs::exists(target.string() + ".tmp")) << c.path;
        if (c.ok) {
            EXPECT_EQ(lastPercent, 100);
            EXPECT_EQ(fs::file_size(target), body.size());
        }
    }
    fs::remove_all(dir);
}

} // namespace
} // namespace vor::test
