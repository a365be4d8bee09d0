/*
 * Turns a touch into a pose on a detected plane or feature point. Frame notices keep the latest
 * tracking state; Update reads it and, while tracking is normal and IsOpenHit is on, converts the
 * touch and asks the session. The first result goes out through hitTestCallback.
 */
#include "ar/RVARKitHitTest.h"

#include "ar/RVARGlobalData.h"
#include "ar/RVARkitManager.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/input/Input.h"
#include "platform/hook/Hook.h"

namespace vor {

engine::Vector2 ScreenToViewport(engine::Vector2 screen) {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // A screen size of 0 gives 0 instead of a division by zero; x 540 on a width of 1080 gives
    // 0.5.
    return {w > 0.0f ? screen.x / w : 0.0f, h > 0.0f ? screen.y / h : 0.0f};
}

void RVARKitHitTest::Start() {
    VOR_HOOK(&RVARKitHitTest::Start, this);
    ar::Session::Get().frameUpdated.Add({this, &RVARKitHitTest::ARFrameUpdated});
    m_subscribed = true;
    m_results.reserve(16);
}

void RVARKitHitTest::OnDestroy() {
    VOR_HOOK(&RVARKitHitTest::OnDestroy, this);
    if (m_subscribed) {
        ar::Session::Get().frameUpdated.Remove({this, &RVARKitHitTest::ARFrameUpdated});
        m_subscribed = false;
    }
}

void RVARKitHitTest::ARFrameUpdated(const ar::Frame& frame) {
    VOR_HOOK(&RVARKitHitTest::ARFrameUpdated, this, frame);
    ARstate = frame.trackingState;
    ARreason = frame.trackingReason;
}

bool RVARKitHitTest::HitTestWithResultType(engine::Vector2 point, int type) {
    VOR_HOOK(&RVARKitHitTest::HitTestWithResultType, this, point, type);
    // The results go into a member so that its storage is reused from touch to touch.
    ar::Session::Get().HitTest(point, type, m_results);
    if (m_results.empty()) {
        return false;
    }
    const engine::Matrix4x4& m = m_results.front().worldTransform;
    hitTestCallback(ar::PositionOf(m), ar::RotationOf(m));
    return true;
}

void RVARKitHitTest::Update() {
    VOR_HOOK(&RVARKitHitTest::Update, this);
    // The touch count is tested before front() below, which needs a non-empty list. ARstate starts
    // as NotAvailable, so touches are ignored until a frame notice reports normal tracking.
    if (ARstate != ar::TrackingState::Normal || ARreason != ar::TrackingReason::None || !RVARGlobalData::IsOpenHit ||
        engine::Input::touchCount() == 0) {
        return;
    }
    const engine::Touch& touch = engine::Input::touches().front();
    if (touch.phase != engine::TouchPhase::Began && touch.phase != engine::TouchPhase::Moved) {
        return;
    }
    // The camera only has to exist: it is looked up through the parent's RVARkitManager, and a
    // missing link drops the touch.
    const engine::Transform* parent = transform()->parent();
    const RVARkitManager* manager = parent != nullptr ? parent->GetComponent<RVARkitManager>() : nullptr;
    const engine::Transform* camTrans = manager != nullptr ? manager->CameraTrans.get() : nullptr;
    const engine::Camera* camera = camTrans != nullptr ? camTrans->GetComponent<engine::Camera>() : nullptr;
    if (camera == nullptr) {
        return;
    }
    const engine::Vector2 point = ScreenToViewport(touch.position);
    // Feature points are tried only when no plane was hit, so one Update raises the callback at
    // most once.
    if (!HitTestWithResultType(point, ar::HitTestExistingPlaneUsingExtent)) {
        HitTestWithResultType(point, ar::HitTestFeaturePoint);
    }
}

} // namespace vor
