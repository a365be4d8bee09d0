/*
 * Turns drags and pinches into changes of a focus point and a zoom value, which LateUpdate clamps
 * and eases the camera towards. The handlers do not move the camera themselves. SetCameraBornPos
 * starts a routine that drives the position directly and holds off drags and pinches through
 * isAnimationEnd until it is done. The gesture callbacks are attached only between OnEnable and
 * OnDisable.
 */
#include "maps/CamearMove.h"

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
void CallGalaxy(std::string_view function) { Network::NetworkHost::CallMethod("GalaxyCtrl", function); }
} // namespace

// Steps once a frame, not by time: with the default timers the distance runs 25, 24, down to 10,
// which makes 16 positions along the rig's view axis.
Routine CamearMove::FocusAnimation(CamearMove* rig) {
    engine::Transform* t = rig->transform();
    while (rig->minCountTimer <= rig->countTimer) {
        const Vector3 p = maps::InParentSpace(t, rig->animationBeginPos - t->forward() * rig->countTimer);
        // The focus point follows the slide, so LateUpdate eases towards the same place instead of
        // pulling the camera back to the old one.
        rig->focusPoint = p;
        t->SetLocalPosition(p);
        rig->countTimer -= 1.0f;
        co_yield WaitForEndOfFrame{};
    }
    // The state is settled before the end is announced, so the receiver finds gestures enabled
    // again and no routine recorded as running.
    rig->zoom = 0.0f;
    rig->isAnimationEnd = true;
    rig->focusPoint = t->localPosition();
    rig->m_animation = 0;
    CallGalaxy("CameraFocusAniEnd");
}

// Zoom as a share of its range: 60 in 20 to 100 gives 40 / 80 = 0.5. Values outside the range are
// clamped, and an empty range gives 0.
float CamearMove::ZoomP() const {
    VOR_HOOK_AS(float(CamearMove::*)() const, &CamearMove::ZoomP, this);
    const float span = zoomRange.y - zoomRange.x;
    return span != 0.0f ? Mathf::Clamp01((zoom - zoomRange.x) / span) : 0.0f;
}

void CamearMove::Awake() {
    VOR_HOOK(&CamearMove::Awake, this);
    if (!m_originCamera) {
        m_originCamera = GetComponent<engine::Camera>();
    }
    if (engine::Camera* camera = m_originCamera.get()) {
        m_cameraTrans = camera->transform();
    }
    mGameInput = MapInput::Get(0.5f, gameObject());
    engine::Object::DontDestroyOnLoad(gameObject());
}

void CamearMove::OnEnable() {
    VOR_HOOK(&CamearMove::OnEnable, this);
    if (MapInput* input = mGameInput.get()) {
        // The callbacks capture this rig, which is why OnDisable clears them again.
        input->onMove = [this](Vector2 d) { OnDrag(d); };
        input->onBegan = [this](int, Vector2) { OnTouchBegan(); };
        input->onZoom = [this](float g) { OnPinch(g); };
        input->onEnded = [](int, Vector2) {};
        input->Reset();
    }
    // Zero lies below the default range, so LateUpdate then eases the zoom up to 20: with k = 0.2
    // the first frame gives 4.
    zoom = 0.0f;
}

void CamearMove::OnDisable() {
    VOR_HOOK(&CamearMove::OnDisable, this);
    zoom = 0.0f;
    if (MapInput* input = mGameInput.get()) {
        input->onMove = nullptr;
        input->onBegan = nullptr;
        input->onZoom = nullptr;
        input->onEnded = nullptr;
        input->Reset();
    }
}

Vector3 CamearMove::Viewport(int marker) const {
    VOR_HOOK(&CamearMove::Viewport, this, marker);
    const engine::Camera* camera = m_originCamera.get();
    return camera != nullptr ? camera->WorldToViewportPoint(vecList[static_cast<std::size_t>(marker)]) : Vector3{};
}

// The four directions are those of the drag, not of the camera. Dragging left moves the camera
// right, so the right marker is tested: at x = 0.8 there is still map to show, at 0.5 the pan
// stops. A marker beyond the opposite edge also allows the move.
bool CamearMove::IsCanMoveLeft() const {
    VOR_HOOK(&CamearMove::IsCanMoveLeft, this);
    const float x = Viewport(1).x;
    return x > 0.6f || x < 0.0f;
}

bool CamearMove::IsCanMoveRight() const {
    VOR_HOOK(&CamearMove::IsCanMoveRight, this);
    const float x = Viewport(0).x;
    return x < 0.4f || x > 1.0f;
}

bool CamearMove::IsCanMoveDown() const {
    VOR_HOOK(&CamearMove::IsCanMoveDown, this);
    const float y = Viewport(2).y;
    return y > 0.6f || y < 0.0f;
}

bool CamearMove::IsCanMoveUp() const {
    VOR_HOOK(&CamearMove::IsCanMoveUp, this);
    const float y = Viewport(3).y;
    return y < 0.4f || y > 1.0f;
}

// Works by its side effect: an axis whose pending motion is blocked has its focus pulled back to
// the rig's own position. The result is always true.
bool CamearMove::IsCanMove() {
    VOR_HOOK(&CamearMove::IsCanMove, this);
    const Vector3 own = transform()->localPosition();
    if ((own.x > focusPoint.x && !IsCanMoveRight()) || (own.x < focusPoint.x && !IsCanMoveLeft())) {
        focusPoint.x = own.x;
    }
    if ((own.z < focusPoint.z && !IsCanMoveDown()) || (own.z > focusPoint.z && !IsCanMoveUp())) {
        focusPoint.z = own.z;
    }
    return true;
}

void CamearMove::OnDrag(Vector2 d) {
    VOR_HOOK(&CamearMove::OnDrag, this, d);
    engine::Transform* cam = m_cameraTrans.get();
    if (cam == nullptr || Common::HelpTools::IsOverUI() || !isAnimationEnd) {
        return;
    }
    // Panning slows as the camera comes closer: the default speeds give 0.15 at the far end of the
    // zoom range and 0.05 at the near end.
    m_moveSpeed = Mathf::Lerp(maxMoveSpeed, minMoveSpeed, ZoomP()) / 200.0f;
    const Vector2 v = d * m_moveSpeed;
    Vector3 h{};
    if ((v.x < 0.0f && IsCanMoveLeft()) || (v.x > 0.0f && IsCanMoveRight())) {
        h = -cam->right() * v.x;
    }
    Vector3 u{};
    if ((v.y < 0.0f && IsCanMoveDown()) || (v.y > 0.0f && IsCanMoveUp())) {
        u = -cam->up() * v.y;
    }
    // The camera's up axis may be tilted, so its height part is dropped and a drag keeps the focus
    // at its level.
    focusPoint += Vector3{h.x + u.x, 0.0f, h.z + u.z};
}

void CamearMove::OnPinch(float g) {
    VOR_HOOK(&CamearMove::OnPinch, this, g);
    if (isAnimationEnd && maps::Finite(g)) {
        // The zoom may leave its range here; LateUpdate springs it back.
        zoom += zoomSpeed * g * 0.01f;
    }
}

void CamearMove::OnTouchBegan() {
    VOR_HOOK(&CamearMove::OnTouchBegan, this);
    if (!Common::HelpTools::IsOverUI()) {
        CallGalaxy("OnMouseBegan");
    }
}

void CamearMove::SetCameraBornPos(Vector3 pos) {
    VOR_HOOK(&CamearMove::SetCameraBornPos, this, pos);
    VOR_FAIL_COND(!maps::Finite(pos), "the point is not finite");
    // A routine still running would write the position in the same frames as the new one, so it is
    // stopped first.
    if (m_animation != 0) {
        HostCoroutineManager::StopCoroutine(this, m_animation);
        m_animation = 0;
    }
    isAnimationEnd = false;
    countTimer = maxCountTimer;
    animationBeginPos = pos;
    CallGalaxy("CameraFocusAniBegin");
    m_animation = HostCoroutineManager::StartCoroutine(this, FocusAnimation(this));
}

void CamearMove::LateUpdate() {
    VOR_HOOK(&CamearMove::LateUpdate, this);
    const float t = ZoomP();
    // Each range holds the x limits in x and y and the z limits in z and w, blended from
    // maxFocusRange when far to minFocusRange when near.
    focusPoint.x = Mathf::Clamp(focusPoint.x, Mathf::Lerp(maxFocusRange.x, minFocusRange.x, t),
                                Mathf::Lerp(maxFocusRange.y, minFocusRange.y, t));
    focusPoint.z = Mathf::Clamp(focusPoint.z, Mathf::Lerp(maxFocusRange.z, minFocusRange.z, t),
                                Mathf::Lerp(maxFocusRange.w, minFocusRange.w, t));
    const float k = engine::Time::deltaTime() * 10.0f;
    // A share k of the overshoot is removed each frame: zoom 120 with limit 100 and k = 0.2 gives
    // 116.
    const float zoomed = Mathf::Lerp(zoom, Mathf::Clamp(zoom, zoomRange.x, zoomRange.y), k);
    if (engine::Transform* cam = m_cameraTrans.get()) {
        cam->SetLocalPosition(Vector3::Lerp(cam->localPosition(), focusPoint + cam->forward() * zoomed, k));
    }
    zoom = zoomed;
}

} // namespace vor
