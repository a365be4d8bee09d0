/*
 * Projects a stored world point through the main camera to viewport coordinates and back through
 * the interface camera each frame. The point is taken once in Start, so later movement of the
 * parent does not change it, and a frame without both cameras leaves the element where it was.
 */
#include "maps/BigMapLookAt.h"

#include "battle/rules/BattleHost.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"

namespace vor {

void BigMapLookAt::Start() {
    VOR_HOOK(&BigMapLookAt::Start, this);
    const engine::Transform* parent = transform()->parent();
    vector = parent != nullptr ? parent->position() : engine::Vector3{};
    m_mainCamera = BattleHost::Camera(CameraType::CT_MainCamera);
    m_uiCamera = BattleHost::Camera(CameraType::CT_UiCamera);
}

void BigMapLookAt::Update() {
    VOR_HOOK(&BigMapLookAt::Update, this);
    const engine::Camera* world = m_mainCamera.get();
    const engine::Camera* view = m_uiCamera.get();
    if (world == nullptr || view == nullptr) {
        return;
    }
    engine::Vector3 p = view->ViewportToWorldPoint(world->WorldToViewportPoint(vector));
    // The viewport depth was measured by the main camera and means nothing to the interface layer,
    // so the element is put on z = 0.
    p.z = 0.0f;
    transform()->SetPosition(p);
}

void BigMapLookAt::OnDestroy() {
    VOR_HOOK(&BigMapLookAt::OnDestroy, this);
    m_mainCamera.reset();
    m_uiCamera.reset();
}

} // namespace vor
