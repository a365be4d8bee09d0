#pragma once
// The classes that layers below the script host expose to Lua: each layer adds its binder
// when it is installed, and the host applies them all to every state it creates. Main thread.

#include <functional>

namespace vor::lua {

class State;

using ClassBinder = std::function<void(State&)>;

// Adds a binder (an empty one is ignored); binders run in the order added.
void AddClassBinder(ClassBinder binder);
void ApplyClassBinders(State& state);

} // namespace vor::lua
