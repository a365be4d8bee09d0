/*
 * Passes web page requests to the platform SDK singleton, where the optional type text picks the
 * overload of the open call and an empty address ends the request early.
 */
#include "login/sdk/ExplorerModule.h"

#include "platform/hook/Hook.h"
#include "platform/tavlo/DapraPlatform.h"

namespace vor {

void ExplorerModule::OpenExplorer(const std::string& address, const std::optional<std::string>& type) {
    VOR_HOOK(&ExplorerModule::OpenExplorer, address, type);
    if (address.empty()) {
        return;
    }
    auto& sdk = Tavlo::DapraPlatform::Instance();
    // The absent case is tested first, because dereferencing an empty optional is undefined.
    if (!type || *type == "0") {
        sdk.DapraOpenUrl(address, "v2");
    } else if (*type == "1") {
        sdk.DapraOpenUrl(address, 1, "v2");
    } else if (*type == "2") {
        sdk.DapraOpenUrl(address, 2, "v2");
    }
}

void ExplorerModule::OpenFullScreenWebViewWithJson(const std::string& json) {
    VOR_HOOK(&ExplorerModule::OpenFullScreenWebViewWithJson, json);
    Tavlo::DapraPlatform::Instance().DapraOpenFullScreenWebViewWithJson(json);
}

} // namespace vor
