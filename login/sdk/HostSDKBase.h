#pragma once
// Kessum.HostSDKBase: the in-process receiving end of the SDK message bridge. The game side's
// requests arrive at SendMsgToSDK and go by their "type" to one operation of the SDK
// component, found by its class name on the first message; messages for the game go out
// through CallListeners to the listeners the game registered by name. Both directions are
// bound by name only (SDKCallRegistry). Static members only. Main thread.

#include "login/sdk/IBaseComponentAchieve.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vor::Kessum {

class HostSDKBase {
public:
    HostSDKBase() = delete;

    using SDKListener = std::function<void(const std::string&)>;

    static void AddListener(std::string_view moduleName, std::string_view method);
    // Removes every entry with both names.
    static void RemoveListener(std::string_view moduleName, std::string_view method);
    static void CallListeners(const std::string& send);
    // The callback listeners; the id removes one.
    static int AddSDKListener(SDKListener listener);
    static void RemoveSDKListener(int id);
    static void CallSDKListeners(const std::string& send);
    static void SendMsgToSDK(const std::string& data);

    // Binds "Kessum.HostSDKBase.SendMsgToSDK", ".AddListener", ".RemoveListener" and
    // ".CallListeners" in the registry. `keepBound`: a name someone already bound stays theirs.
    static void RegisterNames(bool keepBound = false);
    static void UnregisterNames();
    // Back to the start of a process: no listeners, no component (tests).
    static void ResetStatics();

    static const std::vector<std::pair<std::string, std::string>>& listenerList() { return _listenerList; }
    static IBaseComponentAchieve* instanceObject() { return _instanceObject.get(); }

private:
    // Unknown module: throws. Missing class or operation: nothing, no log line.
    static void ProcessMethod(std::string_view moduleName, std::string_view method,
                              std::span<const std::string_view> args);

    static inline std::vector<std::pair<std::string, std::string>> _listenerList;
    static inline std::vector<std::pair<int, SDKListener>> mListenerAction;
    static inline int s_nextSDKListener = 1;
    static inline bool _baseCalss = false;
    static inline std::unique_ptr<IBaseComponentAchieve> _instanceObject;
};

} // namespace vor::Kessum
