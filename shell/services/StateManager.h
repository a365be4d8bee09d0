#pragma once
// The start-up state of the template framework; it never leaves its first state.

#include "core/lifecycle/Singleton.h"

namespace vor {

class StateManager : public Singleton<StateManager> {
public:
    enum class StateDefine { STATE_CHECK = 0 };
    StateDefine eCurState = StateDefine::STATE_CHECK;
    StateDefine GetStateType() const { return eCurState; }
};

} // namespace vor
