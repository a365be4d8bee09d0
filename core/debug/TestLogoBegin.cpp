/*
 * Requests the "Logo" scene as soon as the component starts; the per-frame update does no work.
 */
#include "core/debug/TestLogoBegin.h"

#include "platform/engine/core/SceneManager.h"
#include "platform/hook/Hook.h"

namespace vor {

void TestLogoBegin::Start() {
    VOR_HOOK(&TestLogoBegin::Start, this);
    engine::SceneManager::LoadSceneAsync("Logo");
}

void TestLogoBegin::Update() {
    VOR_HOOK(&TestLogoBegin::Update, this);
}

} // namespace vor
