#pragma once
// RVARkitManager as the scripts see it.

namespace vor::lua {
class State;
}

namespace vor {

// The manager's operations and its state fields (read-only), with arguments checked: a wrong
// type or a non-finite number is one error line "RVARkitManager.Operation : reason" and the
// neutral answer. Also the rotations the plane queries answer ("Quaternion", read-only x/y/z/w).
void BindARLua(lua::State& lua);
// The AR ship showcase ("ARShipManager.Instance()"), arguments checked the same way.
void BindARShipLua(lua::State& lua);

} // namespace vor
