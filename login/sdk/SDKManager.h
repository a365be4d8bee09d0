#pragma once
// Account.SDKManager: the account and SDK state of the run (here: the client information
// record and the last server-check reply).

#include "core/lifecycle/Singleton.h"
#include "messages/login.rec.h"

#include <memory>

namespace vor::Account {

class SDKManager : public Singleton<SDKManager> {
public:
    // Fills the client-information record from the device and the start-up settings.
    MClient InitClientInfo();
    std::shared_ptr<const S2CLoginServerCheck> LoginCheckData;
};

} // namespace vor::Account
