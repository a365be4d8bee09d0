#pragma once
// Skybox: a camera's own sky material, as data; none draws the scene's default sky.

#include "platform/engine/core/Component.h"
#include "platform/engine/rendering/Material.h"

namespace vor::engine {

class Skybox : public Behaviour {
public:
    Material* material() const { return m_material.get(); }
    void SetMaterial(Material* value) { m_material = value; }

private:
    Ref<Material> m_material;
};

} // namespace vor::engine
