/*
 * Waking, enabling and each frame all lead into ApplyAllProperty, which decides whether this
 * moment counts, loads the renderer's current overrides into one shared block, lets the due
 * properties write into it and hands it back. Waking must come first, since it finds the renderer
 * and material and resolves the ids that the writes use. A missing renderer or missing property
 * set turns every apply into a no-op.
 */
#include "battle/view/MaterialPropertySetter.h"

#include "platform/engine/rendering/Shader.h"
#include "platform/hook/Hook.h"

namespace vor {

std::unique_ptr<engine::MaterialPropertyBlock> MaterialPropertySetter::s_MaterialPropertyBlock;

namespace {

template <class List> void Identify(List& list) {
    // The id is stored in the entry itself, so the writes made every frame need no name lookup.
    for (auto& p : list) {
        p.id = engine::Shader::PropertyToID(p.name);
    }
}

template <class List>
void ApplyList(const List& list, std::int32_t t, engine::MaterialPropertyBlock& block, const engine::Material* m) {
    for (const auto& p : list) {
        // Any shared bit is enough: a property with Enable and Wake (3) is written on Wake (2), as
        // 3 & 2 is 2. The test for All comes first so that even a property set to Never (0) is
        // written then.
        if (t == MaterialPropertySetter::UpdateType::All || (p.update_type & t) != 0) {
            p.Apply(block, m);
        }
    }
}

} // namespace

void MaterialPropertySetter::TexProperty::Apply(engine::MaterialPropertyBlock& block,
                                                const engine::Material* material) const {
    VOR_HOOK(&MaterialPropertySetter::TexProperty::Apply, this, block, material);
    // Without a texture nothing is written, so an override already in the block stays as it was.
    if (engine::Texture* t = value.get()) {
        block.SetTexture(id, t);
    }
}

void MaterialPropertySetter::FloatProperty::Apply(engine::MaterialPropertyBlock& block,
                                                  const engine::Material* material) const {
    VOR_HOOK(&MaterialPropertySetter::FloatProperty::Apply, this, block, material);
    block.SetFloat(id, value);
}

engine::Color MaterialPropertySetter::ColorProperty::Combine(engine::Color base) const {
    VOR_HOOK(&MaterialPropertySetter::ColorProperty::Combine, this, base);
    // Each channel is chosen on its own. With mask RGB (7), value (1, 0, 0, 0.2) and base (0.5,
    // 0.5, 0.5, 0.8), the result is (1, 0, 0, 0.8).
    return {(mask & ColorMask::R) != 0 ? value.r : base.r, (mask & ColorMask::G) != 0 ? value.g : base.g,
            (mask & ColorMask::B) != 0 ? value.b : base.b, (mask & ColorMask::A) != 0 ? value.a : base.a};
}

void MaterialPropertySetter::ColorProperty::Apply(engine::MaterialPropertyBlock& block,
                                                  const engine::Material* material) const {
    VOR_HOOK(&MaterialPropertySetter::ColorProperty::Apply, this, block, material);
    // Without a material there is no base to merge with, so the whole value is written whatever
    // the mask says.
    if (mask == ColorMask::RGBA || material == nullptr) {
        block.SetColor(id, value);
        return;
    }
    // The base comes from the material and not from the block, so applying again gives the same
    // result; a material without this property counts as opaque black.
    const engine::Color base = material->HasProperty(name) ? material->GetColor(name) : engine::Color{0, 0, 0, 1};
    block.SetColor(id, Combine(base));
}

engine::Vector4 MaterialPropertySetter::VectorProperty::Combine(engine::Vector4 base) const {
    VOR_HOOK(&MaterialPropertySetter::VectorProperty::Combine, this, base);
    return {(mask & VectorMask::X) != 0 ? value.x : base.x, (mask & VectorMask::Y) != 0 ? value.y : base.y,
            (mask & VectorMask::Z) != 0 ? value.z : base.z, (mask & VectorMask::W) != 0 ? value.w : base.w};
}

void MaterialPropertySetter::VectorProperty::Apply(engine::MaterialPropertyBlock& block,
                                                   const engine::Material* material) const {
    VOR_HOOK(&MaterialPropertySetter::VectorProperty::Apply, this, block, material);
    if (mask == VectorMask::XYZW || material == nullptr) {
        block.SetVector(id, value);
        return;
    }
    // Works like the colours, but a material without the property supplies a default vector as
    // base.
    const engine::Vector4 base = material->HasProperty(name) ? material->GetVector(name) : engine::Vector4{};
    block.SetVector(id, Combine(base));
}

void MaterialPropertySetter::Awake() {
    VOR_HOOK(&MaterialPropertySetter::Awake, this);
    target_renderer = GetComponent<engine::Renderer>();
    engine::Renderer* r = target_renderer.get();
    if (r != nullptr) {
        // Overrides left on the renderer are dropped before the first apply, which would otherwise
        // read them back and keep them.
        r->SetPropertyBlock(engine::MaterialPropertyBlock{});
        target_material = r->sharedMaterial();
    } else {
        target_material = nullptr;
    }
    if (saved_propertyies) {
        Identify(saved_propertyies->tex_envs);
        Identify(saved_propertyies->colors);
        Identify(saved_propertyies->floats);
        Identify(saved_propertyies->vectors);
    }
    if (r != nullptr) {
        // The ids have to be resolved by now, because Apply addresses the block by id.
        ApplyAllProperty(UpdateType::Wake);
    }
}

void MaterialPropertySetter::OnEnable() {
    VOR_HOOK(&MaterialPropertySetter::OnEnable, this);
    if (target_renderer) {
        ApplyAllProperty(UpdateType::Enable);
    }
}

void MaterialPropertySetter::Update() {
    VOR_HOOK(&MaterialPropertySetter::Update, this);
    if (target_renderer) {
        ApplyAllProperty(UpdateType::EveryFrame);
    }
}

void MaterialPropertySetter::ApplyAllProperty(std::int32_t update_type) {
    VOR_HOOK(&MaterialPropertySetter::ApplyAllProperty, this, update_type);
    engine::Renderer* r = target_renderer.get();
    if (!saved_propertyies || r == nullptr) {
        return;
    }
    if (!is_use_each_update_type) {
        // In uniform mode the component's own bits decide for the whole set, and the properties'
        // update_type is ignored. With uniform_update_type 5, Wake (2) returns here, while
        // EveryFrame (4) passes and writes everything.
        if ((update_type & uniform_update_type) == 0) {
            return;
        }
        update_type = UpdateType::All;
    }
    if (s_MaterialPropertyBlock == nullptr) {
        s_MaterialPropertyBlock = std::make_unique<engine::MaterialPropertyBlock>();
    }
    engine::MaterialPropertyBlock& block = *s_MaterialPropertyBlock;
    block.Clear();
    // Setting a block replaces the renderer's overrides as a whole, so the current ones are read
    // first; otherwise values from earlier moments or other writers would vanish.
    r->GetPropertyBlock(block);
    const engine::Material* m = target_material.get();
    ApplyList(saved_propertyies->tex_envs, update_type, block, m);
    ApplyList(saved_propertyies->colors, update_type, block, m);
    ApplyList(saved_propertyies->floats, update_type, block, m);
    ApplyList(saved_propertyies->vectors, update_type, block, m);
    r->SetPropertyBlock(block);
}

void MaterialPropertySetter::ClearSetter() {
    VOR_HOOK(&MaterialPropertySetter::ClearSetter, this);
    if (engine::Renderer* r = target_renderer.get()) {
        r->SetPropertyBlock(engine::MaterialPropertyBlock{});
    }
}

} // namespace vor
