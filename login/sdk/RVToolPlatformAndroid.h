#pragma once
// RVToolPlatformAndroid: the device tool on Android: every operation is a static call on the
// native tool class (or the web-view class), answered unchanged. Answers that come back through
// callback adapters arrive on a native thread; they are handed to the game on the main thread in
// its next frame, through messages to the persistent object "RVToolPlatform".

#include "login/sdk/IRVTool.h"

#include <string_view>

namespace vor::com::ravik508::RVTool {

class RVToolPlatformAndroid : public IRVTool {
public:
    static constexpr std::string_view RVToolAndroid = "com.ravik508.tool.RVToolUtils";
    static constexpr std::string_view RVWebViewAndroid = "com.ravik508.tool.RVWebView";
    static constexpr std::string_view kVibratorService = "vibrator";
    // The object whose receivers run the adapters' answers.
    static constexpr std::string_view kAnswerObject = "RVToolPlatform";

    VOR_RVTOOL_OVERRIDES
};

} // namespace vor::com::ravik508::RVTool
