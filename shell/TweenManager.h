#pragma once
// LuaFramework.TweenManager: the tween service for scripts. What the start-up needs of it so
// far: the manager on "GameManager" and the library's initialisation with its defaults.

#include "shell/Manager.h"

namespace vor::LuaFramework {

class TweenManager : public Manager {
public:
    // Initialises the tween library; with no values, all its defaults.
    void Init();
    int initCount() const { return m_initCount; }

private:
    int m_initCount = 0;
};

} // namespace vor::LuaFramework
