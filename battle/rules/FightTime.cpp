/*
 * Derives the battle's time values from the engine clock by applying the battle's own factors,
 * which are read on each call, so a change shows in the next value asked for.
 */
#include "battle/rules/FightTime.h"

#include <cmath>

#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

float FightTime::deltaTime() {
    VOR_HOOK(&FightTime::deltaTime);
    return engine::Time::deltaTime() * timeScale * timeMultiple;
}

float FightTime::deltaOffsetTime() {
    VOR_HOOK(&FightTime::deltaOffsetTime);
    // With a 0.02 s frame, scale 2 and offset 0.01 this gives 0.05. At scale 0 the offset is
    // dropped too, otherwise units would creep during a pause.
    return (engine::Time::deltaTime() * timeScale + (timeScale > 0.0f ? s_offsetTime : 0.0f)) * timeMultiple;
}

float FightTime::fixedDeltaTime() {
    VOR_HOOK(&FightTime::fixedDeltaTime);
    return engine::Time::fixedDeltaTime() * timeScale * timeMultiple;
}

float FightTime::smoothDeltaTime() {
    VOR_HOOK(&FightTime::smoothDeltaTime);
    return engine::Time::smoothDeltaTime() * timeScale;
}

float FightTime::unscaledDeltaTime() {
    VOR_HOOK(&FightTime::unscaledDeltaTime);
    return engine::Time::unscaledDeltaTime() * timeMultiple;
}

float FightTime::unscaledTime() {
    VOR_HOOK(&FightTime::unscaledTime);
    return engine::Time::unscaledTime() * timeScale;
}

void FightTime::SetOffsetTime(float value) {
    VOR_HOOK(&FightTime::SetOffsetTime, value);
    // The offset comes from the server's catch-up messages.
    VOR_FAIL_COND(!std::isfinite(value), "not a finite number");
    // Replaces the previous offset rather than adding to it.
    s_offsetTime = value;
}

} // namespace vor
