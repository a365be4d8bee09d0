// Skill hit resolution: a released skill object touched a ship's hull, its shield, a drone or
// another skill object. The battle mode hears of every hit first; the client computes the
// damage only while it renders damage. Every formula runs in single precision in a fixed
// order, and the draws of the seeded streams come in a fixed order, so peers and the server
// reach the same bits.

#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/modes/HitMath.h"
#include "battle/modes/IProcesser.h"
#include "battle/rules/FightData.h"
#include "battle/rules/GameMathf.h"
#include "battle/rules/SkillData.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/rules/UnitTypeHelper.h"
#include "battle/units/effects/BufferTrigger.h"
#include "battle/units/effects/CharacterController.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/effects/TalentController.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/ShipViews.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/skills/AbstractSkill.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/Physics.h"
#include "platform/hook/Hook.h"

namespace vor {

using hits::Clamp01;
using hits::Min;
using hits::Trunc;

namespace {

// Turns the contact of a skill object with a target into whole-number damage and applies it. Each
// entry point rejects unusable input, then asks the current mode, whose answer is kept in taken; a
// true answer suppresses only the local life change, while effects and notices still run. The
// amounts then pass through a draw, a bullet scale, the shot's own boosts, the target's
// resistances where it has them, and one common factor. Draws from a seeded stream are shared
// state, so moving, adding or skipping one changes the results of later hits.
constexpr float kSpecialHintTime = 0.3f;
// Stored as DamagedPart when a shield is struck, in place of the code that hits::PartCode gives
// for a hull part.
constexpr std::int32_t kShieldPartCode = 1;

// The tests run left to right, so IsDead is asked only of a core that exists and still has its
// game object.
bool Live(const Core* core) {
    return core != nullptr && core->gameObject() != nullptr && !core->IsDead();
}

// The four raw amounts of a hit in their draw order: hot, kinetic, electric, real.
struct Raw {
    std::int32_t hot = 0;
    std::int32_t kinetic = 0;
    std::int32_t electric = 0;
    // Has no counterpart in Boosted, and the hot, kinetic and electric resistances do not reduce
    // it; after the bullet scale it goes straight to the common factor.
    std::int32_t real = 0;
};

// Each amount is drawn in a statement of its own, which pins the order. Swapping two of them would
// hand one damage kind the random value meant for another.
Raw Draw(const SkillData& d, float rate, float lifeSurplus, float energySurplus, SeedType seed) {
    const DaDcoefficientType kind = d.daDcoefficient();
    Raw r;
    r.hot = GameMathf::CalculateHurt(d.minHotDamage, d.maxHotDamage, rate, lifeSurplus, energySurplus, kind, seed);
    r.kinetic =
        GameMathf::CalculateHurt(d.minKineticDamage, d.maxKineticDamage, rate, lifeSurplus, energySurplus, kind, seed);
    r.electric = GameMathf::CalculateHurt(d.minElectricDamage, d.maxElectricDamage, rate, lifeSurplus, energySurplus,
                                          kind, seed);
    r.real = GameMathf::CalculateHurt(d.minRealDamage, d.maxRealDamage, rate, lifeSurplus, energySurplus, kind, seed);
    return r;
}

// The hot, kinetic and electric amounts raised by the shot's own hurt values.
struct Boosted {
    std::int32_t hot = 0;
    std::int32_t kinetic = 0;
    std::int32_t electric = 0;
};

Boosted Boost(const Raw& r, const SkillBufferProperties& b) {
    return {GameMathf::Calculate(r.hot, b.hotHurtRange, b.hotHurtPercent),
            GameMathf::Calculate(r.kinetic, b.kineticHurtRange, b.kineticHurtPercent),
            GameMathf::Calculate(r.electric, b.electHurtRange, b.electHurtPercent)};
}

float F(std::int32_t v) {
    return static_cast<float>(v);
}

// The shot's damage bonus, raised by its owner's and, against a weakened target, by the
// owner's bonus on low life.
float DamageBonus(AbstractSkill* skill, float targetLife) {
    float p = skill->BufferProperties()->allDamagePercent;
    const ShipCore* owner = skill->OwnerCore();
    if (owner != nullptr && owner->bufferProperties() != nullptr) {
        const BufferProperties& ob = *owner->bufferProperties();
        // The larger bonus counts, not the sum: 0.2 on the shot and 0.3 on the owner give 0.3.
        p = hits::Max(p, ob.allDamagePercent);
        // This one is added on top, so with a bonus of 0.3 and an extra 0.1 the result is 0.4. The
        // test is strict: a target at exactly half life gets no extra.
        if (targetLife < 0.5f && ob.enhancedDamageToLessLife > 0.0f) {
            p += ob.enhancedDamageToLessLife;
        }
    }
    return p;
}

// False for a null attacker too, so callers may dereference the attacker once this has returned
// true.
bool Normal(const Core* attacker) {
    return attacker != nullptr && !attacker->IsCustom();
}

// Talent and character are both optional on a core, and these two helpers skip a missing one; the
// ship itself must not be null.
void OnceTalent(Core* ship, TalentOccasion occasion) {
    if (ship->Talent() != nullptr) {
        ship->Talent()->Once(occasion, {}, nullptr);
    }
}

// The trait receives the other side of the hit in value.ship, not the ship that owns the trait.
void OnceTrait(Core* ship, CharacterTrigger trigger, Core* target) {
    if (ship->Character() != nullptr) {
        CharacterValue value;
        value.ship = target;
        ship->Character()->Once(trigger, {}, value, {});
    }
}

// The blow that would kill is stopped when the target's talent fires on it.
bool DeadBefore(Core* target, std::int32_t total) {
    // The total is handed over as text and is not compared with the remaining life here, so the
    // talent is asked on each resolved hull hit and has to judge for itself whether the blow would
    // kill.
    return target->Talent() != nullptr &&
           target->Talent()->TryOnce(TalentOccasion::DeadBefore, hits::TotalText(total).View(), nullptr);
}

// The attacker's side of a landed hit: part codes, crit, last target, traits and talent.
void AttackerHooks(Core* attacker, Core* target, std::int32_t partCode, bool crit, std::int32_t total, std::int32_t hot,
                   std::int32_t electric, std::int32_t kinetic) {
    // The fields are written before the triggers below, so a trait or talent that reads them from
    // either core finds this hit and not the one before.
    target->DamagedPart = partCode;
    attacker->DamagedPart = partCode;
    // A crit that ends in no damage is not recorded as a crit.
    attacker->DamagedCrit = crit && total > 0;
    attacker->SetLastAttackedTarget(target);
    hits::TriggerWithSplit(attacker, CharacterTrigger::DamageBefore, total >= 1, hot, electric, kinetic);
    OnceTrait(attacker, CharacterTrigger::Hit, target);
    OnceTalent(attacker, TalentOccasion::Hit);
}

// Part factor of a hull hit: the part's resistance, and the bonus against a wrecked part.
float PartFactor(Core* target, SpaceshipPart part, const SkillData& d, float f) {
    const SpaceshipData& t = *target->Data();
    const bool wreckBonus = UnitTypeHelper::Any(d.particularMask(), UnitType::Special_beDamaged);
    // The resistance is subtracted from the sum of bonuses and is not a multiplier of its own.
    // With f at 0.25 and a resistance of 0.5 the result is -0.25, which the caller turns into a
    // multiplier of 0.75; a wrecked part with an extra of 0.25 brings it back to 1.
    auto apply = [&](float resis, std::int32_t life) {
        if (resis > 0.0f && target->Hint() != nullptr) {
            target->Hint()->ActiveSpecial(SpecialEffectID::buff_effect_fangyu, kSpecialHintTime);
        }
        f -= resis;
        if (life <= 0 && wreckBonus) {
            f += d.extraDamagePercent;
        }
    };
    switch (part) {
    case SpaceshipPart::Bow:
        apply(t.bowDamageResis, t.curBowLife);
        break;
    case SpaceshipPart::Poop:
        apply(t.poopDamageResis, t.curPoopLife);
        break;
    // Both wings share one resistance value, but each has its own remaining life, so the bonus for
    // a wrecked part can hold for one wing and not for the other.
    case SpaceshipPart::LeftWing:
        apply(t.wingDamageResis, t.curLeftWingLife);
        break;
    case SpaceshipPart::RightWing:
        apply(t.wingDamageResis, t.curRightWingLife);
        break;
    // Other parts have no resistance or wreck bonus here, so f goes back unchanged.
    default:
        break;
    }
    return f;
}

} // namespace

// Null is an ordinary result, for a missing skill or when AttackerOf yields none; the two backstab
// methods below accept it, so their caller need not test.
Core* GameProxy::GetCoreBySkill(AbstractSkill* skill) {
    VOR_HOOK(&GameProxy::GetCoreBySkill, this, skill);
    return skill != nullptr ? hits::AttackerOf(skill->OwnerCore()) : nullptr;
}

SpaceshipPart GameProxy::CalHipPartForBackstab(Core* backstabCore, SpaceshipPart part, Core* beAttack,
                                               engine::Vector3 point) {
    VOR_HOOK(&GameProxy::CalHipPartForBackstab, this, backstabCore, part, beAttack, point);
    // A hit already on the Poop needs no change, and without a positive rise the reclassification
    // would gain nothing. The negated comparison also sends a NaN rise down this path.
    if (backstabCore == nullptr || part == SpaceshipPart::Poop || backstabCore->Properties() == nullptr ||
        !(backstabCore->Properties()->PoopDamageRise() > 0.0f) || beAttack == nullptr) {
        return part;
    }
    const engine::Transform* t = beAttack->transform();
    const engine::Vector3 fwd = t->forward().normalized();
    const engine::Vector3 dir = (point - t->position()).normalized();
    // The dot product of two unit vectors is the cosine of the angle between them: 1 straight
    // ahead of the target, 0 beside it, -1 straight behind. BackstabAngleValue is therefore
    // compared as a cosine, not as degrees; at -0.5, a point with -0.8 becomes Poop and one with
    // -0.25 keeps its part.
    return engine::Vector3::Dot(fwd, dir) < backstabCore->Properties()->BackstabAngleValue() ? SpaceshipPart::Poop
                                                                                             : part;
}

float GameProxy::CalBackstabDamage(float factor, Core* backstabCore, SpaceshipPart part) {
    VOR_HOOK(&GameProxy::CalBackstabDamage, this, factor, backstabCore, part);
    if (part != SpaceshipPart::Poop || backstabCore == nullptr || backstabCore->Properties() == nullptr) {
        return factor;
    }
    const float rise = backstabCore->Properties()->PoopDamageRise();
    // The rise is a share on top of the full factor: a factor of 2 with a rise of 0.5 becomes 3.
    // It covers direct Poop hits as well as those reclassified by CalHipPartForBackstab.
    return rise > 0.0f ? factor * (rise + 1.0f) : factor;
}

void GameProxy::DamageScaledByBulletNum(float scale, std::int32_t& hot, std::int32_t& kinetic, std::int32_t& electric,
                                        std::int32_t& real) {
    VOR_HOOK(&GameProxy::DamageScaledByBulletNum, this, scale, hot, kinetic, electric, real);
    GameManager* gm = Manager();
    // Without a manager, or with the limit switched off, the amounts stay as drawn, whatever the
    // scale is.
    if (gm == nullptr || !gm->IsOpenBulletMaxNumLimit()) {
        return;
    }
    // Each amount is made whole again before the shot's boosts are applied, so scaling later would
    // round differently. A hot amount of 8 at a scale of 0.5 becomes 4.
    hot = Trunc(F(hot) * scale);
    kinetic = Trunc(F(kinetic) * scale);
    electric = Trunc(F(electric) * scale);
    real = Trunc(F(real) * scale);
}

bool GameProxy::NoticeDamageSpaceship(Core* beAttack, engine::Collider* collider, AbstractSkill* skill, float distance,
                                      engine::Vector3 point) {
    VOR_HOOK(&GameProxy::NoticeDamageSpaceship, this, beAttack, collider, skill, distance, point);
    if (!Live(beAttack) || beAttack->Data() == nullptr || skill == nullptr || skill->Data() == nullptr) {
        return false;
    }
    const SkillData& d = *skill->Data();
    const SkillBufferProperties& sb = *skill->BufferProperties();
    Core* backstab = GetCoreBySkill(skill);
    SpaceshipPart part = beAttack->GetSpaceshipPart(collider != nullptr ? collider->gameObject() : nullptr);
    // The part is settled before the mode is asked, so the mode and the local formula work with
    // the same one.
    part = CalHipPartForBackstab(backstab, part, beAttack, point);
    const bool taken = m_currentProcesser != nullptr && m_currentProcesser->RequestDamageSpaceship(
                                                            beAttack, static_cast<std::int32_t>(part), skill, distance);
    GameManager* gm = Manager();
    // The skill's effect is applied but no roll is made, so this path takes nothing from the
    // skill's stream. A missing manager counts as rendering by the client and falls through to the
    // calculation.
    if (gm != nullptr && !gm->IsRenderingDamageByClient()) {
        beAttack->ApplyEffect(skill);
        return true;
    }
    SpaceshipData& t = *beAttack->Data();
    const BufferProperties& tb = hits::Buffs(beAttack);
    const float partCrit = beAttack->GetBruiseDegree(part) ? t.partCrit : 0.0f;
    // The mask may match the ship's sub type or the part number shifted by 50. Either is enough,
    // and matching both does not double the bonus.
    const bool typed = UnitTypeHelper::Any(d.particularMask(), t.subType) ||
                       UnitTypeHelper::Any(d.particularMask(), 50 + static_cast<std::int32_t>(part));
    const float b = typed ? d.extraDamagePercent : 0.0f;

    const float hitChance = GameMathf::Calculate(d.hitRate, sb.hitRateRange, sb.hitRatePercent) + d.extraHitRate;
    const float evasion = GameMathf::CalculateLimit(t.evasive, tb.evasiveRange, tb.evasivePercent, t.evasiveMax);
    const bool hit = GameMathf::CalculateHit(hitChance, evasion, skill->SeedType);
    // The raised rate is capped by critAddMax first, then the resistance, under a cap of its own,
    // is taken off, and the rest is held between 0 and critMax. For example, crit 0.2, part 0.1,
    // range 0.05 and percent 0.5 add up to 0.45; a resistance of 0.15 leaves 0.3.
    const float critRate =
        Min(d.critMax, hits::Max(0.0f, Min(d.critAddMax, d.crit + partCrit + sb.critRange + d.crit * sb.critPercent) -
                                           Min(t.critResistAddMax, t.critResis)));
    // This roll is given SeedType::None, while the hit roll and the amounts are given the skill's
    // seed; passing the skill's seed here would add a draw between them.
    const bool crit = GameMathf::CalculateCrit(critRate, SeedType::None);
    const float energySurplus = Clamp01(beAttack->EnergyPercent());
    const float lifeSurplus = Clamp01(beAttack->HpPercent());
    const float rate = GameMathf::CalculateDecayRate(distance, F(d.maxShootRange));
    // The amounts are drawn even when the hit roll failed. Returning on a miss before this line
    // would leave the stream in another position for the next hit.
    Raw raw = Draw(d, rate, lifeSurplus, energySurplus, skill->SeedType);
    DamageScaledByBulletNum(skill->damageScaleFactor, raw.hot, raw.kinetic, raw.electric, raw.real);

    Core* attacker = hits::AttackerOf(skill->OwnerCore());
    if (!hit) {
        // A target in transition shows no miss, fires no Miss talent and leaves the attacker's
        // last target as it was. In each case a miss returns before the skill's effect is applied.
        if (beAttack->Properties() == nullptr || !beAttack->Properties()->isTransitioning) {
            onRenderingMiss(beAttack->ShipKey(), beAttack->transform()->position());
            if (Normal(attacker)) {
                attacker->SetLastAttackedTarget(beAttack);
                OnceTalent(beAttack, TalentOccasion::Miss);
            }
        }
        return false;
    }

    // The type bonus and both strengthen values are added together before the part's resistance
    // comes off, so they share one bracket in the factor below.
    const float f = PartFactor(beAttack, part, d, b + d.GetPartStrengthen(t.subType) + d.GetPartStrengthen(part));
    const Boosted boosted = Boost(raw, sb);
    const float hotRes = GameMathf::CalculateLimit01(t.hotResis, tb.hotResisRange, tb.hotResisPercent, t.hotResisMax);
    const float eleRes =
        GameMathf::CalculateLimit01(t.eleResis, tb.electResisRange, tb.electResisPercent, t.eleResisMax);
    const float kinRes =
        GameMathf::CalculateLimit01(t.kineticResis, tb.kineticResisRange, tb.kineticResisPercent, t.kinecticResisMax);
    // The target's crit resistance enters as a negative percent, so it lowers the crit multiplier;
    // a hit that is no crit ignores it.
    const float critMul =
        crit ? GameMathf::CalculateLimit(d.critDamage, sb.critDamageRange, -tb.critDamageResisPercent, d.critDamageMax)
             : 1.0f;
    const float p = DamageBonus(skill, lifeSurplus);
    // Bonuses within a bracket add up and the brackets multiply. With otherDamagePercent 1, f at
    // 0.5, p at 1 and no suffer bonus, the factor is 1.5 times 2, which is 3.
    float factor = d.otherDamagePercent * (f + 1.0f) * (p + 1.0f) * (tb.sufferAllDamagePercent + 1.0f);
    factor = CalBackstabDamage(factor, backstab, part);
    factor = factor * (critMul * skill->Cardinal());

    // The clamp keeps the share that passes between 0 and 1. For example, 100 boosted at a
    // resistance of 0.25 leaves 75, and a factor of 2 makes it 150.
    std::int32_t hot = Trunc(F(boosted.hot) * Clamp01(1.0f - hotRes) * factor);
    std::int32_t electric = Trunc(factor * (F(boosted.electric) * Clamp01(1.0f - eleRes)));
    std::int32_t kinetic = Trunc(factor * (F(boosted.kinetic) * Clamp01(1.0f - kinRes)));
    std::int32_t real = Trunc(F(raw.real) * factor);
    // Counts towards the total but is not part of the split given to traits, sharing and
    // statistics, so the separate kinds need not add up to the total.
    const std::int32_t perSecond = Trunc(factor * F(d.damagePerSecondNum));
    const std::int32_t sum = std::max(0, hits::Sum(hot, electric, kinetic, real, perSecond));
    // The sum is already floored at zero and whole when the last two bonuses multiply it: 100 with
    // 0.5 and 0.5 gives 225.
    std::int32_t total = Trunc(F(sum) * (sb.rageAllDamagePercent + 1.0f) * (d.shipExtraDamagePercent + 1.0f));
    if (skill->IsPenetrateDamage) {
        total = Trunc(F(total) * (1.0f - t.penetrateDamageReducePercent));
    }

    const bool normal = Normal(attacker);
    if (normal) {
        // The attacker's hooks see the total before the cap, the sharing and the target's
        // DeadBefore talent, so it can be higher than the damage applied.
        AttackerHooks(attacker, beAttack, hits::PartCode(part), crit, total, hot, electric, kinetic);
    }
    // A cap of zero or less means no cap. With maxHp 1000 and a cap of 0.25, a total of 400
    // becomes 250 and ApplyAttack is told so; a total of 200 stays and is reported as uncapped.
    if (t.allDamagePercentMax > 0.0f && total > 0) {
        const std::int32_t capped = std::min(total, Trunc(F(t.maxHp) * t.allDamagePercentMax));
        beAttack->ApplyAttack(skill->OwnerCore(), capped < total);
        total = capped;
    } else {
        beAttack->ApplyAttack(skill->OwnerCore(), false);
    }
    // At -1 or below, the suffer bracket of the factor is zero or negative, so the buff itself
    // removes the damage. A total that is zero for another reason shows no immunity.
    if (total < 1 && tb.sufferAllDamagePercent <= -1.0f && normal) {
        onRenderingImmunity(beAttack->ShipKey(), beAttack->transform()->position());
    }
    // Sharing comes after the cap and before the DeadBefore talent, so it is given the capped
    // total even if the blow is then stopped.
    if (attacker != nullptr && tb.averageRange > 0.0f) {
        hits::ShareDamage(beAttack, attacker, part, hot, electric, kinetic, real, total);
    }
    // Only the total is cleared. The steps below still run, so a stopped blow counts as a hit with
    // no damage.
    if (DeadBefore(beAttack, total)) {
        total = 0;
    }
    if (!taken) {
        // Read before ApplyDamage changes it, because the mode is told the life before the blow
        // along with the total.
        const std::int32_t hpBefore = t.curHp();
        beAttack->ApplyDamage(total, part);
        onShipDeathBattleLog(beAttack, skill->OwnerCore());
        if (m_currentProcesser != nullptr) {
            m_currentProcesser->RequestLocalDamage(beAttack->Index(), beAttack, 1, total,
                                                   static_cast<std::int32_t>(part), attacker, -1, hpBefore);
        }
    }
    if (normal) {
        // Uses the final total, so a crit stopped by the talent is not marked on the target,
        // although the attacker's flag was set from the earlier total.
        beAttack->BeDamageCrit = crit && total > 0;
        hits::TriggerWithSplit(beAttack, CharacterTrigger::DamageAfter, total >= 1, hot, electric, kinetic);
        OnceTalent(beAttack, TalentOccasion::BeHit);
        // The holder is optional. Clearing comes after the BeHit talent has run, so the talent
        // still finds those buffs in place.
        if (BufferTrigger* holder = beAttack->GetBufferTrigger(false)) {
            holder->ClearSpecialBuffer(1, -1, BuffAction::Talent, -1);
        }
    }
    beAttack->ApplyEffect(skill);
    onStatisticsDamage(total, real, hot, electric, kinetic, crit, attacker);
    onRenderingDamage(crit, d.deviceType(), total, beAttack->ShipKey(), beAttack->transform()->position());
    return true;
}

bool GameProxy::NoticeDamageDefender(Core* beAttack, engine::Collider* collider, AbstractSkill* skill, float distance,
                                     engine::Vector3 point) {
    VOR_HOOK(&GameProxy::NoticeDamageDefender, this, beAttack, collider, skill, distance, point);
    // The shield record and the defense controller are both dereferenced below, so a ship lacking
    // either is turned away before the mode is asked.
    if (!Live(beAttack) || beAttack->Data() == nullptr || beAttack->Data()->shield == nullptr ||
        beAttack->Defense() == nullptr || skill == nullptr) {
        return false;
    }
    const bool taken =
        m_currentProcesser != nullptr && m_currentProcesser->RequestDamageDefender(beAttack, skill, point);
    GameManager* gm = Manager();
    if (gm != nullptr && !gm->IsRenderingDamageByClient()) {
        beAttack->ApplyEffect(skill);
        return true;
    }
    VOR_FAIL_NULL_V(skill->Data(), false);
    const SkillData& d = *skill->Data();
    const SkillBufferProperties& sb = *skill->BufferProperties();
    const ShieldData& shield = *beAttack->Data()->shield;
    DefenseController& defense = *beAttack->Defense();

    const float rate = GameMathf::CalculateDecayRate(distance, F(d.maxShootRange));
    const float c = UnitTypeHelper::Any(d.particularMask(), UnitType::Shield) ? d.extraDamagePercent : 0.0f;
    const float s = d.GetPartStrengthen(static_cast<std::int32_t>(UnitType::Shield));
    // The controller gives its life as a percentage, so 50 becomes 0.5. The energy share passed to
    // the draw is a constant zero.
    const float lifeSurplus = Clamp01(F(defense.GetCurHpPrec()) / 100.0f);
    Raw raw = Draw(d, rate, lifeSurplus, 0.0f, skill->SeedType);
    DamageScaledByBulletNum(skill->damageScaleFactor, raw.hot, raw.kinetic, raw.electric, raw.real);
    const Boosted boosted = Boost(raw, sb);
    const float critRate = GameMathf::CalculateLimit(d.crit, sb.critRange, sb.critPercent, d.critMax);
    // There is no hit roll against a shield, and the crit is rolled after the amounts, the reverse
    // of the hull's order. Both use the skill's seed, so swapping them would change both results.
    const bool crit = GameMathf::CalculateCrit(critRate, skill->SeedType);
    const float critMul = crit ? Min(d.critDamage + sb.critDamageRange, d.critDamageMax) : 1.0f;
    // The bonus on low life looks at the ship's own life, not at what is left of the shield.
    const float p = DamageBonus(skill, beAttack->HpPercent());
    const float factor = d.otherDamagePercent * (c + s + 1.0f) * (critMul * skill->Cardinal()) * (p + 1.0f);

    // The shield's resistances are used as they stand, without range, percent or cap from buffs.
    // The clamp makes a value above 1 block the kind completely and keeps a negative one from
    // raising the damage.
    std::int32_t hot = Trunc(factor * (F(boosted.hot) * Clamp01(1.0f - shield.hotResisPercent)));
    std::int32_t electric = Trunc(factor * (F(boosted.electric) * Clamp01(1.0f - shield.eleResisPercent)));
    std::int32_t kinetic = Trunc(factor * (F(boosted.kinetic) * Clamp01(1.0f - shield.kineticResisPercent)));
    std::int32_t real = Trunc(F(raw.real) * factor);
    const float base = F(hits::Sum(hot, electric, kinetic, real, Trunc(factor * F(d.damagePerSecondNum)))) *
                       (sb.rageAllDamagePercent + 1.0f) * (d.sheildExtraDamagePercent + 1.0f);
    // The penetration cut works on the already whole amount, and its result is made whole once
    // more.
    std::int32_t total = skill->IsPenetrateDamage
                             ? Trunc(F(Trunc(base)) * (1.0f - defense.PenetrateDamageReducePercent()))
                             : Trunc(base);

    Core* attacker = hits::AttackerOf(skill->OwnerCore());
    if (Normal(attacker)) {
        AttackerHooks(attacker, beAttack, kShieldPartCode, crit, total, hot, electric, kinetic);
    }
    if (attacker != nullptr && hits::Buffs(beAttack).averageRange > 0.0f) {
        hits::ShareDamage(beAttack, attacker, SpaceshipPart::Core, hot, electric, kinetic, real, total);
    }
    // A negative total would heal the shield.
    total = std::max(0, total);
    if (!taken) {
        // Taken before ApplyDamage, since the mode is told the shield's earlier life.
        const std::int32_t shieldHpBefore = defense.GetCurHp();
        defense.ApplyDamage(total);
        if (m_currentProcesser != nullptr) {
            m_currentProcesser->RequestLocalShieldDamage(beAttack->Index(), beAttack, 1, total, 0, shieldHpBefore);
        }
    }
    // The hooks above set this too, but they are skipped for a custom or missing attacker, so this
    // line covers those hits.
    beAttack->DamagedPart = kShieldPartCode;
    OnceTalent(beAttack, TalentOccasion::BeHit);
    defense.ApplyHit(point);
    beAttack->ApplyEffect(skill);
    // The notice is tied to the collider struck, or to 0 when there is none, and is placed at the
    // contact point, not at the ship's position.
    onRenderingDamage(d.type(), total, collider != nullptr ? collider->GetInstanceID() : 0, point);
    return false;
}

bool GameProxy::NoticeDamageUav(UAVCore* beAttack, AbstractSkill* skill, float distance) {
    VOR_HOOK(&GameProxy::NoticeDamageUav, this, beAttack, skill, distance);
    if (beAttack == nullptr || beAttack->IsDead() || beAttack->Data() == nullptr || skill == nullptr ||
        skill->Data() == nullptr) {
        return false;
    }
    const bool taken = m_currentProcesser != nullptr && m_currentProcesser->RequestDamageUav(beAttack, skill);
    GameManager* gm = Manager();
    if (gm != nullptr && !gm->IsRenderingDamageByClient()) {
        beAttack->ApplyEffect(skill);
        return true;
    }
    const SkillData& d = *skill->Data();
    const SkillBufferProperties& sb = *skill->BufferProperties();
    UavData& u = *beAttack->Data();
    const BufferProperties& ub = hits::Buffs(beAttack);
    // A drone hit takes its crit range and percent from the owner's buffs, while hit rate, boosts
    // and crit damage come from the shot's own properties.
    const BufferProperties& ob = hits::Buffs(skill->OwnerCore());

    const float b = UnitTypeHelper::Any(d.particularMask(), u.subType) ? d.extraDamagePercent : 0.0f;
    const float hitChance = GameMathf::Calculate(d.hitRate, sb.hitRateRange, sb.hitRatePercent) + d.extraHitRate;
    const float evasion = GameMathf::Calculate(u.evasive, ub.evasiveRange, ub.evasivePercent);
    const bool hit = GameMathf::CalculateHit(hitChance, evasion, skill->SeedType);
    const float critRate = GameMathf::CalculateLimit(d.crit, ob.critRange, ob.critPercent, d.critMax);
    const bool crit = GameMathf::CalculateCrit(critRate, skill->SeedType);
    const float energySurplus = Clamp01(hits::Fraction(u.curEnergy, u.maxEnergy));
    const float lifeSurplus = Clamp01(hits::Fraction(u.curHp, u.maxHp));
    const float rate = GameMathf::CalculateDecayRate(distance, F(d.maxShootRange));
    Raw raw = Draw(d, rate, lifeSurplus, energySurplus, skill->SeedType);
    DamageScaledByBulletNum(skill->damageScaleFactor, raw.hot, raw.kinetic, raw.electric, raw.real);
    // Hit, crit and the amounts have been drawn by now, so a miss uses up the same draws as a hit.
    // It ends here with no notice, talent or skill effect.
    if (!hit) {
        return false;
    }

    const float s = d.GetPartStrengthen(u.subType);
    const Boosted boosted = Boost(raw, sb);
    const float hotRes = GameMathf::Calculate01(u.hotResis, ub.hotResisRange, ub.hotResisPercent);
    const float eleRes = GameMathf::Calculate01(u.eleResis, ub.electResisRange, ub.electResisPercent);
    const float kinRes = GameMathf::Calculate01(u.kineticResis, ub.kineticResisRange, ub.kineticResisPercent);
    const float critMul =
        crit ? GameMathf::CalculateLimit(d.critDamage, sb.critDamageRange, -ub.critDamageResisPercent, d.critDamageMax)
             : 1.0f;
    // Only the shot's own damage bonus counts: the owner's bonus and the extra on low life, which
    // DamageBonus adds for hulls and shields, play no part.
    const float factor =
        critMul * skill->Cardinal() *
        (d.otherDamagePercent * (b + s + 1.0f) * (sb.allDamagePercent + 1.0f) * (ub.sufferAllDamagePercent + 1.0f));
    const std::int32_t sum = hits::Sum(Trunc(F(boosted.hot) * Clamp01(1.0f - hotRes) * factor),
                                       Trunc(F(boosted.electric) * Clamp01(1.0f - eleRes) * factor),
                                       Trunc(factor * (F(boosted.kinetic) * Clamp01(1.0f - kinRes))),
                                       Trunc(factor * F(raw.real)), Trunc(F(d.damagePerSecondNum) * factor));
    // A negative total would heal the drone.
    const std::int32_t total = std::max(0, Trunc(F(sum) * (sb.rageAllDamagePercent + 1.0f)));
    if (!taken) {
        const std::int32_t hpBefore = u.curHp;
        beAttack->ApplyDamage(total);
        if (m_currentProcesser != nullptr) {
            // The mode gets null in place of a ship core and 2 where the hull and shield calls
            // pass 1; the drone's life is the value from before the blow.
            m_currentProcesser->RequestLocalDamage(beAttack->Index(), nullptr, 2, total, 0,
                                                   hits::AttackerOf(skill->OwnerCore()), -1, hpBefore);
        }
    }
    beAttack->ApplyEffect(skill);
    onRenderingDamage(crit, d.deviceType(), total, beAttack->GetInstanceID(), beAttack->transform()->position());
    return false;
}

bool GameProxy::NoticeDamageSkill(AbstractSkill* beAttack, engine::Collider* collider, AbstractSkill* skill,
                                  float distance, engine::Vector3 point) {
    VOR_HOOK(&GameProxy::NoticeDamageSkill, this, beAttack, collider, skill, distance, point);
    if (beAttack == nullptr || beAttack->IsDead() || skill == nullptr || skill->Data() == nullptr) {
        return false;
    }
    // There is no check on client rendering in this method, so the amounts are drawn and the
    // effect applied whatever the manager says.
    const bool taken = m_currentProcesser != nullptr && m_currentProcesser->RequestDamageSkill(beAttack, skill);
    const SkillData& d = *skill->Data();
    const SkillBufferProperties& sb = *skill->BufferProperties();
    // A target without data has type 0 for both the mask test and the strengthen lookup.
    const std::int32_t targetType = beAttack->Data() != nullptr ? beAttack->Data()->targetType : 0;

    const float rate = GameMathf::CalculateDecayRate(distance, F(d.maxShootRange));
    const float b = UnitTypeHelper::Any(d.particularMask(), targetType) ? d.extraDamagePercent : 0.0f;
    const float strengthen = d.GetPartStrengthen(targetType);
    // Life and energy shares are zero, and SeedType::None is used here and for the crit, so the
    // skill's seed is not passed to these rolls.
    Raw raw = Draw(d, rate, 0.0f, 0.0f, SeedType::None);
    DamageScaledByBulletNum(skill->damageScaleFactor, raw.hot, raw.kinetic, raw.electric, raw.real);
    const Boosted boosted = Boost(raw, sb);
    const bool crit = GameMathf::CalculateCrit(Min(d.crit, d.critMax), SeedType::None);
    const float critMul = crit ? Min(d.critDamage, d.critDamageMax) : 1.0f;
    // The struck skill object brings no resistance, evasion or suffer bonus; the whole factor
    // comes from the attacking skill.
    const float factor =
        d.otherDamagePercent * (b + strengthen + 1.0f) * (critMul * skill->Cardinal()) * (sb.allDamagePercent + 1.0f);
    const std::int32_t total =
        std::max(0, hits::Sum(Trunc(factor * F(boosted.electric)), Trunc(F(boosted.hot) * factor),
                              Trunc(factor * F(boosted.kinetic)), Trunc(factor * F(raw.real)),
                              Trunc(factor * F(d.damagePerSecondNum))));
    if (!taken) {
        // The rage bonus is applied to the floored whole total and only here, so it has no bearing
        // when the mode has taken the hit.
        beAttack->ApplyDamage(std::max(0, Trunc(F(total) * (sb.rageAllDamagePercent + 1.0f))));
    }
    beAttack->ApplyEffect(skill);
    return true;
}

} // namespace vor
