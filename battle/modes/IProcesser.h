#pragma once
// The interface between the battle façade and a battle mode (the processer). The façade
// holds one per battle and reaches the mode only through the 97 virtual operations below, in
// their slot order: requests carry a simulation event out (sent, batched, answered locally
// or dropped), callbacks apply a server notice or the local answer standing in for one, and
// a few setters carry the master, hosting and interrupt state.
//
// The base owns the two batches every networked mode fills (the fight pack and the
// muzzle-shot pack) and flushes them every 0.1 s of scaled frame time, and applies fifteen
// notices itself (IProcesserNotices.cpp). Main thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "battle/rules/CoreList.h"
#include "battle/rules/FightEventKey.h"
#include "battle/rules/FightMessage.h"
#include "battle/rules/SkillIndexQueue.h"
#include "core/pools/ObjectPool.h"
#include "core/time/ITimer.h"
#include "messages/AllRecords.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/math/Vector.h"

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

// Bounds on what a notice may list; a notice over one is dropped whole with an error line.
struct ProcesserLimits {
    std::size_t maxSkillIndexs = 1024;    // skill indexes of one shot or tactic release
    std::size_t maxStoneIndexes = 1024;   // falling-stone indexes of one notice
    std::size_t maxPathPoints = 1024;     // points of one path
    std::size_t maxHitPackEntries = 8192; // hits plus explosions of one hit pack
    std::size_t maxReconnectShips = 4096; // ships of one reconnect answer
    std::int32_t maxBuffNum = 10000;      // layers of one buff
    std::size_t maxNoticeEntries = 4096;  // entries of any other listed notice

    static ProcesserLimits& Instance() {
        static ProcesserLimits limits;
        return limits;
    }
};

class IProcesser {
public:
    // Answers one of the scene root's live army lists.
    using ArmyGetter = std::function<const CoreList&()>;
    using UavMap = std::map<std::int32_t, engine::Ref<UAVCore>>;
    using SkillMap = std::map<std::int32_t, engine::Ref<AbstractSkill>>;

    // "Skill_Specail_Effect": a tactic device's counters were reset by the server.
    static constexpr const FightEventKey<std::int64_t, Core*>& SKILL_SPECAIL_EFFECT =
        FIGHT_MESSAGE::SKILL_SPECAIL_EFFECT;
    static constexpr float FLUSH_INTERVAL = 0.1f;
    static constexpr int ATTACKER_POOL_SIZE = 30;

    explicit IProcesser(FightData* data);
    virtual ~IProcesser();
    IProcesser(const IProcesser&) = delete;
    IProcesser& operator=(const IProcesser&) = delete;

    // --- the 97 operations, in slot order ---
    virtual void OnStrat();                                                                              // 1
    virtual void OnDestory();                                                                            // 2
    virtual bool RequestLoadingEnd();                                                                    // 3
    virtual void RequestBeginFight();                                                                    // 4
    virtual bool RequestStartBattle();                                                                   // 5
    virtual void RequestEndBattle(bool result, bool isNormalExit);                                       // 6
    virtual void RequestPing();                                                                          // 7
    virtual void CallbackPing(std::int32_t time);                                                        // 8
    virtual void RequestForceExit();                                                                     // 9
    virtual void CallbackForceExit(const S2CNoticeQuitFight& data);                                      // 10
    virtual void RequestSyncFormation(Core* core);                                                       // 11
    virtual void CallbackPvpFormation(const S2CPvPNoticeFormation& data);                                // 12
    virtual void SetMaster(bool isMaster);                                                               // 13
    virtual void SetHosting(std::int64_t hostingPlayer, bool needHosting);                               // 14
    virtual void SetSelfHostingDuel(std::int64_t hostingPlayer, bool needHosting, bool isSelfMaster);    // 15
    virtual void SetOtherHostingDuel(std::int64_t hostingPlayer, std::int32_t state, bool isSelfMaster); // 16
    virtual void SetEnemyHostingWolf(bool isSelfMaster);                                                 // 17
    virtual void SetMasterSyncPath();                                                                    // 18
    virtual void SetSelfSyncPath();                                                                      // 19
    virtual void CallbackHitPack(const S2CUnitHitPack& data);                                            // 20
    virtual void RequestAddSpaceship(Core* core);                                                        // 21
    virtual void RequestRemoveSpaceship(Core* core);                                                     // 22
    virtual void RequesShipRetreat(Core* core);                                                          // 23
    virtual void CallbackShipRetreat(Core* core);                                                        // 24
    virtual void RequestReleaseDrone(Core* core, std::int32_t droneIndex);                               // 25
    virtual void CallbackReleaseDrone(std::int32_t index, std::int32_t droneIndex);                      // 26
    virtual void RequestAddUav(UAVCore* core);                                                           // 27
    virtual void RequestRemoveUav(UAVCore* core);                                                        // 28
    virtual void RequestObstaclesCreat(std::int32_t num);                                                // 29
    virtual void CallbackObstaclesCreat(SkillIndexQueue skillIndex);                            // 30
    // Whether the shot goes ahead.
    virtual bool RequestMuzzleShoot(Core* core, engine::Transform* muzzle, std::int32_t muzzleIndex, DeviceData* dc,
                                    BaseCore* target); // 31
    virtual void RequestUavMuzzleShoot(UAVCore* uavCore, engine::Transform* muzzle, std::int32_t muzzleIndex,
                                       DeviceData* dc, BaseCore* target); // 32
    virtual void CallbackMuzzleShoot(const S2CNoticeAttack& data);        // 33
    // True makes the caller reset the device's rigidity.
    virtual bool RequestReleaseSkill(Core* core, DeviceData* dc, ShipCore* target, engine::Vector3 targetPoint,
                                     bool validePoint, std::int32_t releasePart); // 34
    virtual bool CallbackReleaseSkill(Core* core, DeviceData* dc, Core* target, engine::Vector3 targetPoint,
                                      bool validePoint, std::int32_t releasePart);      // 35
    virtual void CallbackReleaseSkill(const S2CSingleUseSkill& data);                   // 36
    virtual void CallbackPvpReleaseSkill(const S2CPvPNoticeReleaseSkill& data);         // 37
    virtual void RequestReadyReleaseSkill(std::int64_t shipId, std::int64_t deviceId);  // 38
    virtual void CallbackReadyReleaseSkill(Core* core, DeviceData* dc);                 // 39
    virtual void RequestCancelReleaseSkill(std::int64_t shipId, std::int64_t deviceId); // 40
    virtual void CallbackCancelReleaseSkill(Core* core, DeviceData* dc);                // 41
    virtual void RequestAddSkill(AbstractSkill* skill);                                 // 42
    virtual void RequestAddSkillForReplay(AbstractSkill* skill);                        // 43
    virtual void RequestRemoveSkill(AbstractSkill* skill);                              // 44
    virtual void RemoveSkill(std::int32_t skillIndex);                                  // 45
    virtual void CallbackDeviceFlush(const S2CDeviceInfoFlush& data);                   // 46
    // The result becomes the ship's shield-protecting flag.
    virtual bool RequestReleaseShield(Core* core);                     // 47
    virtual bool CallbackReleaseShield(Core* core, bool result);       // 48
    virtual void RequestCancelReleaseShield(Core* core);               // 49
    virtual void CallbackCancelReleaseShield(Core* core, bool result); // 50
    virtual void RequestAddEffect(BaseEffect* effect, std::int32_t number, BuffAction action,
                                  std::int32_t param);                            // 51
    virtual void RequestRemoveEffect(BaseEffect* effect);                         // 52
    virtual void NoticeBuffCreateCallback(const S2CNoticeBuffCreate& buffCreate); // 53
    // The caller ignores the result.
    virtual float RequesSkillBuff(ShipCore* releaseCore, SkillData* skill, ShipCore* target); // 54
    // data is absent for the training mode's own answer.
    virtual void CallbackSkillBuff(const S2CNoticeSkillBuffTrigger* data, Core* releaseCore, UAVCore* releaseUav,
                                   SkillData* skill, Core* targetCore, UAVCore* targetUav, float randomRate,
                                   BuffAction action);          // 55
    virtual void CallbackBuffChange(const S2CBuffChange& data); // 56
    // The damage requests: true when the mode took the hit over, false when the façade
    // resolves it locally.
    virtual bool RequestDamageSpaceship(Core* beAttack, std::int32_t partType, AbstractSkill* skill,
                                        float distance);                                                // 57
    virtual bool RequestEffectDamageSpaceship(BaseEffect* effect, Core* beAttack);                      // 58
    virtual bool RequestDamageUav(UAVCore* beAttack, AbstractSkill* skill);                             // 59
    virtual bool RequestEffectDamageUav(BaseEffect* effect, UAVCore* beAttack);                         // 60
    virtual bool RequestDamageSkill(AbstractSkill* beAttack, AbstractSkill* skill);                     // 61
    virtual bool RequestEffectDamageSkill(BaseEffect* effect, AbstractSkill* beAttack);                 // 62
    virtual bool RequestDamageDefender(Core* beAttack, AbstractSkill* skill);                           // 63
    virtual bool RequestDamageDefender(Core* beAttack, AbstractSkill* skill, engine::Vector3 hitPoint); // 64
    virtual void CallbackDamage(const S2CSingleHitHp& data);                                            // 65
    virtual void CallbackShieldDamage(const S2CSingleHitHp& data);                                      // 66
    virtual void CallbackBuffDamage(const S2CSingleBuffDamage& data);                                   // 67
    virtual void RequestLocalDamage(std::int32_t index, Core* core, std::int32_t unitType, std::int32_t damage,
                                    std::int32_t partType, Core* srcCore, std::int32_t shieldHp,
                                    std::int32_t shipHp); // 68
    virtual void RequestLocalShieldDamage(std::int32_t index, Core* core, std::int32_t unitType, std::int32_t damage,
                                          std::int32_t partType, std::int32_t shieldHp); // 69
    virtual void RequestSecondSyncState(std::int32_t time);                              // 70
    virtual void RequestFrameSyncState(std::int32_t time);                               // 71
    virtual void CallbackSyncUpdateLoc(float deltaTime, const CoreList& list,
                                       const std::vector<MShipLoc>& loc);                                 // 72
    virtual void RequestSyncPath(Core* core);                                                             // 73
    virtual void CallbackPvpPath(const S2CPvPNoticePath& data);                                           // 74
    virtual void CallbackSyncPath(Core* core, Core* tgtCore, const std::vector<engine::Vector3>& points); // 75
    virtual void CallbackBattleShip(const S2CNoticeBattleShip& data);                                     // 76
    virtual void RequestTriggerTalent(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core,
                                      const std::vector<Core*>& targets,
                                      const std::vector<std::int32_t>& parts); // 77
    virtual void CallbackTriggerTalent(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core,
                                       const std::vector<Core*>& targets,
                                       const std::vector<std::int32_t>& parts); // 78
    virtual void RequestTriggerCharacter(std::int32_t characterId, std::int32_t index, std::int32_t trigger, Core* core,
                                         const std::string& param,
                                         const std::string& param2); // 79
    virtual void CallbackTriggerCharacter(Core* core, std::int32_t characterId, std::int32_t index,
                                          std::int32_t trigger, std::int32_t seed, const std::string& param,
                                          const std::string& param2);             // 80
    virtual void CallbackTriggerCharacter(const S2CNoticeCharacterTrigger& data); // 81
    // 0 to 3 AI type, 1000 engine off, 1001 on, 2000 self-discipline on, 2001 off.
    virtual void RequestSwitchOrder(Core* core, std::int32_t orderId);                                     // 82
    virtual void CalllbackSwitchOrder(Core* core, std::int32_t orderId);                                   // 83
    virtual void RequestPlayEmoji(std::int32_t emojiId);                                                   // 84
    virtual void CallbackPlayEmoji(std::int32_t emojiId);                                                  // 85
    virtual void RequestCollectFire(const std::vector<Core*>& list, Core* target);                         // 86
    virtual void CallbackCollectFire(const std::vector<std::int32_t>& shipList, std::int32_t targetIndex); // 87
    virtual void RequestChangeAttackTarget(Core* core, ShipCore* tgt, ShipCore* aiTgt);                    // 88
    virtual void CallbackPlayerOffline();                                                                  // 89
    virtual void RequestReconnect();                                                                       // 90
    virtual void CallbackReconnect(std::int32_t time, const std::vector<MReconnectShip>& ships,
                                   const std::vector<MShipLoc>& shipLocList,
                                   std::span<const std::uint8_t> arData); // 91
    virtual void RequestRelive();                                         // 92
    virtual void RequestAiAction(Core* core, std::int32_t id);            // 93
    virtual void RequestCahangeBattleSpeed(float speed);                  // 94
    virtual void CallbackUnitBobbling(const S2CUnitBubbling& data);       // 95
    virtual void SetInterrupt(bool isInterrupt);                          // 96
    virtual bool IsAllowOperateShip();                                    // 97

    // --- not overridable ---
    bool isDoubleProcesser() const { return _isDoubleProcesser; }
    bool GetMaster() const { return m_isMaster; }
    void SetEnemyArmyGetter(ArmyGetter getter) { m_enemyArmyGetter = std::move(getter); }
    void SetAllArmyGetter(ArmyGetter getter) { m_allArmyGetter = std::move(getter); }
    void SetPlayerArmyGetter(ArmyGetter getter) { m_playerArmyGetter = std::move(getter); }
    const ArmyGetter& EnemyArmyGetter() const { return m_enemyArmyGetter; }
    const ArmyGetter& AllArmyGetter() const { return m_allArmyGetter; }
    const ArmyGetter& PlayerArmyGetter() const { return m_playerArmyGetter; }
    // The getter's list, or the empty list while the getter is unset.
    const CoreList& GetEnemeyArmy() const { return m_enemyArmyGetter ? m_enemyArmyGetter() : m_emptyList; }
    const CoreList& GetAllArmy() const { return m_allArmyGetter ? m_allArmyGetter() : m_emptyList; }
    const CoreList& GetPlayerArmy() const { return m_playerArmyGetter ? m_playerArmyGetter() : m_emptyList; }
    // Takes a muzzle-shot record from the pool; it keeps the values of its last use.
    GAttacker* AllocateAttacker();
    // Appends a pooled record to the muzzle-shot pack.
    void AddMuzzleShootPack(GAttacker* gAttacker);

    FightData* Data() const { return m_fightData; }
    bool IsInterrupt() const { return m_isInterrupt; }
    const C2SFightingPack& FightPack() const { return fightPack; }
    std::size_t MuzzleShootPackSize() const { return m_attackerHandles.size(); }
    const ObjectPool<GAttacker>* AttackerPool() const { return m_GAttackerPool.get(); }
    float AccTime() const { return accTime; }
    const std::optional<UavMap>& CurrentUavCores() const { return currentUavCores; }
    const std::optional<SkillMap>& CurrentSkills() const { return currentSkills; }

    bool isEndBattle = false;

protected:
    void AddCreateUnit(const C2SSingleCreateUnit& createUnit);
    void AddUnitHit(const C2SSingleHit& hit);
    void AddUnitExplode(const C2SSingleUnitExplode& explode);
    // A cleared entry at the end of the fight pack, in the storage an earlier flush left;
    // the caller fills it in place, so a warm batch allocates nothing.
    C2SSingleCreateUnit& NewCreateUnit();
    C2SSingleHit& NewUnitHit();
    C2SSingleUnitExplode& NewUnitExplode();
    // The timer's listener: flushes both batches once more than 0.1 s has passed.
    void OnTimerEvent(TimerHandle source, float elapsed);
    // A drone of the registry that still exists; nullptr otherwise.
    UAVCore* FindUav(std::int32_t index) const;
    AbstractSkill* FindSkill(std::int32_t index) const;
    // Checked input of the position notices: false (with an error line) for a non-finite
    // value; positions are clamped to the battlefield.
    static bool ReadLocation(const MLocation& loc, engine::Vector3& out, std::string_view where);
    static bool ReadDirection(const MDirection& dir, engine::Vector3& out, std::string_view where);
    // Adds layers of a buff the server lists: the buff data and the releaser are found by the
    // applying unit's index (-1 none, a ship, else a drone); nothing when either is missing.
    void AddBuffLayersByServer(Core* target, const MReconnectBuff& buff, std::int32_t layers);
    // Gives a ship that joins the battle the roles the hosting setters gave so far, as if it
    // had been there when they ran: a master notice may come before the ships spawn.
    void ApplyHostingRoles(Core* core) const;

    FightData* m_fightData; // the builder's description; outlives the processer
    bool m_isMaster = false;
    bool m_isInterrupt = false;
    bool _isDoubleProcesser = false;
    // Created by the derived class; the base leaves them unset.
    std::optional<UavMap> currentUavCores;
    std::optional<SkillMap> currentSkills;
    TimerHandle timer;
    C2SFightingPack fightPack;
    float accTime = 0.0f;
    float totalTime = FLUSH_INTERVAL;
    std::unique_ptr<ObjectPool<GAttacker>> m_GAttackerPool;
    C2SAttack c2SAttack;

private:
    // What the hosting setters were last told, for the ships that spawn later.
    enum class SyncPathRole : std::uint8_t { None, Master, Self };
    struct PlayerHosting {
        std::int64_t player = 0;
        bool self = false;        // through SetSelfHostingDuel, else SetOtherHostingDuel
        bool needHosting = false; // self
        std::int32_t state = 0;   // other
        bool isSelfMaster = false;
    };
    static constexpr std::size_t kMaxRememberedPlayers = 256; // far above a room's players
    void RememberHosting(const PlayerHosting& hosting);
    SyncPathRole m_syncPathRole = SyncPathRole::None;
    std::vector<PlayerHosting> m_playerHosting;
    std::optional<bool> m_enemyHostingWolf; // its isSelfMaster, once set

    bool IsSendFightPack() const;
    void ClearFightPack();
    bool HasMuzzleShootPack() const { return !m_attackerHandles.empty(); }
    void UploadMuzzleShootPack();
    void ClearMuzzleShootPack();
    void ApplyShipShot(const GAttacker& attacker, float scale);
    void ApplyDroneShot(const GAttacker& attacker);

    ArmyGetter m_enemyArmyGetter;
    ArmyGetter m_allArmyGetter;
    ArmyGetter m_playerArmyGetter;
    const CoreList m_emptyList;
    // The pooled records behind c2SAttack.attackers, in list order.
    std::vector<ObjectPool<GAttacker>::Handle> m_attackerHandles;
    std::vector<engine::Vector3> m_pathPoints; // reused points of one path notice
};

} // namespace vor
