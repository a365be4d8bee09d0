#pragma once
// PoolManager: the spawn pools' owner. What the shell's memory trim needs of it so far.

#include "core/lifecycle/Singleton.h"

namespace vor {

class PoolManager : public Singleton<PoolManager> {
public:
    // Unloads every pool with nothing in use (all) or only idle ones.
    void CheckClear(bool isAll);
    int checkClearCount() const { return m_checkClearCount; }

private:
    int m_checkClearCount = 0;
};

} // namespace vor
