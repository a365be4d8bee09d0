/*
 * Turns its object by a fixed step per Update: seed 2 and speed 0.5 give 1 degree.
 */
#include "maps/GalaxyBigMapRotaion.h"

#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"

namespace vor {

void GalaxyBigMapRotaion::Update() {
    VOR_HOOK(&GalaxyBigMapRotaion::Update, this);
    transform()->Rotate(engine::Vector3{0.0f, 1.0f, 0.0f}, rotationSeed * rotationSpeed, engine::Space::Self);
}

} // namespace vor
