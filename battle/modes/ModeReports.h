#pragma once
// The records both networked families (single-side and two-side) build the same way: unit
// creations and explosions, shots, hits, skill-buff triggers, the per-second unit states, and
// the application of the server's hull, shield and buff-damage notices to a ship.

#include <cstdint>
#include <vector>

#include "battle/rules/CoreList.h"
#include "core/pools/ObjectPool.h"
#include "messages/AllRecords.h"
#include "platform/engine/math/Vector.h"

namespace vor {

class AbstractSkill;
class BaseCore;
class Core;
class DeviceData;
class ShipCore;
class SkillData;
class UAVCore;
struct SkillBuffRoll;

} // namespace vor

namespace vor::modes {

// A skill object is named by its own index, any other unit by the unit base's.
std::int32_t TargetIndex(BaseCore* target);
// Fills every member of a shot record (pooled ones keep their last values).
void FillAttacker(GAttacker& attacker, std::int32_t attackIndex, std::int32_t unitType, const DeviceData* dc,
                  std::int32_t muzzleIndex, std::int32_t targetIndex);

// One ship creation: the ship at its position, created by nobody.
void FillShipCreate(C2SSingleCreateUnit& msg, const Core& core, std::int32_t timestamp);
// One skill-object creation from its origin towards its target object, else its valid point.
void FillSkillCreate(C2SSingleCreateUnit& msg, AbstractSkill& skill, std::int32_t timestamp);
void FillExplode(C2SSingleUnitExplode& msg, std::int32_t index, std::int32_t unitType, std::int32_t timestamp);

// The ship that fired the skill: its owner unit's ship (itself, or a drone's carrier); 0 without.
std::int32_t HitSourceIndex(AbstractSkill* skill);
void FillActiveHit(MHitUnit& unit, AbstractSkill* skill, std::int32_t unitType);
// The skill object at the hit point in the shield mesh's own coordinates, x, y and z.
void FillShieldActiveHit(MHitUnit& unit, AbstractSkill* skill, Core* beAttack, engine::Vector3 hitPoint);
void FillPassiveHit(MHitUnit& unit, const ShipCore* target, std::int32_t partType, std::int32_t unitType);

// The members of a trigger both the request and the local answer carry; the target drone is
// named with its carrier as the target ship.
template <class Msg> void FillSkillBuffTrigger(Msg& msg, const SkillBuffRoll& roll, const SkillData& skill);
// The members every mode's skill-release message shares (the device must carry its skill).
template <class Msg>
void FillSkillRelease(Msg& msg, const Core& core, const DeviceData& dc, const ShipCore* target,
                      engine::Vector3 targetPoint, bool validePoint, std::int32_t releasePart);

// The unit states of one state sync, from a pool of reused records; Send clears them again.
class UnitStateBatch {
public:
    explicit UnitStateBatch(ObjectPool<MUnitState>& pool) : m_pool(pool) {}
    void Add(std::int32_t index, engine::Vector3 at, float speed, std::int32_t unitType);
    // Sends the states (60002) stamped `timestampMs`, then resets and returns every record.
    void Send(std::int32_t timestampMs);

private:
    ObjectPool<MUnitState>& m_pool;
    C2SSingleSyncState m_msg;
    std::vector<ObjectPool<MUnitState>::Handle> m_handles;
};

// The talent trigger of the ship's captain; false, nothing filled, without a captain talent.
// A target's part counts when parts has at least (or, with `exactParts`, exactly) one per target.
bool FillTalentTrigger(C2STriggerTalent& msg, const Core& core, std::int32_t triggerIndex, std::int32_t actionIndex,
                       const std::vector<Core*>& targets, const std::vector<std::int32_t>& parts, bool exactParts);
// Focus fire on the ship of targetIndex among `ships`: each live listed ship drops its move
// target and takes it; `shown` (optional) hears each such ship, `each` every listed entry.
// Nothing without the target.
void ApplyFocusFire(const CoreList& ships, const std::vector<std::int32_t>& shipList, std::int32_t targetIndex,
                    void (*shown)(Core* ship), void (*each)(Core* target));
// The path of a path notice, then its target when there is one.
void ApplySyncPath(Core* core, Core* tgtCore, const std::vector<engine::Vector3>& points);

// Hull hit on a ship (unitType 1): the shield value when listed (>= 0), the hull value unless
// a boss, then the damage locally or through the façade. False when the ship is missing (one
// error line) or already dead. `shooter` is the ship of srcIndex, possibly none.
bool ApplyShipHit(const S2CSingleHitHp& data, Core*& shooter);
// A hit on a registered live drone, locally or through the façade.
void ApplyDroneHit(const S2CSingleHitHp& data, UAVCore* drone, Core* shooter);
// Shield hit on a ship; false when the ship is missing (error line) or shieldHp is negative.
bool ApplyShieldHit(const S2CSingleHitHp& data, Core*& shooter);
// Buff damage on a ship (unitType 1); false when it is missing (error line) or dead.
bool ApplyShipBuffDamage(const S2CSingleBuffDamage& data, Core*& source);
// Buff damage on a registered live drone.
void ApplyDroneBuffDamage(const S2CSingleBuffDamage& data, UAVCore* drone);

} // namespace vor::modes

#include "battle/modes/ModeRecords.h"
#include "battle/modes/SkillBuffRoll.h"
#include "battle/rules/SkillData.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/UAVCore.h"

namespace vor::modes {

template <class Msg> void FillSkillBuffTrigger(Msg& msg, const SkillBuffRoll& roll, const SkillData& skill) {
    auto ownerShipIndex = [](UAVCore* drone) {
        ShipCore* owner = drone->Owner();
        return owner != nullptr && owner->Type() == CoreType::Ship ? owner->Index() : 0;
    };
    msg.releaseShipIndex = roll.releaseShip != nullptr ? roll.releaseShip->Index() : 0;
    msg.releaseUavIndex = roll.releaseUav != nullptr ? roll.releaseUav->Index() : 0;
    msg.targetShipIndex = roll.targetShip != nullptr  ? roll.targetShip->Index()
                          : roll.targetUav != nullptr ? ownerShipIndex(roll.targetUav)
                                                      : 0;
    msg.targetUavIndex = roll.targetUav != nullptr ? roll.targetUav->Index() : 0;
    msg.deviceId = skill.uniqueId;
    msg.buffAction = static_cast<std::int32_t>(roll.action);
}

template <class Msg>
void FillSkillRelease(Msg& msg, const Core& core, const DeviceData& dc, const ShipCore* target,
                      engine::Vector3 targetPoint, bool validePoint, std::int32_t releasePart) {
    msg.index = core.Index();
    msg.deviceId = dc.Skill()->uniqueId;
    msg.deviceTemplateId = dc.Skill()->templateId;
    msg.targetIndex = target != nullptr ? target->Index() : 0;
    msg.validePoint = validePoint ? 1 : 0;
    msg.releasePart = releasePart;
    msg.targetLocation = Location(targetPoint);
    msg.direction = Direction(core.transform()->forward());
}

} // namespace vor::modes
