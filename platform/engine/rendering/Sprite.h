#pragma once
// A sprite: a named cut of a texture. It keeps a reference to its texture only.

#include <string_view>

#include "platform/engine/core/Object.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/rendering/Texture.h"

namespace vor::engine {

class Sprite : public Object {
public:
    explicit Sprite(std::string_view name = "", Texture* texture = nullptr) : Object(name), m_texture(texture) {}
    // A sprite of a rectangle of the texture (pixels) with its pivot (0..1 of the rectangle).
    Sprite(std::string_view name, Texture* texture, Rect rect, Vector2 pivot)
        : Object(name), rect(rect), pivot(pivot), m_texture(texture) {}
    Texture* texture() const { return m_texture.get(); }
    Rect rect{};
    Vector2 pivot{0.5f, 0.5f};

private:
    Ref<Texture> m_texture;
};

} // namespace vor::engine
