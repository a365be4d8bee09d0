#include <memory>
#include <vector>

#include "platform/engine/core/Engine.h"
#include "platform/engine/rendering/Texture.h"

namespace vor::engine {

namespace {
struct Pooled {
    std::unique_ptr<RenderTexture> texture;
    bool inUse = false;
};
std::vector<Pooled>& Pool() {
    static std::vector<Pooled> pool;
    return pool;
}
[[maybe_unused]] const bool g_resetHook = (Engine::AddResetHook([] { Pool().clear(); }), true);
} // namespace

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depthBuffer, RenderTextureFormat format) {
    for (Pooled& p : Pool()) {
        RenderTexture& t = *p.texture;
        if (!p.inUse && t.width == width && t.height == height && t.depth == depthBuffer && t.format == format) {
            p.inUse = true;
            return &t;
        }
    }
    Pooled p;
    p.texture = std::make_unique<RenderTexture>(width, height, depthBuffer);
    p.texture->format = format;
    p.inUse = true;
    Pool().push_back(std::move(p));
    return Pool().back().texture.get();
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    for (Pooled& p : Pool()) {
        if (p.texture.get() == texture) {
            p.inUse = false;
            return;
        }
    }
}

int RenderTexture::temporaryInUse() {
    int n = 0;
    for (const Pooled& p : Pool()) {
        n += p.inUse ? 1 : 0;
    }
    return n;
}

} // namespace vor::engine
