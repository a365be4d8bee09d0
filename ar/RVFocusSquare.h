#pragma once
// RVFocusSquare: the aiming reticle. While the simulation plane is on it hit-tests the session at
// the screen centre each frame and stores where the virtual floor is; each successful hit raises
// FocusSquareIntiEvent.

#include <vector>

#include "platform/ar/ARSession.h"
#include "platform/ar/Notice.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"

namespace vor {

class RVFocusSquare : public engine::MonoBehaviour {
public:
    static inline ar::Notice<> FocusSquareIntiEvent;

    engine::Ref<engine::Camera> m_camera;
    engine::Ref<engine::GameObject> findingSquare;
    float maxRayDistance = 30.0f;
    int collisionLayerMask = 0;
    float findingSquareDist = 0.5f;
    bool trackingInitialized = false;
    ar::TrackingState ARstate = ar::TrackingState::NotAvailable;
    ar::TrackingReason ARreason = ar::TrackingReason::None;
    engine::Vector3 tempScale{};
    float temp_num = 0.0f;
    float ScaleNum = 1.5f;
    float b = 0.0f;

    engine::Vector3 GetLocalScale(float num) const { return {ScaleNum / num, 1.0f, ScaleNum / num}; }
    // The point where the view ray meets a floor 1.5 units below the camera.
    engine::Vector3 GetPos();
    // Computes the estimate; true when the floor is farther than RVARGlobalData::DistanceLimit.
    bool IsUserAlgorithm();
    bool HitTestWithResultType(engine::Vector2 point, int type);

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ARFrameUpdated(const ar::Frame& frame);

    bool m_subscribed = false;
    engine::Vector3 m_estimate{};
    std::vector<ar::HitTestResult> m_results;
};

} // namespace vor
