#include "login/sdk/SDKCallRegistry.h"

#include <map>

namespace vor {

namespace {
std::map<std::string, SDKCallRegistry::Operation, std::less<>>& Operations() {
    static std::map<std::string, SDKCallRegistry::Operation, std::less<>> operations;
    return operations;
}
} // namespace

bool SDKCallRegistry::AddOperation(std::string_view classMethod, Operation operation) {
    Operations()[std::string(classMethod)] = std::move(operation);
    return true;
}

void SDKCallRegistry::RemoveOperation(std::string_view classMethod) {
    auto& ops = Operations();
    if (auto it = ops.find(classMethod); it != ops.end()) {
        ops.erase(it);
    }
}

bool SDKCallRegistry::HasOperation(std::string_view classMethod) {
    return Operations().find(classMethod) != Operations().end();
}

SDKCallRegistry::Result SDKCallRegistry::Call(std::string_view module, std::string_view classMethod,
                                              std::span<const std::string_view> args) {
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

} // namespace vor
