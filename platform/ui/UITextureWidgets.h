#pragma once
// The widgets that draw one texture or one engine sprite, and the click-sound component, as
// data: what they would draw or play is kept, nothing is drawn or played. Every reference is
// a Ref, so a destroyed asset reads as none.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/media/AudioClip.h"
#include "platform/engine/rendering/Material.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/engine/rendering/Sprite.h"
#include "platform/engine/rendering/Texture.h"
#include "platform/ui/UIWidget.h"

namespace vor::ui {

// What a texture-drawing widget carries besides its rectangle: a main texture, a drawing
// material and a shader of its own.
class UIBasicTexture : public UIWidget {
public:
    engine::Texture* mainTexture() const { return m_mainTexture.get(); }
    void SetMainTexture(engine::Texture* value) {
        m_mainTexture = value;
        MarkAsChanged();
    }
    engine::Material* drawMaterial() const { return m_material.get(); }
    void SetDrawMaterial(engine::Material* value) {
        m_material = value;
        MarkAsChanged();
    }
    engine::Shader* shader() const { return m_shader.get(); }
    void SetShader(engine::Shader* value) {
        m_shader = value;
        MarkAsChanged();
    }

private:
    engine::Ref<engine::Texture> m_mainTexture;
    engine::Ref<engine::Material> m_material;
    engine::Ref<engine::Shader> m_shader;
};

// Draws its main texture.
class UITexture : public UIBasicTexture {};

// Draws one engine sprite.
class UI2DSprite : public UIBasicTexture {
public:
    engine::Sprite* sprite2D() const { return m_sprite.get(); }
    void SetSprite2D(engine::Sprite* value) {
        m_sprite = value;
        MarkAsChanged();
    }

private:
    engine::Ref<engine::Sprite> m_sprite;
};

// Plays its clip when the object is clicked; headless, only the clip and volume are kept.
class UIPlaySound : public engine::MonoBehaviour {
public:
    engine::AudioClip* audioClip() const { return m_clip.get(); }
    void SetAudioClip(engine::AudioClip* value) { m_clip = value; }
    float volume = 1.0f;
    float pitch = 1.0f;

private:
    engine::Ref<engine::AudioClip> m_clip;
};

} // namespace vor::ui
