// Util: the login services of the script toolbox (logout request, login-type names, the
// review-check switch).
#include "core/framework/GlobleDefines.h"
#include "platform/events/EventBus.h"
#include "platform/hook/Hook.h"
#include "shell/host/AppConst.h"
#include "shell/host/GStatus.h"
#include "shell/host/SDKModels.h"
#include "shell/host/Util.h"

namespace vor {

void Util::LoginOut() {
    VOR_HOOK(&Util::LoginOut);
    Manager::IsFromHomeOut() = true;
    const LogoutModel model;
    events::EventBus::Instance().Broadcast<const LogoutModel*>(Common::GlobleDefines::SDK_LOGOUT_EVENT, &model);
}

std::string Util::GetTavloTypeDesc(int32_t type) {
    VOR_HOOK(&Util::GetTavloTypeDesc, type);
    switch (type) {
    case 1:
        return "Orrin";
    case 2:
        return "VS";
    case 3:
        return "Guest";
    case 4:
        return "QRCode";
    case 5:
        return "AppleId";
    default:
        return "Second";
    }
}

bool Util::IsiOSCheck() {
    VOR_HOOK(&Util::IsiOSCheck);
    const int32_t state = AppConst::IsiOSCheckState();
    return state == 0 || state == -1;
}

} // namespace vor
