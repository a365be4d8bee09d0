#pragma once
// Key strings of a fixed list of member names, pinned on the main thread's stack, for C++ code
// that reads a few members of a table on every frame: a key is then pushed with lua_pushvalue,
// without a table read or hashing.

#include <lua.hpp>

#include <span>

namespace vor::lua {

// The slot of the key of names[0] (the others follow in order) when `L` is a state's main thread
// with C++ at the base level, where the pinned slots are reachable, and `room` more values fit
// on its stack; 0 otherwise, or when the room kept for such keys is used up (the caller then
// pushes its keys some other way). The list is told apart by its address, so it must be static.
// Keys are pinned on first use and stay until the state closes.
int PinnedKeys(lua_State* L, std::span<const char* const> names, int room = 0);

} // namespace vor::lua
