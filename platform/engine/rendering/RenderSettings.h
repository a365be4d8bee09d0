#pragma once
// RenderSettings: the scene's sky material, as data. None draws no sky; a material the engine
// destroys (an engine reset included) reads as none.

#include "platform/engine/rendering/Material.h"

namespace vor::engine {

class RenderSettings {
public:
    static Material* skybox() { return s_skybox.get(); }
    static void SetSkybox(Material* value) { s_skybox = value; }

private:
    static inline Ref<Material> s_skybox;
};

} // namespace vor::engine
