#pragma once
// The battle view's classes as the scripts see them.

namespace vor::lua {
class State;
}

namespace vor {

// ShakeCamera: ShowShake (by its count of integer arguments), StopShake, SetCamera, shakeObj.
void BindBattleViewLua(lua::State& lua);

} // namespace vor
