// The login install step: its settings, the seams it fills and the façade's script members.
#include "LoginFixture.h"

#include "login/GameLoginCtrl.h"
#include "login/InstallLogin.h"
#include "login/PlayerDAL.h"
#include "login/sdk/CrossPlatformManager.h"
#include "login/sdk/LoginRequests.h"
#include "login/sdk/SDKManager.h"
#include "net/NetworkHost.h"
#include "platform/lua/State.h"
#include "shell/host/LuaHelper.h"
#include "shell/startup/LuaBindings.h"

namespace vor::test {
namespace {

// Runs InstallLogin and checks what it connects: the settings file, the operations of the
// in-process SDK layer, the network host's telemetry functions, the account's requests to the
// login controllers and the facade's Lua members. Most of this lives in process-wide registries
// and singletons, so a test first clears what it wants to see filled and some remove their
// bindings afterwards. Where it matters, the same call is made before and after the install to
// show that the install makes the difference.
class InstallLoginTest : public LoginTest {};

TEST_F(InstallLoginTest, SettingsComeFromTheDeploymentFile) {
    const auto file = m_root / "settings.json";
    std::filesystem::create_directories(m_root);
    // Mixes usable values with two of the wrong type, a text for the wait in seconds and a number
    // for the title. The stream is a temporary, so the file is written and closed before the
    // install reads it.
    std::ofstream(file) << R"({"platformServer":"x","telemetryAppId":"prod","sdkLogLimit":300,
                               "logoInitWaitSeconds":"long","testMessageTitle":5,"sdkMessageLimit":1024,
                               "orrinAppId":"OA","accountCancellationWebUrl":"https://cancel"})";
    log::Capture capture;
    // A value of the wrong type does not fail the install: it is logged, and that setting keeps
    // its default, while the other settings are still taken over.
    EXPECT_TRUE(InstallLogin({.settingsFile = file.string()}));
    const LoginSettings& s = LoginSettings::Current();
    EXPECT_EQ(s.telemetryAppId, "prod");
    EXPECT_EQ(s.sdkLogLimit, 300u);
    EXPECT_EQ(s.sdkMessageLimit, 1024u);
    EXPECT_EQ(s.orrinAppId, "OA");
    EXPECT_EQ(s.accountCancellationWebUrl, "https://cancel");
    EXPECT_FLOAT_EQ(s.logoInitWaitSeconds, 20.0f);
    EXPECT_EQ(s.testMessageTitle, LoginSettings{}.testMessageTitle);
    EXPECT_TRUE(capture.Contains("LoginSettings.Load : \"logoInitWaitSeconds\""));
    EXPECT_TRUE(capture.Contains("LoginSettings.Load : \"testMessageTitle\""));
    // Opening the file again empties it, so only an unfinished object remains. Unlike a wrong
    // type, text that cannot be parsed makes the install return false, and so does a missing file.
    std::ofstream(file) << "{";
    EXPECT_FALSE(InstallLogin({.settingsFile = file.string()}));
    EXPECT_FALSE(InstallLogin({.settingsFile = (m_root / "missing.json").string()}));
}

TEST_F(InstallLoginTest, TheInProcessSdkLayerIsBoundWithoutTakingBoundNames) {
    // Frees this one name so that the install has something to bind, while SendMsgToSDK stays
    // bound by the fixture. The two together show that free names are filled and taken ones are
    // kept.
    SDKCallRegistry::RemoveOperation("Kessum.HostSDKBase.CallListeners");
    ASSERT_TRUE(InstallLogin());
    const std::array<std::string_view, 1> message = {R"({"type":"1000"})"};
    SDKCallRegistry::Call(SDKCallRegistry::kSystemModule, "Kessum.HostSDKBase.SendMsgToSDK", message);
    EXPECT_EQ(sent, std::vector<std::string>{R"({"type":"1000"})"}) << "the fixture's binding stays";
    EXPECT_TRUE(SDKCallRegistry::HasOperation("Kessum.HostSDKBase.CallListeners"));
    EXPECT_TRUE(SDKCallRegistry::HasOperation("Kessum.HostSDKBase.RemoveListener"));
    EXPECT_NE(SDKCallRegistry::FindComponentClass("BaseComponentAchieve"), nullptr);
    // The registry is static, so these bindings would otherwise still be there for the tests that
    // follow.
    for (const char* name : {"Kessum.HostSDKBase.CallListeners", "Kessum.HostSDKBase.RemoveListener"}) {
        SDKCallRegistry::RemoveOperation(name);
    }
    SDKCallRegistry::RemoveComponentClass("BaseComponentAchieve");
}

TEST_F(InstallLoginTest, TheNetworkSeamsReachTheTelemetry) {
    ASSERT_TRUE(InstallLogin());
    auto& host = Network::NetworkHost::Host();
    // The function is empty until the install fills it; stopping here avoids calling an empty one.
    ASSERT_TRUE(host.SetLoginGameEvent);
    host.SetLoginGameEvent(0, true, "entered");
    // Reporting the entry into the game closes its own tag and also the earlier SDKAuth tag, which
    // was never reported here.
    EXPECT_TRUE(ZtSDK::IsTagClosed(ZtSDK::eSDKNodeTag::LoginGame));
    EXPECT_TRUE(ZtSDK::IsTagClosed(ZtSDK::eSDKNodeTag::SDKAuth)); // filled
    // These two are only checked for being set; they are not called.
    EXPECT_TRUE(host.ReportFPStDetail && host.ReportDelaytDetail);
}

TEST_F(InstallLoginTest, TheAccountStateReachesTheLoginControllers) {
    // Drops handlers that an earlier install may have left, so the first round of calls really
    // finds none.
    Account::LoginRequests::Reset();
    std::vector<std::string> seen;
    hook::Scoped<&PlayerDAL::C2SCheckLogin> check(
        [&](int64_t id, const std::string& token) { seen.push_back("check " + std::to_string(id) + " " + token); });
    hook::Scoped<&Login::GameLoginCtrl::DifferentLoguot> different(
        [&](Login::GameLoginCtrl*) { seen.push_back("different logout"); });
    // The account supplies both arguments of the check, which is why 5 and t come back in the
    // recorded text.
    Account().AccountId = 5;
    Account().RavikToken = "t";
    Account().CheckLogin();
    Manager::CurrentGStatus() = GStatus::Login;
    Account().GameCenterRun(Account::TAVLOModel::Orrin);
    EXPECT_TRUE(seen.empty()) << "nothing above the SDK layer is asked before the install";
    ASSERT_TRUE(InstallLogin());
    Account().CheckLogin();
    Account().GameCenterRun(Account::TAVLOModel::Orrin);
    EXPECT_EQ(seen, (std::vector<std::string>{"check 5 t", "different logout"}));
}

TEST_F(InstallLoginTest, ScriptsReachTheFacadesMembers) {
    ASSERT_TRUE(InstallLogin());
    lua::State lua;
    BindScriptClasses(lua);
    Account().tavloModel = Account::TAVLOModel::Orrin;
    Account().morvaneOpenId = "me";
    // The script's own assert makes r.ok cover the identity of the facade as well. shown has no
    // local, so it is a global that C++ can read afterwards.
    const auto r = lua.DoString(R"(
        local f = CrossPlatformManager.Instance()
        assert(LuaFramework.LuaHelper.GetSDKManager() == f, "the helper hands out the same facade")
        shown = f:ShowNotice(1, "823")
        f:ReportGameEvent("level", { stage = "3" }, false)
        f:SendToVessin("t", nil, nil, 5, "tag", "ext")
        return f.TAVLOLoginType, f.SelfOpenId, f.IsFromGameCenter)");
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.values.size(), 3u);
    EXPECT_EQ(r.values[0].AsInteger(), 2);
    EXPECT_EQ(r.values[1].AsString(), "me");
    EXPECT_FALSE(r.values[2].AsBool());
    EXPECT_TRUE(lua.Get("shown").AsBool());
    EXPECT_EQ(LuaFramework::LuaHelper::GetSDKManager(), &CrossPlatformManager::Instance());
    // Shows how Lua values cross over: false becomes "0", a nil description becomes null, and a
    // nil thumbnail becomes an empty string whose length is 0 although the script passes 5.
    EXPECT_EQ(
        sent,
        (std::vector<std::string>{
            R"({"type":"1083","noticeType":"1","noticeId":"823"})",
            R"({"type":"1084","reportEvent":"level","isRealTime":"0","data":{"stage":"3"}})",
            R"({"type":"5801","function":"DapraSendToVessin","title":"t","desc":null,"thumbImgData":"","thumbImgDataLen":0,"messageExt":"ext","mediaTagName":"tag"})"}));
}

} // namespace
} // namespace vor::test
