#pragma once
// What the shell asks of the login layer above it. The login layer fills it at its install
// step; until then every call does nothing.

#include <functional>
#include <vector>

namespace vor {

struct MArea;

class LoginBridge {
public:
    // SDKTools.Init: the native device-tool bridge.
    static inline std::function<void()> SDKToolsInit;

    static void InitSDKTools() {
        if (SDKToolsInit) {
            SDKToolsInit();
        }
    }
    // LoginDAL.GetAllAreaData: the last server list (empty before one arrived).
    static inline std::function<const std::vector<MArea>&()> GetAllAreaData;

    static void Reset() {
        SDKToolsInit = nullptr;
        GetAllAreaData = nullptr;
    }
};

} // namespace vor
