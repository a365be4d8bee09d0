// The scripted player: its script lines, its steps on the login panel, and the end of the run
// when a widget never shows.
#include "LoginFlowFixture.h"

#include "login/LoginScriptedPlayer.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/input/Input.h"
#include "platform/ui/ScreenLog.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIToggle.h"

namespace vor::test {
namespace {

using Login::LoginScriptedPlayer;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own. Scripts run
// against engine objects, and a player started by Start moves only when Frames steps the engine,
// so each expectation depends on how many frames have passed.
class LoginScriptedPlayerTest : public LoginFlowTest {};

TEST_F(LoginScriptedPlayerTest, ScriptLinesAreStepsOrTheWholeScriptIsRefused) {
    // Comment and blank lines yield no step, so five lines give three steps. A typed text runs to
    // the end of its line, spaces included, and the carriage return before the newline is not part
    // of it.
    auto steps = LoginScriptedPlayer::Parse("# comment\n\nclick A/B\ntype A/C two words\r\ntoggle A/D off\n");
    ASSERT_TRUE(steps);
    ASSERT_EQ(steps->size(), 3u);
    EXPECT_EQ((*steps)[1].kind, LoginScriptedPlayer::Step::Kind::Type);
    EXPECT_EQ((*steps)[1].text, "two words");
    EXPECT_EQ((*steps)[2].text, "off");
    // The prefix marks its own line only: step 0 is optional, step 1 is required again.
    auto maybe = LoginScriptedPlayer::Parse("maybe click A/B\nclick A/C\n");
    ASSERT_TRUE(maybe);
    EXPECT_TRUE((*maybe)[0].optional);
    EXPECT_FALSE((*maybe)[1].optional);
    auto tap = LoginScriptedPlayer::Parse("tap Map/Stars/Star_Sol\n");
    ASSERT_TRUE(tap);
    EXPECT_EQ((*tap)[0].kind, LoginScriptedPlayer::Step::Kind::Tap);
    // One refused line for each rule: an unknown verb, a missing path, words after a complete
    // click or tap, a toggle word that is no state, and a prefix without a full step behind it.
    for (const char* bad : {"press A/B", "click", "click A/B extra", "toggle A/B maybe", "type", "maybe", "maybe A/B",
                            "tap", "tap A/B twice"}) {
        EXPECT_FALSE(LoginScriptedPlayer::Parse(bad)) << bad;
    }
}

TEST_F(LoginScriptedPlayerTest, StepsWaitForTheirWidgetThenAct) {
    UseSetup(false);
    MakePanel();
    const auto script = m_root / "steps.txt";
    // An ofstream does not create directories, so without this the script file could not be opened
    // for writing.
    std::filesystem::create_directories(m_root);
    // The stream is a temporary that closes at the semicolon, so the text is on disk before Start
    // reads it.
    std::ofstream(script) << "type GameLoginPanel/UI_Login/UI_UserName/Btn_Enter pilot-with-a-very-long-name\n"
                             "toggle GameLoginPanel/UI_Login/UI_Agree/Btn_Select on\n";
    ASSERT_TRUE(LoginScriptedPlayer::Start(script.string()));
    Frames(3);
    engine::GameObject* input = LoginScriptedPlayer::FindWidget("GameLoginPanel/UI_Login/UI_UserName/Btn_Enter");
    EXPECT_EQ(input, nullptr) << "the account group is hidden";
    // Stored before SetLogin runs; after the two calls the hidden input can be found and the
    // waiting type step goes on.
    engine::PlayerPrefs::SetString("State", "true");
    Ctrl().panel()->SetLogin();
    Frames(3);
    input = LoginScriptedPlayer::FindWidget("GameLoginPanel/UI_Login/UI_UserName/Btn_Enter");
    ASSERT_NE(input, nullptr);
    // The script types 27 characters and the field keeps the first 16, so the player's text passes
    // through the input's own limit.
    EXPECT_EQ(input->GetComponent<ui::UIInput>()->value(), "pilot-with-a-ver") << "cut to the field's limit";
    // The toggle is the second step, so it also shows that the player moved on once the typing was
    // done.
    EXPECT_TRUE(LoginScriptedPlayer::FindWidget("GameLoginPanel/UI_Login/UI_Agree/Btn_Select")
                    ->GetComponent<ui::UIToggle>()
                    ->value());
}

// A box shown only on a first run: its step is passed over as soon as the next step can act, and
// one left alone until its wait is over does not end the run.
TEST_F(LoginScriptedPlayerTest, AMaybeStepIsPassedOverWhenItsWidgetNeverShows) {
    // Three frames of 0.1 s are 0.3 s, far below this wait. A toggle that is on by then cannot be
    // due to the first step timing out.
    LoginSettings::Current().playerStepWaitSeconds = 2.0f;
    UseSetup(false);
    MakePanel();
    engine::PlayerPrefs::SetString("State", "true");
    Ctrl().panel()->SetLogin();
    const auto script = m_root / "maybe.txt";
    std::filesystem::create_directories(m_root);
    // The first and last steps name the same widget, which does not show here. The first has a
    // later step to give way to; the last has none and must run out its wait.
    std::ofstream(script) << "maybe click GameLoginPanel/UI_Service/Btn_Login\n"
                             "toggle GameLoginPanel/UI_Login/UI_Agree/Btn_Select on\n"
                             "maybe click GameLoginPanel/UI_Service/Btn_Login\n";
    ASSERT_TRUE(LoginScriptedPlayer::Start(script.string()));
    Frames(3, 0.1f);
    EXPECT_TRUE(LoginScriptedPlayer::FindWidget("GameLoginPanel/UI_Login/UI_Agree/Btn_Select")
                    ->GetComponent<ui::UIToggle>()
                    ->value())
        << "the next step acted without waiting out the first";
    // Thirty frames add 3 s, which takes the last step past its 2 s limit.
    Frames(30, 0.1f);
    EXPECT_FALSE(engine::Application::isQuitting()) << "a last maybe step that times out is only passed over";
}

// A tap waits for its scene object (under a copied root too), then holds the mouse button down
// for one frame where the object shows through the camera under that root.
TEST_F(LoginScriptedPlayerTest, ATapPressesWhereItsSceneObjectShows) {
    const auto script = m_root / "tap.txt";
    std::filesystem::create_directories(m_root);
    std::ofstream(script) << "tap Map/Stars/Star_Sol\n";
    ASSERT_TRUE(LoginScriptedPlayer::Start(script.string()));
    // The player already runs but the scene is still empty, so the button must stay up.
    Frames(2);
    EXPECT_FALSE(engine::Input::GetMouseButton(0));
    engine::GameObject* map = engine::GameObject::Create("Map(Clone)");
    engine::GameObject* rig = engine::GameObject::Create("Rig");
    // The camera hangs under the same root as the star, because the tap is aimed through the
    // camera of that root.
    rig->transform()->SetParent(map->transform());
    rig->transform()->SetPosition({0, 0, -50});
    auto* camera = rig->AddComponent<engine::Camera>();
    engine::GameObject* stars = engine::GameObject::Create("Stars");
    stars->transform()->SetParent(map->transform());
    engine::GameObject* star = engine::GameObject::Create("Star_Sol");
    star->transform()->SetParent(stars->transform());
    star->transform()->SetPosition({6, 3, 0});
    // Computed with the same camera from the star's world position, so the check needs no fixed
    // pixel numbers.
    const engine::Vector3 expected = camera->WorldToScreenPoint({6, 3, 0});
    std::vector<bool> held;
    // One sample after each frame. The first frame finds the star and is still false, the second
    // sees the button down, and the last two show that it is released and not pressed again.
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        held.push_back(engine::Input::GetMouseButton(0));
    }
    EXPECT_EQ(held, (std::vector<bool>{false, true, false, false})) << "down for the frame after the step";
    // The pointer stays at the tapped point after the button is up.
    EXPECT_EQ(engine::Input::mousePosition(), expected);
}

// A screen that is no window (the battle screen) is clicked by its scene path once its widget
// is switched on, under a copied root too.
TEST_F(LoginScriptedPlayerTest, AClickReachesAnActiveSceneObjectOfAScreenThatIsNoWindow) {
    const auto script = m_root / "screen.txt";
    std::filesystem::create_directories(m_root);
    std::ofstream(script) << "click Screen/Dialog/UI_Collider\n";
    engine::GameObject* root = engine::GameObject::Create("UI Root");
    // The script path starts at Screen although this object sits below UI Root, so the path need
    // not begin at the top of the scene.
    engine::GameObject* screen = engine::GameObject::Create("Screen(Clone)", root->transform());
    engine::GameObject* dialog = engine::GameObject::Create("Dialog", screen->transform());
    engine::GameObject* collider = engine::GameObject::Create("UI_Collider", dialog->transform());
    int clicks = 0;
    // The listener holds a reference to the local counter, so it must not be called after the test
    // body returns.
    ui::UIEventListener::Get(collider)->onClick = [&](engine::GameObject*) { ++clicks; };
    // Only the parent is switched off. The collider keeps its own flag, so the step has to look at
    // the state of the whole branch.
    dialog->SetActive(false);
    ASSERT_TRUE(LoginScriptedPlayer::Start(script.string()));
    Frames(3);
    EXPECT_EQ(clicks, 0) << "not while it is switched off";
    dialog->SetActive(true);
    Frames(3);
    // Three frames passed with the widget on, yet it was clicked once: a step that has acted is
    // done.
    EXPECT_EQ(clicks, 1);
}

TEST_F(LoginScriptedPlayerTest, AStepThatTimesOutEndsTheRunWithStatusThree) {
    LoginSettings::Current().playerStepWaitSeconds = 2.0f;
    const auto script = m_root / "missing.txt";
    std::filesystem::create_directories(m_root);
    // No panel is made in this test, so the path can never be found.
    std::ofstream(script) << "click GameLoginPanel/UI_Service/Btn_Login\n";
    // Created before Start, so that it is already listening when the time-out line is written.
    ui::ScreenLog::Capture lines;
    ASSERT_TRUE(LoginScriptedPlayer::Start(script.string()));
    // 15 frames of 0.1 s are 1.5 s, still inside the 2 s wait. The ten frames below bring the
    // total to 2.5 s.
    Frames(15, 0.1f);
    EXPECT_FALSE(engine::Application::isQuitting());
    Frames(10, 0.1f);
    EXPECT_TRUE(engine::Application::isQuitting());
    EXPECT_EQ(engine::Application::exitCode(), 3);
    // The whole log is compared: one line, with the step counted from 1 and its script line
    // repeated as written.
    EXPECT_EQ(lines.Lines(),
              (std::vector<std::string>{"LoginScriptedPlayer: step 1 timed out: click GameLoginPanel/UI_Service/Btn_Login"}));
}

} // namespace
} // namespace vor::test
