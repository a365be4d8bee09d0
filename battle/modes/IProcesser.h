#pragma once
// The interface between the battle façade and a battle mode. Holds the operations the battle
// core calls, in their slot order, each with its neutral answer; the modes override what they
// do. The three army getters are handed over by the façade when it builds the battle.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/ships/CoreList.h"
#include "platform/engine/Vector.h"

namespace vor {

class AbstractSkill;
class BaseCore;
class BaseEffect;
class Core;
class DeviceData;
class FightData;
class ShipCore;
class SkillData;
class UAVCore;
enum class BuffAction : std::int32_t;
namespace engine {
class Transform;
}

class IProcesser {
public:
    // Answers one of the scene root's live army lists.
    using ArmyGetter = std::function<const CoreList&()>;

    explicit IProcesser(FightData* data) : m_fightData(data) {}
    virtual ~IProcesser() = default;
    IProcesser(const IProcesser&) = delete;
    IProcesser& operator=(const IProcesser&) = delete;

    virtual void OnStrat();
    virtual void OnDestory();
    // True when the battle must wait for the server's prepare notice.
    virtual bool RequestLoadingEnd();
    virtual void RequestBeginFight();
    // True when the battle must wait for the server's start notice.
    virtual bool RequestStartBattle();
    virtual void RequestEndBattle(bool result, bool isNormalExit);
    virtual void RequestPing();
    virtual void RequestForceExit();
    virtual void RequestSyncFormation(Core* core);
    virtual void SetMaster(bool isMaster);
    virtual void RequestAddSpaceship(Core* core);
    virtual void RequestRemoveSpaceship(Core* core);
    virtual void RequesShipRetreat(Core* core);
    virtual void RequestReleaseDrone(Core* core, std::int32_t droneIndex);
    virtual void RequestAddUav(UAVCore* uav);
    virtual void RequestRemoveUav(UAVCore* uav);
    virtual void RequestObstaclesCreat(std::int32_t num);
    // Whether the shot goes ahead.
    virtual bool RequestMuzzleShoot(Core* core, engine::Transform* muzzle, std::int32_t muzzleIndex, DeviceData* device,
                                    BaseCore* target);
    virtual void RequestUavMuzzleShoot(UAVCore* uav, engine::Transform* muzzle, std::int32_t muzzleIndex,
                                       DeviceData* device, BaseCore* target);
    // True when the request was accepted; the release comes back through the façade.
    virtual bool RequestReleaseSkill(Core* core, DeviceData* device, ShipCore* target, engine::Vector3 targetPoint,
                                     bool validePoint, std::int32_t releasePart);
    virtual void RequestReadyReleaseSkill(std::int64_t shipId, std::int64_t deviceId);
    virtual void RequestCancelReleaseSkill(std::int64_t shipId, std::int64_t deviceId);
    virtual void RequestAddSkill(AbstractSkill* skill);
    virtual void RequestRemoveSkill(AbstractSkill* skill);
    virtual void RemoveSkill(std::int32_t skillIndex);
    // Whether the shield is raised.
    virtual bool RequestReleaseShield(Core* core);
    virtual void RequestCancelReleaseShield(Core* core);
    virtual void RequestAddEffect(BaseEffect* effect, std::int32_t number, BuffAction action, std::int32_t param);
    virtual void RequestRemoveEffect(BaseEffect* effect);
    virtual float RequesSkillBuff(ShipCore* releaser, SkillData* skill, ShipCore* target);
    virtual void RequestSecondSyncState(std::int32_t time);
    virtual void RequestFrameSyncState(std::int32_t time);
    virtual void RequestSyncPath(Core* core);
    virtual void RequestTriggerTalent(std::int32_t occasion, std::int32_t talentId, Core* releaser,
                                      const std::vector<Core*>& targets, const std::vector<std::int32_t>& params);
    virtual void RequestTriggerCharacter(std::int32_t trigger, std::int32_t characterId, std::int32_t param, Core* core,
                                         const std::string& a, const std::string& b);
    // 0 to 2 AI type, 1000 engine off, 1001 on, 2000 self-discipline on, 2001 off.
    virtual void RequestSwitchOrder(Core* core, std::int32_t orderId);
    virtual void RequestPlayEmoji(std::int32_t emojiId);
    virtual void RequestCollectFire(const std::vector<Core*>& cores, Core* target);
    virtual void RequestChangeAttackTarget(Core* core, ShipCore* oldTarget, ShipCore* newTarget);
    virtual void RequestAiAction(Core* core, std::int32_t action);
    virtual void RequestCahangeBattleSpeed(float speed);
    virtual void SetInterrupt(bool interrupt);
    virtual bool IsAllowOperateShip();

    void SetEnemyArmyGetter(ArmyGetter getter) { m_enemyArmyGetter = std::move(getter); }
    void SetAllArmyGetter(ArmyGetter getter) { m_allArmyGetter = std::move(getter); }
    void SetPlayerArmyGetter(ArmyGetter getter) { m_playerArmyGetter = std::move(getter); }
    const ArmyGetter& EnemyArmyGetter() const { return m_enemyArmyGetter; }
    const ArmyGetter& AllArmyGetter() const { return m_allArmyGetter; }
    const ArmyGetter& PlayerArmyGetter() const { return m_playerArmyGetter; }

    FightData* Data() const { return m_fightData; }
    bool IsMaster() const { return m_isMaster; }

    bool isDoubleProcesser = false; // a two-side mode

protected:
    FightData* m_fightData; // the builder's description; outlives the processer
    bool m_isMaster = false;

private:
    ArmyGetter m_enemyArmyGetter;
    ArmyGetter m_allArmyGetter;
    ArmyGetter m_playerArmyGetter;
};

} // namespace vor
