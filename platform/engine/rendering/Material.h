#pragma once
// Materials as data: a shader, a name, a render queue, shader keywords and named float, colour,
// vector and texture values ("_MainTex" is the main texture); nothing is uploaded anywhere. A material
// made from another copies all of it, as the engine's copy constructor does.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Object.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/engine/rendering/Texture.h"

namespace vor::engine {

class Material : public Object {
public:
    static constexpr std::string_view kMainTex = "_MainTex";

    explicit Material(std::string_view name = "", const Shader* shader = nullptr) : Object(name) { SetShader(shader); }
    explicit Material(const Shader* shader) : Material("", shader) {}
    Material(const Material& source);
    Material& operator=(const Material&) = delete;

    int renderQueue = 3000;
    std::vector<std::string> shaderKeywords;

    Shader* shader() const { return m_shader.get(); }
    void SetShader(const Shader* shader) { m_shader = const_cast<Shader*>(shader); }
    Texture* mainTexture() const { return GetTexture(kMainTex); }
    void SetMainTexture(const Texture* texture) { SetTexture(kMainTex, texture); }

    void SetFloat(std::string_view property, float value) { m_floats.insert_or_assign(std::string(property), value); }
    float GetFloat(std::string_view property) const;
    void SetColor(std::string_view property, Color value) { m_colors.insert_or_assign(std::string(property), value); }
    Color GetColor(std::string_view property) const;
    void SetTexture(std::string_view property, const Texture* value) {
        m_textures.insert_or_assign(std::string(property), Ref<Texture>(const_cast<Texture*>(value)));
    }
    Texture* GetTexture(std::string_view property) const;
    void SetVector(std::string_view property, Vector4 value) {
        m_vectors.insert_or_assign(std::string(property), value);
    }
    Vector4 GetVector(std::string_view property) const;
    bool HasProperty(std::string_view property) const;
    // A texture's tiling and placement by property name; (1, 1) and (0, 0) until set.
    void SetTextureScale(std::string_view property, Vector2 value);
    Vector2 GetTextureScale(std::string_view property) const;
    void SetTextureOffset(std::string_view property, Vector2 value);
    Vector2 GetTextureOffset(std::string_view property) const;
    // Every property value (the main texture among them) and the render queue become those of
    // `other`.
    void CopyPropertiesFromMaterial(const Material& other);

private:
    Ref<Shader> m_shader;
    std::map<std::string, float, std::less<>> m_floats;
    std::map<std::string, Color, std::less<>> m_colors;
    std::map<std::string, Ref<Texture>, std::less<>> m_textures;
    std::map<std::string, Vector4, std::less<>> m_vectors;
    std::map<std::string, Vector4, std::less<>> m_textureST; // scale (x, y), offset (z, w)
};

} // namespace vor::engine
