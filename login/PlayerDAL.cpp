#include "login/PlayerDAL.h"

#include "login/sdk/SDKManager.h"
#include "messages/CmdCode.h"
#include "messages/login.rec.h"
#include "net/NetworkProxy.h"
#include "platform/engine/SystemInfo.h"
#include "platform/hook/Hook.h"

namespace vor {

void PlayerDAL::C2SCheckLogin(int64_t accountId, const std::string& token) {
    VOR_HOOK(&PlayerDAL::C2SCheckLogin, accountId, token);
    vor::C2SCheckLogin record;
    record.accountId = accountId;
    record.sdkLoginKey = token;
    record.deviceId = engine::SystemInfo::deviceUniqueIdentifier();
    record.client = Account::SDKManager::Instance().InitClientInfo();
    Network::NetworkProxy::Instance().SendMessage(CmdCode::GAME_CHECK_LOGIN, record, true, false);
}

} // namespace vor
