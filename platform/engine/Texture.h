#pragma once
// Textures as assets: a size and a name; nothing is uploaded anywhere.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"

namespace vor::engine {

class Texture : public Object {
public:
    explicit Texture(std::string_view name = "", int width = 0, int height = 0)
        : Object(name), width(width), height(height) {}
    int width = 0;
    int height = 0;
};

class Texture2D : public Texture {
public:
    using Texture::Texture;
    // RGBA, 4 bytes a pixel, rows from the top; filled by ImageConversion::LoadImage.
    std::vector<std::uint8_t> pixels;
};

} // namespace vor::engine
