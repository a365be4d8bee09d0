/*
 * Loads web images into UI texture widgets from a local HTTP server and checks the picture, the
 * cache file and the log. A fetch starts with SetNetUITexture, runs as a routine over engine
 * frames, and ends with the texture set on the widget and the bytes stored under a name hashed
 * from the address. Each test must let the frames settle before looking at the result. A counter
 * on the server tells a download from a cache read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/UITextureWidgets.h"
#include "platform/web/WWW.h"
#include "resources/common/ResourceSettings.h"
#include "resources/facade/ResourcesManager.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/Wait.h"

namespace vor {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;

// The first bytes of a PNG: its signature and header chunk, enough to know its size.
std::string PngOf(uint32_t width, uint32_t height) {
    std::string b = "\x89PNG\r\n\x1a\n";
    // Appends the number with its highest byte first, as PNG stores it: 4 becomes 00 00 00 04.
    auto be = [&b](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) {
            b.push_back(static_cast<char>((v >> s) & 0xFF));
        }
    };
    // The length of the header chunk's data: two sizes of 4 bytes and the 5 bytes below. With
    // signature, length, name and checksum the whole string is 8 + 4 + 4 + 13 + 4 = 33 bytes.
    be(13);
    b += "IHDR";
    be(width);
    be(height);
    // The explicit length is needed because the literal contains zero bytes; without it the string
    // would end after two.
    b += std::string("\x08\x06\x00\x00\x00", 5);
    be(0); // its checksum is not read
    return b;
}

// Gives every test a fresh engine, a running server and an empty image cache in a folder of its
// own.
class WebImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        ResourceSettings::Reset();
        // The folder carries the test's name so that tests do not share files, and it is deleted
        // first because files from an earlier run would turn expected downloads into cache reads.
        m_cache = fs::path(engine::Application::temporaryPath()) /
                  ("image-cache-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_cache);
        ResourceSettings::SetImageCachePath(m_cache.string() + "/");
        // Three answers: a readable image, an error status, and a successful status whose body is
        // no image.
        server.Serve("/ace.png", {200, PngOf(4, 2)});
        server.Serve("/gone.png", {404, "not here"});
        server.Serve("/page.png", {200, "<html>no image</html>"});
    }
    void TearDown() override { ResourceSettings::Reset(); }
    static ui::UITexture* Widget() { return GameObject::Create("Avatar")->AddComponent<ui::UITexture>(); }
    // Frames until every fetch is done, and one more for the routines to resume.
    static void Settle() {
        // The wait itself runs the frames, since routines advance only when the engine steps. A
        // failed assertion here leaves only this helper, not the test that called it.
        ASSERT_TRUE(test::WaitFor([] {
            engine::Engine::Step(0.02f);
            return engine::WWW::pendingCount() == 0;
        }));
        engine::Engine::Step(0.02f);
        engine::Engine::Step(0.02f);
    }
    // Builds the path from the facade's own naming function, so the tests look exactly where the
    // facade stores the file.
    fs::path CacheFileOf(const std::string& url) const { return m_cache / ResourcesManager::ImageCacheName(url); }
    static ResourcesManager& Facade() { return ResourcesManager::Instance(); }
    test::LoopbackHttpServer server;
    fs::path m_cache;
};

TEST(ImageCacheNameTest, IsTheSignedDecimalHashOfTheAddress) {
    struct Case {
        const char* url;
        const char* name;
    };
    // The hash starts at 5381 and for each character multiplies by 33 and adds its code: "a" gives
    // 5381 * 33 + 97 = 177670. Longer addresses overflow the 32-bit range, so a name can begin
    // with a minus sign.
    for (const Case& c : {Case{"", "5381"}, Case{"a", "177670"},
                          Case{"http://127.0.0.1/images/flagship-portrait.png", "-1385505431"}}) {
        EXPECT_EQ(ResourcesManager::ImageCacheName(c.url), c.name) << c.url;
    }
}

TEST_F(WebImageTest, AFirstFetchFillsTheCacheAndASecondReadsIt) {
    const std::string url = server.Url("/ace.png");
    ui::UITexture* first = Widget();
    Facade().SetNetUITexture(url, first->gameObject());
    Settle();
    ASSERT_NE(first->mainTexture(), nullptr);
    EXPECT_EQ(first->mainTexture()->width, 4);
    EXPECT_EQ(first->mainTexture()->height, 2);
    EXPECT_EQ(server.Requests(), 1);
    ASSERT_TRUE(fs::is_regular_file(CacheFileOf(url)));
    EXPECT_EQ(fs::file_size(CacheFileOf(url)), PngOf(4, 2).size());
    // Exactly one entry in the folder means that whatever was written on the way to the final file
    // has been removed or renamed.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_cache), fs::directory_iterator()), 1) << "no temporary left";

    // A new widget with no texture, so the picture it shows afterwards must come from this second
    // call.
    ui::UITexture* second = Widget();
    Facade().SetNetUITexture(url, second->gameObject());
    Settle();
    ASSERT_NE(second->mainTexture(), nullptr);
    EXPECT_EQ(second->mainTexture()->width, 4);
    EXPECT_EQ(server.Requests(), 1) << "read from the cache file";

    // Takes effect during the call, so no frames are run before the check.
    Facade().SetNetUITexture("", second->gameObject());
    EXPECT_EQ(second->mainTexture(), nullptr) << "an empty address clears";
}

TEST_F(WebImageTest, FailedOrUnreadableFetchesChangeNothing) {
    ui::UITexture* widget = Widget();
    // Shows a valid picture first. On an empty widget, a failure that wrongly cleared the texture
    // would go unnoticed.
    Facade().SetNetUITexture(server.Url("/ace.png"), widget->gameObject());
    Settle();
    engine::Texture* shown = widget->mainTexture();
    ASSERT_NE(shown, nullptr);

    struct Case {
        std::string url;
        const char* error; // nullptr: no error line
    };
    // An error status passes without an error line, while an unreadable body and an unsupported
    // scheme log exactly one each. In all three cases the old picture stays and no cache file
    // appears.
    const Case cases[] = {
        {server.Url("/gone.png"), nullptr},
        {server.Url("/page.png"), "not a readable PNG"},
        {"ftp://127.0.0.1/ace.png", "only http, https and file"},
    };
    for (const Case& c : cases) {
        // Created anew for each case, so the error counts do not add up across the loop.
        log::Capture capture;
        Facade().SetNetUITexture(c.url, widget->gameObject());
        Settle();
        EXPECT_EQ(widget->mainTexture(), shown) << c.url;
        EXPECT_FALSE(fs::exists(CacheFileOf(c.url))) << c.url;
        if (c.error != nullptr) {
            EXPECT_TRUE(capture.Contains(c.error)) << c.url;
            EXPECT_EQ(capture.Count(log::Level::Error), 1u) << c.url;
        } else {
            EXPECT_EQ(capture.Count(log::Level::Error), 0u) << c.url;
        }
    }
}

TEST_F(WebImageTest, AWidgetDestroyedBeforeTheImageArrivesIsLeftAlone) {
    const std::string url = server.Url("/ace.png");
    GameObject* go = GameObject::Create("Brief");
    go->AddComponent<ui::UITexture>();
    Facade().SetNetUITexture(url, go);
    // Destroyed before any frame has run, so the fetch is sure to end after its widget is gone.
    // The routine must notice this and skip the texture, while still writing the file.
    engine::Object::DestroyImmediate(go);
    Settle();
    EXPECT_TRUE(fs::is_regular_file(CacheFileOf(url))) << "the download still fills the cache";
}

} // namespace
} // namespace vor
