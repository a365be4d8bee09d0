#pragma once
// UIEventListener: the toolkit's per-object event handlers. Headless, input is injected with
// Click, DoubleClick, Press and DragStart (what the toolkit's input pass would do for the
// object under the pointer). A hook is replaced by assignment, or combined with the handlers
// already there through Combine.

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector.h"

namespace vor::ui {

class UIEventListener : public engine::MonoBehaviour {
public:
    using VoidDelegate = std::function<void(engine::GameObject* go)>;
    using BoolDelegate = std::function<void(engine::GameObject* go, bool state)>;
    using VectorDelegate = std::function<void(engine::GameObject* go, engine::Vector2 delta)>;

    VoidDelegate onClick;
    VoidDelegate onDoubleClick;
    BoolDelegate onPress; // true on press, false on release
    VoidDelegate onDragStart;
    VectorDelegate onDrag; // each drag step, with its movement
    VoidDelegate onDragEnd;

    // Runs `extra` after whatever the hook already runs.
    static void Combine(VoidDelegate& hook, VoidDelegate extra);
    static void Combine(BoolDelegate& hook, BoolDelegate extra);
    static void Combine(VectorDelegate& hook, VectorDelegate extra);

    // The listener of `go`, added when missing; nullptr for no object.
    static UIEventListener* Get(engine::GameObject* go);
    // A tap on `go`: its listener's onClick runs when the object is active. False when nothing ran.
    static bool Click(engine::GameObject* go);
    static bool DoubleClick(engine::GameObject* go);

    // Long press, on real time: a release more than deltaLongClickTime after the press, with
    // no drag since, gives onLongClick instead of a click.
    VoidDelegate onLongClick;
    float deltaLongClickTime = 0.5f;
    float startPressTime = 0.0f;
    bool isDrag = false;
    // The toolkit's press and release of `go` (onPress hears both; a release without drag is
    // followed by its click), and the start of a drag on it. False when `go` has no active
    // listener.
    static bool Press(engine::GameObject* go, bool pressed);
    static bool DragStart(engine::GameObject* go);
    // A drag step on `go` (a drag since the press gives no click on release).
    static bool Drag(engine::GameObject* go, engine::Vector2 delta);
    // The end of a drag on `go`.
    static bool DragEnd(engine::GameObject* go);
    // Told of every click before the click callback, with the object's instance id (the
    // interface layer sends it to the scripts).
    static inline std::function<void(int instanceId)> clickAnnouncer;

private:
    static UIEventListener* Live(engine::GameObject* go);
    // The click after a press held `held` seconds; false when nothing ran.
    bool DeliverClick(engine::GameObject* go, float held);
    bool m_pressed = false;
};

// UIButton: a clickable widget; the click itself goes through the listener.
class UIButton : public engine::MonoBehaviour {
public:
    bool isEnabled = true;
};

// UIInput: a text input field; the player's typing lands in `value`.
class UIInput : public engine::MonoBehaviour {
public:
    // The most characters (code points) the field takes; 0: no limit. Typing beyond it is cut.
    int characterLimit = 0;
    const std::string& value() const { return m_value; }
    void SetValue(std::string_view text) { m_value.assign(text); }
    // What the player types: the text, cut to the character limit.
    void Type(std::string_view text);

private:
    std::string m_value;
};

} // namespace vor::ui
