#pragma once
// HotFixManager: the hot-fix loader. What the start-up needs of it so far: its start or restart
// after each update, and its stop when the Lua host goes away.

#include "core/lifecycle/Singleton.h"

namespace vor {

class HotFixManager : public Singleton<HotFixManager> {
public:
    void InitOrReLoad();
    // Stops the hot-fix loop.
    void OnDestroy();
    int initCount() const { return m_initCount; }

private:
    int m_initCount = 0;
};

} // namespace vor
