// The device tool bridge per platform: native calls through the scripted layer on Android, the
// fixed answers of iOS and the desktop, the answer adapters, and the notched-screen sequence.
#include "LoginFixture.h"

#include "login/sdk/RVToolCallbacks.h"
#include "login/sdk/RVToolPlatformAndroid.h"
#include "login/sdk/SDKToGameManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/system/SystemInfo.h"

#include <functional>
#include <thread>

namespace vor::test {
namespace {

using namespace com::ravik508::RVTool;
using native::NativeValue;

class RVToolTest : public LoginTest {
protected:
    static IRVTool& On(engine::RuntimePlatform platform) {
        engine::Application::SetPlatform(platform);
        RVToolPlatform::Reset();
        return RVToolPlatform::Instance();
    }
};

TEST_F(RVToolTest, AndroidForwardsEachOperationToTheNativeTool) {
    const std::string tool = "com.ravik508.tool.RVToolUtils";
    struct Case {
        const char* name;
        std::function<void(IRVTool&)> call;
        std::string className;
        const char* method;
        std::vector<NativeValue> args;
        bool adapter;
    };
    const Case cases[] = {
        {"version", [](IRVTool& t) { t.RVGetSystemVersion(); }, tool, "getSystemVersion", {}, false},
        {"clipboard",
         [](IRVTool& t) { t.RVSetTextToClipboard("x"); },
         tool,
         "setTextToClipboard",
         {std::string("x")},
         false},
        {"notch", [](IRVTool& t) { t.RVHasNotch(); }, tool, "hasNotch", {}, true},
        {"scale", [](IRVTool& t) { t.RVGetNotchScale(); }, tool, "getNotchScale", {}, true},
        {"emulator", [](IRVTool& t) { t.RVIsEmulator(); }, tool, "isEmulator", {}, true},
        {"review store 1", [](IRVTool& t) { t.RVReview("1"); }, tool, "ReviewOnGooglePlay", {}, false},
        {"review other", [](IRVTool& t) { t.RVReview("2"); }, tool, "Review", {}, false},
        {"vibrate", [](IRVTool& t) { t.RVVibration(250); }, "vibrator", "vibrate", {int64_t{250}}, false},
        {"permission",
         [](IRVTool& t) { t.RVRequestPermission("a;b", nullptr); },
         tool,
         "requestPermission",
         {std::string("a;b")},
         true},
        {"gallery",
         [](IRVTool& t) {
             t.RVSaveImageToGallery(std::vector<uint8_t>{1, 2}, "f.png");
         },
         tool,
         "saveImageToGallery",
         {std::vector<uint8_t>{1, 2}, std::string("f.png")},
         false},
        {"web view",
         [](IRVTool& t) { t.RVOpenWebView("u", "t", 3); },
         std::string("com.ravik508.tool.RVWebView"),
         "OpenWebView",
         {std::string("u"), std::string("t"), int32_t{3}},
         true},
        {"loading", [](IRVTool& t) { t.RVShowLoading(5); }, tool, "showLoading", {int32_t{5}}, false},
        {"share",
         [](IRVTool& t) { t.RVShareImage("b64", "t", "c"); },
         tool,
         "shareImage",
         {std::string("b64"), std::string("t"), std::string("c")},
         false},
        {"watcher", [](IRVTool& t) { t.RVRegisterScreenShotWatcher(); }, tool, "registerScreenShotWatcher", {}, true},
    };
    IRVTool& android = On(engine::RuntimePlatform::Android);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        native->calls.clear();
        native->adapters.clear();
        c.call(android);
        ASSERT_EQ(native->calls.size(), 1u);
        EXPECT_EQ(native->calls[0].className, c.className);
        EXPECT_EQ(native->calls[0].method, c.method);
        EXPECT_EQ(native->calls[0].args, c.args);
        EXPECT_EQ(native->adapters.size(), c.adapter ? 1u : 0u);
    }
    // Answers come back unchanged; a failed call is the neutral value.
    native->answers[{tool, "getBatteryLevel"}] = int32_t{80};
    native->answers[{tool, "getVersionName"}] = std::string("1.2.3");
    EXPECT_EQ(android.RVGetBatteryLevel(), 80);
    EXPECT_EQ(android.RVGetVersionName(), "1.2.3");
    EXPECT_EQ(android.RVGetDeviceID(), std::nullopt);
}

TEST_F(RVToolTest, TheOtherPlatformsAnswerFixedValues) {
    engine::DeviceFacts facts;
    facts.operatingSystem = "Linux 6";
    facts.deviceModel = "Desk";
    facts.deviceUniqueIdentifier = "id-9";
    engine::SystemInfo::SetFacts(facts);
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    IRVTool& pc = On(engine::RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(pc.RVGetSystemVersion(), "Linux 6");
    EXPECT_EQ(pc.RVGetMobileModel(), "Desk");
    EXPECT_EQ(pc.RVGetNetworkStateName(), "4G");
    EXPECT_EQ(pc.RVGetNetworkState(), -1);
    EXPECT_EQ(pc.RVGetOperatingSystem(), 1);
    EXPECT_EQ(pc.RVGetDeviceID(), "id-9");
    EXPECT_EQ(pc.RVGetBatteryLevel(), -1);
    EXPECT_TRUE(pc.RVCheckPermission("anything"));
    {
        log::Capture capture;
        EXPECT_EQ(pc.RVGetTextFromClipboard(), std::nullopt);
        EXPECT_EQ(pc.RVGetVersionCode(), 0);
        pc.RVVibration(10);
        EXPECT_TRUE(capture.Contains("RVToolPlatformPC.RVGetTextFromClipboard : not implemented"));
        EXPECT_TRUE(capture.Contains("RVToolPlatformPC.RVGetVersionCode : not implemented"));
        EXPECT_TRUE(capture.Contains("PC平台不能使用震动", log::Level::Info));
    }

    IRVTool& ios = On(engine::RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(ios.RVGetSystemVersion(), std::nullopt);
    EXPECT_EQ(ios.RVGetNetworkState(), -1);
    EXPECT_EQ(ios.RVGetOperatingSystem(), -1);
    EXPECT_EQ(ios.RVGetClipboardChangeCount(), 0);
    EXPECT_EQ(ios.RVSaveImageToGallery({}, "f"), 1);
    log::Capture capture;
    EXPECT_FALSE(ios.RVCheckPermission("p"));
    EXPECT_TRUE(capture.Contains("RVToolPlatformIOS.RVCheckPermission : not implemented"));
    EXPECT_TRUE(native->calls.empty());
}

// The adapters answer on a native thread; the handlers run on the main thread next frame.
TEST_F(RVToolTest, AdapterAnswersReachTheSlotsOnTheMainThread) {
    IRVTool& android = On(engine::RuntimePlatform::Android);
    std::vector<std::string> got;
    const auto mainThread = std::this_thread::get_id();
    RVToolPlatform::hasNotchCallback = [&](bool v) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        got.push_back(std::string("notch ") + (v ? "yes" : "no"));
    };
    RVToolPlatform::getNotchScaleCallback = [&](float v) { got.push_back("scale " + std::to_string(v)); };
    RVToolPlatform::isEmulatorCallback = [&](int v) { got.push_back("emulator " + std::to_string(v)); };
    struct Answer {
        std::function<void()> ask;
        const char* text;
    };
    const Answer answers[] = {
        {[&] { android.RVHasNotch(); }, R"({"function":"hasNotch","status":"1"})"},
        {[&] { android.RVHasNotch(); }, R"({"function":"hasNotch","status":"true"})"},
        {[&] { android.RVGetNotchScale(); }, R"({"function":"getNotchScale","status":"0.5"})"},
        {[&] { android.RVGetNotchScale(); }, R"({"function":"getNotchScale","status":"half"})"},
        {[&] { android.RVIsEmulator(); }, R"({"function":"isEmulator","status":"1"})"},
    };
    for (const Answer& a : answers) {
        a.ask();
        auto adapter = native->adapters.back();
        std::thread([adapter, text = std::string(a.text)] { adapter->onCallback(text); }).join();
    }
    EXPECT_TRUE(got.empty());
    log::Capture capture;
    Frames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"notch yes", "notch no", "scale 0.500000", "emulator 1"}));
    EXPECT_TRUE(capture.Contains("OnGetNotchScaleCallback.onCallback : status 'half' is not a number"));

    // A permission request keeps its own handler; an empty slot drops its answer.
    std::string permission;
    android.RVRequestPermission(
        "a;b", [&](bool ok, const std::string& denied) { permission = (ok ? "granted " : "denied ") + denied; });
    native->adapters.back()->onCallback(R"({"status":false,"deniedPermissions":"a;b"})");
    RVToolPlatform::hasNotchCallback = nullptr;
    android.RVHasNotch();
    native->adapters.back()->onCallback(R"({"function":"hasNotch","status":"1"})");
    Frames(1);
    EXPECT_EQ(permission, "denied a;b");
}

TEST_F(RVToolTest, TheNotchSequenceRunsThroughTheToolMessages) {
    engine::GameObject* main = engine::GameObject::Create("Main");
    main->AddComponent<SDKToGameManager>();
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    RVAdaptNotchScreen::BeginAdaptNotchScreen();
    ASSERT_EQ(native->calls.size(), 1u);
    EXPECT_EQ(native->calls[0].className, "com.ravik508.tool.RVToolUtils");
    EXPECT_EQ(native->calls[0].method, "hasNotch");
    native::NativeBridge::SendMessageToObject("Main", "HostTooltoGameMessage",
                                              R"({"function":"hasNotch","status":"1"})");
    Frames(1);
    EXPECT_TRUE(RVAdaptNotchScreen::IsNotchPhone);
    ASSERT_EQ(native->calls.size(), 2u);
    EXPECT_EQ(native->calls[1].className, "com.ravik508.tool.RVToolUtils");
    EXPECT_EQ(native->calls[1].method, "getScale");
    native::NativeBridge::SendMessageToObject("Main", "HostTooltoGameMessage",
                                              R"({"function":"getScale","status":"0.85"})");
    Frames(1);
    EXPECT_FLOAT_EQ(RVAdaptNotchScreen::NotchScreenScale, 0.85f);
}

TEST_F(RVToolTest, WithoutTheToolClassTheDetectionIsSkipped) {
    log::Capture capture;
    RVAdaptNotchScreen::BeginAdaptNotchScreen();
    EXPECT_TRUE(capture.Contains("加载安卓工具HostAndroidTool失败:"));
    EXPECT_TRUE(native->calls.empty());
    // The next call tries again.
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    RVAdaptNotchScreen::GetHasNotch();
    EXPECT_EQ(native->calls.size(), 1u);
}


TEST_F(RVToolTest, AndroidForwardsTheOtherOperationsToo) {
    const std::string tool = "com.ravik508.tool.RVToolUtils";
    struct Case {
        const char* method;
        std::function<void(IRVTool&)> call;
        std::vector<NativeValue> args;
        std::string className;
        bool adapter;
    };
    const Case cases[] = {
        {"getMobileModel", [](IRVTool& t) { t.RVGetMobileModel(); }, {}, tool, false},
        {"getNetworkStateName", [](IRVTool& t) { t.RVGetNetworkStateName(); }, {}, tool, false},
        {"getNetworkState", [](IRVTool& t) { t.RVGetNetworkState(); }, {}, tool, false},
        {"getOperatingSystem", [](IRVTool& t) { t.RVGetOperatingSystem(); }, {}, tool, false},
        {"getDeviceID", [](IRVTool& t) { t.RVGetDeviceID(); }, {}, tool, false},
        {"getTextFromClipboard", [](IRVTool& t) { t.RVGetTextFromClipboard(); }, {}, tool, false},
        {"setFullScreen", [](IRVTool& t) { t.RVSetFullScreen(); }, {}, tool, false},
        {"getBatteryLevel", [](IRVTool& t) { t.RVGetBatteryLevel(); }, {}, tool, false},
        {"checkPermission", [](IRVTool& t) { t.RVCheckPermission("p"); }, {std::string("p")}, tool, false},
        {"OpenWebView", [](IRVTool& t) { t.RVOpenWebView("u", "t"); }, {std::string("u"), std::string("t")},
         std::string("com.ravik508.tool.RVWebView"), true},
        {"checkObbDirRW", [](IRVTool& t) { t.RVCheckObbDirRW(); }, {}, tool, false},
        {"hideLoading", [](IRVTool& t) { t.RVHideLoading(); }, {}, tool, false},
        {"showToast", [](IRVTool& t) { t.RVShowToast("hi"); }, {std::string("currentActivity"), std::string("hi")}, tool,
         false},
        {"shareText", [](IRVTool& t) { t.RVShareText("t", "c"); }, {std::string("t"), std::string("c")}, tool, false},
        {"unregisterScreenShotWatcher", [](IRVTool& t) { t.RVUnregisterScreenShotWatcher(); }, {}, tool, false},
        {"getVersionName", [](IRVTool& t) { t.RVGetVersionName(); }, {}, tool, false},
        {"getVersionCode", [](IRVTool& t) { t.RVGetVersionCode(); }, {}, tool, false},
    };
    IRVTool& android = On(engine::RuntimePlatform::Android);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        native->calls.clear();
        native->adapters.clear();
        c.call(android);
        ASSERT_EQ(native->calls.size(), 1u);
        EXPECT_EQ(native->calls[0].className, c.className);
        EXPECT_EQ(native->calls[0].method, c.method);
        EXPECT_EQ(native->calls[0].args, c.args);
        EXPECT_EQ(native->adapters.size(), c.adapter ? 1u : 0u);
    }
}

TEST_F(RVToolTest, TheDesktopNamesTheReachabilityAndOnlyLogsItsWebView) {
    IRVTool& pc = On(engine::RuntimePlatform::LinuxPlayer);
    struct Case {
        engine::NetworkReachability reach;
        const char* name;
    };
    for (const Case& c : {Case{engine::NetworkReachability::NotReachable, "NotReachable"},
                          Case{engine::NetworkReachability::ReachableViaLocalAreaNetwork, "WIFI"}}) {
        engine::Application::SetInternetReachability(c.reach);
        EXPECT_EQ(pc.RVGetNetworkStateName(), c.name);
    }
    log::Capture capture;
    pc.RVOpenWebView("u", "t");
    EXPECT_TRUE(capture.Contains("打开webview", log::Level::Info));
}

TEST_F(RVToolTest, TheWatcherAndWebViewAnswersReachTheirSlots) {
    IRVTool& android = On(engine::RuntimePlatform::Android);
    std::vector<std::string> got;
    RVToolPlatform::screenShotWatcherCallback = [&] { got.push_back("screenshot"); };
    RVToolPlatform::closeWebViewCallback = [&] { got.push_back("web view closed"); };
    android.RVRegisterScreenShotWatcher();
    native->adapters.back()->onCallback("anything");
    android.RVOpenWebView("u", "t");
    native->adapters.back()->onCallback("");
    std::string permission;
    android.RVRequestPermission("a", [&](bool ok, const std::string& denied) {
        permission = (ok ? "granted " : "denied ") + denied;
    });
    native->adapters.back()->onCallback(R"({"status":true,"deniedPermissions":""})");
    Frames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"screenshot", "web view closed"}));
    EXPECT_EQ(permission, "granted ");
    RVToolPlatform::screenShotWatcherCallback = nullptr;
    RVToolPlatform::closeWebViewCallback = nullptr;
}

} // namespace
} // namespace vor::test
