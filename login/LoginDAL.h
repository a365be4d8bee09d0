#pragma once
// LoginDAL: the requests to the login server (server check 10003, login 10001, server list
// 10002) and the handlers of its replies and notices (10008, 10010, 10011, 10014). Replies
// become login events on the typed event bus, values of the SDK manager and message boxes.
// Main thread.

#include "net/CNetRecvMsg.h"
#include "net/Service.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vor {

struct MArea;

class LoginDAL {
public:
    static constexpr uint32_t kServerCheck = 10003;

    // The `edition` of the server-list request.
    static inline int32_t edition = 1;

    static void C2SLoginServerCheck();
    // Sends C2SLoginServerCheck with the client information over that connection.
    static void C2SLoginServerCheckByService(Network::Service& service);
    // Review mode redirects the login server (a checked address only) and broadcasts
    // "LG_NOTICE_CALLBACK_Android"; otherwise the reply is stored for the SDK manager, the
    // server list's end id is taken and "LG_NOTICE_CALLBACK" broadcast. False when the body
    // does not decode: nothing is stored or broadcast, and the caller goes on waiting.
    static bool S2CLoginServerCheck(CNetRecvMsg& msg);

    static void C2SLogin(const std::string& account, const std::string& password);
    static void S2CLogin(CNetRecvMsg& msg);
    static void C2SAreaList(int32_t startId, int32_t endId);
    static void S2CAreaList(CNetRecvMsg& msg);
    static void S2CNoticeArea(CNetRecvMsg& msg);
    static void S2CNoticeRealName(CNetRecvMsg& msg);
    static void S2CQeltAntiAddictionTip(CNetRecvMsg& msg);
    static void S2CQeltForceVerify(CNetRecvMsg& msg);
    static void S2CAntiAddictionKickOut(CNetRecvMsg& msg) { (void)msg; }

    static const std::vector<MArea>& GetAllAreaData();
    // The engine's date-time ticks of the local time at 1970-01-01 00:00 plus `timeStamp`
    // milliseconds (the text with "0000" appended, read as ticks); nothing for a text that
    // is not a number or would overflow.
    static std::optional<int64_t> GetTime(std::string_view timeStamp);

    // The account of the last login request (the password is wiped once saved).
    static const std::string& account();
    static bool HasPendingPassword();
    // Wipes the password held for the reply (the login step's exit).
    static void WipePassword();
    // Tests: the state of a fresh run.
    static void Reset();
};

} // namespace vor
