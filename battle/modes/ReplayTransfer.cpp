#include "battle/modes/ReplayTransfer.h"

#include "battle/core/FightData.h"
#include "platform/hook/Hook.h"

namespace vor {

ReplayTransfer::ReplayTransfer(std::unique_ptr<IProcesser> processer, FightData* data)
    : IProcesser(data), m_processer(std::move(processer)) {
    _isDoubleProcesser = m_processer->isDoubleProcesser();
    m_isMaster = m_processer->GetMaster();
    m_isInterrupt = m_processer->IsInterrupt();
}

void ReplayTransfer::OnStrat() {
    VOR_HOOK(&ReplayTransfer::OnStrat, this);
    m_processer->OnStrat();
}

void ReplayTransfer::OnDestory() {
    VOR_HOOK(&ReplayTransfer::OnDestory, this);
    m_processer->OnDestory();
}

bool ReplayTransfer::RequestLoadingEnd() {
    VOR_HOOK(&ReplayTransfer::RequestLoadingEnd, this);
    return m_processer->RequestLoadingEnd();
}

void ReplayTransfer::RequestBeginFight() {
    VOR_HOOK(&ReplayTransfer::RequestBeginFight, this);
    m_processer->RequestBeginFight();
}

bool ReplayTransfer::RequestStartBattle() {
    VOR_HOOK(&ReplayTransfer::RequestStartBattle, this);
    return m_processer->RequestStartBattle();
}

void ReplayTransfer::RequestEndBattle(bool result, bool isNormalExit) {
    VOR_HOOK(&ReplayTransfer::RequestEndBattle, this, result, isNormalExit);
    m_processer->RequestEndBattle(result, isNormalExit);
}

void ReplayTransfer::RequestPing() {
    VOR_HOOK(&ReplayTransfer::RequestPing, this);
    m_processer->RequestPing();
}

void ReplayTransfer::CallbackPing(std::int32_t time) {
    VOR_HOOK(&ReplayTransfer::CallbackPing, this, time);
    m_processer->CallbackPing(time);
}

void ReplayTransfer::RequestForceExit() {
    VOR_HOOK(&ReplayTransfer::RequestForceExit, this);
    m_processer->RequestForceExit();
}

void ReplayTransfer::CallbackForceExit(const S2CNoticeQuitFight& data) {
    VOR_HOOK(&ReplayTransfer::CallbackForceExit, this, data);
    m_processer->CallbackForceExit(data);
}

void ReplayTransfer::RequestSyncFormation(Core* core) {
    VOR_HOOK(&ReplayTransfer::RequestSyncFormation, this, core);
    m_processer->RequestSyncFormation(core);
}

void ReplayTransfer::CallbackPvpFormation(const S2CPvPNoticeFormation& data) {
    VOR_HOOK(&ReplayTransfer::CallbackPvpFormation, this, data);
    m_processer->CallbackPvpFormation(data);
}

void ReplayTransfer::SetMaster(bool isMaster) {
    VOR_HOOK(&ReplayTransfer::SetMaster, this, isMaster);
    m_isMaster = isMaster; // so the wrapper reads as the mode does
    m_processer->SetMaster(isMaster);
}

void ReplayTransfer::SetHosting(std::int64_t hostingPlayer, bool needHosting) {
    VOR_HOOK(&ReplayTransfer::SetHosting, this, hostingPlayer, needHosting);
    m_processer->SetHosting(hostingPlayer, needHosting);
}

void ReplayTransfer::SetSelfHostingDuel(std::int64_t hostingPlayer, bool needHosting, bool isSelfMaster) {
    VOR_HOOK(&ReplayTransfer::SetSelfHostingDuel, this, hostingPlayer, needHosting, isSelfMaster);
    m_processer->SetSelfHostingDuel(hostingPlayer, needHosting, isSelfMaster);
}

void ReplayTransfer::SetOtherHostingDuel(std::int64_t hostingPlayer, std::int32_t state, bool isSelfMaster) {
    VOR_HOOK(&ReplayTransfer::SetOtherHostingDuel, this, hostingPlayer, state, isSelfMaster);
    m_processer->SetOtherHostingDuel(hostingPlayer, state, isSelfMaster);
}

void ReplayTransfer::SetEnemyHostingWolf(bool isSelfMaster) {
    VOR_HOOK(&ReplayTransfer::SetEnemyHostingWolf, this, isSelfMaster);
    m_processer->SetEnemyHostingWolf(isSelfMaster);
}

void ReplayTransfer::SetMasterSyncPath() {
    VOR_HOOK(&ReplayTransfer::SetMasterSyncPath, this);
    m_processer->SetMasterSyncPath();
}

void ReplayTransfer::SetSelfSyncPath() {
    VOR_HOOK(&ReplayTransfer::SetSelfSyncPath, this);
    m_processer->SetSelfSyncPath();
}

void ReplayTransfer::CallbackHitPack(const S2CUnitHitPack& data) {
    VOR_HOOK(&ReplayTransfer::CallbackHitPack, this, data);
    m_processer->CallbackHitPack(data);
}

void ReplayTransfer::RequestAddSpaceship(Core* core) {
    VOR_HOOK(&ReplayTransfer::RequestAddSpaceship, this, core);
    m_processer->RequestAddSpaceship(core);
}

void ReplayTransfer::RequestRemoveSpaceship(Core* core) {
    VOR_HOOK(&ReplayTransfer::RequestRemoveSpaceship, this, core);
    m_processer->RequestRemoveSpaceship(core);
}

void ReplayTransfer::RequesShipRetreat(Core* core) {
    VOR_HOOK(&ReplayTransfer::RequesShipRetreat, this, core);
    m_processer->RequesShipRetreat(core);
}

void ReplayTransfer::CallbackShipRetreat(Core* core) {
    VOR_HOOK(&ReplayTransfer::CallbackShipRetreat, this, core);
    m_processer->CallbackShipRetreat(core);
}

void ReplayTransfer::RequestReleaseDrone(Core* core, std::int32_t droneIndex) {
    VOR_HOOK(&ReplayTransfer::RequestReleaseDrone, this, core, droneIndex);
    m_processer->RequestReleaseDrone(core, droneIndex);
}

void ReplayTransfer::CallbackReleaseDrone(std::int32_t index, std::int32_t droneIndex) {
    VOR_HOOK(&ReplayTransfer::CallbackReleaseDrone, this, index, droneIndex);
    m_processer->CallbackReleaseDrone(index, droneIndex);
}

void ReplayTransfer::RequestAddUav(UAVCore* core) {
    VOR_HOOK(&ReplayTransfer::RequestAddUav, this, core);
    m_processer->RequestAddUav(core);
}

void ReplayTransfer::RequestRemoveUav(UAVCore* core) {
    VOR_HOOK(&ReplayTransfer::RequestRemoveUav, this, core);
    m_processer->RequestRemoveUav(core);
}

void ReplayTransfer::RequestObstaclesCreat(std::int32_t num) {
    VOR_HOOK(&ReplayTransfer::RequestObstaclesCreat, this, num);
    m_processer->RequestObstaclesCreat(num);
}

void ReplayTransfer::CallbackObstaclesCreat(std::deque<std::int32_t> skillIndex) {
    VOR_HOOK(&ReplayTransfer::CallbackObstaclesCreat, this, skillIndex);
    m_processer->CallbackObstaclesCreat(skillIndex);
}

bool ReplayTransfer::RequestMuzzleShoot(Core* core, engine::Transform* muzzle, std::int32_t muzzleIndex, DeviceData* dc,
                                        BaseCore* target) {
    VOR_HOOK(&ReplayTransfer::RequestMuzzleShoot, this, core, muzzle, muzzleIndex, dc, target);
    return m_processer->RequestMuzzleShoot(core, muzzle, muzzleIndex, dc, target);
}

void ReplayTransfer::RequestUavMuzzleShoot(UAVCore* uavCore, engine::Transform* muzzle, std::int32_t muzzleIndex,
                                           DeviceData* dc, BaseCore* target) {
    VOR_HOOK(&ReplayTransfer::RequestUavMuzzleShoot, this, uavCore, muzzle, muzzleIndex, dc, target);
    m_processer->RequestUavMuzzleShoot(uavCore, muzzle, muzzleIndex, dc, target);
}

void ReplayTransfer::CallbackMuzzleShoot(const S2CNoticeAttack& data) {
    VOR_HOOK(&ReplayTransfer::CallbackMuzzleShoot, this, data);
    m_processer->CallbackMuzzleShoot(data);
}

bool ReplayTransfer::RequestReleaseSkill(Core* core, DeviceData* dc, ShipCore* target, engine::Vector3 targetPoint,
                                         bool validePoint, std::int32_t releasePart) {
    VOR_HOOK(&ReplayTransfer::RequestReleaseSkill, this, core, dc, target, targetPoint, validePoint, releasePart);
    return m_processer->RequestReleaseSkill(core, dc, target, targetPoint, validePoint, releasePart);
}

bool ReplayTransfer::CallbackReleaseSkill(Core* core, DeviceData* dc, Core* target, engine::Vector3 targetPoint,
                                          bool validePoint, std::int32_t releasePart) {
    VOR_HOOK_AS(bool(ReplayTransfer::*)(Core*, DeviceData*, Core*, engine::Vector3, bool, std::int32_t),
                &ReplayTransfer::CallbackReleaseSkill, this, core, dc, target, targetPoint, validePoint, releasePart);
    return m_processer->CallbackReleaseSkill(core, dc, target, targetPoint, validePoint, releasePart);
}

void ReplayTransfer::CallbackReleaseSkill(const S2CSingleUseSkill& data) {
    VOR_HOOK_AS(void(ReplayTransfer::*)(const S2CSingleUseSkill&), &ReplayTransfer::CallbackReleaseSkill, this, data);
    m_processer->CallbackReleaseSkill(data);
}

void ReplayTransfer::CallbackPvpReleaseSkill(const S2CPvPNoticeReleaseSkill& data) {
    VOR_HOOK(&ReplayTransfer::CallbackPvpReleaseSkill, this, data);
    m_processer->CallbackPvpReleaseSkill(data);
}

void ReplayTransfer::RequestReadyReleaseSkill(std::int64_t shipId, std::int64_t deviceId) {
    VOR_HOOK(&ReplayTransfer::RequestReadyReleaseSkill, this, shipId, deviceId);
    m_processer->RequestReadyReleaseSkill(shipId, deviceId);
}

void ReplayTransfer::CallbackReadyReleaseSkill(Core* core, DeviceData* dc) {
    VOR_HOOK(&ReplayTransfer::CallbackReadyReleaseSkill, this, core, dc);
    m_processer->CallbackReadyReleaseSkill(core, dc);
}

void ReplayTransfer::RequestCancelReleaseSkill(std::int64_t shipId, std::int64_t deviceId) {
    VOR_HOOK(&ReplayTransfer::RequestCancelReleaseSkill, this, shipId, deviceId);
    m_processer->RequestCancelReleaseSkill(shipId, deviceId);
}

void ReplayTransfer::CallbackCancelReleaseSkill(Core* core, DeviceData* dc) {
    VOR_HOOK(&ReplayTransfer::CallbackCancelReleaseSkill, this, core, dc);
    m_processer->CallbackCancelReleaseSkill(core, dc);
}

void ReplayTransfer::RequestAddSkill(AbstractSkill* skill) {
    VOR_HOOK(&ReplayTransfer::RequestAddSkill, this, skill);
    m_processer->RequestAddSkill(skill);
}

void ReplayTransfer::RequestAddSkillForReplay(AbstractSkill* skill) {
    VOR_HOOK(&ReplayTransfer::RequestAddSkillForReplay, this, skill);
    m_processer->RequestAddSkillForReplay(skill);
}

void ReplayTransfer::RequestRemoveSkill(AbstractSkill* skill) {
    VOR_HOOK(&ReplayTransfer::RequestRemoveSkill, this, skill);
    m_processer->RequestRemoveSkill(skill);
}

void ReplayTransfer::RemoveSkill(std::int32_t skillIndex) {
    VOR_HOOK(&ReplayTransfer::RemoveSkill, this, skillIndex);
    m_processer->RemoveSkill(skillIndex);
}

void ReplayTransfer::CallbackDeviceFlush(const S2CDeviceInfoFlush& data) {
    VOR_HOOK(&ReplayTransfer::CallbackDeviceFlush, this, data);
    m_processer->CallbackDeviceFlush(data);
}

bool ReplayTransfer::RequestReleaseShield(Core* core) {
    VOR_HOOK(&ReplayTransfer::RequestReleaseShield, this, core);
    return m_processer->RequestReleaseShield(core);
}

bool ReplayTransfer::CallbackReleaseShield(Core* core, bool result) {
    VOR_HOOK(&ReplayTransfer::CallbackReleaseShield, this, core, result);
    return m_processer->CallbackReleaseShield(core, result);
}

void ReplayTransfer::RequestCancelReleaseShield(Core* core) {
    VOR_HOOK(&ReplayTransfer::RequestCancelReleaseShield, this, core);
    m_processer->RequestCancelReleaseShield(core);
}

void ReplayTransfer::CallbackCancelReleaseShield(Core* core, bool result) {
    VOR_HOOK(&ReplayTransfer::CallbackCancelReleaseShield, this, core, result);
    m_processer->CallbackCancelReleaseShield(core, result);
}

void ReplayTransfer::RequestAddEffect(BaseEffect* effect, std::int32_t number, BuffAction action, std::int32_t param) {
    VOR_HOOK(&ReplayTransfer::RequestAddEffect, this, effect, number, action, param);
    m_processer->RequestAddEffect(effect, number, action, param);
}

void ReplayTransfer::RequestRemoveEffect(BaseEffect* effect) {
    VOR_HOOK(&ReplayTransfer::RequestRemoveEffect, this, effect);
    m_processer->RequestRemoveEffect(effect);
}

void ReplayTransfer::NoticeBuffCreateCallback(const S2CNoticeBuffCreate& buffCreate) {
    VOR_HOOK(&ReplayTransfer::NoticeBuffCreateCallback, this, buffCreate);
    m_processer->NoticeBuffCreateCallback(buffCreate);
}

float ReplayTransfer::RequesSkillBuff(ShipCore* releaseCore, SkillData* skill, ShipCore* target) {
    VOR_HOOK(&ReplayTransfer::RequesSkillBuff, this, releaseCore, skill, target);
    return m_processer->RequesSkillBuff(releaseCore, skill, target);
}

void ReplayTransfer::CallbackSkillBuff(const S2CNoticeSkillBuffTrigger* data, Core* releaseCore, UAVCore* releaseUav,
                                       SkillData* skill, Core* targetCore, UAVCore* targetUav, float randomRate,
                                       BuffAction action) {
    VOR_HOOK(&ReplayTransfer::CallbackSkillBuff, this, data, releaseCore, releaseUav, skill, targetCore, targetUav,
             randomRate, action);
    m_processer->CallbackSkillBuff(data, releaseCore, releaseUav, skill, targetCore, targetUav, randomRate, action);
}

void ReplayTransfer::CallbackBuffChange(const S2CBuffChange& data) {
    VOR_HOOK(&ReplayTransfer::CallbackBuffChange, this, data);
    m_processer->CallbackBuffChange(data);
}

bool ReplayTransfer::RequestDamageSpaceship(Core* beAttack, std::int32_t partType, AbstractSkill* skill,
                                            float distance) {
    VOR_HOOK(&ReplayTransfer::RequestDamageSpaceship, this, beAttack, partType, skill, distance);
    return m_processer->RequestDamageSpaceship(beAttack, partType, skill, distance);
}

bool ReplayTransfer::RequestEffectDamageSpaceship(BaseEffect* effect, Core* beAttack) {
    VOR_HOOK(&ReplayTransfer::RequestEffectDamageSpaceship, this, effect, beAttack);
    return m_processer->RequestEffectDamageSpaceship(effect, beAttack);
}

bool ReplayTransfer::RequestDamageUav(UAVCore* beAttack, AbstractSkill* skill) {
    VOR_HOOK(&ReplayTransfer::RequestDamageUav, this, beAttack, skill);
    return m_processer->RequestDamageUav(beAttack, skill);
}

bool ReplayTransfer::RequestEffectDamageUav(BaseEffect* effect, UAVCore* beAttack) {
    VOR_HOOK(&ReplayTransfer::RequestEffectDamageUav, this, effect, beAttack);
    return m_processer->RequestEffectDamageUav(effect, beAttack);
}

bool ReplayTransfer::RequestDamageSkill(AbstractSkill* beAttack, AbstractSkill* skill) {
    VOR_HOOK(&ReplayTransfer::RequestDamageSkill, this, beAttack, skill);
    return m_processer->RequestDamageSkill(beAttack, skill);
}

bool ReplayTransfer::RequestEffectDamageSkill(BaseEffect* effect, AbstractSkill* beAttack) {
    VOR_HOOK(&ReplayTransfer::RequestEffectDamageSkill, this, effect, beAttack);
    return m_processer->RequestEffectDamageSkill(effect, beAttack);
}

bool ReplayTransfer::RequestDamageDefender(Core* beAttack, AbstractSkill* skill) {
    VOR_HOOK_AS(bool(ReplayTransfer::*)(Core*, AbstractSkill*), &ReplayTransfer::RequestDamageDefender, this, beAttack,
                skill);
    return m_processer->RequestDamageDefender(beAttack, skill);
}

bool ReplayTransfer::RequestDamageDefender(Core* beAttack, AbstractSkill* skill, engine::Vector3 hitPoint) {
    VOR_HOOK_AS(bool(ReplayTransfer::*)(Core*, AbstractSkill*, engine::Vector3), &ReplayTransfer::RequestDamageDefender,
                this, beAttack, skill, hitPoint);
    return m_processer->RequestDamageDefender(beAttack, skill, hitPoint);
}

void ReplayTransfer::CallbackDamage(const S2CSingleHitHp& data) {
    VOR_HOOK(&ReplayTransfer::CallbackDamage, this, data);
    m_processer->CallbackDamage(data);
}

void ReplayTransfer::CallbackShieldDamage(const S2CSingleHitHp& data) {
    VOR_HOOK(&ReplayTransfer::CallbackShieldDamage, this, data);
    m_processer->CallbackShieldDamage(data);
}

void ReplayTransfer::CallbackBuffDamage(const S2CSingleBuffDamage& data) {
    VOR_HOOK(&ReplayTransfer::CallbackBuffDamage, this, data);
    m_processer->CallbackBuffDamage(data);
}

void ReplayTransfer::RequestLocalDamage(std::int32_t index, Core* core, std::int32_t unitType, std::int32_t damage,
                                        std::int32_t partType, Core* srcCore, std::int32_t shieldHp,
                                        std::int32_t shipHp) {
    VOR_HOOK(&ReplayTransfer::RequestLocalDamage, this, index, core, unitType, damage, partType, srcCore, shieldHp,
             shipHp);
    m_processer->RequestLocalDamage(index, core, unitType, damage, partType, srcCore, shieldHp, shipHp);
}

void ReplayTransfer::RequestLocalShieldDamage(std::int32_t index, Core* core, std::int32_t unitType,
                                              std::int32_t damage, std::int32_t partType, std::int32_t shieldHp) {
    VOR_HOOK(&ReplayTransfer::RequestLocalShieldDamage, this, index, core, unitType, damage, partType, shieldHp);
    m_processer->RequestLocalShieldDamage(index, core, unitType, damage, partType, shieldHp);
}

void ReplayTransfer::RequestSecondSyncState(std::int32_t time) {
    VOR_HOOK(&ReplayTransfer::RequestSecondSyncState, this, time);
    m_processer->RequestSecondSyncState(time);
}

void ReplayTransfer::RequestFrameSyncState(std::int32_t time) {
    VOR_HOOK(&ReplayTransfer::RequestFrameSyncState, this, time);
    m_processer->RequestFrameSyncState(time);
}

void ReplayTransfer::CallbackSyncUpdateLoc(float deltaTime, const CoreList& list, const std::vector<MShipLoc>& loc) {
    VOR_HOOK(&ReplayTransfer::CallbackSyncUpdateLoc, this, deltaTime, list, loc);
    m_processer->CallbackSyncUpdateLoc(deltaTime, list, loc);
}

void ReplayTransfer::RequestSyncPath(Core* core) {
    VOR_HOOK(&ReplayTransfer::RequestSyncPath, this, core);
    m_processer->RequestSyncPath(core);
}

void ReplayTransfer::CallbackPvpPath(const S2CPvPNoticePath& data) {
    VOR_HOOK(&ReplayTransfer::CallbackPvpPath, this, data);
    m_processer->CallbackPvpPath(data);
}

void ReplayTransfer::CallbackSyncPath(Core* core, Core* tgtCore, const std::vector<engine::Vector3>& points) {
    VOR_HOOK(&ReplayTransfer::CallbackSyncPath, this, core, tgtCore, points);
    m_processer->CallbackSyncPath(core, tgtCore, points);
}

void ReplayTransfer::CallbackBattleShip(const S2CNoticeBattleShip& data) {
    VOR_HOOK(&ReplayTransfer::CallbackBattleShip, this, data);
    m_processer->CallbackBattleShip(data);
}

void ReplayTransfer::RequestTriggerTalent(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core,
                                          const std::vector<Core*>& targets, const std::vector<std::int32_t>& parts) {
    VOR_HOOK(&ReplayTransfer::RequestTriggerTalent, this, triggerIndex, actionIndex, core, targets, parts);
    m_processer->RequestTriggerTalent(triggerIndex, actionIndex, core, targets, parts);
}

void ReplayTransfer::CallbackTriggerTalent(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core,
                                           const std::vector<Core*>& targets, const std::vector<std::int32_t>& parts) {
    VOR_HOOK(&ReplayTransfer::CallbackTriggerTalent, this, triggerIndex, actionIndex, core, targets, parts);
    m_processer->CallbackTriggerTalent(triggerIndex, actionIndex, core, targets, parts);
}

void ReplayTransfer::RequestTriggerCharacter(std::int32_t characterId, std::int32_t index, std::int32_t trigger,
                                             Core* core, const std::string& param, const std::string& param2) {
    VOR_HOOK(&ReplayTransfer::RequestTriggerCharacter, this, characterId, index, trigger, core, param, param2);
    m_processer->RequestTriggerCharacter(characterId, index, trigger, core, param, param2);
}

void ReplayTransfer::CallbackTriggerCharacter(Core* core, std::int32_t characterId, std::int32_t index,
                                              std::int32_t trigger, std::int32_t seed, const std::string& param,
                                              const std::string& param2) {
    VOR_HOOK_AS(void(ReplayTransfer::*)(Core*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                        const std::string&, const std::string&),
                &ReplayTransfer::CallbackTriggerCharacter, this, core, characterId, index, trigger, seed, param,
                param2);
    m_processer->CallbackTriggerCharacter(core, characterId, index, trigger, seed, param, param2);
}

void ReplayTransfer::CallbackTriggerCharacter(const S2CNoticeCharacterTrigger& data) {
    VOR_HOOK_AS(void(ReplayTransfer::*)(const S2CNoticeCharacterTrigger&), &ReplayTransfer::CallbackTriggerCharacter,
                this, data);
    m_processer->CallbackTriggerCharacter(data);
}

void ReplayTransfer::RequestSwitchOrder(Core* core, std::int32_t orderId) {
    VOR_HOOK(&ReplayTransfer::RequestSwitchOrder, this, core, orderId);
    m_processer->RequestSwitchOrder(core, orderId);
}

void ReplayTransfer::CalllbackSwitchOrder(Core* core, std::int32_t orderId) {
    VOR_HOOK(&ReplayTransfer::CalllbackSwitchOrder, this, core, orderId);
    m_processer->CalllbackSwitchOrder(core, orderId);
}

void ReplayTransfer::RequestPlayEmoji(std::int32_t emojiId) {
    VOR_HOOK(&ReplayTransfer::RequestPlayEmoji, this, emojiId);
    m_processer->RequestPlayEmoji(emojiId);
}

void ReplayTransfer::CallbackPlayEmoji(std::int32_t emojiId) {
    VOR_HOOK(&ReplayTransfer::CallbackPlayEmoji, this, emojiId);
    m_processer->CallbackPlayEmoji(emojiId);
}

void ReplayTransfer::RequestCollectFire(const std::vector<Core*>& list, Core* target) {
    VOR_HOOK(&ReplayTransfer::RequestCollectFire, this, list, target);
    m_processer->RequestCollectFire(list, target);
}

void ReplayTransfer::CallbackCollectFire(const std::vector<std::int32_t>& shipList, std::int32_t targetIndex) {
    VOR_HOOK(&ReplayTransfer::CallbackCollectFire, this, shipList, targetIndex);
    m_processer->CallbackCollectFire(shipList, targetIndex);
}

void ReplayTransfer::RequestChangeAttackTarget(Core* core, ShipCore* tgt, ShipCore* aiTgt) {
    VOR_HOOK(&ReplayTransfer::RequestChangeAttackTarget, this, core, tgt, aiTgt);
    m_processer->RequestChangeAttackTarget(core, tgt, aiTgt);
}

void ReplayTransfer::CallbackPlayerOffline() {
    VOR_HOOK(&ReplayTransfer::CallbackPlayerOffline, this);
    m_processer->CallbackPlayerOffline();
}

void ReplayTransfer::RequestReconnect() {
    VOR_HOOK(&ReplayTransfer::RequestReconnect, this);
    m_processer->RequestReconnect();
}

void ReplayTransfer::CallbackReconnect(std::int32_t time, const std::vector<MReconnectShip>& ships,
                                       const std::vector<MShipLoc>& shipLocList, std::span<const std::uint8_t> arData) {
    VOR_HOOK(&ReplayTransfer::CallbackReconnect, this, time, ships, shipLocList, arData);
    m_processer->CallbackReconnect(time, ships, shipLocList, arData);
}

void ReplayTransfer::RequestRelive() {
    VOR_HOOK(&ReplayTransfer::RequestRelive, this);
    m_processer->RequestRelive();
}

void ReplayTransfer::RequestAiAction(Core* core, std::int32_t id) {
    VOR_HOOK(&ReplayTransfer::RequestAiAction, this, core, id);
    m_processer->RequestAiAction(core, id);
}

void ReplayTransfer::RequestCahangeBattleSpeed(float speed) {
    VOR_HOOK(&ReplayTransfer::RequestCahangeBattleSpeed, this, speed);
    m_processer->RequestCahangeBattleSpeed(speed);
}

void ReplayTransfer::CallbackUnitBobbling(const S2CUnitBubbling& data) {
    VOR_HOOK(&ReplayTransfer::CallbackUnitBobbling, this, data);
    m_processer->CallbackUnitBobbling(data);
}

void ReplayTransfer::SetInterrupt(bool isInterrupt) {
    VOR_HOOK(&ReplayTransfer::SetInterrupt, this, isInterrupt);
    m_isInterrupt = isInterrupt;
    m_processer->SetInterrupt(isInterrupt);
}

bool ReplayTransfer::IsAllowOperateShip() {
    VOR_HOOK(&ReplayTransfer::IsAllowOperateShip, this);
    return m_processer->IsAllowOperateShip();
}

} // namespace vor
