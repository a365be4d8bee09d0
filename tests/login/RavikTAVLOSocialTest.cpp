// The publisher SDK adapter's social half: the results sent to the game, the install check,
// the account cancellation and its web page's answers; and the login channels, notices, web
// pages and reports behind it.
#include "TavloFixture.h"

namespace vor::test {
namespace {

using Texts = std::vector<std::string>;
using Json = nlohmann::json;

class RavikTAVLOSocialTest : public TavloTest {};

class RecordingCallback : public IRavikTAVLOCallback {
public:
    Texts heard;
    void OnSuccess(const std::string& m) override { heard.push_back("OnSuccess(" + m + ")"); }
    void OnFailed(int c, const std::string& m) override {
        heard.push_back("OnFailed(" + std::to_string(c) + "," + m + ")");
    }
};

TEST_F(RavikTAVLOSocialTest, RelationAndNearbyResultsAreSentWhole) {
    Started();
    Tavlo::RelationRet ret;
    ret.flag = 0;
    ret.platform = 2;
    ret.desc = "ok";
    Tavlo::PersonInfo person;
    person.nickName = "Ann";
    person.province = "North";
    ret.persons.push_back(person);
    Tavlo::TavloEvent::Instance().RelationRetEvent.Invoke(ret);
    ret.flag = 7;
    Tavlo::TavloEvent::Instance().NearbyRetEvent.Invoke(ret);
    const Texts sent = ToGame();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].substr(0, 59), R"({"type":"1085","status":"0","pf":2,"flag":0,"desc":"ok","re)");
    const Json relation = Json::parse(sent[0])["relation"];
    EXPECT_EQ(relation["_flag"], 0);
    EXPECT_EQ(relation["persons"][0]["nickName"], "Ann");
    EXPECT_EQ(relation["persons"][0]["_provice"], "North");
    EXPECT_EQ(relation["persons"][0]["province"], "North");
    const Json nearby = Json::parse(sent[1]);
    EXPECT_EQ(nearby["type"], "1094");
    EXPECT_EQ(nearby["status"], "7");
    EXPECT_EQ(nearby["flag"], 7);
}

TEST_F(RavikTAVLOSocialTest, GroupResultsNameTheirFunction) {
    Started();
    Tavlo::GroupRet ret;
    ret.flag = 0;
    ret.platform = 1;
    ret.desc = "d";
    ret.vsGroupInfo.groupId = "vg";
    auto& e = Tavlo::TavloEvent::Instance();
    e.CreateVSGroupRetEvent.Invoke(ret);
    ret.flag = 2;
    e.QueryVSGroupStatusRetEvent.Invoke(ret);
    e.JoinVSGroupRetEvent.Invoke(ret);
    const Texts sent = ToGame();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_TRUE(sent[0].starts_with(
        R"({"type":"1092","function":"DapraCreateVSGroup","status":"0","flag":0,"desc":"d","platform":1,"groupInfo":{)"))
        << sent[0];
    EXPECT_TRUE(sent[1].starts_with(
        R"({"type":"1092","function":"DapraQueryVSGroupStatus","status":"1","flag":2,"desc":"d","platform":1,"groupInfo")"))
        << sent[1];
    EXPECT_TRUE(sent[2].starts_with(
        R"({"type":"1092","status":"1","flag":2,"desc":"d","platform":1,"function":"DapraJoinVSGroup","groupInfo")"))
        << sent[2];
    EXPECT_EQ(Json::parse(sent[0])["groupInfo"]["vsGroupInfo"]["_groupId"], "vg");
}

TEST_F(RavikTAVLOSocialTest, ShareResultsAndInstallChecksAnswerTheGame) {
    Started();
    Tavlo::ShareRet share;
    share.flag = 0;
    share.platform = 1;
    share.extInfo = "x";
    Tavlo::TavloEvent::Instance().ShareRetEvent.Invoke(share);
    share.flag = 2002;
    Tavlo::TavloEvent::Instance().ShareRetEvent.Invoke(share);
    publisher->installed = {1};
    RavikTAVLO::DapraIsPlatformInstalled(2);
    RavikTAVLO::DapraIsPlatformInstalled(1);
    EXPECT_EQ(ToGame(), (Texts{
                            R"({"type":"5801","status":"0","flag":0,"pf":1,"desc":"","extInfo":"x"})",
                            R"({"type":"5801","status":"2002","flag":2002,"pf":1,"desc":"","extInfo":"x"})",
                            R"({"type":"1089","status":"1","pf":2,"isInstalled":"false"})",
                            R"({"type":"1089","status":"0","pf":1,"isInstalled":"true"})",
                        }));
}

TEST_F(RavikTAVLOSocialTest, ImageSharesPassTheByteCount) {
    const std::vector<uint8_t> image(1234, 7);
    RavikTAVLO::DapraSendToVessin("t", "d", "m", {}, 55, "e");
    RavikTAVLO::DapraSendToVessin("t", "d", "m", image, 99, "e");
    RavikTAVLO::DapraSendToOrrin(1, "t", "d", "u", image, 5);
    RavikTAVLO::DapraSendToOrrinWithPhoto(1, image, 5);
    EXPECT_EQ(sdk,
              (Texts{"DapraSendToVessin(t,d,m,bytes:0,0,e,)", "DapraSendToVessin(t,d,m,bytes:1234,1234,e,)",
                     "DapraSendToOrrin(0,t,d,u,bytes:1234,1234)", "DapraSendToOrrinWithPhoto(1,bytes:1234,1234)"}));
}

TEST_F(RavikTAVLOSocialTest, CancellationBeforeLoginOnlyLogs) {
    Started();
    auto callback = std::make_shared<RecordingCallback>();
    log::Capture capture;
    RavikTAVLO::AccountCancellation(callback);
    EXPECT_TRUE(capture.Contains("账号注销：获取登录参数失败，请先登录！", log::Level::Info));
    EXPECT_EQ(RavikTAVLO::_accountCancellationCallback, nullptr);
    EXPECT_TRUE(sdk.empty());
}

TEST_F(RavikTAVLOSocialTest, TheCancellationPageIsChosenByPlatform) {
    LoginSettings& s = LoginSettings::Current();
    s.accountCancellationWebUrl = "https://page";
    s.accountCancellationWebUrlDebug = "https://test-page";
    s.orrinAppId = "OA";
    s.vsAppId = "VA";
    const std::tuple<int, const char*, const char*> cases[] = {
        {1, "VA", "1"}, {2, "OA", "2"}, {5, "OA", "3"}, {7, "OA", "15"}, {4, "OA", "7"},
    };
    Started();
    for (const auto& [platform, appId, channel] : cases) {
        Tavlo::TavloEvent::Instance().LoginRetEvent.Invoke(Success(platform));
        if (!RavikTAVLO::loginDic) { // platform 4 sends no login parameters
            RavikTAVLO::loginDic = nlohmann::ordered_json{{"openId", "open-1"}, {"pf", platform}};
        }
        sdk.clear();
        RavikTAVLO::AccountCancellation(std::make_shared<RecordingCallback>());
        EXPECT_NE(RavikTAVLO::_accountCancellationCallback, nullptr);
        EXPECT_EQ(sdk,
                  (Texts{"DapraGetEncodeUrl(open-1,v2)",
                         std::string("DapraOpenUrl(https://test-page?ADTAG=client&os=1&gameid=") + appId +
                             "&channelid=" + channel +
                             "&tavloVersion=V3&idType=openid&tavloEncodeParam=enc(open-1)&outerIp=127.0.0.1,1,v2)"}))
            << platform;
        RavikTAVLO::loginDic.reset();
    }
    RavikTAVLO::isDebug = false;
    Tavlo::TavloEvent::Instance().LoginRetEvent.Invoke(Success(1));
    sdk.clear();
    RavikTAVLO::AccountCancellation(std::make_shared<RecordingCallback>());
    ASSERT_EQ(sdk.size(), 2u);
    EXPECT_TRUE(sdk[1].starts_with("DapraOpenUrl(https://page?")) << sdk[1];
}

TEST_F(RavikTAVLOSocialTest, TheCancellationPagesAnswersReachTheCallback) {
    struct Case {
        std::string data;
        Texts heard;
        std::size_t errors;
        bool dropped;
    };
    const auto msg = [](const std::string& type, const std::string& value) {
        return Json{{"TavloMethod", "DapraSendMessageToNative"}, {"type", type}, {"value", value}}.dump();
    };
    const Case cases[] = {
        {msg("writeOffSuccess", "done"), {"OnSuccess(done)"}, 0, true},
        {msg("writeOffFailed", "1001|reason|detail"), {"OnFailed(1001,reason,detail)"}, 0, true},
        {msg("writeOffFailed", "x1|reason|detail"), {}, 2, true},
        {msg("writeOffFailed", "1001|reason"), {}, 2, true},
        {msg("other", "v"), {}, 0, true},
        {R"({"TavloMethod":"Elsewhere"})", {}, 0, true},
        {R"({"type":"writeOffSuccess","value":"v"})", {}, 0, false},
        {"not json", {}, 0, false},
        {"", {}, 0, false},
    };
    Started();
    Tavlo::TavloEvent::Instance().LoginRetEvent.Invoke(Success(2));
    for (const Case& c : cases) {
        auto callback = std::make_shared<RecordingCallback>();
        RavikTAVLO::AccountCancellation(callback);
        log::Capture capture;
        Tavlo::WebviewRet ret;
        ret.msgData = c.data;
        Tavlo::TavloEvent::Instance().WebviewRetEvent.Invoke(ret);
        EXPECT_EQ(callback->heard, c.heard) << c.data;
        EXPECT_EQ(capture.Count(log::Level::Error), c.errors) << c.data;
        EXPECT_EQ(RavikTAVLO::_accountCancellationCallback == nullptr, c.dropped) << c.data;
        if (c.errors > 0) {
            EXPECT_TRUE(capture.Contains("注销游戏账号申请提交失败，但解析返回数据失败。数据：")) << c.data;
        }
    }
}

TEST_F(RavikTAVLOSocialTest, LoginChannelsByType) {
    struct Case {
        int type;
        bool installed;
        Texts calls;
        bool pressed;
    };
    const Case cases[] = {
        {1, false, {"DapraLogin(2)"}, true},
        {2, true, {"DapraIsPlatformInstalled(1)", "DapraLogin(1)"}, true},
        {2, false, {"DapraIsPlatformInstalled(1)", "DapraQrCodeLogin(1)"}, true},
        {3, false, {}, false},
        {4, false, {"DapraQrCodeLogin(1)"}, false},
        {5, false, {"DapraLogin(7)"}, false},
        {6, false, {}, false},
    };
    for (const Case& c : cases) {
        sdk.clear();
        LoginModule::pressLogin = false;
        publisher->installed = c.installed ? std::set<int>{1} : std::set<int>{};
        RavikTAVLO::DoLogin(c.type);
        EXPECT_EQ(sdk, c.calls) << c.type;
        EXPECT_EQ(LoginModule::pressLogin, c.pressed) << c.type;
    }
    LoginModule::Logout();
    EXPECT_FALSE(LoginModule::pressLogin);
}

TEST_F(RavikTAVLOSocialTest, NoticesShowByScene) {
    const std::tuple<const char*, Texts, const char*> cases[] = {
        {"", {}, nullptr},
        {"1", {"DapraShowNotice(1)"}, "未登录 - 公告"},
        {"823", {"DapraShowNotice(823)"}, "已经登录 - 公告"},
    };
    for (const auto& [id, calls, line] : cases) {
        sdk.clear();
        log::Capture capture;
        RavikTAVLO::ShowNotice(id);
        EXPECT_EQ(sdk, calls) << id;
        if (line) {
            EXPECT_TRUE(capture.Contains(line, log::Level::Info)) << id;
        } else {
            EXPECT_TRUE(capture.Lines().empty());
        }
    }
    EXPECT_EQ(RavikTAVLO::GetNoticeData("1"), std::nullopt);
    publisher->notices = std::vector<Tavlo::NoticeInfo>{{"1", "1", "A", "a"}, {"2", "1", "B", "b"}};
    const auto text = RavikTAVLO::GetNoticeData("1");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, publisher->notices->at(0).ToString() + ";\n" + publisher->notices->at(1).ToString() + ";\n");
    sdk.clear();
    RavikTAVLO::HideScrollNotice();
    EXPECT_EQ(sdk, Texts{"DapraHideScrollNotice()"});
}

TEST_F(RavikTAVLOSocialTest, WebPagesOpenByType) {
    const std::tuple<const char*, std::optional<std::string>, Texts> cases[] = {
        {"http://a", std::nullopt, {"DapraOpenUrl(http://a,v2)"}},
        {"http://a", "0", {"DapraOpenUrl(http://a,v2)"}},
        {"http://a", "1", {"DapraOpenUrl(http://a,1,v2)"}},
        {"http://a", "2", {"DapraOpenUrl(http://a,2,v2)"}},
        {"http://a", "3", {}},
        {"", "1", {}},
    };
    for (const auto& [url, type, calls] : cases) {
        sdk.clear();
        ExplorerModule::OpenExplorer(url, type);
        EXPECT_EQ(sdk, calls) << url << type.value_or("null");
    }
}

} // namespace
} // namespace vor::test

namespace vor::test {
namespace {

TEST_F(RavikTAVLOSocialTest, TheFacadesCancellationAnswersTheScriptsOrLogs) {
    Started();
    Tavlo::TavloEvent::Instance().LoginRetEvent.Invoke(Success(2));
    const auto answer = [](const std::string& type, const std::string& value) {
        Tavlo::WebviewRet ret;
        ret.msgData = Json{{"TavloMethod", "DapraSendMessageToNative"}, {"type", type}, {"value", value}}.dump();
        Tavlo::TavloEvent::Instance().WebviewRetEvent.Invoke(ret);
    };
    Recorders rec;
    Facade().DoAccountCannellation();
    answer("writeOffSuccess", "bye");
    EXPECT_EQ(rec.lua, std::vector<std::string>{"SettingSystemCtrl.SuccessfulCancel(bye)"});
    log::Capture capture;
    Facade().DoAccountCannellation();
    answer("writeOffFailed", "7|busy|later");
    EXPECT_TRUE(capture.Contains("账号注销失败，错误码：7 错误信息：busy,later", log::Level::Info));
}

} // namespace
} // namespace vor::test
