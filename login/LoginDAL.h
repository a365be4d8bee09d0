#pragma once
// The server check pair (command 10003) of the login requests.

#include "net/CNetRecvMsg.h"
#include "net/Service.h"

namespace vor {

class LoginDAL {
public:
    static constexpr uint32_t kServerCheck = 10003;
    // Sends C2SLoginServerCheck with the client information over that connection.
    static void C2SLoginServerCheckByService(Network::Service& service);
    // Stores the reply in Account.SDKManager.LoginCheckData and broadcasts
    // "LG_NOTICE_CALLBACK" (or "LG_NOTICE_CALLBACK_Android" with a review redirect).
    static void S2CLoginServerCheck(CNetRecvMsg& msg);
};

} // namespace vor
