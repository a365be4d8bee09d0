#pragma once
// The script members of the notice centre and the confirmation panel, for the shell's Lua
// binding list: MessageManager (its operations, tunables, the overlay counter and its window
// references), the window classes those references name, and
// WindowManager.OpenSureContinuePanel. An argument of the wrong type is one error line
// "MessageManager.<operation> : ..." and nothing is shown. The references to plain scene
// objects, transforms, tweens and labels need the engine's own types bound (the shell's list).

namespace vor::lua {
class State;
}

namespace vor {

void BindNoticeCentre(lua::State& lua);

} // namespace vor
