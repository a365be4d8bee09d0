#include "login/sdk/PelnirModule.h"

#include "platform/hook/Hook.h"
#include "platform/tavlo/DapraPlatform.h"

namespace vor {

void PelnirModule::CustomDataRep(const std::string& eventName, const std::map<std::string, std::string>& data,
                                 bool isRealTime) {
    VOR_HOOK(&PelnirModule::CustomDataRep, eventName, data, isRealTime);
    Tavlo::DapraPlatform::Instance().DapraReportEvent(eventName, data, isRealTime);
}

} // namespace vor
