#pragma once
// Keeps the baked lightmap assignment of the renderer on its object and gives it back when
// the object starts (an instantiated copy loses it otherwise).

#include <cstdint>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector.h"

namespace vor {

class LMData : public engine::MonoBehaviour {
public:
    std::int32_t index = 0;
    engine::Vector4 offset{};

    void RestoreLMData();
    // Copies the renderer's current assignment into the settings.
    void CatchLMData();

protected:
    void Start() override;
};

} // namespace vor
