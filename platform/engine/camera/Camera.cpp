/*
 * Answers camera queries by plain geometry, without drawing. The screen conversions share
 * HalfExtents, which gives the view's size at a distance, and work in camera space, where z is the
 * distance ahead; the transform links that space to the world. Screen size and aspect are read on
 * each call, so results follow a resize.
 */
#include "platform/engine/camera/Camera.h"

#include <cmath>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Mathf.h"

namespace vor::engine {

// Searches the live cameras on each call and keeps no cached result, so a change of tag or enabled
// state shows at once.
Camera* Camera::main() {
    for (Camera* camera : Object::FindObjectsOfType<Camera>()) {
        if (camera->isActiveAndEnabled() && camera->CompareTag("MainCamera")) {
            return camera;
        }
    }
    return nullptr;
}

// Stops once the span is full: with three enabled cameras and room for two it writes two and
// returns 2, while allCamerasCount returns 3. An empty span gives 0.
int Camera::GetAllCameras(std::span<Camera*> cameras) {
    std::size_t n = 0;
    detail::ForEachLiveObject([&](Object* o) {
        if (n >= cameras.size()) {
            return false;
        }
        if (auto* camera = dynamic_cast<Camera*>(o); camera != nullptr && camera->isActiveAndEnabled()) {
            cameras[n++] = camera;
        }
        return true;
    });
    return static_cast<int>(n);
}

int Camera::allCamerasCount() {
    int n = 0;
    detail::ForEachLiveObject([&](Object* o) {
        if (auto* camera = dynamic_cast<Camera*>(o); camera != nullptr && camera->isActiveAndEnabled()) {
            ++n;
        }
        return true;
    });
    return n;
}

float Camera::aspect() const {
    // Zero means not set, which is what ResetAspect stores.
    if (m_aspect > 0.0f) {
        return m_aspect;
    }
    int h = Screen::height();
    // A screen without height yields 1 instead of a division by zero.
    return h > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(h) : 1.0f;
}

// Fields are assigned one by one, so a new setting is copied only once it is listed here. m_aspect
// is copied raw: an unset aspect stays unset and keeps following the screen.
void Camera::CopyFrom(const Camera& other) {
    fieldOfView = other.fieldOfView;
    nearClipPlane = other.nearClipPlane;
    farClipPlane = other.farClipPlane;
    renderingPath = other.renderingPath;
    allowHDR = other.allowHDR;
    forceIntoRenderTexture = other.forceIntoRenderTexture;
    allowMSAA = other.allowMSAA;
    allowDynamicResolution = other.allowDynamicResolution;
    orthographicSize = other.orthographicSize;
    orthographic = other.orthographic;
    opaqueSortMode = other.opaqueSortMode;
    transparencySortMode = other.transparencySortMode;
    transparencySortAxis = other.transparencySortAxis;
    depth = other.depth;
    m_aspect = other.m_aspect;
    cullingMask = other.cullingMask;
    overrideSceneCullingMask = other.overrideSceneCullingMask;
    eventMask = other.eventMask;
    backgroundColor = other.backgroundColor;
    rect = other.rect;
    pixelRect = other.pixelRect;
    targetTexture = other.targetTexture;
    clearFlags = other.clearFlags;
    stereoSeparation = other.stereoSeparation;
    stereoConvergence = other.stereoConvergence;
    cameraType = other.cameraType;
    stereoTargetEye = other.stereoTargetEye;
    targetDisplay = other.targetDisplay;
    useOcclusionCulling = other.useOcclusionCulling;
    layerCullDistances = other.layerCullDistances;
    layerCullSpherical = other.layerCullSpherical;
    depthTextureMode = other.depthTextureMode;
    clearStencilAfterLightingPass = other.clearStencilAfterLightingPass;
}

Vector2 Camera::HalfExtents(float distance) const {
    // An orthographic view has the same size at any distance. In perspective, 60 degrees at
    // distance 10 gives 10 * tan(30°), about 5.77, and a 16:9 aspect widens that to about 10.26.
    float halfHeight = orthographic ? orthographicSize : distance * std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    return {halfHeight * aspect(), halfHeight};
}

namespace {

// The screen point as -1 to 1 across the screen in each axis.
Vector2 ToViewport(Vector3 position) {
    // On an 800 pixel wide screen x = 0 gives -1, 400 gives 0 and 800 gives 1. Points off the
    // screen are not clamped, and an axis of zero size gives 0, the centre.
    float w = static_cast<float>(Screen::width());
    float h = static_cast<float>(Screen::height());
    return {w > 0.0f ? position.x / w * 2.0f - 1.0f : 0.0f, h > 0.0f ? position.y / h * 2.0f - 1.0f : 0.0f};
}

} // namespace

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const {
    Vector2 v = ToViewport(position);
    Vector2 half = HalfExtents(position.z);
    Vector3 local{v.x * half.x, v.y * half.y, position.z};
    return transform()->TransformPoint(local);
}

Ray Camera::ScreenPointToRay(Vector3 position) const {
    Vector2 v = ToViewport(position);
    const Transform* t = transform();
    Vector2 half = HalfExtents(nearClipPlane);
    Vector3 localOrigin{v.x * half.x, v.y * half.y, nearClipPlane};
    Vector3 origin = t->position() + t->rotation() * localOrigin;
    if (orthographic) {
        return Ray(origin, t->forward());
    }
    // Rays fan out from the camera's position, so the offset to the near-plane point is also the
    // direction. Orthographic rays are parallel and differ only in origin.
    return Ray(origin, t->rotation() * localOrigin);
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
    const Transform* t = transform();
    // The position is subtracted before the rotation is undone; the other order would turn the
    // point about the world's origin.
    Vector3 local = Quaternion::Inverse(t->rotation()) * (position - t->position());
    // Behind the camera local.z is negative, and in perspective so are the extents: the point
    // comes out mirrored about the screen's centre, and the negative z is what tells it apart.
    Vector2 half = HalfExtents(local.z);
    float w = static_cast<float>(Screen::width());
    float h = static_cast<float>(Screen::height());
    // In perspective the extents are zero at the camera's own plane; the point is then put at the
    // screen's centre.
    float vx = half.x != 0.0f ? local.x / half.x : 0.0f;
    float vy = half.y != 0.0f ? local.y / half.y : 0.0f;
    return {(vx + 1.0f) * 0.5f * w, (vy + 1.0f) * 0.5f * h, local.z};
}

} // namespace vor::engine
