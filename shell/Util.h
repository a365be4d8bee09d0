#pragma once
// Util: the script utility service. Only what the start-up needs of it lives here so far: the
// Lua-started flag of the call gate, the writable data folder, text decoding and the memory
// collections.

#include "platform/lua/Value.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace vor {

class Util {
public:
    // Set once the Lua game has started; calls into Lua by name are carried out only then.
    static inline bool isLuaInit = false;

    // The writable data folder, as the resource layer keeps it (persistent data + "/").
    static std::string WritePath();
    // UTF-8 text of the bytes; a leading EF BB BF is dropped only when there are more than 3 bytes.
    static std::string ToStringRemoveBom(std::span<const uint8_t> bytes);
    // Calls module.function in the Lua host with no results; nothing before the Lua game starts.
    static void CallMethod(std::string_view module, std::string_view function,
                           std::initializer_list<lua::Value> args = {});
    // Full collection of the Lua heap (the managed one has no counterpart here).
    static void ClearMemory();
    // A step of the Lua collector.
    static void ClearLuaMemory();
};

} // namespace vor
