#pragma once
// The buff holder of a unit's scene object. Holds what the unit base uses so far; the
// buff effects themselves join with the buff types.

#include <cstdint>

#include "battle/effects/BuffAction.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace vor {

class AbstractSkill;
class BaseCore;
class BufferData;
class ShipCore;

class BufferTrigger : public engine::MonoBehaviour {
public:
    // The object's holder, added when missing; nullptr for a missing object.
    static BufferTrigger* Get(engine::GameObject* go);
    // Applies the buffs a skill object carries to the target unit.
    static void ApplyBuffer(BaseCore* target, AbstractSkill* skill);
    // Removes every active effect; there are none until the buff effects join.
    void Clear() {}
    // Applies one buff from the releaser to the target.
    void ApplyBuffer(ShipCore* target, ShipCore* releaser, BufferData* buff, float buffRate, float randomRate,
                     BuffAction action, std::int32_t param);
};

} // namespace vor
