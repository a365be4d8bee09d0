#pragma once
// The script members of the recycling lists, the rich labels and the emoji library, for the
// shell's Lua binding list: UISuperGrid, UIWrapTable, UIWrapGrid, UISuperLabel, UISymbolLabel,
// Manager.EmojiLibaray and Manager.EmojiData, then those of ComponentBindings.h. A callback
// that is no function is refused with one error line "<Class>.<field> : ..."; nil clears it. The objects handed to
// callbacks need the engine's own types bound (the shell's list).

namespace vor::lua {
class State;
}

namespace vor {

void BindInterface(lua::State& lua);

} // namespace vor
