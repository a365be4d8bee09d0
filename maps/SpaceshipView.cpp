/*
 * Stages a ship that stands still while the main camera circles it. LoadSpaceship clears the old
 * ship and goes through maps::StageInto, which leads back to AdapteScene to pick the orbit by
 * class before the model is attached. After that each Run turns dragged or idle movement into a
 * new fraction of the circle, and CameraRota::Seek turns that fraction into the camera's position
 * and direction. SpaceshipView declares no update method of its own and relies on
 * SpaceshipViewManager to call Run every frame.
 */
#include "maps/SpaceshipView.h"

#include <cmath>

#include "battle/rules/BattleHost.h"
#include "maps/MapsChecks.h"
#include "maps/SpaceshipViewManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/math/Mathf.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

void CameraRota::Seek(float value) {
    VOR_HOOK(&CameraRota::Seek, this, value);
    _percentage = _lastPercentage = engine::Mathf::Clamp01(value);
    // The scene's start angles are authored as a fraction added in radians, not as degrees.
    const float angle = _percentage * 2.0f * engine::Mathf::PI + startAngle / 360.0f;
    engine::Vector3 point{radius * std::cos(angle), rollHeight, radius * std::sin(angle)};
    const engine::Transform* aim = rollTarget.get();
    _direction = (point - (aim != nullptr ? aim->position() : engine::Vector3::zero())).normalized();
    _offsetDir = engine::Vector3::Cross(_direction, engine::Vector3::up()).normalized();
    // The shift comes after _direction is taken, so the camera is moved sideways and up without
    // being turned: it looks parallel to the line from the unshifted point to the target.
    point = point + _offsetDir * offsetX + engine::Vector3::up() * offsetY;
    _position = point;
    if (engine::Transform* moved = animationObject.get()) {
        moved->SetPosition(point);
        moved->SetForward(-_direction);
    }
}

SpaceshipView::SpaceshipView() {
    speed = 20.0f;
}

void SpaceshipView::Awake() {
    VOR_HOOK(&SpaceshipView::Awake, this);
    _instance = this;
    touchBeginPoint = PointerPosition();
    curCpAnimator = cpAnimator01;
    if (CameraRota* orbit = curCpAnimator.get()) {
        orbit->gameObject()->SetActive(true);
    }
    autoRotateTime = autoRotateDelta;
    if (engine::Camera* templ = defineCamera.get()) {
        // defineCamera serves as a template whose settings SpaceshipViewManager::SwitchCamera
        // copies to the main camera, so its own object can stay off.
        templ->gameObject()->SetActive(false);
    }
    maps::SetActive(lights.get(), false);
}

void SpaceshipView::OnEnable() {
    VOR_HOOK(&SpaceshipView::OnEnable, this);
    Restart(5.0f);
    if (engine::Camera* main = MainCamera()) {
        main->gameObject()->SetActive(true);
    }
    maps::SetActive(lights.get(), true);
    BattleHost::SkyBox(maps::FirstSkyBox(transform()));
}

void SpaceshipView::OnDisable() {
    VOR_HOOK(&SpaceshipView::OnDisable, this);
    maps::SetActive(lights.get(), false);
    ClearGameObject();
    BattleHost::SkyBox(nullptr);
}

engine::Camera* SpaceshipView::MainCamera() {
    VOR_HOOK(&SpaceshipView::MainCamera, this);
    if (!m_mainCamera) {
        m_mainCamera = maps::MainCamera();
    }
    return m_mainCamera.get();
}

CameraRota* SpaceshipView::Orbit(int shipType) const {
    VOR_HOOK(&SpaceshipView::Orbit, this, shipType);
    const engine::Ref<CameraRota>* orbits[] = {&cpAnimator01, &cpAnimator02, &cpAnimator03,
                                               &cpAnimator04, &cpAnimator05, &cpAnimator06};
    return shipType >= 1 && shipType <= 6 ? orbits[shipType - 1]->get() : nullptr;
}

void SpaceshipView::LoadSpaceship(engine::GameObject* go, std::string_view path) {
    VOR_HOOK(&SpaceshipView::LoadSpaceship, this, go, path);
    ClearGameObject();
    maps::StageInto(*this, *this, go, modelTrans.get(), path);
}

void SpaceshipView::AdapteScene(int shipType) {
    VOR_HOOK(&SpaceshipView::AdapteScene, this, shipType);
    float kept = 0.0f;
    if (CameraRota* current = curCpAnimator.get()) {
        current->gameObject()->SetActive(false);
        // The new orbit takes over the old one's fraction, so a change of class at 0.4 continues
        // at 0.4 and not at the start.
        kept = current->percentage();
    }
    // A class outside 1..6 or an unassigned slot keeps the current orbit, which was switched off
    // above and is switched on again below.
    if (CameraRota* chosen = Orbit(shipType)) {
        curCpAnimator = chosen;
    }
    CameraRota* orbit = curCpAnimator.get();
    if (orbit == nullptr) {
        return;
    }
    if (engine::Camera* main = MainCamera()) {
        // Must be set before Seek, which moves the camera only through animationObject.
        orbit->animationObject = main->transform();
    }
    orbit->Seek(kept);
    orbit->gameObject()->SetActive(true);
}

void SpaceshipView::StartDragProjection() {
    VOR_HOOK(&SpaceshipView::StartDragProjection, this);
    touchBeginPoint = PointerPosition();
    isTouchDown = true;
}

void SpaceshipView::ClearGameObject() {
    VOR_HOOK(&SpaceshipView::ClearGameObject, this);
    ClearModel();
}

void SpaceshipView::ShotPause() {
    VOR_HOOK(&SpaceshipView::ShotPause, this);
    autoRotateTime = autoRotateDelta;
}

std::string SpaceshipView::GetModelPath() {
    VOR_HOOK(&SpaceshipView::GetModelPath, this);
    return ModelPath();
}

void SpaceshipView::SetCameraCullingMask(int mask) {
    VOR_HOOK(&SpaceshipView::SetCameraCullingMask, this, mask);
    if (engine::Camera* main = MainCamera()) {
        main->cullingMask = maps::ShowcaseCullingMask(mask);
    }
}

void SpaceshipView::DisableEffects() {
    VOR_HOOK(&SpaceshipView::DisableEffects, this);
    HideEffects();
}

void SpaceshipView::SetAutoRotateDelta(float time) {
    VOR_HOOK(&SpaceshipView::SetAutoRotateDelta, this, time);
    if (!maps::Finite(time)) {
        log::ErrorAt("SpaceshipView.SetAutoRotateDelta", "time must be a finite number");
        return;
    }
    autoRotateDelta = autoRotateTime = time;
}

void SpaceshipView::StopAnimation() {
    VOR_HOOK(&SpaceshipView::StopAnimation, this);
    if (CameraRota* orbit = curCpAnimator.get()) {
        orbit->gameObject()->SetActive(false);
    }
}

void SpaceshipView::Run() {
    VOR_HOOK(&SpaceshipView::Run, this);
    CameraRota* orbit = curCpAnimator.get();
    if (!target || !isRotate) {
        Rest();
        if (orbit != nullptr) {
            // Holds the camera at the fraction the last moving Run left.
            orbit->Seek(percentage);
        }
        return;
    }
    const float dt = engine::Time::deltaTime();
    Track({1, 2}, dt);
    const float step = IdleOr(mNowRotate - mDragValue, autoRotateSpeed, dt);
    if (orbit == nullptr) {
        return;
    }
    // A step of 1 moves the camera back by 0.01 of the circle, so 100 would be a full round.
    percentage = orbit->percentage() + step / -100.0f;
    // Passing one end jumps to the other, which is the same point on the circle: 0.005 less 0.01
    // becomes 1, and 0.995 plus 0.01 becomes 0. Without this, Seek's clamp would hold the camera
    // at the end.
    if (step > 0.0f && percentage < 0.0f) {
        percentage = 1.0f;
    }
    if (step < 0.0f && percentage > 1.0f) {
        percentage = 0.0f;
    }
    orbit->Seek(percentage);
}

} // namespace vor
