#pragma once
// The battle view's classes as the scripts see them.

namespace vor::lua {
class State;
}

namespace vor {

// ShakeCamera: ShowShake (by its count of integer arguments), StopShake, SetCamera, shakeObj.
// ChangeSkybox: ChangeByIndex, m_materials (a list of materials, or nil). ShaderPropertyCom:
// ValueChange. Wrong arguments are one error line "Class.Operation : reason" and change nothing.
void BindBattleViewLua(lua::State& lua);

} // namespace vor
