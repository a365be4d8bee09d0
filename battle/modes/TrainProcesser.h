#pragma once
// The training mode: a battle that never talks to the server. Every request that needs an
// answer is answered on the spot, mostly through the processer's own notice operations; it
// keeps drones but no skill objects, counts per-second statistics and gives talents and
// character traits their own local rules.

#include <cstdint>

#include "battle/modes/IProcesser.h"

namespace vor {

class TrainProcesser : public IProcesser {
public:
    static constexpr std::int32_t TAKE_THE_LEAD_TALENT = 311;

    explicit TrainProcesser(FightData* data);

    bool RequestLoadingEnd() override;
    bool RequestStartBattle() override;
    void RequestReleaseDrone(Core* core, std::int32_t droneIndex) override;
    bool RequestMuzzleShoot(Core* core, engine::Transform* muzzle, std::int32_t muzzleIndex, DeviceData* dc,
                            BaseCore* target) override;
    void RequestUavMuzzleShoot(UAVCore* uavCore, engine::Transform* muzzle, std::int32_t muzzleIndex, DeviceData* dc,
                               BaseCore* target) override;
    bool RequestReleaseSkill(Core* core, DeviceData* dc, ShipCore* target, engine::Vector3 targetPoint,
                             bool validePoint, std::int32_t releasePart) override;
    bool RequestReleaseShield(Core* core) override;
    void RequestCancelReleaseShield(Core* core) override;
    float RequesSkillBuff(ShipCore* releaseCore, SkillData* skill, ShipCore* target) override;
    bool RequestDamageSpaceship(Core* beAttack, std::int32_t partType, AbstractSkill* skill, float distance) override;
    bool RequestEffectDamageSpaceship(BaseEffect* effect, Core* beAttack) override;
    bool RequestDamageUav(UAVCore* beAttack, AbstractSkill* skill) override;
    bool RequestEffectDamageUav(BaseEffect* effect, UAVCore* beAttack) override;
    bool RequestDamageSkill(AbstractSkill* beAttack, AbstractSkill* skill) override;
    bool RequestEffectDamageSkill(BaseEffect* effect, AbstractSkill* beAttack) override;
    void RequestSecondSyncState(std::int32_t time) override;
    void RequestTriggerTalent(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core,
                              const std::vector<Core*>& targets, const std::vector<std::int32_t>& parts) override;
    void CallbackTriggerTalent(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core,
                               const std::vector<Core*>& targets, const std::vector<std::int32_t>& parts) override;
    void RequestTriggerCharacter(std::int32_t characterId, std::int32_t index, std::int32_t trigger, Core* core,
                                 const std::string& param, const std::string& param2) override;
    void RequestSwitchOrder(Core* core, std::int32_t orderId) override;
    void RequestReconnect() override;

private:
    void ApplyShot(std::int32_t attackIndex, std::int32_t unitType, DeviceData* dc, std::int32_t muzzleIndex,
                   BaseCore* target);

    FightData* m_gameData;         // the builder's description; outlives the processer
    S2CNoticeAttack m_localAttack; // reused for every shot
};

} // namespace vor
