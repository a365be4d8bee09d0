// The opening video on the sample panel template (taps, skip window, pause, restore of the
// volume scales), the scripts' video players, and the first start end to end with the real
// root scene manager and injected touches.
#include "tests/shell/ShellFixture.h"

#include "core/files/ZtPlayerPrefs.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/PlayerPrefs.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/media/Video.h"
#include "platform/engine/system/ApplicationFocus.h"
#include "platform/lua/State.h"
#include "shell/scenes/SoundManager.h"
#include "shell/scenes/StartVideoController.h"
#include "shell/scenes/VideoPlayers.h"
#include "shell/startup/InstallShell.h"
#include "shell/startup/LuaBindings.h"

#include <chrono>
#include <thread>

namespace vor::test {
namespace {

class VideoTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        InstallLuaHost();
        engine::VideoClips::Reset();
        engine::Resources::SetRoot((std::filesystem::path(VOR_SOURCE_DIR) / "data").string());
        StartVideoController::SetIsDoubleClickPass(true);
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::VideoClips::Reset();
        engine::Resources::SetRoot("");
        StartVideoController::SetIsDoubleClickPass(true);
        ShellTest::TearDown();
    }
    // "CameraRoot/UI Root" and the persistent sound object.
    SoundManager* Scene() {
        engine::GameObject* root = engine::GameObject::Create("CameraRoot");
        engine::GameObject::Create("UI Root", root->transform());
        return engine::GameObject::Create("UI")->AddComponent<SoundManager>();
    }
    static void Frame(float dt = 0.1f) { engine::Engine::Step(dt); }
    static void Tap() {
        engine::Touch touch;
        touch.position = {10, 10};
        touch.phase = engine::TouchPhase::Ended;
        engine::Input::SetTouches({touch});
        Frame();
        engine::Input::SetTouches({});
    }
    static engine::GameObject* Panel() { return engine::GameObject::Find("CameraRoot/UI Root/StartVideoPanel"); }
    static bool ButtonShown() {
        engine::GameObject* panel = Panel();
        engine::Transform* button = panel != nullptr ? panel->transform()->Find("PassButton") : nullptr;
        return button != nullptr && button->gameObject()->activeSelf();
    }
};

TEST_F(VideoTest, OneTapShowsTheSkipButtonForASecondTwoTapsEndTheVideo) {
    SoundManager* sound = Scene();
    int ended = 0;
    ASSERT_NE(StartVideoController::Create([&] { ++ended; }, ""), nullptr);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(sound->bgmVolumeScale(), 0.0f) << "music and effects are silenced";
    EXPECT_EQ(sound->seVolumeScale(), 0.0f);
    EXPECT_FALSE(ButtonShown());
    Tap();
    EXPECT_TRUE(ButtonShown());
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    EXPECT_FALSE(ButtonShown()) << "hidden again after 1 s";
    EXPECT_EQ(StartVideoController::Current()->clickTimes(), 0) << "the count restarts";
    Tap();
    Tap();
    EXPECT_EQ(ended, 1);
    Frame();
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(sound->bgmVolumeScale(), 1.0f);
    EXPECT_EQ(sound->seVolumeScale(), 1.0f);
}

TEST_F(VideoTest, WithoutDoubleTapSkipTapsOnlyShowTheButton) {
    Scene();
    int ended = 0;
    StartVideoController::SetIsDoubleClickPass(false);
    StartVideoController::Create([&] { ++ended; }, "");
    Tap();
    Tap();
    for (int i = 0; i < 12; ++i) {
        Frame();
    }
    EXPECT_TRUE(ButtonShown()) << "it stays";
    EXPECT_EQ(ended, 0);
}

TEST_F(VideoTest, PauseOrTheMovieEndEndsTheVideoAndTheRestoreWinsOverChanges) {
    SoundManager* sound = Scene();
    sound->SetBGMVolumeScale(0.8f);
    struct Case {
        const char* what;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"pause", [] { engine::ApplicationFocus::Pause(true); }},
        {"the sample movie's 3 s", [] {
             for (int i = 0; i < 31; ++i) {
                 Frame();
             }
         }},
    };
    for (const Case& c : cases) {
        int ended = 0;
        StartVideoController::Create([&] { ++ended; }, "");
        Frame();
        sound->SetBGMVolumeScale(0.3f); // a settings change during the video
        c.end();
        engine::ApplicationFocus::Pause(false);
        EXPECT_EQ(ended, 1) << c.what;
        EXPECT_FLOAT_EQ(sound->bgmVolumeScale(), 0.8f) << c.what << ": the scale saved at creation";
        Frame();
        EXPECT_EQ(Panel(), nullptr) << c.what;
    }
}

TEST_F(VideoTest, CreateWithAUrlPlaysThatFileAndASecondCreateReusesThePanel) {
    SoundManager* sound = Scene();
    int first = 0;
    int second = 0;
    StartVideoController* ctrl = StartVideoController::Create([&] { ++first; }, "");
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(ctrl->m_MovieCtrl->fileName, "StartVideo.mp4") << "the template's file";
    Frame();
    EXPECT_EQ(StartVideoController::Create([&] { ++second; }, "Replay.mp4"), ctrl);
    EXPECT_EQ(ctrl->m_MovieCtrl->fileName, "Replay.mp4");
    EXPECT_EQ(ctrl->m_MovieCtrl->position(), 0.0f) << "restarted";
    EXPECT_EQ(ctrl->m_BeforeBGMVolume, 1.0f) << "the first creation's scales stay";
    StartVideoController::Pass();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(sound->bgmVolumeScale(), 1.0f);
}

TEST_F(VideoTest, VideoPlayerCtrlPlaysFilesAtOnceOtherwiseAfterItsRequest) {
    const std::filesystem::path video = std::filesystem::path(engine::Application::streamingAssetsPath()) / "Video";
    WriteBytes(video / "Intro.mp4", {1, 2, 3});
    engine::VideoClips::SetLength("Intro.mp4", 0.5f);
    lua::State lua;
    ASSERT_TRUE(lua.DoString("loaded, finished = 0, 0 "
                             "function Load() loaded = loaded + 1 end function Finish() finished = finished + 1 end")
                    .ok);
    auto* ctrl = engine::GameObject::Create("Screen")->AddComponent<VideoPlayerCtrl>();
    ASSERT_EQ(VideoPlayerCtrl::Instance(), ctrl);
    ctrl->Play("Intro", lua.Get("Load").AsFunction(), lua.Get("Finish").AsFunction());
    EXPECT_EQ(ctrl->vPlayer->url, (video / "Intro.mp4").string()) << "prepared at once";
    Frame(); // prepared, then playing
    Frame(); // started
    EXPECT_TRUE(ctrl->vPlayer->isPlaying());
    Frame();
    EXPECT_EQ(lua.Get("loaded").AsInteger(), 0);
    Frame();
    Frame();
    EXPECT_EQ(lua.Get("loaded").AsInteger(), 1) << "0.2 s after it started";
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_EQ(lua.Get("finished").AsInteger(), 1);

    ctrl->Play("Missing", lua.Get("Load").AsFunction(), lua.Get("Finish").AsFunction());
    for (int i = 0; i < 100 && lua.Get("finished").AsInteger() < 2; ++i) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(lua.Get("finished").AsInteger(), 2) << "the failed prepare releases the script";

    for (const char* name : {"../Intro", "a/b", ""}) {
        ctrl->Play(name, lua.Get("Load").AsFunction(), lua.Get("Finish").AsFunction());
        Frame();
    }
    EXPECT_EQ(lua.Get("finished").AsInteger(), 2) << "refused names play nothing";
    ctrl->loadUrl = (video / ".." / "Escape.mp4").string();
    EXPECT_FALSE(ctrl->CreatFile(std::vector<uint8_t>{1}));
    ctrl->loadUrl = (video / "Saved.mp4").string();
    EXPECT_TRUE(ctrl->CreatFile(std::vector<uint8_t>{7, 7}));
    EXPECT_EQ(std::filesystem::file_size(video / "Saved.mp4"), 2u);
}

TEST_F(VideoTest, FerroVideoCtrlPlaysItsListAndReportsToScripts) {
    lua::State lua;
    ASSERT_TRUE(lua.DoString("events = '' function Ready() events = events .. 'r' end "
                             "function Done() events = events .. 'f' end")
                    .ok);
    engine::GameObject* go = engine::GameObject::Create("Ferro");
    auto* media = go->AddComponent<engine::MediaPlayer>();
    auto* ctrl = go->AddComponent<FerroVideoCtrl>();
    ctrl->m_mediaPlayer = media;
    ctrl->m_videoNameList = {"Warp", "Dock"};
    ctrl->AddListener(lua.Get("Ready").AsFunction(), lua.Get("Done").AsFunction());
    for (int index : {2, -1}) {
        ctrl->Play(index);
        EXPECT_TRUE(media->openedPath().empty()) << "index " << index << " is outside the list";
    }
    ctrl->Play("../../secret");
    EXPECT_TRUE(media->openedPath().empty());
    ctrl->Play(1);
    EXPECT_EQ(media->openedPath(), "Video/Dock.mp4");
    for (int i = 0; i < 40; ++i) {
        Frame();
    }
    EXPECT_EQ(lua.Get("events").AsString(), "rf");
    ctrl->RemoveListener();
    EXPECT_EQ(media->listenerCount(), 0u);
    EXPECT_TRUE(media->openedPath().empty()) << "closed";
}

TEST_F(VideoTest, ApplyToUITextureFlipsOnceNotEveryFrame) {
    engine::GameObject* go = engine::GameObject::Create("Screen");
    auto* media = go->AddComponent<engine::MediaPlayer>();
    auto* texture = go->AddComponent<ui::UITexture>();
    auto* apply = go->AddComponent<ApplyToUITexture>();
    apply->mediaPlayer = media;
    apply->uiTexture = texture;
    Frame();
    EXPECT_EQ(texture->mainTexture(), nullptr) << "nothing open";
    media->OpenVideoFromFile("Video/Warp.mp4", true);
    media->textureProducer()->requiresVerticalFlip = true;
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    EXPECT_EQ(texture->mainTexture(), media->textureProducer()->GetTexture(0));
    EXPECT_EQ(go->transform()->localScale().y, -1.0f) << "negated once";
}

// The real start-up: the first start in a fresh persistent folder plays the video, a double tap
// ends it and the start-up goes on; the next start skips it.
TEST_F(VideoTest, TheFirstStartPlaysTheVideoTheNextSkipsIt) {
    ResetResources();
    const std::filesystem::path writable(Util::WritePath());
    std::filesystem::create_directories(writable);
    std::filesystem::copy_file(std::filesystem::path(VOR_SOURCE_DIR) / "data" / "uiConfig.txt",
                               writable / "uiConfig.txt");
    ASSERT_TRUE(InstallShell());
    ASSERT_EQ(ZtPlayerPrefs::GetInt(AppConst::VedioFlag, 0, false), 0) << "a fresh folder";
    engine::SceneManager::LoadScene("LoginScene");
    Frame();
    ASSERT_NE(Panel(), nullptr) << "the opening video plays";
    EXPECT_EQ(Manager::SceneManager::Instance(), nullptr) << "the start-up waits for it";
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->bgmVolumeScale(), 0.0f);
    const float before = StartVideoController::Current()->m_BeforeBGMVolume;
    EXPECT_EQ(before, 1.0f);
    Tap();
    Tap();
    Frame();
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(sound->bgmVolumeScale(), before) << "the scales come back";
    ASSERT_NE(Manager::SceneManager::Instance(), nullptr) << "the start-up goes on";

    engine::PlayerPrefs::Save();
    engine::Engine::Reset();
    Manager::SceneManager::ResetPhase();
    ASSERT_TRUE(InstallShell());
    engine::SceneManager::LoadScene("LoginScene");
    Frame();
    EXPECT_EQ(Panel(), nullptr) << "the next start skips the video";
    EXPECT_NE(Manager::SceneManager::Instance(), nullptr);
}

} // namespace
} // namespace vor::test
