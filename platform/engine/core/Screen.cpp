/*
 * Reads and writes the screen values held in the shared engine state; nothing here calls into a
 * window or display. Sizes must be positive, and a rejected size leaves the old values in place.
 */
#include "platform/engine/core/Screen.h"

#include "platform/engine/core/EngineState.h"
#include "platform/log/Log.h"

namespace vor::engine {

int Screen::width() {
    return detail::S().screenWidth;
}
int Screen::height() {
    return detail::S().screenHeight;
}
float Screen::dpi() {
    return detail::S().dpi;
}

// Without an explicit area the result follows the current size: 1920 by 1080 gives {0, 0, 1920,
// 1080}.
Rect Screen::safeArea() {
    auto& s = detail::S();
    if (s.safeAreaSet) {
        return s.safeArea;
    }
    return {0.0f, 0.0f, static_cast<float>(s.screenWidth), static_cast<float>(s.screenHeight)};
}

void Screen::SetResolution(int width, int height) {
    if (width <= 0 || height <= 0) {
        log::ErrorAt("Screen.SetResolution", "width and height must be positive");
        return;
    }
    detail::S().screenWidth = width;
    detail::S().screenHeight = height;
}

void Screen::SetResolution(int width, int height, bool fullscreen) {
    // Checked here as well, because the call below cannot report a refusal and the full-screen
    // flag must not change without the size.
    if (width <= 0 || height <= 0) {
        log::ErrorAt("Screen.SetResolution", "width and height must be positive");
        return;
    }
    SetResolution(width, height);
    detail::S().fullScreen = fullscreen;
}

bool Screen::fullScreen() {
    return detail::S().fullScreen;
}
void Screen::SetFullScreen(bool value) {
    detail::S().fullScreen = value;
}

void Screen::SetDpi(float value) {
    detail::S().dpi = value;
}

// Once set, the area no longer follows SetResolution.
void Screen::SetSafeArea(Rect area) {
    detail::S().safeArea = area;
    detail::S().safeAreaSet = true;
}

int Screen::sleepTimeout() {
    return detail::S().sleepTimeout;
}
void Screen::SetSleepTimeout(int value) {
    detail::S().sleepTimeout = value;
}

} // namespace vor::engine
