/*
 * Encodes a texture's four-byte pixels as PNG in memory, dropping alpha first for RGB24. libpng
 * runs twice over the same picture: once without a buffer to learn the size, then again to write
 * into one that large.
 */
#include "platform/engine/rendering/ImageConversion.h"
#include "platform/engine/rendering/Texture.h"

#include <png.h>

namespace vor::engine {

std::vector<std::uint8_t> ImageConversion::EncodeToPNG(const Texture2D& texture) {
    // libpng gets only a raw pointer and reads width x height pixels from it, so the length must
    // match exactly: 2 x 2 needs 16 bytes.
    if (texture.width <= 0 || texture.height <= 0 ||
        texture.pixels.size() != static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height) * 4) {
        return {};
    }
    const bool alpha = texture.format != TextureFormat::RGB24;
    std::vector<std::uint8_t> rgb;
    const std::uint8_t* source = texture.pixels.data();
    if (!alpha) {
        rgb.resize(static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height) * 3);
        // Pixel 1 goes from bytes 4 to 6 of the texture to bytes 3 to 5 of the packed copy.
        for (std::size_t i = 0, j = 0; i < texture.pixels.size(); i += 4, j += 3) {
            rgb[j] = texture.pixels[i];
            rgb[j + 1] = texture.pixels[i + 1];
            rgb[j + 2] = texture.pixels[i + 2];
        }
        source = rgb.data();
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(texture.width);
    image.height = static_cast<png_uint_32>(texture.height);
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    if (png_image_write_to_memory(&image, nullptr, &size, 0, source, 0, nullptr) == 0 || size == 0) {
        png_image_free(&image);
        return {};
    }
    std::vector<std::uint8_t> out(size);
    if (png_image_write_to_memory(&image, out.data(), &size, 0, source, 0, nullptr) == 0) {
        png_image_free(&image);
        return {};
    }
    // The second call puts the number of bytes written in size.
    out.resize(size);
    return out;
}

} // namespace vor::engine
