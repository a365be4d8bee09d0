#pragma once
// SDKToGameManager: the native-message receiver on the persistent object "Main". The native
// layer's replies arrive as engine messages to its three receivers, which hand them to the
// façade inside a guard: an error of the whole handling is written to the always-on log and the
// reply is dropped. Nothing per frame.

#include "platform/engine/core/Component.h"

#include <string>

namespace vor {

class SDKToGameManager : public engine::MonoBehaviour {
public:
    void RavikSDKtoGameMessage(const std::string& msg);
    void HostTooltoGameMessage(const std::string& msg);
    void iOSSDKSendToGame(const std::string& msg);

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace vor
