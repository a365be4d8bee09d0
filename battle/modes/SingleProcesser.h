#pragma once
// The battle mode of every battle with one human side. Networked, the game server decides:
// requests go out at once or into the base's batches and the server's notices come back
// through the façade. Offline, the processer answers at once: it builds the notice the server
// would send and hands it to the façade's handler of that notice, grants launches, shields,
// talents and orders itself, and declines hits so the façade resolves them locally.
//
// Sources by concern: SingleProcesser.cpp (flow, units, state sync, reconnection),
// SingleProcesserCombat.cpp (shots, skills, shields, buffs, talents, traits, orders),
// SingleProcesserDamage.cpp (hit reports and damage notices).

#include <cstdint>
#include <vector>

#include "battle/modes/IProcesser.h"
#include "battle/modes/ModeReports.h"
#include "core/pools/ObjectPool.h"

namespace vor {

class SingleProcesser : public IProcesser {
public:
    static constexpr bool SECOND_SYNC_SHIP = true;
    static constexpr bool SECOND_SYNC_SKILL = true;
    static constexpr std::int32_t SECOND_TO_MSEC = 1000;
    static constexpr int UNIT_STATE_POOL_SIZE = 5;

    explicit SingleProcesser(FightData* data);

    bool IsNetWork() const { return m_isNetWork; }
    const ObjectPool<MUnitState>& UnitStatePool() const { return currentUnitStatePools; }

    // --- flow, units, state sync and reconnection ---
    bool RequestLoadingEnd() override;
    bool RequestStartBattle() override;
    void RequestEndBattle(bool result, bool isNormalExit) override;
    void RequestAddSpaceship(Core* core) override;
    void RequestRemoveSpaceship(Core* core) override;
    void RequestAddUav(UAVCore* core) override;
    void RequestRemoveUav(UAVCore* core) override;
    void RequestAddSkill(AbstractSkill* skill) override;
    void RequestRemoveSkill(AbstractSkill* skill) override;
    void RequestSecondSyncState(std::int32_t time) override;
    void RequestReconnect() override;
    void CallbackReconnect(std::int32_t time, const std::vector<MReconnectShip>& ships,
                           const std::vector<MShipLoc>& shipLocList, std::span<const std::uint8_t> arData) override;
    void RequestAiAction(Core* core, std::int32_t id) override;

    // --- combat ---
    bool RequestMuzzleShoot(Core* core, engine::Transform* muzzle, std::int32_t muzzleIndex, DeviceData* dc,
                            BaseCore* target) override;
    void RequestUavMuzzleShoot(UAVCore* uavCore, engine::Transform* muzzle, std::int32_t muzzleIndex, DeviceData* dc,
                               BaseCore* target) override;
    bool RequestReleaseSkill(Core* core, DeviceData* dc, ShipCore* target, engine::Vector3 targetPoint,
                             bool validePoint, std::int32_t releasePart) override;
    void RequestReleaseDrone(Core* core, std::int32_t droneIndex) override;
    void CallbackReleaseDrone(std::int32_t index, std::int32_t droneIndex) override;
    bool RequestReleaseShield(Core* core) override;
    bool CallbackReleaseShield(Core* core, bool result) override;
    void RequestCancelReleaseShield(Core* core) override;
    void CallbackCancelReleaseShield(Core* core, bool result) override;
    void RequestAddEffect(BaseEffect* effect, std::int32_t number, BuffAction action, std::int32_t param) override;
    void RequestRemoveEffect(BaseEffect* effect) override;
    float RequesSkillBuff(ShipCore* releaseCore, SkillData* skill, ShipCore* target) override;
    void RequestTriggerTalent(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core,
                              const std::vector<Core*>& targets, const std::vector<std::int32_t>& parts) override;
    void CallbackTriggerTalent(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core,
                               const std::vector<Core*>& targets, const std::vector<std::int32_t>& parts) override;
    void RequestTriggerCharacter(std::int32_t characterId, std::int32_t index, std::int32_t trigger, Core* core,
                                 const std::string& param, const std::string& param2) override;
    void RequestSwitchOrder(Core* core, std::int32_t orderId) override;
    void CalllbackSwitchOrder(Core* core, std::int32_t orderId) override;
    void CallbackCollectFire(const std::vector<std::int32_t>& shipList, std::int32_t targetIndex) override;
    void CallbackSyncPath(Core* core, Core* tgtCore, const std::vector<engine::Vector3>& points) override;

    // --- damage ---
    bool RequestDamageSpaceship(Core* beAttack, std::int32_t partType, AbstractSkill* skill, float distance) override;
    bool RequestDamageUav(UAVCore* beAttack, AbstractSkill* skill) override;
    using IProcesser::RequestDamageDefender;
    bool RequestDamageDefender(Core* beAttack, AbstractSkill* skill, engine::Vector3 hitPoint) override;
    bool RequestEffectDamageSpaceship(BaseEffect* effect, Core* beAttack) override;
    bool RequestEffectDamageSkill(BaseEffect* effect, AbstractSkill* beAttack) override;
    void CallbackDamage(const S2CSingleHitHp& data) override;
    void CallbackShieldDamage(const S2CSingleHitHp& data) override;
    void CallbackBuffDamage(const S2CSingleBuffDamage& data) override;

protected:
    // Play time in milliseconds, as the batched records carry it.
    std::int32_t Timestamp() const;
    // Adds the server-credited damage of a client ship, saturating.
    void AddServerDamage(std::int32_t damage);
    void SendOrPackAttacker(std::int32_t attackIndex, std::int32_t unitType, DeviceData* dc, std::int32_t muzzleIndex,
                            std::int32_t targetIndex);
    void AnswerAttacker(std::int32_t attackIndex, std::int32_t unitType, DeviceData* dc, std::int32_t muzzleIndex,
                        std::int32_t targetIndex);

    bool m_isNetWork;
    FightData* m_gameData; // the builder's description; outlives the processer
    ObjectPool<MUnitState> currentUnitStatePools{UNIT_STATE_POOL_SIZE};

private:
    // Records reused from one request to the next; each is cleared after its use.
    modes::UnitStateBatch m_stateBatch{currentUnitStatePools};
    C2SAttack m_singleAttack;
    S2CNoticeAttack m_localAttack;
    // Entries of ended skills, given to the next skills listed: listing allocates nothing.
    std::vector<SkillMap::node_type> m_freeSkillEntries;
};

} // namespace vor
