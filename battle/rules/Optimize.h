#pragma once
// Frame-spreading tests (run costly per-frame work only on some frames) and the shared
// wait objects of the battle's routines, created once and handed out to every caller.
// The tests count the battle's own frames, from the frame it was built in, so which frames
// do the work does not depend on how many frames ran before the battle (a boot's loads and
// messages take a different number each run).

#include <cstdint>

#include "core/time/Routine.h"

namespace vor {

class Optimize {
public:
    // The battle being built starts its frame count at the engine's current frame, and the
    // physics steps' phase with it.
    static void StartCounting();
    // Frames since the battle was built.
    static std::int32_t frameCount();

    static bool per2Frame();
    static bool per3Frame();
    static bool per5Frame();
    // True when the frame count is a multiple of the larger of per and 1.
    static bool randomFrame(std::int32_t per);

    static const WaitForEndOfFrame& endOfFrame() { return swaitForEndOfFrame; }
    static const WaitForSeconds& waitForSeconds0_25() { return swaitForSeconds0_25; }
    static const WaitForSeconds& waitForSeconds0_5() { return swaitForSeconds0_5; }
    static const WaitForSeconds& waitForSeconds1() { return swaitForSeconds1; }

private:
    static inline std::int32_t s_firstFrame = 0;
    static inline const WaitForEndOfFrame swaitForEndOfFrame{};
    static inline const WaitForSeconds swaitForSeconds0_25{0.25f};
    static inline const WaitForSeconds swaitForSeconds0_5{0.5f};
    static inline const WaitForSeconds swaitForSeconds1{1.0f};
};

} // namespace vor
