#pragma once
// SDKTools: asks the maker's native tool class for the battery level, the network type and the
// notification permission, and passes server host names through (no lookup). The tool handle is
// made only on the phone platform; elsewhere, and whenever a native call fails, the fallbacks
// answer. Main thread.

#include "core/lifecycle/Singleton.h"

#include <string>
#include <string_view>

namespace vor {

class SDKTools : public Singleton<SDKTools> {
public:
    static constexpr std::string_view kToolClass = "com.ravik.hosttool.HostAndroidTool";
    static constexpr int NET_NONE = 0;
    static constexpr int NET_WIFI = 1;
    static constexpr int NET_2G = 2;
    static constexpr int NET_3G = 3;
    static constexpr int NET_4G = 4;
    static constexpr int NET_NotReachable = 5;

    SDKTools() = default;
    SDKTools(const SDKTools&) = delete;
    SDKTools& operator=(const SDKTools&) = delete;

    void Init();
    int getBatteryLevel();
    std::string getNetworkStateName();
    int getNetworkState();
    // These two let a failure through: nothing happens, false, and an error line.
    void openThirdBox();
    bool checkNotifyAuth();
    std::string GetHostByName(const std::string& domain);

    // The network type code of a name, compared exactly.
    static int NetworkCode(std::string_view name);
    bool hasTool() const { return m_hasTool; }
    void Reset() { m_hasTool = false; }

private:
    bool m_hasTool = false;
};

} // namespace vor
