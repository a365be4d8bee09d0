/*
 * Records drawing work instead of doing it: buffers collect commands in call order, cameras hold
 * buffers per event, and blits go into one list for the whole process. Only a blit touches pixels,
 * and only by plain copy.
 */
#include "platform/engine/camera/CommandBuffer.h"

#include <algorithm>

#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/rendering/Renderer.h"

namespace vor::engine {

void CommandBuffer::SetRenderTarget(RenderTexture* target) {
    // Fields that a command's kind does not use keep their defaults, so readers must check kind
    // first.
    Command c;
    c.kind = Kind::SetRenderTarget;
    c.target = target;
    commands.push_back(std::move(c));
}

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, Color backgroundColor) {
    Command c;
    c.kind = Kind::ClearRenderTarget;
    c.clearDepth = clearDepth;
    c.clearColor = clearColor;
    c.color = backgroundColor;
    commands.push_back(std::move(c));
}

void CommandBuffer::DrawRenderer(Renderer* renderer, Material* material) {
    Command c;
    c.kind = Kind::DrawRenderer;
    c.renderer = renderer;
    c.material = material;
    commands.push_back(std::move(c));
}

void Camera::AddCommandBuffer(CameraEvent evt, std::shared_ptr<CommandBuffer> buffer) {
    // A null buffer is dropped here, so the pointers from GetCommandBuffers are non-null. Adding
    // the same buffer twice lists it twice.
    if (buffer) {
        m_commandBuffers.push_back({evt, std::move(buffer)});
    }
}

void Camera::RemoveCommandBuffer(CameraEvent evt, const CommandBuffer* buffer) {
    // Drops every attachment of this buffer to this event; its attachments to other events stay.
    std::erase_if(m_commandBuffers, [&](const auto& e) { return e.first == evt && e.second.get() == buffer; });
}

std::vector<const CommandBuffer*> Camera::GetCommandBuffers(CameraEvent evt) const {
    std::vector<const CommandBuffer*> out;
    for (const auto& e : m_commandBuffers) {
        if (e.first == evt) {
            // These pointers do not own the buffers; they last only while the camera or another
            // holder keeps them.
            out.push_back(e.second.get());
        }
    }
    return out;
}

namespace {
std::vector<Graphics::BlitRecord>& Blits() {
    static std::vector<Graphics::BlitRecord> blits;
    return blits;
}
[[maybe_unused]] const bool g_resetHook = (Engine::AddResetHook([] { Blits().clear(); }), true);
} // namespace

void Graphics::Blit(RenderTexture* source, RenderTexture* destination, Material* material) {
    // Only the byte counts are compared, and the material has no effect on the copy. A blit that
    // copies nothing is still recorded below.
    if (source != nullptr && destination != nullptr && source->pixels.size() == destination->pixels.size()) {
        destination->pixels = source->pixels;
    }
    Blits().push_back({source, destination, material});
}

const std::vector<Graphics::BlitRecord>& Graphics::blits() {
    return Blits();
}
void Graphics::ClearBlits() {
    Blits().clear();
}

} // namespace vor::engine
