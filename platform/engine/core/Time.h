#pragma once
// Time: frame time, driven only by Engine::Step and an injectable real clock.
//     deltaTime = step * timeScale, unscaledDeltaTime = step, time / unscaledTime add them up,
//     realtimeSinceStartup reads the real clock (seconds since the last Engine::Reset).

#include <functional>

namespace vor::engine {

class Time {
public:
    static float deltaTime();
    // deltaTime smoothed over recent frames (each frame moves it a fifth of the way to that
    // frame's deltaTime); it follows frames from the first read after an Engine::Reset.
    static float smoothDeltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    // Values outside [0, 100] are refused with an error line.
    static void SetTimeScale(float value);
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    // Game time since the last scene load.
    static float timeSinceLevelLoad();
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static int frameCount();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float value);
    // The next physics step falls one fixed step from now. A simulation that starts mid-run
    // calls it so its frames get the same physics steps whatever the frames before it took.
    static void RestartFixedSteps();
    // Above 0: frames stand for 1/captureFramerate s each however long they really take, so
    // the frame loop steps them without waiting for the real clock. 0: paced to real time.
    static int captureFramerate();
    static void SetCaptureFramerate(int value);
    // Same value as Application::targetFrameRate.
    static int targetFrameRate();
    static void SetTargetFrameRate(int value);

    // Replaces the real clock (seconds, any origin); nullptr restores the steady clock.
    static void SetRealClock(std::function<double()> clock);
};

} // namespace vor::engine
