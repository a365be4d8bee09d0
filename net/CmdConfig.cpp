/*
 * Exposes two free command checks as hooked static methods.
 */
#include "net/CmdConfig.h"

#include "messages/CmdCode.h"
#include "platform/hook/Hook.h"

namespace vor::Network {

bool CmdConfig::IsUncacheClientCmd(int32_t cmd) {
    VOR_HOOK(&CmdConfig::IsUncacheClientCmd, cmd);
    // The vor:: qualifier is needed: unqualified, the name would find this method and recurse.
    return vor::IsUncacheClientCmd(cmd);
}

bool CmdConfig::IsUncacheServerCmd(int32_t cmd) {
    VOR_HOOK(&CmdConfig::IsUncacheServerCmd, cmd);
    return vor::IsUncacheServerCmd(cmd);
}

} // namespace vor::Network
