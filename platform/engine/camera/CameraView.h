#pragma once
// CameraView: a camera's placement and lens taken once, for many projections in one frame.
// Its two mappings are the camera's own (WorldToScreenPoint, ScreenToWorldPoint), without
// walking the transform or the screen for every point.

#include <cmath>

#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Quaternion.h"

namespace vor::engine {

class CameraView {
public:
    // Which mappings the view is taken for (the other one reads as the origin).
    enum Uses { ToScreen = 1, ToWorld = 2, Both = 3 };

    explicit CameraView(const Camera& camera, Uses uses = Both) {
        const Transform* t = camera.transform();
        m_position = t->position();
        m_rotation = t->rotation();
        if (uses & ToScreen) {
            m_inverse = Quaternion::Inverse(m_rotation);
        }
        if (uses & ToWorld) {
            // The camera's local-to-world map is affine: its origin and three axes.
            m_origin = t->TransformPoint({0.0f, 0.0f, 0.0f});
            m_axisX = t->TransformPoint({1.0f, 0.0f, 0.0f}) - m_origin;
            m_axisY = t->TransformPoint({0.0f, 1.0f, 0.0f}) - m_origin;
            m_axisZ = t->TransformPoint({0.0f, 0.0f, 1.0f}) - m_origin;
        }
        m_orthographic = camera.orthographic;
        m_orthographicSize = camera.orthographicSize;
        m_tanHalf = std::tan(camera.fieldOfView * Mathf::Deg2Rad * 0.5f);
        m_aspect = camera.aspect();
        m_width = static_cast<float>(Screen::width());
        m_height = static_cast<float>(Screen::height());
    }

    Vector3 WorldToScreenPoint(Vector3 position) const {
        const Vector3 local = m_inverse * (position - m_position);
        const Vector2 half = HalfExtents(local.z);
        const float vx = half.x != 0.0f ? local.x / half.x : 0.0f;
        const float vy = half.y != 0.0f ? local.y / half.y : 0.0f;
        return {(vx + 1.0f) * 0.5f * m_width, (vy + 1.0f) * 0.5f * m_height, local.z};
    }

    Vector3 ScreenToWorldPoint(Vector3 position) const {
        const float vx = m_width > 0.0f ? position.x / m_width * 2.0f - 1.0f : 0.0f;
        const float vy = m_height > 0.0f ? position.y / m_height * 2.0f - 1.0f : 0.0f;
        const Vector2 half = HalfExtents(position.z);
        return m_origin + m_axisX * (vx * half.x) + m_axisY * (vy * half.y) + m_axisZ * position.z;
    }

    Vector3 position() const { return m_position; }
    Vector3 forward() const { return m_rotation * Vector3::forward(); }

private:
    Vector2 HalfExtents(float distance) const {
        const float halfHeight = m_orthographic ? m_orthographicSize : distance * m_tanHalf;
        return {halfHeight * m_aspect, halfHeight};
    }

    Vector3 m_position{};
    Quaternion m_rotation;
    Quaternion m_inverse;
    Vector3 m_origin{};
    Vector3 m_axisX{};
    Vector3 m_axisY{};
    Vector3 m_axisZ{};
    bool m_orthographic = false;
    float m_orthographicSize = 0.0f;
    float m_tanHalf = 0.0f;
    float m_aspect = 1.0f;
    float m_width = 0.0f;
    float m_height = 0.0f;
};

} // namespace vor::engine
