#pragma once
// RVToolPlatform: hands out the device tool of the running platform (made on first use and
// kept: Android forwards to the native library, iOS and the desktop answer fixed values), and
// holds the answer slots that callers fill before asking. An empty slot drops the answer.
// Main thread: native answers are handed to the slots in the frame after they arrive.

#include "login/sdk/IRVTool.h"

#include <functional>
#include <memory>

namespace vor::com::ravik508::RVTool {

class RVToolPlatform {
public:
    using requestPermissionCallback = IRVTool::requestPermissionCallback;

    static IRVTool& Instance();
    // The next Instance picks the platform again (tests switch the engine's platform).
    static void Reset();

    static inline std::function<void(bool)> hasNotchCallback;
    static inline std::function<void(float)> getNotchScaleCallback;
    static inline std::function<void(int)> isEmulatorCallback;
    static inline std::function<void()> closeWebViewCallback;
    static inline std::function<void(int)> getClipboardPatternCallback;
    static inline std::function<void()> screenShotWatcherCallback;

private:
    static std::unique_ptr<IRVTool>& Current();
};

// The failure of an operation a platform does not offer: one error line naming it.
void NotImplemented(const char* classAndOperation);

} // namespace vor::com::ravik508::RVTool
