#pragma once
// What the shell asks of the login layer above it: the SDK façade (CrossPlatformManager), the
// device tools (SDKTools, IOSInterface), the location service (RVRange), the start-up
// telemetry (ZtSDK.SetEvent) and the server-area list (LoginDAL.GetAllAreaData). The login
// layer fills the slots at its install step; until then every call does nothing and every
// query answers false, 0 or none.

#include "shell/host/SDKModels.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vor {

class LoginBridge {
public:
    // A position of the location service: latitude and longitude.
    struct Position {
        double posx = 0.0;
        double posy = 0.0;
    };

    // SDKTools.Init: the native device-tool bridge.
    static inline std::function<void()> SDKToolsInit;
    // CrossPlatformManager.
    static inline std::function<void*()> SDKManagerInstance; // the façade object, for scripts
    static inline std::function<void(const std::string* reason)> ExitGame;
    static inline std::function<void(eTAVLOType type)> Login;
    static inline std::function<void(int32_t accountType, Account::TAVLOModel pf)> SwitchCount;
    static inline std::function<void(bool isShow)> ShowFloatWin;
    static inline std::function<void(int32_t scene, const std::string& tagName, const std::string& messageExt,
                                     const std::string& base64, int32_t length, const std::string& extra)>
        SendToVessinWithPhoto;
    static inline std::function<void(int32_t scene, const std::string& path, const std::string& text, int32_t flag)>
        SendToOrrinWithPhoto;
    static inline std::function<void(const std::string& eventName, const std::map<std::string, std::string>& data,
                                     bool realTime)>
        ReportGameEvent;
    // SDKTools and IOSInterface.
    static inline std::function<int32_t()> GetBatteryLevel;
    static inline std::function<int32_t()> GetNetworkState;
    static inline std::function<void()> OpenThirdBox;
    static inline std::function<bool()> CheckNotifyAuth;
    static inline std::function<bool()> IsOpeningLive;
    // RVRange: the handler gets the position list, or none.
    static inline std::function<void(std::function<void(std::optional<std::vector<Position>>)>)> GetLocationInfo;
    static inline std::function<void()> DelRange;
    static inline std::function<std::optional<double>(const std::vector<Position>&, const std::vector<Position>&)>
        GetDistance;
    // ZtSDK.SetEvent.
    static inline std::function<void(int32_t tag, int32_t subTag, bool state, const std::string& msg, bool authorize,
                                     bool finish, int32_t code)>
        SetEvent;
    // LoginDAL.GetAllAreaData: the ids of the server areas received, none before the list came.
    static inline std::function<std::optional<std::vector<int32_t>>()> GetAllAreaIds;

    static void InitSDKTools() {
        if (SDKToolsInit) {
            SDKToolsInit();
        }
    }
    template <class F, class... A> static void Call(const F& slot, A&&... args) {
        if (slot) {
            slot(std::forward<A>(args)...);
        }
    }
    template <class R, class F> static R Ask(const F& slot, R neutral) {
        return slot ? slot() : neutral;
    }
    static void Reset() {
        SDKToolsInit = nullptr;
        SDKManagerInstance = nullptr;
        ExitGame = nullptr;
        Login = nullptr;
        SwitchCount = nullptr;
        ShowFloatWin = nullptr;
        SendToVessinWithPhoto = nullptr;
        SendToOrrinWithPhoto = nullptr;
        ReportGameEvent = nullptr;
        GetBatteryLevel = nullptr;
        GetNetworkState = nullptr;
        OpenThirdBox = nullptr;
        CheckNotifyAuth = nullptr;
        IsOpeningLive = nullptr;
        GetLocationInfo = nullptr;
        DelRange = nullptr;
        GetDistance = nullptr;
        SetEvent = nullptr;
        GetAllAreaIds = nullptr;
    }
};

} // namespace vor
