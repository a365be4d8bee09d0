/*
 * Converts points between world and screen space from values copied out of the camera and screen
 * at construction. Both directions share HalfExtents, the half size of the view at a given depth,
 * and pass through a -1 to 1 range across the view. Later camera or screen changes need a new
 * object.
 */
#include "platform/engine/camera/CameraProjection.h"

#include <cmath>

#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Mathf.h"

namespace vor::engine {

CameraProjection::CameraProjection(const Camera& camera)
    : m_position(camera.transform()->position()), m_inverse(Quaternion::Inverse(camera.transform()->rotation())),
      m_localToWorld(camera.transform()->localToWorldMatrix()),
      m_tanHalf(std::tan(camera.fieldOfView * Mathf::Deg2Rad * 0.5f)), m_orthographicSize(camera.orthographicSize),
      m_aspect(camera.aspect()), m_width(static_cast<float>(Screen::width())),
      m_height(static_cast<float>(Screen::height())), m_orthographic(camera.orthographic) {}

Vector2 CameraProjection::HalfExtents(float distance) const {
    // Perspective size grows with distance: a 90 degree field of view has a half tangent of 1, so
    // depth 10 sees 10 units up and down. Orthographic size ignores depth.
    const float halfHeight = m_orthographic ? m_orthographicSize : distance * m_tanHalf;
    return {halfHeight * m_aspect, halfHeight};
}

Vector3 CameraProjection::WorldToScreenPoint(Vector3 position) const {
    const Vector3 local = m_inverse * (position - m_position);
    const Vector2 half = HalfExtents(local.z);
    // A zero extent, as at depth 0 in perspective, maps to the screen centre instead of dividing
    // by zero.
    const float vx = half.x != 0.0f ? local.x / half.x : 0.0f;
    const float vy = half.y != 0.0f ? local.y / half.y : 0.0f;
    return {(vx + 1.0f) * 0.5f * m_width, (vy + 1.0f) * 0.5f * m_height, local.z};
}

Vector3 CameraProjection::ScreenToWorldPoint(Vector3 position) const {
    const float vx = m_width > 0.0f ? position.x / m_width * 2.0f - 1.0f : 0.0f;
    const float vy = m_height > 0.0f ? position.y / m_height * 2.0f - 1.0f : 0.0f;
    const Vector2 half = HalfExtents(position.z);
    return m_localToWorld.MultiplyPoint3x4(Vector3{vx * half.x, vy * half.y, position.z});
}

} // namespace vor::engine
