#pragma once
// SceneController: the component on every window's root object. What the start-up needs of it
// so far: its place on the window stack.

#include "platform/engine/Component.h"

namespace vor {

class SceneController : public engine::MonoBehaviour {
public:
    int UIType = 0;
    bool UIIgnorePop = false;
};

} // namespace vor
