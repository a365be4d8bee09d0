#pragma once
// The per-frame loop of a Lua state: a component that, every frame, resumes the script
// routines that are due and then calls the script's global `Update` when one is defined. It
// holds the state without owning it; whoever disposes the state hands the looper nullptr
// first.
//
// Routines (opened by OpenRoutines) are Lua coroutines run by frames:
//     local co = coroutine.start(function() coroutine.wait(0.5) ... coroutine.step() ... end)
//     coroutine.stop(co)
// `start` runs the function at once up to its first wait; `wait(seconds)` resumes it in the
// first frame after that much scaled time, `step()` in the next frame. An error inside one
// is reported as any script error and ends that routine only.

#include "platform/engine/core/Component.h"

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

// Adds coroutine.start, wait, step and stop to the state.
void OpenRoutines(State& state);

} // namespace vor::lua
