#include "login/sdk/SDKCallRegistry.h"

#include "platform/hook/Hook.h"

#include <map>

namespace vor {

namespace {
std::map<std::string, SDKCallRegistry::Operation, std::less<>>& Operations() {
    static std::map<std::string, SDKCallRegistry::Operation, std::less<>> operations;
    return operations;
}
std::map<std::string, SDKCallRegistry::ComponentFactory, std::less<>>& Components() {
    static std::map<std::string, SDKCallRegistry::ComponentFactory, std::less<>> components;
    return components;
}
} // namespace

bool SDKCallRegistry::AddOperation(std::string_view classMethod, Operation operation) {
    VOR_HOOK(&SDKCallRegistry::AddOperation, classMethod, operation);
    Operations()[std::string(classMethod)] = std::move(operation);
    return true;
}

void SDKCallRegistry::RemoveOperation(std::string_view classMethod) {
    VOR_HOOK(&SDKCallRegistry::RemoveOperation, classMethod);
    auto& ops = Operations();
    if (auto it = ops.find(classMethod); it != ops.end()) {
        ops.erase(it);
    }
}

bool SDKCallRegistry::HasOperation(std::string_view classMethod) {
    VOR_HOOK(&SDKCallRegistry::HasOperation, classMethod);
    return Operations().find(classMethod) != Operations().end();
}

SDKCallRegistry::Result SDKCallRegistry::Call(std::string_view module, std::string_view classMethod,
                                              std::span<const std::string_view> args) {
    VOR_HOOK(&SDKCallRegistry::Call, module, classMethod, args);
    if (module != kSystemModule) {
        return Result::UnknownModule;
    }
    auto& ops = Operations();
    auto it = ops.find(classMethod);
    if (it == ops.end() || !it->second) {
        return Result::NotFound;
    }
    // A copy: the operation may replace its own registration.
    Operation op = it->second;
    op(args);
    return Result::Called;
}

bool SDKCallRegistry::HasClass(std::string_view className) {
    VOR_HOOK(&SDKCallRegistry::HasClass, className);
    const std::string prefix = std::string(className) + ".";
    for (auto it = Operations().lower_bound(prefix); it != Operations().end() && it->first.starts_with(prefix); ++it) {
        if (it->first.find('.', prefix.size()) == std::string::npos) {
            return true;
        }
    }
    return false;
}

void SDKCallRegistry::AddComponentClass(std::string_view className, ComponentFactory factory) {
    VOR_HOOK(&SDKCallRegistry::AddComponentClass, className, factory);
    Components()[std::string(className)] = std::move(factory);
}

void SDKCallRegistry::RemoveComponentClass(std::string_view className) {
    VOR_HOOK(&SDKCallRegistry::RemoveComponentClass, className);
    if (auto it = Components().find(className); it != Components().end()) {
        Components().erase(it);
    }
}

const SDKCallRegistry::ComponentFactory* SDKCallRegistry::FindComponentClass(std::string_view className) {
    VOR_HOOK(&SDKCallRegistry::FindComponentClass, className);
    auto it = Components().find(className);
    return it == Components().end() || !it->second ? nullptr : &it->second;
}

} // namespace vor
