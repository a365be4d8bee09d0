#pragma once
// LoginModule: the publisher SDK's login channels by login type, logout, the saved login, the
// login-press flags and the account-cancellation page. Main thread.

#include "platform/tavlo/TavloRecords.h"

#include <string>

namespace vor {

class LoginModule {
public:
    LoginModule() = delete;

    // A service login was started and has not settled.
    static inline bool pressLogin = false;
    // The login-press time-out is waiting.
    static inline bool handelingTimeout = false;
    static constexpr float TIME_OUT_SECOND = 15.0f;

    // 1 instant-messaging service, 2 messaging service, 3 guest, 4 QR code, 5 Apple.
    static void DoLogin(int type);
    static void Logout();
    static Tavlo::LoginRet GetLoginRecord();
    static void AccountCancellation(const std::string& openId, int platform);
    static void ResetStatics();

private:
    static void OrrinLogin();
    static void VSLogin();
    static void QRLogin();
    static void AppleLogin();
};

} // namespace vor
