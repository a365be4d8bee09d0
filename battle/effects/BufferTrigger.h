#pragma once
// The buff holder of a unit's scene object. Holds what the unit base uses so far; the
// buff effects themselves join with the buff types.

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/effects/BaseEffect.h"
#include "battle/effects/BuffAction.h"
#include "battle/effects/BufferType.h"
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
    // Removes every active effect.
    void Clear() { m_effects.clear(); }
    // Applies one buff from the releaser to the target.
    void ApplyBuffer(ShipCore* target, ShipCore* releaser, BufferData* buff, float buffRate, float randomRate,
                     BuffAction action, std::int32_t param);

    const std::vector<std::unique_ptr<BaseEffect>>& Effects() const { return m_effects; }
    // The unit carries an active effect of that kind.
    bool IsExits(BufferType type) const;
    // The first effect of that buff; nullptr when none.
    BaseEffect* GetEffect(std::int32_t buffId) const;
    // A buff the server ordered, number layers: stacks onto the effect of that buff, else
    // creates one.
    void ApplyBufferByServer(ShipCore* releaseCore, ShipCore* targetCore, const BufferData* buffData,
                             std::int32_t number, std::int32_t index, BuffAction action, std::int32_t param);
    // Removes number layers of the buff's effect, disposing of it when none are left; false
    // when the unit has no such effect.
    bool ClearBufferByServer(std::int32_t id, std::int32_t number, std::int32_t index, BuffAction action,
                             std::int32_t param);

private:
    std::vector<std::unique_ptr<BaseEffect>> m_effects;
};

} // namespace vor
