/*
 * Serves frame timing from the shared engine state, which the setters here also change after
 * checking or clamping some of their input. Most getters only read that state; smoothDeltaTime
 * also keeps a running average of its own, brought up to date by a frame callback it registers on
 * first use and cleared by a reset hook.
 */
#include "platform/engine/core/Time.h"

#include "platform/engine/core/EngineState.h"
#include "platform/log/Log.h"

namespace vor::engine {

namespace {

// Kept here, beside the frame loop rather than in it: a frame callback folds each frame in.
struct Smoothing {
    float value = 0.0f;
    int frame = -1;
    int callback = 0;
    bool resetHooked = false;
};

Smoothing& Smooth() {
    static Smoothing s;
    return s;
}

void FoldFrame() {
    auto& s = detail::S();
    Smoothing& m = Smooth();
    // Folds a frame at most once, so the callback and a direct read can both come here in the same
    // frame.
    if (m.frame == s.frameCount) {
        return;
    }
    // The first frame is taken whole, so the average does not climb from zero. After that, 0.010
    // meeting a 0.020 frame gives 0.012. SetFixedDeltaTime can overwrite g_deltaTime inside a
    // physics step, but not the s.deltaTime read here.
    m.value = m.frame < 0 ? s.deltaTime : m.value + (s.deltaTime - m.value) * 0.2f;
    m.frame = s.frameCount;
}

} // namespace

float Time::deltaTime() {
    return detail::g_deltaTime;
}

float Time::smoothDeltaTime() {
    Smoothing& m = Smooth();
    // The hook leaves this flag set, so it is added only once, while the callback is registered
    // again after each reset.
    if (!m.resetHooked) {
        m.resetHooked = true;
        Engine::AddResetHook([] {
            Smoothing& r = Smooth();
            r.value = 0.0f;
            r.frame = -1;
            r.callback = 0; // the reset dropped it
        });
    }
    if (m.callback == 0) {
        m.callback = Engine::AddFrameCallback(FramePhase::Routines, FoldFrame);
    }
    FoldFrame();
    return m.value;
}
float Time::unscaledDeltaTime() {
    return detail::S().unscaledDeltaTime;
}
float Time::timeScale() {
    return detail::S().timeScale;
}

void Time::SetTimeScale(float value) {
    // Written as a negated range test so that NaN is refused too.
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
    // Subtracted as doubles before narrowing, which keeps short spans precise late in a long run.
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
    auto& s = detail::S();
    s.fixedDeltaTime = value;
    // Inside a physics step deltaTime() must show the new step at once.
    if (s.inFixedStep) {
        detail::g_deltaTime = value;
    }
}

void Time::RestartFixedSteps() {
    auto& s = detail::S();
    if (s.inFixedStep) {
        log::ErrorAt("Time.RestartFixedSteps", "called from inside a physics step");
        return;
    }
    // Drops any part of a step already built up.
    s.fixedTime = s.time;
}

int Time::captureFramerate() {
    return detail::S().captureFramerate;
}
void Time::SetCaptureFramerate(int value) {
    detail::S().captureFramerate = value > 0 ? value : 0;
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
        // With a zero origin, an injected clock reading 12.5 is reported as 12.5.
        s.realOrigin = 0.0;
    } else {
        s.realClock = detail::SteadySeconds;
        s.realOrigin = detail::SteadySeconds();
    }
}

} // namespace vor::engine
