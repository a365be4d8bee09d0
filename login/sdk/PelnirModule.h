#pragma once
// PelnirModule: custom event reports to the publisher's analytics service. Main thread.

#include <map>
#include <string>

namespace vor {

class PelnirModule {
public:
    PelnirModule() = delete;
    static void CustomDataRep(const std::string& eventName, const std::map<std::string, std::string>& data,
                              bool isRealTime);
};

} // namespace vor
