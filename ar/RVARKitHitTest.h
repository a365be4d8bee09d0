#pragma once
// RVARKitHitTest: the first touch of a frame hit-tests the session (existing planes within their
// extent first, then feature points) and reports the first result's pose.

#include <vector>

#include "platform/ar/ARSession.h"
#include "platform/ar/Notice.h"
#include "platform/engine/core/Component.h"

namespace vor {

// A screen point in pixels as the viewport point of a full-screen camera.
engine::Vector2 ScreenToViewport(engine::Vector2 screen);

class RVARKitHitTest : public engine::MonoBehaviour {
public:
    static inline ar::Notice<engine::Vector3, engine::Quaternion> hitTestCallback;

    ar::TrackingState ARstate = ar::TrackingState::NotAvailable;
    ar::TrackingReason ARreason = ar::TrackingReason::None;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ARFrameUpdated(const ar::Frame& frame);
    // The first result of the type at the viewport point, as a pose.
    bool HitTestWithResultType(engine::Vector2 point, int type);

    bool m_subscribed = false;
    std::vector<ar::HitTestResult> m_results;
};

} // namespace vor
