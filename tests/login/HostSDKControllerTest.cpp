// The JSON controller: every request as an exact text with its waiting code, the login time-out,
// the reply-status table, the parsers' callbacks and the logout broadcast.
#include "LoginFixture.h"

#include "core/framework/GlobleDefines.h"
#include "login/sdk/HostSDKController.h"
#include "login/sdk/ReplyModels.h"
#include "platform/engine/core/GameObject.h"
#include "ui/notice/MessageManager.h"

#include <functional>

namespace vor::test {
namespace {

// Drives a HostSDKController through its request methods and its Parse methods, with the fixture's
// list of sent texts standing at the SDK's end. A request puts one JSON text into sent and may
// open a waiting block; the test then hands a reply text to a Parse method, which can fill the
// account, run the stored callback and close the block. Recorders counts the blocks opened and
// closed, and Frames moves the clock by thirtieths of a second. The time-out's index is static in
// SDKBase, so loops that build a controller per row clear TimeManager and those statics before the
// next row.
class HostSDKControllerTest : public LoginTest {
protected:
    HostSDKController ctrl;
};

TEST_F(HostSDKControllerTest, EveryRequestIsOneExactText) {
    using C = HostSDKController;
    using VS = SDKEnum::eVessinScene;
    using OS = SDKEnum::eOrrinScene;
    // One request and its full effect. A waiting code of 1080, for example, means that one block
    // was opened and that lastCmdCode gives 1080; with -1 no block may open and lastCmdCode must
    // still be -1.
    struct Case {
        const char* name;
        std::function<void(C&)> call;
        const char* text; // nullptr: nothing sent
        int waiting;      // code of the waiting block, -1 for none
    };
    // The texts are compared byte for byte, so key order, quoting and letter case all count: the
    // type is "1006" in one floating window row and the number 1006 in the other. Platform 1 is
    // written as vs and 2 as orrin, while 5 sends nothing. A missing thumbnail becomes an empty
    // string with length 0, even when the caller passes 99, and a missing Orrin image turns length
    // 7 into "0". A missing photo, action or extension is written as null instead.
    const Case cases[] = {
        {"Init", [](C& c) { c.Init(nullptr); }, R"({"type":"1000"})", -1},
        {"InitSDK", [](C& c) { c.InitSDK(); }, R"({"type":"1080"})", 1080},
        {"Login 4", [](C& c) { c.Login(nullptr, 4); }, R"({"type":"1001","login_type":4})", 1001},
        {"Logout", [](C& c) { c.Logout(nullptr); }, R"({"type":"1002"})", -1},
        {"ExitGame", [](C& c) { c.ExitGame(nullptr); }, R"({"type":"1003"})", -1},
        {"float true", [](C& c) { c.CtrlSDKFloatingwindow(true); }, R"({"type":"1006","isShowFloatWindow":"True"})",
         -1},
        {"float none", [](C& c) { c.CtrlSDKFloatingwindow(); }, R"({"type":1006,"isShowFloatWindow":"false"})", -1},
        {"friends orrin", [](C& c) { c.GetFriendList(2); }, R"({"type":"1085","platform":"orrin"})", -1},
        {"self vs", [](C& c) { c.GetMorvaneSelfInfo(1); }, R"({"type":"1091","platform":"vs"})", -1},
        {"friends guest", [](C& c) { c.GetFriendList(5); }, nullptr, -1},
        {"self guest", [](C& c) { c.GetMorvaneSelfInfo(5); }, nullptr, -1},
        {"install guest", [](C& c) { c.MorvaneAppIsInstall(5, nullptr); }, nullptr, -1},
        {"install orrin", [](C& c) { c.MorvaneAppIsInstall(2, nullptr); }, R"({"type":"1089","platform":"orrin"})", -1},
        {"add friend", [](C& c) { c.AddMorvaneFriend("o", "d", "m"); },
         R"({"type":"1086","openId":"o","desc":"d","message":"m"})", -1},
        {"message", [](C& c) { c.SendMsg2MorvaneFriend("o", "m"); }, R"({"type":"1087","openId":"o","message":"m"})",
         -1},
        {"switch", [](C& c) { c.SwitchCount(0, 2); }, R"({"type":"1088","switchType":"0","pf":"2"})", -1},
        {"browser", [](C& c) { c.OpenBrowser(1, "u"); }, R"({"type":"1082","browserType":1,"url":"u"})", -1},
        {"event",
         [](C& c) {
             // The pairs are passed with b before a, yet the expected text has a first: the data
             // object follows the order of the keys, not that of the call.
             c.ReportGameEvent("e", {{"b", "2"}, {"a", "1"}}, true);
         },
         R"({"type":"1084","reportEvent":"e","isRealTime":"1","data":{"a":"1","b":"2"}})", -1},
        {"notice", [](C& c) { c.ShowNotice(1, "699"); }, R"({"type":"1083","noticeType":"1","noticeId":"699"})", -1},
        {"anti-addiction", [](C& c) { c.SendAntiAddictionToTavlo("t"); }, R"({"type":"1096","serialNumber":"t"})", -1},
        {"verify", [](C& c) { c.OpenForceVerify("{\"a\":1}"); }, R"({"type":"1095","jsonStr":"{\"a\":1}"})", -1},
        {"local push", [](C& c) { c.LocalPush("k", "t", "c", "9"); },
         R"({"key":"k","title":"t","content":"c","time":"9","type":"5002"})", -1},
        {"clear push", [](C& c) { c.ClearLocalPush(); }, R"({"type":"5005"})", -1},
        {"vessin no thumb", [](C& c) { c.SendToVessin("t", "d", std::nullopt, 99, "tag", "ext"); },
         R"({"type":"5801","function":"DapraSendToVessin","title":"t","desc":"d","thumbImgData":"","thumbImgDataLen":0,"messageExt":"ext","mediaTagName":"tag"})",
         -1},
        {"vessin photo",
         [](C& c) { c.SendToVessinWithPhoto(VS::VessinScene_Timeline, "act", "tag", "img", 3, std::nullopt); },
         R"({"type":"5801","function":"DapraSendToVessinWithPhoto","scene":"1","messageAction":"act","mediaTagName":"tag","imgData":"img","imgDataLen":3,"messageExt":null})",
         -1},
        {"vessin photo text",
         [](C& c) { c.SendToVessinWithPhoto(VS::VessinScene_Session, std::nullopt, "tag", "a\"\xc3\xa9\n", 4, "e"); },
         "{\"type\":\"5801\",\"function\":\"DapraSendToVessinWithPhoto\",\"scene\":\"0\",\"messageAction\":null,"
         "\"mediaTagName\":\"tag\",\"imgData\":\"a\\\"\xc3\xa9\\n\",\"imgDataLen\":4,\"messageExt\":\"e\"}",
         -1},
        {"vessin no photo",
         [](C& c) { c.SendToVessinWithPhoto(VS::VessinScene_Session, "a", "t", std::nullopt, 0, "e"); },
         R"({"type":"5801","function":"DapraSendToVessinWithPhoto","scene":"0","messageAction":"a","mediaTagName":"t","imgData":null,"imgDataLen":0,"messageExt":"e"})",
         -1},
        {"vessin path", [](C& c) { c.SendToVessinWithPhotoPath(VS::VessinScene_Session, "p", "tag", "act", "ext"); },
         R"({"type":"5801","function":"DapraSendToVessinWithPhotoPath","scene":"0","messageAction":"act","mediaTagName":"tag","messageExt":"ext","imgPath":"p"})",
         -1},
        {"vs friend", [](C& c) { c.SendToVSGameFriend("o", "t", "s", "tag", "info", "ext", "m"); },
         R"({"type":"5801","function":"DapraSendToVSGameFriend","openId":"o","title":"t","desc":"s","mediaId":"m","mediaTagName":"tag","messageExt":"ext","tavloExtInfo":"info"})",
         5801},
        {"vessin url",
         [](C& c) { c.SendToVessinWithUrl(VS::VessinScene_Session, "t", "s", "u", "tag", "th", 2, "ext"); },
         R"({"type":"5801","function":"DapraSendToVessinWithUrl","scene":"0","title":"t","desc":"s","url":"u","mediaTagName":"tag","thumbImgData":"th","thumbImgDataLen":"2","messageExt":"ext"})",
         -1},
        {"orrin no image", [](C& c) { c.SendToOrrin(OS::OrrinScene_Session, "t", "d", "u", std::nullopt, 7, "x", 1); },
         R"({"type":"5801","function":"DapraSendToOrrin","scene":"2","title":"t","desc":"d","url":"u","imgUrl":"","imgUrlLen":"0"})",
         -1},
        {"orrin photo", [](C& c) { c.SendToOrrinWithPhoto(OS::OrrinScene_Tamsel, "f", "x", 1); },
         R"({"type":"5801","function":"DapraSendToOrrinWithPhoto","scene":"1","imgFilePath":"f"})", -1},
        {"orrin friend", [](C& c) { c.SendToOrrinGameFriend(1, "o", "t", "s", "tu", "iu", "info", "tag", "pv"); },
         R"({"type":"5801","function":"DapraSendToOrrinGameFriend","action":"1","openId":"o","title":"t","summary":"s","targetUrl":"tu","imgUrl":"iu","previewText":"pv","gameTag":"tag","tavloExtInfo":"info"})",
         5801},
        {"orrin group", [](C& c) { c.CreateOrrinGroupV2("g", "n", 3, "r", "p"); },
         R"({"type":"1092","function":"DapraCreateOrrinGroupV2","guildId":"g","guildName":"n","zoneId":"3","roleId":"r","partition":"p"})",
         -1},
        {"orrin query", [](C& c) { c.QueryOrrinGroupInfoV2("g"); },
         R"({"type":"1092","function":"DapraQueryOrrinGroupInfoV2","guildId":"g"})", -1},
        {"orrin join", [](C& c) { c.JoinOrrinGroupV2("g", "gr", "r", "z", "p"); },
         R"({"type":"1092","function":"DapraJoinOrrinGroupV2","guildId":"g","groupId":"gr","roleId":"r","zoneId":"z","partition":"p"})",
         -1},
        {"orrin unbind", [](C& c) { c.UnbindOrrinGroupV2("g", "n"); },
         R"({"type":"1092","function":"DapraUnbindOrrinGroupV2","guildId":"g","guildName":"n"})", -1},
        {"vs group", [](C& c) { c.CreateVSGroup("g", "room", "nick"); },
         R"({"type":"1092","function":"DapraCreateVSGroup","unionid":"g","chatRoomName":"room","chatRoomNickName":"nick"})",
         -1},
        {"vs join", [](C& c) { c.JoinVSGroup("g", "nick"); },
         R"({"type":"1092","function":"DapraJoinVSGroup","unionid":"g","chatRoomNickName":"nick"})", -1},
        {"vs status", [](C& c) { c.QueryVSGroupStatus("g", SDKEnum::eStatusType::ISJONINED); },
         R"({"type":"1092","function":"DapraQueryVSGroupStatus","unionid":"g","opType":"ISJONINED"})", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the controller, so it is destroyed after it and still records whatever
        // the controller does while it goes away.
        Recorders rec;
        HostSDKController fresh;
        // Cleared after the controller is built, so that only the text of the request itself is
        // counted below.
        sent.clear();
        c.call(fresh);
        // A row without a text ends here; its waiting code is not compared.
        if (c.text == nullptr) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        // Stops the test when nothing was sent, since reading sent[0] from an empty list would be
        // undefined. It also rules out a second text for the same request.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], c.text);
        EXPECT_EQ(rec.opened, c.waiting < 0 ? 0 : 1);
        EXPECT_EQ(fresh.lastCmdCode(), c.waiting);
        // A request with a waiting code, such as the login, may leave timers behind. Without this
        // reset they could fire, or their index be read, in a later row.
        TimeManager::Instance().Clear();
        SDKBase::ResetStatics();
    }
}

// Two timers are pending when the controller goes away: login type 1 starts the 10 s time-out, and
// the reply with status -1 leaves that running and adds a close after 3 s. Neither may touch the
// block afterwards.
TEST_F(HostSDKControllerTest, PendingTimersDieWithTheirController) {
    Recorders rec;
    {
        HostSDKController shortLived;
        shortLived.Login(nullptr, 1);
        shortLived.ParseLoginMsg(R"({"type":"1001","status":"-1"})");
    }
    // The index outlives the controller because it is static, so destruction has to put it back to
    // -1, the value for no running time-out.
    EXPECT_EQ(SDKBase::TimerIndex, -1);
    // 400 frames are 13.3 s, past both the 3 s close and the 10 s time-out.
    Frames(400);
    EXPECT_EQ(rec.closed, 0);
}

TEST_F(HostSDKControllerTest, TheTestMessageFollowsTheLoginPlatform) {
    Account().tavloModel = Account::TAVLOModel::Vessin;
    ctrl.SendNotify2MorvaneFriend("friend");
    Account().tavloModel = Account::TAVLOModel::Orrin;
    ctrl.SendNotify2MorvaneFriend("friend");
    ASSERT_EQ(sent.size(), 2u);
    // Only this stretch of the text is compared, enough to prove the function and the receiver.
    // The Orrin text has an action between the two, which the Vessin text lacks.
    EXPECT_NE(sent[0].find("\"function\":\"DapraSendToVSGameFriend\",\"openId\":\"friend\""), std::string::npos);
    EXPECT_NE(sent[1].find("\"function\":\"DapraSendToOrrinGameFriend\",\"action\":\"1\",\"openId\":\"friend\""),
              std::string::npos);
}

// The login time-out: 10 s of real time, only for the instant-messaging and messaging logins.
TEST_F(HostSDKControllerTest, OnlyTypesOneAndTwoStartTheLoginTimeOut) {
    // Types 3 to 5 serve as the counter-check: their block opens but is not closed by time.
    for (int type : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(type);
        Recorders rec;
        HostSDKController fresh;
        fresh.Login(nullptr, type);
        const bool timed = type == 1 || type == 2;
        // A running time-out has an index of 1 or more, and -1 stands for none, so one comparison
        // covers both kinds of login.
        EXPECT_EQ(SDKBase::TimerIndex >= 1, timed);
        Frames(299); // 9.97 s
        EXPECT_EQ(rec.closed, 0);
        // Two more frames make 301, or 10.03 s, so the close has to fall between the two checks.
        Frames(2);
        EXPECT_EQ(rec.closed, timed ? 1 : 0);
        TimeManager::Instance().Clear();
        SDKBase::ResetStatics();
    }
}

// The first login is due at 10 s. The second comes at 5 s and is due at 15 s, so exactly one close
// may be seen, and only after the later moment.
TEST_F(HostSDKControllerTest, ASecondLoginCancelsTheRunningTimeOut) {
    Recorders rec;
    ctrl.Login(nullptr, 1);
    const int first = SDKBase::TimerIndex;
    Frames(150);
    ctrl.Login(nullptr, 2);
    // A new index shows that a new timer was started and the old one was not merely left to run.
    EXPECT_NE(SDKBase::TimerIndex, first);
    // Now 10.33 s after the first login but only 5.33 s after the second.
    Frames(160); // past the first one's 10 s: it no longer fires
    EXPECT_EQ(rec.closed, 0);
    // 310 frames, or 10.33 s, after the second login, whose own time-out has now closed the block.
    Frames(150);
    EXPECT_EQ(rec.closed, 1);
}

TEST_F(HostSDKControllerTest, TheLoginReplyStatusDecidesTimeOutAndBlock) {
    // Both close counts are running totals since the login, not closes per stage. Status 7
    // therefore has 1 and 1: closed at once, and not a second time later.
    struct Case {
        const char* reply;
        bool timeOutCancelled;
        int closedAtOnce;
        int closedAfterThreeSeconds;
    };
    // Statuses 0 and 2000 and a missing status end the time-out and leave the block open. Status
    // -1 keeps the time-out and closes the block after 3 s. Another value, here 7, ends the
    // time-out and closes the block immediately.
    const Case cases[] = {
        {R"({"type":"1001","status":"0"})", true, 0, 0},
        {R"({"type":"1001","status":"2000"})", true, 0, 0},
        {R"({"type":"1001"})", true, 0, 0},
        {R"({"type":"1001","status":"-1"})", false, 0, 1},
        {R"({"type":"1001","status":"7"})", true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        Recorders rec;
        HostSDKController fresh;
        fresh.Login(nullptr, 1);
        fresh.ParseLoginMsg(c.reply);
        EXPECT_EQ(SDKBase::TimerIndex == -1, c.timeOutCancelled);
        EXPECT_EQ(rec.closed, c.closedAtOnce);
        Frames(85); // 2.83 s: a failed login still waits
        EXPECT_EQ(rec.closed, c.closedAtOnce);
        // 91 frames are 3.03 s, just past the delayed close and far from the 10 s time-out, so a
        // close seen here cannot come from the latter.
        Frames(6);
        EXPECT_EQ(rec.closed, c.closedAfterThreeSeconds);
        TimeManager::Instance().Clear();
        SDKBase::ResetStatics();
    }
}

TEST_F(HostSDKControllerTest, TheLoginReplyFillsTheAccountAndAnswersOnce) {
    int answered = 0;
    std::string user;
    // Type 4 starts no time-out, so the reply alone decides what happens here.
    ctrl.Login(
        [&](SDKModel* m) {
            ++answered;
            // The callback receives the base type; the cast relies on the parser for code 1001
            // building a LoginModel. The text is copied out so that nothing refers to the model
            // later.
            user = static_cast<LoginModel*>(m)->userId;
        },
        4);
    const char* reply =
        R"({"type":"1001","userId":"u1","username":"Ann","token":"tk","isRavikSdk":"TRUE","status":"0"})";
    ctrl.ParseLoginMsg(reply);
    // The same reply again must not reach the callback, because the login's callback is dropped
    // after its first answer.
    ctrl.ParseLoginMsg(reply);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(user, "u1");
    EXPECT_EQ(Account().RavikUid, "u1");
    EXPECT_EQ(Account().RavikToken, "tk");
    // One token goes to two places, RavikToken and TokenSave.
    EXPECT_EQ(Account().TokenSave, "tk");
    EXPECT_EQ(Account().Username(), "Ann");
    // Each character becomes a u and four hex digits without a backslash: A is 0x41, hence u0041,
    // and n is 0x6e, hence u006e.
    EXPECT_EQ(Account().UnicodeUserName(), "u0041u006eu006e");
    EXPECT_TRUE(Account().isRavikSDK);
}

TEST_F(HostSDKControllerTest, AMismatchedReplyCallsNothing) {
    int answered = 0;
    ctrl.Login([&](SDKModel*) { ++answered; }, 4);
    // The model wants a text for userId and gets a number; in the logout reply below it is the
    // other way round, with pf sent as a text. The mapping throws before the callback is looked
    // at.
    EXPECT_THROW(ctrl.ParseLoginMsg(R"({"type":"1001","userId":5})"), ModelMapError);
    EXPECT_THROW(ctrl.ParseLogoutMsg(R"({"type":"1002","pf":"2"})"), ModelMapError);
    EXPECT_EQ(answered, 0);
    // The login's callback is still registered, so a later well-formed reply can be answered.
    EXPECT_NE(ctrl.FindCallback("1001"), nullptr);
}

// Covers both ways out of a logout reply: without a callback the model goes to listeners of the
// logout event, and with one only the callback runs.
TEST_F(HostSDKControllerTest, ALogoutWithoutCallbackIsBroadcast) {
    std::vector<int> seen;
    events::EventBus::Instance().AddListener(Common::GlobleDefines::SDK_LOGOUT_EVENT,
                                             events::Delegate<const LogoutModel*>([&](const LogoutModel* m) {
                                                 seen = {m->callBackType, m->accountType, m->pf};
                                             }));
    ctrl.ParseLogoutMsg(R"({"type":"1002","callBackType":2,"accountType":1,"pf":2})");
    EXPECT_EQ(seen, (std::vector<int>{2, 1, 2}));

    seen.clear();
    int answered = 0;
    ctrl.Logout([&](SDKModel*) { ++answered; });
    // A reply with nothing but its type is accepted too; the other fields may be missing.
    ctrl.ParseLogoutMsg(R"({"type":"1002"})");
    EXPECT_EQ(answered, 1);
    EXPECT_TRUE(seen.empty());
}

TEST_F(HostSDKControllerTest, ThePlatformTokenIsStoredBeforeItsCallback) {
    std::string seenToken;
    // Reads the account instead of the model, which makes the order visible. If the callback ran
    // before the token was stored, the second reply would still show mt.
    ctrl.AddMessageCallback("1090", [&](SDKModel*) { seenToken = Account().MorvaneToken; });
    ctrl.ParseThirdLoginCallBack(R"({"type":"1090","status":"0","pf":"2","token":"mt"})");
    ctrl.ParseThirdLoginCallBack(R"({"type":"1090","status":"0","pf":"2","token":"mt2"})");
    EXPECT_EQ(seenToken, "mt2"); // the callback stays for later replies
}

TEST_F(HostSDKControllerTest, InitialisationReportsToTheFacade) {
    int answered = 0;
    ctrl.Init([&](SDKModel*) { ++answered; });
    // A failed start leaves the facade uninitialised but still answers the callback. The callback
    // stays registered, so the successful reply that follows makes it two answers.
    ctrl.ParseInitSDKServer(R"({"type":"1000","status":"1"})");
    EXPECT_FALSE(Facade().IsInit());
    ctrl.ParseInitSDKServer(R"({"type":"1000","status":"0"})");
    EXPECT_TRUE(Facade().IsInit());
    EXPECT_EQ(answered, 2);
}

// What the player and the log see: the login's step report names the platform, the time-out
// and a failed start each hint, a failed login's reply goes to the log (its secrets masked).
TEST_F(HostSDKControllerTest, TheLoginTellsThePlayerAndTheLog) {
    engine::GameObject::Create("Notices")->AddComponent<MessageManager>();
    std::vector<std::string> hints;
    hook::Scoped<&MessageManager::CommonHint> hint([&](MessageManager*, std::string_view t) { hints.emplace_back(t); });
    std::vector<std::string> steps;
    // Telemetry reports many kinds of steps; only those of the SDKAuth tag are kept, as sub tag,
    // result and message.
    hook::Scoped<&ZtSDK::SetEvent> telemetry(
        [&](ZtSDK::eSDKNodeTag tag, int subTag, bool ok, const std::string& msg, bool, bool, int) {
            if (tag == ZtSDK::eSDKNodeTag::SDKAuth) {
                steps.push_back(std::to_string(subTag) + (ok ? " ok " : " failed ") + msg);
            }
        });
    Recorders rec;
    ctrl.Login(nullptr, 2);
    EXPECT_EQ(steps, std::vector<std::string>{"2 ok VS"});
    // 301 frames are 10.03 s, so the time-out of login type 2 has just fired and shown its hint.
    Frames(301);
    EXPECT_EQ(hints, std::vector<std::string>{"登录超时，请重试"});

    hints.clear();
    ctrl.ParseInitSDKServer(R"({"type":"1000","status":"1"})");
    EXPECT_EQ(hints, std::vector<std::string>{"初始化失败，请重试"});

    log::Capture capture;
    ctrl.Login(nullptr, 4);
    ctrl.ParseLoginMsg(R"({"type":"1001","status":"-1","userId":"u7"})");
    // 91 frames take the clock past the 3 s close of status -1. Type 4 has no time-out, so nothing
    // else can have closed the block and written the reply.
    Frames(91);
    EXPECT_TRUE(capture.Contains("u7")) << "the failed reply is logged when its block closes";
}

// A reply under another code than the login's closes that code's own block.
TEST_F(HostSDKControllerTest, AReplyOfAnotherCodeClosesItsOwnBlock) {
    Recorders rec;
    ctrl.InitSDK(); // waits under 1080
    EXPECT_EQ(rec.opened, 1);
    // No login was made, so it is the type inside the reply, 1080, that finds the block, not the
    // parser it was given to.
    ctrl.ParseLoginMsg(R"({"type":"1080"})");
    EXPECT_EQ(rec.closed, 1);
}

} // namespace
} // namespace vor::test
