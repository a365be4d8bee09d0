#pragma once
// The transition table of StateManager: no transition does anything.

#include "core/lifecycle/Singleton.h"
#include "shell/StateManager.h"

namespace vor {

class StateTransform : public Singleton<StateTransform> {
public:
    enum class TransformType { Nothing = 0 };
    void TransformState(StateManager::StateDefine state, TransformType type) { (void)state, (void)type; }
};

} // namespace vor
