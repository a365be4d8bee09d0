#pragma once
// HotFixManager: the hot-fix loader. What the start-up needs of it so far: its start or restart
// after each update.

#include "core/lifecycle/Singleton.h"

namespace vor {

class HotFixManager : public Singleton<HotFixManager> {
public:
    void InitOrReLoad();
    int initCount() const { return m_initCount; }

private:
    int m_initCount = 0;
};

} // namespace vor
