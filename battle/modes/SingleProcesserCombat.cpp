// The single-side combat requests and their local answers.

#include "battle/modes/ModeRecords.h"
#include "battle/modes/ModeReports.h"
#include "battle/modes/ModeSend.h"
#include "battle/modes/ShipOrders.h"
#include "battle/modes/SingleProcesser.h"
#include "battle/modes/SkillBuffRoll.h"
#include "battle/rules/CharacterData.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightViewSeams.h"
#include "battle/rules/IBattleFacade.h"
#include "battle/rules/SkillData.h"
#include "battle/units/effects/BaseEffect.h"
#include "battle/units/effects/TalentController.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/DroneController.h"
#include "battle/units/ships/FightRoot.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/skills/AbstractSkill.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {

// Each combat request takes one of two paths chosen by m_isNetWork: a message to the server, or a
// local answer made at once through a façade handler or the matching Callback method. The Callback
// methods hold the change to the ship and never look at m_isNetWork, so an offline grant runs the
// same code as a server notice. m_isInterrupt holds back every networked request; offline it stops
// only ship muzzle shots and skill releases. Effect adds and removals are reports with no offline
// counterpart, so offline they do nothing.
constexpr float kSkillBuffScale = 1000000.0f; // GlobleDefines.ITEMTYPEDEGREE

} // namespace

// Networked half of a shot, shared by ships and UAVs. It does not test m_isInterrupt, so callers
// must do that first. With packing on, the shot joins the pack and nothing is sent from here;
// otherwise it goes out alone as PVP_ATTACK.
void SingleProcesser::SendOrPackAttacker(std::int32_t attackIndex, std::int32_t unitType, DeviceData* dc,
                                         std::int32_t muzzleIndex, std::int32_t targetIndex) {
    VOR_HOOK(&SingleProcesser::SendOrPackAttacker, this, attackIndex, unitType, dc, muzzleIndex, targetIndex);
    // Networked shots carry no skill indexes: the server assigns them.
    if (IBattleFacade::Instance().IsOptimizeMuzzleShootPack()) {
        // A null record drops the shot: the return below is reached either way, so a shot that
        // finds no record is not sent singly instead. The record is filled before it joins the
        // pack.
        if (GAttacker* pooled = AllocateAttacker()) {
            modes::FillAttacker(*pooled, attackIndex, unitType, dc, muzzleIndex, targetIndex);
            AddMuzzleShootPack(pooled);
        }
        return;
    }
    // After the first shot this resize changes nothing, so the same element and its storage serve
    // every later single shot.
    m_singleAttack.attackers.resize(1);
    modes::FillAttacker(m_singleAttack.attackers[0], attackIndex, unitType, dc, muzzleIndex, targetIndex);
    modes::Send(CmdCode::PVP_ATTACK, m_singleAttack); // the record stays for the next shot
}

// Offline half of a shot: builds the attack notice for one attacker and passes it straight to the
// façade's handler. Unlike the networked record it must carry skill indexes, since no server is
// there to assign them; they come from the façade for this device.
void SingleProcesser::AnswerAttacker(std::int32_t attackIndex, std::int32_t unitType, DeviceData* dc,
                                     std::int32_t muzzleIndex, std::int32_t targetIndex) {
    VOR_HOOK(&SingleProcesser::AnswerAttacker, this, attackIndex, unitType, dc, muzzleIndex, targetIndex);
    IBattleFacade& proxy = IBattleFacade::Instance();
    m_localAttack.attackers.resize(1);
    GAttacker& attacker = m_localAttack.attackers[0];
    modes::FillAttacker(attacker, attackIndex, unitType, dc, muzzleIndex, targetIndex);
    for (std::int32_t index : proxy.GetSkillIndexs(dc)) {
        attacker.skillIndexs.push_back(index);
    }
    proxy.onPvpAttackCallback(m_localAttack); // the record stays for the next shot
}

// Returns true on every path, even when the shot is ignored for an interruption or a missing ship
// or target, so the result does not tell the caller whether a shot was sent or answered.
bool SingleProcesser::RequestMuzzleShoot(Core* core, engine::Transform* muzzle, std::int32_t muzzleIndex,
                                         DeviceData* dc, BaseCore* target) {
    VOR_HOOK(&SingleProcesser::RequestMuzzleShoot, this, core, muzzle, muzzleIndex, dc, target);
    if (m_isInterrupt || core == nullptr || target == nullptr) {
        return true;
    }
    const std::int32_t targetIndex = modes::TargetIndex(target);
    if (m_isNetWork) {
        // Unit type 1 marks a ship as the attacker; the UAV version passes 3. The receiver needs
        // the code together with the index to know which kind of unit fired.
        SendOrPackAttacker(core->Index(), 1, dc, muzzleIndex, targetIndex);
    } else {
        AnswerAttacker(core->Index(), 1, dc, muzzleIndex, targetIndex);
    }
    return true;
}

void SingleProcesser::RequestUavMuzzleShoot(UAVCore* uavCore, engine::Transform* muzzle, std::int32_t muzzleIndex,
                                            DeviceData* dc, BaseCore* target) {
    VOR_HOOK(&SingleProcesser::RequestUavMuzzleShoot, this, uavCore, muzzle, muzzleIndex, dc, target);
    if (uavCore == nullptr || target == nullptr) {
        return;
    }
    // The offline branch comes before the interruption test, so m_isInterrupt stops only networked
    // UAV shots. RequestMuzzleShoot tests it first and so stops both kinds.
    if (!m_isNetWork) {
        AnswerAttacker(uavCore->Index(), 3, dc, muzzleIndex, target->Index());
    } else if (!m_isInterrupt) {
        SendOrPackAttacker(uavCore->Index(), 3, dc, muzzleIndex, target->Index());
    }
}

// Returns false when nothing was requested: interrupted, no ship, or a device without a skill
// record. True means only that the message was sent or, offline, that the local handler was
// called. A null target is allowed here and is passed on with targetPoint and validePoint.
bool SingleProcesser::RequestReleaseSkill(Core* core, DeviceData* dc, ShipCore* target, engine::Vector3 targetPoint,
                                          bool validePoint, std::int32_t releasePart) {
    VOR_HOOK(&SingleProcesser::RequestReleaseSkill, this, core, dc, target, targetPoint, validePoint, releasePart);
    if (m_isInterrupt) {
        return false;
    }
    VOR_FAIL_NULL_V(core, false);
    VOR_FAIL_COND_V(dc == nullptr || dc->Skill() == nullptr, false, "no weapon record");
    // The request and the notice are different types filled from the same values. The generic
    // lambda keeps one list of arguments for both, so the offline notice cannot drift from what
    // the server is sent.
    auto fill = [&](auto& msg) {
        modes::FillSkillRelease(msg, *core, *dc, target, targetPoint, validePoint, releasePart);
    };
    if (m_isNetWork) {
        C2SSingleUseSkill msg;
        fill(msg);
        modes::Send(CmdCode::SINGLE_USE_SKILL, msg);
    } else {
        S2CSingleUseSkill msg;
        fill(msg);
        // The local notice states its own success, because offline no server will grant the
        // release.
        msg.result = 1;
        for (std::int32_t index : IBattleFacade::Instance().GetSkillIndexs(dc)) {
            msg.skillIndexs.push_back(index);
        }
        IBattleFacade::Instance().onReleaseSkillCallback(msg);
    }
    return true;
}

void SingleProcesser::RequestReleaseDrone(Core* core, std::int32_t droneIndex) {
    VOR_HOOK(&SingleProcesser::RequestReleaseDrone, this, core, droneIndex);
    if (core == nullptr) {
        return;
    }
    if (!m_isNetWork) {
        CallbackReleaseDrone(core->Index(), droneIndex);
    } else if (!m_isInterrupt) {
        C2SReleaseDrone msg;
        msg.shipIndex = core->Index();
        msg.droneIndex = droneIndex;
        modes::Send(CmdCode::SINGLE_RELEASE_DRONE, msg);
    }
}

// Finds the ship by index rather than by pointer, as a notice names it. The loop skips empty
// references and does not stop at the first match; an index that matches no ship does nothing.
void SingleProcesser::CallbackReleaseDrone(std::int32_t index, std::int32_t droneIndex) {
    VOR_HOOK(&SingleProcesser::CallbackReleaseDrone, this, index, droneIndex);
    for (const auto& ref : GetAllArmy()) {
        if (Core* core = ref.get(); core != nullptr && core->Index() == index) {
            core->Drone()->Release(droneIndex);
        }
    }
}

// Networked, true means the request was sent, not that the shield is up; the launch waits for
// CallbackReleaseShield. Offline the callback runs inside this call, so true means the launch was
// already ordered.
bool SingleProcesser::RequestReleaseShield(Core* core) {
    VOR_HOOK(&SingleProcesser::RequestReleaseShield, this, core);
    if (core == nullptr) {
        return false;
    }
    if (!m_isNetWork) {
        return CallbackReleaseShield(core, true);
    }
    if (m_isInterrupt) {
        return false;
    }
    C2SSingleUseShield msg;
    msg.index = core->Index();
    modes::Send(CmdCode::SINGLE_USE_SHIELD, msg);
    return true;
}

// The launch happens only here, on a positive result with a ship present. A refusal leaves the
// shield untouched and returns false.
bool SingleProcesser::CallbackReleaseShield(Core* core, bool result) {
    VOR_HOOK(&SingleProcesser::CallbackReleaseShield, this, core, result);
    if (!result || core == nullptr) {
        return false;
    }
    core->Defense()->LaunchImmediately();
    return true;
}

void SingleProcesser::RequestCancelReleaseShield(Core* core) {
    VOR_HOOK(&SingleProcesser::RequestCancelReleaseShield, this, core);
    if (core == nullptr) {
        return;
    }
    if (!m_isNetWork) {
        CallbackCancelReleaseShield(core, true);
    } else if (!m_isInterrupt) {
        C2SSingleCancelShield msg;
        msg.index = core->Index();
        modes::Send(CmdCode::SINGLE_CANCEL_SHIELD, msg);
    }
}

// A refused cancel leaves the shield as it is; only a positive result shuts it down.
void SingleProcesser::CallbackCancelReleaseShield(Core* core, bool result) {
    VOR_HOOK(&SingleProcesser::CallbackCancelReleaseShield, this, core, result);
    if (result && core != nullptr) {
        core->Defense()->ShutDown();
    }
}

// Reports a new or changed effect to the server. Effects whose host index is below 1 are skipped,
// so index 0 sends nothing and index 1 is the lowest reported.
void SingleProcesser::RequestAddEffect(BaseEffect* effect, std::int32_t number, BuffAction action, std::int32_t param) {
    VOR_HOOK(&SingleProcesser::RequestAddEffect, this, effect, number, action, param);
    if (!m_isNetWork || m_isInterrupt || effect == nullptr || effect->hostIndex() < 1) {
        return;
    }
    C2SSingleCreateBuff msg;
    msg.buffId = effect->id();
    msg.index = effect->hostIndex();
    msg.deviceId = effect->deviceId();
    // Here 1 means the host is a ship and 2 means it is not. RequestRemoveEffect must use the same
    // codes, so that the end names the same host as the creation.
    msg.unitType = effect->hostInShip() ? 1 : 2;
    msg.playerId = effect->playerId();
    msg.actionIndex = effect->actionIndex;
    // An effect may have no releaser; creatorIndex then keeps the message's default.
    if (ShipCore* releaser = effect->releaseCore()) {
        msg.creatorIndex = releaser->Index();
    }
    msg.type = static_cast<std::int32_t>(action);
    msg.talentId = param; // param fills both the talent and the stage
    msg.num = number;
    msg.stage = param;
    modes::Send(CmdCode::SINGLE_CREATE_BUFF, msg);
}

void SingleProcesser::RequestRemoveEffect(BaseEffect* effect) {
    VOR_HOOK(&SingleProcesser::RequestRemoveEffect, this, effect);
    if (!m_isNetWork || m_isInterrupt || effect == nullptr || effect->hostIndex() < 1) {
        return;
    }
    C2SSingleBuffEnd msg;
    msg.buffId = effect->id();
    msg.index = effect->hostIndex();
    msg.unitType = effect->hostInShip() ? 1 : 2;
    modes::Send(CmdCode::SINGLE_BUFF_End, msg);
}

// Rolls the skill's buff, reports the roll and returns it. The roll happens locally in both modes,
// and an interruption suppresses only the report: the caller still gets the value.
float SingleProcesser::RequesSkillBuff(ShipCore* releaseCore, SkillData* skill, ShipCore* target) {
    VOR_HOOK(&SingleProcesser::RequesSkillBuff, this, releaseCore, skill, target);
    SkillBuffRoll roll;
    if (!SkillBuffRoll::Roll(releaseCore, skill, target, roll)) {
        // The largest float stands for "no roll was made", and nothing is reported in that case.
        // Callers must not take it for a rolled value.
        return std::numeric_limits<float>::max();
    }
    if (m_isNetWork) {
        if (!m_isInterrupt) {
            C2SSkillBuffTrigger msg;
            modes::FillSkillBuffTrigger(msg, roll, *skill);
            // The rate travels as a scaled whole number: a flag of 0.25 becomes 250000. The cast
            // drops any remaining fraction, so the server may see slightly less precision than the
            // caller.
            msg.randomRate = static_cast<std::int32_t>(roll.flag * kSkillBuffScale);
            modes::Send(CmdCode::SINGLE_SKILLBUFF_TRIGGER, msg);
        }
    } else {
        S2CNoticeSkillBuffTrigger msg;
        modes::FillSkillBuffTrigger(msg, roll, *skill);
        // Offline a releasing drone is named with its owner ship, so the handler finds it.
        if (roll.releaseUav != nullptr) {
            ShipCore* owner = roll.releaseUav->Owner();
            // The owner's index is used only if the owner exists and is a ship; otherwise the
            // field becomes 0 rather than naming some other kind of unit.
            msg.releaseShipIndex = owner != nullptr && owner->Type() == CoreType::Ship ? owner->Index() : 0;
        }
        msg.randomRate = roll.flag * kSkillBuffScale;
        IBattleFacade::Instance().onSkillBuffTriggetCallback(msg);
    }
    return roll.flag;
}

// Offline the callback runs even with an empty target list, whereas the networked path needs at
// least one target.
void SingleProcesser::RequestTriggerTalent(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core,
                                           const std::vector<Core*>& targets, const std::vector<std::int32_t>& parts) {
    VOR_HOOK(&SingleProcesser::RequestTriggerTalent, this, triggerIndex, actionIndex, core, targets, parts);
    if (!m_isNetWork) {
        CallbackTriggerTalent(triggerIndex, actionIndex, core, targets, parts);
        return;
    }
    if (m_isInterrupt || core == nullptr || targets.empty()) {
        return;
    }
    C2STriggerTalent msg;
    // Filling can fail, and then no message goes out, so a partly filled trigger never reaches the
    // server.
    if (modes::FillTalentTrigger(msg, *core, triggerIndex, actionIndex, targets, parts, false)) {
        modes::Send(CmdCode::SINGLE_TRIGGER_TALENT, msg);
    }
}

void SingleProcesser::CallbackTriggerTalent(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core,
                                            const std::vector<Core*>& targets, const std::vector<std::int32_t>& parts) {
    VOR_HOOK(&SingleProcesser::CallbackTriggerTalent, this, triggerIndex, actionIndex, core, targets, parts);
    if (core == nullptr) {
        return;
    }
    // The talent controller is always called first. The façade's effect follows only when the ship
    // has data, a captain and a talent, each checked before it is followed, so a ship without a
    // captain still gets the controller call.
    core->Talent()->Callback(triggerIndex, actionIndex, true, targets, parts);
    const SpaceshipData* data = core->Data();
    if (data != nullptr && data->captain != nullptr && data->captain->talent != nullptr) {
        IBattleFacade::Instance().TriggerTalentEffect(data->captain->talent->talentId, core, targets);
    }
}

void SingleProcesser::RequestTriggerCharacter(std::int32_t characterId, std::int32_t index, std::int32_t trigger,
                                              Core* core, const std::string& param, const std::string& param2) {
    VOR_HOOK(&SingleProcesser::RequestTriggerCharacter, this, characterId, index, trigger, core, param, param2);
    if (core == nullptr) {
        return;
    }
    // Both messages share these field names, so one lambda fills either; a field added here must
    // exist in both types.
    auto fill = [&](auto& msg) {
        msg.index = core->Index();
        msg.characterSkillId = characterId;
        msg.triggerIndex = index;
        msg.triggerType = trigger;
        msg.actionParam = param;
        msg.actionParam2 = param2;
    };
    if (!m_isNetWork) {
        S2CNoticeCharacterTrigger msg;
        fill(msg);
        IBattleFacade::Instance().onCharacterTriggerCallback(msg);
    } else if (!m_isInterrupt) {
        C2SCharacterTrigger msg;
        fill(msg);
        modes::Send(CmdCode::SINGLE_TRIGGER_CHARACTER, msg);
    }
}

void SingleProcesser::RequestSwitchOrder(Core* core, std::int32_t orderId) {
    VOR_HOOK(&SingleProcesser::RequestSwitchOrder, this, core, orderId);
    if (core == nullptr) {
        return;
    }
    if (!m_isNetWork) {
        CalllbackSwitchOrder(core, orderId);
    } else if (!m_isInterrupt) {
        C2SSpaceshipOrder msg;
        msg.index = core->Index();
        msg.orderId = orderId;
        modes::Send(CmdCode::SINGLE_SPACESHIP_ORDER, msg);
    }
}

void SingleProcesser::CalllbackSwitchOrder(Core* core, std::int32_t orderId) {
    VOR_HOOK(&SingleProcesser::CalllbackSwitchOrder, this, core, orderId);
    modes::ApplyShipOrder(core, orderId);
}

// The shared routine does the selection over the whole army; this mode supplies only the two
// display steps, one for a ship's path and one for the target's marker.
void SingleProcesser::CallbackCollectFire(const std::vector<std::int32_t>& shipList, std::int32_t targetIndex) {
    VOR_HOOK(&SingleProcesser::CallbackCollectFire, this, shipList, targetIndex);
    modes::ApplyFocusFire(
        GetAllArmy(), shipList, targetIndex, [](Core* ship) { FightRoot::PathRenderer().ShowSpecial(ship); },
        [](Core* target) { FightRoot::AssistRenderer().DisplayActiving(true, target); });
}

void SingleProcesser::CallbackSyncPath(Core* core, Core* tgtCore, const std::vector<engine::Vector3>& points) {
    VOR_HOOK(&SingleProcesser::CallbackSyncPath, this, core, tgtCore, points);
    modes::ApplySyncPath(core, tgtCore, points);
}

} // namespace vor
