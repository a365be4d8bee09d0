#pragma once
// The platform's pressure touch. This system's phones report no support: Init, Release and
// Shake do nothing and no pressure event arrives; the callback contract is kept for a
// platform that has it (pressure as a fraction of the maximum, on the main thread).

#include <functional>

namespace vor {

class ForceTouch {
public:
    using touch_event_callback_delegate = std::function<void(float xPercent, float yPercent, float forcePercent)>;

    static inline touch_event_callback_delegate touchEventCallback;

    static bool Is3DTouchEnabled();
    static void Init();
    static void Release();
    static void Shake();
};

} // namespace vor
