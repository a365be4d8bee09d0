#pragma once
// What the shell asks of the login layer above it. The login layer fills it at its install
// step; until then every call does nothing.

#include <functional>

namespace vor {

class LoginBridge {
public:
    // SDKTools.Init: the native device-tool bridge.
    static inline std::function<void()> SDKToolsInit;

    static void InitSDKTools() {
        if (SDKToolsInit) {
            SDKToolsInit();
        }
    }
    static void Reset() { SDKToolsInit = nullptr; }
};

} // namespace vor
