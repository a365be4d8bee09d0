// The two-side combat requests: units, shots, skill objects, buffs, buff damage, the
// skill-buff roll and hits. Only the client that speaks for the unit concerned reports,
// except ship creations, which every client batches.

#include <limits>
#include <string>

#include "battle/modes/DoubleProcesser.h"
#include "battle/modes/ModeReports.h"
#include "battle/modes/ModeSend.h"
#include "battle/modes/SkillBuffRoll.h"
#include "battle/rules/DeviceData.h"
#include "battle/rules/FightData.h"
#include "battle/rules/IBattleFacade.h"
#include "battle/rules/SkillData.h"
#include "battle/units/effects/BaseEffect.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/skills/AbstractSkill.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {

// Battle events leave here in two ways: creations, explosions and hits are written into batch
// records stamped with Timestamp(), while buffs and skill-buff rolls are sent at once. Shots take
// either way, depending on a setting in the fight data. The guards come before a record is
// requested, so a refused event leaves no blank entry in a batch. The skill registry is updated
// ahead of the sender test, so clients that do not report still know the objects. Hits are built
// from an active side and a passive side and completed by FinishHit.
constexpr float kSkillBuffScale = 1000000.0f; // GlobleDefines.ITEMTYPEDEGREE
// Part number written for a shield hit, where a hull hit carries the part its caller passes.
constexpr std::int32_t kShieldPart = 5;

// 1 when the host is a ship, 2 otherwise. Buff creation, end and damage all use it, so the three
// messages name the same host alike.
std::int32_t BuffUnitType(const BaseEffect* effect) {
    return effect->hostInShip() ? 1 : 2;
}

// An effect without a device reports its ordinary actions as a special attack.
std::int32_t BuffType(const BaseEffect* effect, BuffAction action) {
    const auto value = static_cast<std::int32_t>(action);
    // Without a device, action 3 stays 3 while 0 or 7 becomes SpecialAttack. With device 12,
    // action 7 stays 7.
    const bool named = value >= 1 && value <= 5;
    return effect->deviceId() <= 0 && !named ? static_cast<std::int32_t>(BuffAction::SpecialAttack) : value;
}

} // namespace

void DoubleProcesser::RequestAddSpaceship(Core* core) {
    VOR_HOOK(&DoubleProcesser::RequestAddSpaceship, this, core);
    // Placed ahead of the guards so that it also happens while the battle is interrupted.
    ApplyHostingRoles(core);
    if (m_isInterrupt || core == nullptr || core->Data() == nullptr) {
        return;
    }
    modes::FillShipCreate(NewCreateUnit(), *core, Timestamp());
}

// Runs only the hook: a removed ship queues no explosion here, unlike a drone or a skill object.
void DoubleProcesser::RequestRemoveSpaceship(Core* core) {
    VOR_HOOK(&DoubleProcesser::RequestRemoveSpaceship, this, core);
}

void DoubleProcesser::RequestAddUav(UAVCore* core) {
    VOR_HOOK(&DoubleProcesser::RequestAddUav, this, core);
    IProcesser::RequestAddUav(core);
}

void DoubleProcesser::RequestRemoveUav(UAVCore* core) {
    VOR_HOOK(&DoubleProcesser::RequestRemoveUav, this, core);
    if (core == nullptr) {
        return;
    }
    // Erased before the interrupt and sender tests, because each client has to forget the drone,
    // whether or not it reports the removal. Otherwise the entry would stay behind.
    currentUavCores->erase(core->Index());
    if (m_isInterrupt || !Speaks(core)) {
        return;
    }
    modes::FillExplode(NewUnitExplode(), core->Index(), 2, Timestamp());
}

// Always returns true, sent or not. The muzzle transform reaches only the hook; the message
// carries the muzzle index.
bool DoubleProcesser::RequestMuzzleShoot(Core* core, engine::Transform* muzzle, std::int32_t muzzleIndex,
                                         DeviceData* dc, BaseCore* target) {
    VOR_HOOK(&DoubleProcesser::RequestMuzzleShoot, this, core, muzzle, muzzleIndex, dc, target);
    if (m_isInterrupt || core == nullptr || target == nullptr || !Speaks(core)) {
        return true;
    }
    SendShot(core->Index(), 1, dc, muzzleIndex, modes::TargetIndex(target));
    return true;
}

void DoubleProcesser::RequestUavMuzzleShoot(UAVCore* uavCore, engine::Transform* muzzle, std::int32_t muzzleIndex,
                                            DeviceData* dc, BaseCore* target) {
    VOR_HOOK(&DoubleProcesser::RequestUavMuzzleShoot, this, uavCore, muzzle, muzzleIndex, dc, target);
    if (m_isInterrupt || uavCore == nullptr || target == nullptr || !Speaks(uavCore)) {
        return;
    }
    // A firing drone is unit type 3 and a firing ship 1, while a drone that is hit is reported as
    // 2.
    SendShot(uavCore->Index(), 3, dc, muzzleIndex, modes::TargetIndex(target));
}

void DoubleProcesser::SendShot(std::int32_t attackIndex, std::int32_t unitType, DeviceData* dc,
                               std::int32_t muzzleIndex, std::int32_t targetIndex) {
    VOR_HOOK(&DoubleProcesser::SendShot, this, attackIndex, unitType, dc, muzzleIndex, targetIndex);
    if (m_gameData != nullptr && m_gameData->isOptimizeMuzzleShootPack) {
        // If no pooled record is available the call ends here; it does not fall back to the
        // immediate send.
        if (GAttacker* pooled = AllocateAttacker()) {
            modes::FillAttacker(*pooled, attackIndex, unitType, dc, muzzleIndex, targetIndex);
            AddMuzzleShootPack(pooled);
        }
        return;
    }
    modes::FillAttacker(currentAtkCache, attackIndex, unitType, dc, muzzleIndex, targetIndex);
    // push_back copies the record into the list, so resetting currentAtkCache afterwards does not
    // disturb it.
    currentAttackCache.attackers.push_back(currentAtkCache);
    modes::Send(CmdCode::PVP_ATTACK, currentAttackCache);
    // Serialised by the send: both are reused for the next shot.
    currentAtkCache.attackIndex = 0;
    currentAtkCache.unitType = 0;
    currentAtkCache.deviceUid = 0;
    currentAtkCache.muzzleId = 0;
    currentAtkCache.targetIndex = 0;
    // Without this the list would grow: the second message would repeat the first shot and the
    // third would carry three.
    currentAttackCache.attackers.clear();
}

void DoubleProcesser::RequestAddSkill(AbstractSkill* skill) {
    VOR_HOOK(&DoubleProcesser::RequestAddSkill, this, skill);
    if (m_isInterrupt || skill == nullptr) {
        return;
    }
    ShipCore* owner = skill->OwnerCore();
    if (owner == nullptr) {
        return;
    }
    const std::int32_t index = skill->Index();
    // Only positive indexes are registered, and try_emplace keeps the first object when an index
    // comes twice. This precedes the sender test so that silent clients register it too.
    if (index > 0) {
        currentSkills->try_emplace(index, skill);
    }
    if (!Speaks(owner)) {
        return;
    }
    // An index below 1 does not stop the report: the record is filled first and the error is only
    // logged after it.
    C2SSingleCreateUnit& msg = NewCreateUnit();
    modes::FillSkillCreate(msg, *skill, Timestamp());
    if (index < 1) {
        log::Error("DoubleProcesser.RequestAddSkill : Index(" + std::to_string(index) + ") : ");
    }
}

// The interrupt test comes before the erase here, the reverse of RequestRemoveUav, so an
// interrupted call leaves the registry as it was.
void DoubleProcesser::RequestRemoveSkill(AbstractSkill* skill) {
    VOR_HOOK(&DoubleProcesser::RequestRemoveSkill, this, skill);
    if (m_isInterrupt || skill == nullptr) {
        return;
    }
    currentSkills->erase(skill->Index());
    if (!Speaks(skill->OwnerCore())) {
        return;
    }
    modes::FillExplode(NewUnitExplode(), skill->Index(), 2, Timestamp());
}

// Registry only: it asks no guard and reports nothing.
void DoubleProcesser::RemoveSkill(std::int32_t skillIndex) {
    VOR_HOOK(&DoubleProcesser::RemoveSkill, this, skillIndex);
    currentSkills->erase(skillIndex);
}

void DoubleProcesser::RequestAddEffect(BaseEffect* effect, std::int32_t number, BuffAction action, std::int32_t param) {
    VOR_HOOK(&DoubleProcesser::RequestAddEffect, this, effect, number, action, param);
    // The sender test is made on the unit that released the buff, not on its host. A host index
    // below 1 cannot be named in the message, so the request is dropped.
    if (m_isInterrupt || effect == nullptr || !Speaks(effect->releaseCore()) || effect->hostIndex() < 1) {
        return;
    }
    C2SSingleCreateBuff msg;
    msg.buffId = effect->id();
    msg.deviceId = effect->deviceId();
    msg.index = effect->hostIndex();
    msg.unitType = BuffUnitType(effect);
    msg.creatorIndex = effect->releaseCore() != nullptr ? effect->releaseCore()->Index() : 0;
    msg.playerId = effect->playerId();
    msg.actionIndex = effect->actionIndex;
    msg.type = BuffType(effect, action);
    msg.talentId = param; // param fills both the talent and the stage
    msg.num = number;
    msg.stage = param;
    modes::Send(CmdCode::SINGLE_CREATE_BUFF, msg);
}

// Identifies the buff by id, host index and host type, the same values RequestAddEffect sent; the
// two must stay in step.
void DoubleProcesser::RequestRemoveEffect(BaseEffect* effect) {
    VOR_HOOK(&DoubleProcesser::RequestRemoveEffect, this, effect);
    if (m_isInterrupt || effect == nullptr || !Speaks(effect->releaseCore()) || effect->hostIndex() < 1) {
        return;
    }
    C2SSingleBuffEnd msg;
    msg.buffId = effect->id();
    msg.index = effect->hostIndex();
    msg.unitType = BuffUnitType(effect);
    modes::Send(CmdCode::SINGLE_BUFF_End, msg);
}

// The largest float means that there was no roll to apply, so callers must tell it apart from a
// real result.
float DoubleProcesser::RequesSkillBuff(ShipCore* releaseCore, SkillData* skill, ShipCore* target) {
    VOR_HOOK(&DoubleProcesser::RequesSkillBuff, this, releaseCore, skill, target);
    SkillBuffRoll roll;
    // The sender test comes first, so a client that does not speak for the releaser never rolls.
    if (!Speaks(releaseCore) || !SkillBuffRoll::Roll(releaseCore, skill, target, roll)) {
        return std::numeric_limits<float>::max();
    }
    C2SSkillBuffTrigger msg;
    modes::FillSkillBuffTrigger(msg, roll, *skill);
    // An integer on the wire, never unified with the notice's float.
    msg.randomRate = static_cast<std::int32_t>(roll.flag * kSkillBuffScale);
    modes::Send(CmdCode::SINGLE_SKILLBUFF_TRIGGER, msg);
    // The caller gets the unscaled value: a flag of 0.25 goes out as 250000 and is returned as
    // 0.25. The cast drops whatever is below one millionth.
    return roll.flag;
}

bool DoubleProcesser::RequestDamageSpaceship(Core* beAttack, std::int32_t partType, AbstractSkill* skill,
                                             float distance) {
    VOR_HOOK(&DoubleProcesser::RequestDamageSpaceship, this, beAttack, partType, skill, distance);
    // The owner of the striking skill object decides who reports, not the ship that was hit, so
    // the hit is sent from the attacking side.
    if (m_isInterrupt || beAttack == nullptr || skill == nullptr || !Speaks(skill->OwnerCore())) {
        return true;
    }
    C2SSingleHit& hit = NewUnitHit();
    modes::FillActiveHit(hit.activeUnit.emplace(), skill, 2);
    modes::FillPassiveHit(hit.passiveUnit.emplace(), beAttack, partType, 1);
    FinishHit(hit, skill);
    // Distance is recorded for hull hits alone; drone and shield hits leave it untouched.
    hit.distance = distance;
    hit.pierce = skill->IsPenetrateDamage;
    return true;
}

bool DoubleProcesser::RequestDamageUav(UAVCore* beAttack, AbstractSkill* skill) {
    VOR_HOOK(&DoubleProcesser::RequestDamageUav, this, beAttack, skill);
    if (m_isInterrupt || beAttack == nullptr || skill == nullptr || !Speaks(skill->OwnerCore())) {
        return true;
    }
    // The two-side family names the hit drone with 2 (the single side sends 3).
    C2SSingleHit& hit = NewUnitHit();
    modes::FillActiveHit(hit.activeUnit.emplace(), skill, 2);
    // Drones have no part to name, so 0 is passed.
    modes::FillPassiveHit(hit.passiveUnit.emplace(), beAttack, 0, 2);
    FinishHit(hit, skill);
    return true;
}

bool DoubleProcesser::RequestDamageSkill(AbstractSkill* beAttack, AbstractSkill* skill) {
    VOR_HOOK(&DoubleProcesser::RequestDamageSkill, this, beAttack, skill);
    return false; // the façade resolves it
}

bool DoubleProcesser::RequestDamageDefender(Core* beAttack, AbstractSkill* skill, engine::Vector3 hitPoint) {
    // The base overloads are brought in by a using declaration, so the cast is needed to pick this
    // signature.
    VOR_HOOK_AS(bool(DoubleProcesser::*)(Core*, AbstractSkill*, engine::Vector3),
                &DoubleProcesser::RequestDamageDefender, this, beAttack, skill, hitPoint);
    // False is kept for an interrupted battle or a missing ship. A missing skill or a client that
    // does not speak gives true, although nothing is queued.
    if (m_isInterrupt || beAttack == nullptr) {
        return false;
    }
    if (skill == nullptr || !Speaks(skill->OwnerCore())) {
        return true;
    }
    C2SSingleHit& hit = NewUnitHit();
    modes::FillShieldActiveHit(hit.activeUnit.emplace(), skill, beAttack, hitPoint);
    modes::FillPassiveHit(hit.passiveUnit.emplace(), beAttack, kShieldPart, 1);
    FinishHit(hit, skill);
    hit.pierce = skill->IsPenetrateDamage;
    return true;
}

// Last common step of the hit requests; the skill must not be null.
void DoubleProcesser::FinishHit(C2SSingleHit& hit, AbstractSkill* skill) const {
    VOR_HOOK(&DoubleProcesser::FinishHit, this, hit, skill);
    ShipCore* owner = skill->OwnerCore();
    // Goes from the skill's owner to that owner's own Owner(). If either is missing, srcIndex is
    // left as it was.
    if (ShipCore* ship = owner != nullptr ? owner->Owner() : nullptr) {
        hit.srcIndex = ship->Index();
    }
    hit.timestamp = Timestamp();
    skill->IsSync = true;
}

// The effect must not be null, which both callers test. The index is the damaged unit's, while the
// unit type is taken from the effect's host.
void DoubleProcesser::SendBuffDamage(BaseEffect* effect, std::int32_t index, bool withSource) {
    VOR_HOOK(&DoubleProcesser::SendBuffDamage, this, effect, index, withSource);
    ShipCore* releaser = effect->releaseCore();
    if (m_isInterrupt || !Speaks(releaser)) {
        return;
    }
    C2SSingleBuffDamage msg;
    msg.buffId = effect->id();
    msg.index = index;
    msg.unitType = BuffUnitType(effect);
    if (withSource) {
        msg.srcIndex = releaser->Index();
    }
    modes::Send(CmdCode::SINGLE_BUFF_DAMAGE, msg);
}

// Returns true even when nothing was sent. Ship damage names the releaser as its source.
bool DoubleProcesser::RequestEffectDamageSpaceship(BaseEffect* effect, Core* beAttack) {
    VOR_HOOK(&DoubleProcesser::RequestEffectDamageSpaceship, this, effect, beAttack);
    if (effect != nullptr && beAttack != nullptr) {
        SendBuffDamage(effect, beAttack->Index(), true);
    }
    return true;
}

bool DoubleProcesser::RequestEffectDamageSkill(BaseEffect* effect, AbstractSkill* beAttack) {
    VOR_HOOK(&DoubleProcesser::RequestEffectDamageSkill, this, effect, beAttack);
    if (effect != nullptr && beAttack != nullptr) {
        // Damage to a skill object goes without a source index.
        SendBuffDamage(effect, beAttack->Index(), false);
    }
    return true;
}

} // namespace vor
