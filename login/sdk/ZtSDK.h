#pragma once
// ZtSDK: the start-up telemetry reporter (here: the step nodes, written to the engine log).

#include <cstdint>
#include <string>

namespace vor {

class ZtSDK {
public:
    enum class eSDKNodeTag : int32_t {
        None = -2,
        SDKLoad = -1,
        Lauch = 0,
        InitGame = 1,
        UnZipData = 2,
        CheckUpdate = 3,
        ResUpdate = 4,
        SDKAuth = 5,
        LoginGame = 6,
        MainScene = 7,
    };
    static void SetEvent(eSDKNodeTag tag, int32_t subTag, bool state, const std::string& msg, bool authorize = false,
                         bool finish = false, int32_t code = 0);
};

} // namespace vor
