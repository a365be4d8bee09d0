/*
 * Reads, writes and copies a material's named values, which live in one map per kind of value.
 * Reading a name that was never set returns a default and adds no entry. Texture scale and offset
 * share one Vector4 per name, so each setter changes its own half and keeps the other.
 */
#include "platform/engine/rendering/Material.h"

namespace vor::engine {
namespace {

// The maps compare with std::less<>, so a string_view is looked up without building a std::string.
template <class Map, class V> V Lookup(const Map& map, std::string_view key, V fallback) {
    const auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}

} // namespace

// The value maps become independent of the source, while the shader and textures are still the
// same objects, held by reference.
Material::Material(const Material& source)
    : Object(source.name()), renderQueue(source.renderQueue), shaderKeywords(source.shaderKeywords),
      m_shader(source.m_shader), m_floats(source.m_floats), m_colors(source.m_colors), m_textures(source.m_textures),
      m_vectors(source.m_vectors), m_textureST(source.m_textureST) {}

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

// Scale and offset do not count: a name with only a tiling set gives false.
bool Material::HasProperty(std::string_view property) const {
    return m_floats.find(property) != m_floats.end() || m_colors.find(property) != m_colors.end() ||
           m_textures.find(property) != m_textures.end() || m_vectors.find(property) != m_vectors.end();
}

namespace {
constexpr Vector4 kNoST{1.0f, 1.0f, 0.0f, 0.0f};

// A texture already set is rewritten in place: scrollers write every frame, and a long
// property name would cost a key allocation each time.
Vector4& TextureST(std::map<std::string, Vector4, std::less<>>& table, std::string_view property) {
    if (auto it = table.find(property); it != table.end()) {
        return it->second;
    }
    // Starting from the neutral value keeps the untouched half meaningful: setting only an offset
    // of (0.5, 0) stores (1, 1, 0.5, 0).
    return table.emplace(std::string(property), kNoST).first->second;
}
} // namespace

void Material::SetTextureScale(std::string_view property, Vector2 value) {
    Vector4& st = TextureST(m_textureST, property);
    st.x = value.x;
    st.y = value.y;
}
Vector2 Material::GetTextureScale(std::string_view property) const {
    const Vector4 st = Lookup(m_textureST, property, kNoST);
    return {st.x, st.y};
}
void Material::SetTextureOffset(std::string_view property, Vector2 value) {
    Vector4& st = TextureST(m_textureST, property);
    st.z = value.x;
    st.w = value.y;
}
Vector2 Material::GetTextureOffset(std::string_view property) const {
    const Vector4 st = Lookup(m_textureST, property, kNoST);
    return {st.z, st.w};
}

// The maps are replaced, not merged, so a property that `other` lacks disappears here. Name,
// shader and keywords stay, unlike in the copy constructor.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    m_floats = other.m_floats;
    m_colors = other.m_colors;
    m_textures = other.m_textures;
    m_vectors = other.m_vectors;
    m_textureST = other.m_textureST;
    renderQueue = other.renderQueue;
}

} // namespace vor::engine
