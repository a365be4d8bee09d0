/*
 * Registers three named message receivers on its game object and forwards what they get to
 * CrossPlatformManager. Awake adds the receivers and OnDestroy removes them under the same names.
 * Each handler catches standard exceptions, so one bad message does not propagate into the message
 * dispatch.
 */
#include "login/sdk/SDKToGameManager.h"

#include "login/sdk/CrossPlatformManager.h"
#include "login/sdk/SDKLogText.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectMessages.h"
#include "platform/hook/Hook.h"
#include "shell/host/Util.h"

#include <exception>

namespace vor {

void SDKToGameManager::Awake() {
    VOR_HOOK(&SDKToGameManager::Awake, this);
    engine::GameObject* go = gameObject();
    using engine::ObjectMessages;
    // The names are the addresses that senders use, so they must match the sending side and the
    // list in OnDestroy. The lambdas capture this.
    ObjectMessages::AddReceiver(go, "RavikSDKtoGameMessage",
                                [this](const std::string& m) { RavikSDKtoGameMessage(m); });
    ObjectMessages::AddReceiver(go, "HostTooltoGameMessage",
                                [this](const std::string& m) { HostTooltoGameMessage(m); });
    ObjectMessages::AddReceiver(go, "iOSSDKSendToGame", [this](const std::string& m) { iOSSDKSendToGame(m); });
}

void SDKToGameManager::OnDestroy() {
    VOR_HOOK(&SDKToGameManager::OnDestroy, this);
    // A receiver left behind would still hold a pointer to this component after its destruction. A
    // receiver added in Awake needs its name here too.
    for (const char* method : {"RavikSDKtoGameMessage", "HostTooltoGameMessage", "iOSSDKSendToGame"}) {
        engine::ObjectMessages::RemoveReceiver(gameObject(), method);
    }
}

void SDKToGameManager::RavikSDKtoGameMessage(const std::string& msg) {
    VOR_HOOK(&SDKToGameManager::RavikSDKtoGameMessage, this, msg);
    try {
        CrossPlatformManager::Instance().RavikSDKtoGameMessage(msg);
    } catch (const std::exception& e) {
        // The text passes through MaskSdkSecrets before it reaches the log; keep that on each path
        // that logs a message.
        Util::LogErrorForce("解析sdk消息失败,msg = " + MaskSdkSecrets(msg));
        Util::LogErrorForce(std::string("解析sdk消息失败,错误是 = ") + e.what());
    }
}

void SDKToGameManager::HostTooltoGameMessage(const std::string& msg) {
    VOR_HOOK(&SDKToGameManager::HostTooltoGameMessage, this, msg);
    try {
        CrossPlatformManager::Instance().RavikHostToolSDKtoGameMessage(msg);
    } catch (const std::exception&) {
        Util::LogErrorForce("HostTool组件解析消息失败,msg = " + MaskSdkSecrets(msg));
    }
}

void SDKToGameManager::iOSSDKSendToGame(const std::string& msg) {
    VOR_HOOK(&SDKToGameManager::iOSSDKSendToGame, this, msg);
    try {
        // Shares the entry point of RavikSDKtoGameMessage; only the receiver name and the log text
        // differ.
        CrossPlatformManager::Instance().RavikSDKtoGameMessage(msg);
    } catch (const std::exception&) {
        Util::LogErrorForce("ios 解析sdk消息失败,msg = " + MaskSdkSecrets(msg));
    }
}

} // namespace vor
