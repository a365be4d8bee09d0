#pragma once
// The answer of an account cancellation started through RavikTAVLO.AccountCancellation.

#include <string>

namespace vor {

class IRavikTAVLOCallback {
public:
    virtual ~IRavikTAVLOCallback() = default;
    virtual void OnSuccess(const std::string& message) = 0;
    virtual void OnFailed(int code, const std::string& message) = 0;
};

} // namespace vor
