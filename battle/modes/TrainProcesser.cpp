/*
 * Answers battle requests inside the call itself: a request builds the record or arguments that a
 * server notice would carry and hands them straight to the matching callback. Ship and drone shots
 * share ApplyShot and its reused record, while a skill release builds a fresh message each time.
 * Buffs and drone-releasing traits depend on a random draw made here. The loading, start and
 * damage requests change nothing and return false. The per-second statistics are written into the
 * battle data that the constructor stored.
 */
#include "battle/modes/TrainProcesser.h"

#include <algorithm>

#include "battle/modes/ModeRecords.h"
#include "battle/modes/ModeReports.h"
#include "battle/modes/ShipOrders.h"
#include "battle/modes/SkillBuffRoll.h"
#include "battle/rules/CharacterData.h"
#include "battle/rules/FightData.h"
#include "battle/rules/IBattleFacade.h"
#include "battle/rules/SkillData.h"
#include "battle/units/effects/CharacterController.h"
#include "battle/units/effects/TalentController.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/DroneController.h"
#include "battle/units/ships/UAVCore.h"
#include "core/random/LCG.h"
#include "core/util/Utility.h"
#include "platform/engine/system/DateTime.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

TrainProcesser::TrainProcesser(FightData* data) : IProcesser(data), m_gameData(data) {
    // Drones only: a skill object looked up by index is never found.
    currentUavCores.emplace();
}

bool TrainProcesser::RequestLoadingEnd() {
    VOR_HOOK(&TrainProcesser::RequestLoadingEnd, this);
    return false;
}

bool TrainProcesser::RequestStartBattle() {
    VOR_HOOK(&TrainProcesser::RequestStartBattle, this);
    return false;
}

void TrainProcesser::RequestReleaseDrone(Core* core, std::int32_t droneIndex) {
    VOR_HOOK(&TrainProcesser::RequestReleaseDrone, this, core, droneIndex);
    if (core != nullptr) {
        core->Drone()->Release(droneIndex);
    }
}

// Fires one shot by filling the attack record and running the inherited notice callback on it. The
// target must not be null, which both callers check first. They pass unitType 1 for a ship and 3
// for a drone, with attackIndex taken from the same unit.
void TrainProcesser::ApplyShot(std::int32_t attackIndex, std::int32_t unitType, DeviceData* dc,
                               std::int32_t muzzleIndex, BaseCore* target) {
    VOR_HOOK(&TrainProcesser::ApplyShot, this, attackIndex, unitType, dc, muzzleIndex, target);
    // One attacker per notice. After the first shot the element already exists with its old
    // values, so each field has to be written again below.
    m_localAttack.attackers.resize(1);
    GAttacker& attacker = m_localAttack.attackers[0];
    attacker.attackIndex = attackIndex;
    attacker.unitType = unitType;
    // A uid of 0 stands for a shot without a device or without a skill record.
    attacker.deviceUid = dc != nullptr && dc->Skill() != nullptr ? dc->Skill()->uniqueId : 0;
    attacker.muzzleId = muzzleIndex;
    attacker.targetIndex = target->Index();
    // The list still holds the previous shot's indexes, and without the clear they would be sent
    // again with this one.
    attacker.skillIndexs.clear();
    for (std::int32_t index : IBattleFacade::Instance().GetSkillIndexs(dc)) {
        attacker.skillIndexs.push_back(index);
    }
    CallbackMuzzleShoot(m_localAttack); // the record stays for the next shot
}

// Only the muzzle's index goes into the record; the transform is not used.
bool TrainProcesser::RequestMuzzleShoot(Core* core, engine::Transform* muzzle, std::int32_t muzzleIndex, DeviceData* dc,
                                        BaseCore* target) {
    VOR_HOOK(&TrainProcesser::RequestMuzzleShoot, this, core, muzzle, muzzleIndex, dc, target);
    if (core != nullptr && target != nullptr) {
        ApplyShot(core->Index(), 1, dc, muzzleIndex, target);
    }
    // Also true when a missing ship or target meant that no shot was made, so the result does not
    // tell whether anything fired.
    return true;
}

void TrainProcesser::RequestUavMuzzleShoot(UAVCore* uavCore, engine::Transform* muzzle, std::int32_t muzzleIndex,
                                           DeviceData* dc, BaseCore* target) {
    VOR_HOOK(&TrainProcesser::RequestUavMuzzleShoot, this, uavCore, muzzle, muzzleIndex, dc, target);
    if (uavCore != nullptr && target != nullptr) {
        ApplyShot(uavCore->Index(), 3, dc, muzzleIndex, target);
    }
}

bool TrainProcesser::RequestReleaseSkill(Core* core, DeviceData* dc, ShipCore* target, engine::Vector3 targetPoint,
                                         bool validePoint, std::int32_t releasePart) {
    VOR_HOOK(&TrainProcesser::RequestReleaseSkill, this, core, dc, target, targetPoint, validePoint, releasePart);
    // The interrupt flag blocks skill releases only; the shot requests above do not look at it.
    if (m_isInterrupt) {
        return false;
    }
    VOR_FAIL_NULL_V(core, false);
    VOR_FAIL_COND_V(dc == nullptr || dc->Skill() == nullptr, false, "no weapon record");
    S2CSingleUseSkill msg;
    modes::FillSkillRelease(msg, *core, *dc, target, targetPoint, validePoint, releasePart);
    msg.result = 1;
    // The indexes are appended after the common fields are filled, in the order the facade returns
    // them.
    for (std::int32_t index : IBattleFacade::Instance().GetSkillIndexs(dc)) {
        msg.skillIndexs.push_back(index);
    }
    // The message lives on this stack frame, so a receiver that needs it after the callback has to
    // copy it.
    IBattleFacade::Instance().onReleaseSkillCallback(msg);
    return true;
}

bool TrainProcesser::RequestReleaseShield(Core* core) {
    VOR_HOOK(&TrainProcesser::RequestReleaseShield, this, core);
    if (core == nullptr) {
        return false;
    }
    core->Defense()->Launch(); // checks readiness, charge and blocking itself
    // True says that the launch was attempted; whether the shield really came up is not passed
    // back.
    return true;
}

void TrainProcesser::RequestCancelReleaseShield(Core* core) {
    VOR_HOOK(&TrainProcesser::RequestCancelReleaseShield, this, core);
    if (core != nullptr) {
        core->Defense()->ShutDown();
    }
}

// Returns the number drawn, not the outcome. The outcome travels in roll.flag, and the callback
// runs for a failed draw too, with flag 0.
float TrainProcesser::RequesSkillBuff(ShipCore* releaseCore, SkillData* skill, ShipCore* target) {
    VOR_HOOK(&TrainProcesser::RequesSkillBuff, this, releaseCore, skill, target);
    SkillBuffRoll roll;
    if (!SkillBuffRoll::Roll(releaseCore, skill, target, roll)) {
        // The largest float marks that no draw took place and no callback ran. As a draw must be
        // below the rate to trigger, it cannot be mistaken for a success at an ordinary rate.
        return std::numeric_limits<float>::max();
    }
    // A drone target takes the buffs alone: no owner ship is put in its place.
    CallbackSkillBuff(nullptr, roll.releaseShip, roll.releaseUav, skill, roll.targetShip, roll.targetUav, roll.flag,
                      roll.action);
    return roll.draw;
}

bool TrainProcesser::RequestDamageSpaceship(Core* beAttack, std::int32_t partType, AbstractSkill* skill,
                                            float distance) {
    VOR_HOOK(&TrainProcesser::RequestDamageSpaceship, this, beAttack, partType, skill, distance);
    return false;
}

bool TrainProcesser::RequestEffectDamageSpaceship(BaseEffect* effect, Core* beAttack) {
    VOR_HOOK(&TrainProcesser::RequestEffectDamageSpaceship, this, effect, beAttack);
    return false;
}

bool TrainProcesser::RequestDamageUav(UAVCore* beAttack, AbstractSkill* skill) {
    VOR_HOOK(&TrainProcesser::RequestDamageUav, this, beAttack, skill);
    return false;
}

bool TrainProcesser::RequestEffectDamageUav(BaseEffect* effect, UAVCore* beAttack) {
    VOR_HOOK(&TrainProcesser::RequestEffectDamageUav, this, effect, beAttack);
    return false;
}

bool TrainProcesser::RequestDamageSkill(AbstractSkill* beAttack, AbstractSkill* skill) {
    VOR_HOOK(&TrainProcesser::RequestDamageSkill, this, beAttack, skill);
    return false;
}

bool TrainProcesser::RequestEffectDamageSkill(BaseEffect* effect, AbstractSkill* beAttack) {
    VOR_HOOK(&TrainProcesser::RequestEffectDamageSkill, this, effect, beAttack);
    return false;
}

// Recomputes the averages from the running totals on each call, so a skipped call loses nothing.
// The time argument is not used; the divisor comes from the battle data.
void TrainProcesser::RequestSecondSyncState(std::int32_t time) {
    VOR_HOOK(&TrainProcesser::RequestSecondSyncState, this, time);
    if (m_gameData == nullptr) {
        return;
    }
    // At least 1, because playingTime can still be 0 at the start and would then be a division by
    // zero.
    const std::int32_t seconds = std::max(1, m_gameData->playingTime);
    for (const auto& player : m_gameData->oneSelfDatas) {
        if (player == nullptr) {
            continue;
        }
        for (const auto& ship : player->Spaceships()) {
            if (ship == nullptr) {
                continue;
            }
            ship->perDamage = ship->totalDamage / seconds;
            // Both sides are converted before dividing, which keeps the fraction: 7 energy over 2
            // seconds gives 3.5.
            ship->perEnergyConsume = static_cast<float>(ship->totalEnergyConsume) / static_cast<float>(seconds);
        }
    }
}

void TrainProcesser::RequestTriggerTalent(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core,
                                          const std::vector<Core*>& targets, const std::vector<std::int32_t>& parts) {
    VOR_HOOK(&TrainProcesser::RequestTriggerTalent, this, triggerIndex, actionIndex, core, targets, parts);
    if (core == nullptr) {
        return;
    }
    // The normal callback runs for whatever talent triggered; the extra effect below follows it
    // only when the captain's talent is TAKE_THE_LEAD_TALENT.
    CallbackTriggerTalent(triggerIndex, actionIndex, core, targets, parts);
    const SpaceshipData* data = core->Data();
    // A ship may lack data, a captain or a talent, so each link is tested before the next one is
    // read.
    if (data != nullptr && data->captain != nullptr && data->captain->talent != nullptr &&
        data->captain->talent->talentId == TAKE_THE_LEAD_TALENT) {
        IBattleFacade::Instance().TakeTheLeadEffect(core, targets);
    }
}

void TrainProcesser::CallbackTriggerTalent(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core,
                                           const std::vector<Core*>& targets, const std::vector<std::int32_t>& parts) {
    VOR_HOOK(&TrainProcesser::CallbackTriggerTalent, this, triggerIndex, actionIndex, core, targets, parts);
    // Checked again here because this override can also be called without going through
    // RequestTriggerTalent.
    if (core != nullptr) {
        core->Talent()->Callback(triggerIndex, actionIndex, true, targets, parts);
    }
}

// Triggers a character trait. For an action that releases drones, param is read as the chance and
// param2 as the seed base, and a draw decides whether the callback runs. Other actions skip the
// draw and reach the callback with seed -1 and both strings unread.
void TrainProcesser::RequestTriggerCharacter(std::int32_t characterId, std::int32_t index, std::int32_t trigger,
                                             Core* core, const std::string& param, const std::string& param2) {
    VOR_HOOK(&TrainProcesser::RequestTriggerCharacter, this, characterId, index, trigger, core, param, param2);
    if (core == nullptr) {
        return;
    }
    std::int64_t seed = -1;
    // The cast gives null for a missing action as well as for one of another kind, so both go on
    // to the callback without a draw.
    if (dynamic_cast<ReleaseUavCharacterAction*>(core->Character()->GetAction(index, trigger, characterId))) {
        const std::optional<float> chance = param.empty() ? std::nullopt : text::ParseFloat(param);
        // An empty or unreadable chance ends the request silently, whereas a bad seed base is also
        // logged.
        if (!chance) {
            return;
        }
        const std::optional<std::int32_t> base = text::ParseInt32(param2);
        if (!base) {
            VOR_ERROR("the seed base is not a decimal integer");
            return;
        }
        // The time of day comes from the engine's clock, so a fixed clock fixes the draw.
        const std::int64_t ticksOfDay = engine::DateTime::NowTicks() % (engine::DateTime::TicksPerSecond * 86400);
        // Whole seconds are added to the base: base 100 at 3605 seconds into the day gives seed
        // 3705. Requests with the same base within the same second therefore draw the same number.
        seed = static_cast<std::int64_t>(*base) + ticksOfDay / engine::DateTime::TicksPerSecond;
        LCG lcg(seed);
        // A draw equal to the chance still triggers, unlike in SkillBuffRoll, where the draw has
        // to be below the rate.
        if (lcg.next() > *chance) {
            return;
        }
    }
    CallbackTriggerCharacter(core, characterId, index, trigger, static_cast<std::int32_t>(seed), param, param2);
}

void TrainProcesser::RequestSwitchOrder(Core* core, std::int32_t orderId) {
    VOR_HOOK(&TrainProcesser::RequestSwitchOrder, this, core, orderId);
    modes::ApplyShipOrder(core, orderId);
}

void TrainProcesser::RequestReconnect() {
    VOR_HOOK(&TrainProcesser::RequestReconnect, this);
}

} // namespace vor
