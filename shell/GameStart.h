#pragma once
// A scene component of the template framework whose start and frame calls do nothing.

#include "platform/engine/Component.h"

namespace vor {

class GameStart : public engine::MonoBehaviour {
protected:
    void Start() override {}
};

} // namespace vor
