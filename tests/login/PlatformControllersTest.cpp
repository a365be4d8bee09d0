// The platform pieces: the Android controller, the native tool's fallbacks and network names,
// the host lookup, and the Android file interface off and on its platform.
#include "LoginFixture.h"

#include "login/InstallLogin.h"
#include "login/sdk/AndroidController.h"
#include "login/sdk/AndroidInterface.h"
#include "login/sdk/IOSInterface.h"
#include "login/sdk/J5DeviveExterns.h"
#include "login/sdk/ReplyModels.h"
#include "net/HostLookup.h"
#include "shell/host/LoginBridge.h"

namespace vor::test {
namespace {

class PlatformControllersTest : public LoginTest {};

TEST_F(PlatformControllersTest, TheAndroidControllerWaitsWithoutTimeOut) {
    Recorders rec;
    AndroidController ctrl;
    int initAnswers = 0;
    ctrl.Init([&](SDKModel*) { ++initAnswers; });
    EXPECT_TRUE(sent.empty());
    std::vector<std::string> keys;
    for (const auto& [k, v] : CrossPlatformManager::Parsers()) {
        keys.push_back(k);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"1001", "1002", "1003"}));

    std::string user;
    ctrl.Login([&](SDKModel* m) { user = static_cast<LoginModel*>(m)->userId; });
    ctrl.Login(nullptr, 1); // the base's empty two-argument login
    ctrl.InitSDK();
    ctrl.CtrlSDKFloatingwindow(false);
    ctrl.UploadRoleInformation();
    ctrl.GetFriendList(2);
    ctrl.SwitchCount(0, 1);
    EXPECT_EQ(
        sent,
        (std::vector<std::string>{
            R"({"type":"1001"})", R"({"type":"1080"})", R"({"type":"1006","isShowFloatWindow":"False"})",
            R"({"type":1008,"roleId":"10001","roleName":"TestRole","zoneId":"1","zoneName":"TestZone","level":7,"gameName":"Vorthane"})"}));
    EXPECT_EQ(rec.opened, 0);
    EXPECT_EQ(SDKBase::TimerIndex, -1);
    Frames(400);
    CrossPlatformManager::Parsers().at("1001")(R"({"type":"1001","userId":"a1","status":"-1"})");
    EXPECT_EQ(user, "a1");
    EXPECT_EQ(Account().RavikUid, "a1");
    EXPECT_EQ(initAnswers, 0);
    EXPECT_EQ(rec.closed, 0);
}

TEST_F(PlatformControllersTest, TheToolFallsBackOffAndroidAndOnFailure) {
    const std::string tool = "com.ravik.hosttool.HostAndroidTool";
    native->answers[{tool, "getBatteryLevel"}] = int32_t{55};
    native->answers[{tool, "getNetworkStateName"}] = std::string("WiFi");
    // Off Android the native layer is never asked.
    EXPECT_EQ(SDKTools::Instance().getBatteryLevel(), 1);
    EXPECT_EQ(SDKTools::Instance().getNetworkStateName(), "UnKnown");
    EXPECT_EQ(SDKTools::Instance().getNetworkState(), SDKTools::NET_NONE);
    {
        log::Capture capture;
        EXPECT_FALSE(SDKTools::Instance().checkNotifyAuth());
        SDKTools::Instance().openThirdBox();
        EXPECT_TRUE(capture.Contains("SDKTools.checkNotifyAuth : "));
        EXPECT_TRUE(capture.Contains("SDKTools.openThirdBox : "));
    }
    EXPECT_TRUE(native->calls.empty());

    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    EXPECT_EQ(SDKTools::Instance().getBatteryLevel(), 55);
    EXPECT_EQ(SDKTools::Instance().getNetworkState(), SDKTools::NET_WIFI);
    // A failed call (no such method on this device) answers the fallback.
    native->answers.clear();
    EXPECT_EQ(SDKTools::Instance().getBatteryLevel(), 1);
    EXPECT_EQ(SDKTools::Instance().getNetworkStateName(), "UnKnown");
    native->answers[{tool, "remoteNotificationStatus"}] = int32_t{1};
    EXPECT_TRUE(SDKTools::Instance().checkNotifyAuth());
    native->answers[{tool, "remoteNotificationStatus"}] = int32_t{2};
    EXPECT_FALSE(SDKTools::Instance().checkNotifyAuth()) << "only 1 is allowed";
    native->calls.clear();
    SDKTools::Instance().openThirdBox();
    ASSERT_EQ(native->calls.size(), 1u);
    EXPECT_EQ(native->calls[0].method, "requestNotificationAuthorization");
}

TEST_F(PlatformControllersTest, NetworkNamesAreComparedExactly) {
    const std::pair<const char*, int> cases[] = {{"NotReachable", 5}, {"UnKnown", 0}, {"WiFi", 1}, {"WIFI", 1},
                                                 {"wifi", 0},         {"2G", 2},      {"3G", 3},   {"4G", 4},
                                                 {"5G", 0},           {"", 0}};
    for (const auto& [name, code] : cases) {
        EXPECT_EQ(SDKTools::NetworkCode(name), code) << name;
    }
}

TEST_F(PlatformControllersTest, HostNamesPassUnchangedAndReachTheConnection) {
    for (const char* host : {"", "login.example", "10.0.0.1"}) {
        EXPECT_EQ(SDKTools::Instance().GetHostByName(host), host);
    }
    std::vector<std::string> asked;
    hook::Scoped<&SDKTools::GetHostByName> lookup([&](SDKTools*, const std::string& h) {
        asked.push_back(h);
        return h;
    });
    int toolInits = 0;
    hook::Scoped<&SDKTools::Init> init([&](SDKTools*) { ++toolInits; });
    ASSERT_TRUE(InstallLogin());
    EXPECT_EQ(Network::HostLookup::GetHostByName("game.example"), "game.example");
    EXPECT_EQ(asked, (std::vector<std::string>{"game.example"}));
    LoginBridge::InitSDKTools();
    EXPECT_EQ(toolInits, 1);
    Network::HostLookup::SetHostByName(nullptr);
    LoginBridge::Reset();
}

TEST_F(PlatformControllersTest, TheAndroidFilesAnswerFixedValuesElsewhere) {
    EXPECT_EQ(AndroidInterface::GetFreeStorage(), INT64_MAX);
    EXPECT_FALSE(AndroidInterface::FileExist("lua", "Main.lua"));
    EXPECT_EQ(AndroidInterface::LoadFileFromStreamAssets("a"), std::nullopt);
    EXPECT_EQ(AndroidInterface::GetFileList("lua"), std::nullopt);
    const auto dest = m_root / "Persistent" / "copied" / "deep" / "file.bin";
    AndroidInterface::CopyAssetFilesToSDCard(dest.string(), "file.bin");
    EXPECT_TRUE(std::filesystem::is_directory(dest.parent_path()));
    EXPECT_FALSE(std::filesystem::exists(dest));
    EXPECT_TRUE(native->calls.empty());
    EXPECT_EQ(IOSInterface::GetFreeStorage(), 2147483647);
    EXPECT_FALSE(IOSInterface::IsOpeningLive());
    EXPECT_EQ(J5DeviveExterns::GetFreeStorage(), 0);

    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    const std::string k9 = "com.ravik.kelsyn.K9AndroidTool";
    native->answers[{k9, "FileExists"}] = true;
    native->answers[{k9, "LoadFromAssets"}] = std::vector<uint8_t>{7};
    native->answers[{k9, "CopyAssetFilesToSDCard"}] = {};
    EXPECT_TRUE(AndroidInterface::FileExist("lua", "Main.lua"));
    EXPECT_EQ(AndroidInterface::LoadFileFromStreamAssets("a"), std::vector<uint8_t>{7});
    AndroidInterface::CopyAssetFilesToSDCard(dest.string(), "file.bin");
    ASSERT_EQ(native->calls.size(), 3u);
    EXPECT_EQ(native->calls[0].args, (std::vector<native::NativeValue>{std::string("lua"), std::string("Main.lua")}));
    EXPECT_EQ(native->calls[2].method, "CopyAssetFilesToSDCard");
    EXPECT_EQ(native->calls[2].args, (std::vector<native::NativeValue>{dest.string(), std::string("file.bin")}))
        << "the destination first, then the packaged file";
    // The free storage comes from the packaged-file tool class, by its name.
    native->answers[{"com.ravik.kelsyn.K9AndroidTool", "GetHostFreeStorage"}] = int64_t{123};
    EXPECT_EQ(AndroidInterface::GetFreeStorage(), 123);
    native->answers[{"com.ravik.kelsyn.K9AndroidTool", "GetFileList"}] = std::vector<std::string>{"Main.lua"};
    EXPECT_EQ(AndroidInterface::GetFileList("lua"), (std::vector<std::string>{"Main.lua"}));
}

} // namespace
} // namespace vor::test
