// The controller base: the request channel and its log line, the waiting block, the callback
// table, the time-out slot, the listener registration and the broadcast listener.
#include "LoginFixture.h"

#include "core/framework/GlobleDefines.h"
#include "login/sdk/HostSDKController.h"
#include "login/sdk/ReplyModels.h"
#include "login/sdk/SDKLogText.h"

#include <stdexcept>

namespace vor::test {
namespace {

class SDKBaseTest : public LoginTest {};

TEST_F(SDKBaseTest, ARequestIsLoggedThenSentThenWaitedFor) {
    std::vector<std::string> order;
    log::Capture capture;
    SDKCallRegistry::AddOperation("Kessum.HostSDKBase.SendMsgToSDK", [&](auto args) {
        order.push_back(capture.Contains("SDKBase.SendMsgToSDK : {\"type\":\"1080\"}") ? "logged, sent"
                                                                                       : "sent unlogged");
        (void)args;
    });
    hook::Scoped<&Util::onDisplayWaiting> waiting([&] { order.push_back("waiting"); });
    HostSDKController ctrl;
    ctrl.InitSDK();
    EXPECT_EQ(order, (std::vector<std::string>{"logged, sent", "waiting"}));
}

TEST_F(SDKBaseTest, AFailedSendOpensNoWaitingBlock) {
    SDKCallRegistry::AddOperation("Kessum.HostSDKBase.SendMsgToSDK",
                                  [](auto) { throw std::runtime_error("layer gone"); });
    Recorders rec;
    log::Capture capture;
    HostSDKController ctrl;
    ctrl.InitSDK();
    EXPECT_TRUE(capture.Contains("SendMsgToSDK error:layer gone"));
    EXPECT_EQ(rec.opened, 0);
    EXPECT_EQ(ctrl.lastCmdCode(), -1);
}

TEST_F(SDKBaseTest, WithoutTheSdkLayerRequestsReachNobodySilently) {
    SDKCallRegistry::RemoveOperation("Kessum.HostSDKBase.SendMsgToSDK");
    Recorders rec;
    log::Capture capture;
    HostSDKController ctrl;
    ctrl.Login(nullptr, 4);
    EXPECT_FALSE(capture.Contains("error:"));
    EXPECT_EQ(rec.opened, 1);
}

TEST_F(SDKBaseTest, OnlyTheLastWaitingCodeClosesTheBlock) {
    Recorders rec;
    HostSDKController ctrl;
    ctrl.InitSDK();         // 1080
    ctrl.Login(nullptr, 4); // 1001 replaces it
    ctrl.onCloseWaiting(1080);
    EXPECT_EQ(rec.closed, 0);
    ctrl.onCloseWaiting(1001);
    ctrl.onCloseWaiting(1001);
    EXPECT_EQ(rec.closed, 1);
    EXPECT_EQ(ctrl.lastCmdCode(), -1);
}

TEST_F(SDKBaseTest, TheFirstCallbackPerCodeStays) {
    HostSDKController ctrl;
    int first = 0;
    int second = 0;
    ctrl.AddMessageCallback("1089", [&](SDKModel*) { ++first; });
    ctrl.AddMessageCallback("1089", [&](SDKModel*) { ++second; });
    ctrl.ParseMorvaneApp(R"({"type":"1089","isInstalled":"True"})");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(ctrl.FindCallback("1089"), nullptr);
}

TEST_F(SDKBaseTest, ClearTimeOutActsOnRealTimerIdsOnly) {
    for (int id : {-1, 0}) {
        SDKBase::TimerIndex = id;
        SDKBase::ClearTimeOut();
        EXPECT_EQ(SDKBase::TimerIndex, id);
    }
    int fired = 0;
    SDKBase::TimerIndex = TimeManager::Instance().Add(DelegateVoid([&] { ++fired; }), 1.0f, 1);
    SDKBase::ClearTimeOut();
    EXPECT_EQ(SDKBase::TimerIndex, -1);
    Frames(40);
    EXPECT_EQ(fired, 0);
}

TEST_F(SDKBaseTest, TheListenerIsRegisteredOncePerProcess) {
    HostSDKController a;
    a.Init(nullptr);
    HostSDKController b;
    b.Init(nullptr);
    EXPECT_EQ(listeners, (std::vector<std::string>{"Vorthane|SDKBase.RunCallBack"}));
    EXPECT_TRUE(SDKCallRegistry::HasOperation("SDKBase.RunCallBack"));
}

TEST_F(SDKBaseTest, TheBroadcastListenerUpdatesTheAccount) {
    Manager::CurrentGStatus() = GStatus::Home;
    std::vector<int> logouts;
    events::EventBus::Instance().AddListener(
        Common::GlobleDefines::SDK_LOGOUT_EVENT,
        events::Delegate<const LogoutModel*>([&](const LogoutModel* m) { logouts.push_back(m->pf); }));
    struct Case {
        const char* text;
        const char* openId;
        Account::TAVLOModel model;
        const char* ydToken;
    };
    const Case cases[] = {
        {"not json", "", Account::TAVLOModel::None, ""},
        {R"({"type":"YdPushRegSucc","token":"push"})", "", Account::TAVLOModel::None, "push"},
        {R"({"type":"ydpushregsucc","token":"other"})", "", Account::TAVLOModel::None, "push"},
        {R"({"type":"TAVLOLoginSucc","openId":"o1"})", "o1", Account::TAVLOModel::None, "push"},
        {R"({"type":"TAVLOLoginSucc","pf":"2"})", "o1", Account::TAVLOModel::Orrin, "push"},
        {R"({"type":"TAVLOLoginSucc","pf":"abc"})", "o1", Account::TAVLOModel::None, "push"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SDKBase::RunCallBack(c.text);
        EXPECT_EQ(Account().morvaneOpenId, c.openId);
        EXPECT_EQ(Account().tavloModel, c.model);
        EXPECT_EQ(Account().ydToken, c.ydToken);
    }
    // A wake-up by the same account only marks it; a start from the game centre logs the
    // next login's user in as such.
    SDKBase::RunCallBack(R"({"type":"WakeupEvent","status":"3003","openId":"o1"})");
    EXPECT_TRUE(Account().GetUserIsFromGameCenter("o1"));
    SDKBase::RunCallBack(R"({"type":"WakeupEvent","status":3001,"pf":1})");
    EXPECT_TRUE(SDKBase::isFromGameCenter);
    EXPECT_EQ(logouts, (std::vector<int>{1}));
    SDKBase::RunCallBack(R"({"type":"TAVLOLoginSucc","openId":"o2"})");
    EXPECT_TRUE(Account().GetUserIsFromGameCenter("o2"));
    EXPECT_FALSE(SDKBase::isFromGameCenter);
}

TEST_F(SDKBaseTest, SecretsNeverReachTheLog) {
    struct Case {
        const char* text;
        const char* logged;
    };
    const Case cases[] = {
        {R"({"type":"1001","token":"abc","user":"u"})", R"({"type":"1001","token":"***","user":"u"})"},
        {R"({"openKey" : "k\"q", "pay_token":"p","accessToken":12})",
         R"({"openKey" : "***", "pay_token":"***","accessToken":***})"},
        {R"({"tokenless":"x"})", R"({"tokenless":"x"})"},
        {"no json token", "no json token"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MaskSdkSecrets(c.text), c.logged) << c.text;
    }
    LoginModel model;
    model.userId = "u7";
    model.token = "secret-token";
    EXPECT_EQ(model.ToString(), "LoginModel: act:1001,userId:u7,username:,macAddress:,isRavikSdk:,status:");
    // Cut at the limit, the cut value still masked.
    EXPECT_EQ(SdkLogText(R"({"token":"abcdefgh"})", 12), R"({"token":"***"...)");
    EXPECT_EQ(SdkLogText("ab\xc3\xa9"
                         "cd",
                         3),
              "ab..."); // never half a character
    log::Capture capture;
    LoginSettings::Current().sdkLogLimit = 40;
    HostSDKController ctrl;
    ctrl.SendToVessinWithPhoto(SDKEnum::eVessinScene::VessinScene_Session, "a", "t", std::string(5000, 'A'), 5000, "e");
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_EQ(capture.Errors()[0].size(), std::string("SDKBase.SendMsgToSDK : ").size() + 40 + 3);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_GT(sent[0].size(), 5000u);
}


TEST_F(SDKBaseTest, AnotherAccountsWakeUpAsksToSwitch) {
    std::vector<std::string> switches;
    hook::Scoped<&Account::SDKManager::DifferentAccount> different(
        [&](Account::SDKManager*, Account::TAVLOModel pf, const std::string& openId) {
            switches.push_back(openId + " pf " + std::to_string(static_cast<int>(pf)));
        });
    Account().morvaneOpenId = "o1";
    SDKBase::RunCallBack(R"({"type":"WakeupEvent","status":"3003","openId":"o9","pf":"2"})");
    EXPECT_EQ(switches, (std::vector<std::string>{"o9 pf 2"}));
    EXPECT_FALSE(Account().GetUserIsFromGameCenter("o9"));
}

TEST_F(SDKBaseTest, TheLoginAndLogoutRepliesFillTheAccountOrTellTheGame) {
    Facade().Init(nullptr);
    Facade().RavikSDKtoGameMessage(
        R"({"type":"1001","userId":"u5","username":"pilot","token":"t5","isRavikSdk":"True","status":"0"})");
    EXPECT_EQ(Account().RavikUid, "u5");
    EXPECT_EQ(Account().TokenSave, "t5");
    EXPECT_TRUE(Account().isRavikSDK);
    std::vector<int> logouts;
    events::EventBus::Instance().AddListener(
        Common::GlobleDefines::SDK_LOGOUT_EVENT,
        events::Delegate<const LogoutModel*>([&](const LogoutModel* m) { logouts.push_back(m->callBackType); }));
    Facade().RavikSDKtoGameMessage(R"({"type":"1002","callBackType":3})");
    EXPECT_EQ(logouts, (std::vector<int>{3})) << "nobody waits: the logout event";
}

} // namespace
} // namespace vor::test
