#pragma once
// A sprite: a named cut of a texture. It keeps a reference to its texture only.

#include <string_view>

#include "platform/engine/Object.h"
#include "platform/engine/Texture.h"

namespace vor::engine {

class Sprite : public Object {
public:
    explicit Sprite(std::string_view name = "", Texture* texture = nullptr) : Object(name), m_texture(texture) {}
    Texture* texture() const { return m_texture.get(); }

private:
    Ref<Texture> m_texture;
};

} // namespace vor::engine
