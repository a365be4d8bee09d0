#pragma once
// Screen: size in pixels, dots per inch and the safe area; set by tests or the executable.

#include "platform/engine/math/Rect.h"

namespace vor::engine {

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    // The area free of notches; the whole screen unless set.
    static Rect safeArea();
    static void SetResolution(int width, int height);
    // The render size and the full-screen mode together, as the engine sets them.
    static void SetResolution(int width, int height, bool fullscreen);
    static bool fullScreen();
    static void SetFullScreen(bool value);
    static void SetDpi(float value);
    static void SetSafeArea(Rect area);
    static int sleepTimeout();
    static void SetSleepTimeout(int value);
};

} // namespace vor::engine
