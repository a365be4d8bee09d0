// Damage that no skill hit computed here: periodic buff damage, the shares of a shared hit and
// the server's damage notices; and the feedback every damage path shares: the statistics of
// the battle record and the numbers and marks over the units.

#include <cmath>

#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/modes/HitMath.h"
#include "battle/modes/IProcesser.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightMessage.h"
#include "battle/rules/GameMathf.h"
#include "battle/rules/SkillData.h"
#include "battle/rules/SkillTypeHelper.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/effects/BaseEffect.h"
#include "battle/units/effects/BufferTrigger.h"
#include "battle/units/effects/CharacterController.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/effects/TalentController.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/RadarController.h"
#include "battle/units/ships/ShipExtensions.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/skills/AbstractSkill.h"
#include "messages/AllRecords.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"

namespace vor {

using hits::Clamp01;
using hits::Trunc;

namespace hits {

// Resolves through Owner() first, so a unit owned by a ship yields that ship. The type is tested
// before the static_cast, and a null owner, a missing ship or another unit type gives null.
Core* AttackerOf(const ShipCore* owner) {
    if (owner == nullptr) {
        return nullptr;
    }
    ShipCore* ship = const_cast<ShipCore*>(owner)->Owner();
    return ship != nullptr && ship->Type() == CoreType::Ship ? static_cast<Core*>(ship) : nullptr;
}

// Splits a hit evenly between the target and the allies its radar finds within averageRange. The
// amounts are references: the caller keeps the reduced values as the target's own share, while the
// allies are hit from here. Without a radar the amounts stay whole.
void ShareDamage(Core* target, Core* attacker, SpaceshipPart part, std::int32_t& hot, std::int32_t& electric,
                 std::int32_t& kinetic, std::int32_t& real, std::int32_t& total) {
    if (target->Radar() == nullptr) {
        return;
    }
    const std::vector<Core*> allies = target->Radar()->GetUnitArmByRange(Buffs(target).averageRange);
    // The extra one is the target's share, and it also keeps the divisor above zero when no ally
    // is found.
    const std::int32_t n = static_cast<std::int32_t>(allies.size()) + 1;
    // Integer division drops the remainder, and every amount is divided on its own. With two
    // allies, a total of 100 made of hot 50 and electric 50 becomes 33, 16 and 16, so the parts
    // need not add up to the total.
    total /= n;
    electric /= n;
    kinetic /= n;
    real /= n;
    hot /= n;
    for (Core* ally : allies) {
        // AverageDamage doesn't call ShareDamage, so an ally's share is not split again even if
        // that ally has an averageRange of its own.
        GameProxy::Instance().AverageDamage(ally, attacker, part, hot, electric, kinetic, real, total);
    }
}

// Fires a character trigger, handing over the damage split when there is damage. A ship without a
// character controller is skipped; without damage, value.damage keeps its default.
void TriggerWithSplit(Core* ship, CharacterTrigger type, bool hasDamage, std::int32_t hot, std::int32_t electric,
                      std::int32_t kinetic) {
    if (ship->Character() == nullptr) {
        return;
    }
    CharacterValue value;
    if (hasDamage) {
        // The array is shared by all calls and value.damage merely points at it, so the next
        // trigger with damage overwrites what a kept pointer sees. The order is hot, electric,
        // kinetic.
        GameProxy::staticDamageArray = {hot, electric, kinetic};
        value.damage = &GameProxy::staticDamageArray;
    }
    ship->Character()->Once(type, {}, value, {});
}

} // namespace hits

namespace {

float F(std::int32_t v) {
    return static_cast<float>(v);
}

// Tells whether an attacker takes part in triggers and talents. A null attacker fails as well, so
// callers may dereference it after a true result.
bool Normal(const Core* attacker) {
    return attacker != nullptr && !attacker->IsCustom();
}

void OnceTalent(Core* ship, TalentOccasion occasion) {
    if (ship->Talent() != nullptr) {
        ship->Talent()->Once(occasion, {}, nullptr);
    }
}

// Offers the coming damage to the target's DeadBefore talent. True means the talent answered, and
// the callers then set the total to zero. The temporary text lives until the whole expression
// ends, so its view stays valid during the call.
bool DeadBefore(Core* ship, std::int32_t total) {
    return ship->Talent() != nullptr &&
           ship->Talent()->TryOnce(TalentOccasion::DeadBefore, hits::TotalText(total).View(), nullptr);
}

// Unlike AttackerOf, this looks at the unit itself and not at its owner, so a unit that is not a
// ship gives null.
Core* AsShip(ShipCore* unit) {
    return unit != nullptr && unit->Type() == CoreType::Ship ? static_cast<Core*>(unit) : nullptr;
}

engine::Vector3 PositionOf(const engine::Component* unit) {
    return unit->transform()->position();
}

// The cap of one blow: at most the share of the maximum hit points the target allows.
std::int32_t Cap(Core* ship, ShipCore* attacker, std::int32_t total) {
    const SpaceshipData& d = *ship->Data();
    // A share of zero or less means no cap. With maxHp 1000 and a share of 0.25, a blow of 400 is
    // cut to 250.
    if (d.allDamagePercentMax > 0.0f) {
        const std::int32_t capped = std::min(total, Trunc(F(d.maxHp) * d.allDamagePercentMax));
        // The flag says whether the blow was really cut: a total of exactly 250 against a cap of
        // 250 reports false. ApplyAttack is called on the uncapped path too, so the target learns
        // of the attack either way.
        ship->ApplyAttack(attacker, capped < total);
        return capped;
    }
    ship->ApplyAttack(attacker, false);
    return total;
}

} // namespace

// Periodic damage on a ship: resistances, sharing, the DeadBefore talent, hit points, trigger,
// statistics and the number on screen, in that order. Nothing happens outside a running battle or
// for a target that is null, dead or without data.
void GameProxy::LogicRequestEffectDamageSpaceship(BaseEffect* effect, Core* beAttack, float hotValue, float electValue,
                                                  float kineticValue, bool isPercent) {
    VOR_HOOK(&GameProxy::LogicRequestEffectDamageSpaceship, this, effect, beAttack, hotValue, electValue, kineticValue,
             isPercent);
    if (!m_isGaming || beAttack == nullptr || beAttack->IsDead() || beAttack->Data() == nullptr) {
        return;
    }
    // The processer is asked before anything is computed. If it takes the request, hit points are
    // left alone here, but sharing, the talent, the trigger and the statistics still run.
    const bool taken =
        m_currentProcesser != nullptr && m_currentProcesser->RequestEffectDamageSpaceship(effect, beAttack);
    const SpaceshipData& data = *beAttack->Data();
    const BufferProperties& buffs = hits::Buffs(beAttack);
    const float hotRes = GameMathf::Calculate01(data.hotResis, buffs.hotResisRange, buffs.hotResisPercent);
    const float eleRes = GameMathf::Calculate01(data.eleResis, buffs.electResisRange, buffs.electResisPercent);
    const float kinRes = GameMathf::Calculate01(data.kineticResis, buffs.kineticResisRange, buffs.kineticResisPercent);
    const float suffer = buffs.ImmuneDeath ? buffs.sufferAllDamagePercent + 1.0f : 1.0f;
    const float maxHp = F(data.maxHp);
    float h = 0.0f;
    float e = 0.0f;
    float k = 0.0f;
    if (isPercent) {
        // In percent mode the values are fractions of maximum hit points: maxHp 2000 with hotValue
        // 0.25 and a hot resistance of 0.5 gives 2000 * 0.25 * 0.5 = 250.
        h = maxHp * hotValue * Clamp01(1.0f - hotRes);
        e = Clamp01(1.0f - eleRes) * (maxHp * electValue);
        k = maxHp * kineticValue;
    } else {
        // Flat values are floored before the resistance applies, so 10.9 at a resistance of 0.5
        // counts as 10 and gives 5.
        h = std::floor(hotValue) * Clamp01(1.0f - hotRes);
        e = std::floor(electValue) * Clamp01(1.0f - eleRes);
        // Kinetic is still unreduced in both branches. Its resistance is applied once, in the
        // conversion below, so adding it here would reduce it twice.
        k = std::floor(kineticValue);
    }
    std::int32_t kinetic = Trunc(suffer * (Clamp01(1.0f - kinRes) * k));
    std::int32_t electric = Trunc(suffer * e);
    std::int32_t hot = Trunc(suffer * h);
    // Negative parts can't turn the hit into healing: the total stops at zero.
    std::int32_t total = std::max(0, hits::Sum(kinetic, electric, hot));
    // This path deals no real damage. The variable exists because ShareDamage takes the amount by
    // reference.
    std::int32_t real = 0;
    ShipCore* releaser = effect != nullptr ? effect->releaseCore() : nullptr;
    Core* releaserShip = AsShip(releaser);
    // Sharing needs a releaser of some kind, but releaserShip may still be null when the releaser
    // is not a ship. The allies are then hit without an attacker, and their shares enter no
    // statistics.
    if (releaser != nullptr && buffs.averageRange > 0.0f) {
        hits::ShareDamage(beAttack, releaserShip, SpaceshipPart::Core, hot, electric, kinetic, real, total);
    }
    // Asked after the split, so the talent sees the target's own share and not the full hit. Only
    // the total is cleared; the parts keep their values for the calls below.
    if (DeadBefore(beAttack, total)) {
        total = 0;
    }
    if (!taken) {
        // Read before ApplyDamage, because the processer is told the hit points from before the
        // blow.
        const std::int32_t hpBefore = data.curHp();
        beAttack->ApplyDamage(total, SpaceshipPart::Core);
        onShipDeathBattleLog(beAttack, releaser);
        if (m_currentProcesser != nullptr) {
            m_currentProcesser->RequestLocalDamage(beAttack->Index(), beAttack, 1, total, 0, releaserShip, -1,
                                                   hpBefore);
        }
    }
    hits::TriggerWithSplit(beAttack, CharacterTrigger::DamageAfter, total >= 1, hot, electric, kinetic);
    if (releaser != nullptr) {
        onStatisticsDamage(total, 0, hot, electric, kinetic, false, releaser);
    }
    GameManager* gm = Manager();
    // In a network battle no number is shown from here. A missing manager counts as not networked
    // in this method, while AverageDamage treats it as not offline.
    if (gm != nullptr && gm->IsNetwork()) {
        return;
    }
    onRenderingDamage(false, DeviceType::Common, total, beAttack->ShipKey(), PositionOf(beAttack));
}

// Periodic damage on a drone. It uses no resistances, sharing, triggers or statistics, and shows
// no number; once the processer takes the request, nothing is left to do.
void GameProxy::LogicRequestEffectDamageUav(BaseEffect* effect, UAVCore* beAttack, float hotValue, float electValue,
                                            float kineticValue, bool isPercent) {
    VOR_HOOK(&GameProxy::LogicRequestEffectDamageUav, this, effect, beAttack, hotValue, electValue, kineticValue,
             isPercent);
    if (!m_isGaming || beAttack == nullptr || beAttack->IsDead() || beAttack->Data() == nullptr) {
        return;
    }
    const bool taken = m_currentProcesser != nullptr && m_currentProcesser->RequestEffectDamageUav(effect, beAttack);
    const float maxHp = F(beAttack->Data()->maxHp);
    // Each part is cut to a whole number before the sum. With maxHp 10 and three parts of 0.25,
    // each 2.5 becomes 2 and the total is 6, not 7.
    const auto part = [&](float v) { return isPercent ? Trunc(maxHp * v) : Trunc(std::floor(v)); };
    const std::int32_t total = std::max(0, hits::Sum(part(kineticValue), part(electValue), part(hotValue)));
    if (!taken) {
        const std::int32_t hpBefore = beAttack->Data()->curHp;
        beAttack->ApplyDamage(total);
        if (m_currentProcesser != nullptr) {
            // A drone is not a Core, so that argument is null and the number after it is 2, where
            // the ship paths pass their ship and 1.
            m_currentProcesser->RequestLocalDamage(beAttack->Index(), nullptr, 2, total, 0,
                                                   AsShip(effect != nullptr ? effect->releaseCore() : nullptr), -1,
                                                   hpBefore);
        }
    }
}

void GameProxy::LogicRequestEffectDamageSkill(BaseEffect* effect, AbstractSkill* beAttack, float hotValue,
                                              float electValue, float kineticValue, bool isPercent) {
    VOR_HOOK(&GameProxy::LogicRequestEffectDamageSkill, this, effect, beAttack, hotValue, electValue, kineticValue,
             isPercent);
    if (!m_isGaming || beAttack == nullptr || beAttack->Life() < 0) {
        return;
    }
    // A request taken by the processer ends here, before any amount is computed.
    if (m_currentProcesser != nullptr && m_currentProcesser->RequestEffectDamageSkill(effect, beAttack)) {
        return;
    }
    // Percentages are of the record's life, not of what is left.
    const float life = beAttack->Data() != nullptr ? F(beAttack->Data()->life) : 0.0f;
    const auto part = [&](float v) { return isPercent ? Trunc(life * v) : Trunc(std::floor(v)); };
    beAttack->ApplyDamage(std::max(0, hits::Sum(part(kineticValue), part(electValue), part(hotValue))));
}

// Applies one ally's share from ShareDamage. The amounts arrive already reduced and divided, so no
// resistance is applied here. Either the open shield or the ship takes the share, never both.
void GameProxy::AverageDamage(Core* beAttack, Core* attacker, SpaceshipPart part, std::int32_t hot,
                              std::int32_t electric, std::int32_t kinetic, std::int32_t real, std::int32_t total) {
    VOR_HOOK(&GameProxy::AverageDamage, this, beAttack, attacker, part, hot, electric, kinetic, real, total);
    if (beAttack == nullptr || beAttack->Data() == nullptr) {
        return;
    }
    GameManager* gm = Manager();
    // Gates the changes to shield and ship hit points and the reports to the processer. The cap,
    // the talent, the trigger and the statistics don't depend on it.
    const bool offline = gm != nullptr && !gm->IsNetwork();
    DefenseController* shield = beAttack->Defense();
    // Read once, before the shield is hit, and tested again below. A share that empties the shield
    // therefore still doesn't reach the ship's hit points.
    const bool open = shield != nullptr && !shield->IsEmpty() && shield->IsOpen();
    if (open) {
        // Never more than the shield holds and never negative: a shield of 30 against a total of
        // 100 absorbs 30.
        const std::int32_t absorbed = std::max(0, std::min(shield->GetCurHp(), total));
        if (offline) {
            const std::int32_t shieldHpBefore = shield->GetCurHp();
            total -= absorbed;
            shield->ApplyDamage(absorbed);
            if (m_currentProcesser != nullptr) {
                m_currentProcesser->RequestLocalShieldDamage(beAttack->Index(), beAttack, 1, absorbed, 0,
                                                             shieldHpBefore);
            }
        }
    }
    if (total > 0 && !open) {
        // The cap comes before the DeadBefore talent, so the talent judges the blow that would
        // really land.
        total = Cap(beAttack, attacker, total);
        if (DeadBefore(beAttack, total)) {
            total = 0;
        }
        if (offline) {
            const std::int32_t hpBefore = beAttack->Data()->curHp();
            beAttack->ApplyDamage(total, part);
            onShipDeathBattleLog(beAttack, attacker);
            if (m_currentProcesser != nullptr) {
                m_currentProcesser->RequestLocalDamage(beAttack->Index(), beAttack, 1, total,
                                                       static_cast<std::int32_t>(part), attacker, -1, hpBefore);
            }
        }
        if (!beAttack->IsCustom()) {
            // Cleared before the trigger fires, so that a critical mark from an earlier hit is not
            // read as belonging to this share.
            beAttack->BeDamageCrit = false;
            hits::TriggerWithSplit(beAttack, CharacterTrigger::DamageAfter, total >= 1, hot, electric, kinetic);
        }
    }
    onStatisticsDamage(total, real, hot, electric, kinetic, false, attacker);
    onRenderingDamage(false, DeviceType::Common, total, beAttack->ShipKey(), PositionOf(beAttack));
}

// Plays out a hit whose outcome the notice already holds, so no resistance or cap is computed. The
// attacker's triggers run before the target's damage is applied and the target's own run after it.
// A null or custom attacker skips the triggers and talents.
void GameProxy::OnDamageSpaceship(Core* srcCore, Core* beAttack, const S2CSingleHitHp& data) {
    VOR_HOOK(&GameProxy::OnDamageSpaceship, this, srcCore, beAttack, data);
    if (beAttack == nullptr || beAttack->Data() == nullptr) {
        return;
    }
    const bool normal = Normal(srcCore);
    if (!data.hit) {
        // A target in transition shows no miss mark, and neither its Miss talent nor the
        // attacker's last target is touched.
        if (beAttack->Properties() != nullptr && beAttack->Properties()->isTransitioning) {
            return;
        }
        onRenderingMiss(beAttack->ShipKey(), PositionOf(beAttack));
        if (normal) {
            srcCore->SetLastAttackedTarget(beAttack);
            OnceTalent(beAttack, TalentOccasion::Miss);
        }
        return;
    }
    const bool hasDamage = data.damage >= 1;
    if (normal) {
        // The range is checked before the part is turned into a code; outside 0 to 4 both ships
        // keep the DamagedPart they had.
        if (data.partType >= 0 && data.partType <= 4) {
            const std::int32_t code = hits::PartCode(static_cast<SpaceshipPart>(data.partType));
            beAttack->DamagedPart = code;
            srcCore->DamagedPart = code;
        }
        srcCore->DamagedCrit = hasDamage && data.critical;
        srcCore->SetLastAttackedTarget(beAttack);
        hits::TriggerWithSplit(srcCore, CharacterTrigger::DamageBefore, hasDamage, data.hotDamage, data.electDamage,
                               data.kineticDamage);
        if (srcCore->Character() != nullptr) {
            CharacterValue value;
            value.ship = beAttack;
            srcCore->Character()->Once(CharacterTrigger::Hit, {}, value, {});
        }
        OnceTalent(srcCore, TalentOccasion::Hit);
    }
    const SpaceshipData& d = *beAttack->Data();
    // The notice doesn't say whether the blow was capped, so this is inferred from its size: with
    // maxHp 1000 and a share of 0.25, damage of exactly 250 counts as capped, even if the blow was
    // that large by itself.
    const bool capped =
        d.allDamagePercentMax > 0.0f && data.damage > 0 && Trunc(F(d.maxHp) * d.allDamagePercentMax) == data.damage;
    beAttack->ApplyAttack(srcCore, capped);
    // A hit that did no damage gets the immunity mark, since onRenderingDamage drops a total of
    // zero.
    if (!hasDamage && normal) {
        onRenderingImmunity(beAttack->ShipKey(), PositionOf(beAttack));
    }
    beAttack->ApplyDamage(data.damage, static_cast<SpaceshipPart>(data.partType));
    if (normal) {
        // Set before DamageAfter fires, so handlers that read it see this hit's value.
        beAttack->BeDamageCrit = hasDamage && data.critical;
        hits::TriggerWithSplit(beAttack, CharacterTrigger::DamageAfter, hasDamage, data.hotDamage, data.electDamage,
                               data.kineticDamage);
        OnceTalent(beAttack, TalentOccasion::BeHit);
        if (BufferTrigger* holder = beAttack->GetBufferTrigger(false)) {
            holder->ClearSpecialBuffer(1, -1, BuffAction::Talent, -1);
        }
    }
    onStatisticsDamage(data.damage, data.realDamage, data.hotDamage, data.electDamage, data.kineticDamage,
                       data.critical, srcCore);
    onRenderingDamage(data.critical, static_cast<DeviceType>(data.deviceType), data.damage, beAttack->ShipKey(),
                      PositionOf(beAttack));
}

void GameProxy::OnDamageUAV(Core* srcCore, UAVCore* drone, const S2CSingleHitHp& data) {
    VOR_HOOK(&GameProxy::OnDamageUAV, this, srcCore, drone, data);
    if (drone == nullptr || drone->Data() == nullptr) {
        return;
    }
    // The notice's hit points are already in the record when ApplyDamage runs.
    drone->Data()->curHp = data.shipHp;
    drone->ApplyDamage(data.damage);
    // Drones use their instance id as the key for the number, where ships use ShipKey.
    onRenderingDamage(data.critical, static_cast<DeviceType>(data.deviceType), data.damage, drone->GetInstanceID(),
                      PositionOf(drone));
}

// A notice that the shield took the hit: the ship's hit points and the battle statistics stay
// untouched. A null attacker skips the attacker's half, but the target's talent still fires.
void GameProxy::OnDamageDefend(Core* srcCore, Core* beAttack, const S2CSingleHitHp& data) {
    VOR_HOOK(&GameProxy::OnDamageDefend, this, srcCore, beAttack, data);
    if (beAttack == nullptr || beAttack->Defense() == nullptr) {
        return;
    }
    DefenseController& shield = *beAttack->Defense();
    shield.Refresh(data.shieldHp);
    shield.ApplyDamage(data.damage);
    if (srcCore != nullptr) {
        // Both ships get a fixed code here instead of one derived from the notice's partType.
        srcCore->DamagedPart = 1;
        srcCore->SetLastAttackedTarget(beAttack);
        if (srcCore->Character() != nullptr) {
            CharacterValue value;
            value.ship = beAttack;
            srcCore->Character()->Once(CharacterTrigger::Hit, {}, value, {});
        }
        OnceTalent(srcCore, TalentOccasion::Hit);
    }
    beAttack->DamagedPart = 1;
    OnceTalent(beAttack, TalentOccasion::BeHit);
    // Without a location the point stays at zero, and the shield converts that local point to a
    // world position instead.
    engine::Vector3 local{};
    if (data.location) {
        local = {data.location->x, data.location->y, data.location->z};
    }
    const engine::Vector3 world = shield.GetWorldPointWithDefense(local);
    shield.ApplyHit(world);
    // Added in 64 bits and clamped afterwards, so a large ShipKey can't overflow: 2147483647 plus
    // a device index of 2 ends as 2147483647. Adding the index gives the devices of one ship
    // separate keys below that limit.
    const std::int64_t key = std::int64_t{beAttack->ShipKey()} + data.deviceIndex;
    onRenderingDamage(false, static_cast<DeviceType>(data.deviceType), data.damage,
                      static_cast<std::int32_t>(std::clamp<std::int64_t>(key, INT32_MIN, INT32_MAX)), world);
}

// The amount is applied as given, with no resistance, cap, trigger or statistics.
void GameProxy::OnBuffDamage(Core* beAttack, std::int32_t damage) {
    VOR_HOOK(&GameProxy::OnBuffDamage, this, beAttack, damage);
    if (beAttack == nullptr) {
        return;
    }
    beAttack->ApplyDamage(damage, SpaceshipPart::Core);
    onRenderingDamage(false, DeviceType::Common, damage, beAttack->ShipKey(), PositionOf(beAttack));
}

// Books damage on the attacker first and then on the battle record. Damage without an attacker is
// not counted; without a record, the attacker is still updated, with a playing time of 0.
void GameProxy::onStatisticsDamage(std::int32_t total, std::int32_t real, std::int32_t hot, std::int32_t electric,
                                   std::int32_t kinetic, bool crit, ShipCore* attacker) {
    VOR_HOOK(&GameProxy::onStatisticsDamage, this, total, real, hot, electric, kinetic, crit, attacker);
    if (attacker == nullptr) {
        return;
    }
    // Handed to AnalysisData to receive the attacker's running sum. It starts at zero, so the
    // maximum below can't rise on a stale value.
    std::int32_t accumulated = 0;
    attacker->AnalysisData(total, real, hot, electric, kinetic, crit,
                           m_currentData != nullptr ? m_currentData->playingTime : 0, accumulated);
    if (m_currentData == nullptr) {
        return;
    }
    // Keeps the highest sum seen from a single attacker: with 900 stored, an accumulated 750
    // changes nothing.
    m_currentData->maxTotalDamage = std::max(m_currentData->maxTotalDamage, accumulated);
    if (ShipExtensions::IsClient(attacker)) {
        // Adds this hit's total and not the accumulated sum, which would count earlier hits again.
        m_currentData->maxClientTotalDamage = hits::Add(m_currentData->maxClientTotalDamage, total);
    }
}

void GameProxy::onRenderingDamage(bool crit, DeviceType deviceType, std::int32_t total, std::int32_t key,
                                  engine::Vector3 position) {
    // The method is overloaded, so its bare address would be ambiguous; the full pointer type
    // picks this overload. The skill type overload needs the same.
    VOR_HOOK_AS(void(GameProxy::*)(bool, DeviceType, std::int32_t, std::int32_t, engine::Vector3),
                &GameProxy::onRenderingDamage, this, crit, deviceType, total, key, position);
    if (total == 0 || (m_currentData != nullptr && m_currentData->isViewMode)) {
        return;
    }
    // Critical wins over the device type, so a critical Tactical hit shows as CRI and not as
    // Multiple.
    const UIDamageType kind = crit                                 ? UIDamageType::CRI
                              : deviceType == DeviceType::Tactical ? UIDamageType::Multiple
                                                                   : UIDamageType::Normal;
    Broadcast(FIGHT_MESSAGE::UI_GAME_DAMAGE, total, kind, key, position);
}

void GameProxy::onRenderingDamage(SkillType skillType, std::int32_t total, std::int32_t key, engine::Vector3 position) {
    VOR_HOOK_AS(void(GameProxy::*)(SkillType, std::int32_t, std::int32_t, engine::Vector3),
                &GameProxy::onRenderingDamage, this, skillType, total, key, position);
    // This overload reports shield numbers alone; any other skill type is dropped without a
    // message.
    if (total == 0 || skillType != SkillType::Shield || (m_currentData != nullptr && m_currentData->isViewMode)) {
        return;
    }
    Broadcast(FIGHT_MESSAGE::UI_GAME_DAMAGE, total, UIDamageType::Shield, key, position);
}

void GameProxy::onRenderingMiss(std::int32_t key, engine::Vector3 position) {
    VOR_HOOK(&GameProxy::onRenderingMiss, this, key, position);
    // Sent directly, because the damage path discards a total of zero. The kind, not the amount,
    // tells the receiver what to show; the immunity mark works the same way.
    Broadcast(FIGHT_MESSAGE::UI_GAME_DAMAGE, 0, UIDamageType::Miss, key, position);
}

void GameProxy::onRenderingImmunity(std::int32_t key, engine::Vector3 position) {
    VOR_HOOK(&GameProxy::onRenderingImmunity, this, key, position);
    Broadcast(FIGHT_MESSAGE::UI_GAME_DAMAGE, 0, UIDamageType::Immunity, key, position);
}

} // namespace vor
