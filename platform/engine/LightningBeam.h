#pragma once
// The space-scene effects package's lightning beam, as data: the longest beam it draws.

#include "platform/engine/Component.h"

namespace vor::engine {

class LightningBeam : public Behaviour {
public:
    LightningBeam() = default;
    float maxLength = 0.0f;
};

} // namespace vor::engine
