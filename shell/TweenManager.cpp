/*
 * Init counts its calls, repeats included, and initCount() reports the total.
 */
#include "shell/TweenManager.h"

#include "platform/hook/Hook.h"

namespace vor::LuaFramework {

void TweenManager::Init() {
    VOR_HOOK(&TweenManager::Init, this);
    ++m_initCount;
}

} // namespace vor::LuaFramework
