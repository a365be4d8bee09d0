#include "login/sdk/RVAdaptNotchScreen.h"

#include "platform/engine/core/Application.h"
#include "platform/hook/Hook.h"
#include "platform/native/NativeBridge.h"
#include "shell/host/Util.h"

namespace vor {

bool RVAdaptNotchScreen::GetTool() {
    VOR_HOOK(&RVAdaptNotchScreen::GetTool);
    if (!_tool) {
        // Native classes exist only on the phone platform.
        if (engine::Application::platform() != engine::RuntimePlatform::Android) {
            Util::LogErrorForce("加载安卓工具HostAndroidTool失败:no native class " +
                                std::string(HOST_ANDROID_TOOL_CLASS) + " on this platform");
            return false;
        }
        _tool = true;
    }
    return _tool;
}

void RVAdaptNotchScreen::BeginAdaptNotchScreen() {
    VOR_HOOK(&RVAdaptNotchScreen::BeginAdaptNotchScreen);
    GetHasNotch();
}

void RVAdaptNotchScreen::GetHasNotch() {
    VOR_HOOK(&RVAdaptNotchScreen::GetHasNotch);
    if (GetTool()) {
        native::NativeBridge::CallStatic(HOST_ANDROID_TOOL_CLASS, "hasNotch");
    }
}

void RVAdaptNotchScreen::SetHasNotch(bool hasNotch) {
    VOR_HOOK(&RVAdaptNotchScreen::SetHasNotch, hasNotch);
    IsNotchPhone = hasNotch;
    if (hasNotch) {
        GetNotchScale();
    }
}

void RVAdaptNotchScreen::GetNotchScale() {
    VOR_HOOK(&RVAdaptNotchScreen::GetNotchScale);
    if (GetTool()) {
        native::NativeBridge::CallStatic(HOST_ANDROID_TOOL_CLASS, "getScale");
    }
}

void RVAdaptNotchScreen::SetNotchScale(float notchScale) {
    VOR_HOOK(&RVAdaptNotchScreen::SetNotchScale, notchScale);
    NotchScreenScale = notchScale;
}

void RVAdaptNotchScreen::Reset() {
    VOR_HOOK(&RVAdaptNotchScreen::Reset);
    IsNotchPhone = false;
    NotchScreenScale = 0.0f;
    _tool = false;
}

} // namespace vor
