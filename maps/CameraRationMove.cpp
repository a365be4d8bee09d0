/*
 * Gesture handlers only change focusPoint and zoom; LateUpdate limits both and eases the camera
 * toward the spot they describe. Awake has to run before OnEnable, because OnEnable attaches the
 * handlers to the input that Awake obtains, and OnDisable takes them off again. SetBornPos starts
 * the FlyIn coroutine, which writes the object's local position itself, and isAnimationEnd stays
 * false meanwhile so that OnPan and OnPinch ignore the player. canOperate is a separate switch
 * that stops LateUpdate from following.
 */
#include "maps/CameraRationMove.h"

#include <cmath>

#include "core/input/MapInput.h"
#include "core/time/HostCoroutineManager.h"
#include "core/util/HelpTools.h"
#include "maps/MapClicks.h"
#include "maps/MapsChecks.h"
#include "net/NetworkHost.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Mathf.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

namespace {
void CallScene(std::string_view function) { Network::NetworkHost::CallMethod("GalaxyYingHeSceneCtrl", function); }
} // namespace

void CameraRationMove::Awake() {
    VOR_HOOK(&CameraRationMove::Awake, this);
    if (!m_originCamera) {
        m_originCamera = GetComponent<engine::Camera>();
    }
    if (engine::Camera* camera = m_originCamera.get()) {
        m_cameraTrans = camera->transform();
    }
    mGameInput = MapInput::Get(0.5f, gameObject());
    engine::Object::DontDestroyOnLoad(gameObject());
}

void CameraRationMove::OnEnable() {
    VOR_HOOK(&CameraRationMove::OnEnable, this);
    if (MapInput* input = mGameInput.get()) {
        // The move and zoom handlers hold a raw this, so OnDisable has to clear them.
        input->onMove = [this](Vector2 d) { OnPan(d); };
        input->onBegan = [](int, Vector2) { CallScene("OnMouseBegan"); };
        input->onZoom = [this](float z) { OnPinch(z); };
        input->onEnded = [](int, Vector2) {};
        input->Reset();
    }
    // Zero lies below the default zoomRange, so the next LateUpdate with canOperate set lifts it
    // to 20.
    zoom = 0.0f;
}

void CameraRationMove::OnDisable() {
    VOR_HOOK(&CameraRationMove::OnDisable, this);
    zoom = 0.0f;
    if (MapInput* input = mGameInput.get()) {
        input->onMove = nullptr;
        input->onBegan = nullptr;
        input->onZoom = nullptr;
        input->onEnded = nullptr;
        input->Reset();
    }
}

float CameraRationMove::ZoomP() const {
    VOR_HOOK(&CameraRationMove::ZoomP, this);
    const float span = zoomRange.y - zoomRange.x;
    // Zoom 40 in the range 20 to 100 gives 0.25. The clamp matters because a pinch can push zoom
    // out of range before LateUpdate corrects it, and an empty range gives 0 instead of dividing
    // by zero.
    return span != 0.0f ? Mathf::Clamp01((zoom - zoomRange.x) / span) : 0.0f;
}

float CameraRationMove::GetRationByZoom(float z) const {
    VOR_HOOK(&CameraRationMove::GetRationByZoom, this, z);
    const float step = rationZoomSpeed * moveRationSpeed;
    // The angle drops in whole steps from 90. With the defaults a step is 4 zoom units and costs 4
    // degrees, so z = 28 gives 90 - 2 * 4 = 82, and z = 31 gives the same.
    return step != 0.0f ? 90.0f - std::floor((z - zoomRange.x) / step) * rationRSpeed * moveRationSpeed : 90.0f;
}

void CameraRationMove::SetXVecPos(Vector3 left, Vector3 right) {
    VOR_HOOK(&CameraRationMove::SetXVecPos, this, left, right);
    vecList[0] = left;
    vecList[1] = right;
}

void CameraRationMove::SetYVecPos(Vector3 up, Vector3 down) {
    VOR_HOOK(&CameraRationMove::SetYVecPos, this, up, down);
    vecList[2] = up;
    vecList[3] = down;
}

void CameraRationMove::OnPan(Vector2 d) {
    VOR_HOOK(&CameraRationMove::OnPan, this, d);
    engine::Transform* cam = m_cameraTrans.get();
    if (cam == nullptr || Common::HelpTools::IsOverUI() || !isAnimationEnd || !maps::Finite(d)) {
        return;
    }
    // The pan slows as zoom grows: by default 30 / 200 = 0.15 at zoom 20 and 10 / 200 = 0.05 at
    // zoom 100.
    m_moveSpeed = Mathf::Lerp(maxMoveSpeed, minMoveSpeed, ZoomP()) / 200.0f;
    const Vector2 v = d * m_moveSpeed;
    const Vector3 step = -cam->right() * v.x + -cam->up() * v.y;
    // The axes are negated so the focus moves against the finger, and y is dropped to keep its
    // height unchanged.
    focusPoint += Vector3{step.x, 0.0f, step.z};
}

void CameraRationMove::OnPinch(float z) {
    VOR_HOOK(&CameraRationMove::OnPinch, this, z);
    if (!isAnimationEnd) {
        return;
    }
    const float step = rationZoomSpeed * moveRationSpeed;
    // Only the sign of z counts, and zero steps down. The result may leave zoomRange until
    // LateUpdate clamps it, as when 98 becomes 102 and then 100.
    zoom += z > 0.0f ? step : -step;
    isNeedChangePos = true;
}

Routine CameraRationMove::FlyIn(CameraRationMove* self) {
    engine::Transform* t = self->transform();
    while (true) {
        co_yield WaitForEndOfFrame{};
        // Starting from 25 and losing 2 a frame, the loop places the object at distances 25, 23
        // and so on to 11, then stops when it sees 9.
        if (self->countTimer < self->zoomMoveMin) {
            break;
        }
        self->focusPoint = maps::InParentSpace(t, self->animationBeginPos - t->forward() * self->countTimer);
        t->SetLocalPosition(self->focusPoint);
        self->countTimer -= 2.0f;
        self->isNeedChangePos = true;
    }
    self->zoom = 0.0f;
    self->isAnimationEnd = true;
    self->focusPoint = t->localPosition();
    self->m_flyIn = 0;
    CallScene("FocusPointEnd");
}

void CameraRationMove::SetBornPos(Vector3 pos, Vector3 aniBeginPos) {
    VOR_HOOK(&CameraRationMove::SetBornPos, this, pos, aniBeginPos);
    (void)pos;
    VOR_FAIL_COND(!maps::Finite(aniBeginPos), "the point is not finite");
    // Two fly-ins would both count down countTimer and write the position, so a running one is
    // stopped first. An id of 0 means none is running.
    if (m_flyIn != 0) {
        HostCoroutineManager::StopCoroutine(this, m_flyIn);
        m_flyIn = 0;
    }
    isAnimationEnd = false;
    countTimer = 25.0f;
    animationBeginPos = aniBeginPos;
    zoom = 0.0f;
    CallScene("CameraFocusAniBegin");
    m_flyIn = HostCoroutineManager::StartCoroutine(this, FlyIn(this));
}

void CameraRationMove::LateUpdate() {
    VOR_HOOK(&CameraRationMove::LateUpdate, this);
    if (!canOperate) {
        // Keeping the focus on the object's current place means movement does not resume from an
        // old focus.
        focusPoint = transform()->localPosition();
        return;
    }
    const float p = ZoomP();
    // At p = 0 the limits are maxFocusRange and at p = 1 minFocusRange; x and y bound the x axis,
    // z and w the z axis.
    focusPoint.x = Mathf::Clamp(focusPoint.x, Mathf::Lerp(maxFocusRange.x, minFocusRange.x, p),
                                Mathf::Lerp(maxFocusRange.y, minFocusRange.y, p));
    focusPoint.z = Mathf::Clamp(focusPoint.z, Mathf::Lerp(maxFocusRange.z, minFocusRange.z, p),
                                Mathf::Lerp(maxFocusRange.w, minFocusRange.w, p));
    zoom = Mathf::Clamp(zoom, zoomRange.x, zoomRange.y);
    if (engine::Transform* cam = m_cameraTrans.get()) {
        const Vector3 goal = focusPoint + cam->forward() * zoom;
        // A frame of 0.02 s covers a fifth of the remaining distance.
        cam->SetLocalPosition(Vector3::Lerp(cam->localPosition(), goal, engine::Time::deltaTime() * 10.0f));
    }
}

} // namespace vor
