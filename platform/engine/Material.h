#pragma once
// Material: data only. A shader, a name, a render queue, a main texture, shader keywords and
// named float, colour and texture values; nothing is uploaded anywhere.
// The built-in shaders "Hidden/InternalClear" and "Unlit/Transparent Colored" (and its
// clipped variants "... 1", "... 2", "... 3") are known from the start.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Texture.h"

namespace vor::engine {

class Material {
public:
    explicit Material(const Shader* shader) : m_shader(shader) {}

    std::string name;
    int renderQueue = 3000;
    const Texture* mainTexture = nullptr; // not owned
    std::vector<std::string> shaderKeywords;

    const Shader* shader() const { return m_shader; }
    void SetShader(const Shader* shader) { m_shader = shader; }

    void SetFloat(std::string_view property, float value) { m_floats[std::string(property)] = value; }
    float GetFloat(std::string_view property) const;
    void SetColor(std::string_view property, Color value) { m_colors[std::string(property)] = value; }
    Color GetColor(std::string_view property) const;
    void SetTexture(std::string_view property, const Texture* value) { m_textures[std::string(property)] = value; }
    const Texture* GetTexture(std::string_view property) const;
    bool HasProperty(std::string_view property) const;
    // Every property value, the main texture and the render queue become those of `other`.
    void CopyPropertiesFromMaterial(const Material& other);

private:
    const Shader* m_shader;
    std::map<std::string, float, std::less<>> m_floats;
    std::map<std::string, Color, std::less<>> m_colors;
    std::map<std::string, const Texture*, std::less<>> m_textures;
};

} // namespace vor::engine
