#pragma once
// The map cameras, map objects, lines and fleets as the scripts see them.

namespace vor::lua {
class State;
}

namespace vor {

// Every class under its own name ("Logic.GalaxyMapViewController", "Map.Galaxy" ...), with its
// script-facing operations and tunables. Arguments are checked before anything moves: a wrong
// type or a non-finite number is one "Class.Operation : reason" line, the neutral answer, and
// the object stays as it was. Overloads are told apart by their first argument (an object or
// numbers; a Vector3 or a transform). Vector2 and Vector4 travel as lists of numbers.
void BindMapsLua(lua::State& lua);
// The ship showcase: SpaceshipViewManager and its stagings HomeSpaceshipView and SpaceshipView,
// then BindRewardLua's classes.
void BindShowcaseLua(lua::State& lua);
// The reward show (SpaceshipRewardView), the interface's 3D model stage (UI3DModelRotation) and
// the shield module view (ShieldView).
void BindRewardLua(lua::State& lua);

} // namespace vor
