#pragma once
// A scene component of the template framework whose start and frame calls do nothing.

#include "platform/engine/core/Component.h"
#include "platform/hook/Hook.h"

namespace vor {

class GameStart : public engine::MonoBehaviour {
protected:
    void Start() override { VOR_HOOK(&GameStart::Start, this); }
};

} // namespace vor
