#pragma once
// GalaxyBigMapRotaion: spins its object about its own vertical axis by
// rotationSeed × rotationSpeed degrees every frame, whatever the frame's length.

#include "platform/engine/core/Component.h"

namespace vor {

class GalaxyBigMapRotaion : public engine::MonoBehaviour {
public:
    float rotationSpeed = 1.0f;
    float rotationSeed = 1.0f;
    void SetRotationSeed(float seed) { rotationSeed = seed; }

protected:
    void Update() override;
};

} // namespace vor
