/*
 * Holds the one active render texture and copies blocks of its pixels into a Texture2D. ReadPixels
 * takes whichever texture SetActive set last and does nothing when there is none.
 */
#include "platform/engine/core/Engine.h"
#include "platform/engine/rendering/Texture.h"

#include <cstring>

namespace vor::engine {

namespace {
Ref<RenderTexture>& Active() {
    static Ref<RenderTexture> active;
    return active;
}
} // namespace

RenderTexture* RenderTexture::active() {
    return Active().get();
}

void RenderTexture::SetActive(RenderTexture* value) {
    Active() = value;
}

void Texture2D::ReadPixels(int x, int y, int w, int h, int destX, int destY) {
    const RenderTexture* source = RenderTexture::active();
    if (source == nullptr) {
        return;
    }
    // The block clipped to both textures.
    const int cols = std::min({w, source->width - x, width - destX});
    const int rows = std::min({h, source->height - y, height - destY});
    // Reading a 64-wide source from x = 60 with w = 10 leaves at most 4 columns. A start past an
    // edge leaves none, and negative starts are refused rather than clipped.
    if (cols <= 0 || rows <= 0 || x < 0 || y < 0 || destX < 0 || destY < 0) {
        return;
    }
    for (int r = 0; r < rows; ++r) {
        // Rows are packed without padding, four bytes per pixel.
        const std::size_t from = (static_cast<std::size_t>(y + r) * static_cast<std::size_t>(source->width) + x) * 4;
        const std::size_t to = (static_cast<std::size_t>(destY + r) * static_cast<std::size_t>(width) + destX) * 4;
        std::memcpy(pixels.data() + to, source->pixels.data() + from, static_cast<std::size_t>(cols) * 4);
    }
}

} // namespace vor::engine
