#include "login/LoginDAL.h"

#include "login/sdk/SDKManager.h"
#include "messages/login.rec.h"
#include "platform/events/EventBus.h"
#include "shell/AppConst.h"

namespace vor {

void LoginDAL::C2SLoginServerCheckByService(Network::Service& service) {
    VOR_HOOK(&LoginDAL::C2SLoginServerCheckByService, service);
    vor::C2SLoginServerCheck request;
    request.cientInfo = Account::SDKManager::Instance().InitClientInfo();
    service.SendNetMessageProto(kServerCheck, &request, true, false);
}

void LoginDAL::S2CLoginServerCheck(CNetRecvMsg& msg) {
    VOR_HOOK(&LoginDAL::S2CLoginServerCheck, msg);
    std::optional<vor::S2CLoginServerCheck> reply = msg.DeSerializeProtocol<vor::S2CLoginServerCheck>();
    if (!reply) {
        return;
    }
    auto& manager = Account::SDKManager::Instance();
    manager.LoginCheckData = std::make_shared<vor::S2CLoginServerCheck>(std::move(*reply));
    const auto& data = *manager.LoginCheckData;
    auto& bus = events::EventBus::Instance();
    const std::string& redirect = data.AndroidInExamineServerUrl.value();
    if (data.isAndroidInExamine && !redirect.empty() && redirect != AppConst::PlatormIp()) {
        AppConst::SetPlatormIp(redirect);
        bus.Broadcast<std::shared_ptr<const vor::S2CLoginServerCheck>>("LG_NOTICE_CALLBACK_Android",
                                                                       manager.LoginCheckData);
        return;
    }
    bus.Broadcast<std::shared_ptr<const vor::S2CLoginServerCheck>>("LG_NOTICE_CALLBACK", manager.LoginCheckData);
}

} // namespace vor
