#include "maps/GalaxyBigMapRotaion.h"

#include "platform/engine/core/Transform.h"

namespace vor {

void GalaxyBigMapRotaion::Update() {
    transform()->Rotate(engine::Vector3{0.0f, 1.0f, 0.0f}, rotationSeed * rotationSpeed, engine::Space::Self);
}

} // namespace vor
