/*
 * Chooses one device tool for the running platform and keeps it until Reset. Current() owns it,
 * Instance() fills it on demand, and Reset() empties it along with the answer slots.
 */
#include "login/sdk/RVToolPlatform.h"

#include "login/sdk/RVToolPlatformAndroid.h"
#include "login/sdk/RVToolPlatformIOS.h"
#include "login/sdk/RVToolPlatformPC.h"
#include "platform/engine/core/Application.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor::com::ravik508::RVTool {

std::unique_ptr<IRVTool>& RVToolPlatform::Current() {
    VOR_HOOK(&RVToolPlatform::Current);
    static std::unique_ptr<IRVTool> tool;
    return tool;
}

IRVTool& RVToolPlatform::Instance() {
    VOR_HOOK(&RVToolPlatform::Instance);
    auto& tool = Current();
    if (!tool) {
        switch (engine::Application::platform()) {
        case engine::RuntimePlatform::Android:
            tool = std::make_unique<RVToolPlatformAndroid>();
            break;
        case engine::RuntimePlatform::IPhonePlayer:
            tool = std::make_unique<RVToolPlatformIOS>();
            break;
        // Platforms other than Android and iOS, the editor included, get the desktop tool, so the
        // pointer is never null at the return.
        default:
            tool = std::make_unique<RVToolPlatformPC>();
            break;
        }
    }
    return *tool;
}

void RVToolPlatform::Reset() {
    VOR_HOOK(&RVToolPlatform::Reset);
    // Destroys the tool, so references taken from Instance() earlier are no longer valid. With the
    // slots cleared as well, an answer still on its way is dropped.
    Current().reset();
    hasNotchCallback = nullptr;
    getNotchScaleCallback = nullptr;
    isEmulatorCallback = nullptr;
    closeWebViewCallback = nullptr;
    getClipboardPatternCallback = nullptr;
    screenShotWatcherCallback = nullptr;
}

void NotImplemented(const char* classAndOperation) {
    log::ErrorAt(classAndOperation, "not implemented");
}

} // namespace vor::com::ravik508::RVTool
