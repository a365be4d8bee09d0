#pragma once
// An event of the battle: its name on the event bus and the types that travel with it,
// declared once. Broadcasting, adding or removing through the key fixes the argument list at
// compile time, so a listener of another signature cannot be registered under the name.

#include <string_view>

namespace vor {

template <class... T> struct FightEventKey { std::string_view name; };

} // namespace vor
