#pragma once
// RVToolPlatformPC: the device tool on the desktop: the engine's device facts, fixed answers,
// and "not implemented" for what a desktop has no counterpart for.

#include "login/sdk/IRVTool.h"

namespace vor::com::ravik508::RVTool {

class RVToolPlatformPC : public IRVTool {
public:
    static constexpr int RV_OPERATING_SYSTEM_ANDROID = 1;
    static constexpr int RV_OPERATING_SYSTEM_IOS = 2;

    VOR_RVTOOL_OVERRIDES
};

} // namespace vor::com::ravik508::RVTool
