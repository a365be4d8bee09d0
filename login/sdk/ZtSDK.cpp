#include "login/sdk/ZtSDK.h"

#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

void ZtSDK::SetEvent(eSDKNodeTag tag, int32_t subTag, bool state, const std::string& msg, bool authorize, bool finish,
                     int32_t code) {
    VOR_HOOK(&ZtSDK::SetEvent, tag, subTag, state, msg, authorize, finish, code);
    log::Info("ZtSDK.SetEvent : node " + std::to_string(static_cast<int32_t>(tag)) + "/" + std::to_string(subTag) +
              (state ? " success" : " failed") + (msg.empty() ? "" : " " + msg) +
              (code != 0 ? " code " + std::to_string(code) : ""));
}

} // namespace vor
