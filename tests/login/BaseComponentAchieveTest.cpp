// The SDK component's actions through the dispatcher, against the recording publisher SDKs:
// every special, group, share and network-quality row, the failures the dispatcher logs, the
// share gap, and the requests of the JSON controller reaching their operations.
#include "TavloFixture.h"

#include "core/crypto/Base64.h"
#include "login/sdk/HostSDKController.h"

namespace vor::test {
namespace {

using Calls = std::vector<std::string>;

// Feeds one JSON message at a time to the dispatcher and reads back `sdk`, the shared list into
// which the recording SDKs write a line per call. Comparing whole lists catches a missing call, an
// extra one and a wrong order alike.
class BaseComponentAchieveTest : public TavloTest {
protected:
    // One message, far enough from the last share to pass the share gap.
    Calls Run(const std::string& message) {
        // Ten seconds exceed the three-second share gap, so neighbouring share rows of a table do
        // not drop each other. Without this step the second of two shares would return an empty
        // list.
        m_real += 10.0;
        sdk.clear();
        Send(message);
        return sdk;
    }
};

// Base64 text for n equal bytes. The text is longer than its content, 1234 bytes giving 1648
// characters, so a test can tell a decoded size from the length of the text.
std::string B64(std::size_t n) {
    return detail::Base64Encode(std::vector<uint8_t>(n, 0x42));
}

// Expects an exact call list per message. An empty list is a result too: an unknown type such as
// 4242 or an unknown function name has to pass quietly, without a call and without an error line.
TEST_F(BaseComponentAchieveTest, EveryRowMakesItsCall) {
    // The Init row of the network-quality group expects this id in its call although its message
    // carries none, so the setting must be in place before the table runs.
    LoginSettings::Current().orrinAppId = "orrin-app";
    // The row using this text claims a length of 99 and still expects `bytes:1234,1234`: the size
    // passed on is that of the decoded bytes, not the one in the message. In the same way "QUJD"
    // counts as 3 where the message says 7 or "0".
    const std::string thumb = B64(1234);
    // Numbers are accepted bare or as text (`login_type` 1 and "2"). `isRealTime` is true for "1",
    // while "0" and "2" give false. In event data the keys come out sorted and a number becomes
    // text, `"n":3` turning into `"n":"3"`. A `screenDir` of "portrait" falls back to 0, and
    // `imgUrlLen` "bad" gives way to 3, the length of "img". Type 1085 takes "ORRIN", whereas 1089
    // takes "orrin" and ignores "ORRIN". Scenes are mapped per function: "9" becomes 0 in
    // DapraSendToOrrinWithPhoto, and "1" becomes 2 in DapraSendToOrrin.
    const std::pair<std::string, Calls> cases[] = {
        // login and the specials
        {R"({"type":"1001","login_type":"2"})", {"DapraIsPlatformInstalled(1)", "DapraQrCodeLogin(1)"}},
        {R"({"type":"1001","login_type":1})", {"DapraLogin(2)"}},
        {R"({"type":"1082","url":"http://a","browserType":1})", {"DapraOpenUrl(http://a,1,v2)"}},
        {R"({"type":"1082","url":"http://a","browserType":"0"})", {"DapraOpenUrl(http://a,v2)"}},
        {R"({"type":"1083","noticeType":"1","noticeId":"823"})", {"DapraShowNotice(823)"}},
        {R"({"type":"1083","noticeType":"2"})", {"DapraHideScrollNotice()"}},
        {R"({"type":"1084","reportEvent":"lv","isRealTime":"1","data":{"stage":"x","n":3}})",
         {R"(DapraReportEvent(lv,{"n":"3","stage":"x"},true))"}},
        {R"({"type":"1085","platform":"ORRIN"})", {"DapraQueryOrrinGameFriendsInfo()"}},
        {R"({"type":"1085","platform":"Vs"})", {"DapraQueryVSGameFriendsInfo()"}},
        {R"({"type":"1085","platform":"other"})", {}},
        {R"({"type":"1091","platform":"Orrin"})", {"DapraQueryOrrinMyInfo()"}},
        {R"({"type":"1091","platform":"VS"})", {"DapraQueryVSMyInfo()"}},
        {R"({"type":"1094"})", {"DapraGetNearbyPersonInfo()"}},
        {R"({"type":"1095","jsonStr":"{\"a\":1}"})", {R"(DapraOpenFullScreenWebViewWithJson({"a":1}))"}},
        {R"({"type":"1096","serialNumber":"sn-1"})", {"DapraReportVeyra(sn-1)"}},
        {R"({"type":"1086","openId":"o","desc":"d","message":"m"})", {"DapraAddGameFriendToOrrin(o,d,m)"}},
        {R"({"type":"1084","reportEvent":"lv","isRealTime":"0","data":{}})", {R"(DapraReportEvent(lv,{},false))"}},
        {R"({"type":"1084","reportEvent":"lv","isRealTime":"2","data":{}})", {R"(DapraReportEvent(lv,{},false))"}},
        {R"({"type":"1088","switchType":"0","pf":"1"})", {}},
        {R"({"type":"1088","switchType":"2","pf":"1"})", {}},
        // a refused switch logs in again, on the other platform of "pf"
        {R"({"type":"1088","switchType":"1","pf":"1"})",
         {"DapraSwitchUser(true)", "DapraLogout()", "DapraIsPlatformInstalled(1)", "DapraQrCodeLogin(1)"}},
        {R"({"type":"1089","platform":"orrin"})", {"DapraIsPlatformInstalled(2)"}},
        {R"({"type":"1089","platform":"vs"})", {"DapraIsPlatformInstalled(1)"}},
        {R"({"type":"1089","platform":"ORRIN"})", {}},
        {R"({"type":"17","url":"u","screenDir":"1"})", {"DapraOpenUrl(u,1,v2)"}},
        {R"({"type":"17","url":"u","screenDir":2})", {"DapraOpenUrl(u,2,v2)"}},
        {R"({"type":"17","url":"u","screenDir":"portrait"})", {"DapraOpenUrl(u,0,v2)"}},
        {R"({"type":"1090"})", {}},
        {R"({"type":"40"})", {}},
        {R"({"type":"4242"})", {}},
        // groups, in both spellings the game side writes
        {R"({"type":"1092","function":"DapraQueryVSGroupInfo","groupOpenId":"g","unionId":"u"})",
         {"DapraQueryVSGroupInfo(g,u)"}},
        {R"({"type":"1092","function":"DapraCreateVSGroup","unionid":"u","chatRoomName":"n","chatRoomNickName":"k"})",
         {"DapraCreateVSGroup(u,n,k)"}},
        {R"({"type":"1092","function":"DapraQueryVSGroupStatus","unionId":"u","opType":"1"})",
         {"DapraQueryVSGroupStatus(u,1)"}},
        {R"({"type":"1092","function":"DapraQueryVSGroupStatus","unionid":"u","opType":"ISJONINED"})",
         {"DapraQueryVSGroupStatus(u,1)"}},
        {R"({"type":"1092","function":"DapraQueryVSGroupStatus","unionid":"u","opType":"ISCREATED"})",
         {"DapraQueryVSGroupStatus(u,0)"}},
        {R"({"type":"1092","function":"DapraJoinVSGroup","unionId":"u","chatRoomNickName":"k"})",
         {"DapraJoinVSGroup(u,k)"}},
        {R"({"type":"1092","function":"DapraCreateOrrinGroupV2","guildId":"g","guildName":"n","zoneId":"3","roleId":"r"})",
         {"DapraCreateOrrinGroupV2(g/n/3/r/)"}},
        {R"({"type":"1092","function":"DapraCreateOrrinGroupV2","guildId":"g","guildName":"n","zoneId":3,"roleId":"r","partition":"p"})",
         {"DapraCreateOrrinGroupV2(g/n/3/r/p)"}},
        {R"({"type":"1092","function":"DapraQueryOrrinGroupInfoV2","groupId":"gr"})",
         {"DapraQueryOrrinGroupInfoV2(gr)"}},
        {R"({"type":"1092","function":"DapraQueryOrrinGroupInfoV2","guildId":"g"})", {"DapraQueryOrrinGroupInfoV2(g)"}},
        {R"({"type":"1092","function":"DapraJoinOrrinGroupV2","guildId":"g","zoneId":"3","groupId":"gr","roleId":"r"})",
         {"DapraJoinOrrinGroupV2(g//3/r/,gr)"}},
        {R"({"type":"1092","function":"DapraUnbindOrrinGroupV2","guildId":"g","guildName":"n","zoneId":"3"})",
         {"DapraUnbindOrrinGroupV2(g/n/3//)"}},
        {R"({"type":"1092","function":"DapraUnbindOrrinGroupV2","guildId":"g","guildName":"n"})",
         {"DapraUnbindOrrinGroupV2(g/n///)"}},
        {R"({"type":"1092","function":"Other"})", {}},
        // shares
        {R"({"type":"5801","function":"DapraSendToVessin","title":"t","thumbImgData":"","desc":"d","mediaTagName":"m","thumbImgDataLen":"99","messageExt":"e"})",
         {"DapraSendToVessin(t,d,m,bytes:0,0,e,)"}},
        {R"({"type":"5801","function":"DapraSendToVessin","title":"t","thumbImgData":")" + thumb +
             R"(","desc":"d","mediaTagName":"m","thumbImgDataLen":99,"messageExt":"e"})",
         {"DapraSendToVessin(t,d,m,bytes:1234,1234,e,)"}},
        {R"({"type":"5801","function":"DapraSendToVSGameFriend","openId":"o","title":"t","desc":"d","mediaId":"i","messageExt":"e","mediaTagName":"m","tavloExtInfo":"x"})",
         {"DapraSendToVSGameFriend(o,t,d,i,e,m,x)"}},
        {R"({"type":"5801","function":"DapraSendToOrrin","scene":"1","title":"t","desc":"d","url":"u","imgUrl":"img","imgUrlLen":"bad"})",
         {"DapraSendToOrrin(2,t,d,u,img,3)"}},
        {R"({"type":"5801","function":"DapraSendToOrrinGameFriend","action":"x","openId":"o","title":"t","summary":"s","targetUrl":"u","imgUrl":"i","previewText":"p","gameTag":"g","tavloExtInfo":"e"})",
         {"DapraSendToOrrinGameFriend(0,o,t,s,u,i,p,g,e)"}},
        {R"({"type":"5801","function":"DapraSendToVessinWithPhoto","scene":"1","mediaTagName":"m","imgData":"QUJD","imgDataLen":7,"messageExt":"e","messageAction":"a"})",
         {"DapraSendToVessinWithPhoto(1,m,bytes:3,3,e,a)"}},
        {R"({"type":"5801","function":"DapraSendToVessinWithPhotoPath","scene":"2","mediaTagName":"m","imgPath":"/p.png","messageExt":"e","messageAction":"a"})",
         {"DapraSendToVessinWithPhotoPath(0,m,/p.png,e,a)"}},
        {R"({"type":"5801","function":"DapraSendToOrrinWithPhoto","scene":"2","imgFilePath":"/p.png"})",
         {"DapraSendToOrrinWithPhoto(2,/p.png)"}},
        {R"({"type":"5801","function":"DapraSendToOrrinWithPhoto","scene":"9","imgFilePath":"/p.png"})",
         {"DapraSendToOrrinWithPhoto(0,/p.png)"}},
        {R"({"type":"5801","function":"DapraSendToVessinWithUrl","scene":"1","title":"t","desc":"d","url":"u","mediaTagName":"m","thumbImgData":"QUJD","thumbImgDataLen":"0","messageExt":"e"})",
         {"DapraSendToVessinWithUrl(1,t,d,u,m,bytes:3,3,e,)"}},
        // network quality
        {R"({"type":"1087","function":"Init","debug":"1"})", {"Quenvo.Init(orrin-app,true,1)"}},
        {R"({"type":"1087","function":"SetEvent","tag":"5","status":"1","msg":"m","authorize":"0","finish":"1"})",
         {"Quenvo.SetEvent(5,true,m,false,true)"}},
        {R"({"type":"1087","function":"Start","zoneId":"z","tag":"t","roomIp":"r"})", {"Quenvo.Start(z,t,r)"}},
        {R"({"type":"1087","function":"End"})", {"Quenvo.End()"}},
        {R"({"type":"1087","function":"SetUserName","plat":2,"openId":"o"})", {"Quenvo.SetUserName(2,o)"}},
        {R"({"type":"1087","function":"ReportEvent","name":"n","data":{"k":"v"}})",
         {R"(Quenvo.ReportEvent(n,{"k":"v"}))"}},
        {R"({"type":"1087","function":"TimeOutDetect"})", {"Quenvo.TimeOutDetect()"}},
        {R"({"type":"1087","function":"Other"})", {}},
    };
    for (const auto& [message, calls] : cases) {
        log::Capture capture;
        EXPECT_EQ(Run(message), calls) << message;
        // A row with an empty list would pass the line above even if handling it had ended in an
        // error, so the log is checked as well.
        EXPECT_EQ(capture.Count(log::Level::Error), 0u) << message;
    }
}

// One bad or missing field among good ones is enough to keep the message from the SDK. The reason
// goes to the log at Info level, unlike the missing login type in the next test, which is an
// error.
TEST_F(BaseComponentAchieveTest, AMessageThatDoesNotFitItsRowIsLoggedAndCallsNothing) {
    // Integers have to fit as a whole: "x5" is refused and "2.5" is not cut down to 2. Which
    // fields are required depends on the operation. DapraCreateOrrinGroupV2 without `roleId` is
    // refused here, yet the table above lets DapraUnbindOrrinGroupV2 go out with an empty one;
    // `noticeId` is needed for notice type 1 and not for type 2.
    const std::pair<std::string, const char*> cases[] = {
        {R"({"type":"1087","function":"SetEvent","tag":"x5","status":"1","msg":"m","authorize":"0","finish":"1"})",
         "\"tag\" is not an integer"},
        {R"({"type":"1087","function":"SetUserName","plat":"2.5","openId":"o"})", "\"plat\" is not an integer"},
        {R"({"type":"1087","function":"ReportEvent","name":"n"})", "\"data\" is not an object"},
        {R"({"type":"1084","reportEvent":"lv","isRealTime":"1","data":"x"})", "\"data\" is not an object"},
        {R"({"type":"5801","function":"DapraSendToVessinWithPhoto","scene":"1","mediaTagName":"m","imgData":"!!","imgDataLen":7,"messageExt":"e","messageAction":"a"})",
         "\"imgData\" is not Base64"},
        {R"({"type":"1086","openId":"o","desc":"d"})", "no \"message\""},
        {R"({"type":"1092","function":"DapraCreateOrrinGroupV2","guildId":"g","guildName":"n","zoneId":"3"})",
         "no \"roleId\""},
        {R"({"type":"1083","noticeType":"1"})", "no \"noticeId\""},
        {R"({"type":"1001","login_type":"two"})", "\"login_type\" is not an integer"},
        // The friend message of the JSON controller: no operation of the SDK takes it.
        {R"({"type":"1087","openId":"o","message":"hi"})", "no \"function\""},
    };
    for (const auto& [message, reason] : cases) {
        // A fresh capture per row keeps a reason logged by an earlier row from satisfying this
        // one; two rows expect the same text about `data`.
        log::Capture capture;
        EXPECT_EQ(Run(message), Calls{}) << message;
        EXPECT_TRUE(capture.Contains(reason, log::Level::Info)) << message;
    }
}

// An absent `login_type` is treated apart from a malformed one: "two" in the table above yields an
// Info line, a missing field this error line.
TEST_F(BaseComponentAchieveTest, ALoginWithoutItsTypeWritesTheErrorLine) {
    log::Capture capture;
    EXPECT_EQ(Run(R"({"type":"1001"})"), Calls{});
    EXPECT_EQ(capture.Errors(), std::vector<std::string>{"TAVLO Login Field : no login_type"});
}

// Steps through one timeline, since the result depends on when the last accepted share came. At
// 103.1 the share passes because it is 3.1 s after 100.0; had the drop at 102.9 renewed the time,
// it would come 0.2 s later and be dropped. At 108.0 it is dropped, 1.8 s after the unknown share
// at 106.2, although 4.9 s after the last one that reached the SDK.
TEST_F(BaseComponentAchieveTest, SharesWithinThreeSecondsOfTheLastAcceptedOneAreDropped) {
    const std::string share = R"({"type":"5801","function":"DapraSendToOrrinWithPhoto","scene":"2","imgFilePath":"p"})";
    const std::string unknown = R"({"type":"5801","function":"NoSuchShare"})";
    struct Step {
        double at;
        // Held by reference, because the check below compares addresses to tell `share` from
        // `unknown`. Both strings are declared before the steps and outlive them.
        const std::string& message;
        bool accepted;
    };
    Started(); // answers need the native class that the SDK's start opens
    const Step steps[] = {
        {100.0, share, true},  {102.9, share, false},  // the time is not renewed
        {103.1, share, true},  {106.2, unknown, true}, // renews the gap, calls nothing
        {108.0, share, false}, {109.3, share, true},
    };
    for (const Step& step : steps) {
        // The time is set outright here. Run would add ten seconds to it and carry the step past
        // the gap.
        m_real = step.at;
        sdk.clear();
        native->calls.clear();
        log::Capture capture;
        Send(step.message);
        const bool called = !sdk.empty();
        // An empty `sdk` does not prove a drop, because the unknown function at 106.2 is accepted
        // and calls nothing either; the log line separates the two cases.
        const bool dropped = capture.Contains("RAVIKSDK：分享太快了，请稍等!", log::Level::Info);
        EXPECT_EQ(dropped, !step.accepted) << step.at;
        EXPECT_EQ(called, step.accepted && &step.message == &share) << step.at;
        // A dropped share still answers, so the game's waiting block closes.
        EXPECT_EQ(ToGame(), step.accepted ? std::vector<std::string>{}
                                          : std::vector<std::string>{R"({"type":"5801","status":"-1"})"})
            << step.at;
    }
}

TEST_F(BaseComponentAchieveTest, TheFirstSharePassesHoweverEarly) {
    Started();
    m_real = 0.5; // within the first three seconds of the run
    sdk.clear();
    Send(R"({"type":"5801","function":"DapraSendToOrrinWithPhoto","scene":"2","imgFilePath":"p"})");
    EXPECT_FALSE(sdk.empty());
}

// Pins the edge of the gap: a difference of 3.0 passes, so a drop needs less than three seconds.
// Whole seconds have exact double values, so 203.0 minus 200.0 is 3.0 without rounding.
TEST_F(BaseComponentAchieveTest, AShareExactlyThreeSecondsLaterPasses) {
    const std::string share = R"({"type":"5801","function":"DapraSendToOrrinWithPhoto","scene":"2","imgFilePath":"p"})";
    Started();
    for (const double at : {200.0, 203.0}) {
        m_real = at;
        sdk.clear();
        Send(share);
        EXPECT_FALSE(sdk.empty()) << at;
    }
}

// Covers the full path of a request: the controller writes it as JSON, the dispatcher reads that
// JSON, and the recorded call shows what arrived. A field name spelled differently on the two
// sides shows up here as a missing or changed call.
TEST_F(BaseComponentAchieveTest, TheJsonControllersRequestsReachTheirOperations) {
    HostSDKController ctrl;
    // Requests are wrapped in functions so that building the table sends nothing and `sdk` can be
    // cleared before a request runs. Argument order differs between the sides: JoinOrrinGroupV2
    // takes guild, group, role, zone and partition and is recorded as `g//7/r/p,gr`, with an empty
    // guild name. SendToVessinWithPhoto takes the action before the tag, while the recorded call
    // ends with the action.
    const std::pair<std::function<void()>, Calls> cases[] = {
        {[&] { ctrl.Login(nullptr, 1); }, {"DapraLogin(2)"}},
        {[&] { ctrl.CreateVSGroup("u", "n", "k"); }, {"DapraCreateVSGroup(u,n,k)"}},
        {[&] { ctrl.JoinVSGroup("u", "k"); }, {"DapraJoinVSGroup(u,k)"}},
        {[&] { ctrl.QueryVSGroupStatus("u", SDKEnum::eStatusType::ISJONINED); }, {"DapraQueryVSGroupStatus(u,1)"}},
        {[&] { ctrl.QueryVSGroupStatus("u", SDKEnum::eStatusType::ISCREATED); }, {"DapraQueryVSGroupStatus(u,0)"}},
        {[&] { ctrl.CreateOrrinGroupV2("g", "n", 7, "r", "p"); }, {"DapraCreateOrrinGroupV2(g/n/7/r/p)"}},
        {[&] { ctrl.QueryOrrinGroupInfoV2("g"); }, {"DapraQueryOrrinGroupInfoV2(g)"}},
        {[&] { ctrl.JoinOrrinGroupV2("g", "gr", "r", "7", "p"); }, {"DapraJoinOrrinGroupV2(g//7/r/p,gr)"}},
        {[&] { ctrl.UnbindOrrinGroupV2("g", "n"); }, {"DapraUnbindOrrinGroupV2(g/n///)"}},
        {[&] { ctrl.GetFriendList(2); }, {"DapraQueryOrrinGameFriendsInfo()"}},
        {[&] { ctrl.GetMorvaneSelfInfo(1); }, {"DapraQueryVSMyInfo()"}},
        {[&] { ctrl.ShowNotice(1, "823"); }, {"DapraShowNotice(823)"}},
        {[&] { ctrl.OpenBrowser(2, "http://x"); }, {"DapraOpenUrl(http://x,2,v2)"}},
        {[&] {
             ctrl.ReportGameEvent("lv", {{"a", "1"}}, true);
         },
         {R"(DapraReportEvent(lv,{"a":"1"},true))"}},
        {[&] { ctrl.AddMorvaneFriend("o", "d", "m"); }, {"DapraAddGameFriendToOrrin(o,d,m)"}},
        {[&] { ctrl.MorvaneAppIsInstall(1, nullptr); }, {"DapraIsPlatformInstalled(1)"}},
        {[&] { ctrl.SendToVessinWithPhoto(SDKEnum::eVessinScene{1}, "a", "m", "QUJD", 3, "e"); },
         {"DapraSendToVessinWithPhoto(1,m,bytes:3,3,e,a)"}},
        {[&] { ctrl.SendToOrrinWithPhoto(SDKEnum::eOrrinScene{2}, "/p", std::nullopt, 0); },
         {"DapraSendToOrrinWithPhoto(2,/p)"}},
    };
    int i = 0;
    for (const auto& [request, calls] : cases) {
        // These requests bypass Run, so the clock is moved here as well; otherwise the second of
        // the two photo shares at the end would fall inside the gap.
        m_real += 10.0;
        sdk.clear();
        request();
        EXPECT_EQ(sdk, calls) << "case " << i++;
    }
}

} // namespace
} // namespace vor::test
