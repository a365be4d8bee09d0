/*
 * Holds named shader settings and writes them to renderers. Each component builds its
 * ShaderSettings list from a layout of kind letters and property names; the setters then change
 * stored values only. ShaderCopyAnimator and the two additive particle classes push the applied
 * settings to a material every Update. The planet class pushes them through a shared property
 * block when Modify runs, which Start does once. A setter call therefore shows at the next Update,
 * or for the planet at the next Modify.
 */
#include "battle/view/ShaderAnimators.h"

#include "platform/engine/math/Mathf.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {

using Kind = ShaderSettings::Kind;

// Puts the flag entry directly before its value, so a layout's first value sits at index 1;
// Particles_Additive relies on that order. The flag starts false.
void Pair(std::vector<ShaderSettings::Setting>& out, std::string name, std::string property, Kind kind,
          engine::Vector4 value) {
    // This entry must be built first, because the next line moves name and property away.
    out.push_back({name + "_Ignore", property, Kind::Flag, {}, false});
    out.push_back({std::move(name), std::move(property), kind, value, false});
}

} // namespace

// Turns each layout letter into entries. 'c' is a colour starting white, 'C' a colour starting at
// all zeros, 'f' a float starting at 0, and an unknown letter adds nothing. Names are what the
// setters look up, while properties are what the shader receives.
ShaderSettings::ShaderSettings(std::initializer_list<std::pair<char, const char*>> layout) {
    for (const auto& [kind, name] : layout) {
        const std::string n = name;
        switch (kind) {
        case 'c':
            Pair(m_settings, n, n, Kind::Color, {1, 1, 1, 1});
            break;
        case 'C':
            Pair(m_settings, n, n, Kind::Color, {0, 0, 0, 0});
            break;
        case 'f':
            Pair(m_settings, n, n, Kind::Float, {});
            break;
        case 't':
            // A texture becomes two value settings on one property. "_MainTex" yields
            // "_MainTex_Scale" and "_MainTex_Offset", each with its "_Ignore" flag, so four
            // entries; plain "_MainTex" is not a setting name.
            Pair(m_settings, n + "_Scale", n, Kind::Scale, {1, 1, 0, 0});
            Pair(m_settings, n + "_Offset", n, Kind::Offset, {});
            break;
        default:
            break;
        }
    }
}

// Compares whole names in list order, so the first of any duplicates wins. The result points into
// m_settings and must not be kept across a change to the list's size.
const ShaderSettings::Setting* ShaderSettings::Find(std::string_view name) const {
    VOR_HOOK(&ShaderSettings::Find, this, name);
    for (const Setting& s : m_settings) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

// Finds the setting a setter may write, or logs and returns null when the name is unknown or the
// kind differs. The log prefix is built from owner, which the concrete constructors fill in.
ShaderSettings::Setting* ShaderSettings::Slot(std::string_view name, Kind kind, const char* operation) {
    VOR_HOOK(&ShaderSettings::Slot, this, name, kind, operation);
    auto* s = const_cast<Setting*>(Find(name));
    // Kind::Scale stands for both two-component kinds here, so SetVector2 can write a scale or an
    // offset.
    const bool vector2 = kind == Kind::Scale && s != nullptr && (s->kind == Kind::Scale || s->kind == Kind::Offset);
    if (s == nullptr || (s->kind != kind && !vector2)) {
        log::ErrorAt(owner + "." + operation,
                     "'" + std::string(name) + (s == nullptr ? "' is not a setting" : "' takes another kind of value"));
        return nullptr;
    }
    return s;
}

// Stores r, g, b, a as x, y, z, w, the order in which the writers read them back. False means
// nothing was changed.
bool ShaderSettings::SetColor(std::string_view name, engine::Color value) {
    VOR_HOOK(&ShaderSettings::SetColor, this, name, value);
    Setting* s = Slot(name, Kind::Color, "SetColor");
    if (s != nullptr) {
        s->value = {value.r, value.g, value.b, value.a};
    }
    return s != nullptr;
}

bool ShaderSettings::SetFloat(std::string_view name, float value) {
    VOR_HOOK(&ShaderSettings::SetFloat, this, name, value);
    Setting* s = Slot(name, Kind::Float, "SetFloat");
    if (s != nullptr) {
        s->value.x = value;
    }
    return s != nullptr;
}

bool ShaderSettings::SetVector2(std::string_view name, engine::Vector2 value) {
    VOR_HOOK(&ShaderSettings::SetVector2, this, name, value);
    Setting* s = Slot(name, Kind::Scale, "SetVector2");
    if (s != nullptr) {
        // Only x and y are written, since the Scale and Offset writers read no more than those.
        s->value.x = value.x;
        s->value.y = value.y;
    }
    return s != nullptr;
}

// Expects the full flag name, such as "_TintColor_Ignore"; passing "_TintColor" is refused as
// another kind.
bool ShaderSettings::SetFlag(std::string_view name, bool value) {
    VOR_HOOK(&ShaderSettings::SetFlag, this, name, value);
    Setting* s = Slot(name, Kind::Flag, "SetFlag");
    if (s != nullptr) {
        s->flag = value;
    }
    return s != nullptr;
}

// Rewrites every applied setting each frame, so a value that other code puts on the same property
// lasts only until the next Update. Without a renderer or material the stored settings wait
// unchanged.
void ShaderCopyAnimator::Update() {
    VOR_HOOK(&ShaderCopyAnimator::Update, this);
    engine::Renderer* r = GetComponent<engine::Renderer>();
    engine::Material* m = r != nullptr ? r->material() : nullptr;
    if (m == nullptr) {
        return;
    }
    // A null m_onlyWhenPresent counts as present. The comparison inside the lambda thus runs only
    // when the name is non-null, and the material is asked once per frame rather than once per
    // setting.
    const bool present = m_onlyWhenPresent == nullptr || m->HasProperty(m_onlyWhenPresent);
    settings.ForEachApplied([&](const ShaderSettings::Setting& s) {
        if (!present && s.property == m_onlyWhenPresent) {
            return;
        }
        switch (s.kind) {
        case Kind::Color:
            m->SetColor(s.property, {s.value.x, s.value.y, s.value.z, s.value.w});
            break;
        case Kind::Float:
            m->SetFloat(s.property, s.value.x);
            break;
        case Kind::Scale:
            m->SetTextureScale(s.property, {s.value.x, s.value.y});
            break;
        case Kind::Offset:
            m->SetTextureOffset(s.property, {s.value.x, s.value.y});
            break;
        // Flags have no shader value of their own, so nothing is written for them.
        case Kind::Flag:
            break;
        }
    });
}

// Six layout rows become 14 entries: four for the texture and two for each of the other five.
Custom_Environment_Sun_Halo_Additive_Gem::Custom_Environment_Sun_Halo_Additive_Gem()
    : ShaderCopyAnimator({{'c', "_TintColor"},
                          {'t', "_MainTex"},
                          {'f', "_gemLight"},
                          {'f', "_SizeX"},
                          {'f', "_SizeY"},
                          {'f', "_Speed"}}) {
    settings.owner = "Custom_Environment_Sun_Halo_Additive_Gem";
}

Custom_Environment_Sun_Illum_Glow::Custom_Environment_Sun_Illum_Glow()
    : ShaderCopyAnimator({{'c', "_TintColor"},
                          {'t', "_BaseTextureRGBA"},
                          {'f', "_BTOffsetX"},
                          {'f', "_BTOffsetY"},
                          {'t', "_DistortTexture"},
                          {'c', "_Color1"},
                          {'c', "_Color2"},
                          {'f', "_Emission"}}) {
    settings.owner = "Custom_Environment_Sun_Illum_Glow";
}

Shader_Forge_SF_FlowPanner::Shader_Forge_SF_FlowPanner()
    : ShaderCopyAnimator({{'c', "_TintColor"},
                          {'t', "_MainTex"},
                          {'f', "_Indensity"},
                          {'t', "_FlowMap"},
                          {'t', "_Mask"},
                          {'f', "_Emissive_Strength"},
                          {'f', "_Alpha_Strength"},
                          {'f', "_FlowMap_Strength"},
                          {'f', "_FlowU_Offset"},
                          {'f', "_MainTex_Voffset"},
                          {'t', "_FlowMap_copy"},
                          {'f', "_FlowV_Offset"},
                          {'f', "_Cutoff"}}) {
    settings.owner = "Shader_Forge_SF_FlowPanner";
}

Shader_Forge_SF_StarFlowRim::Shader_Forge_SF_StarFlowRim()
    : ShaderCopyAnimator({{'c', "_Color"},
                          {'t', "_Noise"},
                          {'t', "_Noise_copy"},
                          {'t', "_Noise_copy_copy"},
                          {'f', "_RotateSpeed"},
                          {'f', "_U_PanSpeed"},
                          {'f', "_V_PanSpeed"},
                          {'f', "_FresnelExp"},
                          {'f', "_EmissStrength"},
                          {'t', "_FlowMap"},
                          {'t', "_FlowMap_copy"},
                          {'f', "_FlowStrength"},
                          {'f', "_FlowSpeed"}}) {
    settings.owner = "Shader_Forge_SF_StarFlowRim";
    // A material without this property is spared both the scale and offset writes, as the two
    // settings share the property name.
    m_onlyWhenPresent = "_FlowMap_copy";
}

std::unique_ptr<engine::MaterialPropertyBlock>
    Custom_Environment_Planet_Illum_Rim_Glow_PointLight::s_MaterialPropertyBlock;

Custom_Environment_Planet_Illum_Rim_Glow_PointLight::Custom_Environment_Planet_Illum_Rim_Glow_PointLight()
    : settings({{'c', "_Color"},
                {'t', "_MainTex"},
                {'f', "_Indensity"},
                {'f', "_AmbientIndensity"},
                {'c', "_IllumColor"},
                {'t', "_Illum"},
                {'f', "_IlluminStrength"},
                {'f', "_IllumOffsetX"},
                {'f', "_IllumOffsetY"},
                {'c', "_RimColor"},
                {'f', "_RimPower"},
                {'f', "_RimIndensity"},
                {'t', "_GlowTex"},
                {'f', "_GlowIndensity"}}) {
    // Assigned after the list is built, which is early enough because only Slot uses it in a
    // message.
    settings.owner = "Custom_Environment_Planet_Illum_Rim_Glow_PointLight";
}

void Custom_Environment_Planet_Illum_Rim_Glow_PointLight::Start() {
    VOR_HOOK(&Custom_Environment_Planet_Illum_Rim_Glow_PointLight::Start, this);
    Modify();
}

// Pushes the settings once, looking the renderer up on first use and again if the cached one is
// gone. Call it after changing settings, because this class has no Update to do so.
void Custom_Environment_Planet_Illum_Rim_Glow_PointLight::Modify() {
    VOR_HOOK(&Custom_Environment_Planet_Illum_Rim_Glow_PointLight::Modify, this);
    if (!CachedRenderer_) {
        CachedRenderer_ = GetComponent<engine::Renderer>();
    }
    engine::Renderer* r = CachedRenderer_.get();
    if (r == nullptr) {
        return;
    }
    if (s_MaterialPropertyBlock == nullptr) {
        s_MaterialPropertyBlock = std::make_unique<engine::MaterialPropertyBlock>();
    }
    engine::MaterialPropertyBlock& block = *s_MaterialPropertyBlock;
    // All instances share the block, so values left by another one must go before this one fills
    // it.
    block.Clear();
    settings.ForEachApplied([&](const ShaderSettings::Setting& s) {
        switch (s.kind) {
        case Kind::Color:
            block.SetColor(engine::Shader::PropertyToID(s.property), {s.value.x, s.value.y, s.value.z, s.value.w});
            break;
        case Kind::Float:
            block.SetFloat(engine::Shader::PropertyToID(s.property), s.value.x);
            break;
        case Kind::Scale:
        case Kind::Offset: {
            const int id = engine::Shader::PropertyToID(s.property + "_ST");
            // Scale and offset share one _ST vector, so each reads what the other has already put
            // in the block and changes only its half. Scale (2, 2) followed by offset (0.5, 0)
            // ends as (2, 2, 0.5, 0).
            engine::Vector4 st = block.GetVector(id);
            if (s.kind == Kind::Scale) {
                st.x = s.value.x;
                st.y = s.value.y;
            } else {
                st.z = s.value.x;
                st.w = s.value.y;
            }
            block.SetVector(id, st);
            break;
        }
        case Kind::Flag:
            break;
        }
    });
    // The renderer's existing block is not read beforehand, so overrides set elsewhere are not
    // merged in.
    r->SetPropertyBlock(block);
    block.Clear();
}

Custom_Particles_Additive_Z_Test_Always::Custom_Particles_Additive_Z_Test_Always() : settings({{'C', "_TintColor"}}) {
    settings.owner = "Custom_Particles_Additive_Z_Test_Always";
}

void Custom_Particles_Additive_Z_Test_Always::Start() {
    VOR_HOOK(&Custom_Particles_Additive_Z_Test_Always::Start, this);
    CacheRender_ = GetComponent<engine::Renderer>();
}

void Custom_Particles_Additive_Z_Test_Always::Update() {
    VOR_HOOK(&Custom_Particles_Additive_Z_Test_Always::Update, this);
    const engine::Renderer* r = CacheRender_.get();
    // The shared material is written, not a copy, so other renderers using it take on the same
    // tint.
    engine::Material* m = r != nullptr ? r->sharedMaterial() : nullptr;
    if (m == nullptr) {
        return;
    }
    // The list holds one colour and its flag, so no switch on the kind is needed.
    settings.ForEachApplied([m](const ShaderSettings::Setting& s) {
        m->SetColor(s.property, {s.value.x, s.value.y, s.value.z, s.value.w});
    });
}

Particles_Additive::Particles_Additive() : settings({{'C', "_TintColor"}}) {
    settings.owner = "Particles_Additive";
}

void Particles_Additive::Update() {
    VOR_HOOK(&Particles_Additive::Update, this);
    engine::Renderer* r = GetComponent<engine::Renderer>();
    engine::Material* m = r != nullptr ? r->sharedMaterial() : nullptr;
    if (m == nullptr) {
        return;
    }
    settings.ForEachApplied([m](const ShaderSettings::Setting& s) {
        m->SetColor(s.property, {s.value.x, s.value.y, s.value.z, s.value.w});
    });
    // Index 1 is the _TintColor value, after its flag at index 0. Its alpha decides visibility
    // even when the ignore flag is set, and because 'C' starts at zero the renderer is off until a
    // colour with some alpha is set.
    const bool visible = settings.settings()[1].value.w > engine::Mathf::Epsilon;
    if (r->enabled != visible) {
        r->enabled = visible;
    }
}

} // namespace vor
