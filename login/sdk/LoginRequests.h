#pragma once
// What the account state (SDKManager) asks of the login controllers above the SDK layer: the
// game server's login check and the two ways out of a login. The login layer fills it when it is
// installed (FillLoginRequests); until then each asks nothing.

#include <cstdint>
#include <functional>
#include <string>

namespace vor::Account {

struct LoginRequests {
    static inline std::function<void(int64_t accountId, const std::string& token)> CheckLogin;
    static inline std::function<void()> Logout;
    static inline std::function<void()> DifferentLogout;

    static void Reset() {
        CheckLogin = nullptr;
        Logout = nullptr;
        DifferentLogout = nullptr;
    }
};

} // namespace vor::Account
