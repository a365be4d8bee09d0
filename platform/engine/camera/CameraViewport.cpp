/*
 * Adds viewport coordinates and the headless render pass to Camera. The viewport conversions
 * rescale the screen ones by the current screen size, and z stays the depth throughout. Render
 * counts the call, clears the target texture if there is one, then hands it to the image effects
 * on the camera's object.
 */
#include "platform/engine/camera/Camera.h"
#include "platform/engine/camera/CommandBuffer.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/rendering/Texture.h"

#include <algorithm>
#include <cmath>

namespace vor::engine {

Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
    const Vector3 screen = WorldToScreenPoint(position);
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // On a 1920 pixel wide screen, x 480 becomes 0.25. A screen without size gives 0.
    return {w > 0.0f ? screen.x / w : 0.0f, h > 0.0f ? screen.y / h : 0.0f, screen.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 position) const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    return ScreenToWorldPoint({position.x * w, position.y * h, position.z});
}

void Camera::Render() {
    ++renderCount;
    RenderTexture* target = targetTexture.get();
    if (target != nullptr) {
        Fill(*target, backgroundColor);
    }
    if (GameObject* go = gameObject()) {
        for (Component* c : go->GetComponents<Component>()) {
            auto* effect = dynamic_cast<IRenderImage*>(c);
            auto* behaviour = dynamic_cast<Behaviour*>(c);
            // A component that is not a Behaviour has no enabled flag, so it runs regardless.
            if (effect != nullptr && (behaviour == nullptr || behaviour->enabled())) {
                effect->OnRenderImage(target, nullptr);
            }
        }
    }
}

void Camera::Fill(RenderTexture& target, Color backgroundColor) {
    // Clamping first keeps the rounded value within 0 to 255, so the narrowing cast cannot wrap:
    // 0.5 becomes 128 and 1.7 becomes 255.
    auto byte = [](float c) { return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); };
    const std::uint8_t rgba[4] = {byte(backgroundColor.r), byte(backgroundColor.g), byte(backgroundColor.b),
                                  byte(backgroundColor.a)};
    for (std::size_t i = 0; i < target.pixels.size(); i += 4) {
        std::copy(rgba, rgba + 4, target.pixels.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

} // namespace vor::engine
