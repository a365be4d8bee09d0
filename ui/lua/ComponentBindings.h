#pragma once
// The script members of the gray widgets, the sprite animation switch, the animation group, the
// Lua drag-drop item, the effect clip, the tint, the path runner, the sector, the name index and
// the particle codes. Callbacks that are no functions and points that are not three numbers are
// refused with one error line "<Class>.<member> : ..."; nil clears a callback.

namespace vor::lua {
class State;
}

namespace vor {

void BindInterfaceComponents(lua::State& lua);

} // namespace vor
