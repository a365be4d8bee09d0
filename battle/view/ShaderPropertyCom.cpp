/*
 * Looks up the mesh renderer once and turns each progress value into a horizontal offset of the
 * mask texture.
 */
#include "battle/view/ShaderPropertyCom.h"

#include <algorithm>
#include <cmath>

#include "platform/hook/Hook.h"

namespace vor {

void ShaderPropertyCom::Start() {
    VOR_HOOK(&ShaderPropertyCom::Start, this);
    TexRender = GetComponent<engine::MeshRenderer>();
}

void ShaderPropertyCom::ValueChange(float value) {
    VOR_HOOK(&ShaderPropertyCom::ValueChange, this, value);
    // A call may arrive before Start has filled the reference.
    if (!TexRender) {
        TexRender = GetComponent<engine::MeshRenderer>();
    }
    engine::MeshRenderer* r = TexRender.get();
    engine::Material* m = r != nullptr ? r->material() : nullptr;
    if (m == nullptr) {
        return;
    }
    value = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    // With the default ends, 0.5 gives 0.6 - 0.912 * 0.5 = 0.144.
    m->SetTextureOffset("_Mask_UV", {startValue - (startValue - endValue) * value, 0.0f});
}

} // namespace vor
