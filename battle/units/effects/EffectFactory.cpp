/*
 * Turns a buff kind into a fresh effect object and keeps the battle's live effects in a list
 * threaded through the effects themselves. One macro table drives both creation and the kind
 * check, so the two cannot disagree. Adding and removing are each split in two: one call touches
 * the shared list, the other passes the notice through the skill manager to the scene root. The
 * manager reference and the list are static and shared by all callers. Init sets the manager and
 * starts with an empty list; Reset drops the manager, disposes what is still listed and empties
 * the list again.
 */
#include "battle/units/effects/EffectFactory.h"

#include <string>

#include "battle/rules/ISceneRoot.h"
#include "battle/units/effects/BaseEffect.h"
#include "battle/units/effects/DamageOverTimeEffects.h"
#include "battle/units/effects/DeviceEffects.h"
#include "battle/units/effects/EngineMountedEffects.h"
#include "battle/units/effects/StatModifierEffects.h"
#include "battle/units/effects/StateEffects.h"
#include "battle/units/effects/TargetingEffects.h"
#include "battle/units/skills/SkillManager.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

// Membership is a flag on the effect, not a search through the list. There is one flag per effect
// and not one per list, so it tells that some cache holds the effect; this is enough as long as
// the list from effectCaches() is the one in use. Null counts as not contained.
bool EffectCache::Contains(const BaseEffect* effect) const {
    return effect != nullptr && effect->m_inCache;
}

// Appends at the tail, so a walk from front() meets the effects in the order they were added.
// Adding a listed effect again changes nothing, not even its place: A, B, A leaves A, B with a
// count of 2. Null is ignored.
void EffectCache::Add(BaseEffect* effect) {
    VOR_HOOK(&EffectCache::Add, this, effect);
    if (effect == nullptr || effect->m_inCache) {
        return;
    }
    effect->m_inCache = true;
    // Reads the old tail before m_tail moves on. The next link is cleared below so that a walk
    // ends at the new effect.
    effect->m_cachePrev = m_tail;
    effect->m_cacheNext = nullptr;
    (m_tail != nullptr ? m_tail->m_cacheNext : m_head) = effect;
    // Has to come after the link above, which uses the old tail to tell an empty list, where the
    // head is set, from a filled one, where the last effect is linked on.
    m_tail = effect;
    ++m_count;
}

// Unlinks in place. A missing neighbour means that the effect is the head or the tail, so that end
// of the list moves instead: taking B out of A, B, C joins A to C, while taking A out makes B the
// head. Null or an effect that is not listed is left alone, so a repeated removal cannot lower the
// count twice.
void EffectCache::Remove(BaseEffect* effect) {
    VOR_HOOK(&EffectCache::Remove, this, effect);
    if (effect == nullptr || !effect->m_inCache) {
        return;
    }
    (effect->m_cachePrev != nullptr ? effect->m_cachePrev->m_cacheNext : m_head) = effect->m_cacheNext;
    (effect->m_cacheNext != nullptr ? effect->m_cacheNext->m_cachePrev : m_tail) = effect->m_cachePrev;
    // Cleared only once the neighbours have been joined through these links. From here next()
    // gives nullptr for this effect, so a loop that removes the current effect has to fetch its
    // successor first.
    effect->m_cachePrev = effect->m_cacheNext = nullptr;
    effect->m_inCache = false;
    --m_count;
}

// Takes effects off one by one so that each has its flag and links reset. Setting only the head
// and tail to null would leave the flags up, and Add would then refuse those effects later. The
// effects themselves live on.
void EffectCache::Clear() {
    VOR_HOOK(&EffectCache::Clear, this);
    while (m_head != nullptr) {
        // Moves m_head to the following effect, which is what brings the loop to its end.
        Remove(m_head);
    }
}

// Gives nullptr after the tail, for null, and for an effect that Remove has taken out.
BaseEffect* EffectCache::next(const BaseEffect* effect) {
    return effect != nullptr ? effect->m_cacheNext : nullptr;
}

// Built on the first call, so even code that runs during static initialisation finds a constructed
// list. Keep the result as a reference: a copy would work on the same links and flags but hold its
// own head, tail and count, and the two would drift apart.
EffectCache& EffectFactory::effectCaches() {
    VOR_HOOK(&EffectFactory::effectCaches);
    static EffectCache caches;
    return caches;
}

namespace {

// Returns the base type so that each case in Create has the same form. A class in the table needs
// a default constructor that can be reached from here; it gets no arguments, so it learns nothing
// about the particular buff at this point.
template <class T> std::unique_ptr<BaseEffect> Make() {
    return std::unique_ptr<BaseEffect>(new T());
}

} // namespace

// Every kind with its class.
#define VOR_EFFECT_KINDS(X)                                                                                            \
    X(ResetCD, ResetCD)                                                                                                \
    X(ShieldRecover_percent, ShieldRecover)                                                                            \
    X(ResetTimes, BuffResetTimes)                                                                                      \
    X(TacticCoolDownImmediately, TacticCoolDownImmediately)                                                            \
    X(RageTacticNumberRise_int, RageTacticNumberRise_int)                                                              \
    X(RageAllDamageRise_percent, RageAllDamageRise_precent)                                                            \
    X(RageTacticCoolDownMinuse_percent, RageTacticCoolDownMinuse_percent)                                              \
    X(KineHurtDamage_int, KineHurtDamage_int)                                                                          \
    X(HotHurtDamage_int, HotHurtDamage_int)                                                                            \
    X(ElecHurDamage_int, ElecHurDamage_int)                                                                            \
    X(KineHurtDamage_percent, KineHurtDamage_percent)                                                                  \
    X(HotHurtDamage_percent, HotHurtDamage_percent)                                                                    \
    X(ElecHurDamage_percent, ElecHurDamage_percent)                                                                    \
    X(RestoredEnergy_percent, RestoredEnergy_percent)                                                                  \
    X(ReducedEnergy_percent, ReducedEnergy_percent)                                                                    \
    X(CycleRestoredEnergy_percent, CycleRestoredEnergy_percent)                                                        \
    X(CycleReducedEnergy_percent, CycleReducedEnergy_percent)                                                          \
    X(ReducedEnergy_int, ReducedEnergy_int)                                                                            \
    X(CycleReducedEnergy_int, CycleReducedEnergy_int)                                                                  \
    X(ShieldImmediatelyRecover_percent, ShieldImmediatelyRecover_percent)                                              \
    X(CycleRecoverHp_percent, CycleRecoverHp_percent)                                                                  \
    X(KineHurtRise_percent, KineHurtRise_percent)                                                                      \
    X(HotHurtRise_percent, HotHurtRise_percent)                                                                        \
    X(ElecHurtRise_percent, ElecHurtRise_percent)                                                                      \
    X(KineHurtRise_int, KineHurtRise_int)                                                                              \
    X(HotHurtRise_int, HotHurtRise_int)                                                                                \
    X(ElecHurtRise_int, ElecHurtRise_int)                                                                              \
    X(KineResisRise_percent, KineResisRise_percent)                                                                    \
    X(HotResisRise_percent, HotResisRise_percent)                                                                      \
    X(ElecResisRise_percent, ElecResisRise_percent)                                                                    \
    X(MoveSpeedRise_percent, MoveSpeedRise_percent)                                                                    \
    X(HitRateRise_percent, HitRateRise_percent)                                                                        \
    X(EvasiveRise_percent, EvasiveRise_percent)                                                                        \
    X(KineResisRise_int, KineResisRise_int)                                                                            \
    X(HotResisRise_int, HotResisRise_int)                                                                              \
    X(ElecResisRise_int, ElecResisRise_int)                                                                            \
    X(CritDamageResisRise_percent, CritDamageResisRise_percent)                                                        \
    X(CritRise_percent, CritRise_percent)                                                                              \
    X(PropulsionRise_int, PropulsionRise_int)                                                                          \
    X(CoolDownMinuse_percent, CoolDownMinuse_percent)                                                                  \
    X(EnergyRecoverRise_percent, EnergyRecoverRise_percent)                                                            \
    X(HitRateRise_int, HitRateRise_int)                                                                                \
    X(EvasiveRise_int, EvasiveRise_int)                                                                                \
    X(CritRise_int, CritRise_int)                                                                                      \
    X(TacticCoolDownMinuse_percent, TacticCoolDownMinuse_percent)                                                      \
    X(AllDamageRise_percent, AllDamageRise_percent)                                                                    \
    X(SufferAllDamageMinuse_Percent, SufferAllDamageMinuse_percent)                                                    \
    X(DebuffEnhanceRise, DebuffEnhanceRise)                                                                            \
    X(DebuffResistRise, DebuffResistRise)                                                                              \
    X(CritDamageRise_int, CritDamageRise_int)                                                                          \
    X(RotateSpeedRise_int, RotateSpeedRise_int)                                                                        \
    X(PoopDamageRise_percent, PoopDamageRise_percent)                                                                  \
    X(KineHurtMinuse_percent, KineHurtMinuse_percent)                                                                  \
    X(HotHurtMinuse_percent, HotHurtMinuse_percent)                                                                    \
    X(ElecHurtMinuse_percent, ElecHurtMinuse_percent)                                                                  \
    X(KineHurtMinuse_int, KineHurtMinuse_int)                                                                          \
    X(HotHurtMinuse_int, HotHurtMinuse_int)                                                                            \
    X(ElecHurtMinuse_int, ElecHurtMinuse_int)                                                                          \
    X(KineResisMinuse_percent, KineResisMinuse_percent)                                                                \
    X(HotResisMinuse_percent, HotResisMinuse_percent)                                                                  \
    X(ElecResisMinuse_percent, ElecResisMinuse_percent)                                                                \
    X(MoveSpeedMinuse_percent, MoveSpeedMinuse_percent)                                                                \
    X(HitRateMinuse_percent, HitRateMinuse_percent)                                                                    \
    X(EvasiveMinuse_percent, EvasiveMinuse_percent)                                                                    \
    X(CritDamageResisMinuse_percent, CritDamageResisMinuse_percent)                                                    \
    X(CritMinuse_percent, CritMinuse_percent)                                                                          \
    X(PropulsionMinuse_int, PropulsionMinuse_int)                                                                      \
    X(CoolDownRise_percent, CoolDownRise_percent)                                                                      \
    X(EnergyRecoverMinuse_percent, EnergyRecoverMinuse_percent)                                                        \
    X(KineResisMinuse_int, KineResisMinuse_int)                                                                        \
    X(HotResisMinuse_int, HotResisMinuse_int)                                                                          \
    X(ElecResisMinuse_int, ElecResisMinuse_int)                                                                        \
    X(HitRateMinuse_int, HitRateMinuse_int)                                                                            \
    X(EvasiveMinuse_int, EvasiveMinuse_int)                                                                            \
    X(CritMinuse_int, CritMinuse_int)                                                                                  \
    X(TacticCoolDownRise_percent, TacticCoolDownRise_percent)                                                          \
    X(SufferAllDamageRise_Percent, SufferAllDamageRise_percent)                                                        \
    X(DeviceEnergyCostRise_Percent, DeviceEnergyCostRise_percent)                                                      \
    X(ShootRangeMinuse_Percent, ShootRangeMinuse_percent)                                                              \
    X(LastCoolDownRise_Percent, LastCoolDownRise_Percent)                                                              \
    X(SpLastCoolDownRise_Percent, SpLastCoolDownRise_Percent)                                                          \
    X(ImmunityNegative, ImmunityNegative)                                                                              \
    X(MuzzleFailure, MuzzleFailure)                                                                                    \
    X(SignalInterference, SignalInterference)                                                                          \
    X(LockLoseAcceleration, LockLoseAcceleration)                                                                      \
    X(FreezeTactic, FreezeTactic)                                                                                      \
    X(DefenseUnmendable, DefenseUnmendable)                                                                            \
    X(FreezeWeapon, FreezeWeapon)                                                                                      \
    X(Invisible, Invisible)                                                                                            \
    X(Confusion, Confusion)                                                                                            \
    X(OffCurative, OffCurative)                                                                                        \
    X(Invincible, Invincible)                                                                                          \
    X(EnhancedDamageToLessLife, EnhancedDamageToLessLife)                                                              \
    X(WarCry, WarCry)                                                                                                  \
    X(AverageDamageByRange, AverageDamageByRange)                                                                      \
    X(Backstab, Backstab)                                                                                              \
    X(CollectFire, CollectFire)

// Expands the table into one case per row, with the enumerator in the first column and the class
// in the second. The names can differ, as with ResetTimes, which makes a BuffResetTimes, so both
// columns are needed. A new kind takes one row, which serves IsKind too; two rows with the same
// enumerator do not compile, because case labels must be distinct. The caller owns the result.
std::unique_ptr<BaseEffect> EffectFactory::Create(BufferType bufferType) {
    VOR_HOOK(&EffectFactory::Create, bufferType);
    switch (bufferType) {
// Defined just for this switch and undefined after it, because IsKind defines the same name with a
// different body.
#define VOR_KIND(member, cls)                                                                                          \
    case BufferType::member:                                                                                           \
        return Make<cls>();
        VOR_EFFECT_KINDS(VOR_KIND)
#undef VOR_KIND
    default:
        // Each generated case returns, so the error line below is reached only for a value that
        // has no row.
        break;
    }
    // Logs the number, which works even for a value that has no enumerator. The failure is not
    // fatal here: the caller gets nullptr and has to test for it.
    log::Error("EffectFactory.Create : this type is not exist : " +
               std::to_string(static_cast<std::int32_t>(bufferType)));
    return nullptr;
}

// Uses the same rows as Create, so true means that Create has a class to build. It allocates
// nothing and writes no error line, which makes it the quiet way to test a number beforehand.
bool EffectFactory::IsKind(BufferType bufferType) {
    VOR_HOOK(&EffectFactory::IsKind, bufferType);
    switch (bufferType) {
#define VOR_KIND(member, cls)                                                                                          \
    case BufferType::member:                                                                                           \
        return true;
        VOR_EFFECT_KINDS(VOR_KIND)
#undef VOR_KIND
    default:
        return false;
    }
}

// Effects still listed from earlier are only unlinked here, not disposed. Disposing them is the
// work of Reset, which therefore belongs before the next Init.
void EffectFactory::Init(SkillManager* mgr) {
    VOR_HOOK(&EffectFactory::Init, mgr);
    skillManager = mgr;
    effectCaches().Clear();
}

// The manager goes first, so a notice sent through this class while the effects are being disposed
// stops at the null test and does not reach the scene root. The list is emptied last, because the
// walk needs its links. A second call finds the list empty and disposes nothing again.
void EffectFactory::Reset() {
    VOR_HOOK(&EffectFactory::Reset);
    skillManager = nullptr;
    EffectCache& caches = effectCaches();
    // The successor is read after Dispose has run, so the walk relies on Dispose leaving the
    // effect alive and linked.
    for (BaseEffect* effect = caches.front(); effect != nullptr; effect = EffectCache::next(effect)) {
        effect->Dispose();
    }
    caches.Clear();
}

// Records the effect in the list and sends no notice; number, action and param reach the scene
// root through NoticeAddEffect. Reporting a listed effect again keeps its place and the count.
void EffectFactory::AddEffect(BaseEffect* effect, std::int32_t number, BuffAction action, std::int32_t param) {
    VOR_HOOK(&EffectFactory::AddEffect, effect, number, action, param);
    effectCaches().Add(effect);
}

// Passes the values on unchanged and leaves the list alone. Without a manager, as after Reset, or
// without a scene root, the notice is dropped silently and is not kept for later.
void EffectFactory::NoticeAddEffect(BaseEffect* effect, std::int32_t number, BuffAction action, std::int32_t param) {
    VOR_HOOK(&EffectFactory::NoticeAddEffect, effect, number, action, param);
    // Fetched once into a local, so the test and the use see the same pointer.
    if (SkillManager* mgr = skillManager.get()) {
        if (ISceneRoot* gm = mgr->GM()) {
            gm->AddEffect(effect, number, action, param);
        }
    }
}

// Has to run before the effect is freed, because its neighbours in the list point straight at it.
// It needs no manager, so it also works after Reset, and it does nothing for an effect that has
// already left the list.
void EffectFactory::RemoveEffect(BaseEffect* effect) {
    VOR_HOOK(&EffectFactory::RemoveEffect, effect);
    effectCaches().Remove(effect);
}

// Tells the scene root only; taking the effect off the list is a separate call. The raw pointer is
// handed on, so the effect must still be alive. After Reset the notice goes nowhere.
void EffectFactory::NoticeRemoveEffect(BaseEffect* effect) {
    VOR_HOOK(&EffectFactory::NoticeRemoveEffect, effect);
    if (SkillManager* mgr = skillManager.get()) {
        if (ISceneRoot* gm = mgr->GM()) {
            gm->RemoveEffect(effect);
        }
    }
}

// The scene root makes the choice for the player. Callers have to be ready for SeedType::None,
// which is the answer whenever there is no manager or no scene root to ask.
SeedType EffectFactory::RandomSeedType(std::int64_t playerId) {
    VOR_HOOK(&EffectFactory::RandomSeedType, playerId);
    if (SkillManager* mgr = skillManager.get()) {
        if (ISceneRoot* gm = mgr->GM()) {
            return gm->RandomSeedType(playerId);
        }
    }
    return SeedType::None;
}

} // namespace vor
