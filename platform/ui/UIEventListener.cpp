#include "platform/ui/UIEventListener.h"

#include "platform/engine/GameObject.h"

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

namespace {

// The listener that takes input on `go`: an active object with an enabled listener.
UIEventListener* Receiver(engine::GameObject* go) {
    if (go == nullptr || !go->activeInHierarchy()) {
        return nullptr;
    }
    auto* listener = go->GetComponent<UIEventListener>();
    return listener != nullptr && listener->enabled() ? listener : nullptr;
}

template <class D, class... A> bool Fire(engine::GameObject* go, D UIEventListener::*hook, A... args) {
    UIEventListener* listener = Receiver(go);
    if (listener == nullptr || !(listener->*hook)) {
        return false;
    }
    D handler = listener->*hook; // the handler may replace itself
    handler(go, args...);
    return true;
}

template <class D> void Chain(D& hook, D extra) {
    if (!hook) {
        hook = std::move(extra);
        return;
    }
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

bool UIEventListener::Click(engine::GameObject* go) {
    return Fire(go, &UIEventListener::onClick);
}

bool UIEventListener::DoubleClick(engine::GameObject* go) {
    return Fire(go, &UIEventListener::onDoubleClick);
}

bool UIEventListener::Press(engine::GameObject* go, bool pressed) {
    return Fire(go, &UIEventListener::onPress, pressed);
}

bool UIEventListener::DragStart(engine::GameObject* go) {
    return Fire(go, &UIEventListener::onDragStart);
}

} // namespace vor::ui
