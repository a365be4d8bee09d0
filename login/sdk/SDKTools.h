#pragma once
// SDKTools: the native device-tool questions.

#include <string>

namespace vor {

class SDKTools {
public:
    // The address unchanged (no HTTP DNS on this host).
    static std::string GetHostByName(const std::string& host) { return host; }
};

} // namespace vor
