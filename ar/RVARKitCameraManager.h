#pragma once
// RVARKitCameraManager: builds the session configuration, starts the session and makes the AR
// camera follow the device pose every frame, scaled by RVARGlobalData::movecoefficient.

#include <memory>

#include "platform/ar/ARSession.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/rendering/Material.h"

namespace vor {

class RVARKitCameraManager : public engine::MonoBehaviour {
public:
    enum class PrioritizationScheme : int { Threshold = 0, None = 1 };

    engine::Ref<engine::Camera> m_camera;
    // The installed session service (looked up each time: tests replace it).
    static ar::SessionService& m_session() { return ar::Session::Get(); }
    engine::Ref<engine::Material> savedClearMaterial;
    ar::WorldAlignment startAlignment = ar::WorldAlignment::Gravity;
    ar::PlaneDetection planeDetection = ar::PlaneDetection::Horizontal;
    bool getPointCloud = true;
    bool enableLightEstimation = true;
    bool enableAutoFocus = true;
    bool sessionStarted = false;
    ar::EnvironmentTexturing environmentTexturing = ar::EnvironmentTexturing::None;
    std::string detectionImages; // the reference-image group's name; empty for none
    int maximumNumberOfTrackedImages = 0;
    std::shared_ptr<const ar::ReferenceObjectSet> detectionObjects;
    float limitPos = 0.003f;
    PrioritizationScheme Scheme = PrioritizationScheme::None;

    ar::Configuration GetARConfiguration() const;
    void SetCamera(engine::Camera* camera);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FirstFrameUpdate(const ar::Frame& frame);
    bool m_waitingFirstFrame = false;
};

} // namespace vor
