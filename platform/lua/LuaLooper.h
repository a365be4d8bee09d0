#pragma once
// The per-frame loop of a Lua state: a component that calls the script's global `Update`
// every frame, when one is defined. It holds the state without owning it; whoever disposes
// the state hands the looper nullptr first.

#include "platform/engine/Component.h"

namespace vor::lua {

class State;

class LuaLooper : public engine::MonoBehaviour {
public:
    State* luaState() const { return m_state; }
    void SetLuaState(State* state) { m_state = state; }

protected:
    void Update() override;

private:
    State* m_state = nullptr;
};

} // namespace vor::lua
