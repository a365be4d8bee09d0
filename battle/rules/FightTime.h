#pragma once
// The battle clock: every simulation step of the battle measures time through it, so that
// pausing, slowing, speeding up and the server's catch-up apply everywhere at once.

namespace vor {

class FightTime {
public:
    // 0 pauses the battle, 1 is normal, others slow it down or speed it up.
    static inline float timeScale = 1.0f;
    // 0 while the watcher of a replayed battle has paused it, else 1.
    static inline float timeMultiple = 1.0f;

    // Engine frame time x timeScale x timeMultiple.
    static float deltaTime();
    // (Engine frame time x timeScale + the offset while not paused) x timeMultiple: movement.
    static float deltaOffsetTime();
    static float fixedDeltaTime();
    // Engine smoothed frame time x timeScale (no timeMultiple).
    static float smoothDeltaTime();
    // Engine unscaled frame time x timeMultiple (no timeScale).
    static float unscaledDeltaTime();
    // Engine unscaled time since start-up x timeScale (no timeMultiple).
    static float unscaledTime();

    // The server's catch-up offset; a value that is not finite is refused with an error
    // line and the old offset kept.
    static float offsetTime() { return s_offsetTime; }
    static void SetOffsetTime(float value);

private:
    static inline float s_offsetTime = 0.0f;
};

} // namespace vor
