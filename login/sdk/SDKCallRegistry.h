#pragma once
// The one place where the SDK bridge resolves operations by name: static operations
// ("Kessum.HostSDKBase.SendMsgToSDK", "SDKBase.RunCallBack", ...) registered by their owners at
// static initialisation under the system's code module, looked up when called. Nothing else
// resolves by name. Main thread.

#include "login/sdk/IBaseComponentAchieve.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace vor {

class SDKCallRegistry {
public:
    // The name of the system's own code module.
    static constexpr std::string_view kSystemModule = "Vorthane";

    using Operation = std::function<void(std::span<const std::string_view> args)>;
    enum class Result { Called, NotFound, UnknownModule };

    // Registers "Class.Method" in the system module; a second registration replaces the first.
    static bool AddOperation(std::string_view classMethod, Operation operation);
    static void RemoveOperation(std::string_view classMethod);
    static bool HasOperation(std::string_view classMethod);

    // Calls the operation; what it throws reaches the caller.
    static Result Call(std::string_view module, std::string_view classMethod, std::span<const std::string_view> args);
    // Whether any operation of the class is registered.
    static bool HasClass(std::string_view className);

    // SDK component classes by name, made with their no-argument constructor.
    using ComponentFactory = std::function<std::unique_ptr<Kessum::IBaseComponentAchieve>()>;
    static void AddComponentClass(std::string_view className, ComponentFactory factory);
    static void RemoveComponentClass(std::string_view className);
    // Nothing when the class is not registered.
    static const ComponentFactory* FindComponentClass(std::string_view className);
};

} // namespace vor
