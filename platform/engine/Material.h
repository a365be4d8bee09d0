#pragma once
// Materials as data: a shader and textures by property name ("_MainTex" is the main
// texture). A material made from another copies both, as the engine's copy constructor does.

#include <map>
#include <string>
#include <string_view>

#include "platform/engine/Object.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Texture.h"

namespace vor::engine {

class Material : public Object {
public:
    static constexpr std::string_view kMainTex = "_MainTex";

    explicit Material(std::string_view name = "", Shader* shader = nullptr) : Object(name), m_shader(shader) {}
    Material(const Material& source)
        : Object(source.name()), m_shader(source.m_shader), m_textures(source.m_textures) {}
    Material& operator=(const Material&) = delete;

    Shader* shader() const { return m_shader.get(); }
    void SetShader(Shader* shader) { m_shader = shader; }
    Texture* mainTexture() const { return GetTexture(kMainTex); }
    void SetMainTexture(Texture* texture) { SetTexture(kMainTex, texture); }
    Texture* GetTexture(std::string_view name) const {
        auto it = m_textures.find(name);
        return it == m_textures.end() ? nullptr : it->second.get();
    }
    void SetTexture(std::string_view name, Texture* texture) {
        m_textures.insert_or_assign(std::string(name), Ref<Texture>(texture));
    }

private:
    Ref<Shader> m_shader;
    std::map<std::string, Ref<Texture>, std::less<>> m_textures;
};

} // namespace vor::engine
