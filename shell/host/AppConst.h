#pragma once
// AppConst: the application's build constants and the start-up settings read once from
// "setup.xml" in the packaged content folder. It is the one holder of these values: every
// setter pushes its value into the seams of the lower layers that read it (NetSettings,
// NetworkHost, ResourceSettings), so nothing below the shell reaches up for it. Main thread.

#include "core/files/XMLParser.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vor {

class AppConst {
public:
    // Constants.
    static constexpr bool DebugMode = false;
    static constexpr int32_t kDefaultPlatormPort = 7001;
    // A deployment setting (7001 unless the deployment says otherwise).
    static int32_t PlatormPort() { return V().PlatormPort; }
    static void SetPlatormPort(int32_t value);
    static constexpr int32_t CodeVersion = 1803090000;
    static constexpr std::string_view VedioFlag = "VorthaneVedioFlag";
    static constexpr std::string_view GameDefaultObject = "Main";
    static constexpr bool IsResBundleMode = true;
    static constexpr bool IsCopyBundle = true;
    static constexpr bool LuaByteMode = false;
    static constexpr bool LuaBundleMode = false;
    static constexpr int32_t TimerInterval = 1;
    static constexpr int32_t GameFrameRate = 45;
    static constexpr std::string_view AppName = "LuaFramework";
    static constexpr int64_t DownloadSize = 102400;
    static constexpr float delayTime = 2.0f;
    static constexpr float runSpeed = 0.3f;
    // The element of "setup.xml" that carries the distribution channel and the server sets.
    static constexpr std::string_view SdkNodeName = "SDK";

    // Settings, with their values before the file is read.
    static bool isLoadSetup() { return V().isLoadSetup; }
    static bool UpdateMode() { return V().UpdateMode; }
    static void SetUpdateMode(bool value);
    static bool Encry() { return V().Encry; }
    static void SetEncry(bool value);
    static bool isABEncry() { return V().isABEncry; }
    static bool smallPackage() { return V().smallPackage; }
    static int32_t IsiOSCheckState() { return V().IsiOSCheckState; }
    static void SetIsiOSCheckState(int32_t value) { V().IsiOSCheckState = value; }
    static bool IsShowAppleIdLoginBtn() { return V().IsShowAppleIdLoginBtn; }
    static bool IsUserSDKLogin() { return V().IsUserSDKLogin; }
    static const std::string& PlatormIp() { return V().PlatormIp; }
    static void SetPlatormIp(std::string value);
    static int32_t channel() { return V().channel; }
    static const std::string& childChannel() { return V().childChannel; }
    static int32_t GameId() { return V().GameId; }
    static const std::string& show_Version() { return V().show_Version; }
    static bool IsOverrideExit() { return V().IsOverrideExit; }
    static const std::string& LogUrl() { return V().LogUrl; }
    static int32_t GameVersion() { return V().GameVersion; }
    static int64_t ResVersion() { return V().ResVersion; }
    static int32_t FightVersion() { return V().FightVersion; }
    static bool isAsyncLoad() { return V().isAsyncLoad; }
    static int32_t activeIndex() { return V().activeIndex; }
    static constexpr std::string_view m_HandleWeakNetworkConfigPath = "Config/HandleWeakNetworkConfig.txt";
    static bool isHandleWeakNetwork() { return V().m_isHandleWeakNetwork; }
    static void SetisHandleWeakNetwork(bool value);
    // The whole parsed settings document; null before a successful read.
    static const XmlParser::XMLNode* SetUpConfing() { return V().SetUpConfing.get(); }

    // Folders.
    static std::string FrameworkRoot();
    static std::string ImageCachePath();

    // Reads "setup.xml"; without isRefresh it does nothing once the file was read.
    static void InitSetupConfig(bool isRefresh);
    // Sets the weak-network switch from its file: on when the text holds "Open" anywhere.
    static void InitHandleWeakNetworkConfig();

    // Deployment settings: the platform-server address before the file is read (empty: none),
    // and the largest settings file read (a bigger one is refused with an error line).
    static void SetDefaultPlatormIp(std::string value);
    // The address asked for on the command line: it wins over "setup.xml" (empty: none).
    static void SetCommandLinePlatormIp(std::string value);
    static constexpr std::size_t kDefaultMaxSetupBytes = 1u << 20;
    static void SetMaxSetupBytes(std::size_t value) { MaxSetupBytes() = value; }
    // How long a packaged location reachable only by address may take (ms).
    static constexpr int kSetupFetchLimitMs = 4999;

    // Pushes every value into the lower layers' seams (the install step runs it once).
    static void PushToSeams();
    // Back to the values before any read (tests).
    static void Reset();
    // A data file: from the writable folder with UpdateMode, else the packaged content;
    // deciphered with Encry; none when absent or over the settings file's limit.
    static std::optional<std::vector<uint8_t>> GetBytes(std::string_view relativePath);

private:
    struct Values {
        bool isLoadSetup = false;
        bool UpdateMode = false;
        bool Encry = false;
        bool isABEncry = false;
        bool smallPackage = false;
        int32_t IsiOSCheckState = 1;
        bool IsShowAppleIdLoginBtn = true;
        bool IsUserSDKLogin = false;
        std::string PlatormIp;
        int32_t PlatormPort = kDefaultPlatormPort;
        int32_t channel = 0;
        std::string childChannel;
        int32_t GameId = 88;
        std::string show_Version;
        bool IsOverrideExit = false;
        std::string LogUrl;
        int32_t GameVersion = 0;
        int64_t ResVersion = 0;
        int32_t FightVersion = 0;
        bool isAsyncLoad = false;
        int32_t activeIndex = 0;
        bool m_isHandleWeakNetwork = true;
        std::unique_ptr<XmlParser::XMLNode> SetUpConfing;
    };
    static Values& V();
    static std::string& DefaultPlatormIp();
    static std::string& CommandLinePlatormIp();
    static std::size_t& MaxSetupBytes();

    static void ReadSetupConfig();
    static std::optional<std::vector<uint8_t>> GetSetupBytes();
};

} // namespace vor
