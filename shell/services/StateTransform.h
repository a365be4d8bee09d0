#pragma once
// The transition table of StateManager: no transition does anything.

#include "core/lifecycle/Singleton.h"
#include "platform/hook/Hook.h"
#include "shell/services/StateManager.h"

namespace vor {

class StateTransform : public Singleton<StateTransform> {
public:
    enum class TransformType { Nothing = 0 };
    void TransformState(StateManager::StateDefine state, TransformType type) {
        VOR_HOOK(&StateTransform::TransformState, this, state, type);
    }
};

} // namespace vor
