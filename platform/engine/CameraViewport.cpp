/*
 * Converts between viewport and screen points by scaling x and y with the screen size; the
 * screen-point methods do the projection, and z passes through unscaled.
 */
#include "platform/engine/Camera.h"
#include "platform/engine/Screen.h"

namespace vor::engine {

Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
    const Vector3 screen = WorldToScreenPoint(position);
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // A screen without width or height gives 0 instead of a division by zero.
    return {w > 0.0f ? screen.x / w : 0.0f, h > 0.0f ? screen.y / h : 0.0f, screen.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 position) const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    return ScreenToWorldPoint({position.x * w, position.y * h, position.z});
}

} // namespace vor::engine
