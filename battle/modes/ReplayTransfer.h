#pragma once
// Wraps the mode's processer while a battle is recorded or replayed: the façade calls the
// wrapper as it would the processer, and every call reaches the inner one. Recording and
// playback join with the replay.

#include <memory>

#include "battle/modes/IProcesser.h"

namespace vor {

class ReplayTransfer final : public IProcesser {
public:
    ReplayTransfer(std::unique_ptr<IProcesser> processer, FightData* data);

    IProcesser* Inner() const { return m_processer.get(); }

    void OnStrat() override;
    void OnDestory() override;
    bool RequestLoadingEnd() override;
    void RequestBeginFight() override;
    bool RequestStartBattle() override;
    void RequestEndBattle(bool result, bool isNormalExit) override;
    void RequestPing() override;
    void RequestForceExit() override;
    void RequestSyncFormation(Core* core) override;
    void SetMaster(bool isMaster) override;
    void RequestAddSpaceship(Core* core) override;
    void RequestRemoveSpaceship(Core* core) override;
    void RequesShipRetreat(Core* core) override;
    void RequestReleaseDrone(Core* core, std::int32_t droneIndex) override;
    void RequestAddUav(UAVCore* uav) override;
    void RequestRemoveUav(UAVCore* uav) override;
    void RequestObstaclesCreat(std::int32_t num) override;
    bool RequestMuzzleShoot(Core* core, engine::Transform* muzzle, std::int32_t muzzleIndex, DeviceData* device,
                            BaseCore* target) override;
    void RequestUavMuzzleShoot(UAVCore* uav, engine::Transform* muzzle, std::int32_t muzzleIndex, DeviceData* device,
                               BaseCore* target) override;
    bool RequestReleaseSkill(Core* core, DeviceData* device, ShipCore* target, engine::Vector3 targetPoint,
                             bool validePoint, std::int32_t releasePart) override;
    void RequestReadyReleaseSkill(std::int64_t shipId, std::int64_t deviceId) override;
    void RequestCancelReleaseSkill(std::int64_t shipId, std::int64_t deviceId) override;
    void RequestAddSkill(AbstractSkill* skill) override;
    void RequestRemoveSkill(AbstractSkill* skill) override;
    void RemoveSkill(std::int32_t skillIndex) override;
    bool RequestReleaseShield(Core* core) override;
    void RequestCancelReleaseShield(Core* core) override;
    void RequestAddEffect(BaseEffect* effect, std::int32_t number, BuffAction action, std::int32_t param) override;
    void RequestRemoveEffect(BaseEffect* effect) override;
    float RequesSkillBuff(ShipCore* releaser, SkillData* skill, ShipCore* target) override;
    void RequestSecondSyncState(std::int32_t time) override;
    void RequestFrameSyncState(std::int32_t time) override;
    void RequestSyncPath(Core* core) override;
    void RequestTriggerTalent(std::int32_t occasion, std::int32_t talentId, Core* releaser,
                              const std::vector<Core*>& targets, const std::vector<std::int32_t>& params) override;
    void RequestTriggerCharacter(std::int32_t trigger, std::int32_t characterId, std::int32_t param, Core* core,
                                 const std::string& a, const std::string& b) override;
    void RequestSwitchOrder(Core* core, std::int32_t orderId) override;
    void RequestPlayEmoji(std::int32_t emojiId) override;
    void RequestCollectFire(const std::vector<Core*>& cores, Core* target) override;
    void RequestChangeAttackTarget(Core* core, ShipCore* oldTarget, ShipCore* newTarget) override;
    void RequestAiAction(Core* core, std::int32_t action) override;
    void RequestCahangeBattleSpeed(float speed) override;
    void SetInterrupt(bool interrupt) override;
    bool IsAllowOperateShip() override;

private:
    std::unique_ptr<IProcesser> m_processer; // never null
};

} // namespace vor
