/*
 * Converts battle objects into the records sent to the server, and applies the server's notices to
 * ships and drones. The Fill functions write into a record owned by the caller, and those that use
 * Fresh append an entry, so one message can carry several units. UnitStateBatch gathers states
 * through Add until Send posts and empties it. The Apply functions look ships up by index, store
 * the server's values and then show the damage; for hits, ClientRendering decides whether that
 * happens locally or through the battle façade.
 */
#include "battle/modes/ModeReports.h"

#include <string>

#include "battle/modes/ModeRecords.h"
#include "battle/modes/ModeSend.h"
#include "battle/rules/CharacterData.h"
#include "battle/rules/DeviceData.h"
#include "battle/rules/IBattleFacade.h"
#include "battle/rules/ISceneRoot.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/skills/AbstractSkill.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor::modes {

namespace {

std::int32_t DeviceTypeOf(const AbstractSkill* skill) {
    return skill->Data() != nullptr ? static_cast<std::int32_t>(skill->Data()->deviceType()) : 0;
}

// Without a scene root the answer is true, so hits are then applied locally.
bool ClientRendering() {
    ISceneRoot* gm = ISceneRoot::Instance();
    return gm == nullptr || gm->IsRenderingDamageByClient();
}

// The index is appended to the given text for the log line; callers still have to handle the null
// result.
Core* FindTarget(const CoreList& ships, std::int32_t index, const char* missingLine) {
    Core* target = Core::GetCoreFromIndex(ships, index);
    if (target == nullptr) {
        log::Error(missingLine + std::to_string(index));
    }
    return target;
}

} // namespace

std::int32_t TargetIndex(BaseCore* target) {
    // The type check is what makes the cast valid. The target is dereferenced at once, so callers
    // must not pass null.
    return target->Type() == CoreType::Skill ? static_cast<AbstractSkill*>(target)->Index() : target->Index();
}

void FillAttacker(GAttacker& attacker, std::int32_t attackIndex, std::int32_t unitType, const DeviceData* dc,
                  std::int32_t muzzleIndex, std::int32_t targetIndex) {
    attacker.attackIndex = attackIndex;
    attacker.unitType = unitType;
    // 0 stands for no device, whether the device itself or its skill is absent.
    attacker.deviceUid = dc != nullptr && dc->Skill() != nullptr ? dc->Skill()->uniqueId : 0;
    attacker.muzzleId = muzzleIndex;
    attacker.targetIndex = targetIndex;
    attacker.skillIndexs.clear();
    attacker.ammo.reset();
    attacker.useAmmo = false;
}

void FillShipCreate(C2SSingleCreateUnit& msg, const Core& core, std::int32_t timestamp) {
    // The ship must already have its data, as there is no null check here. Calling this again on
    // the same message adds a unit, but timestamp and playerId belong to the message and keep the
    // last ship's values.
    const SpaceshipData& data = *core.Data();
    MCreateUnit& unit = Fresh(msg.units);
    unit.index = data.index;
    unit.type = 1;
    unit.templateId = data.templateId;
    unit.camp = data.playerCamp;
    unit.playerId = data.playerId;
    unit.creatorIndex = 0;
    unit.creatorUnitType = 1;
    unit.centerLocation = Location(core.transform());
    msg.timestamp = timestamp;
    msg.playerId = data.playerId;
}

void FillSkillCreate(C2SSingleCreateUnit& msg, AbstractSkill& skill, std::int32_t timestamp) {
    MCreateUnit& unit = Fresh(msg.units);
    unit.index = skill.Index();
    unit.type = 2;
    // Without weapon data, or below without an owner, the members concerned keep the values of a
    // reset entry, because Fresh clears a reused one first.
    if (const SkillData* weapon = skill.Data()) {
        unit.templateId = weapon->templateId;
        unit.deviceId = weapon->uniqueId;
        unit.playerId = weapon->playerId;
        unit.camp = weapon->playerCamp;
    }
    if (ShipCore* owner = skill.OwnerCore()) {
        unit.creatorIndex = owner->Index();
        unit.creatorUnitType = owner->Type() == CoreType::Ship ? 1 : 2;
    }
    unit.centerLocation = Location(skill.OriginPoint);
    // A target object takes precedence over a stored point, and its position is read now, so the
    // record holds where the target is at creation. With neither, the location is reset.
    if (engine::GameObject* targetGo = skill.TargetGo()) {
        unit.targetLocation = Location(targetGo->transform());
    } else if (skill.ValideTargetPoint) {
        unit.targetLocation = Location(skill.TargetPoint);
    } else {
        unit.targetLocation = MLocation{};
    }
    msg.timestamp = timestamp;
    msg.playerId = skill.PlayerID();
}

void FillExplode(C2SSingleUnitExplode& msg, std::int32_t index, std::int32_t unitType, std::int32_t timestamp) {
    MExplodeUnit& unit = Fresh(msg.units);
    unit.index = index;
    unit.unitType = unitType;
    msg.timestamp = timestamp;
}

std::int32_t HitSourceIndex(AbstractSkill* skill) {
    ShipCore* owner = skill->OwnerCore();
    ShipCore* ship = owner != nullptr ? owner->Owner() : nullptr;
    return ship != nullptr ? ship->Index() : 0;
}

void FillActiveHit(MHitUnit& unit, AbstractSkill* skill, std::int32_t unitType) {
    unit.index = skill->Index();
    unit.location = Location(skill->transform());
    unit.unitType = unitType;
    unit.deviceType = DeviceTypeOf(skill);
}

void FillShieldActiveHit(MHitUnit& unit, AbstractSkill* skill, Core* beAttack, engine::Vector3 hitPoint) {
    unit.index = skill->Index();
    const engine::Vector3 onShield = beAttack->Defense()->GetLocationPointWithDefense(hitPoint);
    // Written member by member because Location() drops the height, which a point on the shield
    // needs.
    MLocation& loc = unit.location.mut();
    loc.x = onShield.x;
    loc.y = onShield.y;
    loc.z = onShield.z;
    unit.unitType = 2;
    unit.deviceType = DeviceTypeOf(skill);
}

void FillPassiveHit(MHitUnit& unit, const ShipCore* target, std::int32_t partType, std::int32_t unitType) {
    unit.index = target->Index();
    unit.location = Location(target->transform());
    unit.partType = partType;
    unit.unitType = unitType;
}

// When the pool yields no record, the unit is silently left out of this sync. Otherwise the record
// is held until Send, and the message gets its own copy of it.
void UnitStateBatch::Add(std::int32_t index, engine::Vector3 at, float speed, std::int32_t unitType) {
    VOR_HOOK(&UnitStateBatch::Add, this, index, at, speed, unitType);
    auto handle = m_pool.Allocate();
    if (!handle) {
        return;
    }
    MUnitState& state = *handle;
    state.index = index;
    MLocation& loc = state.nowLocation.mut();
    loc.x = at.x;
    loc.z = at.z;
    state.speed = speed;
    state.unitType = unitType;
    m_handles.push_back(handle);
    Fresh(m_msg.states) = state;
}

void UnitStateBatch::Send(std::int32_t timestampMs) {
    VOR_HOOK(&UnitStateBatch::Send, this, timestampMs);
    m_msg.timestamp = timestampMs;
    modes::Send(CmdCode::SINGLE_SYNC_STATE, m_msg);
    // Resets exactly the members Add writes, before the record goes back to the pool for reuse. A
    // member newly written in Add needs its reset here too.
    for (const auto& handle : m_handles) {
        MUnitState& state = *handle;
        state.index = 0;
        state.speed = 0.0f;
        state.unitType = 0;
        MLocation& loc = state.nowLocation.mut();
        loc.x = 0.0f;
        loc.z = 0.0f;
        m_pool.Release(handle);
    }
    m_handles.clear();
    // Cleared only after sending; the batch is then empty and can collect the next sync.
    m_msg.states.clear();
}

bool FillTalentTrigger(C2STriggerTalent& msg, const Core& core, std::int32_t triggerIndex, std::int32_t actionIndex,
                       const std::vector<Core*>& targets, const std::vector<std::int32_t>& parts, bool exactParts) {
    const SpaceshipData* data = core.Data();
    if (data == nullptr || data->captain == nullptr || data->captain->talent == nullptr) {
        return false;
    }
    const TalentData& talent = *data->captain->talent;
    msg.index = core.Index();
    msg.talentId = talent.talentId;
    msg.talentLevel = talent.level;
    msg.actionIndex = actionIndex;
    msg.triggerIndex = triggerIndex;
    // With 2 targets and 3 parts, the loose rule uses the first two parts, while exactParts
    // reports part 0 for both targets. Parts are matched by position in the original list, so a
    // skipped null target does not shift the ones after it.
    const bool withParts = exactParts ? parts.size() == targets.size() : parts.size() >= targets.size();
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (targets[i] == nullptr) {
            continue;
        }
        // Appends without clearing, so the message must arrive with an empty target list.
        MTalentTarget& target = msg.targets.emplace_back();
        target.tarIndex = targets[i]->Index();
        target.partType = withParts ? parts[i] : 0;
    }
    return true;
}

void ApplyFocusFire(const CoreList& ships, const std::vector<std::int32_t>& shipList, std::int32_t targetIndex,
                    void (*shown)(Core* ship), void (*each)(Core* target)) {
    Core* target = Core::GetCoreFromIndex(ships, targetIndex);
    if (target == nullptr) {
        return;
    }
    for (std::int32_t index : shipList) {
        Core* ship = Core::GetCoreFromIndex(ships, index);
        if (ship != nullptr && !ship->IsDead()) {
            ship->CancelMoveTarget();
            ship->SetTarget(target);
            if (shown != nullptr) {
                shown(ship);
            }
        }
        // Outside the ship check on purpose of the count: for a list of three ships with one dead,
        // shown runs twice and each runs three times.
        if (each != nullptr) {
            each(target);
        }
    }
}

void ApplySyncPath(Core* core, Core* tgtCore, const std::vector<engine::Vector3>& points) {
    if (core == nullptr) {
        return;
    }
    core->SetPathPoints(points);
    // No target in the notice leaves the ship's current target as it is.
    if (tgtCore != nullptr) {
        core->SetTarget(tgtCore);
    }
}

bool ApplyShipHit(const S2CSingleHitHp& data, Core*& shooter) {
    IBattleFacade& proxy = IBattleFacade::Instance();
    const CoreList& ships = proxy.LogicRequestAllArmyInGame();
    // Set before any early return, so the caller has the shooter, or null, even when the result is
    // false.
    shooter = Core::GetCoreFromIndex(ships, data.srcIndex);
    Core* target = FindTarget(ships, data.index, "找不到被攻击者 ");
    if (target == nullptr) {
        return false;
    }
    // A negative shieldHp means the notice carries no shield value; 0 is a real value and is
    // applied.
    if (data.shieldHp >= 0) {
        target->Defense()->Refresh(data.shieldHp);
    }
    // Stored before the death check, so a dead ship still receives the server's hull value
    // although no damage is shown. For a boss the value is not stored here.
    if (!target->IsBoss()) {
        target->Data()->SetCurHp(data.shipHp);
    }
    if (target->IsDead()) {
        return false;
    }
    if (ClientRendering()) {
        target->ApplyDamage(data.damage, static_cast<SpaceshipPart>(data.partType));
    } else {
        proxy.OnDamageSpaceship(shooter, target, data);
    }
    return true;
}

void ApplyDroneHit(const S2CSingleHitHp& data, UAVCore* drone, Core* shooter) {
    if (drone == nullptr || drone->IsDead()) {
        return;
    }
    if (ClientRendering()) {
        // Only the local branch stores the hull value here; the other hands the whole notice to
        // the façade.
        drone->Data()->curHp = data.shipHp;
        drone->ApplyDamage(data.damage);
    } else {
        IBattleFacade::Instance().OnDamageUAV(shooter, drone, data);
    }
}

bool ApplyShieldHit(const S2CSingleHitHp& data, Core*& shooter) {
    IBattleFacade& proxy = IBattleFacade::Instance();
    const CoreList& ships = proxy.LogicRequestAllArmyInGame();
    shooter = Core::GetCoreFromIndex(ships, data.srcIndex);
    Core* target = FindTarget(ships, data.index, "找不到被攻击者 ");
    // A missing ship has been logged by FindTarget, whereas a negative shieldHp returns false
    // without a log line. Unlike a hull hit, there is no death check.
    if (target == nullptr || data.shieldHp < 0) {
        return false;
    }
    if (ClientRendering()) {
        target->Defense()->Refresh(data.shieldHp);
        target->Defense()->ApplyDamage(data.damage);
    } else {
        proxy.OnDamageDefend(shooter, target, data);
    }
    return true;
}

bool ApplyShipBuffDamage(const S2CSingleBuffDamage& data, Core*& source) {
    IBattleFacade& proxy = IBattleFacade::Instance();
    const CoreList& ships = proxy.LogicRequestAllArmyInGame();
    source = Core::GetCoreFromIndex(ships, data.srcIndex);
    Core* target = FindTarget(ships, data.index, "找不到被攻击者:");
    if (target == nullptr) {
        return false;
    }
    if (!target->IsBoss()) {
        target->Data()->SetCurHp(data.shipHp);
    }
    if (target->IsDead()) {
        return false;
    }
    // Buff damage on a ship goes through the façade regardless of ClientRendering, while a drone's
    // is applied directly below.
    proxy.OnBuffDamage(target, data.damage);
    return true;
}

void ApplyDroneBuffDamage(const S2CSingleBuffDamage& data, UAVCore* drone) {
    if (drone != nullptr && !drone->IsDead()) {
        drone->Data()->curHp = data.shipHp;
        drone->ApplyDamage(data.damage);
    }
}

} // namespace vor::modes
