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
#include "platform/log/Log.h"
#include "platform/lua/State.h"
#include "platform/ui/UIEventListener.h"
#include "shell/scenes/SoundManager.h"
#include "shell/scenes/StartVideoController.h"
#include "shell/scenes/VideoPlayers.h"
#include "shell/startup/InstallShell.h"
#include "shell/startup/LuaBindings.h"
#include "ui/localize/LocalizationSimple.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace vor::test {
namespace {

// The engine, the clip table, the resource root and the double-tap switch are process-wide, so
// this fixture sets them before a test and puts them back after it. A test that changes further
// global state has to undo that itself.
class VideoTest : public ShellTest {
protected:
    // The base set-up runs first and the rest builds on it. The resource root then points at the
    // source tree's data folder, so that StartVideoController::Create finds the sample panel
    // template.
    void SetUp() override {
        ShellTest::SetUp();
        InstallLuaHost();
        engine::VideoClips::Reset();
        engine::Resources::SetRoot((std::filesystem::path(VOR_SOURCE_DIR) / "data").string());
        StartVideoController::SetIsDoubleClickPass(true);
    }
    // Undoes the set-up in the opposite direction: this fixture's own state goes first, the base
    // fixture's last. The double-tap switch is set to true again because some tests turn it off,
    // and the next test expects it on.
    void TearDown() override {
        engine::Input::Reset();
        engine::VideoClips::Reset();
        engine::Resources::SetRoot("");
        StartVideoController::SetIsDoubleClickPass(true);
        ShellTest::TearDown();
    }
    // "CameraRoot/UI Root" and the persistent sound object.
    SoundManager* Scene() {
        // The two names matter, because Panel() looks the video panel up by the path
        // "CameraRoot/UI Root/StartVideoPanel". The sound manager sits on an object of its own,
        // outside that tree, so the end of a video does not take it away.
        engine::GameObject* root = engine::GameObject::Create("CameraRoot");
        engine::GameObject::Create("UI Root", root->transform());
        return engine::GameObject::Create("UI")->AddComponent<SoundManager>();
    }
    // Simulated time moves only through these steps. With the default step, ten calls make one
    // second, and the frame counts in the tests rest on that.
    static void Frame(float dt = 0.1f) { engine::Engine::Step(dt); }
    // The touch is present in its Ended phase for exactly one step and is then taken away. If it
    // stayed, the next Frame() would see a second tap. Each call also uses up 0.1 s, so two calls
    // in a row are two taps 0.1 s apart.
    static void Tap() {
        engine::Touch touch;
        touch.position = {10, 10};
        touch.phase = engine::TouchPhase::Ended;
        engine::Input::SetTouches({touch});
        Frame();
        engine::Input::SetTouches({});
    }
    // Null once the panel has been destroyed, which the tests use as proof that the video is gone.
    // The lookup goes through the path afresh each time, so no pointer to a dead panel is kept.
    static engine::GameObject* Panel() { return engine::GameObject::Find("CameraRoot/UI Root/StartVideoPanel"); }
    // False for a hidden button and also when there is no panel at all. A test that expects false
    // therefore checks Panel() separately if the difference matters.
    static bool ButtonShown() {
        engine::GameObject* panel = Panel();
        engine::Transform* button = panel != nullptr ? panel->transform()->Find("PassButton") : nullptr;
        return button != nullptr && button->gameObject()->activeSelf();
    }
};

TEST_F(VideoTest, OneTapShowsTheSkipButtonForASecondTwoTapsEndTheVideo) {
    SoundManager* sound = Scene();
    int ended = 0;
    // An empty file name keeps the file that the template names. The action captures a local by
    // reference, so the video has to end, or the engine has to be torn down without running it,
    // before the test returns.
    ASSERT_NE(StartVideoController::Create([&] { ++ended; }, ""), nullptr);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(sound->bgmVolumeScale(), 0.0f) << "music and effects are silenced";
    EXPECT_EQ(sound->seVolumeScale(), 0.0f);
    EXPECT_FALSE(ButtonShown());
    Tap();
    EXPECT_TRUE(ButtonShown());
    // Ten steps of 0.1 s after the tap's own step make up the full second for which the button
    // stays.
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    EXPECT_FALSE(ButtonShown()) << "hidden again after 1 s";
    EXPECT_EQ(StartVideoController::Current()->clickTimes(), 0) << "the count restarts";
    // The count went back to 0 above, so it takes two new taps to end the video. They fall 0.1 s
    // apart, well inside the one-second window.
    Tap();
    Tap();
    EXPECT_EQ(ended, 1);
    // Destruction waits for the end of a frame, so a step has to pass before the lookup can come
    // back empty.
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
    // Two taps and twelve steps come to 1.4 s. That is longer than the one second after which the
    // button would hide in double-tap mode, but shorter than the sample movie's 3 s, so the
    // movie's own end cannot raise the counter.
    for (int i = 0; i < 12; ++i) {
        Frame();
    }
    EXPECT_TRUE(ButtonShown()) << "it stays";
    EXPECT_EQ(ended, 0);
}

TEST_F(VideoTest, PauseOrTheMovieEndEndsTheVideoAndTheRestoreWinsOverChanges) {
    SoundManager* sound = Scene();
    // A value other than 1 tells a restored scale from a default one. Each pass of the loop relies
    // on the pass before it having brought 0.8 back, because the next creation saves whatever is
    // set at that moment.
    sound->SetBGMVolumeScale(0.8f);
    struct Case {
        const char* what;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"pause", [] { engine::ApplicationFocus::Pause(true); }},
        {"the sample movie's 3 s",
         [] {
             // 31 steps of 0.1 s are 3.1 s, just past the movie's length even without the step
             // that the loop below runs first.
             for (int i = 0; i < 31; ++i) {
                 Frame();
             }
         }},
    };
    for (const Case& c : cases) {
        int ended = 0;
        StartVideoController::Create([&] { ++ended; }, "");
        Frame();
        // The end writes back the saved scale, so this 0.3 is lost. The check below would read 0.3
        // if the end left the current scale alone, and 0 if it left the silence of the creation.
        sound->SetBGMVolumeScale(0.3f); // a settings change during the video
        c.end();
        // Takes back the pause of the first case, so that the second one starts unpaused. The
        // counter is read only afterwards, which also shows that the return does not run the
        // action a second time.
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
    // Here the first creation has already returned, so the second is accepted. It answers with the
    // same controller, now with a new action, a new file and a rewound movie.
    EXPECT_EQ(StartVideoController::Create([&] { ++second; }, "Replay.mp4"), ctrl);
    EXPECT_EQ(ctrl->m_MovieCtrl->fileName, "Replay.mp4");
    EXPECT_EQ(ctrl->m_MovieCtrl->position(), 0.0f) << "restarted";
    // At the second creation the current scale is already 0, silenced by the first. Saving it
    // again would make the end restore 0 and leave the game mute.
    EXPECT_EQ(ctrl->m_BeforeBGMVolume, 1.0f) << "the first creation's scales stay";
    // Only the action of the latest creation runs, because the second one replaced the first.
    StartVideoController::Pass();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(sound->bgmVolumeScale(), 1.0f);
}

TEST_F(VideoTest, VideoPlayerCtrlPlaysFilesAtOnceOtherwiseAfterItsRequest) {
    const std::filesystem::path video = std::filesystem::path(engine::Application::streamingAssetsPath()) / "Video";
    // The content does not matter, as the length of the clip comes from the table set on the next
    // line. What counts is that a file of that name exists in the Video folder.
    WriteBytes(video / "Intro.mp4", {1, 2, 3});
    engine::VideoClips::SetLength("Intro.mp4", 0.5f);
    // The script counts the calls in two globals, so the test can read at any step whether the
    // load or the finish function has run, and how often.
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
    // The clip lasts 0.5 s. Together with the three steps since the start, these five give 0.8 s,
    // enough to reach its end.
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_EQ(lua.Get("finished").AsInteger(), 1);

    ctrl->Play("Missing", lua.Get("Load").AsFunction(), lua.Get("Finish").AsFunction());
    // There is no such file, so this play goes through a request, which may need real time that
    // the simulated steps do not provide. Each round therefore also sleeps for 2 ms. The loop
    // leaves as soon as the finish function has run for the second time and gives up after 100
    // rounds.
    for (int i = 0; i < 100 && lua.Get("finished").AsInteger() < 2; ++i) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(lua.Get("finished").AsInteger(), 2) << "the failed prepare releases the script";

    // A name that climbs out of the folder, one with a subfolder and an empty one. They are turned
    // down without calling either function, so the counter stays at 2, unlike for the missing file
    // above, where the script is told that it is finished.
    for (const char* name : {"../Intro", "a/b", ""}) {
        ctrl->Play(name, lua.Get("Load").AsFunction(), lua.Get("Finish").AsFunction());
        Frame();
    }
    EXPECT_EQ(lua.Get("finished").AsInteger(), 2) << "refused names play nothing";
    // CreatFile writes to the path in loadUrl. This one resolves to a file beside the Video
    // folder, not in it, so the call returns false.
    ctrl->loadUrl = (video / ".." / "Escape.mp4").string();
    EXPECT_FALSE(ctrl->CreatFile(std::vector<uint8_t>{1}));
    ctrl->loadUrl = (video / "Saved.mp4").string();
    EXPECT_TRUE(ctrl->CreatFile(std::vector<uint8_t>{7, 7}));
    // The size equals the two bytes handed over, so the data was written whole and with nothing
    // added.
    EXPECT_EQ(std::filesystem::file_size(video / "Saved.mp4"), 2u);
}

TEST_F(VideoTest, FerroVideoCtrlPlaysItsListAndReportsToScripts) {
    lua::State lua;
    // Each call appends one letter to a string, so a single comparison later checks the number of
    // calls and their order.
    ASSERT_TRUE(lua.DoString("events = '' function Ready() events = events .. 'r' end "
                             "function Done() events = events .. 'f' end")
                    .ok);
    engine::GameObject* go = engine::GameObject::Create("Ferro");
    auto* media = go->AddComponent<engine::MediaPlayer>();
    auto* ctrl = go->AddComponent<FerroVideoCtrl>();
    ctrl->m_mediaPlayer = media;
    // Two names give the valid indices 0 and 1.
    ctrl->m_videoNameList = {"Warp", "Dock"};
    ctrl->AddListener(lua.Get("Ready").AsFunction(), lua.Get("Done").AsFunction());
    // 2 is the first index past the end and -1 lies before the start. An index outside the list
    // opens nothing and leaves the player as it was.
    for (int index : {2, -1}) {
        ctrl->Play(index);
        EXPECT_TRUE(media->openedPath().empty()) << "index " << index << " is outside the list";
    }
    ctrl->Play("../../secret");
    EXPECT_TRUE(media->openedPath().empty());
    // The path is built as "Video/", the name at that index, then ".mp4", so index 1 gives
    // "Video/Dock.mp4".
    ctrl->Play(1);
    EXPECT_EQ(media->openedPath(), "Video/Dock.mp4");
    // 40 steps are 4 s, enough for both the first frame and the finish to be reported.
    for (int i = 0; i < 40; ++i) {
        Frame();
    }
    EXPECT_EQ(lua.Get("events").AsString(), "rf");
    // Removing the listener does two things at once: it takes the handler off the player and
    // closes the video that is open.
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
    // A step with no video open has to leave the texture unset and must not fail on a player that
    // has nothing to show.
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

// What scripts reach of the opening video: creation with its file, the end actions, the movie,
// the skip label and button, the saved scales, Play, OnEnd, Pass, Crush and the double-tap switch.
TEST_F(VideoTest, ScriptsDriveTheOpeningVideo) {
    SoundManager* sound = Scene();
    // The two scales differ, so a mix-up between music and effects would show when they are read
    // and when they are restored.
    sound->SetBGMVolumeScale(0.7f);
    sound->SetSEVolumeScale(0.6f);
    lua::State lua;
    BindScriptClasses(lua);
    // Runs a chunk and gives back its first result, or an empty value if it fails or returns
    // nothing. A failing chunk marks the test as failed but does not stop it. Chunks share only
    // globals, which is why `ctrl` and `ended` are not local in the scripts.
    auto run = [&](std::string_view chunk) {
        const lua::Results r = lua.DoString(chunk);
        EXPECT_TRUE(r.ok) << chunk;
        return r.ok && r.size() > 0 ? r[0] : lua::Value();
    };
    run("ended = 0 "
        "ctrl = StartVideoController.Create(function() ended = ended + 1 end, 'Replay.mp4') "
        "StartVideoController.SetIsDoubleClickPass(false)");
    StartVideoController* ctrl = StartVideoController::Current();
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(ctrl->m_MovieCtrl->fileName, "Replay.mp4");
    EXPECT_EQ(run("return type(StartVideoController.IsPlaying)").AsString(), "boolean");
    // The flag is false here although the video is on screen, so scripts cannot use it to ask
    // whether a video is running.
    EXPECT_FALSE(run("return StartVideoController.IsPlaying").AsBool()) << "set only while Create runs";
    // Pointers are compared, not contents: the script has to get the very objects that the
    // controller holds.
    EXPECT_EQ(run("return ctrl.m_MovieCtrl").AsUserdata().As<engine::Component>(), ctrl->m_MovieCtrl.get());
    EXPECT_EQ(run("return ctrl.m_PassLabel").AsUserdata().As<engine::Component>(), ctrl->m_PassLabel.get());
    EXPECT_EQ(run("return ctrl.m_PassMovieButton").AsUserdata().As<engine::GameObject>(),
              ctrl->m_PassMovieButton.get());
    EXPECT_FLOAT_EQ(static_cast<float>(run("return ctrl.m_BeforeBGMVolume").AsNumber()), 0.7f);
    EXPECT_FLOAT_EQ(static_cast<float>(run("return ctrl.m_BeforeSEVolume").AsNumber()), 0.6f);
    EXPECT_TRUE(run("return ctrl.onPlayEnd").AsBool()) << "the creation's action";
    EXPECT_TRUE(run("return ctrl.OnEndCallback == nil").AsBool());
    // The three actions add 1, 10 and 100, so the total tells which of them ran. The 10 expected
    // after the end means the replaced onPlayEnd alone. The creation's action would have given 1,
    // and this callback on top would have given 110.
    run("ctrl.OnEndCallback = function() ended = ended + 100 end");
    EXPECT_TRUE(static_cast<bool>(ctrl->OnEndCallback));
    EXPECT_TRUE(run("return ctrl.OnEndCallback").AsBool());
    run("ctrl.onPlayEnd = function() ended = ended + 10 end");

    Tap();
    Tap();
    ASSERT_NE(Panel(), nullptr) << "double-tap skip is off";
    // Moves the movie on, so that the position of 0 after Play can only come from a rewind.
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_GT(ctrl->m_MovieCtrl->position(), 0.0f);
    run("ctrl:Play()");
    EXPECT_EQ(ctrl->m_MovieCtrl->position(), 0.0f) << "rewound";
    run("StartVideoController.Pass()");
    EXPECT_EQ(run("return ended").AsInteger(), 10) << "the action the script set, not the panel's OnEndCallback";
    Frame();
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_FLOAT_EQ(sound->bgmVolumeScale(), 0.7f);
    EXPECT_FLOAT_EQ(sound->seVolumeScale(), 0.6f);

    // With the action cleared, OnEnd still takes the panel down and only the call falls away. The
    // new creation replaces the global `ctrl`, since the old controller went with its panel.
    run("ctrl = StartVideoController.Create(function() ended = ended + 1 end, '') ctrl.onPlayEnd = nil "
        "ctrl:OnEnd()");
    EXPECT_EQ(run("return ended").AsInteger(), 10) << "a cleared action does not run";
    // The old panel has to be gone before the next creation, which would otherwise find it still
    // there.
    Frame();
    EXPECT_EQ(Panel(), nullptr);
    // Crush differs from Pass in that the action is dropped. The panel still goes and the scales
    // still come back, as the checks below show.
    run("StartVideoController.Create(function() ended = ended + 1 end, '') StartVideoController.Crush()");
    EXPECT_EQ(run("return ended").AsInteger(), 10) << "Crush runs no action";
    Frame();
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_FLOAT_EQ(sound->bgmVolumeScale(), 0.7f);
}

// A creation while one runs answers null and leaves the panel alone; the panel sits at the
// origin of "CameraRoot/UI Root" with scale 1, shown, its skip button hidden, and its skip label
// shows the pre-update text of "跳过".
TEST_F(VideoTest, TheOpeningVideoPanelAndANestedCreation) {
    Scene();
    // Replaces the text lookup until the test returns. Other keys get no text, so "Skip" on the
    // label can only come from this one key.
    hook::Scoped<&LocalizationSimple::Get> text([](std::string_view key) -> std::optional<std::string> {
        return key == "跳过" ? std::optional<std::string>("Skip") : std::nullopt;
    });
    StartVideoController* nested = nullptr;
    int nestedCalls = 0;
    {
        // The silencing of the music runs inside the creation: a creation from there is nested.
        hook::Scoped<&SoundManager::SetBGMVolumeScale> inside([&](SoundManager*, float) {
            ++nestedCalls;
            nested = StartVideoController::Create(nullptr, "Nested.mp4");
        });
        // The hook ends with the block, so the later end of the video restores the scales through
        // the real function.
        ASSERT_NE(StartVideoController::Create(nullptr, ""), nullptr);
    }
    EXPECT_EQ(nestedCalls, 1);
    EXPECT_EQ(nested, nullptr);
    StartVideoController* ctrl = StartVideoController::Current();
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(ctrl->m_MovieCtrl->fileName, "StartVideo.mp4") << "the nested creation changed nothing";
    engine::GameObject* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->transform()->localPosition(), engine::Vector3{});
    EXPECT_EQ(panel->transform()->localScale(), (engine::Vector3{1.0f, 1.0f, 1.0f}));
    ASSERT_NE(ctrl->m_PassLabel, nullptr);
    EXPECT_EQ(ctrl->m_PassLabel->text(), "Skip");
    EXPECT_FALSE(ctrl->m_PassMovieButton->activeSelf()) << "hidden until a tap";
    EXPECT_TRUE(panel->activeSelf());
    // The panel is hidden by hand first, because a panel that was never hidden would pass the
    // check below whatever Play does.
    panel->SetActive(false);
    ctrl->Play();
    EXPECT_TRUE(panel->activeSelf()) << "playing shows the panel";
    engine::GameObject* button = ctrl->m_PassMovieButton.get();
    // Calls the button's click handler directly, without a touch, so one click is enough and the
    // tap count plays no part.
    ui::UIEventListener::Get(button)->onClick(button);
    Frame();
    EXPECT_EQ(Panel(), nullptr) << "the skip button ends the video";
}

// What scripts reach of the players: FerroVideoCtrl's three plays, its listeners (one more
// handler per AddListener) and events, its index; VideoPlayerCtrl's instance, play and file.
TEST_F(VideoTest, ScriptsDriveTheVideoPlayers) {
    lua::State lua;
    BindScriptClasses(lua);
    auto run = [&](std::string_view chunk) {
        const lua::Results r = lua.DoString(chunk);
        EXPECT_TRUE(r.ok) << chunk;
        return r.ok && r.size() > 0 ? r[0] : lua::Value();
    };
    engine::GameObject* go = engine::GameObject::Create("Ferro");
    auto* media = go->AddComponent<engine::MediaPlayer>();
    auto* ferro = go->AddComponent<FerroVideoCtrl>();
    ferro->m_mediaPlayer = media;
    ferro->m_videoNameList = {"Warp", "Dock"};
    lua.Set("ferro", lua.Wrap(ferro));
    // The same two functions are registered twice. The controller adds a handler to the player on
    // each call.
    run("events = '' "
        "function Ready() events = events .. 'r' end function Done() events = events .. 'f' end "
        "ferro:AddListener(Ready, Done) ferro:AddListener(Ready, Done)");
    EXPECT_EQ(media->listenerCount(), 2u) << "a handler per call";
    run("ferro:Play(1)");
    EXPECT_EQ(media->openedPath(), "Video/Dock.mp4");
    EXPECT_EQ(run("return ferro.CurrentVideoIndex").AsInteger(), 1);
    run("ferro:Play('Warp')");
    EXPECT_EQ(media->openedPath(), "Video/Warp.mp4");
    // Playing by name left the current index at 1, so the call without an argument goes back to
    // "Dock" and does not repeat "Warp".
    run("ferro:Play()");
    EXPECT_EQ(media->openedPath(), "Video/Dock.mp4") << "the current index";
    for (int i = 0; i < 40; ++i) {
        Frame();
    }
    // Both handlers report the first frame before either reports the finish, hence "rrff" and not
    // "rfrf". The two plays that were replaced by later ones before any step ran report nothing.
    EXPECT_EQ(run("return events").AsString(), "rrff") << "each handler calls the functions";
    // Calling the handler directly goes past the player's list, so each event counts once even
    // with two handlers registered. The order 2, 3, 1 puts the ignored event last, where a stray
    // letter would show at the end.
    run("events = '' "
        "ferro:OnVideoEvent(nil, 2, 0) ferro:OnVideoEvent(nil, 3, 0) ferro:OnVideoEvent(nil, 1, 0)");
    EXPECT_EQ(run("return events").AsString(), "rf") << "first frame, finished; other events are ignored";
    run("ferro:RemoveListener()");
    EXPECT_EQ(media->listenerCount(), 1u) << "one handler off per call";
    EXPECT_TRUE(media->openedPath().empty()) << "closed";
    run("events = ''");
    // One handler is still on the player and still receives this video's events. It finds no
    // functions to call, so the string stays empty.
    ferro->Play(0);
    for (int i = 0; i < 40; ++i) {
        Frame();
    }
    EXPECT_EQ(run("return events").AsString(), "") << "the functions are cleared";
    // Adds to the handler left over from before, so two are registered when the controller is
    // destroyed and both have to go.
    ferro->AddListener(lua.Get("Ready").AsFunction(), lua.Get("Done").AsFunction());
    ferro->Play(0);
    // The destruction takes effect with the next step, so the checks have to follow the frame.
    engine::Object::Destroy(ferro);
    Frame();
    EXPECT_EQ(media->listenerCount(), 0u) << "destroyed: every listener goes";
    EXPECT_TRUE(media->openedPath().empty()) << "destroyed: the video closes";

    const std::filesystem::path video = std::filesystem::path(engine::Application::streamingAssetsPath()) / "Video";
    WriteBytes(video / "Intro.mp4", {1, 2, 3});
    engine::GameObject* screen = engine::GameObject::Create("Screen");
    auto* player = screen->AddComponent<VideoPlayerCtrl>();
    EXPECT_EQ(run("return VideoPlayerCtrl.Instance").AsUserdata().As<VideoPlayerCtrl>(), player);
    run("VideoPlayerCtrl.Instance:Play('Intro', nil, nil)");
    EXPECT_EQ(player->vPlayer->url, (video / "Intro.mp4").string());
    // The preceding Play has set the path to Intro.mp4, and the bytes go there. The script passes
    // them as a string, which in Lua may hold any byte.
    run("VideoPlayerCtrl.Instance:CreatFile('\7\7\7')");
    EXPECT_EQ(std::filesystem::file_size(video / "Intro.mp4"), 3u);
    // The old and the new content are both three bytes long, so only reading the file back shows
    // that it was overwritten.
    std::ifstream in(video / "Intro.mp4", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "\7\7\7");
    EXPECT_EQ(run("return VideoPlayerCtrl.DataPath").AsString(), VideoPlayerCtrl::DataPath());
}

// Where scripts keep their framework files, by platform.
TEST_F(VideoTest, TheDataPathByPlatform) {
    const engine::RuntimePlatform was = engine::Application::platform();
    engine::Application::Paths paths;
    // Gives the data folder a parent of its own, since the editor case depends on cutting off the
    // last path segment.
    paths.dataPath =
        (std::filesystem::path(engine::Application::persistentDataPath()).parent_path() / "App" / "Data").string();
    engine::Application::SetPaths(paths);
    // Both paths are read after SetPaths, because the expected strings have to be built from what
    // DataPath will see.
    const std::string data = engine::Application::dataPath();
    const std::string persistent = engine::Application::persistentDataPath();
    const struct {
        engine::RuntimePlatform platform;
        std::string expected;
    } cases[] = {
        {engine::RuntimePlatform::Android, persistent + "/luaframework/"},
        {engine::RuntimePlatform::IPhonePlayer, persistent + "/luaframework/"},
        {engine::RuntimePlatform::OSXEditor, data.substr(0, data.rfind('/') + 1) + "luaframework/"},
        {engine::RuntimePlatform::WindowsEditor, "c:/luaframework/"},
        {engine::RuntimePlatform::LinuxPlayer, "c:/luaframework/"},
    };
    for (const auto& c : cases) {
        engine::Application::SetPlatform(c.platform);
        EXPECT_EQ(VideoPlayerCtrl::DataPath(), c.expected) << static_cast<int>(c.platform);
    }
    // The platform is global and would leak into later tests. A failed EXPECT does not leave the
    // function, so this line is reached either way.
    engine::Application::SetPlatform(was);
}

// The end runs the end action once, stops and unloads the movie and lets go of its end callback
// before the panel goes at the end of the frame.
TEST_F(VideoTest, TheEndCleansUpTheMovieAndRunsTheActionOnce) {
    Scene();
    int ended = 0;
    StartVideoController* ctrl = StartVideoController::Create([&] { ++ended; }, "");
    ASSERT_NE(ctrl, nullptr);
    Frame();
    // The pointer stays usable after OnEnd because the panel is destroyed only in the next step.
    // All reads through it have to come before that Frame().
    engine::MoviePlayer* movie = ctrl->m_MovieCtrl.get();
    ASSERT_TRUE(movie->isPlaying());
    ASSERT_TRUE(static_cast<bool>(movie->onEndOfVideo));
    ctrl->OnEnd();
    // The controller still exists at this point, so it has to remember that it has ended, or the
    // action would run twice.
    ctrl->OnEnd(); // a script's second call in the same frame
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(movie->isPlaying());
    EXPECT_GE(movie->unloadCount(), 1);
    EXPECT_FALSE(static_cast<bool>(movie->onEndOfVideo));
    Frame();
    EXPECT_EQ(Panel(), nullptr);
}

// The application's pause ends the video at once; its return does nothing. The end leaves no
// panel behind, shown or hidden.
TEST_F(VideoTest, PauseEndsTheVideoAndTheEndLeavesNoPanel) {
    Scene();
    int ended = 0;
    StartVideoController::Create([&] { ++ended; }, "");
    // No step runs before the check, so the action has to run inside the Pause call itself.
    engine::ApplicationFocus::Pause(true);
    EXPECT_EQ(ended, 1) << "ended on the pause itself";
    engine::ApplicationFocus::Pause(false);
    Frame();
    StartVideoController::Create([&] { ++ended; }, "");
    // This return arrives while a second video is playing, so a controller that reacted to any
    // focus change would raise the counter to 2.
    engine::ApplicationFocus::Pause(false);
    EXPECT_EQ(ended, 1) << "a return from a pause does not end a video";
    StartVideoController::Pass();
    Frame();
    int panels = 0;
    // The argument true includes inactive objects, so a panel that was only switched off is
    // counted as well.
    for (auto* go : engine::Object::FindObjectsOfType<engine::GameObject>(true)) {
        panels += go->name() == "StartVideoPanel" ? 1 : 0;
    }
    EXPECT_EQ(panels, 0);
}

// The engine player as VideoPlayerCtrl sets it up: from a URL, not on awake, into the UI
// texture's render texture, sound through one controlled track of an audio source, no wait
// for the first frame. The end releases the render texture; Play stops what plays first, and a
// plain file plays without a web request; disabling stops the player.
TEST_F(VideoTest, VideoPlayerCtrlSetsUpItsPlayer) {
    // The render texture lives on the stack while the engine objects point to it. The object is
    // therefore destroyed explicitly at the end of the test, before the texture goes out of scope.
    engine::RenderTexture target(64, 64, 0);
    engine::GameObject* go = engine::GameObject::Create("Screen");
    go->SetActive(false); // the texture is set before the controller wakes
    go->AddComponent<ui::UITexture>()->SetMainTexture(&target);
    auto* ctrl = go->AddComponent<VideoPlayerCtrl>();
    go->SetActive(true);
    engine::VideoPlayer* player = ctrl->vPlayer.get();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->source, engine::VideoPlayer::VideoSource::Url);
    EXPECT_FALSE(player->playOnAwake);
    EXPECT_EQ(player->targetTexture, &target);
    EXPECT_EQ(player->audioOutputMode, engine::VideoPlayer::VideoAudioOutputMode::AudioSource);
    EXPECT_EQ(player->controlledAudioTrackCount, 1);
    EXPECT_NE(player->targetAudioSource, nullptr);
    EXPECT_FALSE(player->waitForFirstFrame);

    const std::filesystem::path video = std::filesystem::path(engine::Application::streamingAssetsPath()) / "Video";
    WriteBytes(video / "Intro.mp4", {1, 2, 3});
    engine::VideoClips::SetLength("Intro.mp4", 0.3f);
    lua::State lua;
    ASSERT_TRUE(lua.DoString("finished = 0 function Finish() finished = finished + 1 end").ok);
    {
        log::Capture capture;
        ctrl->Play("Intro", lua::Function(), lua.Get("Finish").AsFunction());
        EXPECT_EQ(capture.Count(log::Level::Error), 0u) << "a plain file needs no web request";
    }
    Frame();
    Frame();
    ASSERT_TRUE(player->isPlaying());
    // The name is refused, so nothing new starts, yet the running video has already been stopped
    // by then.
    ctrl->Play("a/b", lua::Function(), lua.Get("Finish").AsFunction());
    EXPECT_FALSE(player->isPlaying()) << "Play stops the player before anything else";

    ctrl->Play("Intro", lua::Function(), lua.Get("Finish").AsFunction());
    // Eight steps are 0.8 s: the two that preparing and starting take, then the 0.3 s of the clip
    // with room to spare.
    for (int i = 0; i < 8; ++i) {
        Frame();
    }
    // One call, although "Intro" was played twice: a video that is cut off by another Play does
    // not report a finish.
    EXPECT_EQ(lua.Get("finished").AsInteger(), 1);
    EXPECT_EQ(target.releaseCount, 1) << "the end releases the render texture";

    // Empty functions are accepted, so a script may leave out either one.
    ctrl->Play("Intro", lua::Function(), lua::Function());
    Frame();
    Frame();
    ASSERT_TRUE(player->isPlaying());
    ctrl->SetEnabled(false);
    EXPECT_FALSE(player->isPlaying()) << "disabled, it stops";
    engine::Object::DestroyImmediate(go);
}

// The textures ApplyToUITexture takes: the producer's up to its count (the last one shows),
// the resampler's first output when the player resamples; a flip negates the scale once and
// stays, and a flag that turns off again keeps the scale.
TEST_F(VideoTest, ApplyToUITextureTakesTheRightTextureAndFlipsOnce) {
    engine::GameObject* go = engine::GameObject::Create("Screen");
    auto* media = go->AddComponent<engine::MediaPlayer>();
    auto* texture = go->AddComponent<ui::UITexture>();
    auto* apply = go->AddComponent<ApplyToUITexture>();
    apply->mediaPlayer = media;
    apply->uiTexture = texture;
    media->OpenVideoFromFile("Video/Warp.mp4", true);
    engine::Texture2D second(8, 8, engine::TextureFormat::RGBA32);
    engine::Texture2D resampled(8, 8, engine::TextureFormat::RGBA32);
    engine::MediaPlayer::TextureProducer* producer = media->textureProducer();
    // The producer already has a texture of its own, so this one becomes the second and last.
    producer->textures.push_back(engine::Ref<engine::Texture>(&second));
    Frame();
    EXPECT_EQ(texture->mainTexture(), &second) << "every producer texture in turn: the last shows";
    media->resample = true;
    media->frameResampler()->OutputTexture = {engine::Ref<engine::Texture>(&resampled)};
    Frame();
    EXPECT_EQ(texture->mainTexture(), &resampled) << "the resampler's output";

    producer->requiresVerticalFlip = true;
    // The number of steps is even on purpose. Negating in every frame would end at 1 again, so -1
    // shows that it happened once.
    for (int i = 0; i < 4; ++i) {
        Frame();
    }
    EXPECT_EQ(go->transform()->localScale().y, -1.0f) << "negated once over four frames";
    producer->requiresVerticalFlip = false;
    Frame();
    EXPECT_EQ(go->transform()->localScale().y, -1.0f) << "only a flip that becomes true negates";
    // The field follows the producer's flag back to false while the scale keeps its sign, so the
    // two can differ.
    EXPECT_FALSE(apply->isFilpY);
    // The textures above live on the stack, so the objects that refer to them have to go first.
    engine::Object::DestroyImmediate(go);
}

// The real start-up: the first start in a fresh persistent folder plays the video, a double tap
// ends it and the start-up goes on; the next start skips it.
TEST_F(VideoTest, TheFirstStartPlaysTheVideoTheNextSkipsIt) {
    ResetResources();
    const std::filesystem::path writable(Util::WritePath());
    // The folder has to exist before the copy, because copy_file does not create missing
    // directories.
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
    // Read while the video is still running, because the controller goes with its panel.
    const float before = StartVideoController::Current()->m_BeforeBGMVolume;
    EXPECT_EQ(before, 1.0f);
    Tap();
    Tap();
    Frame();
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(sound->bgmVolumeScale(), before) << "the scales come back";
    ASSERT_NE(Manager::SceneManager::Instance(), nullptr) << "the start-up goes on";

    // The preferences are saved before the engine is reset, since the second start has to read
    // back that the video was shown.
    engine::PlayerPrefs::Save();
    // From here on `sound` and every other engine pointer taken above is dead. The start phase of
    // the scene manager is reset by its own call, and the shell is then installed again as in a
    // new process.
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
