#pragma once
// UIEventListener: the toolkit's per-object event handlers. Headless, a press is injected
// with Click (what the toolkit's input pass would do for a tap on the object).

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace vor::ui {

class UIEventListener : public engine::MonoBehaviour {
public:
    using VoidDelegate = std::function<void(engine::GameObject* go)>;

    VoidDelegate onClick;
    VoidDelegate onPress;

    // The listener of `go`, added when missing; nullptr for no object.
    static UIEventListener* Get(engine::GameObject* go);
    // A tap on `go`: its listener's onClick runs when the object is active. False when nothing ran.
    static bool Click(engine::GameObject* go);
};

// UIButton: a clickable widget; the click itself goes through the listener.
class UIButton : public engine::MonoBehaviour {
public:
    bool isEnabled = true;
};

// UIInput: a text input field; the player's typing lands in `value`.
class UIInput : public engine::MonoBehaviour {
public:
    const std::string& value() const { return m_value; }
    void SetValue(std::string_view text) { m_value.assign(text); }

private:
    std::string m_value;
};

} // namespace vor::ui
