// The account and SDK manager: the SDK start with SDK login off and on, the client record, the
// forgetting of a login, the game-centre flags, the game-centre start and the account switch.
#include "LoginFixture.h"

#include "core/framework/GlobleDefines.h"
#include "login/GameLoginCtrl.h"
#include "login/PlayerDAL.h"
#include "login/sdk/SDKToGameManager.h"
#include "net/http/HttpManager.h"
#include "shell/scenes/SettingManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/system/SystemInfo.h"
#include "ui/notice/MessageManager.h"

namespace vor::test {
namespace {

class SDKManagerTest : public LoginTest {
protected:
    static int Receivers() {
        engine::GameObject* main = engine::GameObject::Find("Main");
        return main ? static_cast<int>(main->GetComponents<SDKToGameManager>().size()) : 0;
    }
};

TEST_F(SDKManagerTest, WithoutSdkLoginTheStartIsTelemetryOnly) {
    UseSetup(false);
    Account().InitSDK();
    EXPECT_FALSE(ZtSDK::OperId().empty());
    EXPECT_TRUE(ZtSDK::IsTagClosed(ZtSDK::eSDKNodeTag::Lauch));
    EXPECT_EQ(engine::GameObject::Find("Main"), nullptr);
    EXPECT_TRUE(sent.empty());
}

TEST_F(SDKManagerTest, WithSdkLoginTheReceiverAndTheFacadeStart) {
    UseSetup(true);
    Account().InitSDK();
    EXPECT_EQ(Receivers(), 1);
    EXPECT_EQ(sent, (std::vector<std::string>{R"({"type":"1000"})"}));
    Account().InitSDK();
    EXPECT_EQ(Receivers(), 1);
    EXPECT_EQ(engine::Object::FindObjectsOfType<SDKToGameManager>().size(), 1u) << "no second \"Main\"";
    // The receiver answers native messages on the persistent object.
    Facade().SetIsInit(false);
    native::NativeBridge::SendMessageToObject("Main", "RavikSDKtoGameMessage", R"({"type":"1000","status":"0"})");
    Frames(1);
    EXPECT_TRUE(Facade().IsInit());
}

TEST_F(SDKManagerTest, TheClientRecordIsBuiltOnceAndRefreshedOnEveryCall) {
    UseSetup(false);
    engine::DeviceFacts facts;
    facts.deviceModel = "Pixel";
    facts.deviceName = "phone";
    facts.operatingSystem = "Android 14";
    facts.deviceUniqueIdentifier = "dev-1";
    facts.systemMemorySize = 4096;
    facts.graphicsDeviceName = "Adreno";
    facts.graphicsDeviceVersion = "GLES 3.2";
    facts.processorType = "ARM64";
    facts.processorFrequency = 2840;
    facts.processorCount = 8;
    engine::SystemInfo::SetFacts(facts);
    engine::Screen::SetResolution(1920, 1080);
    engine::Screen::SetDpi(401.5f);

    MClient& first = Account().InitClientInfo();
    EXPECT_EQ(first.terminal.value(), "Pixel");
    EXPECT_EQ(first.deviceName.value(), "phone");
    EXPECT_EQ(first.operatingSystem.value(), "Android 14");
    EXPECT_EQ(first.deviceID.value(), "dev-1");
    EXPECT_EQ(first.network.value(), "UnKnown");
    EXPECT_EQ(first.clientPackVersion.value(), "104");
    EXPECT_EQ(first.opersys, 2);
    EXPECT_EQ(first.platID, 1);
    EXPECT_EQ(first.edition, 5); // the update manager knows no version yet
    EXPECT_EQ(first.screenWidth, 1920);
    EXPECT_EQ(first.screenHight, 1080);
    EXPECT_EQ(first.memory, 4096);
    EXPECT_EQ(first.gLRender.value(), "Adreno");
    EXPECT_EQ(first.gLVersion.value(), "GLES 3.2");
    EXPECT_EQ(first.density.value(), "401.5");
    EXPECT_EQ(first.cpuHardware.value(), "ARM64-2840-8");
    EXPECT_EQ(first.vopenid.value(), "123456789");
    EXPECT_EQ(first.channel, 12);
    EXPECT_EQ(first.subchannel.value(), "sub7");
    EXPECT_EQ(first.isSdk, 0);
    EXPECT_EQ(first.areaId, -1);
    EXPECT_EQ(first.fightVersion, 7);

    facts.deviceModel = "Other";
    facts.systemMemorySize = 2048;
    engine::SystemInfo::SetFacts(facts);
    UpdateVersionQuery::resVersion = [] { return int64_t{42}; };
    Account().ServerZoneId = 9;
    Account().ServerZoneName = "Nine";
    engine::Screen::SetDpi(0.0f); // the platform reports no density
    MClient& second = Account().InitClientInfo();
    EXPECT_EQ(&second, &first);
    EXPECT_EQ(second.terminal.value(), "Pixel");
    EXPECT_EQ(second.memory, 2048);
    EXPECT_EQ(second.edition, 42);
    EXPECT_EQ(second.areaId, 9);
    EXPECT_EQ(second.areaName.value(), "Nine");
    EXPECT_EQ(second.density.value(), "96");
}

TEST_F(SDKManagerTest, SdkLoginFillsTheAccountMembers) {
    UseSetup(true);
    Account().RavikUid = "uid";
    Account().RavikToken = "tok";
    Account().morvaneOpenId = "open";
    Account().ydToken = "yd";
    Account().MorvaneToken = "mt";
    Account().tavloModel = Account::TAVLOModel::Orrin;
    Account().AddGameCenterUser("open", true);
    const MClient& c = Account().InitClientInfo();
    EXPECT_EQ(c.userId.value(), "uid");
    EXPECT_EQ(c.token.value(), "tok");
    EXPECT_EQ(c.vopenid.value(), "open");
    EXPECT_EQ(c.ydToken.value(), "yd");
    EXPECT_EQ(c.platform, 2);
    EXPECT_EQ(c.MessageExt.value(), "True");
    EXPECT_EQ(c.qeltToken.value(), "mt");
    EXPECT_EQ(c.isSdk, 1);
}

TEST_F(SDKManagerTest, ClearDataForgetsTheLastLogin) {
    auto& a = Account();
    a.RavikUid = "u";
    a.RavikToken = "t";
    a.TokenSave = "t";
    a.AccountId = 7;
    a.isRavikSDK = true;
    a.ServerAreaId = 3;
    a.ServerZoneId = 4;
    a.ClearData();
    EXPECT_TRUE(a.RavikUid.empty());
    EXPECT_TRUE(a.RavikToken.empty());
    EXPECT_EQ(a.TokenSave, "t");
    EXPECT_EQ(a.AccountId, 0);
    EXPECT_FALSE(a.isRavikSDK);
    EXPECT_EQ(a.ServerAreaId, -1);
    EXPECT_EQ(a.ServerZoneId, 4);
}

TEST_F(SDKManagerTest, GameCentreFlagsDefaultToFalse) {
    EXPECT_FALSE(Account().GetUserIsFromGameCenter("x"));
    Account().AddGameCenterUser("x", true);
    EXPECT_TRUE(Account().GetUserIsFromGameCenter("x"));
    Account().AddGameCenterUser("x", false);
    EXPECT_FALSE(Account().GetUserIsFromGameCenter("x"));
}

TEST_F(SDKManagerTest, CheckLoginSendsTheAccountAndToken) {
    std::vector<std::string> checks;
    hook::Scoped<&PlayerDAL::C2SCheckLogin> check(
        [&](int64_t id, const std::string& token) { checks.push_back(std::to_string(id) + ":" + token); });
    Account().AccountId = 77;
    Account().RavikToken = "login-token";
    Account().CheckLogin();
    EXPECT_EQ(checks, (std::vector<std::string>{"77:login-token"}));
}

TEST_F(SDKManagerTest, GameCenterRunActsByTheGameStatus) {
    std::vector<std::string> seen;
    events::EventBus::Instance().AddListener(Common::GlobleDefines::SDK_LOGOUT_EVENT,
                                             events::Delegate<const LogoutModel*>([&](const LogoutModel* m) {
                                                 seen.push_back("logout " + m->type + " pf " + std::to_string(m->pf) +
                                                                " cb " + std::to_string(m->callBackType));
                                             }));
    hook::Scoped<&Login::GameLoginCtrl::DifferentLoguot> different(
        [&](Login::GameLoginCtrl*) { seen.push_back("login driver"); });
    struct Case {
        GStatus status;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {GStatus::Home, {"logout 1002 pf 2 cb 2"}},
        {GStatus::SelectService, {"logout 1002 pf 2 cb 2"}},
        {GStatus::Login, {"login driver"}},
        {GStatus::None, {}},
    };
    for (const Case& c : cases) {
        seen.clear();
        Manager::CurrentGStatus() = c.status;
        Account().GameCenterRun(Account::TAVLOModel::Orrin);
        EXPECT_EQ(seen, c.expected) << static_cast<int>(c.status);
    }
}

TEST_F(SDKManagerTest, AnotherAccountAsksThePlayer) {
    engine::GameObject* centre = engine::GameObject::Create("Notices");
    centre->AddComponent<MessageManager>();
    ASSERT_NE(MessageManager::Instance(), nullptr);
    using Action = MessageManager::Action;
    using Box = void (MessageManager::*)(std::string_view, std::string_view, Action, std::string_view, Action);
    std::string asked;
    Action ok;
    Action cancel;
    hook::Scoped<static_cast<Box>(&MessageManager::ShowMessageBox)> box(
        [&](MessageManager*, std::string_view content, std::string_view, Action o, std::string_view, Action c) {
            asked = std::string(content);
            ok = std::move(o);
            cancel = std::move(c);
        });
    Recorders rec;
    Account().morvaneOpenId = "current";

    // Cancel: the current login stays; the new open id counts as started from the game centre.
    Account().DifferentAccount(Account::TAVLOModel::Vessin, "new");
    EXPECT_EQ(asked, "发现新账号，是否切换账号?");
    ASSERT_TRUE(cancel);
    cancel();
    EXPECT_TRUE(Account().GetUserIsFromGameCenter("new"));
    EXPECT_EQ(sent, (std::vector<std::string>{R"({"type":"1088","switchType":"0","pf":"1"})"}));

    // OK: log out, and when the SDK answers clean up and log in again.
    std::vector<std::string> order;
    hook::Scoped<&Login::GameLoginCtrl::Logout> logout([&](Login::GameLoginCtrl*) { order.push_back("Logout"); });
    hook::Scoped<&Util::LoginOut> loginOut([&] { order.push_back("LoginOut"); });
    Manager::CurrentGStatus() = GStatus::None;
    sent.clear();
    Account().DifferentAccount(Account::TAVLOModel::Vessin, "other");
    ASSERT_TRUE(ok);
    ok();
    EXPECT_EQ(sent, (std::vector<std::string>{R"({"type":"1002"})"}));
    Facade().Init(nullptr);
    Facade().RavikSDKtoGameMessage(R"({"type":"1002"})");
    EXPECT_EQ(rec.lua,
              (std::vector<std::string>{"GlobalGameManager.CleanUIState()", "GlobalGameManager.CleanPlayerAllData()"}));
    EXPECT_EQ(order, (std::vector<std::string>{"LoginOut", "Logout"}));
    EXPECT_TRUE(Account().GetUserIsFromGameCenter("other"));
}


TEST_F(SDKManagerTest, TheSdkStartReadsTheSettingsStartsTelemetryAndThePosterFirst) {
    WriteSetup("<Setup><Public useSDKLogin=\"true\"/></Setup>"); // read by the start itself
    LoginSettings::Current().telemetryAppId = "app-9";
    std::vector<std::string> calls;
    hook::Scoped<&ZtSDK::Init> telemetry([&](const std::string& appid, bool, int env) {
        calls.push_back("telemetry " + appid + " " + std::to_string(env));
    });
    hook::Scoped<&Network::HttpManager::Init> poster([&](Network::HttpManager*) { calls.push_back("poster"); });
    hook::Scoped<&Network::HttpManager::UploadAllData> upload(
        [&](Network::HttpManager*, bool pause) { calls.push_back(pause ? "uploads paused" : "uploads on"); });
    hook::Scoped<&ZtSDK::SetEvent> node([&](ZtSDK::eSDKNodeTag tag, int sub, bool ok, const std::string&, bool, bool,
                                            int) {
        calls.push_back("node " + std::to_string(static_cast<int>(tag)) + " " + std::to_string(sub) + (ok ? " ok" : ""));
    });
    Account().InitSDK();
    EXPECT_EQ(calls, (std::vector<std::string>{"telemetry app-9 1", "poster", "uploads on", "node 0 0 ok"}));
    engine::GameObject* main = engine::GameObject::Find("Main");
    ASSERT_NE(main, nullptr) << "SDK login read from the settings";
    EXPECT_EQ(main->scene().name(), "DontDestroyOnLoad");
}

TEST_F(SDKManagerTest, TheUserNameIsAlsoKeptAsUnicodeText) {
    Account().SetUsername("Ab");
    EXPECT_EQ(Account().UnicodeUserName(), "u0041u0062");
    Manager::SettingManager::instance().currentLanguage = 10;
    EXPECT_EQ(Account().InitClientInfo().language, 10);
}

TEST_F(SDKManagerTest, SwitchingToTheNewAccountRunsTheGameCentreLaunch) {
    engine::GameObject::Create("Notices")->AddComponent<MessageManager>();
    using Action = MessageManager::Action;
    using Box = void (MessageManager::*)(std::string_view, std::string_view, Action, std::string_view, Action);
    Action ok;
    hook::Scoped<static_cast<Box>(&MessageManager::ShowMessageBox)> box(
        [&](MessageManager*, std::string_view, std::string_view, Action o, std::string_view, Action) { ok = std::move(o); });
    hook::Scoped<&CrossPlatformManager::Logout> logout([](CrossPlatformManager*, SDKBase::DelSdkParseFun cb) { cb(nullptr); });
    hook::Scoped<&Util::LoginOut> loginOut([] {});
    hook::Scoped<&Login::GameLoginCtrl::Logout> driverLogout([](Login::GameLoginCtrl*) {});
    int switches = 0;
    hook::Scoped<&Login::GameLoginCtrl::DifferentLoguot> different([&](Login::GameLoginCtrl*) { ++switches; });
    Manager::CurrentGStatus() = GStatus::Login;
    Account().DifferentAccount(Account::TAVLOModel::Vessin, "other");
    ASSERT_TRUE(ok);
    ok();
    EXPECT_EQ(switches, 1);
}

} // namespace
} // namespace vor::test
