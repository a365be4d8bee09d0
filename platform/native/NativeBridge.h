#pragma once
// The bridge to the phone's native layer: static calls by class and method name with typed
// answers, messages back to named scene objects, and callback proxies that the native side
// calls from its own thread. Which native layer answers is one INativeHost, installed at
// start-up (the desktop host by default); tests install a scripted one.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vor::native {

// One argument or answer of a native call; std::monostate is "no value" (a void method).
using NativeValue =
    std::variant<std::monostate, bool, int32_t, int64_t, std::string, std::vector<uint8_t>, std::vector<std::string>>;

// A callback adapter handed to a native method ("OnRVToolCallback", "OnRVWebViewCallback").
// The native side calls onCallback on a thread of its own, once, with a JSON text.
class NativeCallbackProxy {
public:
    virtual ~NativeCallbackProxy() = default;
    virtual void onCallback(std::string text) = 0;
};

struct NativeCall {
    std::string className;
    std::string method;
    std::vector<NativeValue> args;
};

class INativeHost {
public:
    virtual ~INativeHost() = default;
    // Answers a known method; `known` false (and the neutral answer) for one this host lacks.
    virtual NativeValue CallStatic(const NativeCall& call, std::shared_ptr<NativeCallbackProxy> callback,
                                   bool& known) = 0;
};

class NativeBridge {
public:
    static INativeHost& Host();
    // nullptr puts the desktop host back.
    static void SetHost(std::unique_ptr<INativeHost> host);

    // Main thread. An unknown class or method is one error line and the neutral answer.
    static NativeValue CallStatic(std::string_view className, std::string_view method,
                                  std::vector<NativeValue> args = {},
                                  std::shared_ptr<NativeCallbackProxy> callback = nullptr);

    // The typed forms: an answer of another type is one error line and T{}.
    template <class T>
    static T CallStatic(std::string_view className, std::string_view method, std::vector<NativeValue> args = {}) {
        NativeValue v = CallStatic(className, method, std::move(args));
        if (auto* typed = std::get_if<T>(&v)) {
            return std::move(*typed);
        }
        if (!std::holds_alternative<std::monostate>(v)) {
            WrongType(className, method);
        }
        return T{};
    }

    // What the native layer does to answer through the engine: a text message to a named
    // object's receiver, delivered next frame on the main thread. Safe from any thread.
    static void SendMessageToObject(std::string_view objectName, std::string_view method, std::string text);

private:
    static void WrongType(std::string_view className, std::string_view method);
};

// The desktop host: answers as a desktop machine without the phone's plug-ins would.
//   "com.ravik508.host.RVHostSDK": init, postClientLoginParame do nothing; isDebug "1" only in
//     debug builds; sendMsgToGame hands its text unchanged to "Main"."RavikSDKtoGameMessage".
//   "com.ravik508.plugin.RVActivity": nothing.
//   "com.ravik508.plugin.RVPluginHttpDNS": initHttpDNS nothing; DapraSetDnsOpenId 0.
//   "com.ravik.hosttool.HostAndroidTool": battery 1, network "UnKnown", notifications allowed.
//   "com.ravik.kelsyn.K9AndroidTool": over the packaged content folder; paths that leave it
//     are refused.
//   "com.ravik508.tool.RVToolUtils": the desktop's system, model "PC", network by reachability,
//     no battery or network state (-1), the device id, every permission granted, no notch.
class DesktopNativeHost : public INativeHost {
public:
    NativeValue CallStatic(const NativeCall& call, std::shared_ptr<NativeCallbackProxy> callback, bool& known) override;
};

} // namespace vor::native
