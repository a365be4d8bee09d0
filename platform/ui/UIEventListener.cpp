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

bool UIEventListener::Click(engine::GameObject* go) {
    if (go == nullptr || !go->activeInHierarchy()) {
        return false;
    }
    auto* listener = go->GetComponent<UIEventListener>();
    if (listener == nullptr || !listener->enabled() || !listener->onClick) {
        return false;
    }
    VoidDelegate handler = listener->onClick; // the handler may replace itself
    handler(go);
    return true;
}

} // namespace vor::ui
