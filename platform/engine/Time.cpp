/*
 * Reads and sets the clock values held in the shared engine state; nothing here advances them.
 * Real time is the exception: it is worked out at each call from a replaceable clock and its
 * origin.
 */
#include "platform/engine/Time.h"

#include "platform/engine/EngineState.h"
#include "platform/log/Log.h"

namespace vor::engine {

float Time::deltaTime() {
    return detail::S().deltaTime;
}
float Time::unscaledDeltaTime() {
    return detail::S().unscaledDeltaTime;
}
float Time::timeScale() {
    return detail::S().timeScale;
}

void Time::SetTimeScale(float value) {
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too; 0
    // and 100 are accepted.
    if (!(value >= 0.0f && value <= 100.0f)) {
        log::ErrorAt("Time.SetTimeScale", "the time scale must lie in [0, 100]");
        return;
    }
    detail::S().timeScale = value;
}

float Time::time() {
    return static_cast<float>(detail::S().time);
}
double Time::timeAsDouble() {
    return detail::S().time;
}
float Time::unscaledTime() {
    return static_cast<float>(detail::S().unscaledTime);
}
double Time::unscaledTimeAsDouble() {
    return detail::S().unscaledTime;
}
float Time::timeSinceLevelLoad() {
    auto& s = detail::S();
    // Subtracted before narrowing: near 1,000,000 s a float moves in steps of 0.0625 s, too coarse
    // for short spans.
    return static_cast<float>(s.time - s.levelLoadTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(realtimeSinceStartupAsDouble());
}
double Time::realtimeSinceStartupAsDouble() {
    auto& s = detail::S();
    return s.realClock() - s.realOrigin;
}
int Time::frameCount() {
    return detail::S().frameCount;
}
float Time::fixedDeltaTime() {
    return detail::S().fixedDeltaTime;
}

void Time::SetFixedDeltaTime(float value) {
    if (!(value > 0.0f)) {
        log::ErrorAt("Time.SetFixedDeltaTime", "the fixed step must be positive");
        return;
    }
    detail::S().fixedDeltaTime = value;
}

int Time::targetFrameRate() {
    return detail::S().targetFrameRate;
}
void Time::SetTargetFrameRate(int value) {
    detail::S().targetFrameRate = value;
}

void Time::SetRealClock(std::function<double()> clock) {
    auto& s = detail::S();
    if (clock) {
        s.realClock = std::move(clock);
        // An injected clock is taken as it reads: 12.5 from it means 12.5 s since startup.
        s.realOrigin = 0.0;
    } else {
        // An empty function restores the steady clock, and real time starts again from about 0.
        s.realClock = detail::SteadySeconds;
        s.realOrigin = detail::SteadySeconds();
    }
}

} // namespace vor::engine
