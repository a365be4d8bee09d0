/*
 * Decodes PNG bytes into a texture's pixels in steps: read the header, check its size, then
 * allocate and decode. The texture is emptied first and filled only after the last step succeeds,
 * so each failure leaves it 0 x 0 with a reason.
 */
#include "platform/engine/rendering/ImageConversion.h"

#include <png.h>

namespace vor::engine {

bool ImageConversion::LoadImage(Texture2D& texture, std::span<const std::uint8_t> data, std::string& error) {
    texture.width = 0;
    texture.height = 0;
    texture.pixels.clear();
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, data.data(), data.size()) == 0) {
        error = image.message[0] != '\0' ? image.message : "not a PNG picture";
        png_image_free(&image);
        return false;
    }
    // Checked before the buffer is sized from the header: 8192 x 8192 pixels of four bytes already
    // take 256 MiB.
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
        error = "picture of " + std::to_string(image.width) + " x " + std::to_string(image.height) + " pixels refused";
        png_image_free(&image);
        return false;
    }
    // libpng converts grey, palette and RGB pictures to this, so pixels hold four bytes each.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        error = image.message[0] != '\0' ? image.message : "broken PNG picture";
        png_image_free(&image);
        return false;
    }
    texture.width = static_cast<int>(image.width);
    texture.height = static_cast<int>(image.height);
    texture.pixels = std::move(pixels);
    return true;
}

} // namespace vor::engine
