/*
 * Switches sprites and textures between normal and gray drawing, and restarts sprite animations. A
 * sprite owns an extra gray material, which drawMaterial prefers while it exists. A texture swaps
 * between two remembered shaders instead; the first SetGray records the original, so SetNormal
 * relies on one having run.
 */
#include "ui/widgets/GrayWidgets.h"

#include <memory>

#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {
namespace {

// Finds the panel among the widget's object and its parents on first use, then rebuilds its
// draw calls by switching it off and on.
void RefreshPanel(engine::Component& widget, engine::Ref<ui::UIPanel>& panel) {
    if (!panel) {
        panel = widget.GetComponentInParent<ui::UIPanel>();
    }
    if (ui::UIPanel* p = panel.get()) {
        p->SetEnabled(false);
        p->SetEnabled(true);
    }
}

} // namespace

engine::Material* UISuperSprite::drawMaterial() const {
    VOR_HOOK(&UISuperSprite::drawMaterial, this);
    if (engine::Material* gray = GrayMaterial.get()) {
        return gray;
    }
    return UISprite::drawMaterial();
}

// When the sprite is gray already, drawMaterial returns the gray material, nothing new is made and
// only the panel is refreshed. If the shader isn't found the sprite keeps its normal material.
void UISuperSprite::SetGray() {
    VOR_HOOK(&UISuperSprite::SetGray, this);
    engine::Material* current = drawMaterial();
    if (current == nullptr) {
        log::Error("UISuperSprite.SetGray : material is null");
        return;
    }
    // One gray material however often it is asked for: a new one per call would leak.
    if (!GrayMaterial) {
        if (const engine::Shader* gray = engine::Shader::Find(kGrayShaderName)) {
            auto mat = std::make_unique<engine::Material>(gray);
            // The gray material needs the same texture, or the sprite's atlas coordinates would
            // point into nothing.
            mat->SetMainTexture(current->mainTexture());
            GrayMaterial = engine::Object::Adopt(std::move(mat));
            MarkAsChanged();
        }
    }
    RefreshPanel(*this, panelObj);
}

void UISuperSprite::SetNormal() {
    VOR_HOOK(&UISuperSprite::SetNormal, this);
    DropGrayMaterial();
    RefreshPanel(*this, panelObj);
}

void UISuperSprite::OnDestroy() {
    VOR_HOOK(&UISuperSprite::OnDestroy, this);
    DropGrayMaterial();
    UISprite::OnDestroy();
}

void UISuperSprite::DropGrayMaterial() {
    VOR_HOOK(&UISuperSprite::DropGrayMaterial, this);
    if (engine::Material* gray = GrayMaterial.get()) {
        // The reference is cleared before the material is destroyed, so drawMaterial can't hand
        // out a dead one.
        GrayMaterial.reset();
        engine::Object::DestroyImmediate(gray);
        MarkAsChanged();
    }
}

void UISuperTexture::SetGray() {
    VOR_HOOK(&UISuperTexture::SetGray, this);
    // The original shader is read once, before the first swap. Reading it again while gray would
    // store the gray shader as the original.
    if (!newShader) {
        newShader = const_cast<engine::Shader*>(engine::Shader::Find(kGrayShaderName));
        oldShader = shader();
    }
    // The texture rebuilds on a shader change: no panel refresh.
    SetShader(newShader.get());
}

void UISuperTexture::SetNormal() {
    VOR_HOOK(&UISuperTexture::SetNormal, this);
    SetShader(oldShader.get());
    RefreshPanel(*this, panelObj);
}

// A failed lookup is remembered too, so an animation component added after the first call isn't
// found.
ui::UISpriteAnimation* UISpriteAnimationMono::Animation() {
    VOR_HOOK(&UISpriteAnimationMono::Animation, this);
    if (!m_lookedUp) {
        m_animation = GetComponent<ui::UISpriteAnimation>();
        m_lookedUp = true;
    }
    return m_animation.get();
}

// Starts nothing: it tells whether the animation is playing, and returns false without one.
bool UISpriteAnimationMono::Play() {
    VOR_HOOK(&UISpriteAnimationMono::Play, this);
    ui::UISpriteAnimation* anim = Animation();
    return anim != nullptr && anim->isPlaying();
}

void UISpriteAnimationMono::SetPlay(bool value) {
    VOR_HOOK(&UISpriteAnimationMono::SetPlay, this, value);
    ui::UISpriteAnimation* anim = Animation();
    if (!value || anim == nullptr) {
        return;
    }
    anim->SetEnabled(true);
    anim->Play();
    anim->ResetToBeginning();
}

} // namespace vor
