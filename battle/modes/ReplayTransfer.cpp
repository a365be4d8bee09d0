#include "battle/modes/ReplayTransfer.h"

#include "battle/core/FightData.h"
#include "platform/hook/Hook.h"

namespace vor {

ReplayTransfer::ReplayTransfer(std::unique_ptr<IProcesser> processer, FightData* data)
    : IProcesser(data), m_processer(std::move(processer)) {
    isDoubleProcesser = m_processer->isDoubleProcesser;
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

void ReplayTransfer::RequestForceExit() {
    VOR_HOOK(&ReplayTransfer::RequestForceExit, this);
    m_processer->RequestForceExit();
}

void ReplayTransfer::RequestSyncFormation(Core* core) {
    VOR_HOOK(&ReplayTransfer::RequestSyncFormation, this, core);
    m_processer->RequestSyncFormation(core);
}

void ReplayTransfer::SetMaster(bool isMaster) {
    VOR_HOOK(&ReplayTransfer::SetMaster, this, isMaster);
    m_processer->SetMaster(isMaster);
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

void ReplayTransfer::RequestReleaseDrone(Core* core, std::int32_t droneIndex) {
    VOR_HOOK(&ReplayTransfer::RequestReleaseDrone, this, core, droneIndex);
    m_processer->RequestReleaseDrone(core, droneIndex);
}

void ReplayTransfer::RequestAddUav(UAVCore* uav) {
    VOR_HOOK(&ReplayTransfer::RequestAddUav, this, uav);
    m_processer->RequestAddUav(uav);
}

void ReplayTransfer::RequestRemoveUav(UAVCore* uav) {
    VOR_HOOK(&ReplayTransfer::RequestRemoveUav, this, uav);
    m_processer->RequestRemoveUav(uav);
}

void ReplayTransfer::RequestObstaclesCreat(std::int32_t num) {
    VOR_HOOK(&ReplayTransfer::RequestObstaclesCreat, this, num);
    m_processer->RequestObstaclesCreat(num);
}

bool ReplayTransfer::RequestMuzzleShoot(Core* core, engine::Transform* muzzle, std::int32_t muzzleIndex,
                                        DeviceData* device, BaseCore* target) {
    VOR_HOOK(&ReplayTransfer::RequestMuzzleShoot, this, core, muzzle, muzzleIndex, device, target);
    return m_processer->RequestMuzzleShoot(core, muzzle, muzzleIndex, device, target);
}

void ReplayTransfer::RequestUavMuzzleShoot(UAVCore* uav, engine::Transform* muzzle, std::int32_t muzzleIndex,
                                           DeviceData* device, BaseCore* target) {
    VOR_HOOK(&ReplayTransfer::RequestUavMuzzleShoot, this, uav, muzzle, muzzleIndex, device, target);
    m_processer->RequestUavMuzzleShoot(uav, muzzle, muzzleIndex, device, target);
}

bool ReplayTransfer::RequestReleaseSkill(Core* core, DeviceData* device, ShipCore* target, engine::Vector3 targetPoint,
                                         bool validePoint, std::int32_t releasePart) {
    VOR_HOOK(&ReplayTransfer::RequestReleaseSkill, this, core, device, target, targetPoint, validePoint, releasePart);
    return m_processer->RequestReleaseSkill(core, device, target, targetPoint, validePoint, releasePart);
}

void ReplayTransfer::RequestReadyReleaseSkill(std::int64_t shipId, std::int64_t deviceId) {
    VOR_HOOK(&ReplayTransfer::RequestReadyReleaseSkill, this, shipId, deviceId);
    m_processer->RequestReadyReleaseSkill(shipId, deviceId);
}

void ReplayTransfer::RequestCancelReleaseSkill(std::int64_t shipId, std::int64_t deviceId) {
    VOR_HOOK(&ReplayTransfer::RequestCancelReleaseSkill, this, shipId, deviceId);
    m_processer->RequestCancelReleaseSkill(shipId, deviceId);
}

void ReplayTransfer::RequestAddSkill(AbstractSkill* skill) {
    VOR_HOOK(&ReplayTransfer::RequestAddSkill, this, skill);
    m_processer->RequestAddSkill(skill);
}

void ReplayTransfer::RequestRemoveSkill(AbstractSkill* skill) {
    VOR_HOOK(&ReplayTransfer::RequestRemoveSkill, this, skill);
    m_processer->RequestRemoveSkill(skill);
}

void ReplayTransfer::RemoveSkill(std::int32_t skillIndex) {
    VOR_HOOK(&ReplayTransfer::RemoveSkill, this, skillIndex);
    m_processer->RemoveSkill(skillIndex);
}

bool ReplayTransfer::RequestReleaseShield(Core* core) {
    VOR_HOOK(&ReplayTransfer::RequestReleaseShield, this, core);
    return m_processer->RequestReleaseShield(core);
}

void ReplayTransfer::RequestCancelReleaseShield(Core* core) {
    VOR_HOOK(&ReplayTransfer::RequestCancelReleaseShield, this, core);
    m_processer->RequestCancelReleaseShield(core);
}

void ReplayTransfer::RequestAddEffect(BaseEffect* effect, std::int32_t number, BuffAction action, std::int32_t param) {
    VOR_HOOK(&ReplayTransfer::RequestAddEffect, this, effect, number, action, param);
    m_processer->RequestAddEffect(effect, number, action, param);
}

void ReplayTransfer::RequestRemoveEffect(BaseEffect* effect) {
    VOR_HOOK(&ReplayTransfer::RequestRemoveEffect, this, effect);
    m_processer->RequestRemoveEffect(effect);
}

float ReplayTransfer::RequesSkillBuff(ShipCore* releaser, SkillData* skill, ShipCore* target) {
    VOR_HOOK(&ReplayTransfer::RequesSkillBuff, this, releaser, skill, target);
    return m_processer->RequesSkillBuff(releaser, skill, target);
}

void ReplayTransfer::RequestSecondSyncState(std::int32_t time) {
    VOR_HOOK(&ReplayTransfer::RequestSecondSyncState, this, time);
    m_processer->RequestSecondSyncState(time);
}

void ReplayTransfer::RequestFrameSyncState(std::int32_t time) {
    VOR_HOOK(&ReplayTransfer::RequestFrameSyncState, this, time);
    m_processer->RequestFrameSyncState(time);
}

void ReplayTransfer::RequestSyncPath(Core* core) {
    VOR_HOOK(&ReplayTransfer::RequestSyncPath, this, core);
    m_processer->RequestSyncPath(core);
}

void ReplayTransfer::RequestTriggerTalent(std::int32_t occasion, std::int32_t talentId, Core* releaser,
                                          const std::vector<Core*>& targets, const std::vector<std::int32_t>& params) {
    VOR_HOOK(&ReplayTransfer::RequestTriggerTalent, this, occasion, talentId, releaser, targets, params);
    m_processer->RequestTriggerTalent(occasion, talentId, releaser, targets, params);
}

void ReplayTransfer::RequestTriggerCharacter(std::int32_t trigger, std::int32_t characterId, std::int32_t param,
                                             Core* core, const std::string& a, const std::string& b) {
    VOR_HOOK(&ReplayTransfer::RequestTriggerCharacter, this, trigger, characterId, param, core, a, b);
    m_processer->RequestTriggerCharacter(trigger, characterId, param, core, a, b);
}

void ReplayTransfer::RequestSwitchOrder(Core* core, std::int32_t orderId) {
    VOR_HOOK(&ReplayTransfer::RequestSwitchOrder, this, core, orderId);
    m_processer->RequestSwitchOrder(core, orderId);
}

void ReplayTransfer::RequestPlayEmoji(std::int32_t emojiId) {
    VOR_HOOK(&ReplayTransfer::RequestPlayEmoji, this, emojiId);
    m_processer->RequestPlayEmoji(emojiId);
}

void ReplayTransfer::RequestCollectFire(const std::vector<Core*>& cores, Core* target) {
    VOR_HOOK(&ReplayTransfer::RequestCollectFire, this, cores, target);
    m_processer->RequestCollectFire(cores, target);
}

void ReplayTransfer::RequestChangeAttackTarget(Core* core, ShipCore* oldTarget, ShipCore* newTarget) {
    VOR_HOOK(&ReplayTransfer::RequestChangeAttackTarget, this, core, oldTarget, newTarget);
    m_processer->RequestChangeAttackTarget(core, oldTarget, newTarget);
}

void ReplayTransfer::RequestAiAction(Core* core, std::int32_t action) {
    VOR_HOOK(&ReplayTransfer::RequestAiAction, this, core, action);
    m_processer->RequestAiAction(core, action);
}

void ReplayTransfer::RequestCahangeBattleSpeed(float speed) {
    VOR_HOOK(&ReplayTransfer::RequestCahangeBattleSpeed, this, speed);
    m_processer->RequestCahangeBattleSpeed(speed);
}

void ReplayTransfer::SetInterrupt(bool interrupt) {
    VOR_HOOK(&ReplayTransfer::SetInterrupt, this, interrupt);
    m_processer->SetInterrupt(interrupt);
}

bool ReplayTransfer::IsAllowOperateShip() {
    VOR_HOOK(&ReplayTransfer::IsAllowOperateShip, this);
    return m_processer->IsAllowOperateShip();
}

} // namespace vor
