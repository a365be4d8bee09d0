#pragma once
// The battle's states, the ids of the scene root's state machine and of the army managers'.

#include <cstdint>
#include <string_view>

namespace vor {

// LoadingOver has no state object and is never entered.
enum class GameState : std::int32_t {
    Initialize = 0,
    Animation = 1,
    Drama = 2,
    Prepare = 3,
    Playing = 4,
    Retreat = 5,
    Cancel = 6,
    LoadingOver = 7,
};

// The state's name as the scripts know it.
constexpr std::string_view GameStateName(GameState state) {
    constexpr std::string_view names[] = {"Initialize", "Animation", "Drama",  "Prepare",
                                          "Playing",    "Retreat",   "Cancel", "LoadingOver"};
    const auto i = static_cast<std::int32_t>(state);
    return i >= 0 && i < 8 ? names[i] : std::string_view{};
}

} // namespace vor
