#include "battle/rules/Optimize.h"

#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"

namespace vor {

void Optimize::StartCounting() {
    VOR_HOOK(&Optimize::StartCounting);
    s_firstFrame = engine::Time::frameCount();
    // Which frames take one physics step and which two follows the fixed steps' phase; it
    // must start with the battle too, or contacts and per-step damage land on other frames.
    engine::Time::RestartFixedSteps();
}

std::int32_t Optimize::frameCount() {
    VOR_HOOK(&Optimize::frameCount);
    const std::int32_t now = engine::Time::frameCount();
    return now >= s_firstFrame ? now - s_firstFrame : now; // the engine was reset since
}

bool Optimize::per2Frame() {
    VOR_HOOK(&Optimize::per2Frame);
    return frameCount() % 2 == 0;
}

bool Optimize::per3Frame() {
    VOR_HOOK(&Optimize::per3Frame);
    return frameCount() % 3 == 0;
}

bool Optimize::per5Frame() {
    VOR_HOOK(&Optimize::per5Frame);
    return frameCount() % 5 == 0;
}

bool Optimize::randomFrame(std::int32_t per) {
    VOR_HOOK(&Optimize::randomFrame, per);
    return frameCount() % (per > 1 ? per : 1) == 0;
}

} // namespace vor
