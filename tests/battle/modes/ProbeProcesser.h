/*
 * Records the order in which battle-mode operations are called, for tests that look at what was
 * passed on and what came back. Each override adds its own tag through Note and does nothing else,
 * except that those with a result then return one of two public fields. Arguments are ignored, so
 * the record shows which operation ran, not with what values. A test sets the answers before the
 * calls that use them and then reads the tags in the order they were added.
 */
#pragma once
// A battle mode that only notes which of its 97 operations ran, in order: what a wrapper
// forwards shows in its calls. Bool operations answer `answer`, RequesSkillBuff `floatAnswer`.

#include <string>
#include <vector>

#include "battle/modes/IProcesser.h"
#include "battle/rules/SkillIndexQueue.h"

namespace vor::test {

// The overrides do not call the base versions, so any work IProcesser does in them does not happen
// here. The override keyword makes the build fail if a signature drifts from the base, so an
// operation cannot silently stop being noted.
class ProbeProcesser final : public IProcesser {
public:
    // twoSide is assigned in the body because a derived class cannot initialise a base member in
    // its initialiser list. The constructor notes nothing, so calls starts empty.
    ProbeProcesser(FightData* data, bool twoSide) : IProcesser(data) { _isDoubleProcesser = twoSide; }

    void OnStrat() override { Note("OnStrat"); }
    void OnDestory() override { Note("OnDestory"); }
    // The tag is added before the return, so a refused request, with answer false, is still in the
    // record.
    bool RequestLoadingEnd() override {
        Note("RequestLoadingEnd");
        return answer;
    }
    void RequestBeginFight() override { Note("RequestBeginFight"); }
    bool RequestStartBattle() override {
        Note("RequestStartBattle");
        return answer;
    }
    void RequestEndBattle(bool, bool) override { Note("RequestEndBattle"); }
    void RequestPing() override { Note("RequestPing"); }
    void CallbackPing(std::int32_t) override { Note("CallbackPing"); }
    void RequestForceExit() override { Note("RequestForceExit"); }
    void CallbackForceExit(const S2CNoticeQuitFight&) override { Note("CallbackForceExit"); }
    void RequestSyncFormation(Core*) override { Note("RequestSyncFormation"); }
    void CallbackPvpFormation(const S2CPvPNoticeFormation&) override { Note("CallbackPvpFormation"); }
    void SetMaster(bool) override { Note("SetMaster"); }
    void SetHosting(std::int64_t, bool) override { Note("SetHosting"); }
    void SetSelfHostingDuel(std::int64_t, bool, bool) override { Note("SetSelfHostingDuel"); }
    void SetOtherHostingDuel(std::int64_t, std::int32_t, bool) override { Note("SetOtherHostingDuel"); }
    void SetEnemyHostingWolf(bool) override { Note("SetEnemyHostingWolf"); }
    void SetMasterSyncPath() override { Note("SetMasterSyncPath"); }
    void SetSelfSyncPath() override { Note("SetSelfSyncPath"); }
    void CallbackHitPack(const S2CUnitHitPack&) override { Note("CallbackHitPack"); }
    void RequestAddSpaceship(Core*) override { Note("RequestAddSpaceship"); }
    void RequestRemoveSpaceship(Core*) override { Note("RequestRemoveSpaceship"); }
    void RequesShipRetreat(Core*) override { Note("RequesShipRetreat"); }
    void CallbackShipRetreat(Core*) override { Note("CallbackShipRetreat"); }
    void RequestReleaseDrone(Core*, std::int32_t) override { Note("RequestReleaseDrone"); }
    // Both integers have the same type, so swapping them in a forwarding call compiles and leaves
    // the same tag.
    void CallbackReleaseDrone(std::int32_t, std::int32_t) override { Note("CallbackReleaseDrone"); }
    void RequestAddUav(UAVCore*) override { Note("RequestAddUav"); }
    void RequestRemoveUav(UAVCore*) override { Note("RequestRemoveUav"); }
    void RequestObstaclesCreat(std::int32_t) override { Note("RequestObstaclesCreat"); }
    void CallbackObstaclesCreat(SkillIndexQueue) override { Note("CallbackObstaclesCreat"); }
    bool RequestMuzzleShoot(Core*, engine::Transform*, std::int32_t, DeviceData*, BaseCore*) override {
        Note("RequestMuzzleShoot");
        return answer;
    }
    void RequestUavMuzzleShoot(UAVCore*, engine::Transform*, std::int32_t, DeviceData*, BaseCore*) override {
        Note("RequestUavMuzzleShoot");
    }
    void CallbackMuzzleShoot(const S2CNoticeAttack&) override { Note("CallbackMuzzleShoot"); }
    bool RequestReleaseSkill(Core*, DeviceData*, ShipCore*, engine::Vector3, bool, std::int32_t) override {
        Note("RequestReleaseSkill");
        return answer;
    }
    // Two overloads share this name, so their tags end in #1 and #2; without the numbers a call
    // that reached the wrong overload would look right.
    bool CallbackReleaseSkill(Core*, DeviceData*, Core*, engine::Vector3, bool, std::int32_t) override {
        Note("CallbackReleaseSkill#1");
        return answer;
    }
    void CallbackReleaseSkill(const S2CSingleUseSkill&) override { Note("CallbackReleaseSkill#2"); }
    void CallbackPvpReleaseSkill(const S2CPvPNoticeReleaseSkill&) override { Note("CallbackPvpReleaseSkill"); }
    void RequestReadyReleaseSkill(std::int64_t, std::int64_t) override { Note("RequestReadyReleaseSkill"); }
    void CallbackReadyReleaseSkill(Core*, DeviceData*) override { Note("CallbackReadyReleaseSkill"); }
    void RequestCancelReleaseSkill(std::int64_t, std::int64_t) override { Note("RequestCancelReleaseSkill"); }
    void CallbackCancelReleaseSkill(Core*, DeviceData*) override { Note("CallbackCancelReleaseSkill"); }
    void RequestAddSkill(AbstractSkill*) override { Note("RequestAddSkill"); }
    void RequestAddSkillForReplay(AbstractSkill*) override { Note("RequestAddSkillForReplay"); }
    void RequestRemoveSkill(AbstractSkill*) override { Note("RequestRemoveSkill"); }
    void RemoveSkill(std::int32_t) override { Note("RemoveSkill"); }
    void CallbackDeviceFlush(const S2CDeviceInfoFlush&) override { Note("CallbackDeviceFlush"); }
    bool RequestReleaseShield(Core*) override {
        Note("RequestReleaseShield");
        return answer;
    }
    bool CallbackReleaseShield(Core*, bool) override {
        Note("CallbackReleaseShield");
        return answer;
    }
    void RequestCancelReleaseShield(Core*) override { Note("RequestCancelReleaseShield"); }
    void CallbackCancelReleaseShield(Core*, bool) override { Note("CallbackCancelReleaseShield"); }
    void RequestAddEffect(BaseEffect*, std::int32_t, BuffAction, std::int32_t) override { Note("RequestAddEffect"); }
    void RequestRemoveEffect(BaseEffect*) override { Note("RequestRemoveEffect"); }
    void NoticeBuffCreateCallback(const S2CNoticeBuffCreate&) override { Note("NoticeBuffCreateCallback"); }
    // The only operation with a float result, hence a field of its own; changing answer has no
    // effect on it.
    float RequesSkillBuff(ShipCore*, SkillData*, ShipCore*) override {
        Note("RequesSkillBuff");
        return floatAnswer;
    }
    void CallbackSkillBuff(const S2CNoticeSkillBuffTrigger*, Core*, UAVCore*, SkillData*, Core*, UAVCore*, float,
                           BuffAction) override {
        Note("CallbackSkillBuff");
    }
    void CallbackBuffChange(const S2CBuffChange&) override { Note("CallbackBuffChange"); }
    bool RequestDamageSpaceship(Core*, std::int32_t, AbstractSkill*, float) override {
        Note("RequestDamageSpaceship");
        return answer;
    }
    bool RequestEffectDamageSpaceship(BaseEffect*, Core*) override {
        Note("RequestEffectDamageSpaceship");
        return answer;
    }
    bool RequestDamageUav(UAVCore*, AbstractSkill*) override {
        Note("RequestDamageUav");
        return answer;
    }
    bool RequestEffectDamageUav(BaseEffect*, UAVCore*) override {
        Note("RequestEffectDamageUav");
        return answer;
    }
    bool RequestDamageSkill(AbstractSkill*, AbstractSkill*) override {
        Note("RequestDamageSkill");
        return answer;
    }
    bool RequestEffectDamageSkill(BaseEffect*, AbstractSkill*) override {
        Note("RequestEffectDamageSkill");
        return answer;
    }
    bool RequestDamageDefender(Core*, AbstractSkill*) override {
        Note("RequestDamageDefender#1");
        return answer;
    }
    // The trailing vector selects this overload. A wrapper that loses it on the way reaches the
    // shorter one and shows as #1 where #2 was expected.
    bool RequestDamageDefender(Core*, AbstractSkill*, engine::Vector3) override {
        Note("RequestDamageDefender#2");
        return answer;
    }
    void CallbackDamage(const S2CSingleHitHp&) override { Note("CallbackDamage"); }
    // Takes the same record type as CallbackDamage, so the compiler would accept one in place of
    // the other; only the tag tells them apart.
    void CallbackShieldDamage(const S2CSingleHitHp&) override { Note("CallbackShieldDamage"); }
    void CallbackBuffDamage(const S2CSingleBuffDamage&) override { Note("CallbackBuffDamage"); }
    void RequestLocalDamage(std::int32_t, Core*, std::int32_t, std::int32_t, std::int32_t, Core*, std::int32_t,
                            std::int32_t) override {
        Note("RequestLocalDamage");
    }
    void RequestLocalShieldDamage(std::int32_t, Core*, std::int32_t, std::int32_t, std::int32_t,
                                  std::int32_t) override {
        Note("RequestLocalShieldDamage");
    }
    void RequestSecondSyncState(std::int32_t) override { Note("RequestSecondSyncState"); }
    void RequestFrameSyncState(std::int32_t) override { Note("RequestFrameSyncState"); }
    void CallbackSyncUpdateLoc(float, const CoreList&, const std::vector<MShipLoc>&) override {
        Note("CallbackSyncUpdateLoc");
    }
    void RequestSyncPath(Core*) override { Note("RequestSyncPath"); }
    void CallbackPvpPath(const S2CPvPNoticePath&) override { Note("CallbackPvpPath"); }
    void CallbackSyncPath(Core*, Core*, const std::vector<engine::Vector3>&) override { Note("CallbackSyncPath"); }
    void CallbackBattleShip(const S2CNoticeBattleShip&) override { Note("CallbackBattleShip"); }
    void RequestTriggerTalent(std::int32_t, std::int32_t, Core*, const std::vector<Core*>&,
                              const std::vector<std::int32_t>&) override {
        Note("RequestTriggerTalent");
    }
    // Has the same parameter types as RequestTriggerTalent, so a request wrongly passed on as a
    // callback would compile and show only in the tag.
    void CallbackTriggerTalent(std::int32_t, std::int32_t, Core*, const std::vector<Core*>&,
                               const std::vector<std::int32_t>&) override {
        Note("CallbackTriggerTalent");
    }
    void RequestTriggerCharacter(std::int32_t, std::int32_t, std::int32_t, Core*, const std::string&,
                                 const std::string&) override {
        Note("RequestTriggerCharacter");
    }
    // This overload takes the values one by one, #2 the whole notice record, so code that unpacks
    // the notice and calls this one leaves a different tag.
    void CallbackTriggerCharacter(Core*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, const std::string&,
                                  const std::string&) override {
        Note("CallbackTriggerCharacter#1");
    }
    void CallbackTriggerCharacter(const S2CNoticeCharacterTrigger&) override { Note("CallbackTriggerCharacter#2"); }
    void RequestSwitchOrder(Core*, std::int32_t) override { Note("RequestSwitchOrder"); }
    // Tags repeat the method names letter for letter, here with three l's, so an expected list has
    // to use the same spelling.
    void CalllbackSwitchOrder(Core*, std::int32_t) override { Note("CalllbackSwitchOrder"); }
    void RequestPlayEmoji(std::int32_t) override { Note("RequestPlayEmoji"); }
    void CallbackPlayEmoji(std::int32_t) override { Note("CallbackPlayEmoji"); }
    void RequestCollectFire(const std::vector<Core*>&, Core*) override { Note("RequestCollectFire"); }
    void CallbackCollectFire(const std::vector<std::int32_t>&, std::int32_t) override { Note("CallbackCollectFire"); }
    void RequestChangeAttackTarget(Core*, ShipCore*, ShipCore*) override { Note("RequestChangeAttackTarget"); }
    void CallbackPlayerOffline() override { Note("CallbackPlayerOffline"); }
    void RequestReconnect() override { Note("RequestReconnect"); }
    // The span is only a view of the caller's bytes. It is not kept, so the buffer needs to live
    // no longer than the call.
    void CallbackReconnect(std::int32_t, const std::vector<MReconnectShip>&, const std::vector<MShipLoc>&,
                           std::span<const std::uint8_t>) override {
        Note("CallbackReconnect");
    }
    void RequestRelive() override { Note("RequestRelive"); }
    void RequestAiAction(Core*, std::int32_t) override { Note("RequestAiAction"); }
    void RequestCahangeBattleSpeed(float) override { Note("RequestCahangeBattleSpeed"); }
    void CallbackUnitBobbling(const S2CUnitBubbling&) override { Note("CallbackUnitBobbling"); }
    void SetInterrupt(bool) override { Note("SetInterrupt"); }
    // A query, yet noted like the rest: code that polls it adds a tag each time, and an expected
    // list has to count those too.
    bool IsAllowOperateShip() override {
        Note("IsAllowOperateShip");
        return answer;
    }

    // Nothing in the probe clears this. Repeats are kept, so a call forwarded twice appears twice;
    // a test that wants one step alone has to empty it before that step.
    std::vector<std::string> calls;
    // Shared by all bool operations, so they cannot answer differently at the same moment. A
    // wrapper that returns a constant false matches the default, and is told apart from one that
    // passes the result on only when this is true.
    bool answer = false;
    // 7.5 is exact in binary floating point, so a result passed on unchanged can be compared with
    // plain equality.
    float floatAnswer = 7.5f;

private:
    // emplace_back builds a std::string from the tag, so the record owns its text and does not
    // depend on the pointer.
    void Note(const char* tag) { calls.emplace_back(tag); }
};

} // namespace vor::test
