#pragma once
// Base of the two-side modes (PVP, GVG, WTF, Wolf, Duel): every client simulates the whole
// battle, the server relays what one client reports to the others and names one client the
// master. Each battle event leaves through exactly one client, the one that speaks for the
// unit concerned (GameProxy::CanSendProtocol): its own ships unless hosted, and on the master
// also the hosted ones.
//
// Sources by concern: DoubleProcesser.cpp (creation, start handshake, one-message requests),
// DoubleProcesserCombat.cpp (units, shots, skill objects, buffs, skill-buff rolls, hits),
// DoubleProcesserSync.cpp (state and position sync, paths), DoubleProcesserNotices.cpp (the
// notices the family applies and reconnection). Main thread only.

#include <cstdint>
#include <utility>
#include <vector>

#include "battle/modes/IProcesser.h"
#include "battle/modes/ModeReports.h"
#include "core/pools/ObjectPool.h"
#include "net/NetworkProxy.h"

namespace vor {

class DoubleProcesser : public IProcesser {
public:
    static constexpr bool SECOND_SYNC_SHIP = true;
    static constexpr bool SECOND_SYNC_SKILL = true;
    static constexpr std::int32_t SECOND_TO_MSEC = 1000;
    static constexpr float FRAME_SYNCE_INTERVAL = 1.0f;
    static constexpr int UNIT_STATE_POOL_SIZE = 5;
    // Share of the lag a position notice makes this client catch up per target frame rate.
    static constexpr float CATCH_UP_RATE = 0.38f;
    // The empty-path marker of a position report, in x and z.
    static constexpr float EMPTY_PATH = -100000.0f;

    DoubleProcesser(std::int32_t maxSkillIndex, FightData* data);
    ~DoubleProcesser() override;

    std::int32_t MaxSkillIndex() const { return m_runtimeSkillMaxIndex; }
    float SyncTimer() const { return m_timer; }
    bool IsRobotStartBattle() const { return m_isRobotStartBattle; }
    float RobotStartBattleTimer() const { return m_robotStartBattleTimer; }
    const ObjectPool<MUnitState>& UnitStatePool() const { return currentUnitStatePools; }
    const C2SAttack& AttackCache() const { return currentAttackCache; }
    const GAttacker& AtkCache() const { return currentAtkCache; }

    // --- creation, handshake and one-message requests ---
    bool RequestLoadingEnd() override;
    bool RequestStartBattle() override;
    void RequestPing() override;
    void RequestForceExit() override;
    void RequestSyncFormation(Core* core) override;
    void RequestReleaseDrone(Core* core, std::int32_t droneIndex) override;
    bool RequestReleaseSkill(Core* core, DeviceData* dc, ShipCore* target, engine::Vector3 targetPoint,
                             bool validePoint, std::int32_t releasePart) override;
    void RequestReadyReleaseSkill(std::int64_t shipId, std::int64_t deviceId) override;
    void RequestCancelReleaseSkill(std::int64_t shipId, std::int64_t deviceId) override;
    bool RequestReleaseShield(Core* core) override;
    void RequestCancelReleaseShield(Core* core) override;
    void RequestTriggerTalent(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core,
                              const std::vector<Core*>& targets, const std::vector<std::int32_t>& parts) override;
    void RequestTriggerCharacter(std::int32_t characterId, std::int32_t index, std::int32_t trigger, Core* core,
                                 const std::string& param, const std::string& param2) override;
    void RequestSwitchOrder(Core* core, std::int32_t orderId) override;
    void RequestPlayEmoji(std::int32_t emojiId) override;
    void RequestCollectFire(const std::vector<Core*>& list, Core* target) override;

    // --- combat ---
    void RequestAddSpaceship(Core* core) override;
    void RequestRemoveSpaceship(Core* core) override;
    void RequestAddUav(UAVCore* core) override;
    void RequestRemoveUav(UAVCore* core) override;
    bool RequestMuzzleShoot(Core* core, engine::Transform* muzzle, std::int32_t muzzleIndex, DeviceData* dc,
                            BaseCore* target) override;
    void RequestUavMuzzleShoot(UAVCore* uavCore, engine::Transform* muzzle, std::int32_t muzzleIndex, DeviceData* dc,
                               BaseCore* target) override;
    void RequestAddSkill(AbstractSkill* skill) override;
    void RequestRemoveSkill(AbstractSkill* skill) override;
    void RemoveSkill(std::int32_t skillIndex) override;
    void RequestAddEffect(BaseEffect* effect, std::int32_t number, BuffAction action, std::int32_t param) override;
    void RequestRemoveEffect(BaseEffect* effect) override;
    float RequesSkillBuff(ShipCore* releaseCore, SkillData* skill, ShipCore* target) override;
    bool RequestDamageSpaceship(Core* beAttack, std::int32_t partType, AbstractSkill* skill, float distance) override;
    bool RequestDamageUav(UAVCore* beAttack, AbstractSkill* skill) override;
    bool RequestDamageSkill(AbstractSkill* beAttack, AbstractSkill* skill) override;
    using IProcesser::RequestDamageDefender;
    bool RequestDamageDefender(Core* beAttack, AbstractSkill* skill, engine::Vector3 hitPoint) override;
    bool RequestEffectDamageSpaceship(BaseEffect* effect, Core* beAttack) override;
    bool RequestEffectDamageSkill(BaseEffect* effect, AbstractSkill* beAttack) override;

    // --- sync ---
    void RequestSecondSyncState(std::int32_t time) override;
    void RequestFrameSyncState(std::int32_t time) override;
    void CallbackSyncUpdateLoc(float deltaTime, const CoreList& list, const std::vector<MShipLoc>& loc) override;
    void RequestSyncPath(Core* core) override;
    void CallbackSyncPath(Core* core, Core* tgtCore, const std::vector<engine::Vector3>& points) override;

    // --- notices and reconnection ---
    void CallbackForceExit(const S2CNoticeQuitFight& data) override;
    void CallbackReleaseDrone(std::int32_t index, std::int32_t droneIndex) override;
    bool CallbackReleaseShield(Core* core, bool result) override;
    void CallbackCancelReleaseShield(Core* core, bool result) override;
    void NoticeBuffCreateCallback(const S2CNoticeBuffCreate& buffCreate) override;
    void CallbackDamage(const S2CSingleHitHp& data) override;
    void CallbackShieldDamage(const S2CSingleHitHp& data) override;
    void CallbackBuffDamage(const S2CSingleBuffDamage& data) override;
    void CallbackTriggerTalent(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core,
                               const std::vector<Core*>& targets, const std::vector<std::int32_t>& parts) override;
    void CalllbackSwitchOrder(Core* core, std::int32_t orderId) override;
    void CallbackCollectFire(const std::vector<std::int32_t>& shipList, std::int32_t targetIndex) override;
    void CallbackPlayerOffline() override;
    void RequestReconnect() override;
    void CallbackReconnect(std::int32_t time, const std::vector<MReconnectShip>& ships,
                           const std::vector<MShipLoc>& shipLocList, std::span<const std::uint8_t> arData) override;

    // The catch-up offset for a sender `ahead` seconds ahead at `frameRate` (<= 0 counts as
    // 60): 38 % of the lag spread over one frame rate's worth of frames, 0 when not behind.
    static float CatchUpOffset(float ahead, int frameRate);

protected:
    // Whether this client speaks for the unit (the sender rule).
    static bool Speaks(ShipCore* unit);
    // Play time in milliseconds, as the batched records carry it.
    std::int32_t Timestamp() const;
    // Sends the position report (60620) of the ships of `first`, then of `second` when given,
    // that `select` picks, in list order.
    void SendPositions(const CoreList& first, const CoreList* second, bool (*select)(Core*));
    // The cadence of the position reports: true once per FRAME_SYNCE_INTERVAL of battle time.
    bool FrameSyncDue();
    // The reconnect request with roomType and, when `checks`, the base's end and prepare rules.
    void SendReconnect(std::int32_t roomType, bool checks);
    // The one settlement send of the family: no waiting overlay, resent after a reconnection.
    template <class T> static void SendSettlement(CmdCode code, const T& record);

    bool m_alreadySendStartBattle = false;
    std::int32_t m_runtimeSkillMaxIndex;
    float m_timer = 0.8f;
    bool m_isRobotStartBattle = false;
    float m_robotStartBattleTimer = 0.0f;
    CoreList m_tmpList;
    ObjectPool<MUnitState> currentUnitStatePools{UNIT_STATE_POOL_SIZE};
    C2SAttack currentAttackCache;
    GAttacker currentAtkCache;
    FightData* m_gameData; // the builder's description; outlives the processer

private:
    // A shot pooled into the muzzle-shot pack, or sent at once through the reusable records.
    void SendShot(std::int32_t attackIndex, std::int32_t unitType, DeviceData* dc, std::int32_t muzzleIndex,
                  std::int32_t targetIndex);
    // Buff damage (60008) on the unit of `index`, when this client speaks for the releaser.
    void SendBuffDamage(BaseEffect* effect, std::int32_t index, bool withSource);
    // Source ship, timestamp, and the skill object marked synchronised.
    void FinishHit(C2SSingleHit& hit, AbstractSkill* skill) const;
    void AddPosition(Core* ship);
    void ReconcileBuffs(Core* ship, const std::vector<MReconnectBuff>& buffs);
    // Ships by index for the notices that name many: rebuilt for each use from the list given.
    Core* Lookup(std::int32_t index) const;
    void IndexShips(const CoreList& ships);

    modes::UnitStateBatch m_stateBatch{currentUnitStatePools};
    C2SPvPUpdateLoc m_locMsg;
    // Ships by index, sorted and reused: the first ship of an index in list order wins.
    struct IndexedShip {
        std::int32_t index;
        std::uint32_t order; // position in the list
        Core* ship;
    };
    std::vector<IndexedShip> m_shipIndex;
    std::vector<std::int32_t> m_listedIndexes;
};

template <class T> void DoubleProcesser::SendSettlement(CmdCode code, const T& record) {
    Network::NetworkProxy::Instance().SendMessage(code, record, false, true);
}

} // namespace vor
