// The logo scene: fades, the hand-over to "LoginScene" after N x 2.5 s, one load only, no logos,
// and the wait for the SDK initialisation with SDK login on.
#include "LoginFixture.h"

#include "login/InstallLogin.h"
#include "login/logo/Logo.h"
#include "login/logo/LogoManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/core/Screen.h"
#include "platform/ui/ScreenLog.h"

namespace vor::test {
namespace {

using Kessum::Logo::Logo;
constexpr float kDt = 0.125f; // exact in binary, so the 2.5 s run out on a known frame

// "LoginScene" is registered here as a stub that creates nothing but "LoginRoot", so finding that
// object means the hand-over has finished.
class LogoTest : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        engine::SceneManager::RegisterScene("LoginScene",
                                            [](engine::Scene) { engine::GameObject::Create("LoginRoot"); });
    }
    // Tests call UseSetup first, then Open. A failed install is recorded but doesn't stop the
    // test, and a missing "Logo" object gives null, hence the ASSERT_NE in the callers.
    Logo* Open(int logos) {
        EXPECT_TRUE(InstallLogin({.settingsFile = std::nullopt, .logoCount = logos}));
        engine::SceneManager::LoadScene("Logo");
        engine::GameObject* root = engine::GameObject::Find("Logo");
        return root ? root->GetComponent<Logo>() : nullptr;
    }
    // The index isn't range-checked, so it must stay below the logo count passed to Open.
    static float Alpha(Logo* logo, int i) { return logo->logoList[static_cast<std::size_t>(i)]->alpha(); }
    static bool Loaded() { return engine::GameObject::Find("LoginRoot") != nullptr; }

    // As a member it exists before SetUp runs, so it also catches the line written when the scene
    // starts.
    ui::ScreenLog::Capture screen;
};

TEST_F(LogoTest, OneLogoFadesInAndStays) {
    UseSetup(false);
    Logo* logo = Open(1);
    ASSERT_NE(logo, nullptr);
    // The fade-in takes 1.25 s, so 0.625 s is halfway: alpha 0.5.
    Frames(5, kDt); // 0.625 s
    EXPECT_FLOAT_EQ(Alpha(logo, 0), 0.5f);
    EXPECT_TRUE(logo->logoList[0]->gameObject()->activeSelf());
    EXPECT_EQ(engine::Screen::sleepTimeout(), -1);
    Frames(5, kDt); // 1.25 s
    EXPECT_FLOAT_EQ(Alpha(logo, 0), 1.0f);
    Frames(9, kDt); // 2.375 s
    EXPECT_FLOAT_EQ(Alpha(logo, 0), 1.0f);
    EXPECT_FALSE(logo->isLoading());
    Frames(1, kDt); // 2.5 s: the time runs out on this frame
    EXPECT_TRUE(logo->isLoading());
    // isLoading() turns true when the load begins; the new scene's objects need further frames to
    // appear.
    Frames(5, kDt);
    EXPECT_TRUE(Loaded());
    EXPECT_EQ(screen.Lines(), (std::vector<std::string>{"Logo: 1 logo", "Logo: loading LoginScene"}));
}

TEST_F(LogoTest, TwoLogosShowOneAfterTheOther) {
    UseSetup(false);
    Logo* logo = Open(2);
    ASSERT_NE(logo, nullptr);
    Frames(10, kDt);
    EXPECT_FLOAT_EQ(Alpha(logo, 0), 1.0f);
    // 15 frames are 1.875 s, which is 0.625 s into a fade-out that began at 1.25 s. Only a logo
    // with a successor fades out; the last one holds 1.0.
    Frames(5, kDt);
    EXPECT_FLOAT_EQ(Alpha(logo, 0), 0.5f); // the first fades out
    EXPECT_FALSE(logo->logoList[1]->gameObject()->activeSelf());
    // Frame 20 ends the first 2.5 s, so the second logo becomes active and starts from alpha 0.
    Frames(5, kDt);
    EXPECT_EQ(logo->current_index, 1);
    EXPECT_TRUE(logo->logoList[1]->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(logo, 1), 0.0f);
    Frames(15, kDt);
    EXPECT_FLOAT_EQ(Alpha(logo, 1), 1.0f);
    Frames(4, kDt);
    EXPECT_FALSE(logo->isLoading());
    Frames(1, kDt); // 2 x 2.5 s
    EXPECT_TRUE(logo->isLoading());
}

TEST_F(LogoTest, NoLogosLoadAtOnceAndOnlyOnce) {
    UseSetup(false);
    Logo* logo = Open(0);
    ASSERT_NE(logo, nullptr);
    Frames(1, kDt);
    EXPECT_TRUE(logo->isLoading());
    EXPECT_EQ(engine::Screen::sleepTimeout(), -2);
    // A second call during the load must do nothing: the expected lines below hold a single
    // "loading" entry.
    logo->OpenNext();
    Frames(5, kDt);
    EXPECT_TRUE(Loaded());
    EXPECT_EQ(screen.Lines(), (std::vector<std::string>{"Logo: 0 logos", "Logo: loading LoginScene"}));
}

TEST_F(LogoTest, WithSdkLoginTheLoadWaitsForTheFacade) {
    UseSetup(true);
    Logo* logo = Open(0);
    ASSERT_NE(logo, nullptr);
    EXPECT_NE(engine::GameObject::Find("Main"), nullptr); // the SDK side started on creation
    // With no logos there is no display time to run down, so through these 5 s only the pending
    // SDK answer holds the load back.
    Frames(40, kDt);
    EXPECT_FALSE(logo->isLoading());
    native::NativeBridge::SendMessageToObject("Main", "RavikSDKtoGameMessage", R"({"type":"1000","status":"0"})");
    Frames(1, kDt);
    EXPECT_TRUE(logo->isLoading());
}

TEST_F(LogoTest, AFacadeThatNeverAnswersIsWaitedForAtMostTheBound) {
    UseSetup(true);
    LoginSettings::Current().logoInitWaitSeconds = 2.0f;
    log::Capture capture;
    Logo* logo = Open(0);
    ASSERT_NE(logo, nullptr);
    // 15 frames are 1.875 s, just under the 2 s bound; two more reach 2.125 s, just past it.
    Frames(15, kDt);
    EXPECT_FALSE(logo->isLoading());
    Frames(2, kDt);
    EXPECT_TRUE(logo->isLoading());
    EXPECT_TRUE(capture.Contains("Logo.OpenNext : SDK initialisation did not answer"));
}


TEST_F(LogoTest, TheLoginSceneReplacesTheLogoScene) {
    UseSetup(false);
    Logo* logo = Open(0);
    ASSERT_NE(logo, nullptr);
    engine::GameObject* circle = engine::GameObject::Create("Circle");
    logo->loadObject = engine::Ref<engine::GameObject>(circle);
    logo->ShowLoaderCircle(false);
    EXPECT_FALSE(circle->activeSelf());
    logo->ShowLoaderCircle(true);
    EXPECT_TRUE(circle->activeSelf());
    // The scene change takes the Logo object with it, so the logo pointer must not be used after
    // these frames.
    Frames(5, kDt);
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(engine::GameObject::Find("Logo"), nullptr) << "the logo scene is gone";
}

TEST_F(LogoTest, TheLogoManagerStartsTheLogoSceneAndRelaysItsEnd) {
    UseSetup(false);
    ASSERT_TRUE(InstallLogin({.settingsFile = std::nullopt, .logoCount = 1}));
    Kessum::Logo::LogoManager::IsOver = false;
    Kessum::Logo::LogoManager::StartLogo();
    // The flag is already true before a frame has run, so it doesn't show that the logos have
    // finished playing.
    EXPECT_TRUE(Kessum::Logo::LogoManager::IsOver);
    // 0.625 s is enough for the scene to open but well short of the one logo's 2.5 s, so "Logo" is
    // still there.
    Frames(5, kDt);
    EXPECT_NE(engine::GameObject::Find("Logo"), nullptr);
    int ends = 0;
    Kessum::Logo::LogoManager::LogoPlayOver = [&] { ++ends; };
    Kessum::Logo::LogoManager::NotifyLogoPlayOver();
    EXPECT_EQ(ends, 1);
    // The callback is static and captures the local counter by reference, so it must be cleared
    // before the test returns. IsOver is reset too, as it would carry over into later tests.
    Kessum::Logo::LogoManager::LogoPlayOver = nullptr;
    Kessum::Logo::LogoManager::IsOver = false;
}

} // namespace
} // namespace vor::test
