/*
 * Starts the session and moves the camera with it. Start runs the configuration only where world
 * tracking is supported, then waits for one frame notice; that notice sets sessionStarted, and
 * from then on Update copies the session's pose and projection to the camera. SetCamera moves the
 * camera background, with its clear material, to another camera.
 */
#include "ar/RVARKitCameraManager.h"

#include "ar/RVARGlobalData.h"
#include "ar/RVARkitManager.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"

namespace vor {

ar::Configuration RVARKitCameraManager::GetARConfiguration() const {
    VOR_HOOK(&RVARKitCameraManager::GetARConfiguration, this);
    ar::Configuration c;
    c.alignment = startAlignment;
    c.planeDetection = planeDetection;
    c.getPointCloudData = getPointCloud;
    c.enableLightEstimation = enableLightEstimation;
    c.enableAutoFocus = enableAutoFocus;
    c.environmentTexturing = environmentTexturing;
    c.maximumNumberOfTrackedImages = maximumNumberOfTrackedImages;
    // Without a group name the configuration keeps its own default for this field.
    if (!detectionImages.empty()) {
        c.referenceImagesGroupName = detectionImages;
    }
    if (detectionObjects) {
        c.referenceObjectsGroupName = std::string();
        c.referenceObjects = ar::Session::Get().CreateReferenceObjectSet(detectionObjects->objects);
    }
    return c;
}

void RVARKitCameraManager::Start() {
    VOR_HOOK(&RVARKitCameraManager::Start, this);
    ar::SessionService& session = m_session();
    engine::Application::SetTargetFrameRate(60);
    const ar::Configuration config = GetARConfiguration();
    if (session.IsWorldTrackingSupported()) {
        session.Run(config, ar::RunOptionsNone);
        m_waitingFirstFrame = true;
        // One notice is enough: FirstFrameUpdate removes itself, and m_waitingFirstFrame tells
        // OnDestroy whether the subscription is still open.
        session.frameUpdated.Add({this, &RVARKitCameraManager::FirstFrameUpdate});
        RVARkitManager::ARkitState = true;
    }
    if (!m_camera) {
        m_camera = engine::Camera::main();
    }
}

void RVARKitCameraManager::FirstFrameUpdate(const ar::Frame& frame) {
    VOR_HOOK(&RVARKitCameraManager::FirstFrameUpdate, this, frame);
    sessionStarted = true;
    m_waitingFirstFrame = false;
    ar::Session::Get().frameUpdated.Remove({this, &RVARKitCameraManager::FirstFrameUpdate});
}

void RVARKitCameraManager::Update() {
    VOR_HOOK(&RVARKitCameraManager::Update, this);
    engine::Camera* camera = m_camera.get();
    // Until the first frame the camera keeps the pose it has in the scene.
    if (!sessionStarted || camera == nullptr) {
        return;
    }
    const ar::SessionService& session = ar::Session::Get();
    engine::Transform* t = camera->transform();
    const engine::Vector3 next = session.CameraPosition() * RVARGlobalData::movecoefficient;
    if (Scheme == PrioritizationScheme::None) {
        t->SetLocalPosition(next);
    } else {
        const engine::Vector3 current = t->localPosition();
        // Small moves are halved, which damps jitter, and larger ones are taken whole. With
        // limitPos 0.003, a step from x 0 to 0.002 lands on 0.001, while a step to 0.01 lands on
        // 0.01.
        t->SetLocalPosition(engine::Vector3::Distance(next, current) > limitPos ? next : (current + next) * 0.5f);
    }
    t->SetLocalRotation(session.CameraRotation());
    camera->projectionMatrix = session.CameraProjection();
}

void RVARKitCameraManager::SetCamera(engine::Camera* camera) {
    VOR_HOOK(&RVARKitCameraManager::SetCamera, this, camera);
    auto takeBackground = [this](engine::Camera* cam) {
        if (cam == nullptr) {
            return;
        }
        if (auto* bg = cam->GetComponent<ar::CameraBackground>()) {
            savedClearMaterial = bg->m_ClearMaterial;
            // Immediate removal matters when the same camera is set again: the second
            // takeBackground must not find the old background.
            engine::Object::DestroyImmediate(bg);
        }
    };
    takeBackground(m_camera.get());
    m_camera = camera;
    // Runs after the old camera, so a clear material found on the new camera replaces the one
    // saved from the old.
    takeBackground(camera);
    if (camera != nullptr) {
        camera->gameObject()->AddComponent<ar::CameraBackground>()->m_ClearMaterial = savedClearMaterial;
    }
}

void RVARKitCameraManager::OnDestroy() {
    VOR_HOOK(&RVARKitCameraManager::OnDestroy, this);
    if (m_waitingFirstFrame) {
        ar::Session::Get().frameUpdated.Remove({this, &RVARKitCameraManager::FirstFrameUpdate});
    }
}

} // namespace vor
