#pragma once
// Input: touches, mouse, keys and named axes, as the engine reports them to a frame.
//
// Tests (and the executable) inject a scripted feed; what is injected takes effect in the
// next frame, so "went down this frame" reads exactly like the engine's:
//     Input::SetTouches({{.fingerId = 0, .position = {10, 10}, .phase = TouchPhase::Began}});
//     Input::SetMouseButton(0, true);
//     Engine::Step(0.016f);   // inside this frame: touchCount() == 1, GetMouseButtonDown(0)
// Touches, buttons, keys, the mouse position and axes keep their injected values until
// changed; the scroll-wheel movement lasts one frame.

#include <string_view>
#include <vector>

#include "platform/engine/math/Maths.h"

namespace vor::engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition; // movement since the touch's previous frame
    float deltaTime = 0.0f;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

// The engine's key codes (numeric values as the engine numbers them).
enum class KeyCode {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    A = 97,
    D = 100,
    KeypadEnter = 271,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
    RightAlt = 307,
    LeftAlt = 308,
    Mouse0 = 323,
    Mouse1 = 324,
    Mouse2 = 325,
};

// The device's gyroscope: off until system code enables it; its rates come from the feed.
struct Gyroscope {
    bool enabled = false;
    Vector3 rotationRateUnbiased; // radians a second about the device's axes
};

class Input {
public:
    static int touchCount();
    // Touch `index` of this frame; an empty touch (with an error line) out of range.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool touchSupported();
    static bool multiTouchEnabled();

    static Vector3 mousePosition();
    // Buttons 0 (left), 1 (right), 2 (middle).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mouseScrollDelta();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // "Mouse ScrollWheel" (the wheel's movement this frame) and any axis a test set; 0 for
    // unknown names.
    static float GetAxis(std::string_view axisName);

    // Device sensors (InputSensors.cpp): absent by default (no gyroscope, zero acceleration);
    // injected values read at once.
    static bool gyroAvailable();
    static Gyroscope& gyro(); // reads as off on a device without one
    static Vector3 acceleration(); // in g, device axes
    static void SetGyroAvailable(bool value);
    static void SetGyroRotationRate(Vector3 rateUnbiased);
    static void SetAcceleration(Vector3 value);

    // --- the feed ---
    static void SetTouches(std::vector<Touch> touches);
    static void SetMousePosition(Vector3 position);
    static void SetMouseButton(int button, bool held);
    // Wheel movement of the next frame only.
    static void SetMouseScroll(float wheel);
    static void SetKey(KeyCode key, bool held);
    static void SetAxis(std::string_view axisName, float value);
    static void SetTouchSupported(bool value);
    // Drops every injected value (Engine::Reset does the same).
    static void Reset();
};

} // namespace vor::engine
