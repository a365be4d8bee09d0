#pragma once
// The effect shaders' animators: each keeps its shader's settings as one ordered table
// addressed by the exact setting names ("_TintColor", "_MainTex_Scale_Ignore"), which the
// scene's animations and templates use, and copies them onto the renderer of its object.
// A value's "<name>_Ignore" flag, just before it, leaves that property alone.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector.h"
#include "platform/engine/rendering/Renderer.h"

namespace vor {

class ShaderSettings {
public:
    enum class Kind { Flag, Color, Float, Scale, Offset };
    struct Setting {
        std::string name;     // the setting's own name
        std::string property; // the shader property (for Scale and Offset: the texture)
        Kind kind = Kind::Float;
        engine::Vector4 value{}; // colours as (r, g, b, a), floats in x, scales and offsets in (x, y)
        bool flag = false;       // Flag settings only
    };
    // c colour (white), C colour (all zero), f float, t texture (scale (1, 1) and offset).
    ShaderSettings(std::initializer_list<std::pair<char, const char*>> layout);

    const std::vector<Setting>& settings() const { return m_settings; }
    // By exact name; an unknown name or the wrong kind of value logs one error line naming the
    // class and the setting and changes nothing.
    bool SetColor(std::string_view name, engine::Color value);
    bool SetFloat(std::string_view name, float value);
    bool SetVector2(std::string_view name, engine::Vector2 value);
    bool SetFlag(std::string_view name, bool value);
    const Setting* Find(std::string_view name) const;

    // Each value whose flag is clear, in table order.
    template <class F> void ForEachApplied(F&& fn) const {
        for (std::size_t i = 1; i < m_settings.size(); i += 2) {
            if (!m_settings[i - 1].flag) {
                fn(m_settings[i]);
            }
        }
    }

    std::string owner; // the class name, for error lines

private:
    Setting* Slot(std::string_view name, Kind kind, const char* operation);
    std::vector<Setting> m_settings;
};

// Every frame, onto the renderer's own material copy.
class ShaderCopyAnimator : public engine::MonoBehaviour {
public:
    ShaderSettings settings;

protected:
    explicit ShaderCopyAnimator(ShaderSettings table) : settings(std::move(table)) {}
    void Update() override;
    // A texture setting that is applied only when the material has that property.
    const char* m_onlyWhenPresent = nullptr;
};

class Custom_Environment_Sun_Halo_Additive_Gem : public ShaderCopyAnimator {
public:
    Custom_Environment_Sun_Halo_Additive_Gem();
};

class Custom_Environment_Sun_Illum_Glow : public ShaderCopyAnimator {
public:
    Custom_Environment_Sun_Illum_Glow();
};

class Shader_Forge_SF_FlowPanner : public ShaderCopyAnimator {
public:
    Shader_Forge_SF_FlowPanner();
};

class Shader_Forge_SF_StarFlowRim : public ShaderCopyAnimator {
public:
    Shader_Forge_SF_StarFlowRim();
};

// Once, when it starts, through a property block that replaces the renderer's overrides.
class Custom_Environment_Planet_Illum_Rim_Glow_PointLight : public engine::MonoBehaviour {
public:
    static std::unique_ptr<engine::MaterialPropertyBlock> s_MaterialPropertyBlock;
    ShaderSettings settings;
    engine::Ref<engine::Renderer> CachedRenderer_; // template key "_CachedRenderer"

    Custom_Environment_Planet_Illum_Rim_Glow_PointLight();

protected:
    void Start() override;

private:
    void Modify();
};

// Every frame, "_TintColor" of the shared material (every renderer sharing it changes).
class Custom_Particles_Additive_Z_Test_Always : public engine::MonoBehaviour {
public:
    ShaderSettings settings;
    engine::Ref<engine::Renderer> CacheRender_; // template key "_CacheRender"

    Custom_Particles_Additive_Z_Test_Always();

protected:
    void Start() override;
    void Update() override;
};

// As above, and the renderer is off while the tint's alpha is zero or less.
class Particles_Additive : public engine::MonoBehaviour {
public:
    ShaderSettings settings;

    Particles_Additive();

protected:
    void Update() override;
};

} // namespace vor
