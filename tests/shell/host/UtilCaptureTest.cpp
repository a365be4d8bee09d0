// The photo share, the screen capture and the texture scaling: what is written, what reaches
// the SDK bridge and the scripts, and the bilinear samples.
#include "tests/shell/ShellFixture.h"

#include "core/time/CoroutineManager.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/rendering/ImageConversion.h"
#include "platform/engine/rendering/Texture.h"
#include "platform/log/Log.h"
#include "platform/ui/UITextureWidgets.h"
#include "shell/host/LuaManager.h"
#include "shell/host/WidgetLuaTools.h"
#include "shell/startup/LuaBindings.h"

namespace vor::test {
namespace {

// Starts a Lua host on a stub Main.lua and puts recorders in the place of both photo senders of
// LoginBridge. Script prints and SDK sends go into the one list calls, so a test can compare their
// order as well as their content.
class CaptureTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        WidgetLuaTools::Reset();
        InstallLuaHost();
        // ReadyToShare does nothing but print its argument, and the print sink below turns that
        // print into an entry of calls; that is how a test sees that the script was told of a
        // share.
        Write(Writable() / "lua" / "Main.lua",
              "SpaceshipRewardCtrl = { ReadyToShare = function(e) print('ReadyToShare ' .. e) end }\n"
              "function Main() end\n");
        engine::Object::DontDestroyOnLoad(engine::GameObject::Create("GameManager"));
        host = AppFacade::Instance().AddManager<LuaFramework::LuaManager>("LuaScriptMgr");
        host->InitManager();
        host->lua()->SetPrintSink([this](std::string_view line) { calls.emplace_back(line); });
        host->InitStart();
        Util::isLuaInit = true;
        // The folder in front of the picture depends on the run, so the recorder keeps just the
        // part from the last slash on, such as "/Share.png". A path without a slash would make
        // substr throw std::out_of_range.
        LoginBridge::SendToOrrinWithPhoto = [this](int32_t scene, const std::string& path, const std::string&,
                                                   int32_t) {
            calls.push_back("Orrin " + std::to_string(scene) + " " + path.substr(path.rfind('/')));
        };
        LoginBridge::SendToVessinWithPhoto = [this](int32_t scene, const std::string& tag, const std::string& message,
                                                    const std::string& base64, int32_t length, const std::string&) {
            // The length sent along counts the characters of the base64 text, not the bytes of the
            // picture, which are fewer: 3 bytes become 4 characters.
            EXPECT_EQ(static_cast<std::size_t>(length), base64.size());
            calls.push_back("Vessin " + std::to_string(scene) + " " + tag + " " + message);
        };
    }
    void TearDown() override {
        Util::isLuaInit = false;
        WidgetLuaTools::Reset();
        ShellTest::TearDown();
    }
    // The fixture owns the texture and the camera holds a bare pointer to it, so call this once
    // per test: a second call frees the first texture while the first camera still points to it.
    engine::GameObject* ShareCamera(int w, int h) {
        engine::GameObject* go = engine::GameObject::Create("ShareCam");
        auto* camera = go->AddComponent<engine::Camera>();
        target = std::make_unique<engine::RenderTexture>(w, h, 24);
        camera->targetTexture = target.get();
        return go;
    }

    LuaFramework::LuaManager* host = nullptr;
    std::unique_ptr<engine::RenderTexture> target;
    std::vector<std::string> calls;
};

TEST_F(CaptureTest, ShareToByType) {
    struct Case {
        int type;
        std::string extra;
        std::vector<std::string> calls;
        bool file;
    };
    // Types 3 and 4 write Share.png and hand its path to Orrin with scene 2 or 1. Types 1 and 2
    // send the picture as text to Vessin with scene 0 or 1 and leave no file. Type 5 does nothing,
    // even with an extra. The script hears of a share after the SDK, and not when the extra is
    // empty, as for types 4 and 1.
    const Case cases[] = {
        {3, "shareShip", {"Orrin 2 /Share.png", "ReadyToShare shareShip"}, true},
        {4, "", {"Orrin 1 /Share.png"}, true},
        {1, "", {"Vessin 0 VESSIN_SNS_JUMP_APP MSG_heart_send"}, false},
        {2, "shareShip", {"Vessin 1 VESSIN_SNS_JUMP_APP MSG_heart_send", "ReadyToShare shareShip"}, false},
        {5, "shareShip", {}, false},
    };
    engine::GameObject* go = ShareCamera(8, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        calls.clear();
        // A picture left by the row before would hide a missing write and spoil the rows that
        // expect no file. Removing an absent file is no error.
        std::filesystem::remove(Persistent() / "Share.png");
        engine::RenderTexture* before = engine::RenderTexture::active();
        Util::ShareTo(go, c.type, c.extra);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(std::filesystem::exists(Persistent() / "Share.png"), c.file);
        EXPECT_EQ(engine::RenderTexture::active(), before) << "the active target comes back";
    }
    // The written picture is a PNG of the target's size.
    Util::ShareTo(go, 3, "");
    std::ifstream in(Persistent() / "Share.png", std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration.
    const std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::Texture2D read;
    std::string error;
    ASSERT_TRUE(engine::ImageConversion::LoadImage(read, png, error)) << error;
    EXPECT_EQ(read.width, 8);
    EXPECT_EQ(read.height, 4);
}

TEST_F(CaptureTest, ShareToWithoutATargetLogsTheFailure) {
    // Two ways to have nothing to capture: a camera with no targetTexture and a null object.
    // Together they log two errors, and although the extra is set, neither the SDK nor the script
    // is called.
    engine::GameObject* go = engine::GameObject::Create("Plain");
    go->AddComponent<engine::Camera>();
    log::Capture capture;
    Util::ShareTo(go, 3, "shareShip");
    Util::ShareTo(nullptr, 3, "shareShip");
    EXPECT_EQ(capture.Count(log::Level::Error), 2u);
    EXPECT_TRUE(capture.Contains("Vessin分享失败no render target"));
    EXPECT_TRUE(calls.empty());
}

TEST_F(CaptureTest, GetCaptureWritesItsIndexAndRemovesTheFirst) {
    engine::GameObject* root = engine::GameObject::Create("CameraRoot");
    engine::GameObject* ui = engine::GameObject::Create("UI Root", root->transform());
    for (auto [parent, name] : {std::pair{root, "Main Camera"}, std::pair{ui, "Camera"}, std::pair{ui, "ClearCamera"},
                                std::pair{ui, "Guild"}, std::pair{root, "UI3DCamera"}}) {
        engine::GameObject::Create(name, parent->transform())->AddComponent<engine::Camera>();
    }
    const std::filesystem::path folder =
        std::filesystem::path(engine::Application::temporaryCachePath()) / "ScreenIcon";
    WriteBytes(folder / "screencapture-1.png", {1});
    std::string got;
    std::size_t bytes = 0;
    CoroutineManager::Instance().StartCoroutine(
        Util::GetCapture(3, 7.0f, [&](std::string path, std::vector<uint8_t> png) {
            got = path;
            bytes = png.size();
        }));
    // Three frames at most: if the callback does not come, the loop ends and the comparison of got
    // fails instead of the test hanging.
    for (int i = 0; i < 3 && got.empty(); ++i) {
        engine::Engine::Step(0.05f);
        CoroutineManager::Instance().Update();
    }
    EXPECT_EQ(got, (folder / "screencapture-3.png").string());
    EXPECT_GT(bytes, 0u);
    EXPECT_TRUE(std::filesystem::exists(folder / "screencapture-3.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "screencapture-1.png"));
    engine::Texture2D read;
    std::string error;
    std::ifstream in(got, std::ios::binary);
    const std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(engine::ImageConversion::LoadImage(read, png, error));
    EXPECT_EQ(read.width, engine::Screen::width()) << "the full screen, whatever the scale";
}

TEST_F(CaptureTest, ScaleTextureSamplesBilinearly) {
    // Two columns, black then white: a doubling gives a ramp clamped at the edges.
    engine::Texture2D source(2, 1, engine::TextureFormat::RGBA32);
    for (int k = 0; k < 4; ++k) {
        source.pixels[4 + static_cast<std::size_t>(k)] = 255;
    }
    std::unique_ptr<engine::Texture2D> scaled = Util::ScaleTexture(source, 4, 1);
    ASSERT_EQ(scaled->width, 4);
    EXPECT_EQ(scaled->format, engine::TextureFormat::ARGB32);
    std::vector<int> reds;
    for (int x = 0; x < 4; ++x) {
        reds.push_back(scaled->pixels[static_cast<std::size_t>(x) * 4]);
    }
    // The values fit samples at x / 4 of the width with texel centres half a texel in, which puts
    // them at -0.5, 0, 0.5 and 1 texels: the first is clamped to black, the third lies halfway,
    // 127.5 rounded to 128, and the last is white.
    EXPECT_EQ(reds, (std::vector<int>{0, 0, 128, 255}));
    // An empty source gives a blank picture of the size asked for: 4 x 4 pixels of 4 bytes, 64
    // zeros.
    EXPECT_TRUE(Util::ScaleTexture(engine::Texture2D(), 4, 4)->pixels == std::vector<uint8_t>(64, 0));
}

// Scripts scale a widget's texture and put the result back; sizes no texture can have are refused.
TEST_F(CaptureTest, ScriptsScaleAWidgetsTexture) {
    engine::Texture2D source(8, 4, engine::TextureFormat::RGBA32);
    auto* widget = engine::GameObject::Create("Photo")->AddComponent<ui::UITexture>();
    widget->SetMainTexture(&source);
    lua::State& lua = *host->lua();
    lua.Set("photo", lua.Wrap(widget));
    // small is a global, so the scaled texture outlives this chunk. pcall turns the refusal of the
    // zero width into false and a message.
    const auto r = lua.DoString(R"(
        small = Util.ScaleTexture(photo.mainTexture, 4, 2)
        photo.mainTexture = small
        local ok, why = pcall(Util.ScaleTexture, small, 0, 2)
        return small.width, small.height, ok, why)");
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.values.size(), 4u);
    EXPECT_EQ(r.values[0].AsInteger(), 4);
    EXPECT_EQ(r.values[1].AsInteger(), 2);
    ASSERT_NE(widget->mainTexture(), nullptr);
    EXPECT_EQ(widget->mainTexture()->width, 4);
    EXPECT_FALSE(r.values[2].AsBool());
    EXPECT_NE(std::string(r.values[3].AsString()).find("Util.ScaleTexture : a target of 0 x 2"), std::string::npos);
    // With the script's reference gone, the collection destroys the texture and the widget reads
    // null instead of a dangling pointer. A script therefore has to hold on to a texture it shows.
    ASSERT_TRUE(lua.DoString("small = nil").ok);
    lua.Collect();
    EXPECT_EQ(widget->mainTexture(), nullptr) << "the scripts owned the scaled texture";
}

} // namespace
} // namespace vor::test
