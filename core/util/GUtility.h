#pragma once
// Bit flags, game-time milliseconds, byte counts with a binary unit letter, and renderer
// colouring.

#include <cstdint>
#include <string>

#include "platform/engine/math/Color.h"

namespace vor::engine {
class Renderer;
}

namespace vor {

class GUtility {
public:
    // True when any bit of `flag` is set.
    static bool IsBit(int32_t state, int32_t flag);
    static void SetBit(int32_t& state, int32_t flag, bool value);
    static void SetBit(int32_t& state, int32_t flag);
    static void ClearBit(int32_t& state, int32_t flag);
    // Game time since start (scaled) in whole milliseconds.
    static int64_t CurrentTimeMillis();
    // "0B", "1024B", "1K", "1024K", "3M", ...
    static std::string GetUnitStr(int64_t x);
    // Gives the renderer one colour: a trail all its colours (and drops its points), a
    // particle system its start colour, any other renderer the colour property `nameId`
    // in its property block. Nothing for a missing renderer.
    static void SetRenderColor(engine::Renderer* renderer, int nameId, engine::Color color);
};

} // namespace vor
