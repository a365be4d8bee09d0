/*
 * Lets callers skip work on some frames: each test holds when the engine's frame count divides
 * evenly by its period.
 */
#include "battle/core/Optimize.h"

#include "platform/engine/Time.h"
#include "platform/hook/Hook.h"

namespace vor {

bool Optimize::per2Frame() {
    VOR_HOOK(&Optimize::per2Frame);
    return engine::Time::frameCount() % 2 == 0;
}

bool Optimize::per3Frame() {
    VOR_HOOK(&Optimize::per3Frame);
    return engine::Time::frameCount() % 3 == 0;
}

bool Optimize::per5Frame() {
    VOR_HOOK(&Optimize::per5Frame);
    return engine::Time::frameCount() % 5 == 0;
}

bool Optimize::randomFrame(std::int32_t per) {
    VOR_HOOK(&Optimize::randomFrame, per);
    // Zero and negative periods become 1, so the remainder never divides by zero.
    return engine::Time::frameCount() % (per > 1 ? per : 1) == 0;
}

} // namespace vor
