#include "login/sdk/SDKManager.h"

#include "platform/engine/SystemInfo.h"
#include "shell/AppConst.h"

namespace vor::Account {

MClient SDKManager::InitClientInfo() {
    VOR_HOOK(&SDKManager::InitClientInfo, this);
    MClient client;
    client.channel = AppConst::channel();
    client.edition = AppConst::GameVersion();
    client.subchannel = AppConst::childChannel();
    client.deviceID = engine::SystemInfo::deviceUniqueIdentifier();
    return client;
}

} // namespace vor::Account
