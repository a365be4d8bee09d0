#pragma once
// LuaFramework.LuaValueInfo: a plain description of one script value.

#include <string>

namespace vor::LuaFramework {

struct LuaValueInfo {
    std::string name;
    std::string valueType;
    std::string valueStr;
    bool isValue = false;
};

} // namespace vor::LuaFramework
