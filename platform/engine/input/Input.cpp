#include "platform/engine/input/Input.h"
#include "platform/engine/core/Engine.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/engine/core/Time.h"
#include "platform/log/Log.h"

namespace vor::engine {
namespace {

// One engine reset also drops every injected value.
[[maybe_unused]] const bool g_resetHook = (Engine::AddResetHook([] { Input::Reset(); }), true);

constexpr int kButtons = 3;

// Everything a frame sees. `current` is this frame's view, `previous` the last frame's,
// `next` collects the feed for the frame after the one it was written in.
struct State {
    std::vector<Touch> touches;
    Vector3 mousePosition;
    std::array<bool, kButtons> buttons{};
    float scroll = 0.0f;
    // Vectors, so that the per-frame copies reuse their storage.
    std::vector<int> keys; // held key codes
    std::vector<std::pair<std::string, float>> axes;
};

struct Feed {
    State previous;
    State current;
    State next;
    int frame = 0;    // frame whose view `current` is
    int written = -1; // frame in which `next` was last written; -1: nothing pending
    bool touchSupported = true;
};

Feed& F() {
    static Feed feed;
    return feed;
}

// Moves the feed forward when a new frame reads or writes it.
Feed& Sync() {
    Feed& f = F();
    const int now = Time::frameCount();
    if (now == f.frame) {
        return f;
    }
    if (now < f.frame) {
        // The engine was reset: nothing injected before survives it.
        const bool touchSupported = f.touchSupported;
        f = Feed{};
        f.touchSupported = touchSupported;
        f.frame = now;
        return f;
    }
    if (f.written >= 0 && now == f.written + 1) {
        f.previous = f.current;
        f.current = f.next;
    } else {
        // Frames went by unread: the state has stood still since the feed changed.
        f.current = f.next;
        f.current.scroll = 0.0f;
        f.previous = f.current;
    }
    f.next.scroll = 0.0f;
    f.frame = now;
    f.written = -1;
    return f;
}

State& Next() {
    Feed& f = Sync();
    f.written = f.frame;
    return f.next;
}

bool Held(const State& s, int key) {
    return std::find(s.keys.begin(), s.keys.end(), key) != s.keys.end();
}

bool ValidButton(int button) {
    return button >= 0 && button < kButtons;
}

} // namespace

int Input::touchCount() {
    return static_cast<int>(Sync().current.touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = Sync().current.touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        log::ErrorAt("Input.GetTouch", "index out of bounds");
        return {};
    }
    return touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    return Sync().current.touches;
}
bool Input::touchSupported() {
    return F().touchSupported;
}
bool Input::multiTouchEnabled() {
    return true;
}

Vector3 Input::mousePosition() {
    return Sync().current.mousePosition;
}

bool Input::GetMouseButton(int button) {
    return ValidButton(button) && Sync().current.buttons[button];
}

bool Input::GetMouseButtonDown(int button) {
    const Feed& f = Sync();
    return ValidButton(button) && f.current.buttons[button] && !f.previous.buttons[button];
}

bool Input::GetMouseButtonUp(int button) {
    const Feed& f = Sync();
    return ValidButton(button) && !f.current.buttons[button] && f.previous.buttons[button];
}

Vector2 Input::mouseScrollDelta() {
    return {0.0f, Sync().current.scroll};
}

bool Input::GetKey(KeyCode key) {
    return Held(Sync().current, static_cast<int>(key));
}

bool Input::GetKeyDown(KeyCode key) {
    const Feed& f = Sync();
    return Held(f.current, static_cast<int>(key)) && !Held(f.previous, static_cast<int>(key));
}

bool Input::GetKeyUp(KeyCode key) {
    const Feed& f = Sync();
    return !Held(f.current, static_cast<int>(key)) && Held(f.previous, static_cast<int>(key));
}

float Input::GetAxis(std::string_view axisName) {
    const Feed& f = Sync();
    if (axisName == "Mouse ScrollWheel") {
        return f.current.scroll;
    }
    for (const auto& [name, value] : f.current.axes) {
        if (name == axisName) {
            return value;
        }
    }
    return 0.0f;
}

void Input::SetTouches(std::vector<Touch> touches) {
    Next().touches = std::move(touches);
}
void Input::SetMousePosition(Vector3 position) {
    Next().mousePosition = position;
}

void Input::SetMouseButton(int button, bool held) {
    if (!ValidButton(button)) {
        log::ErrorAt("Input.SetMouseButton", "no such mouse button");
        return;
    }
    Next().buttons[button] = held;
}

void Input::SetMouseScroll(float wheel) {
    Next().scroll = wheel;
}
void Input::SetKey(KeyCode key, bool held) {
    auto& keys = Next().keys;
    std::erase(keys, static_cast<int>(key));
    if (held) {
        keys.push_back(static_cast<int>(key));
    }
}
void Input::SetAxis(std::string_view axisName, float value) {
    auto& axes = Next().axes;
    for (auto& [name, v] : axes) {
        if (name == axisName) {
            v = value;
            return;
        }
    }
    axes.emplace_back(std::string(axisName), value);
}
void Input::SetTouchSupported(bool value) {
    F().touchSupported = value;
}

void Input::Reset() {
    Feed& f = F();
    f = Feed{};
    f.frame = Time::frameCount();
}

} // namespace vor::engine
