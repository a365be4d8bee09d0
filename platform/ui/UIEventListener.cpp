/*
 * Turns injected pointer input into calls on the handlers hung on a game object. Apart from Get,
 * the static entry points first go through Live, so input for an inactive object or a disabled
 * listener is refused with false. Press records a start time, a drag raises isDrag, and the
 * release weighs both to choose between long click, click or neither. Handlers are copied before
 * they run. UIInput::Type, at the end, cuts typed text to a length in code points.
 */
#include "platform/ui/UIEventListener.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/physics/Physics.h"
#include "platform/ui/UICamera.h"

namespace vor::ui {

UIEventListener* UIEventListener::Get(engine::GameObject* go) {
    if (go == nullptr) {
        return nullptr;
    }
    if (auto* listener = go->GetComponent<UIEventListener>()) {
        return listener;
    }
    return go->AddComponent<UIEventListener>();
}

bool UIEventListener::Click(engine::GameObject* go) {
    UIEventListener* listener = Live(go);
    return listener != nullptr && listener->DeliverClick(go, 0.0f);
}

// Unlike Get, this adds no listener, so input sent to a plain object leaves it unchanged.
UIEventListener* UIEventListener::Live(engine::GameObject* go) {
    if (go == nullptr || !go->activeInHierarchy()) {
        return nullptr;
    }
    auto* listener = go->GetComponent<UIEventListener>();
    return listener != nullptr && listener->enabled() ? listener : nullptr;
}

namespace {

// No collider counts as enabled: the injected input stands for the hit.
bool ColliderEnabled(engine::GameObject* go) {
    const auto* collider = go->GetComponent<engine::Collider>();
    return collider == nullptr || collider->enabled;
}

} // namespace

bool UIEventListener::DeliverClick(engine::GameObject* go, float held) {
    if (held >= deltaLongClickTime || !ColliderEnabled(go) || !onClick) {
        return false;
    }
    const int id = go->GetInstanceID();
    if (clickAnnouncer) {
        clickAnnouncer(id);
    }
    engine::Ref<engine::GameObject> alive(go);
    if (!alive) {
        return true;
    }
    VoidDelegate handler = onClick; // the handler may replace itself
    handler(go);
    return true;
}

bool UIEventListener::Press(engine::GameObject* go, bool pressed) {
    UIEventListener* listener = Live(go);
    if (listener == nullptr) {
        return false;
    }
    const float now = engine::Time::realtimeSinceStartup();
    if (pressed) {
        // Clears the drag mark of the previous press; DragEnd leaves it set, so a release after
        // DragEnd still gives no click.
        listener->isDrag = false;
        listener->startPressTime = now;
        listener->m_pressed = true;
        UICamera::SetPressed(go);
        if (listener->onPress) {
            BoolDelegate handler = listener->onPress; // the handler may replace itself
            handler(go, true);
        }
        return true;
    }
    // A handler below may destroy the listener, so this reference is tested after each one before
    // any member is read again.
    engine::Ref<UIEventListener> alive(listener);
    // A release without its press (injected alone) gives no long click and no click.
    const bool wasPressed = listener->m_pressed;
    // Cleared before any handler runs, so a handler that injects another release finds no press to
    // finish.
    listener->m_pressed = false;
    // Another object may have been pressed meanwhile; its press must not be wiped by this release.
    if (wasPressed && UICamera::IsPressed(go)) {
        UICamera::SetPressed(nullptr);
    }
    const float held = now - listener->startPressTime;
    // The long click comes before the release callback.
    if (wasPressed && held > listener->deltaLongClickTime && ColliderEnabled(go) && listener->onLongClick &&
        !listener->isDrag) {
        VoidDelegate handler = listener->onLongClick;
        handler(go);
        if (!alive) {
            return true;
        }
    }
    if (alive->onPress && ColliderEnabled(go)) {
        BoolDelegate handler = alive->onPress;
        handler(go, false);
        if (!alive) {
            return true;
        }
    }
    if (wasPressed && !alive->isDrag) {
        alive->DeliverClick(go, held);
    }
    return true;
}

bool UIEventListener::DragStart(engine::GameObject* go) {
    UIEventListener* listener = Live(go);
    if (listener == nullptr) {
        return false;
    }
    // Set even when no onDragStart is hooked, because the release reads it to hold back the click.
    listener->isDrag = true;
    if (listener->onDragStart) {
        VoidDelegate handler = listener->onDragStart;
        handler(go);
    }
    return true;
}

bool UIEventListener::DragEnd(engine::GameObject* go) {
    UIEventListener* listener = Live(go);
    if (listener == nullptr) {
        return false;
    }
    if (listener->onDragEnd) {
        VoidDelegate handler = listener->onDragEnd;
        handler(go);
    }
    return true;
}

bool UIEventListener::Drag(engine::GameObject* go, engine::Vector2 delta) {
    UIEventListener* listener = Live(go);
    if (listener == nullptr) {
        return false;
    }
    listener->isDrag = true;
    if (listener->onDrag) {
        VectorDelegate handler = listener->onDrag;
        handler(go, delta);
    }
    return true;
}

bool UIEventListener::DoubleClick(engine::GameObject* go) {
    UIEventListener* listener = Live(go);
    if (listener == nullptr || !listener->onDoubleClick) {
        return false;
    }
    VoidDelegate handler = listener->onDoubleClick;
    handler(go);
    return true;
}

namespace {

// Nesting keeps the order: chaining b and then c onto a gives ((a, b), c), which runs a, b, c.
// Arguments are held by value and passed on as named variables, so the first handler cannot move
// them away from the second.
template <class D> void Chain(D& hook, D extra) {
    if (!hook) {
        hook = std::move(extra);
        return;
    }
    // An empty std::function throws when called, so it must not enter the chain.
    if (!extra) {
        return;
    }
    hook = [first = std::move(hook), second = std::move(extra)](auto... args) {
        first(args...);
        second(args...);
    };
}

} // namespace

void UIEventListener::Combine(VoidDelegate& hook, VoidDelegate extra) {
    Chain(hook, std::move(extra));
}

void UIEventListener::Combine(BoolDelegate& hook, BoolDelegate extra) {
    Chain(hook, std::move(extra));
}

void UIEventListener::Combine(VectorDelegate& hook, VectorDelegate extra) {
    Chain(hook, std::move(extra));
}

} // namespace vor::ui

namespace vor::ui {

// Replaces the whole value instead of appending to it. A negative limit also means no limit.
void UIInput::Type(std::string_view text) {
    if (characterLimit <= 0) {
        m_value.assign(text);
        return;
    }
    // Cut at a code-point boundary after `characterLimit` code points.
    std::size_t count = 0;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted. With a limit of 2,
        // "aéb" (bytes 61 C3 A9 62) counts at 0 and 1, passes over 2 and stops at 3, keeping the
        // three bytes of "aé".
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (count == static_cast<std::size_t>(characterLimit)) {
                break;
            }
            ++count;
        }
    }
    m_value.assign(text.substr(0, i));
}

} // namespace vor::ui
