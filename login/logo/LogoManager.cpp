#include "login/logo/LogoManager.h"

#include "platform/engine/core/SceneManager.h"
#include "platform/hook/Hook.h"

namespace vor::Kessum::Logo {

void LogoManager::StartLogo() {
    VOR_HOOK(&LogoManager::StartLogo);
    IsOver = true;
    engine::SceneManager::LoadSceneAsync("Logo", engine::LoadSceneMode::Single);
}

void LogoManager::NotifyLogoPlayOver() {
    VOR_HOOK(&LogoManager::NotifyLogoPlayOver);
    if (LogoPlayOver) {
        LogoPlayOver();
    }
}

} // namespace vor::Kessum::Logo
