#pragma once
// RVAdaptNotchScreen: asks the native tool whether the screen is notched and by how much, and
// hands the answers to the widget layout (IsNotchPhone, NotchScreenScale). The answers come back
// as device-tool replies on the object "Main", which the façade turns into SetHasNotch and
// SetNotchScale.

#include <string_view>

namespace vor {

class RVAdaptNotchScreen {
public:
    static constexpr std::string_view HOST_ANDROID_TOOL_CLASS = "com.ravik508.tool.RVToolUtils";

    // The native tool class handle, made on first use; false (with the forced error line) when
    // it cannot be made, and the next call tries again.
    static bool GetTool();
    static void BeginAdaptNotchScreen();
    static void GetHasNotch();
    static void SetHasNotch(bool hasNotch);
    static void GetNotchScale();
    static void SetNotchScale(float notchScale);

    // The widget layout's notch facts.
    static inline bool IsNotchPhone = false;
    static inline float NotchScreenScale = 0.0f;

    static void Reset();

private:
    static inline bool _tool = false;
};

} // namespace vor
