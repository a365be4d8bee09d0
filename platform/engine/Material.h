#pragma once
// Materials as data: a shader and a main texture. A material made from another copies both,
// as the engine's copy constructor does.

#include <string_view>

#include "platform/engine/Object.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Texture.h"

namespace vor::engine {

class Material : public Object {
public:
    explicit Material(std::string_view name = "", Shader* shader = nullptr) : Object(name), m_shader(shader) {}
    Material(const Material& source)
        : Object(source.name()), m_shader(source.m_shader), m_mainTexture(source.m_mainTexture) {}
    Material& operator=(const Material&) = delete;

    Shader* shader() const { return m_shader.get(); }
    void SetShader(Shader* shader) { m_shader = shader; }
    Texture* mainTexture() const { return m_mainTexture.get(); }
    void SetMainTexture(Texture* texture) { m_mainTexture = texture; }

private:
    Ref<Shader> m_shader;
    Ref<Texture> m_mainTexture;
};

} // namespace vor::engine
