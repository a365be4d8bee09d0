#pragma once
// Reading callback arguments of the interface bindings.

#include <optional>
#include <string>

#include "platform/log/Log.h"
#include "platform/lua/Value.h"

namespace vor {

// The function in `v`: nullopt (after one error line) for anything but a function or nil; an
// empty function for nil.
inline std::optional<lua::Function> CallbackOf(const lua::Value& v, const char* where) {
    if (v.IsNil()) {
        return lua::Function();
    }
    if (v.GetType() == lua::Type::Function) {
        return v.AsFunction();
    }
    log::ErrorAt(where, "expected a function, got " + std::string(v.TypeName()));
    return std::nullopt;
}

} // namespace vor
