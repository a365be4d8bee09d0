#pragma once
// The toolkit's sprite and texture with a gray mode for locked or cooling-down controls: gray
// draws with the shader "Custom/Unlit/Transparent Colored Gray" (looked up by name among the
// loaded shaders), normal with what the widget had. The panel that draws the widget is
// switched off and on so its draw calls are rebuilt.

#include <string_view>

#include "platform/engine/core/Object.h"
#include "platform/engine/rendering/Material.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISpriteAnimation.h"
#include "platform/ui/UITextureWidgets.h"
#include "platform/ui/UIWidget.h"

namespace vor {

inline constexpr std::string_view kGrayShaderName = "Custom/Unlit/Transparent Colored Gray";

class UISuperSprite : public ui::UISprite {
public:
    engine::Ref<ui::UIPanel> panelObj;
    // The gray material while gray; made once and kept until SetNormal or destruction.
    engine::Ref<engine::Material> GrayMaterial;

    engine::Material* drawMaterial() const override;
    void SetGray();
    void SetNormal();

protected:
    void OnDestroy() override;

private:
    void DropGrayMaterial();
};

class UISuperTexture : public ui::UITexture {
public:
    engine::Ref<ui::UIPanel> panelObj;
    engine::Ref<engine::Shader> newShader;
    engine::Ref<engine::Shader> oldShader;

    void SetGray();
    void SetNormal();
};

// Restarts the sprite animation on its object from Lua or a layout.
class UISpriteAnimationMono : public engine::MonoBehaviour {
public:
    bool Play();
    // True switches the animation on and restarts it from its first frame; false does nothing.
    void SetPlay(bool value);

private:
    ui::UISpriteAnimation* Animation();
    engine::Ref<ui::UISpriteAnimation> m_animation;
    bool m_lookedUp = false;
};

} // namespace vor
