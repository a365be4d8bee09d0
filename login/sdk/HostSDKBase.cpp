/*
 * Routes text messages between the game and the SDK component. Incoming messages reach
 * SendMsgToSDK, which creates the component on first use, checks size and form, and picks an
 * operation by the "type" text. Outgoing messages go to two separate lists, one of names resolved
 * through SDKCallRegistry and one of callbacks removed by id. All state is static and unlocked, so
 * the calls belong on one thread.
 */
#include "login/sdk/HostSDKBase.h"

#include "login/sdk/SDKCallRegistry.h"
#include "login/sdk/SDKMessage.h"
#include "login/settings/LoginSettings.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

#include <array>
#include <stdexcept>
#include <unordered_map>

namespace vor::Kessum {

namespace {
constexpr std::string_view kComponentClass = "BaseComponentAchieve";

using Action = void (IBaseComponentAchieve::*)(const std::string&);

// Built once, on the first call. The keys are views of string literals, which live as long as the
// program, so an entry added here must not view a temporary string.
const std::unordered_map<std::string_view, Action>& DispatchTable() {
    static const std::unordered_map<std::string_view, Action> table = {
        {"1000", &IBaseComponentAchieve::InitSDKServer},  {"1001", &IBaseComponentAchieve::BeginThirdLogin},
        {"1002", &IBaseComponentAchieve::GameLogout},     {"1003", &IBaseComponentAchieve::Exit},
        {"1004", &IBaseComponentAchieve::OpenUserCenter}, {"1006", &IBaseComponentAchieve::IsShowFloatWindow},
        {"1007", &IBaseComponentAchieve::GetGameInfo},    {"1008", &IBaseComponentAchieve::SubmitPlayer},
    };
    return table;
}

// A missing argument becomes empty text, so a registry call with too few arguments still reaches
// its operation instead of reading past the span.
std::string Arg(std::span<const std::string_view> args, std::size_t i) {
    return i < args.size() ? std::string(args[i]) : std::string();
}

struct Binding {
    std::string_view name;
    SDKCallRegistry::Operation operation;
};
} // namespace

// Duplicates are kept: a pair added twice is called twice for one message, and one RemoveListener
// call takes out both.
void HostSDKBase::AddListener(std::string_view moduleName, std::string_view method) {
    VOR_HOOK(&HostSDKBase::AddListener, moduleName, method);
    _listenerList.emplace_back(moduleName, method);
}

void HostSDKBase::RemoveListener(std::string_view moduleName, std::string_view method) {
    VOR_HOOK(&HostSDKBase::RemoveListener, moduleName, method);
    std::erase_if(_listenerList, [&](const auto& e) { return e.first == moduleName && e.second == method; });
}

void HostSDKBase::CallListeners(const std::string& send) {
    VOR_HOOK(&HostSDKBase::CallListeners, send);
    // A copy: a listener may add or remove listeners.
    const auto listeners = _listenerList;
    const std::array<std::string_view, 1> args = {send};
    for (const auto& [moduleName, method] : listeners) {
        // The try block sits inside the loop, so a listener that throws is logged and the ones
        // after it still get the message.
        try {
            ProcessMethod(moduleName, method, args);
        } catch (const std::exception& e) {
            log::Error(std::string("CallListeners:") + e.what());
        }
    }
}

// Ids count up from 1 and are not reused after a removal, so a stale id cannot remove a newer
// listener until ResetStatics restarts the count.
int HostSDKBase::AddSDKListener(SDKListener listener) {
    VOR_HOOK(&HostSDKBase::AddSDKListener, std::move(listener));
    const int id = s_nextSDKListener++;
    mListenerAction.emplace_back(id, std::move(listener));
    return id;
}

void HostSDKBase::RemoveSDKListener(int id) {
    VOR_HOOK(&HostSDKBase::RemoveSDKListener, id);
    std::erase_if(mListenerAction, [id](const auto& e) { return e.first == id; });
}

void HostSDKBase::CallSDKListeners(const std::string& send) {
    VOR_HOOK(&HostSDKBase::CallSDKListeners, send);
    // Works on a copy, so a listener may change the list during the round; one removed midway is
    // still called this time.
    const auto listeners = mListenerAction;
    for (const auto& [id, listener] : listeners) {
        // Calling an empty std::function would throw std::bad_function_call.
        if (listener) {
            listener(send);
        }
    }
}

void HostSDKBase::SendMsgToSDK(const std::string& data) {
    VOR_HOOK(&HostSDKBase::SendMsgToSDK, data);
    try {
        if (!_baseCalss) {
            // Set before the lookup, so the class is searched for once. If it is not registered by
            // then, later messages fail at the next check until ResetStatics clears the flag.
            _baseCalss = true;
            if (const auto* factory = SDKCallRegistry::FindComponentClass(kComponentClass)) {
                _instanceObject = (*factory)();
            }
        }
        if (!_instanceObject) {
            throw std::runtime_error("no SDK component class " + std::string(kComponentClass));
        }
        // The size is checked before parsing, so an oversized message costs no parse. A message of
        // exactly the limit passes.
        const std::size_t limit = LoginSettings::Current().sdkMessageLimit;
        if (data.size() > limit) {
            throw std::runtime_error("a message of " + std::to_string(data.size()) + " bytes is above the limit of " +
                                     std::to_string(limit));
        }
        std::string error;
        const auto message = SDKMessage::Parse(data, &error);
        if (!message) {
            throw std::runtime_error("the message is " + error);
        }
        const auto type = message->Text("type");
        if (!type) {
            throw std::runtime_error("the message has no \"type\"");
        }
        const auto& table = DispatchTable();
        const auto it = table.find(*type);
        // Codes outside the table go to DoSpecialMsg: "1001" runs BeginThirdLogin, while "1080"
        // has no entry and takes the fallback. The operation gets the raw text, not the parsed
        // message, so it does its own reading.
        const Action action = it == table.end() ? &IBaseComponentAchieve::DoSpecialMsg : it->second;
        (_instanceObject.get()->*action)(data);
    } catch (const std::exception& e) {
        // Failures end here as a log line, so the caller gets no sign that a message was dropped.
        log::Info(std::string("HostSDKBase.SendMsgToSDK : ") + e.what());
    }
}

// Turns an unknown module into an exception, which CallListeners catches and logs for each
// listener.
void HostSDKBase::ProcessMethod(std::string_view moduleName, std::string_view method,
                                std::span<const std::string_view> args) {
    VOR_HOOK(&HostSDKBase::ProcessMethod, moduleName, method, args);
    if (SDKCallRegistry::Call(moduleName, method, args) == SDKCallRegistry::Result::UnknownModule) {
        throw std::runtime_error("no code module '" + std::string(moduleName) + "' for " + std::string(method));
    }
}

void HostSDKBase::RegisterNames(bool keepBound) {
    VOR_HOOK(&HostSDKBase::RegisterNames, keepBound);
    // The lambdas capture nothing and Arg makes owned strings, so no binding depends on the
    // caller's argument buffer after the call.
    const Binding bindings[] = {
        {"Kessum.HostSDKBase.SendMsgToSDK", [](auto args) { SendMsgToSDK(Arg(args, 0)); }},
        {"Kessum.HostSDKBase.AddListener", [](auto args) { AddListener(Arg(args, 0), Arg(args, 1)); }},
        {"Kessum.HostSDKBase.RemoveListener", [](auto args) { RemoveListener(Arg(args, 0), Arg(args, 1)); }},
        {"Kessum.HostSDKBase.CallListeners", [](auto args) { CallListeners(Arg(args, 0)); }},
    };
    for (const Binding& b : bindings) {
        if (!keepBound || !SDKCallRegistry::HasOperation(b.name)) {
            SDKCallRegistry::AddOperation(b.name, b.operation);
        }
    }
}

void HostSDKBase::UnregisterNames() {
    VOR_HOOK(&HostSDKBase::UnregisterNames);
    // These names must match the ones bound in RegisterNames, or a binding would outlast this
    // call.
    for (std::string_view name : {"Kessum.HostSDKBase.SendMsgToSDK", "Kessum.HostSDKBase.AddListener",
                                  "Kessum.HostSDKBase.RemoveListener", "Kessum.HostSDKBase.CallListeners"}) {
        SDKCallRegistry::RemoveOperation(name);
    }
}

// Clearing _baseCalss together with the component makes the next message look the class up again.
// Ids restart at 1, so ids handed out earlier must be forgotten.
void HostSDKBase::ResetStatics() {
    VOR_HOOK(&HostSDKBase::ResetStatics);
    _listenerList.clear();
    mListenerAction.clear();
    s_nextSDKListener = 1;
    _baseCalss = false;
    _instanceObject.reset();
}

} // namespace vor::Kessum
