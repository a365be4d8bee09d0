#pragma once
// The constants of the publisher SDK adapter. The page addresses and app identifiers are
// deployment settings (LoginSettings), read when used.

#include "login/settings/LoginSettings.h"

#include <string>

namespace vor {

struct RavikTAVLOConsts {
    static constexpr const char* TAVLO_BIG_VERSION = "V3";
    static constexpr const char* OS_FLAG = "1";
    static const std::string& ACCOUNT_CANCELLATION_WEBURL() {
        return LoginSettings::Current().accountCancellationWebUrl;
    }
    static const std::string& ACCOUNT_CANCELLATION_WEBURL_DEBUG() {
        return LoginSettings::Current().accountCancellationWebUrlDebug;
    }
    static const std::string& OrrinAppId() { return LoginSettings::Current().orrinAppId; }
    static const std::string& VSAppId() { return LoginSettings::Current().vsAppId; }
};

} // namespace vor
