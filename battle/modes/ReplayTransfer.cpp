/*
 * Wraps a battle mode so that the same battle can be recorded or played back without the mode
 * knowing. Calls come in here first and go on to the wrapped processer. In playback most requests
 * stop here, because the recorded notices stand in for them, while callbacks still pass through
 * and move the battle along. While recording, a request or its callback also hands a notice to the
 * ReplayRecorder singleton, usually before the wrapped mode acts on it. Whether the request or the
 * callback does this often depends on m_isNetwork, which keeps one event from being written twice.
 */
#include "battle/modes/ReplayTransfer.h"

#include <limits>

#include "battle/modes/ReplayPlayer.h"
#include "battle/modes/ReplayRecorder.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/IBattleFacade.h"
#include "battle/rules/ISceneRoot.h"
#include "battle/rules/SkillIndexQueue.h"
#include "battle/units/ships/Core.h"
#include "net/NetworkHost.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

// Takes ownership of the wrapped mode, which must not be null: the body and the forwarding methods
// use it unchecked. The description may be null, which gives ReplayMode::None and a networked
// battle. m_isNetwork is false in one case only, a level mode whose isNetworking is false. A level
// mode with isNetworking set is networked, and so is a mode that is not a level mode, whatever its
// flag says.
ReplayTransfer::ReplayTransfer(std::unique_ptr<IProcesser> processer, FightData* data)
    : IProcesser(data), m_gameData(data), m_oldProcesser(std::move(processer)),
      m_mode(data != nullptr ? data->replayMode : ReplayMode::None),
      // Level modes follow the description; every other mode is confirmed by the server.
      m_isNetwork(data == nullptr || !data->isLevelMode() || data->isNetworking) {
    // Reported as the wrapped mode reports them, so the façade answers the same either way.
    _isDoubleProcesser = m_oldProcesser->isDoubleProcesser();
    // Read through m_oldProcesser, since the processer parameter was moved from and is empty by
    // now. These are copies taken once; SetMaster and SetInterrupt keep them in step afterwards,
    // so a change made on the wrapped mode directly would not show here.
    m_isMaster = m_oldProcesser->GetMaster();
    m_isInterrupt = m_oldProcesser->IsInterrupt();
    if (isReplayMode() && data != nullptr) {
        data->totalPrepareTime = 0; // a replay has no prepare countdown
        data->curPrepareTime = 0;
    }
}

// Tells the host that playback is over, passing the battle state as a number, or 0 when there is
// no description. It neither ends nor notifies the wrapped mode. RequestEndBattle is the caller in
// this class.
void ReplayTransfer::ReplayEnd() {
    VOR_HOOK(&ReplayTransfer::ReplayEnd, this);
    const std::int32_t battleType = m_gameData != nullptr ? static_cast<std::int32_t>(m_gameData->battleState) : 0;
    if (m_gameData != nullptr && m_gameData->battleState == BattleState::GVG) {
        // Only a GVG battle asks the scene root whether the application is leaving for a
        // reconnect; if it is, the host gets no ReplayEndBattle call. A null manager counts as not
        // leaving, so the call below still goes out.
        ISceneRoot* gm = IBattleFacade::Instance().Manager();
        if (gm != nullptr && gm->IsApplicationReconnectOut()) {
            return;
        }
    }
    Network::NetworkHost::CallMethod("FightHandle", "ReplayEndBattle", {battleType});
}

void ReplayTransfer::OnStrat() {
    VOR_HOOK(&ReplayTransfer::OnStrat, this);
    m_oldProcesser->OnStrat();
}

void ReplayTransfer::OnDestory() {
    VOR_HOOK(&ReplayTransfer::OnDestory, this);
    m_oldProcesser->OnDestory();
}

// Playback answers false without asking the wrapped mode, so no loading-end request is made on
// behalf of a battle that is already recorded. RequestStartBattle answers the same way.
bool ReplayTransfer::RequestLoadingEnd() {
    VOR_HOOK(&ReplayTransfer::RequestLoadingEnd, this);
    if (isReplayMode()) {
        return false;
    }
    return m_oldProcesser->RequestLoadingEnd();
}

// The start is recorded before the wrapped mode acts on it, so its notice goes in ahead of
// whatever the mode triggers while starting. The recorder is given the wrapped mode, not this
// wrapper.
void ReplayTransfer::RequestBeginFight() {
    VOR_HOOK(&ReplayTransfer::RequestBeginFight, this);
    if (isReplayMode()) {
        return;
    }
    // No record-mode test is needed here: the recorder drops the bytes while it is idle. The other
    // requests that record without a test of their own rely on the same rule.
    ReplayRecorder::Instance().OnRecordBeginFight(m_oldProcesser.get());
    m_oldProcesser->RequestBeginFight();
}

bool ReplayTransfer::RequestStartBattle() {
    VOR_HOOK(&ReplayTransfer::RequestStartBattle, this);
    if (isReplayMode()) {
        return false;
    }
    return m_oldProcesser->RequestStartBattle();
}

// In playback the result and the exit kind are dropped and the end goes to the host through
// ReplayEnd, so the wrapped mode does not settle the battle a second time. In the other modes both
// arguments go on unchanged.
void ReplayTransfer::RequestEndBattle(bool result, bool isNormalExit) {
    VOR_HOOK(&ReplayTransfer::RequestEndBattle, this, result, isNormalExit);
    if (isReplayMode()) {
        ReplayEnd();
        return;
    }
    m_oldProcesser->RequestEndBattle(result, isNormalExit);
}

void ReplayTransfer::RequestPing() {
    VOR_HOOK(&ReplayTransfer::RequestPing, this);
    if (isReplayMode()) {
        return;
    }
    m_oldProcesser->RequestPing();
}

void ReplayTransfer::CallbackPing(std::int32_t time) {
    VOR_HOOK(&ReplayTransfer::CallbackPing, this, time);
    m_oldProcesser->CallbackPing(time);
}

// Leaving by force is a live action, so playback ignores it. The matching callback is forwarded in
// each mode, which lets a notice that arrives still take effect.
void ReplayTransfer::RequestForceExit() {
    VOR_HOOK(&ReplayTransfer::RequestForceExit, this);
    if (isReplayMode()) {
        return;
    }
    m_oldProcesser->RequestForceExit();
}

void ReplayTransfer::CallbackForceExit(const S2CNoticeQuitFight& data) {
    VOR_HOOK(&ReplayTransfer::CallbackForceExit, this, data);
    m_oldProcesser->CallbackForceExit(data);
}

void ReplayTransfer::RequestSyncFormation(Core* core) {
    VOR_HOOK(&ReplayTransfer::RequestSyncFormation, this, core);
    if (isReplayMode()) {
        return;
    }
    m_oldProcesser->RequestSyncFormation(core);
}

void ReplayTransfer::CallbackPvpFormation(const S2CPvPNoticeFormation& data) {
    VOR_HOOK(&ReplayTransfer::CallbackPvpFormation, this, data);
    m_oldProcesser->CallbackPvpFormation(data);
}

// Both copies have to change together: code holding this object reads m_isMaster here, while the
// wrapped mode works from its own state.
void ReplayTransfer::SetMaster(bool isMaster) {
    VOR_HOOK(&ReplayTransfer::SetMaster, this, isMaster);
    m_isMaster = isMaster; // so the wrapper reads as the mode does
    m_oldProcesser->SetMaster(isMaster);
}

void ReplayTransfer::SetHosting(std::int64_t hostingPlayer, bool needHosting) {
    VOR_HOOK(&ReplayTransfer::SetHosting, this, hostingPlayer, needHosting);
    m_oldProcesser->SetHosting(hostingPlayer, needHosting);
}

void ReplayTransfer::SetSelfHostingDuel(std::int64_t hostingPlayer, bool needHosting, bool isSelfMaster) {
    VOR_HOOK(&ReplayTransfer::SetSelfHostingDuel, this, hostingPlayer, needHosting, isSelfMaster);
    m_oldProcesser->SetSelfHostingDuel(hostingPlayer, needHosting, isSelfMaster);
}

void ReplayTransfer::SetOtherHostingDuel(std::int64_t hostingPlayer, std::int32_t state, bool isSelfMaster) {
    VOR_HOOK(&ReplayTransfer::SetOtherHostingDuel, this, hostingPlayer, state, isSelfMaster);
    m_oldProcesser->SetOtherHostingDuel(hostingPlayer, state, isSelfMaster);
}

void ReplayTransfer::SetEnemyHostingWolf(bool isSelfMaster) {
    VOR_HOOK(&ReplayTransfer::SetEnemyHostingWolf, this, isSelfMaster);
    m_oldProcesser->SetEnemyHostingWolf(isSelfMaster);
}

void ReplayTransfer::SetMasterSyncPath() {
    VOR_HOOK(&ReplayTransfer::SetMasterSyncPath, this);
    m_oldProcesser->SetMasterSyncPath();
}

void ReplayTransfer::SetSelfSyncPath() {
    VOR_HOOK(&ReplayTransfer::SetSelfSyncPath, this);
    m_oldProcesser->SetSelfSyncPath();
}

// A server notice is recorded as the message itself and before it is forwarded, so the recorded
// notice precedes those that the wrapped mode's handling may cause. The other callbacks here that
// record keep this order; swapping the two steps could make a playback show effects ahead of their
// cause.
void ReplayTransfer::CallbackHitPack(const S2CUnitHitPack& data) {
    VOR_HOOK(&ReplayTransfer::CallbackHitPack, this, data);
    if (isRecordMode()) {
        ReplayRecorder::Instance().OnRecordCallbackHitPack(data);
    }
    m_oldProcesser->CallbackHitPack(data);
}

// In playback the wrapped mode is not told of the ship at all; the ship only has its own actions
// limited. A null core is tolerated on that path and is passed on as it is in the other modes.
void ReplayTransfer::RequestAddSpaceship(Core* core) {
    VOR_HOOK(&ReplayTransfer::RequestAddSpaceship, this, core);
    if (isReplayMode()) {
        if (core != nullptr) {
            core->SetLimitAction(true); // the recorded notices act for the ship
        }
        return;
    }
    m_oldProcesser->RequestAddSpaceship(core);
}

void ReplayTransfer::RequestRemoveSpaceship(Core* core) {
    VOR_HOOK(&ReplayTransfer::RequestRemoveSpaceship, this, core);
    if (isReplayMode()) {
        return;
    }
    m_oldProcesser->RequestRemoveSpaceship(core);
}

// The retreat is recorded at the request whether or not the battle is networked, so
// CallbackShipRetreat must not record it as well. Recording comes first so that the recorder gets
// the core before the wrapped mode has handled the retreat.
void ReplayTransfer::RequesShipRetreat(Core* core) {
    VOR_HOOK(&ReplayTransfer::RequesShipRetreat, this, core);
    if (isReplayMode()) {
        return;
    }
    ReplayRecorder::Instance().OnRecordShipRetreat(core);
    m_oldProcesser->RequesShipRetreat(core);
}

void ReplayTransfer::CallbackShipRetreat(Core* core) {
    VOR_HOOK(&ReplayTransfer::CallbackShipRetreat, this, core);
    m_oldProcesser->CallbackShipRetreat(core);
}

// One half of a pair with CallbackReleaseDrone. A local battle records here, because the request
// itself decides; a networked one waits for the callback. With m_isNetwork false the release is
// written once here and skipped there, and with it true the reverse holds, so a launch the server
// never confirms leaves no notice.
void ReplayTransfer::RequestReleaseDrone(Core* core, std::int32_t droneIndex) {
    VOR_HOOK(&ReplayTransfer::RequestReleaseDrone, this, core, droneIndex);
    if (isReplayMode()) {
        return;
    }
    if (!m_isNetwork) {
        // The recorder wants a ship index rather than the core, and a null core is written as
        // index 0. The wrapped mode still receives the null pointer itself.
        ReplayRecorder::Instance().OnRecordReleaseDrone(core != nullptr ? core->Index() : 0, droneIndex);
    }
    m_oldProcesser->RequestReleaseDrone(core, droneIndex);
}

// The networked half of the pair: it records only when the request did not. Dropping the
// m_isNetwork test would write a local launch twice if the wrapped mode's answer also comes
// through here.
void ReplayTransfer::CallbackReleaseDrone(std::int32_t index, std::int32_t droneIndex) {
    VOR_HOOK(&ReplayTransfer::CallbackReleaseDrone, this, index, droneIndex);
    if (isRecordMode() && m_isNetwork) {
        ReplayRecorder::Instance().OnRecordReleaseDrone(index, droneIndex);
    }
    m_oldProcesser->CallbackReleaseDrone(index, droneIndex);
}

void ReplayTransfer::RequestAddUav(UAVCore* core) {
    VOR_HOOK(&ReplayTransfer::RequestAddUav, this, core);
    m_oldProcesser->RequestAddUav(core);
}

void ReplayTransfer::RequestRemoveUav(UAVCore* core) {
    VOR_HOOK(&ReplayTransfer::RequestRemoveUav, this, core);
    if (isReplayMode()) {
        return;
    }
    m_oldProcesser->RequestRemoveUav(core);
}

void ReplayTransfer::RequestObstaclesCreat(std::int32_t num) {
    VOR_HOOK(&ReplayTransfer::RequestObstaclesCreat, this, num);
    if (isReplayMode()) {
        return;
    }
    m_oldProcesser->RequestObstaclesCreat(num);
}

void ReplayTransfer::CallbackObstaclesCreat(SkillIndexQueue skillIndex) {
    VOR_HOOK(&ReplayTransfer::CallbackObstaclesCreat, this, skillIndex);
    m_oldProcesser->CallbackObstaclesCreat(skillIndex);
}

// Playback returns true without firing, so the caller sees an accepted request, while the shot
// itself comes from the recorded attack notice through CallbackMuzzleShoot. RequestReleaseSkill
// answers in the same way for skills.
bool ReplayTransfer::RequestMuzzleShoot(Core* core, engine::Transform* muzzle, std::int32_t muzzleIndex, DeviceData* dc,
                                        BaseCore* target) {
    VOR_HOOK(&ReplayTransfer::RequestMuzzleShoot, this, core, muzzle, muzzleIndex, dc, target);
    if (isReplayMode()) {
        return true;
    }
    return m_oldProcesser->RequestMuzzleShoot(core, muzzle, muzzleIndex, dc, target);
}

void ReplayTransfer::RequestUavMuzzleShoot(UAVCore* uavCore, engine::Transform* muzzle, std::int32_t muzzleIndex,
                                           DeviceData* dc, BaseCore* target) {
    VOR_HOOK(&ReplayTransfer::RequestUavMuzzleShoot, this, uavCore, muzzle, muzzleIndex, dc, target);
    if (isReplayMode()) {
        return;
    }
    m_oldProcesser->RequestUavMuzzleShoot(uavCore, muzzle, muzzleIndex, dc, target);
}

// The source of recorded shots: the request methods write nothing, so a shot enters the recording
// only once its notice arrives here.
void ReplayTransfer::CallbackMuzzleShoot(const S2CNoticeAttack& data) {
    VOR_HOOK(&ReplayTransfer::CallbackMuzzleShoot, this, data);
    if (isRecordMode()) {
        ReplayRecorder::Instance().OnRecordCallbackMuzzleShoot(data);
    }
    m_oldProcesser->CallbackMuzzleShoot(data);
}

bool ReplayTransfer::RequestReleaseSkill(Core* core, DeviceData* dc, ShipCore* target, engine::Vector3 targetPoint,
                                         bool validePoint, std::int32_t releasePart) {
    VOR_HOOK(&ReplayTransfer::RequestReleaseSkill, this, core, dc, target, targetPoint, validePoint, releasePart);
    if (isReplayMode()) {
        return true;
    }
    return m_oldProcesser->RequestReleaseSkill(core, dc, target, targetPoint, validePoint, releasePart);
}

// This overload takes resolved objects and only forwards them. Recording belongs to the overload
// that takes the message, which already has the form a playback dispatches. The hook names the
// full signature because the address of an overloaded method is ambiguous without it.
bool ReplayTransfer::CallbackReleaseSkill(Core* core, DeviceData* dc, Core* target, engine::Vector3 targetPoint,
                                          bool validePoint, std::int32_t releasePart) {
    VOR_HOOK_AS(bool(ReplayTransfer::*)(Core*, DeviceData*, Core*, engine::Vector3, bool, std::int32_t),
                &ReplayTransfer::CallbackReleaseSkill, this, core, dc, target, targetPoint, validePoint, releasePart);
    return m_oldProcesser->CallbackReleaseSkill(core, dc, target, targetPoint, validePoint, releasePart);
}

void ReplayTransfer::CallbackReleaseSkill(const S2CSingleUseSkill& data) {
    VOR_HOOK_AS(void(ReplayTransfer::*)(const S2CSingleUseSkill&), &ReplayTransfer::CallbackReleaseSkill, this, data);
    if (isRecordMode()) {
        ReplayRecorder::Instance().OnRecordCallbackReleaseSkill(data);
    }
    m_oldProcesser->CallbackReleaseSkill(data);
}

void ReplayTransfer::CallbackPvpReleaseSkill(const S2CPvPNoticeReleaseSkill& data) {
    VOR_HOOK(&ReplayTransfer::CallbackPvpReleaseSkill, this, data);
    if (isRecordMode()) {
        ReplayRecorder::Instance().OnRecordCallbackPvpReleaseSkill(data);
    }
    m_oldProcesser->CallbackPvpReleaseSkill(data);
}

// Readying a skill is recorded at the request in local and networked battles alike, so the
// callback only forwards. RequestCancelReleaseSkill follows the same rule; adding a record to
// either callback would double the notice.
void ReplayTransfer::RequestReadyReleaseSkill(std::int64_t shipId, std::int64_t deviceId) {
    VOR_HOOK(&ReplayTransfer::RequestReadyReleaseSkill, this, shipId, deviceId);
    if (isReplayMode()) {
        return;
    }
    ReplayRecorder::Instance().OnRecordReadyReleaseSkill(shipId, deviceId);
    m_oldProcesser->RequestReadyReleaseSkill(shipId, deviceId);
}

void ReplayTransfer::CallbackReadyReleaseSkill(Core* core, DeviceData* dc) {
    VOR_HOOK(&ReplayTransfer::CallbackReadyReleaseSkill, this, core, dc);
    m_oldProcesser->CallbackReadyReleaseSkill(core, dc);
}

void ReplayTransfer::RequestCancelReleaseSkill(std::int64_t shipId, std::int64_t deviceId) {
    VOR_HOOK(&ReplayTransfer::RequestCancelReleaseSkill, this, shipId, deviceId);
    if (isReplayMode()) {
        return;
    }
    ReplayRecorder::Instance().OnRecordCancelReleaseSkill(shipId, deviceId);
    m_oldProcesser->RequestCancelReleaseSkill(shipId, deviceId);
}

void ReplayTransfer::CallbackCancelReleaseSkill(Core* core, DeviceData* dc) {
    VOR_HOOK(&ReplayTransfer::CallbackCancelReleaseSkill, this, core, dc);
    m_oldProcesser->CallbackCancelReleaseSkill(core, dc);
}

// Playback does not drop the skill as it drops most requests. It sends it to the wrapped mode's
// replay entry point instead, so the mode still learns of the skill without going through the live
// request.
void ReplayTransfer::RequestAddSkill(AbstractSkill* skill) {
    VOR_HOOK(&ReplayTransfer::RequestAddSkill, this, skill);
    if (isReplayMode()) {
        m_oldProcesser->RequestAddSkillForReplay(skill);
        return;
    }
    m_oldProcesser->RequestAddSkill(skill);
}

void ReplayTransfer::RequestAddSkillForReplay(AbstractSkill* skill) {
    VOR_HOOK(&ReplayTransfer::RequestAddSkillForReplay, this, skill);
    m_oldProcesser->RequestAddSkillForReplay(skill);
}

// Ignored in playback, where a skill leaves the wrapped mode through RemoveSkill, which takes an
// index and is forwarded in each mode.
void ReplayTransfer::RequestRemoveSkill(AbstractSkill* skill) {
    VOR_HOOK(&ReplayTransfer::RequestRemoveSkill, this, skill);
    if (isReplayMode()) {
        return;
    }
    m_oldProcesser->RequestRemoveSkill(skill);
}

void ReplayTransfer::RemoveSkill(std::int32_t skillIndex) {
    VOR_HOOK(&ReplayTransfer::RemoveSkill, this, skillIndex);
    m_oldProcesser->RemoveSkill(skillIndex);
}

void ReplayTransfer::CallbackDeviceFlush(const S2CDeviceInfoFlush& data) {
    VOR_HOOK(&ReplayTransfer::CallbackDeviceFlush, this, data);
    if (isRecordMode()) {
        ReplayRecorder::Instance().OnRecordDeviceFlush(data);
    }
    m_oldProcesser->CallbackDeviceFlush(data);
}

// Playback refuses with false, unlike the shooting and damage requests, which answer true. The
// shield then goes up through CallbackReleaseShield when its recorded notice is dispatched.
bool ReplayTransfer::RequestReleaseShield(Core* core) {
    VOR_HOOK(&ReplayTransfer::RequestReleaseShield, this, core);
    if (isReplayMode()) {
        return false;
    }
    // A local battle gets no server verdict to copy, so the notice is written with a result of
    // true. In a networked battle the callback records the result it was given, which may be
    // false.
    if (!m_isNetwork) {
        ReplayRecorder::Instance().OnRecordReleaseShield(core, true);
    }
    return m_oldProcesser->RequestReleaseShield(core);
}

bool ReplayTransfer::CallbackReleaseShield(Core* core, bool result) {
    VOR_HOOK(&ReplayTransfer::CallbackReleaseShield, this, core, result);
    if (isRecordMode() && m_isNetwork) {
        ReplayRecorder::Instance().OnRecordReleaseShield(core, result);
    }
    return m_oldProcesser->CallbackReleaseShield(core, result);
}

// Follows the same split as raising the shield: a local battle writes the cancel here with a
// result of true, and a networked one writes it in CallbackCancelReleaseShield with the result
// received. Both places must keep opposite tests on m_isNetwork.
void ReplayTransfer::RequestCancelReleaseShield(Core* core) {
    VOR_HOOK(&ReplayTransfer::RequestCancelReleaseShield, this, core);
    if (isReplayMode()) {
        return;
    }
    if (!m_isNetwork) {
        ReplayRecorder::Instance().OnRecordCancelReleaseShield(core, true);
    }
    m_oldProcesser->RequestCancelReleaseShield(core);
}

void ReplayTransfer::CallbackCancelReleaseShield(Core* core, bool result) {
    VOR_HOOK(&ReplayTransfer::CallbackCancelReleaseShield, this, core, result);
    if (isRecordMode() && m_isNetwork) {
        ReplayRecorder::Instance().OnRecordCancelReleaseShield(core, result);
    }
    m_oldProcesser->CallbackCancelReleaseShield(core, result);
}

// Effects are not requested in playback, since the buff notices held in the recording bring the
// changes in. RequestRemoveEffect is blocked for the same reason; letting either through would
// apply a change beside the recorded one.
void ReplayTransfer::RequestAddEffect(BaseEffect* effect, std::int32_t number, BuffAction action, std::int32_t param) {
    VOR_HOOK(&ReplayTransfer::RequestAddEffect, this, effect, number, action, param);
    if (isReplayMode()) {
        return;
    }
    m_oldProcesser->RequestAddEffect(effect, number, action, param);
}

void ReplayTransfer::RequestRemoveEffect(BaseEffect* effect) {
    VOR_HOOK(&ReplayTransfer::RequestRemoveEffect, this, effect);
    if (isReplayMode()) {
        return;
    }
    m_oldProcesser->RequestRemoveEffect(effect);
}

void ReplayTransfer::NoticeBuffCreateCallback(const S2CNoticeBuffCreate& buffCreate) {
    VOR_HOOK(&ReplayTransfer::NoticeBuffCreateCallback, this, buffCreate);
    m_oldProcesser->NoticeBuffCreateCallback(buffCreate);
}

// Playback returns the largest finite float instead of a value from the wrapped mode, so no buff
// is triggered by the request. Code that uses the result must cope with a number this large:
// adding to it or scaling it up can overflow to infinity.
float ReplayTransfer::RequesSkillBuff(ShipCore* releaseCore, SkillData* skill, ShipCore* target) {
    VOR_HOOK(&ReplayTransfer::RequesSkillBuff, this, releaseCore, skill, target);
    if (isReplayMode()) {
        return std::numeric_limits<float>::max();
    }
    return m_oldProcesser->RequesSkillBuff(releaseCore, skill, target);
}

// The notice is a pointer because a trigger can come without one. A null notice leaves nothing to
// record, but the call is still forwarded with its resolved units, so the buff takes effect
// without entering the recording from here.
void ReplayTransfer::CallbackSkillBuff(const S2CNoticeSkillBuffTrigger* data, Core* releaseCore, UAVCore* releaseUav,
                                       SkillData* skill, Core* targetCore, UAVCore* targetUav, float randomRate,
                                       BuffAction action) {
    VOR_HOOK(&ReplayTransfer::CallbackSkillBuff, this, data, releaseCore, releaseUav, skill, targetCore, targetUav,
             randomRate, action);
    if (isRecordMode() && data != nullptr) {
        ReplayRecorder::Instance().OnRecordSkillBuffCallback(*data);
    }
    m_oldProcesser->CallbackSkillBuff(data, releaseCore, releaseUav, skill, targetCore, targetUav, randomRate, action);
}

void ReplayTransfer::CallbackBuffChange(const S2CBuffChange& data) {
    VOR_HOOK(&ReplayTransfer::CallbackBuffChange, this, data);
    if (isRecordMode()) {
        ReplayRecorder::Instance().OnRecordBuffChangeCallback(data);
    }
    m_oldProcesser->CallbackBuffChange(data);
}

// In playback the damage requests against ships, UAVs and defenders report true without computing
// anything. The hit looks accepted to the caller, and hit points change only through the recorded
// damage notices, so the damage is not counted twice.
bool ReplayTransfer::RequestDamageSpaceship(Core* beAttack, std::int32_t partType, AbstractSkill* skill,
                                            float distance) {
    VOR_HOOK(&ReplayTransfer::RequestDamageSpaceship, this, beAttack, partType, skill, distance);
    if (isReplayMode()) {
        return true;
    }
    return m_oldProcesser->RequestDamageSpaceship(beAttack, partType, skill, distance);
}

bool ReplayTransfer::RequestEffectDamageSpaceship(BaseEffect* effect, Core* beAttack) {
    VOR_HOOK(&ReplayTransfer::RequestEffectDamageSpaceship, this, effect, beAttack);
    if (isReplayMode()) {
        return true;
    }
    return m_oldProcesser->RequestEffectDamageSpaceship(effect, beAttack);
}

bool ReplayTransfer::RequestDamageUav(UAVCore* beAttack, AbstractSkill* skill) {
    VOR_HOOK(&ReplayTransfer::RequestDamageUav, this, beAttack, skill);
    if (isReplayMode()) {
        return true;
    }
    return m_oldProcesser->RequestDamageUav(beAttack, skill);
}

bool ReplayTransfer::RequestEffectDamageUav(BaseEffect* effect, UAVCore* beAttack) {
    VOR_HOOK(&ReplayTransfer::RequestEffectDamageUav, this, effect, beAttack);
    if (isReplayMode()) {
        return true;
    }
    return m_oldProcesser->RequestEffectDamageUav(effect, beAttack);
}

// Skill against skill has no playback guard, here or in RequestEffectDamageSkill: the wrapped mode
// works these hits out in each mode, playback included.
bool ReplayTransfer::RequestDamageSkill(AbstractSkill* beAttack, AbstractSkill* skill) {
    VOR_HOOK(&ReplayTransfer::RequestDamageSkill, this, beAttack, skill);
    return m_oldProcesser->RequestDamageSkill(beAttack, skill);
}

bool ReplayTransfer::RequestEffectDamageSkill(BaseEffect* effect, AbstractSkill* beAttack) {
    VOR_HOOK(&ReplayTransfer::RequestEffectDamageSkill, this, effect, beAttack);
    return m_oldProcesser->RequestEffectDamageSkill(effect, beAttack);
}

// Two overloads differ only in the hit point, and each forwards to its own counterpart so that the
// point is not lost. Both need the playback guard, because a caller may use either one.
bool ReplayTransfer::RequestDamageDefender(Core* beAttack, AbstractSkill* skill) {
    VOR_HOOK_AS(bool(ReplayTransfer::*)(Core*, AbstractSkill*), &ReplayTransfer::RequestDamageDefender, this, beAttack,
                skill);
    if (isReplayMode()) {
        return true;
    }
    return m_oldProcesser->RequestDamageDefender(beAttack, skill);
}

bool ReplayTransfer::RequestDamageDefender(Core* beAttack, AbstractSkill* skill, engine::Vector3 hitPoint) {
    VOR_HOOK_AS(bool(ReplayTransfer::*)(Core*, AbstractSkill*, engine::Vector3), &ReplayTransfer::RequestDamageDefender,
                this, beAttack, skill, hitPoint);
    if (isReplayMode()) {
        return true;
    }
    return m_oldProcesser->RequestDamageDefender(beAttack, skill, hitPoint);
}

// Hits and shield hits are forwarded but not recorded here. They enter the recording through
// RequestLocalDamage and RequestLocalShieldDamage, so a record added in these callbacks could
// write the same hit twice.
void ReplayTransfer::CallbackDamage(const S2CSingleHitHp& data) {
    VOR_HOOK(&ReplayTransfer::CallbackDamage, this, data);
    m_oldProcesser->CallbackDamage(data);
}

void ReplayTransfer::CallbackShieldDamage(const S2CSingleHitHp& data) {
    VOR_HOOK(&ReplayTransfer::CallbackShieldDamage, this, data);
    m_oldProcesser->CallbackShieldDamage(data);
}

// Buff damage has no local request that records it, so unlike CallbackDamage this callback writes
// the notice itself.
void ReplayTransfer::CallbackBuffDamage(const S2CSingleBuffDamage& data) {
    VOR_HOOK(&ReplayTransfer::CallbackBuffDamage, this, data);
    if (isRecordMode()) {
        ReplayRecorder::Instance().OnRecordCallbackBuffDamage(data);
    }
    m_oldProcesser->CallbackBuffDamage(data);
}

// A recording point only: nothing is forwarded to the wrapped mode, and outside record mode the
// call does nothing. The caller passes the shield and ship hit points along with the damage, so
// the notice is built from those values.
void ReplayTransfer::RequestLocalDamage(std::int32_t index, Core* core, std::int32_t unitType, std::int32_t damage,
                                        std::int32_t partType, Core* srcCore, std::int32_t shieldHp,
                                        std::int32_t shipHp) {
    VOR_HOOK(&ReplayTransfer::RequestLocalDamage, this, index, core, unitType, damage, partType, srcCore, shieldHp,
             shipHp);
    if (isRecordMode()) {
        ReplayRecorder::Instance().OnRecordHitDamage(index, core, unitType, damage, partType, srcCore, shieldHp,
                                                     shipHp);
    }
}

void ReplayTransfer::RequestLocalShieldDamage(std::int32_t index, Core* core, std::int32_t unitType,
                                              std::int32_t damage, std::int32_t partType, std::int32_t shieldHp) {
    VOR_HOOK(&ReplayTransfer::RequestLocalShieldDamage, this, index, core, unitType, damage, partType, shieldHp);
    if (isRecordMode()) {
        ReplayRecorder::Instance().OnRecordHitShieldDamage(index, core, unitType, damage, partType, shieldHp);
    }
}

void ReplayTransfer::RequestSecondSyncState(std::int32_t time) {
    VOR_HOOK(&ReplayTransfer::RequestSecondSyncState, this, time);
    m_oldProcesser->RequestSecondSyncState(time);
}

// Runs the wrapped mode's own sync on each live call but records ship state at a lower, steady
// rate, by adding up frame time. Playback returns before the timer moves, since positions then
// come from the recording.
void ReplayTransfer::RequestFrameSyncState(std::int32_t time) {
    VOR_HOOK(&ReplayTransfer::RequestFrameSyncState, this, time);
    if (isReplayMode()) {
        return;
    }
    m_oldProcesser->RequestFrameSyncState(time);
    // The wrapped mode has already synced at this point, so the recorder reads the state of this
    // call and not of the previous one.
    m_timer += FightTime::deltaTime();
    if (m_timer > FRAME_SYNCE_INTERVAL) {
        // Subtracting the interval instead of resetting to zero carries the remainder over and
        // keeps the average rate right. If the interval were 0.5 and the timer stood at 0.6, 0.1
        // would remain and the next record would come 0.4 later. One call writes at most one
        // state, so after a long frame the surplus is worked off over the following calls.
        m_timer -= FRAME_SYNCE_INTERVAL;
        ReplayRecorder::Instance().OnRecordFrameSyncState(m_oldProcesser.get(), m_gameData, time);
    }
}

// The one callback that playback does not forward directly. ReplayPlayer gets the wrapped mode and
// the description along with the positions and handles the movement itself; calling the wrapped
// mode here as well would move the ships by two routes.
void ReplayTransfer::CallbackSyncUpdateLoc(float deltaTime, const CoreList& list, const std::vector<MShipLoc>& loc) {
    VOR_HOOK(&ReplayTransfer::CallbackSyncUpdateLoc, this, deltaTime, list, loc);
    if (isReplayMode()) {
        ReplayPlayer::Instance().OnCallbackSyncUpdateLoc(m_oldProcesser.get(), m_gameData, deltaTime, list, loc);
        return;
    }
    m_oldProcesser->CallbackSyncUpdateLoc(deltaTime, list, loc);
}

// Here the order is reversed: the wrapped mode goes first and the path is recorded afterwards. The
// recorder receives the core and not a finished message, so it has to look at the ship after the
// request has been handled.
void ReplayTransfer::RequestSyncPath(Core* core) {
    VOR_HOOK(&ReplayTransfer::RequestSyncPath, this, core);
    if (isReplayMode()) {
        return;
    }
    m_oldProcesser->RequestSyncPath(core);
    ReplayRecorder::Instance().OnRecordSyncPath(m_oldProcesser.get(), m_gameData, core);
}

void ReplayTransfer::CallbackPvpPath(const S2CPvPNoticePath& data) {
    VOR_HOOK(&ReplayTransfer::CallbackPvpPath, this, data);
    m_oldProcesser->CallbackPvpPath(data);
}

void ReplayTransfer::CallbackSyncPath(Core* core, Core* tgtCore, const std::vector<engine::Vector3>& points) {
    VOR_HOOK(&ReplayTransfer::CallbackSyncPath, this, core, tgtCore, points);
    m_oldProcesser->CallbackSyncPath(core, tgtCore, points);
}

void ReplayTransfer::CallbackBattleShip(const S2CNoticeBattleShip& data) {
    VOR_HOOK(&ReplayTransfer::CallbackBattleShip, this, data);
    if (isRecordMode()) {
        ReplayRecorder::Instance().OnRecordBattleShipCallback(data);
    }
    m_oldProcesser->CallbackBattleShip(data);
}

// Talents follow the drone pattern: a local battle records at the request, a networked one in
// CallbackTriggerTalent. The targets and parts are recorded before the wrapped mode runs, so the
// notice holds the lists exactly as the caller gave them.
void ReplayTransfer::RequestTriggerTalent(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core,
                                          const std::vector<Core*>& targets, const std::vector<std::int32_t>& parts) {
    VOR_HOOK(&ReplayTransfer::RequestTriggerTalent, this, triggerIndex, actionIndex, core, targets, parts);
    if (isReplayMode()) {
        return;
    }
    if (!m_isNetwork) {
        ReplayRecorder::Instance().OnRecordTriggerTalent(triggerIndex, actionIndex, core, targets, parts);
    }
    m_oldProcesser->RequestTriggerTalent(triggerIndex, actionIndex, core, targets, parts);
}

void ReplayTransfer::CallbackTriggerTalent(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core,
                                           const std::vector<Core*>& targets, const std::vector<std::int32_t>& parts) {
    VOR_HOOK(&ReplayTransfer::CallbackTriggerTalent, this, triggerIndex, actionIndex, core, targets, parts);
    if (isRecordMode() && m_isNetwork) {
        ReplayRecorder::Instance().OnRecordTriggerTalent(triggerIndex, actionIndex, core, targets, parts);
    }
    m_oldProcesser->CallbackTriggerTalent(triggerIndex, actionIndex, core, targets, parts);
}

void ReplayTransfer::RequestTriggerCharacter(std::int32_t characterId, std::int32_t index, std::int32_t trigger,
                                             Core* core, const std::string& param, const std::string& param2) {
    VOR_HOOK(&ReplayTransfer::RequestTriggerCharacter, this, characterId, index, trigger, core, param, param2);
    if (isReplayMode()) {
        return;
    }
    m_oldProcesser->RequestTriggerCharacter(characterId, index, trigger, core, param, param2);
}

// Forwards resolved values and records nothing; the overload that takes the notice does the
// recording. That notice is the form a playback can dispatch again.
void ReplayTransfer::CallbackTriggerCharacter(Core* core, std::int32_t characterId, std::int32_t index,
                                              std::int32_t trigger, std::int32_t seed, const std::string& param,
                                              const std::string& param2) {
    VOR_HOOK_AS(void(ReplayTransfer::*)(Core*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                        const std::string&, const std::string&),
                &ReplayTransfer::CallbackTriggerCharacter, this, core, characterId, index, trigger, seed, param,
                param2);
    m_oldProcesser->CallbackTriggerCharacter(core, characterId, index, trigger, seed, param, param2);
}

void ReplayTransfer::CallbackTriggerCharacter(const S2CNoticeCharacterTrigger& data) {
    VOR_HOOK_AS(void(ReplayTransfer::*)(const S2CNoticeCharacterTrigger&), &ReplayTransfer::CallbackTriggerCharacter,
                this, data);
    if (isRecordMode()) {
        ReplayRecorder::Instance().OnRecordTriggerCharacter(data);
    }
    m_oldProcesser->CallbackTriggerCharacter(data);
}

// Orders are recorded here only in a local battle. When the server confirms them,
// CalllbackSwitchOrder records instead, so the recording holds the order that was applied and not
// merely the one asked for.
void ReplayTransfer::RequestSwitchOrder(Core* core, std::int32_t orderId) {
    VOR_HOOK(&ReplayTransfer::RequestSwitchOrder, this, core, orderId);
    if (isReplayMode()) {
        return;
    }
    if (!m_isNetwork) {
        ReplayRecorder::Instance().OnRecordSwitchOrder(core, orderId);
    }
    m_oldProcesser->RequestSwitchOrder(core, orderId);
}

void ReplayTransfer::CalllbackSwitchOrder(Core* core, std::int32_t orderId) {
    VOR_HOOK(&ReplayTransfer::CalllbackSwitchOrder, this, core, orderId);
    if (isRecordMode() && m_isNetwork) {
        ReplayRecorder::Instance().OnRecordSwitchOrder(core, orderId);
    }
    m_oldProcesser->CalllbackSwitchOrder(core, orderId);
}

void ReplayTransfer::RequestPlayEmoji(std::int32_t emojiId) {
    VOR_HOOK(&ReplayTransfer::RequestPlayEmoji, this, emojiId);
    m_oldProcesser->RequestPlayEmoji(emojiId);
}

void ReplayTransfer::CallbackPlayEmoji(std::int32_t emojiId) {
    VOR_HOOK(&ReplayTransfer::CallbackPlayEmoji, this, emojiId);
    m_oldProcesser->CallbackPlayEmoji(emojiId);
}

// Focused fire is recorded at the request in both local and networked battles, with the ships as
// cores. CallbackCollectFire receives only indices and leaves the recording alone, which keeps the
// order from appearing twice.
void ReplayTransfer::RequestCollectFire(const std::vector<Core*>& list, Core* target) {
    VOR_HOOK(&ReplayTransfer::RequestCollectFire, this, list, target);
    if (isReplayMode()) {
        return;
    }
    ReplayRecorder::Instance().OnRecordCollectFire(list, target);
    m_oldProcesser->RequestCollectFire(list, target);
}

void ReplayTransfer::CallbackCollectFire(const std::vector<std::int32_t>& shipList, std::int32_t targetIndex) {
    VOR_HOOK(&ReplayTransfer::CallbackCollectFire, this, shipList, targetIndex);
    m_oldProcesser->CallbackCollectFire(shipList, targetIndex);
}

void ReplayTransfer::RequestChangeAttackTarget(Core* core, ShipCore* tgt, ShipCore* aiTgt) {
    VOR_HOOK(&ReplayTransfer::RequestChangeAttackTarget, this, core, tgt, aiTgt);
    if (isReplayMode()) {
        return;
    }
    m_oldProcesser->RequestChangeAttackTarget(core, tgt, aiTgt);
}

void ReplayTransfer::CallbackPlayerOffline() {
    VOR_HOOK(&ReplayTransfer::CallbackPlayerOffline, this);
    m_oldProcesser->CallbackPlayerOffline();
}

// Playback has no live session to resume, so the request ends here. CallbackReconnect stays open
// and hands its data to the wrapped mode.
void ReplayTransfer::RequestReconnect() {
    VOR_HOOK(&ReplayTransfer::RequestReconnect, this);
    if (isReplayMode()) {
        return;
    }
    m_oldProcesser->RequestReconnect();
}

// arData is a view of bytes owned by the caller and is passed on as such, without a copy. Those
// bytes must stay valid until the wrapped mode returns.
void ReplayTransfer::CallbackReconnect(std::int32_t time, const std::vector<MReconnectShip>& ships,
                                       const std::vector<MShipLoc>& shipLocList, std::span<const std::uint8_t> arData) {
    VOR_HOOK(&ReplayTransfer::CallbackReconnect, this, time, ships, shipLocList, arData);
    m_oldProcesser->CallbackReconnect(time, ships, shipLocList, arData);
}

void ReplayTransfer::RequestRelive() {
    VOR_HOOK(&ReplayTransfer::RequestRelive, this);
    m_oldProcesser->RequestRelive();
}

void ReplayTransfer::RequestAiAction(Core* core, std::int32_t id) {
    VOR_HOOK(&ReplayTransfer::RequestAiAction, this, core, id);
    m_oldProcesser->RequestAiAction(core, id);
}

// Ignored in playback, so the wrapped mode's battle speed cannot be changed by this request while
// a recording runs.
void ReplayTransfer::RequestCahangeBattleSpeed(float speed) {
    VOR_HOOK(&ReplayTransfer::RequestCahangeBattleSpeed, this, speed);
    if (isReplayMode()) {
        return;
    }
    m_oldProcesser->RequestCahangeBattleSpeed(speed);
}

void ReplayTransfer::CallbackUnitBobbling(const S2CUnitBubbling& data) {
    VOR_HOOK(&ReplayTransfer::CallbackUnitBobbling, this, data);
    m_oldProcesser->CallbackUnitBobbling(data);
}

// Updates the copy taken in the constructor together with the wrapped mode, as SetMaster does, so
// that both give the same answer about an interrupt.
void ReplayTransfer::SetInterrupt(bool isInterrupt) {
    VOR_HOOK(&ReplayTransfer::SetInterrupt, this, isInterrupt);
    m_isInterrupt = isInterrupt;
    m_oldProcesser->SetInterrupt(isInterrupt);
}

// Playback always answers false, so the player cannot steer ships whose moves come from the
// recording. In the other modes the wrapped mode decides.
bool ReplayTransfer::IsAllowOperateShip() {
    VOR_HOOK(&ReplayTransfer::IsAllowOperateShip, this);
    if (isReplayMode()) {
        return false;
    }
    return m_oldProcesser->IsAllowOperateShip();
}

} // namespace vor
