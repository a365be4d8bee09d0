// The publisher SDK adapter's login half: start-up and its time-out, login results and the
// login parameters, wake-ups, real-name results, account switch, logout and the login-press
// time-out.
#include "TavloFixture.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectMessages.h"

#include <stdexcept>

namespace vor::test {
namespace {

using Texts = std::vector<std::string>;
using Json = nlohmann::json;

class RavikTAVLOTest : public TavloTest {};

// A native layer whose DNS plug-in fails to start.
class FailingDnsNative : public ScriptedNative {
public:
    native::NativeValue CallStatic(const native::NativeCall& call, std::shared_ptr<native::NativeCallbackProxy> cb,
                                   bool& known) override {
        if (call.method == "initHttpDNS") {
            throw std::runtime_error("no DNS plug-in");
        }
        return ScriptedNative::CallStatic(call, std::move(cb), known);
    }
};

// The start-up reaches the maker's SDK class and the HTTP DNS plug-in by their names.
TEST_F(RavikTAVLOTest, StartUpCallsTheNativeClassesByName) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android); // the DNS plug-in is Android's
    RavikTAVLO::InitSDKServer();
    RavikTAVLO::InitTAVLO();
    std::vector<std::string> seen;
    for (const native::NativeCall& call : native->calls) {
        seen.push_back(call.className + "." + call.method);
    }
    for (const char* expected : {"com.ravik508.host.RVHostSDK.init", "com.ravik508.host.RVHostSDK.isDebug",
                                 "com.ravik508.plugin.RVPluginHttpDNS.initHttpDNS"}) {
        EXPECT_NE(std::find(seen.begin(), seen.end(), expected), seen.end())
            << expected << " in " << ::testing::PrintToString(seen);
    }
}

TEST_F(RavikTAVLOTest, StartUpWithoutASavedLoginAnswersAtOnce) {
    RavikTAVLO::InitTAVLO();
    EXPECT_TRUE(RavikTAVLO::isDebug);
    EXPECT_EQ(sdk, (Texts{"Init()", "DapraSetPermission(16777215)", "DapraGetLoginRecord()"}));
    EXPECT_EQ(ToGame(), (Texts{R"({"type":"1001","status":"2","pf":"0"})", R"({"type":"1080","status":"0"})"}));
    EXPECT_TRUE(RavikTAVLO::_isInitRavikTAVLOSucc);
    ASSERT_TRUE(RavikTAVLO::_ravikSDK);
    EXPECT_EQ(engine::GameObject::Find("RavikTAVLO"), RavikTAVLO::_ravikSDK->gameObject());
    // A second start keeps the one object.
    RavikTAVLO::InitTAVLO();
    EXPECT_EQ(engine::GameObject::Find("RavikTAVLO"), RavikTAVLO::_ravikSDK->gameObject());
}

TEST_F(RavikTAVLOTest, TheTenHandlersAreSubscribedAndRemovedWithTheObject) {
    RavikTAVLO::InitTAVLO();
    auto& e = Tavlo::TavloEvent::Instance();
    const std::vector<std::pair<Texts, const char*>> lists = {
        {e.LoginRetEvent.Keys(), "RavikTAVLO.loginCallback"},
        {e.WakeUpRetEvent.Keys(), "RavikTAVLO.wakeupNotify"},
        {e.RealNameAuthRetEvent.Keys(), "RavikTAVLO.realNameAuthEvent"},
        {e.RelationRetEvent.Keys(), "RavikTAVLO.queryGameFriendsCallback"},
        {e.NearbyRetEvent.Keys(), "RavikTAVLO.nearbyEvent"},
        {e.CreateVSGroupRetEvent.Keys(), "RavikTAVLO.HandleCreateVSGroupNotify"},
        {e.QueryVSGroupStatusRetEvent.Keys(), "RavikTAVLO.HandleQueryVSGroupStatusNotify"},
        {e.JoinVSGroupRetEvent.Keys(), "RavikTAVLO.HandleJoinVSGroupNotify"},
        {e.ShareRetEvent.Keys(), "RavikTAVLO.HandleShareNofify"},
        {e.WebviewRetEvent.Keys(), "RavikTAVLO.HandleWebviewNotify"},
    };
    for (const auto& [keys, name] : lists) {
        EXPECT_EQ(keys, Texts{name});
    }
    engine::Object::DestroyImmediate(RavikTAVLO::_ravikSDK->gameObject());
    EXPECT_TRUE(e.LoginRetEvent.Keys().empty());
    EXPECT_TRUE(e.WebviewRetEvent.Keys().empty());
    EXPECT_TRUE(e.ShareRetEvent.Keys().empty());
}

TEST_F(RavikTAVLOTest, AFailingDnsStartUpIsLoggedAndTheReplyStillGoes) {
    auto failing = std::make_unique<FailingDnsNative>();
    failing->answers = native->answers;
    native = failing.get();
    native::NativeBridge::SetHost(std::move(failing));
    const auto platform = engine::Application::platform();
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    log::Capture capture;
    RavikTAVLO::InitTAVLO();
    engine::Application::SetPlatform(platform);
    EXPECT_TRUE(capture.Contains("RavikTAVLO.InitTAVLO : initHttpDNS failed: no DNS plug-in"));
    EXPECT_EQ(ToGame().back(), R"({"type":"1080","status":"0"})");
}

TEST_F(RavikTAVLOTest, ASavedLoginWithoutAnswerTimesOutAfterSeventeenSeconds) {
    publisher->loginRecord.open_id = "saved";
    RavikTAVLO::InitTAVLO();
    EXPECT_EQ(ToGame(), Texts{R"({"type":"1080","status":"0"})"});
    EXPECT_FALSE(RavikTAVLO::_isInitRavikTAVLOSucc);
    Frames(168, 0.1f);
    EXPECT_EQ(ToGame().size(), 1u);
    Frames(4, 0.1f);
    EXPECT_EQ(ToGame(), (Texts{R"({"type":"1080","status":"0"})", R"({"type":"1001","status":"3","pf":"0"})"}));
    EXPECT_TRUE(RavikTAVLO::_isInitRavikTAVLOSucc);
}

TEST_F(RavikTAVLOTest, ALoginResultBeforeTheTimeOutStopsIt) {
    Started(true);
    Tavlo::LoginRet refused;
    refused.flag = 1;
    refused.platform = 2;
    Tavlo::TavloEvent::Instance().LoginRetEvent.Invoke(refused);
    EXPECT_TRUE(RavikTAVLO::_isInitRavikTAVLOSucc);
    Frames(200, 0.1f);
    EXPECT_EQ(ToGame(), Texts{R"({"type":"1001","status":"1","pf":"2"})"});
}

TEST_F(RavikTAVLOTest, LoginResultsAnswerByFlagAndPlatform) {
    struct Case {
        int flag;
        int platform;
        Texts toGame;
        bool loggedIn; // the login parameters and "TAVLOLoginSucc" follow
    };
    const Case cases[] = {
        {3005, 7, {}, false},
        {3005, 2, {R"({"type":"1001","status":"3005","pf":"2"})"}, false},
        {1, 1, {R"({"type":"1001","status":"1","pf":"1"})"}, false},
        {0, 4, {R"({"type":"1090","token":"acc-tok","status":"0","pf":"4"})"}, false},
        {0, 9, {R"({"type":"1090","token":"acc-tok","status":"0","pf":"9"})"}, false},
        {0, 1, {R"({"type":"1090","token":"acc-tok","status":"0","pf":"1"})"}, true},
        {0, 2, {R"({"type":"1090","token":"acc-tok","status":"0","pf":"2"})"}, true},
        {0, 5, {R"({"type":"1090","token":"acc-tok","status":"0","pf":"5"})"}, true},
        {0, 7, {R"({"type":"1090","token":"acc-tok","status":"0","pf":"7"})"}, true},
    };
    Started();
    for (const Case& c : cases) {
        native->calls.clear();
        host.clear();
        LoginModule::pressLogin = true;
        Tavlo::LoginRet ret = Success(c.platform);
        ret.flag = c.flag;
        int raised = 0;
        RavikTAVLO::LoginEvent.Add("test", [&](const Tavlo::LoginRet&) { ++raised; });
        Tavlo::TavloEvent::Instance().LoginRetEvent.Invoke(ret);
        RavikTAVLO::LoginEvent.Remove("test");
        const std::string where = std::to_string(c.flag) + "/" + std::to_string(c.platform);
        EXPECT_EQ(raised, 1) << where;
        EXPECT_EQ(ToGame(), c.toGame) << where;
        EXPECT_EQ(NativeTexts("postClientLoginParame").size(), c.loggedIn ? 1u : 0u) << where;
        EXPECT_EQ(host.size(), c.loggedIn ? 1u : 0u) << where;
        if (c.flag == 3005) {
            EXPECT_FALSE(LoginModule::pressLogin) << where;
        }
    }
}

// On Android a successful login hands its open id to the HTTP DNS plug-in before the login
// parameters go out; platforms the adapter does not log in with (other than Orrin's hall) and
// other systems never reach the plug-in.
TEST_F(RavikTAVLOTest, ASuccessfulLoginHandsItsOpenIdToTheDnsPlugin) {
    struct Case {
        engine::RuntimePlatform system;
        int platform;
        bool handed;
    };
    const Case cases[] = {
        {engine::RuntimePlatform::Android, 1, true},       {engine::RuntimePlatform::Android, 2, true},
        {engine::RuntimePlatform::Android, 4, true},       {engine::RuntimePlatform::Android, 5, true},
        {engine::RuntimePlatform::Android, 7, true},       {engine::RuntimePlatform::Android, 9, false},
        {engine::RuntimePlatform::IPhonePlayer, 2, false},
    };
    native->answers[{"com.ravik508.plugin.RVPluginHttpDNS", "DapraSetDnsOpenId"}] = int32_t{0};
    Started();
    for (const Case& c : cases) {
        engine::Application::SetPlatform(c.system);
        native->calls.clear();
        Tavlo::TavloEvent::Instance().LoginRetEvent.Invoke(Success(c.platform));
        std::vector<std::string> seen;
        for (const native::NativeCall& call : native->calls) {
            if (call.className == "com.ravik508.plugin.RVPluginHttpDNS") {
                EXPECT_EQ(call.args, std::vector<native::NativeValue>{std::string("open-1")}) << call.method;
            }
            if (call.method != "sendMsgToGame") {
                seen.push_back(call.className + "." + call.method);
            }
        }
        Texts expected;
        if (c.handed) {
            expected.push_back("com.ravik508.plugin.RVPluginHttpDNS.DapraSetDnsOpenId");
        }
        if (c.platform != 4 && c.platform != 9) {
            expected.push_back(std::string(kHost) + ".postClientLoginParame");
        }
        EXPECT_EQ(seen, expected) << c.platform;
    }
}

TEST_F(RavikTAVLOTest, TheLoginParametersAndTheHostMessageCarryThePlatformsSession) {
    struct Case {
        int platform;
        const char* sessionType;
        const char* sessionId;
        const char* openKey;
        const char* guestid;
    };
    const Case cases[] = {
        {7, "st_apple", "hy_gameid", "acc-tok", ""},
        {5, "st_dummy", "hy_gameid", "acc-tok", "guest-77"},
        {2, "kp_actoken", "openid", "pay-tok", ""},
        {1, "zr_actoken", "hy_gameid", "acc-tok", ""},
    };
    Started();
    for (const Case& c : cases) {
        native->calls.clear();
        host.clear();
        Tavlo::TavloEvent::Instance().LoginRetEvent.Invoke(Success(c.platform));
        const Texts params = NativeTexts("postClientLoginParame");
        ASSERT_EQ(params.size(), 1u);
        const std::string p = std::to_string(c.platform);
        EXPECT_EQ(
            params[0],
            R"({"openid":"open-1","openkey":"acc-tok","pf":"pf-x","pfkey":"pfkey-x","pay_token":"pay-tok","platform":")" +
                p + R"(","version":"3.0","guestid":")" + c.guestid + R"(","accessToken":"acc-tok","sessionId":")" +
                c.sessionId + R"(","sessionType":")" + c.sessionType + R"(","env":1})");
        const std::string succ = R"({"type":"TAVLOLoginSucc","openId":"open-1","pf":)" + p +
                                 R"(,"_pf":"pf-x","pfKey":"pfkey-x","openKey":")" + c.openKey + R"(","sessionId":")" +
                                 c.sessionId + R"(","sessionType":")" + c.sessionType + R"(","env":0})";
        EXPECT_EQ(host, Texts{succ});
        ASSERT_TRUE(RavikTAVLO::loginDic);
        EXPECT_EQ(RavikTAVLO::loginDic->dump(), succ);
    }
}

TEST_F(RavikTAVLOTest, NoLogLineHoldsAToken) {
    Started();
    log::Capture capture;
    Tavlo::TavloEvent::Instance().LoginRetEvent.Invoke(Success(2));
    ASSERT_FALSE(capture.Lines().empty()); // the debug log is on
    for (const auto& line : capture.Lines()) {
        EXPECT_EQ(line.text.find("acc-tok"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("pay-tok"), std::string::npos) << line.text;
    }
    EXPECT_TRUE(capture.Contains("postClientLoginParame, platform 2", log::Level::Info));
}

TEST_F(RavikTAVLOTest, WakeUpsAreSentWholeAndUnknownFlagsLogOut) {
    const std::pair<int, bool> cases[] = {{0, false},    {3004, false}, {3001, false}, {3002, false},
                                          {3003, false}, {1, true},     {-3, true}};
    Started();
    for (const auto& [flag, logsOut] : cases) {
        sdk.clear();
        host.clear();
        Tavlo::WakeupRet ret;
        ret.flag = flag;
        ret.platform = 2;
        ret.open_id = "o";
        ret.messageExt = "ext";
        Tavlo::TavloEvent::Instance().WakeUpRetEvent.Invoke(ret);
        EXPECT_EQ(sdk, logsOut ? Texts{"DapraLogout()"} : Texts{}) << flag;
        ASSERT_EQ(host.size(), 1u);
        const Json sent = Json::parse(host[0]);
        EXPECT_EQ(sent["type"], "WakeupEvent");
        EXPECT_EQ(sent["status"], std::to_string(flag));
        EXPECT_EQ(sent["flag"], flag);
        EXPECT_EQ(sent["pf"], 2);
        EXPECT_EQ(sent["openId"], "o");
        EXPECT_EQ(sent["wakeupRet"]["messageExt"], "ext");
        EXPECT_EQ(sent["wakeupRet"]["_flag"], flag);
    }
    EXPECT_EQ(host[0].substr(0, 60), R"({"type":"WakeupEvent","status":"-3","pf":2,"flag":-3,"desc":)");
}

TEST_F(RavikTAVLOTest, RealNameResultsAreSentAndSuccessLogsInAgain) {
    Started();
    const std::pair<int, Texts> cases[] = {{0, {"DapraLogin(0)"}}, {2, {}}};
    for (const auto& [flag, calls] : cases) {
        sdk.clear();
        host.clear();
        Tavlo::RealNameAuthRet ret;
        ret.flag = flag;
        ret.errorCode = 12;
        ret.desc = "d";
        ret.platform = 1;
        Tavlo::TavloEvent::Instance().RealNameAuthRetEvent.Invoke(ret);
        EXPECT_EQ(host, Texts{R"({"type":"RealNameAuth","status":")" + std::to_string(flag) +
                              R"(","errorCode":12,"desc":"d","platform":1})"});
        EXPECT_EQ(sdk, calls);
    }
}

TEST_F(RavikTAVLOTest, SwitchUserLogsInAgainOnlyWhenTheSwitchIsRefused) {
    struct Case {
        bool flag;
        const char* pf;
        bool answer;
        Texts calls;
    };
    const Case cases[] = {
        {false, "1", false, {}},
        {true, "1", true, {"DapraSwitchUser(true)"}},
        {true,
         "1",
         false,
         {"DapraSwitchUser(true)", "DapraLogout()", "DapraIsPlatformInstalled(1)", "DapraQrCodeLogin(1)"}},
        {true, "2", false, {"DapraSwitchUser(true)", "DapraLogout()", "DapraLogin(2)"}},
        {true, "5", false, {"DapraSwitchUser(true)", "DapraLogout()"}},
    };
    for (const Case& c : cases) {
        sdk.clear();
        publisher->switchAnswer = c.answer;
        RavikTAVLO::SwitchUser(c.flag, c.pf);
        EXPECT_EQ(sdk, c.calls) << c.flag << c.pf << c.answer;
    }
}

TEST_F(RavikTAVLOTest, LogoutForgetsTheLogin) {
    Started();
    Tavlo::TavloEvent::Instance().LoginRetEvent.Invoke(Success(1));
    ASSERT_TRUE(RavikTAVLO::loginDic);
    native->calls.clear();
    LoginModule::pressLogin = true;
    Send(R"({"type":"1002"})");
    EXPECT_FALSE(RavikTAVLO::loginDic);
    EXPECT_FALSE(LoginModule::pressLogin);
    EXPECT_EQ(ToGame(), Texts{R"({"type":"1002","status":"0"})"});
}

// Answers leave through the native class that the SDK's start opens (1000 or 1080). A logout
// asked before it, as an account login without the SDK does at start, still logs out of the SDK
// but answers nothing; the dispatcher writes why to the information log.
TEST_F(RavikTAVLOTest, ALogoutBeforeTheSDKStartsAnswersNothing) {
    log::Capture capture;
    Send(R"({"type":"1002"})");
    EXPECT_EQ(sdk, Texts{"DapraLogout()"});
    EXPECT_EQ(ToGame(), Texts{});
    EXPECT_EQ(capture.Count(log::Level::Error), 0u);
    EXPECT_TRUE(capture.Contains("the native SDK class is not open", log::Level::Info));
    Send(R"({"type":"1000"})");
    Send(R"({"type":"1002"})");
    EXPECT_EQ(ToGame(), Texts{R"({"type":"1002","status":"0"})"});
}

TEST_F(RavikTAVLOTest, TheLoginPressTimeOutRunsOnceAndEndsClean) {
    Started();
    auto press = [] { engine::ObjectMessages::Post("RavikTAVLO", "GTimeOutHandle", ""); };
    LoginModule::pressLogin = true;
    press();
    Frames(1, 0.1f);
    EXPECT_TRUE(LoginModule::handelingTimeout);
    Frames(100, 0.1f);
    press(); // a second one during the wait does nothing
    Frames(1, 0.1f);
    Frames(50, 0.1f);
    EXPECT_FALSE(LoginModule::pressLogin);
    EXPECT_FALSE(LoginModule::handelingTimeout);

    // A press cleared during the wait: the wait still ends, so the next press can start one.
    LoginModule::pressLogin = true;
    press();
    Frames(10, 0.1f);
    LoginModule::pressLogin = false;
    Frames(160, 0.1f);
    EXPECT_FALSE(LoginModule::handelingTimeout);
    LoginModule::pressLogin = true;
    press();
    Frames(1, 0.1f);
    EXPECT_TRUE(LoginModule::handelingTimeout);
}

TEST_F(RavikTAVLOTest, WithoutTheDispatcherTheHostMessageIsAnErrorLine) {
    Kessum::HostSDKBase::UnregisterNames();
    log::Capture capture;
    RavikTAVLO::SendMsgToHost("{}");
    EXPECT_EQ(capture.Errors(), Texts{"RAVIKTAVLO ProcessMethod no class Kessum.HostSDKBase"});
}

} // namespace
} // namespace vor::test
