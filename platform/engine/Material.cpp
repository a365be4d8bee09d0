/*
 * Answers property reads from one map per value type and copies those maps between materials.
 * Reading an unset property gives a default rather than an error, so HasProperty is the way to
 * tell an unset float from a stored 0.
 */
#include "platform/engine/Material.h"

namespace vor::engine {
namespace {

template <class Map, class V> V Lookup(const Map& map, std::string_view key, V fallback) {
    const auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}

} // namespace

// The new material gets its own maps, so setting a value on one leaves the other unchanged, while
// both refer to the same shader and textures.
Material::Material(const Material& source)
    : Object(source.name()), renderQueue(source.renderQueue), shaderKeywords(source.shaderKeywords),
      m_shader(source.m_shader), m_floats(source.m_floats), m_colors(source.m_colors), m_textures(source.m_textures),
      m_vectors(source.m_vectors) {}

float Material::GetFloat(std::string_view property) const {
    return Lookup(m_floats, property, 0.0f);
}
Color Material::GetColor(std::string_view property) const {
    return Lookup(m_colors, property, Color{});
}
Vector4 Material::GetVector(std::string_view property) const {
    return Lookup(m_vectors, property, Vector4{});
}
Texture* Material::GetTexture(std::string_view property) const {
    const auto it = m_textures.find(property);
    return it == m_textures.end() ? nullptr : it->second.get();
}

bool Material::HasProperty(std::string_view property) const {
    return m_floats.find(property) != m_floats.end() || m_colors.find(property) != m_colors.end() ||
           m_textures.find(property) != m_textures.end() || m_vectors.find(property) != m_vectors.end();
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
    // Each map is replaced whole, so a property that other lacks disappears here; name, shader and
    // keywords stay.
    m_floats = other.m_floats;
    m_colors = other.m_colors;
    m_textures = other.m_textures;
    m_vectors = other.m_vectors;
    renderQueue = other.renderQueue;
}

} // namespace vor::engine
