#pragma once
// The script members of the notice centre and the confirmation panel, for the shell's Lua
// binding list: MessageManager (its operations, tunables and the overlay counter) and
// WindowManager.OpenSureContinuePanel. An argument of the wrong type is one error line
// "MessageManager.<operation> : ..." and nothing is shown.

namespace vor::lua {
class State;
}

namespace vor {

void BindNoticeCentre(lua::State& lua);

} // namespace vor
