#pragma once
// RVToolPlatformIOS: the device tool on iOS, whose native side this client does not reach:
// fixed answers, nothing, or "not implemented".

#include "login/sdk/IRVTool.h"

namespace vor::com::ravik508::RVTool {

class RVToolPlatformIOS : public IRVTool {
public:
    VOR_RVTOOL_OVERRIDES
};

} // namespace vor::com::ravik508::RVTool
