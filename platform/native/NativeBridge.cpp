/*
 * Holds the one installed native host and routes static calls to it, turning a call the host does
 * not know into an error line and an empty value. Messages to scene objects bypass the host and go
 * to the engine's queue.
 */
#include "platform/native/NativeBridge.h"

#include "platform/engine/core/ObjectMessages.h"
#include "platform/log/Log.h"

namespace vor::native {

namespace {
// Built on first use, so a call made during static initialisation already finds a desktop host.
std::unique_ptr<INativeHost>& TheHost() {
    static std::unique_ptr<INativeHost> host = std::make_unique<DesktopNativeHost>();
    return host;
}
} // namespace

INativeHost& NativeBridge::Host() {
    return *TheHost();
}

// The previous host is destroyed here, so a reference obtained earlier from Host() must not be
// used afterwards.
void NativeBridge::SetHost(std::unique_ptr<INativeHost> host) {
    TheHost() = host ? std::move(host) : std::make_unique<DesktopNativeHost>();
}

NativeValue NativeBridge::CallStatic(std::string_view className, std::string_view method, std::vector<NativeValue> args,
                                     std::shared_ptr<NativeCallbackProxy> callback) {
    NativeCall call{std::string(className), std::string(method), std::move(args)};
    // Starts false: a host that never touches the flag is treated as lacking the method, and its
    // answer is discarded.
    bool known = false;
    NativeValue answer = Host().CallStatic(call, std::move(callback), known);
    if (!known) {
        log::ErrorAt("NativeBridge.CallStatic", "no native method " + call.className + "." + call.method);
        return {};
    }
    return answer;
}

void NativeBridge::SendMessageToObject(std::string_view objectName, std::string_view method, std::string text) {
    engine::ObjectMessages::Post(objectName, method, std::move(text));
}

void NativeBridge::WrongType(std::string_view className, std::string_view method) {
    log::ErrorAt("NativeBridge.CallStatic",
                 "answer of " + std::string(className) + "." + std::string(method) + " has another type");
}

} // namespace vor::native
