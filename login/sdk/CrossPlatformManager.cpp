#include "login/sdk/CrossPlatformManager.h"

#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

void CrossPlatformManager::ShowNotice(int32_t type, const std::string& code) {
    VOR_HOOK(&CrossPlatformManager::ShowNotice, type, code);
    log::Info("CrossPlatformManager.ShowNotice : " + std::to_string(type) + " " + code);
}

} // namespace vor
