/*
 * Binds an overhead display to its ship and scene object, and takes both links down again.
 * SetContent stores the links, UpdateValide gates the per-frame calls, and Dispose or the
 * destructor releases the ship. The other calls are mostly just recorded through Note.
 */
#include "battle/hud/HUDPlane.h"

#include "battle/ships/Core.h"
#include "platform/hook/Hook.h"

namespace vor {

void HUDPlane::SetContent(engine::GameObject* go, Core* core, engine::Camera* uiCamera) {
    VOR_HOOK(&HUDPlane::SetContent, this, go, core, uiCamera);
    m_go = go;
    m_core = core;
    Note("SetContent", go, core, uiCamera);
}

HUDPlane::~HUDPlane() {
    Unbind();
}

// The ship must not keep a display that is gone.
void HUDPlane::Unbind() {
    // Another display may have taken the slot since, so the ship's pointer is cleared only if it
    // still names this one.
    if (Core* core = m_core.get(); core != nullptr && core->hudplane == this) {
        core->SetHudPlane(nullptr);
    }
    m_core = nullptr;
}

bool HUDPlane::UpdateValide() {
    VOR_HOOK(&HUDPlane::UpdateValide, this);
    // False before SetContent, after Dispose, and once the scene object is gone.
    return !m_disposed && static_cast<bool>(m_go);
}

void HUDPlane::UpdatePosition() {
    VOR_HOOK(&HUDPlane::UpdatePosition, this);
    ++m_updates;
}

void HUDPlane::UpdateMessage() {
    VOR_HOOK(&HUDPlane::UpdateMessage, this);
}

void HUDPlane::UpdateContent() {
    VOR_HOOK(&HUDPlane::UpdateContent, this);
}

void HUDPlane::Show(bool state) {
    VOR_HOOK(&HUDPlane::Show, this, state);
    Note("Show", state);
}

void HUDPlane::ChangeCamera(engine::Camera* mainCamera) {
    VOR_HOOK(&HUDPlane::ChangeCamera, this, mainCamera);
    Note("ChangeCamera", mainCamera);
}

void HUDPlane::Dispose() {
    VOR_HOOK(&HUDPlane::Dispose, this);
    if (m_disposed) {
        return;
    }
    // Set before any teardown, so a call that comes back in through Destroy or onDisposed returns
    // at the check above.
    m_disposed = true;
    Note("Dispose");
    if (engine::GameObject* go = m_go.get()) {
        engine::Object::Destroy(go);
    }
    m_go = nullptr;
    Unbind();
    if (onDisposed) {
        // Kept last: the owner lets the display go here, so no member may be touched afterwards.
        onDisposed(this);
    }
}

void SpecialPlane::Initialize() {
    VOR_HOOK(&SpecialPlane::Initialize, this);
    Note("Initialize");
}

void SpecialPlane::SetContent(engine::GameObject* obj, engine::Camera* uiCamera, engine::Vector3 offset) {
    VOR_HOOK(&SpecialPlane::SetContent, this, obj, uiCamera, offset);
    Note("SetContent", obj, uiCamera, offset);
}

void SpecialPlane::SetActive(bool state) {
    VOR_HOOK(&SpecialPlane::SetActive, this, state);
    Note("SetActive", state);
}

void SpecialPlane::ChangeCamera(engine::Camera* mainCamera) {
    VOR_HOOK(&SpecialPlane::ChangeCamera, this, mainCamera);
    Note("ChangeCamera", mainCamera);
}

void SpecialPlane::Dispose() {
    VOR_HOOK(&SpecialPlane::Dispose, this);
    Note("Dispose");
    engine::Object::Destroy(gameObject());
}

} // namespace vor
