#pragma once
// Command buffers, post-render composition and temporary render targets, as data: what a camera
// would draw is recorded, so tests read the commands instead of pixels.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Object.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/rendering/Material.h"
#include "platform/engine/rendering/Texture.h"

namespace vor::engine {

class Renderer;

// The stages of a camera's drawing a buffer attaches to (the engine's numbering).
enum class CameraEvent : int { BeforeDepthTexture = 0, BeforeForwardOpaque = 4, AfterEverything = 19 };

class CommandBuffer {
public:
    enum class Kind { SetRenderTarget, ClearRenderTarget, DrawRenderer };
    struct Command {
        Kind kind = Kind::SetRenderTarget;
        Ref<RenderTexture> target;
        bool clearDepth = false;
        bool clearColor = false;
        Color color;
        Ref<Renderer> renderer;
        Ref<Material> material;
    };

    std::string name;
    std::vector<Command> commands;

    void SetRenderTarget(RenderTexture* target);
    void ClearRenderTarget(bool clearDepth, bool clearColor, Color backgroundColor);
    void DrawRenderer(Renderer* renderer, Material* material);
    void Clear() { commands.clear(); }
};

// Composition after a camera has drawn: a component of the camera's object that implements it
// is called by Camera::Render with what was drawn and where the result goes (null: the screen).
class IRenderImage {
public:
    virtual ~IRenderImage() = default;
    virtual void OnRenderImage(RenderTexture* source, RenderTexture* destination) = 0;
};

class Graphics {
public:
    struct BlitRecord {
        Ref<RenderTexture> source;
        Ref<RenderTexture> destination;
        Ref<Material> material;
    };
    // Headless, a blit copies the source's pixels when both targets exist, and is recorded.
    static void Blit(RenderTexture* source, RenderTexture* destination, Material* material = nullptr);
    static const std::vector<BlitRecord>& blits();
    static void ClearBlits();
};

} // namespace vor::engine
