/*
 * Declares a processer that stands in front of another one and shares its interface, so a caller
 * makes the same IProcesser calls whether or not a battle is being captured or played back.
 * Methods named Request carry what the simulation asks for, and those named Callback carry
 * outcomes coming back to it. The overrides share the owned inner processer, the fight data, the
 * mode with its network flag, and the snapshot timer.
 */
#pragma once
// Wraps the mode's processer while a battle is recorded or replayed; the façade calls the
// wrapper as it would the processer. Record: everything is forwarded and the replay recorder
// captures the battle as server-form notices (server notices when they arrive, paired events
// once: on the request side offline, on the callback side when the server confirms them).
// Replay: the simulation's requests are silenced or answered here, the recorded notices drive
// the battle through the forwarded callbacks, and nothing is sent to the server.

#include <memory>

#include "battle/modes/IProcesser.h"
#include "battle/rules/FightData.h"
#include "battle/rules/SkillIndexQueue.h"

namespace vor {

// The wrapper derives from IProcesser and also holds one, so whatever fields the base has exist
// twice, once here and once in the inner object; a value set on one side is not seen by the other
// unless a method passes it on. Overriding names, odd spellings such as OnDestory and
// CalllbackSwitchOrder included, must match the base letter for letter: because of override,
// renaming one here alone stops the build.
class ReplayTransfer final : public IProcesser {
public:
    // Ownership of the processer moves in, so the caller's pointer is empty afterwards and Inner
    // is the way back to it. The fight data is held by plain pointer and not deleted here, so it
    // has to stay valid for as long as the wrapper uses it.
    ReplayTransfer(std::unique_ptr<IProcesser> processer, FightData* data);

    static constexpr float FRAME_SYNCE_INTERVAL = 1.0f; // seconds between position snapshots
    // m_timer starts from this instead of zero, which puts it 0.2 short of FRAME_SYNCE_INTERVAL
    // (1.0 - 0.8). The two belong together: an interval of 2.0 with this start would widen the gap
    // to 1.2.
    static constexpr float FIRST_SNAPSHOT_TIMER = 0.8f;

    // A borrowed pointer: do not delete it or keep it beyond the wrapper's life. Calls made
    // through it go past the overrides here, and so past any recording or silencing they do.
    IProcesser* Inner() const { return m_oldProcesser.get(); }
    ReplayMode Mode() const { return m_mode; }
    bool isReplayMode() const { return m_mode == ReplayMode::Replay; }
    bool isRecordMode() const { return m_mode == ReplayMode::Record; }
    bool IsNetwork() const { return m_isNetwork; }
    float Timer() const { return m_timer; }

    void OnStrat() override;
    void OnDestory() override;
    bool RequestLoadingEnd() override;
    void RequestBeginFight() override;
    bool RequestStartBattle() override;
    // Both arguments are bool, so a swap on the way to the inner processer would compile
    // unnoticed. SendChapterSettlement writes them to separate fields: result true with
    // isNormalExit false gives result 1 and flag 0.
    void RequestEndBattle(bool result, bool isNormalExit) override;
    void RequestPing() override;
    void CallbackPing(std::int32_t time) override;
    void RequestForceExit() override;
    void CallbackForceExit(const S2CNoticeQuitFight& data) override;
    void RequestSyncFormation(Core* core) override;
    void CallbackPvpFormation(const S2CPvPNoticeFormation& data) override;
    void SetMaster(bool isMaster) override;
    void SetHosting(std::int64_t hostingPlayer, bool needHosting) override;
    void SetSelfHostingDuel(std::int64_t hostingPlayer, bool needHosting, bool isSelfMaster) override;
    void SetOtherHostingDuel(std::int64_t hostingPlayer, std::int32_t state, bool isSelfMaster) override;
    void SetEnemyHostingWolf(bool isSelfMaster) override;
    void SetMasterSyncPath() override;
    void SetSelfSyncPath() override;
    void CallbackHitPack(const S2CUnitHitPack& data) override;
    void RequestAddSpaceship(Core* core) override;
    void RequestRemoveSpaceship(Core* core) override;
    void RequesShipRetreat(Core* core) override;
    void CallbackShipRetreat(Core* core) override;
    void RequestReleaseDrone(Core* core, std::int32_t droneIndex) override;
    void CallbackReleaseDrone(std::int32_t index, std::int32_t droneIndex) override;
    void RequestAddUav(UAVCore* core) override;
    void RequestRemoveUav(UAVCore* core) override;
    void RequestObstaclesCreat(std::int32_t num) override;
    void CallbackObstaclesCreat(SkillIndexQueue skillIndex) override;
    bool RequestMuzzleShoot(Core* core, engine::Transform* muzzle, std::int32_t muzzleIndex, DeviceData* dc,
                            BaseCore* target) override;
    void RequestUavMuzzleShoot(UAVCore* uavCore, engine::Transform* muzzle, std::int32_t muzzleIndex, DeviceData* dc,
                               BaseCore* target) override;
    void CallbackMuzzleShoot(const S2CNoticeAttack& data) override;
    bool RequestReleaseSkill(Core* core, DeviceData* dc, ShipCore* target, engine::Vector3 targetPoint,
                             bool validePoint, std::int32_t releasePart) override;
    // This form returns a bool while the notice form below returns nothing. Both are declared
    // because overriding only one would hide the other for calls made on a ReplayTransfer.
    bool CallbackReleaseSkill(Core* core, DeviceData* dc, Core* target, engine::Vector3 targetPoint, bool validePoint,
                              std::int32_t releasePart) override;
    void CallbackReleaseSkill(const S2CSingleUseSkill& data) override;
    void CallbackPvpReleaseSkill(const S2CPvPNoticeReleaseSkill& data) override;
    void RequestReadyReleaseSkill(std::int64_t shipId, std::int64_t deviceId) override;
    void CallbackReadyReleaseSkill(Core* core, DeviceData* dc) override;
    void RequestCancelReleaseSkill(std::int64_t shipId, std::int64_t deviceId) override;
    void CallbackCancelReleaseSkill(Core* core, DeviceData* dc) override;
    // SingleProcesser files the skill by index on this call and takes it out in
    // RequestRemoveSkill, so an add that reaches it needs its remove to reach it too, or the entry
    // stays in its map.
    void RequestAddSkill(AbstractSkill* skill) override;
    void RequestAddSkillForReplay(AbstractSkill* skill) override;
    void RequestRemoveSkill(AbstractSkill* skill) override;
    void RemoveSkill(std::int32_t skillIndex) override;
    void CallbackDeviceFlush(const S2CDeviceInfoFlush& data) override;
    bool RequestReleaseShield(Core* core) override;
    bool CallbackReleaseShield(Core* core, bool result) override;
    void RequestCancelReleaseShield(Core* core) override;
    void CallbackCancelReleaseShield(Core* core, bool result) override;
    void RequestAddEffect(BaseEffect* effect, std::int32_t number, BuffAction action, std::int32_t param) override;
    void RequestRemoveEffect(BaseEffect* effect) override;
    void NoticeBuffCreateCallback(const S2CNoticeBuffCreate& buffCreate) override;
    float RequesSkillBuff(ShipCore* releaseCore, SkillData* skill, ShipCore* target) override;
    void CallbackSkillBuff(const S2CNoticeSkillBuffTrigger* data, Core* releaseCore, UAVCore* releaseUav,
                           SkillData* skill, Core* targetCore, UAVCore* targetUav, float randomRate,
                           BuffAction action) override;
    void CallbackBuffChange(const S2CBuffChange& data) override;
    // The skill damage requests name the unit being hit first and the skill after it; the effect
    // variants turn this round and lead with the effect.
    bool RequestDamageSpaceship(Core* beAttack, std::int32_t partType, AbstractSkill* skill, float distance) override;
    bool RequestEffectDamageSpaceship(BaseEffect* effect, Core* beAttack) override;
    bool RequestDamageUav(UAVCore* beAttack, AbstractSkill* skill) override;
    bool RequestEffectDamageUav(BaseEffect* effect, UAVCore* beAttack) override;
    // Both parameters have the same type, so the compiler cannot catch a swap: the skill being hit
    // comes first, the one hitting it second.
    bool RequestDamageSkill(AbstractSkill* beAttack, AbstractSkill* skill) override;
    bool RequestEffectDamageSkill(BaseEffect* effect, AbstractSkill* beAttack) override;
    bool RequestDamageDefender(Core* beAttack, AbstractSkill* skill) override;
    bool RequestDamageDefender(Core* beAttack, AbstractSkill* skill, engine::Vector3 hitPoint) override;
    void CallbackDamage(const S2CSingleHitHp& data) override;
    void CallbackShieldDamage(const S2CSingleHitHp& data) override;
    void CallbackBuffDamage(const S2CSingleBuffDamage& data) override;
    // Six of the eight arguments are int32, so only their position tells damage from partType or
    // shieldHp from shipHp. The shield variant below leaves out srcCore and shipHp and keeps the
    // order of the rest.
    void RequestLocalDamage(std::int32_t index, Core* core, std::int32_t unitType, std::int32_t damage,
                            std::int32_t partType, Core* srcCore, std::int32_t shieldHp, std::int32_t shipHp) override;
    void RequestLocalShieldDamage(std::int32_t index, Core* core, std::int32_t unitType, std::int32_t damage,
                                  std::int32_t partType, std::int32_t shieldHp) override;
    // The time is in seconds: SingleProcesser multiplies it by SECOND_TO_MSEC before sending, so a
    // value already in milliseconds would be scaled twice.
    void RequestSecondSyncState(std::int32_t time) override;
    void RequestFrameSyncState(std::int32_t time) override;
    void CallbackSyncUpdateLoc(float deltaTime, const CoreList& list, const std::vector<MShipLoc>& loc) override;
    void RequestSyncPath(Core* core) override;
    void CallbackPvpPath(const S2CPvPNoticePath& data) override;
    void CallbackSyncPath(Core* core, Core* tgtCore, const std::vector<engine::Vector3>& points) override;
    void CallbackBattleShip(const S2CNoticeBattleShip& data) override;
    void RequestTriggerTalent(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core,
                              const std::vector<Core*>& targets, const std::vector<std::int32_t>& parts) override;
    void CallbackTriggerTalent(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core,
                               const std::vector<Core*>& targets, const std::vector<std::int32_t>& parts) override;
    void RequestTriggerCharacter(std::int32_t characterId, std::int32_t index, std::int32_t trigger, Core* core,
                                 const std::string& param, const std::string& param2) override;
    // The core comes first here but fourth in RequestTriggerCharacter, and a seed is added before
    // the strings, so the request's arguments cannot be handed on in the same order.
    void CallbackTriggerCharacter(Core* core, std::int32_t characterId, std::int32_t index, std::int32_t trigger,
                                  std::int32_t seed, const std::string& param, const std::string& param2) override;
    void CallbackTriggerCharacter(const S2CNoticeCharacterTrigger& data) override;
    void RequestSwitchOrder(Core* core, std::int32_t orderId) override;
    void CalllbackSwitchOrder(Core* core, std::int32_t orderId) override;
    void RequestPlayEmoji(std::int32_t emojiId) override;
    void CallbackPlayEmoji(std::int32_t emojiId) override;
    void RequestCollectFire(const std::vector<Core*>& list, Core* target) override;
    // Ships are named by index here but by pointer in RequestCollectFire, so going from one form
    // to the other takes a conversion.
    void CallbackCollectFire(const std::vector<std::int32_t>& shipList, std::int32_t targetIndex) override;
    void RequestChangeAttackTarget(Core* core, ShipCore* tgt, ShipCore* aiTgt) override;
    void CallbackPlayerOffline() override;
    void RequestReconnect() override;
    // The span only views the bytes, so anything needed after the call has to be copied.
    // SingleProcesser marks army ships missing from a shorter ship list as dead, so a trimmed list
    // would kill the ships left out.
    void CallbackReconnect(std::int32_t time, const std::vector<MReconnectShip>& ships,
                           const std::vector<MShipLoc>& shipLocList, std::span<const std::uint8_t> arData) override;
    void RequestRelive() override;
    void RequestAiAction(Core* core, std::int32_t id) override;
    void RequestCahangeBattleSpeed(float speed) override;
    void CallbackUnitBobbling(const S2CUnitBubbling& data) override;
    // SingleProcesser tests its own m_isInterrupt before it makes records, so a flag kept only in
    // the wrapper would not hold those back.
    void SetInterrupt(bool isInterrupt) override;
    bool IsAllowOperateShip() override;

private:
    // The end of a replay: the scripts are told, except for a GVG battle reconnected out.
    void ReplayEnd();

    FightData* m_gameData;
    std::unique_ptr<IProcesser> m_oldProcesser; // never null
    // Neither this nor m_isNetwork has a default value, so the constructor must set both. Members
    // are initialised in declaration order, which puts m_gameData first and lets their
    // initialisers read it.
    ReplayMode m_mode;
    bool m_isNetwork;
    float m_timer = FIRST_SNAPSHOT_TIMER;
};

} // namespace vor
