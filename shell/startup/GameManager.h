#pragma once
// LuaFramework.GameManager: a launch helper that creates the persistent "GameManager" object
// and starts the façade's managers when that object does not exist yet.

#include "core/lifecycle/Singleton.h"

namespace vor::LuaFramework {

class GameManager : public Singleton<GameManager> {
public:
    void ActionGame();
};

} // namespace vor::LuaFramework
