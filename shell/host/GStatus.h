#pragma once
// The game's coarse status as the root scene manager keeps it (Manager.SceneManager.GStatus).

#include <cstdint>

namespace vor {

enum class GStatus : int32_t { None = 0, Login = 1, SelectService = 2, Home = 3 };

namespace Manager {
// The current status; the root scene manager writes it as the game moves between screens.
inline GStatus& CurrentGStatus() {
    static GStatus status = GStatus::None;
    return status;
}
// Manager.SceneManager.IsFromHomeOut: the game went back to the login from inside the game.
inline bool& IsFromHomeOut() {
    static bool flag = false;
    return flag;
}
} // namespace Manager

} // namespace vor
