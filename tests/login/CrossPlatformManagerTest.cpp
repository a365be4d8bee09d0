// The façade: reply routing, parser registration, forwarding with and without a controller,
// the install check and capture, the photo-share permission gate and the customer service.
#include "LoginFixture.h"

#include "login/sdk/AndroidController.h"
#include "login/sdk/HostSDKController.h"
#include "login/sdk/RVToolPlatformAndroid.h"
#include "login/sdk/RavikTAVLO.h"
#include "login/sdk/ReplyModels.h"
#include "login/sdk/SDKToGameManager.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectMessages.h"
#include "platform/lua/State.h"

namespace vor::test {
namespace {

// Adds nothing to LoginTest; it gives the tests their suite name. The blocks further down reopen
// the same unnamed namespace, so their tests belong to this same class, as googletest requires of
// one suite.
class CrossPlatformManagerTest : public LoginTest {};

// A reply has two ways to go: to the parser registered for its type, or to Lua when there is none.
// Before Init the login reply takes the second way, after it the first.
TEST_F(CrossPlatformManagerTest, RepliesGoToTheirParserOrToLua) {
    Recorders rec;
    // Before Init: no parser, so the login reply reaches Lua.
    Facade().RavikSDKtoGameMessage(R"({"type":"1001","status":"0"})");
    EXPECT_EQ(rec.lua.size(), 1u);
    Facade().Init(nullptr);
    int logins = 0;
    Facade().AddCtrlMessageCallback("1001", [&](SDKModel*) { ++logins; });
    rec.lua.clear();
    Facade().RavikSDKtoGameMessage(R"({"type":"1001","status":"0"})");
    EXPECT_EQ(logins, 1);
    EXPECT_TRUE(rec.lua.empty());

    // A number type without parser: Lua, then the block closes only when that code opened it.
    Facade().InitSdk(); // opens under 1080
    Facade().RavikSDKtoGameMessage(R"({"type":5801})");
    EXPECT_EQ(rec.closed, 0);
    Facade().RavikSDKtoGameMessage(R"({"type":1080})");
    EXPECT_EQ(rec.closed, 1);
    // No type: Lua only. Empty text: nothing.
    Facade().RavikSDKtoGameMessage(R"({"a":1})");
    Facade().RavikSDKtoGameMessage("");
    // One line for 5801, one for 1080 and one for the text without a type; the empty text adds
    // none.
    EXPECT_EQ(rec.lua.size(), 3u);
    EXPECT_EQ(rec.lua.back(), R"(HostLayerEvent.RavikSDKtoGameMessage({"a":1}))");
}

// Texts arrive by object and method name, as from the native side, and what the façade cannot
// handle ends as a log line of the receiver. The first text is valid JSON with an unusable type,
// the second is no JSON at all.
TEST_F(CrossPlatformManagerTest, AReceiverLogsWhatCannotBeHandled) {
    Recorders rec;
    engine::GameObject* main = engine::GameObject::Create("Main");
    main->AddComponent<SDKToGameManager>();
    log::Capture capture;
    const char* texts[] = {R"({"type":"abc","token":"secret"})", "not json"};
    for (const char* text : texts) {
        native::NativeBridge::SendMessageToObject("Main", "RavikSDKtoGameMessage", text);
    }
    native::NativeBridge::SendMessageToObject("Main", "HostTooltoGameMessage", "{");
    native::NativeBridge::SendMessageToObject("Main", "iOSSDKSendToGame", "{");
    Frames(1);
    // "abc" reached Lua first, then failed as a whole number.
    EXPECT_EQ(rec.lua.size(), 1u);
    EXPECT_TRUE(capture.Contains(R"(解析sdk消息失败,msg = {"type":"abc","token":"***"})"));
    // Belongs with the masked form checked above: the token's value must not appear in some other
    // log line either.
    EXPECT_FALSE(capture.Contains("secret"));
    EXPECT_TRUE(capture.Contains("解析sdk消息失败,msg = not json"));
    EXPECT_TRUE(capture.Contains("解析sdk消息失败,错误是 = "));
    EXPECT_TRUE(capture.Contains("HostTool组件解析消息失败,msg = {"));
    EXPECT_TRUE(capture.Contains("ios 解析sdk消息失败,msg = {"));
}

// Init may be repeated until the reply to 1000 reports success. The two calls before it send two
// requests but leave one parser per code; the third, made after it, sends nothing, so the count
// stays at 2.
TEST_F(CrossPlatformManagerTest, InitRegistersOneParserPerCodeUntilSuccess) {
    int stale = 0; // a parser left from before the start is dropped by it
    // The first registration for a code wins, so this parser would keep the login replies if it
    // survived. That it is not called shows that Init dropped it before registering its own.
    CrossPlatformManager::AddMessageCallback(CrossPlatformManager::eAct::Login, [&](const std::string&) { ++stale; });
    Facade().Init(nullptr);
    Facade().Init(nullptr);
    const std::vector<std::string> codes = {"1000", "1001", "1002", "1003", "1089", "1090"};
    std::vector<std::string> keys;
    for (const auto& [k, v] : CrossPlatformManager::Parsers()) {
        keys.push_back(k);
    }
    EXPECT_EQ(keys, codes);
    EXPECT_EQ(sent.size(), 2u);
    Facade().RavikSDKtoGameMessage(R"({"type":"1000","status":"0"})");
    EXPECT_TRUE(Facade().IsInit());
    Facade().Init(nullptr);
    EXPECT_EQ(sent.size(), 2u);
    // The first registration per code wins.
    int mine = 0;
    CrossPlatformManager::AddMessageCallback(CrossPlatformManager::eAct::Login, [&](const std::string&) { ++mine; });
    Facade().RavikSDKtoGameMessage(R"({"type":"1001"})");
    EXPECT_EQ(mine, 0);
    EXPECT_EQ(stale, 0);
}

// Three situations in turn: the JSON controller, a controller of another kind, and none. Without a
// controller the callback is still called, with a null model; with the JSON controller a
// one-argument login gets no answer at all.
TEST_F(CrossPlatformManagerTest, ForwardingWithAndWithoutAController) {
    int answered = 0;
    int noModel = 0;
    auto count = [&](SDKModel* m) { m ? ++answered : ++noModel; };
    // The JSON controller has no one-argument login: nothing sent, never answered.
    Facade().Login(count);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(Facade().ShowNotice(1, "699"));
    // The guest's GetFriendList sends nothing, so the single 1085 request expected below comes
    // from the second call, made as an Orrin login.
    Account().tavloModel = Account::TAVLOModel::Guest;
    Facade().GetFriendList();
    Account().tavloModel = Account::TAVLOModel::Orrin;
    Facade().GetFriendList();
    EXPECT_EQ(sent, (std::vector<std::string>{R"({"type":"1083","noticeType":"1","noticeId":"699"})",
                                              R"({"type":"1085","platform":"orrin"})"}));

    // Another controller: the JSON-only requests do nothing.
    Facade().SetController(std::make_unique<AndroidController>());
    sent.clear();
    Facade().OpenForceVerify("{}");
    Facade().SendToOrrinWithPhoto(SDKEnum::eOrrinScene::OrrinScene_Session, "f", "", 0);
    EXPECT_TRUE(sent.empty());

    Facade().SetController(nullptr);
    Facade().Login(count);
    Facade().Login(count, 1);
    Facade().Logout(count);
    Facade().ExitGame(count);
    Facade().Init(count);
    // Two logins, the logout, the exit and Init make the five calls with a null model.
    EXPECT_EQ(noModel, 5);
    EXPECT_EQ(answered, 0);
    EXPECT_FALSE(Facade().ShowNotice(1, "699"));
    Facade().InitSdk();
    EXPECT_TRUE(sent.empty());
}

// The layout values are statics and carry over from row to row, so the order matters: "1" sets the
// notch, getScale then changes the scale and leaves the notch, and an unknown function changes
// neither. For hasNotch the text "true" does not count as yes.
TEST_F(CrossPlatformManagerTest, TheNotchAnswersReachTheLayout) {
    struct Case {
        const char* text;
        bool notched;
        float scale;
    };
    const Case cases[] = {
        {R"({"function":"hasNotch","status":"0"})", false, 0.0f},
        {R"({"function":"hasNotch","status":"true"})", false, 0.0f},
        {R"({"function":"hasNotch","status":""})", false, 0.0f},
        {R"({"function":"hasNotch","status":"1"})", true, 0.0f},
        {R"({"function":"getScale","status":"0.75"})", true, 0.75f},
        {R"({"function":"other","status":"1"})", true, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Facade().RavikHostToolSDKtoGameMessage(c.text);
        EXPECT_EQ(RVAdaptNotchScreen::IsNotchPhone, c.notched);
        EXPECT_FLOAT_EQ(RVAdaptNotchScreen::NotchScreenScale, c.scale);
    }
    EXPECT_THROW(Facade().RavikHostToolSDKtoGameMessage(R"({"function":"getScale","status":"wide"})"), std::exception);
}

// An install question is answered by a later 1089 reply, so the steps pair a request with its
// reply. The Lua function writes down its arguments, and the list is compared as a whole at the
// end, which also proves that the rejected replies made no call.
TEST_F(CrossPlatformManagerTest, InstallChecksAndCaptureAnswerLua) {
    lua::State lua;
    ASSERT_TRUE(lua.DoString("calls = {} function record(...) calls[#calls + 1] = table.concat({...}, ',') end").ok);
    const lua::Function record = lua.Get("record").AsFunction();
    // Registers the parser for 1089, which the replies below need in order to reach the waiting
    // callback. It also sends the one request counted after the guest calls.
    Facade().Init(nullptr);

    // Guest login: nothing sent, the callback never called.
    Account().tavloModel = Account::TAVLOModel::Guest;
    Facade().Capture(1, 1.0f, record);
    Facade().IsInstall(record);
    EXPECT_EQ(sent.size(), 1u); // the initialisation request only

    Account().tavloModel = Account::TAVLOModel::Vessin;
    Facade().IsInstall(record);
    EXPECT_EQ(sent.back(), R"({"type":"1089","platform":"vs"})");
    Facade().RavikSDKtoGameMessage(R"({"type":"1089","isInstalled":"false"})");
    Facade().IsInstallOfPlatform(2, record);
    EXPECT_EQ(sent.back(), R"({"type":"1089","platform":"orrin"})") << "the platform asked, not the login's";
    Facade().RavikSDKtoGameMessage(R"({"type":"1089","isInstalled":"TRUE"})");
    // Any letter case reads as a boolean; any other text ends the handling without a call.
    Facade().IsInstallOfPlatform(2, record);
    Facade().RavikSDKtoGameMessage(R"({"type":"1089","isInstalled":"fALSe"})");
    for (const char* flag : {"yes", "1", ""}) {
        Facade().IsInstallOfPlatform(2, record);
        EXPECT_THROW(Facade().RavikSDKtoGameMessage(std::string(R"({"type":"1089","isInstalled":")") + flag + "\"}"),
                     ModelMapError)
            << flag;
    }
    Facade().Capture(1, 0.5f, record);
    EXPECT_THROW(Facade().RavikSDKtoGameMessage(R"({"type":"1089","isInstalled":"installed"})"), ModelMapError);

    Facade().Capture(3, 0.5f, record);
    Facade().RavikSDKtoGameMessage(R"({"type":"1089","isInstalled":"False"})");
    // Replaces the screen grab with a fixed path and three bytes. The co_return makes the lambda a
    // coroutine, and Frames(2) below gives it frames to finish before the calls are read.
    hook::Scoped<&Util::GetCapture> capture(
        [](int index, float, std::function<void(std::string, std::vector<uint8_t>)> done) -> Routine {
            done("/cache/ScreenIcon/screencapture-" + std::to_string(index) + ".png", {'P', 'N', 'G'});
            co_return;
        });
    Facade().Capture(2, 0.5f, record);
    Facade().RavikSDKtoGameMessage(R"({"type":"1089","isInstalled":"True"})");
    Frames(2);
    lua::Table calls = lua.Get("calls").AsTable();
    std::vector<std::string> got;
    for (int64_t i = 1; i <= calls.Length(); ++i) {
        got.emplace_back(calls.Get(i).AsString());
    }
    // The first three entries answer "false", "TRUE" and "fALSe". The capture without the platform
    // installed gives `0,,,-1`: no path, no data, length -1. The last holds the path, then "UE5H",
    // which is Base64 for the bytes PNG, and 4, the length of that text and not of the 3 bytes.
    EXPECT_EQ(got,
              (std::vector<std::string>{"0", "1", "0", "0,,,-1", "1,/cache/ScreenIcon/screencapture-2.png,UE5H,4"}));
}

// With both permissions refused the share is not sent and the script side gets one AccessCallback.
// The second permission is checked even though the first was refused, hence two native calls.
TEST_F(CrossPlatformManagerTest, APhotoShareNeedsBothStoragePermissions) {
    Recorders rec;
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    const std::string tool = "com.ravik508.tool.RVToolUtils";
    // Keyed by class and method, not by argument, so both permissions get the same answer; a later
    // test splits them.
    native->answers[{tool, "checkPermission"}] = false;
    Facade().SendToOrrinWithPhoto(SDKEnum::eOrrinScene::OrrinScene_Session, "f.png", "", 0);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(rec.lua, (std::vector<std::string>{"WindowsCtrl.AccessCallback(?)"}));
    ASSERT_EQ(native->calls.size(), 2u);
    EXPECT_EQ(native->calls[0].args[0], native::NativeValue(std::string("android.permission.READ_EXTERNAL_STORAGE")));
    EXPECT_EQ(native->calls[1].args[0], native::NativeValue(std::string("android.permission.WRITE_EXTERNAL_STORAGE")));
    native->answers[{tool, "checkPermission"}] = true;
    Facade().SendToOrrinWithPhoto(SDKEnum::eOrrinScene::OrrinScene_Session, "f.png", "", 0);
    EXPECT_EQ(sent,
              (std::vector<std::string>{
                  R"({"type":"5801","function":"DapraSendToOrrinWithPhoto","scene":"2","imgFilePath":"f.png"})"}));
}

// Without the login check reply there is no address and nothing is sent. Once it is there, its
// `gmUrl` goes out in a 1082 request.
TEST_F(CrossPlatformManagerTest, CustomerServiceOpensTheCheckReplysAddress) {
    Facade().LinkToCustomerServices();
    EXPECT_TRUE(sent.empty());
    Account().LoginCheckData = std::make_shared<S2CLoginServerCheck>();
    Account().LoginCheckData->gmUrl = std::string("https://gm.example/help");
    Facade().LinkToCustomerServices();
    EXPECT_EQ(sent, (std::vector<std::string>{R"({"type":"1082","browserType":0,"url":"https://gm.example/help"})"}));
}

} // namespace
} // namespace vor::test

namespace vor::test {
namespace {

// `thumbImgDataLen` is the length of the Base64 text: PNG is 3 bytes, "UE5H" 4 characters. A
// missing icon is logged and sends nothing, so `sent` ends with the one good request.
TEST_F(CrossPlatformManagerTest, AnIconShareSendsThePackagedPngAsBase64) {
    engine::Resources::AddAsset("Icons/app", std::make_unique<engine::TextAsset>("app", std::string("PNG")));
    Facade().SendToVessinForIcon("t", "d", "Icons/app", "tag", "ext");
    log::Capture capture;
    Facade().SendToVessinForIcon("t", "d", "Icons/missing", "tag", "ext");
    EXPECT_TRUE(capture.Contains("CrossPlatformManager.SendToVessinForIcon : no packaged icon 'Icons/missing'"));
    EXPECT_EQ(
        sent,
        (std::vector<std::string>{
            R"({"type":"5801","function":"DapraSendToVessin","title":"t","desc":"d","thumbImgData":"UE5H","thumbImgDataLen":4,"messageExt":"ext","mediaTagName":"tag"})"}));
}

} // namespace
} // namespace vor::test

namespace vor::test {
namespace {

TEST_F(CrossPlatformManagerTest, APhotoShareNeedsEachOfTheTwoPermissions) {
    Recorders rec;
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    std::map<std::string, bool> granted;
    // The hook answers by permission name, which allows one to be granted and the other refused.
    // `granted` is captured by reference, so the values set in the loop take effect without a new
    // hook.
    hook::Scoped<&com::ravik508::RVTool::RVToolPlatformAndroid::RVCheckPermission> check(
        [&](com::ravik508::RVTool::RVToolPlatformAndroid*, const std::string& p) { return granted[p]; });
    const std::string read = "android.permission.READ_EXTERNAL_STORAGE";
    const std::string write = "android.permission.WRITE_EXTERNAL_STORAGE";
    for (const auto& [r, w] : {std::pair{true, false}, std::pair{false, true}}) {
        granted = {{read, r}, {write, w}};
        Facade().SendToOrrinWithPhoto(SDKEnum::eOrrinScene::OrrinScene_Session, "f.png", "", 0);
    }
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(rec.lua.size(), 2u);
}

// The second InitSdk sends nothing because the first already went out. The game-centre flag is
// looked up for the current `morvaneOpenId`: false while that user is unknown, true after
// AddGameCenterUser.
TEST_F(CrossPlatformManagerTest, TheSdkStartGoesOnceAndTheGameCentreFlagIsTheUsers) {
    Facade().InitSdk();
    Facade().InitSdk();
    EXPECT_EQ(sent, (std::vector<std::string>{R"({"type":"1080"})"}));
    Account().morvaneOpenId = "me";
    EXPECT_FALSE(Facade().IsFromGameCenter());
    Account().AddGameCenterUser("me", true);
    EXPECT_TRUE(Facade().IsFromGameCenter());
}

// Both permissions go out in a single native call, joined by a semicolon. The answer comes back
// separately through the adapter's callback, and a frame is run before its log line is checked.
TEST_F(CrossPlatformManagerTest, PermissionsAreAskedTogetherAndTheAnswersLogged) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    native->calls.clear();
    Facade().ObtainPermissions();
    ASSERT_EQ(native->calls.size(), 1u);
    EXPECT_EQ(native->calls[0].args[0],
              native::NativeValue(std::string(
                  "android.permission.READ_EXTERNAL_STORAGE;android.permission.WRITE_EXTERNAL_STORAGE")));
    log::Capture capture;
    ASSERT_FALSE(native->adapters.empty());
    native->adapters.back()->onCallback(R"({"status":false,"deniedPermissions":"a;b"})");
    Frames(1);
    EXPECT_TRUE(capture.Contains("被拒权限列表分号分隔:a;b", log::Level::Info));
}

// A successful cancellation is passed on to the script with its text, while a failure is logged
// and calls no script, so `calls` holds two lines at the end.
TEST_F(CrossPlatformManagerTest, TheAccessWindowAndTheCancellationReachTheScripts) {
    std::vector<std::string> calls;
    hook::Scoped<&Util::CallMethod> call(
        [&](std::string_view module, std::string_view func, std::span<const lua::Value> args) {
            std::string line = std::string(module) + "." + std::string(func) + "(";
            for (const auto& a : args) {
                // Booleans are spelled out here, so the argument of AccessCallback can be checked
                // as true; the recorder in the permission test shows it as a question mark.
                line += a.IsString() ? std::string(a.AsString()) : (a.GetType() == lua::Type::Boolean ? (a.AsBool() ? "true" : "false") : "?");
            }
            calls.push_back(line + ")");
            lua::Results answered;
            answered.ok = true;
            return answered;
        });
    Facade().OpenWindow();
    std::shared_ptr<IRavikTAVLOCallback> callback;
    // Keeps the callback instead of starting a cancellation, so the test can play both outcomes on
    // it.
    hook::Scoped<&RavikTAVLO::AccountCancellation> cancel(
        [&](std::shared_ptr<IRavikTAVLOCallback> cb) { callback = std::move(cb); });
    Facade().DoAccountCannellation();
    ASSERT_TRUE(callback);
    callback->OnSuccess("gone");
    log::Capture capture;
    callback->OnFailed(7, "busy");
    EXPECT_EQ(calls, (std::vector<std::string>{"WindowsCtrl.AccessCallback(true)", "SettingSystemCtrl.SuccessfulCancel(gone)"}));
    EXPECT_TRUE(capture.Contains("账号注销失败，错误码：7 错误信息：busy", log::Level::Info));
}

} // namespace
} // namespace vor::test
