#pragma once
// Decoding pictures into textures (PNG, through libpng).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/rendering/Texture.h"

namespace vor::engine {

class ImageConversion {
public:
    // Replaces the texture's size and pixels with the decoded picture. False with the reason in
    // `error` when the bytes are no picture it reads; the texture is then left empty (0 x 0).
    static bool LoadImage(Texture2D& texture, std::span<const std::uint8_t> data, std::string& error);
    // The texture as PNG (RGB for a format without alpha, else RGBA); empty for an empty
    // texture or when the encoder fails (ImageEncoding.cpp).
    static std::vector<std::uint8_t> EncodeToPNG(const Texture2D& texture);
    // The largest picture side taken, so a hostile header cannot ask for gigabytes.
    static constexpr std::uint32_t kMaxSide = 8192;
};

} // namespace vor::engine
