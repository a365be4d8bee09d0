#include "platform/engine/Material.h"

#include <algorithm>
#include <deque>

namespace vor::engine {
namespace {

struct ShaderEntry {
    Shader shader;
    bool present = true;
};

std::deque<ShaderEntry>& Shaders() {
    static std::deque<ShaderEntry> shaders = [] {
        std::deque<ShaderEntry> built;
        for (const char* name : {"Hidden/InternalClear", "Unlit/Transparent Colored", "Unlit/Transparent Colored 1",
                                 "Unlit/Transparent Colored 2", "Unlit/Transparent Colored 3"}) {
            built.push_back({Shader(name), true});
        }
        return built;
    }();
    return shaders;
}

ShaderEntry* Entry(std::string_view name) {
    for (auto& e : Shaders()) {
        if (e.shader.name() == name) {
            return &e;
        }
    }
    return nullptr;
}

template <class Map, class V> V Lookup(const Map& map, std::string_view key, V fallback) {
    const auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}

} // namespace

const Shader* Shader::Find(std::string_view name) {
    const ShaderEntry* e = Entry(name);
    return e && e->present ? &e->shader : nullptr;
}

const Shader* Shader::Add(std::string_view name) {
    if (ShaderEntry* e = Entry(name)) {
        e->present = true;
        return &e->shader;
    }
    Shaders().push_back({Shader(name), true});
    return &Shaders().back().shader;
}

void Shader::Remove(std::string_view name) {
    if (ShaderEntry* e = Entry(name)) {
        e->present = false;
    }
}

float Material::GetFloat(std::string_view property) const {
    return Lookup(m_floats, property, 0.0f);
}
Color Material::GetColor(std::string_view property) const {
    return Lookup(m_colors, property, Color{});
}
const Texture* Material::GetTexture(std::string_view property) const {
    return Lookup(m_textures, property, static_cast<const Texture*>(nullptr));
}

bool Material::HasProperty(std::string_view property) const {
    return m_floats.find(property) != m_floats.end() || m_colors.find(property) != m_colors.end() ||
           m_textures.find(property) != m_textures.end();
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
    m_floats = other.m_floats;
    m_colors = other.m_colors;
    m_textures = other.m_textures;
    mainTexture = other.mainTexture;
    renderQueue = other.renderQueue;
}

} // namespace vor::engine
