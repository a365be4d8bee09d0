/*
 * Finds the virtual floor under the middle of the screen and keeps the reticle in front of the
 * camera. The frame callback stores the tracking state, and LateUpdate goes on only while that
 * state is Normal with no reason given. It then runs the hit tests, which write the floor position
 * to RVARGlobalData and may refresh the base size in tempScale, and finally places, turns and
 * scales the reticle.
 */
#include "ar/RVFocusSquare.h"

#include "ar/RVARGlobalData.h"
#include "ar/RVARKitHitTest.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/math/Mathf.h"
#include "platform/hook/Hook.h"

namespace vor {

void RVFocusSquare::Start() {
    VOR_HOOK(&RVFocusSquare::Start, this);
    ar::Session::Get().frameUpdated.Add({this, &RVFocusSquare::ARFrameUpdated});
    m_subscribed = true;
    trackingInitialized = true;
    m_results.reserve(16);
}

void RVFocusSquare::OnDestroy() {
    VOR_HOOK(&RVFocusSquare::OnDestroy, this);
    // The flag pairs the Remove with an Add that really happened; a handler left behind would
    // still hold this object's address.
    if (m_subscribed) {
        ar::Session::Get().frameUpdated.Remove({this, &RVFocusSquare::ARFrameUpdated});
        m_subscribed = false;
    }
}

void RVFocusSquare::ARFrameUpdated(const ar::Frame& frame) {
    VOR_HOOK(&RVFocusSquare::ARFrameUpdated, this, frame);
    ARstate = frame.trackingState;
    ARreason = frame.trackingReason;
}

engine::Vector3 RVFocusSquare::GetPos() {
    VOR_HOOK(&RVFocusSquare::GetPos, this);
    const engine::Camera* cam = m_camera.get();
    if (cam == nullptr) {
        return m_estimate;
    }
    const engine::Vector3 forward = cam->transform()->forward();
    // Dividing the height by the downward part of the view direction gives the distance along the
    // ray: looking straight down b is 1.5, at 45 degrees about 2.12.
    b = 1.5f / engine::Vector3::Dot(forward, engine::Vector3::down());
    m_estimate = cam->transform()->position() + forward * b;
    return m_estimate;
}

bool RVFocusSquare::IsUserAlgorithm() {
    VOR_HOOK(&RVFocusSquare::IsUserAlgorithm, this);
    GetPos();
    return b > RVARGlobalData::DistanceLimit;
}

bool RVFocusSquare::HitTestWithResultType(engine::Vector2 point, int type) {
    VOR_HOOK(&RVFocusSquare::HitTestWithResultType, this, point, type);
    ar::Session::Get().HitTest(point, type, m_results);
    // A hit is taken only if the floor estimate does not exceed DistanceLimit. Otherwise the
    // estimate itself is stored as the position, and the plane's rotation keeps its earlier value.
    if (!m_results.empty() && !IsUserAlgorithm()) {
        const ar::HitTestResult& hit = m_results.front();
        RVARGlobalData::SimulationPlanePosition = ar::PositionOf(hit.worldTransform);
        RVARGlobalData::SimulationPlaneRotation = ar::RotationOf(hit.worldTransform);
        const float d = hit.distance;
        if (engine::GameObject* square = findingSquare.get()) {
            // tempScale keeps the unshrunk size, so the shrinking in LateUpdate starts from it
            // again each frame and does not build up.
            square->transform()->SetLocalScale(GetLocalScale(d));
            tempScale = square->transform()->localScale();
        } else {
            tempScale = GetLocalScale(d);
        }
        temp_num = d;
        return true;
    }
    RVARGlobalData::SimulationPlanePosition = GetPos();
    return false;
}

void RVFocusSquare::LateUpdate() {
    VOR_HOOK(&RVFocusSquare::LateUpdate, this);
    if (ARstate != ar::TrackingState::Normal || ARreason != ar::TrackingReason::None) {
        return;
    }
    engine::GameObject* square = findingSquare.get();
    if (!RVARGlobalData::IsOpenSimulationPlane) {
        if (square != nullptr) {
            square->SetActive(false);
        }
        return;
    }
    if (square != nullptr) {
        square->SetActive(true);
    }
    const engine::Vector3 center{static_cast<float>(engine::Screen::width() / 2),
                                 static_cast<float>(engine::Screen::height() / 2), findingSquareDist};
    const engine::Vector2 point = ScreenToViewport({center.x, center.y});
    if (HitTestWithResultType(point, ar::HitTestExistingPlaneUsingExtent)) {
        FocusSquareIntiEvent();
    }
    if (HitTestWithResultType(point, ar::HitTestFeaturePoint)) {
        FocusSquareIntiEvent();
    }
    const engine::Camera* cam = m_camera.get();
    if (!trackingInitialized || square == nullptr || cam == nullptr) {
        return;
    }
    square->SetActive(true);
    engine::Transform* t = square->transform();
    t->SetPosition(cam->ScreenToWorldPoint(center));
    const engine::Vector3 v = t->position() - cam->transform()->position();
    // The double cross product leaves the horizontal part of v, reversed: (0, -0.3, 0.4) gives (0,
    // 0, -0.4). It is zero when v is vertical, and the rotation is then left alone.
    const engine::Vector3 look =
        engine::Vector3::Cross(engine::Vector3::Cross(v, engine::Vector3::up()), engine::Vector3::up());
    if (look.sqrMagnitude() > 0.0f) {
        t->SetRotation(engine::Quaternion::LookRotation(look, engine::Vector3::up()));
    }
    // k stays between 0.1 and 0.8. With an acceleration y of -0.5 and a tempScale side of 0.5 the
    // side becomes 0.25; the Max below stops it at 0.2.
    const float k = 1.0f - engine::Mathf::Clamp(engine::Mathf::Abs(engine::Input::acceleration().y), 0.2f, 0.9f);
    t->SetLocalScale({engine::Mathf::Max(tempScale.x * k, 0.2f), 1.0f, engine::Mathf::Max(tempScale.z * k, 0.2f)});
}

} // namespace vor
