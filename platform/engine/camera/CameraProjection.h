#pragma once
// A camera's screen mapping read once (place, turn, field of view, screen size) to convert many
// points in one frame: the results of Camera::WorldToScreenPoint and ScreenToWorldPoint while
// the camera and the screen stay as they were, without re-reading them for every point.

#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector.h"

namespace vor::engine {

class Camera;

class CameraProjection {
public:
    explicit CameraProjection(const Camera& camera);

    Vector3 WorldToScreenPoint(Vector3 position) const;
    Vector3 ScreenToWorldPoint(Vector3 position) const;

private:
    Vector2 HalfExtents(float distance) const;
    Vector3 m_position;
    Quaternion m_inverse;
    Matrix4x4 m_localToWorld;
    float m_tanHalf = 0.0f;
    float m_orthographicSize = 0.0f;
    float m_aspect = 1.0f;
    float m_width = 0.0f;
    float m_height = 0.0f;
    bool m_orthographic = false;
};

} // namespace vor::engine
