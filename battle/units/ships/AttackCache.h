#pragma once
// Small records the ship code shares.

#include <cstdint>
#include <string>

#include "platform/engine/core/GameObject.h"

namespace vor {

class ShipCore;

// One remembered attacker of a ship; forgotten when its time runs out.
class AttackCache {
public:
    engine::Ref<ShipCore> attack;
    float time = 0.0f; // seconds left; each attack by the same unit sets it to 5
};

// The destruction effect of a ship or drone.
class Bang {
public:
    std::string name;                    // resource name of the explosion effect
    float delayTime = 0;                 // seconds the wreck stays visible after the explosion starts
    engine::Ref<engine::GameObject> obj; // the effect while it is being placed
};

// A damage count handed in by the scripts.
class ShipDamageInfoData {
public:
    std::int64_t playerId = 0;
    std::int32_t index = 0;
    std::int32_t damage = 0;
    std::string name;
    float cd = 0.0f;
};

} // namespace vor
