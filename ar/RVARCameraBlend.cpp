/*
 * Blends two camera images through a one-channel mask and swaps their roles when the viewer
 * crosses a plane. Init builds the materials once, OnEnable takes the textures and records the
 * mask drawing, and OnRenderImage combines everything at the end of the camera's frame. The
 * trigger callbacks switch the plane test on and off, and Update runs it. m_IsARBlend holds the
 * current side and decides the mask colours, so each change of it must be followed by
 * ResetMaskBuffer.
 */
#include "ar/RVARCameraBlend.h"

#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

void RVARCameraBlend::Awake() {
    VOR_HOOK(&RVARCameraBlend::Awake, this);
    Init();
}

void RVARCameraBlend::Init() {
    VOR_HOOK(&RVARCameraBlend::Init, this);
    // Awake and OnEnable both call Init, and OnEnable runs again on every re-enable; the flag
    // keeps the materials from being built anew.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_SelfCamera = GetComponent<engine::Camera>();
    // Both images must share one projection to line up in the blend. If the AR camera is not set
    // yet this is skipped, and Update copies the matrix later.
    if (engine::Camera* self = m_SelfCamera.get(); self != nullptr && m_ARCamera) {
        self->projectionMatrix = m_ARCamera->projectionMatrix;
    }
    m_BlendMaterial = std::make_unique<engine::Material>(engine::Shader::Find("Hidden/ARCameraBlend"));
    const engine::Shader* mask = engine::Shader::Find("Custom/CameraMask");
    m_MaskMaterial = std::make_unique<engine::Material>(mask);
    m_UnmaskMaterial = std::make_unique<engine::Material>(mask);
    m_UnmaskMaterial->SetColor("_MaskColor", engine::Color::white());
}

void RVARCameraBlend::OnEnable() {
    VOR_HOOK(&RVARCameraBlend::OnEnable, this);
    Init();
    engine::Camera* self = m_SelfCamera.get();
    // The mask has to be set before the component is enabled: without it no texture is taken and
    // no buffer is recorded until the next enable.
    if (self == nullptr || !m_Mask) {
        return;
    }
    self->forceIntoRenderTexture = true;
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    // One channel is enough, as the mask holds just 0 or 1. The texture must exist before
    // ResetMaskBuffer, which records it as the render target. Both textures keep the screen size
    // read here until the next enable.
    m_MaskTexture = engine::RenderTexture::GetTemporary(w, h, 0, engine::RenderTextureFormat::R8);
    ResetMaskBuffer();
    m_BackgroudTexture = engine::RenderTexture::GetTemporary(w, h, 16, engine::RenderTextureFormat::ARGB32);
    if (engine::Camera* ar = m_ARCamera.get()) {
        // The AR camera now draws into the texture that OnRenderImage reads as the background, not
        // straight to the screen.
        ar->targetTexture = m_BackgroudTexture;
    }
}

void RVARCameraBlend::OnDisable() {
    VOR_HOOK(&RVARCameraBlend::OnDisable, this);
    // Either reference may be empty, since OnEnable can return before taking the textures.
    if (engine::RenderTexture* t = m_MaskTexture.get()) {
        engine::RenderTexture::ReleaseTemporary(t);
    }
    if (engine::RenderTexture* t = m_BackgroudTexture.get()) {
        engine::RenderTexture::ReleaseTemporary(t);
    }
    if (engine::Camera* ar = m_ARCamera.get()) {
        ar->targetTexture = nullptr;
        if (m_BackgroudBuffer) {
            ar->RemoveCommandBuffer(engine::CameraEvent::BeforeForwardOpaque, m_BackgroudBuffer.get());
        }
    }
    if (engine::Camera* self = m_SelfCamera.get(); self != nullptr && m_GenMaskBuffer) {
        // The camera shares ownership of the buffer, so dropping our pointer alone would leave it
        // running. The event must be the one it was added under. m_IsARBlend is not touched, so a
        // re-enable resumes on the same side.
        self->RemoveCommandBuffer(engine::CameraEvent::BeforeForwardOpaque, m_GenMaskBuffer.get());
    }
    m_MaskTexture = nullptr;
    m_BackgroudTexture = nullptr;
    m_GenMaskBuffer.reset();
    m_BackgroudBuffer.reset();
}

void RVARCameraBlend::ResetMaskBuffer() {
    VOR_HOOK(&RVARCameraBlend::ResetMaskBuffer, this);
    engine::Camera* self = m_SelfCamera.get();
    if (self == nullptr) {
        return;
    }
    // Take the old buffer off first, or the camera would run both.
    if (m_GenMaskBuffer) {
        self->RemoveCommandBuffer(engine::CameraEvent::BeforeForwardOpaque, m_GenMaskBuffer.get());
    }
    // The shape and its surroundings get opposite values. With m_IsARBlend true the target is
    // cleared to 0 and the shape drawn as 1; with false it is cleared to 1 and the shape drawn as
    // 0.
    const float v = m_IsARBlend ? 1.0f : 0.0f;
    if (m_MaskMaterial) {
        m_MaskMaterial->SetColor("_MaskColor", {v, v, v, v});
    }
    auto buffer = std::make_shared<engine::CommandBuffer>();
    buffer->name = "GenMask";
    buffer->SetRenderTarget(m_MaskTexture.get());
    const float c = m_IsARBlend ? 0.0f : 1.0f;
    buffer->ClearRenderTarget(false, true, {c, c, c, c});
    if (engine::GameObject* mask = m_Mask.get()) {
        for (engine::Renderer* r : mask->GetComponentsInChildren<engine::Renderer>(false)) {
            // m_MaskLayer is a bit set, not a layer number: 256 (1 << 8) accepts layer 8. With the
            // default 0 nothing is drawn and the mask is just the clear colour. Renderers are
            // gathered at recording time, so one added later is missing until the next rebuild.
            if ((m_MaskLayer & (1 << r->gameObject()->layer())) != 0) {
                buffer->DrawRenderer(r, m_MaskMaterial.get());
            }
        }
    }
    // Copy the pointer before the move below; in the other order the member would end up null and
    // the buffer could not be removed.
    m_GenMaskBuffer = buffer;
    self->AddCommandBuffer(engine::CameraEvent::BeforeForwardOpaque, std::move(buffer));
}

engine::Vector3 RVARCameraBlend::TestPoint() const {
    VOR_HOOK(&RVARCameraBlend::TestPoint, this);
    const engine::Transform* t = transform();
    // The point lies m_Offset ahead of the camera, so the swap comes slightly before the camera
    // itself reaches the plane when moving forward.
    return t->position() + t->forward() * m_Offset;
}

engine::Vector3 RVARCameraBlend::PlaneNormal() const {
    VOR_HOOK(&RVARCameraBlend::PlaneNormal, this);
    const engine::GameObject* plane = m_MaskPlane.get();
    if (plane == nullptr) {
        return engine::Vector3::forward();
    }
    const engine::Transform* t = plane->transform();
    switch (m_NormalAxis) {
    case Axis::X:
        return t->right();
    case Axis::Y:
        return t->up();
    case Axis::Z:
    default:
        return t->forward();
    }
}

void RVARCameraBlend::OnTriggerEnter(engine::Collider* other) {
    VOR_HOOK(&RVARCameraBlend::OnTriggerEnter, this, other);
    const engine::GameObject* plane = m_MaskPlane.get();
    if (other == nullptr || plane == nullptr || other->gameObject() != plane) {
        return;
    }
    m_Flags |= CHECK_MASK_STATE;
    // Remembers the side on entry, against which Update compares. A point exactly on the plane
    // counts as front.
    m_IsFrontFace = engine::Vector3::Dot(PlaneNormal(), TestPoint() - plane->transform()->position()) >= 0.0f;
}

void RVARCameraBlend::OnTriggerExit(engine::Collider* other) {
    VOR_HOOK(&RVARCameraBlend::OnTriggerExit, this, other);
    const engine::GameObject* plane = m_MaskPlane.get();
    if (other == nullptr || plane == nullptr || other->gameObject() != plane) {
        return;
    }
    // Outside the trigger no test runs, so walking around the door does not swap the worlds. The
    // side is worked out afresh on the next entry.
    m_Flags &= ~CHECK_MASK_STATE;
}

void RVARCameraBlend::Update() {
    VOR_HOOK(&RVARCameraBlend::Update, this);
    if ((m_Flags & CHECK_MASK_STATE) != 0) {
        if (const engine::GameObject* plane = m_MaskPlane.get()) {
            const engine::Vector3 d = (TestPoint() - plane->transform()->position()).normalized();
            // Just the sign matters. Entering at 0.3 sets front; a later -0.2 switches once and
            // clears front, so -0.4 on the next frame does nothing.
            const float dot = engine::Vector3::Dot(PlaneNormal(), d);
            // A strict sign change: a test point resting on the plane does not flip every frame.
            if ((dot < 0.0f && m_IsFrontFace) || (dot > 0.0f && !m_IsFrontFace)) {
                SwitchState();
                m_IsFrontFace = !m_IsFrontFace;
            }
        }
    }
    if (engine::Camera* self = m_SelfCamera.get(); self != nullptr && m_ARCamera) {
        self->projectionMatrix = m_ARCamera->projectionMatrix;
    }
}

void RVARCameraBlend::SwitchState() {
    VOR_HOOK(&RVARCameraBlend::SwitchState, this);
    m_IsARBlend = !m_IsARBlend;
    log::Info(std::string("当前场景=") + (m_IsARBlend ? "True" : "False"));
    // The mask reads m_IsARBlend, so it is rebuilt after the flip, and listeners are told last,
    // when the new mask is in place.
    ResetMaskBuffer();
    WorldChangeEvent(m_IsARBlend);
}

void RVARCameraBlend::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    VOR_HOOK(&RVARCameraBlend::OnRenderImage, this, source, destination);
    if (!m_MaskTexture || !m_BlendMaterial) {
        return;
    }
    // Set on every frame because each enable takes new temporary textures while the material lives
    // on.
    m_BlendMaterial->SetTexture("_MaskTex", m_MaskTexture.get());
    m_BlendMaterial->SetTexture("_BackgroudTex", m_BackgroudTexture.get());
    engine::Graphics::Blit(source, destination, m_BlendMaterial.get());
}

} // namespace vor
