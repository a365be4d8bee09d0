/*
 * Decouples battle code from the façade through pure virtual calls on the reference that Instance
 * returns. Only the three event methods have bodies here: they take the name from a typed key and
 * pass the call to the shared EventBus, so the façade itself keeps no listeners.
 */
#pragma once
// What ships, skills, effects, the AI, the battle builder and the battle modes ask of the
// battle's façade: the description and its switches, the battle clock's readings, unique
// indexes, the server's damage answers, the talent links, the end of the battle and the
// event bus. The façade fills it; there is one, never absent.

#include <cstdint>
#include <type_traits>
#include <vector>

#include "battle/rules/CoreList.h"
#include "battle/rules/FightEventKey.h"
#include "battle/rules/SkillIndexQueue.h"
#include "platform/engine/math/Vector.h"
#include "platform/events/EventBus.h"

namespace vor {

// Declarations are enough because these types appear below only as pointers or references; code
// that looks inside one must include its definition.
class AbstractSkill;
class BaseEffect;
class Core;
class DeviceData;
class FightData;
class IFightCameraController;
class ISceneRoot;
class ShipCore;
class SkillData;
class UAVCore;
// The fixed underlying type makes the enum complete, so it can be returned by value; the
// definition must use the same type.
enum class BattleState : std::int32_t;
struct S2CNoticeAttack;
struct S2CNoticeCharacterTrigger;
struct S2CNoticeSkillBuffTrigger;
struct S2CSingleHitHp;
struct S2CSingleUseSkill;

class IBattleFacade {
public:
    // The façade's single instance (defined with the façade).
    static IBattleFacade& Instance();

    // --- set-up ---
    virtual void SetGameData(FightData* gameData) = 0;
    virtual void BuildGameData(FightData* gameData) = 0;
    virtual void SetIncreaseIndex(std::int32_t index) = 0;
    // Not const, unlike IsGaming: a call may change the façade, so do not call it merely to look
    // at the value.
    virtual std::int32_t IncreaseIndex() = 0;
    virtual bool IsGaming() const = 0;
    virtual ISceneRoot* Manager() const = 0;

    // --- queries ---
    virtual const CoreList& LogicRequestPlayerArmyInGame() = 0;
    // The army queries return references, so bind them to a const reference; a plain auto variable
    // would ask for a copy of the list.
    virtual const CoreList& LogicRequestAllArmyInGame() = 0;
    virtual const CoreList& LogicRequestAllArmyInGame2() = 0;
    virtual const CoreList& LogicRequestEnemyArmyInGame() = 0;
    virtual const CoreList& LogicRequestAllDeathArmyInGame() = 0;
    virtual FightData* LogicRequestGameData() = 0;
    virtual std::int32_t LogicRequestCurrentWave() = 0;
    virtual IFightCameraController* LogicRequestCameraCtrl() = 0;
    virtual BattleState getBattleState() = 0;
    virtual bool IsAutoFight() = 0;
    virtual bool IsClientUseTitan() = 0;
    virtual bool IsOptimizeMuzzleShootPack() = 0;
    virtual float GetTitanAmmunitionScaleFactor(std::int32_t titanAmmunitionId) = 0;
    virtual float GetPlayingTime() = 0;
    virtual float GetFinalBuffRate(float debuffEnhance, float debuffResis, float bufferRate) = 0;
    virtual bool IsDoubleProcesser() = 0;
    virtual std::int32_t GetGamTime() = 0;
    virtual bool CanSendProtocol(ShipCore* shipCore) = 0;

    // --- event bus forwarders: the key fixes the argument types ---
    template <class... T> void Broadcast(const FightEventKey<T...>& key, const std::type_identity_t<T>&... args) {
        // The argument types come from the key alone, since type_identity_t keeps args out of
        // deduction. With a FightEventKey<float>, passing the int 3 sends 3.0f, where plain
        // deduction would fail on the mismatch.
        events::EventBus::Instance().Broadcast<T...>(key.name, args...);
    }
    // The handler has no type_identity_t guard as in Broadcast, so pass an events::Delegate with
    // exactly the key's argument types. It is taken by value and moved on to the bus.
    template <class... T> void RegisterListener(const FightEventKey<T...>& key, events::Delegate<T...> handler) {
        events::EventBus::Instance().AddListener<T...>(key.name, std::move(handler));
    }
    template <class... T>
    void UnRegisterListener(const FightEventKey<T...>& key, const events::Delegate<T...>& handler) {
        // Removal needs the handler as well as the key's name, so whoever registers must keep a
        // delegate to hand back here.
        events::EventBus::Instance().RemoveListener<T...>(key.name, handler);
    }

    // --- the battle's end ---
    virtual void OnReqeustEndGame() = 0;

    // --- skill indexes and talents ---
    virtual SkillIndexQueue GetSkillIndexs(DeviceData* dc) = 0;
    // The overloads differ only in pointer type, so a bare nullptr is ambiguous and does not
    // compile.
    virtual SkillIndexQueue GetSkillIndexs(SkillData* skillData) = 0;
    // The queue is passed by value, so the implementation can use up its own without altering the
    // caller's variable.
    virtual void NoticeFireSkill(Core* core, DeviceData* deviceData, ShipCore* target, std::int32_t releasePart,
                                 bool validePoint, engine::Vector3 targetPoint, SkillIndexQueue skillIndexs,
                                 float scaleFactor) = 0;
    virtual void onShipDeathBattleLog(Core* core, ShipCore* attackGo) = 0;
    // The callee cannot change the list, but it can change the ships it points to.
    virtual void TriggerTalentEffect(std::int32_t talentId, Core* sourceCore, const std::vector<Core*>& targets) = 0;
    virtual void TakeTheLeadEffect(Core* sourceCore, const std::vector<Core*>& targets) = 0;

    // --- damage the server resolved, and buff damage ---
    virtual void OnDamageSpaceship(Core* srcCore, Core* beAttack, const S2CSingleHitHp& data) = 0;
    virtual void OnDamageUAV(Core* srcCore, UAVCore* drone, const S2CSingleHitHp& data) = 0;
    virtual void OnDamageDefend(Core* srcCore, Core* beAttack, const S2CSingleHitHp& data) = 0;
    virtual void OnBuffDamage(Core* beAttack, std::int32_t damage) = 0;
    // One isPercent flag covers all three values, so a single call cannot mix percentages with
    // absolute amounts.
    virtual void LogicRequestEffectDamageSpaceship(BaseEffect* effect, Core* beAttack, float hotValue, float electValue,
                                                   float kineticValue, bool isPercent) = 0;
    virtual void LogicRequestEffectDamageUav(BaseEffect* effect, UAVCore* beAttack, float hotValue, float electValue,
                                             float kineticValue, bool isPercent) = 0;
    virtual void LogicRequestEffectDamageSkill(BaseEffect* effect, AbstractSkill* beAttack, float hotValue,
                                               float electValue, float kineticValue, bool isPercent) = 0;

    // --- server-notice handlers the battle modes hand notices to ---
    virtual void onDamageCallback(const S2CSingleHitHp& msg) = 0;
    virtual void onReleaseSkillCallback(const S2CSingleUseSkill& msg) = 0;
    virtual void onCharacterTriggerCallback(const S2CNoticeCharacterTrigger& msg) = 0;
    virtual void onDamageShieldCallback(const S2CSingleHitHp& msg) = 0;
    virtual void onSkillBuffTriggetCallback(const S2CNoticeSkillBuffTrigger& msg) = 0;
    virtual void onPvpAttackCallback(const S2CNoticeAttack& msg) = 0;

protected:
    IBattleFacade() = default;
    // Being protected, it stops outside code from deleting the façade through this interface.
    virtual ~IBattleFacade() = default;
};

} // namespace vor
