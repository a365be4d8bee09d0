#pragma once
// PlayerDAL: the requests that open the player's stay on a game server: the login check 20001
// with its play-time notices, the encryption settings 20005, the player data 20002 and the
// relogin 10004. Main thread.

#include "net/CNetRecvMsg.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vor {

class PlayerDAL {
public:
    static inline bool IsRequestPlayerData = false;
    static inline bool TempleteFinish = false;

    // The game-server login check: account id and login token (20001).
    static void C2SCheckLogin(int64_t accountId, const std::string& token);
    static void S2CCheckLogin(CNetRecvMsg& msg);
    static void C2SPlayerData();
    static void C2SReLogin();
    static void S2CReLogin(CNetRecvMsg& msg) { (void)msg; }
    // 20005 with an empty body; `callback` (a pending one is replaced) runs once the keys are set.
    static void C2SGetEncryptInfo(std::function<void()> callback);
    static void S2CGetEncryptInfo(CNetRecvMsg& msg);
    // The engine's local date-time ticks of a millisecond instant (see LoginDAL.GetTime).
    static std::optional<int64_t> GetTime(std::string_view timeStamp);
    // The allowed-again time written "{0}年{1}月{2}日{3}时{4}分"; empty for a bad stamp.
    static std::string FormatNextLoginTime(std::string_view timeStamp);

    static void Reset();

private:
    static inline std::function<void()> delCallback;
};

} // namespace vor
