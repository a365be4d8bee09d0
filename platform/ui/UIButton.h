#pragma once
// UIButton: the widget toolkit's clickable button; Click runs its click listeners in order.

#include "platform/engine/Component.h"

#include <functional>
#include <vector>

namespace vor::ui {

class UIButton : public engine::MonoBehaviour {
public:
    std::vector<std::function<void()>> onClick;

    void Click() {
        const auto listeners = onClick; // a listener may change the list
        for (const auto& listener : listeners) {
            listener();
        }
    }
};

} // namespace vor::ui
