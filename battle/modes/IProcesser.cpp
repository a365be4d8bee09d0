#include "battle/modes/IProcesser.h"

#include "platform/hook/Hook.h"

namespace vor {

void IProcesser::OnStrat() {
    VOR_HOOK(&IProcesser::OnStrat, this);
}

void IProcesser::OnDestory() {
    VOR_HOOK(&IProcesser::OnDestory, this);
}

bool IProcesser::RequestLoadingEnd() {
    VOR_HOOK(&IProcesser::RequestLoadingEnd, this);
    return false;
}

void IProcesser::RequestBeginFight() {
    VOR_HOOK(&IProcesser::RequestBeginFight, this);
}

bool IProcesser::RequestStartBattle() {
    VOR_HOOK(&IProcesser::RequestStartBattle, this);
    return false;
}

void IProcesser::RequestEndBattle(bool result, bool isNormalExit) {
    VOR_HOOK(&IProcesser::RequestEndBattle, this, result, isNormalExit);
}

void IProcesser::RequestPing() {
    VOR_HOOK(&IProcesser::RequestPing, this);
}

void IProcesser::RequestForceExit() {
    VOR_HOOK(&IProcesser::RequestForceExit, this);
}

void IProcesser::RequestSyncFormation(Core* core) {
    VOR_HOOK(&IProcesser::RequestSyncFormation, this, core);
}

void IProcesser::RequestAddSpaceship(Core* core) {
    VOR_HOOK(&IProcesser::RequestAddSpaceship, this, core);
}

void IProcesser::RequestRemoveSpaceship(Core* core) {
    VOR_HOOK(&IProcesser::RequestRemoveSpaceship, this, core);
}

void IProcesser::RequesShipRetreat(Core* core) {
    VOR_HOOK(&IProcesser::RequesShipRetreat, this, core);
}

void IProcesser::RequestReleaseDrone(Core* core, std::int32_t droneIndex) {
    VOR_HOOK(&IProcesser::RequestReleaseDrone, this, core, droneIndex);
}

void IProcesser::RequestAddUav(UAVCore* uav) {
    VOR_HOOK(&IProcesser::RequestAddUav, this, uav);
}

void IProcesser::RequestRemoveUav(UAVCore* uav) {
    VOR_HOOK(&IProcesser::RequestRemoveUav, this, uav);
}

void IProcesser::RequestObstaclesCreat(std::int32_t num) {
    VOR_HOOK(&IProcesser::RequestObstaclesCreat, this, num);
}

bool IProcesser::RequestMuzzleShoot(Core* core, engine::Transform* muzzle, std::int32_t muzzleIndex, DeviceData* device,
                                    BaseCore* target) {
    VOR_HOOK(&IProcesser::RequestMuzzleShoot, this, core, muzzle, muzzleIndex, device, target);
    return true;
}

void IProcesser::RequestUavMuzzleShoot(UAVCore* uav, engine::Transform* muzzle, std::int32_t muzzleIndex,
                                       DeviceData* device, BaseCore* target) {
    VOR_HOOK(&IProcesser::RequestUavMuzzleShoot, this, uav, muzzle, muzzleIndex, device, target);
}

bool IProcesser::RequestReleaseSkill(Core* core, DeviceData* device, ShipCore* target, engine::Vector3 targetPoint,
                                     bool validePoint, std::int32_t releasePart) {
    VOR_HOOK(&IProcesser::RequestReleaseSkill, this, core, device, target, targetPoint, validePoint, releasePart);
    return false;
}

void IProcesser::RequestReadyReleaseSkill(std::int64_t shipId, std::int64_t deviceId) {
    VOR_HOOK(&IProcesser::RequestReadyReleaseSkill, this, shipId, deviceId);
}

void IProcesser::RequestCancelReleaseSkill(std::int64_t shipId, std::int64_t deviceId) {
    VOR_HOOK(&IProcesser::RequestCancelReleaseSkill, this, shipId, deviceId);
}

void IProcesser::RequestAddSkill(AbstractSkill* skill) {
    VOR_HOOK(&IProcesser::RequestAddSkill, this, skill);
}

void IProcesser::RequestRemoveSkill(AbstractSkill* skill) {
    VOR_HOOK(&IProcesser::RequestRemoveSkill, this, skill);
}

void IProcesser::RemoveSkill(std::int32_t skillIndex) {
    VOR_HOOK(&IProcesser::RemoveSkill, this, skillIndex);
}

bool IProcesser::RequestReleaseShield(Core* core) {
    VOR_HOOK(&IProcesser::RequestReleaseShield, this, core);
    return false;
}

void IProcesser::RequestCancelReleaseShield(Core* core) {
    VOR_HOOK(&IProcesser::RequestCancelReleaseShield, this, core);
}

void IProcesser::RequestAddEffect(BaseEffect* effect, std::int32_t number, BuffAction action, std::int32_t param) {
    VOR_HOOK(&IProcesser::RequestAddEffect, this, effect, number, action, param);
}

void IProcesser::RequestRemoveEffect(BaseEffect* effect) {
    VOR_HOOK(&IProcesser::RequestRemoveEffect, this, effect);
}

float IProcesser::RequesSkillBuff(ShipCore* releaser, SkillData* skill, ShipCore* target) {
    VOR_HOOK(&IProcesser::RequesSkillBuff, this, releaser, skill, target);
    return 0.0f;
}

void IProcesser::RequestSecondSyncState(std::int32_t time) {
    VOR_HOOK(&IProcesser::RequestSecondSyncState, this, time);
}

void IProcesser::RequestFrameSyncState(std::int32_t time) {
    VOR_HOOK(&IProcesser::RequestFrameSyncState, this, time);
}

void IProcesser::RequestSyncPath(Core* core) {
    VOR_HOOK(&IProcesser::RequestSyncPath, this, core);
}

void IProcesser::RequestTriggerTalent(std::int32_t occasion, std::int32_t talentId, Core* releaser,
                                      const std::vector<Core*>& targets, const std::vector<std::int32_t>& params) {
    VOR_HOOK(&IProcesser::RequestTriggerTalent, this, occasion, talentId, releaser, targets, params);
}

void IProcesser::RequestTriggerCharacter(std::int32_t trigger, std::int32_t characterId, std::int32_t param, Core* core,
                                         const std::string& a, const std::string& b) {
    VOR_HOOK(&IProcesser::RequestTriggerCharacter, this, trigger, characterId, param, core, a, b);
}

void IProcesser::RequestSwitchOrder(Core* core, std::int32_t orderId) {
    VOR_HOOK(&IProcesser::RequestSwitchOrder, this, core, orderId);
}

void IProcesser::RequestPlayEmoji(std::int32_t emojiId) {
    VOR_HOOK(&IProcesser::RequestPlayEmoji, this, emojiId);
}

void IProcesser::RequestCollectFire(const std::vector<Core*>& cores, Core* target) {
    VOR_HOOK(&IProcesser::RequestCollectFire, this, cores, target);
}

void IProcesser::RequestChangeAttackTarget(Core* core, ShipCore* oldTarget, ShipCore* newTarget) {
    VOR_HOOK(&IProcesser::RequestChangeAttackTarget, this, core, oldTarget, newTarget);
}

void IProcesser::RequestAiAction(Core* core, std::int32_t action) {
    VOR_HOOK(&IProcesser::RequestAiAction, this, core, action);
}

void IProcesser::RequestCahangeBattleSpeed(float speed) {
    VOR_HOOK(&IProcesser::RequestCahangeBattleSpeed, this, speed);
}

void IProcesser::SetInterrupt(bool interrupt) {
    VOR_HOOK(&IProcesser::SetInterrupt, this, interrupt);
}

bool IProcesser::IsAllowOperateShip() {
    VOR_HOOK(&IProcesser::IsAllowOperateShip, this);
    return true;
}

void IProcesser::SetMaster(bool isMaster) {
    VOR_HOOK(&IProcesser::SetMaster, this, isMaster);
    m_isMaster = isMaster;
}

} // namespace vor
