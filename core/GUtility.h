#pragma once
// Bit flags, game-time milliseconds, byte counts with a binary unit letter, and renderer
// colouring.

#include <cstdint>
#include <string>

namespace vor {

class GUtility {
public:
    // True when any bit of `flag` is set.
    static bool IsBit(int32_t state, int32_t flag);
    static void SetBit(int32_t& state, int32_t flag, bool value);
    static void SetBit(int32_t& state, int32_t flag);
    static void ClearBit(int32_t& state, int32_t flag);
    // "0B", "1024B", "1K", "1024K", "3M", ...
    static std::string GetUnitStr(int64_t x);
};

} // namespace vor
