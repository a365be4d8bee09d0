/*
 * Turns one bound model by the drag that the inherited tracking measures. Init binds the camera
 * and target, and LateUpdate applies each frame's yaw while isRotate is set and a target is there;
 * otherwise it calls Rest. Losing application focus clears isRotate, and regaining it sets it
 * again.
 */
#include "maps/SpaceshipRotate.h"

#include <limits>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/system/ApplicationFocus.h"
#include "platform/hook/Hook.h"

namespace vor {

void SpaceshipRotate::Awake() {
    VOR_HOOK(&SpaceshipRotate::Awake, this);
    _instance = this;
    touchBeginPoint = PointerPosition();
    autoRotateTime = autoRotateDelta;
    engine::ApplicationFocus::AddFocusListener(this, [this](bool hasFocus) { OnFocus(hasFocus); });
}

void SpaceshipRotate::OnEnable() {
    VOR_HOOK(&SpaceshipRotate::OnEnable, this);
    Restart(20.0f);
}

void SpaceshipRotate::OnFocus(bool hasFocus) {
    VOR_HOOK(&SpaceshipRotate::OnFocus, this, hasFocus);
    isRotate = hasFocus;
    if (hasFocus) {
        Restart(20.0f);
        // Drops the drag in progress, so movement from before the focus loss is not carried into
        // the first frame after it.
        delta = {};
        isTouch = false;
    }
}

void SpaceshipRotate::Init(engine::Camera* theCamera, engine::Transform* theTarget) {
    VOR_HOOK(&SpaceshipRotate::Init, this, theCamera, theTarget);
    engine::Camera* main = engine::Camera::main();
    // The engine's main camera takes precedence; theCamera is used only when there is none.
    m_mainCamera = main != nullptr ? main : theCamera;
    target = theTarget;
    if (theTarget != nullptr) {
        theTarget->SetParent(transform(), true);
    }
}

void SpaceshipRotate::StartDragProjection() {
    VOR_HOOK(&SpaceshipRotate::StartDragProjection, this);
    autoRotateTime = 10.0f;
}

void SpaceshipRotate::LateUpdate() {
    VOR_HOOK(&SpaceshipRotate::LateUpdate, this);
    engine::Transform* turned = target.get();
    if (turned == nullptr || !isRotate) {
        Rest();
        return;
    }
    Track({1, std::numeric_limits<int>::max()}, engine::Time::deltaTime());
    turned->Rotate({0.0f, mDragValue - mNowRotate, 0.0f});
}

} // namespace vor
