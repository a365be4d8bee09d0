/*
 * Ties an off-screen marker to its target object and unties it when the marker dies.
 */
#include "battle/hud/MaskPlane.h"

#include "battle/ships/Core.h"
#include "platform/hook/Hook.h"

namespace vor::Logic::Fight {

void MaskPlane::SetContent(engine::GameObject* target, engine::Camera* uiCamera, engine::Camera* mainCamera) {
    VOR_HOOK(&MaskPlane::SetContent, this, target, uiCamera, mainCamera);
    m_target = target;
    Note("SetContent", target, uiCamera, mainCamera);
}

void MaskPlane::SetActive(bool state) {
    VOR_HOOK(&MaskPlane::SetActive, this, state);
    Note("SetActive", state);
}

void MaskPlane::Destroy() {
    VOR_HOOK(&MaskPlane::Destroy, this);
    engine::Object::Destroy(gameObject());
}

// The ship must not keep a marker that is gone.
void MaskPlane::OnDestroy() {
    VOR_HOOK(&MaskPlane::OnDestroy, this);
    // The target may be gone already, or be a mission location with no Core; both end with a null
    // core. The slot is cleared only if it still holds this marker.
    engine::GameObject* target = m_target.get();
    Core* core = target != nullptr ? target->GetComponent<Core>() : nullptr;
    if (core != nullptr && core->maskPlane == this) {
        core->SetMaskPlane(nullptr);
    }
}

} // namespace vor::Logic::Fight
