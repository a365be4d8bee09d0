#pragma once
// Textures as assets: a size and a name; nothing is uploaded anywhere.

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/core/Object.h"

namespace vor::engine {

class Texture : public Object {
public:
    explicit Texture(std::string_view name = "", int width = 0, int height = 0)
        : Object(name), width(width), height(height) {}
    int width = 0;
    int height = 0;
};

// Pixel formats (the engine's numbering); pixels are kept as RGBA whatever the format, and a
// format without alpha is written without it (EncodeToPNG).
enum class TextureFormat : int { ARGB32 = 5, RGB24 = 3, RGBA32 = 4 };

class Texture2D : public Texture {
public:
    using Texture::Texture;
    // A blank texture of that size and format (mipmaps are not modelled).
    Texture2D(int w, int h, TextureFormat textureFormat)
        : Texture("", w, h), format(textureFormat),
          pixels(static_cast<std::size_t>(std::max(w, 0)) * static_cast<std::size_t>(std::max(h, 0)) * 4, 0) {}
    TextureFormat format = TextureFormat::RGBA32;
    // RGBA, 4 bytes a pixel, rows from the top; filled by ImageConversion::LoadImage.
    std::vector<std::uint8_t> pixels;

    // Copies the active render texture's pixels of the block (x, y, width, height) to
    // (destX, destY) of this texture (RenderTexture.cpp); nothing without an active one.
    void ReadPixels(int x, int y, int width, int height, int destX, int destY);
    // Headless, nothing is uploaded; counted.
    void Apply() { ++applyCount; }
    int applyCount = 0;
};

// Render-target formats (the engine's numbering).
enum class RenderTextureFormat : int { ARGB32 = 0, Depth = 1, R8 = 16, Default = 7 };

// A render target: a size and the pixels last drawn into it (RGBA, rows from the top).
class RenderTexture : public Texture {
public:
    RenderTexture(int w, int h, int depthBits)
        : Texture("", w, h), depth(depthBits),
          pixels(static_cast<std::size_t>(std::max(w, 0)) * static_cast<std::size_t>(std::max(h, 0)) * 4, 0) {}
    int depth = 0;
    std::vector<std::uint8_t> pixels;
    // Frees the target's memory on the device; recorded.
    void Release() { ++releaseCount; }
    int releaseCount = 0;

    RenderTextureFormat format = RenderTextureFormat::ARGB32;

    // The target reads go to; null for the screen.
    static RenderTexture* active();
    static void SetActive(RenderTexture* value);

    // Pooled targets (TemporaryRenderTexture.cpp): a free one of the same size, depth and format is
    // handed out again; Release gives it back. Engine::Reset frees the pool.
    static RenderTexture* GetTemporary(int width, int height, int depthBuffer = 0,
                                       RenderTextureFormat format = RenderTextureFormat::ARGB32);
    static void ReleaseTemporary(RenderTexture* texture);
    // Temporary targets handed out and not yet released.
    static int temporaryInUse();
};

} // namespace vor::engine
