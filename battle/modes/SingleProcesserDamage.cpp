// The single-side hit reports and the server's damage notices.

#include <string>

#include "battle/modes/ModeRecords.h"
#include "battle/modes/ModeReports.h"
#include "battle/modes/ModeSend.h"
#include "battle/modes/SingleProcesser.h"
#include "battle/rules/FightData.h"
#include "battle/rules/IBattleFacade.h"
#include "battle/rules/ISceneRoot.h"
#include "battle/rules/SkillData.h"
#include "battle/units/effects/BaseEffect.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/ShipExtensions.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/skills/AbstractSkill.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {

// Answers the façade's hit reports and applies the server's damage notices. A report returns false
// only offline, which leaves the hit to be resolved locally; networked it returns true even when
// nothing is reported, because false would let the client apply damage that is the server's to
// decide. Hits by skills are written into records from NewUnitHit and not sent here, while effect
// damage is sent at once. Notices then apply the damage, and damage by the client's own ships is
// added to the running total through AddServerDamage.
constexpr std::int32_t kShieldPart = 5;

// A skill without an owner counts as having a living shooter, so its hits are still reported.
bool ShooterDead(AbstractSkill* skill) {
    ShipCore* owner = skill->OwnerCore();
    return owner != nullptr && owner->IsDead();
}

} // namespace

// Every early exit comes before NewUnitHit, so no record is taken for a hit that will not be
// reported.
bool SingleProcesser::RequestDamageSpaceship(Core* beAttack, std::int32_t partType, AbstractSkill* skill,
                                             float distance) {
    VOR_HOOK(&SingleProcesser::RequestDamageSpaceship, this, beAttack, partType, skill, distance);
    if (!m_isNetWork) {
        return false;
    }
    if (m_isInterrupt) {
        return true;
    }
    VOR_FAIL_COND_V(beAttack == nullptr || skill == nullptr, true, "no target or skill object");
    if (ShooterDead(skill)) {
        return true;
    }
    C2SSingleHit& hit = NewUnitHit();
    // The active side is the skill object, with code 2; the passive side is the ship, with code 1
    // and the part that was hit. The codes tell the reader of the record what kind of unit each
    // index names.
    modes::FillActiveHit(hit.activeUnit.emplace(), skill, 2);
    modes::FillPassiveHit(hit.passiveUnit.emplace(), beAttack, partType, 1);
    hit.distance = distance;
    hit.srcIndex = modes::HitSourceIndex(skill);
    hit.timestamp = Timestamp();
    hit.pierce = skill->IsPenetrateDamage;
    // Set only once the record is filled, so skills whose hits were dropped above stay unmarked.
    skill->IsSync = true;
    return true;
}

bool SingleProcesser::RequestDamageUav(UAVCore* beAttack, AbstractSkill* skill) {
    VOR_HOOK(&SingleProcesser::RequestDamageUav, this, beAttack, skill);
    if (!m_isNetWork) {
        return false;
    }
    if (m_isInterrupt) {
        return true;
    }
    VOR_FAIL_COND_V(beAttack == nullptr || skill == nullptr, true, "no target or skill object");
    if (ShooterDead(skill)) {
        return true;
    }
    // Both units of a drone hit carry the code 3.
    C2SSingleHit& hit = NewUnitHit();
    modes::FillActiveHit(hit.activeUnit.emplace(), skill, 3);
    // A drone has no separate parts to name, so the part is 0.
    modes::FillPassiveHit(hit.passiveUnit.emplace(), beAttack, 0, 3);
    hit.srcIndex = modes::HitSourceIndex(skill);
    hit.timestamp = Timestamp();
    skill->IsSync = true;
    return true;
}

bool SingleProcesser::RequestDamageDefender(Core* beAttack, AbstractSkill* skill, engine::Vector3 hitPoint) {
    // The header's using declaration brings the base overloads into this class, so the bare member
    // name is ambiguous; the cast picks the overload with a hit point.
    VOR_HOOK_AS(bool(SingleProcesser::*)(Core*, AbstractSkill*, engine::Vector3),
                &SingleProcesser::RequestDamageDefender, this, beAttack, skill, hitPoint);
    if (!m_isNetWork) {
        return false;
    }
    if (m_isInterrupt || beAttack == nullptr) {
        return true; // interrupted: taken over, nothing reported
    }
    VOR_FAIL_NULL_V(skill, true);
    // The shooter's death is not tested: the shield report still goes.
    C2SSingleHit& hit = NewUnitHit();
    modes::FillShieldActiveHit(hit.activeUnit.emplace(), skill, beAttack, hitPoint);
    // A shield hit is recorded against the ship itself, code 1, with part 5 marking the shield
    // instead of a hull part.
    modes::FillPassiveHit(hit.passiveUnit.emplace(), beAttack, kShieldPart, 1);
    hit.srcIndex = modes::HitSourceIndex(skill);
    hit.timestamp = Timestamp();
    hit.pierce = skill->IsPenetrateDamage;
    skill->IsSync = true;
    return true;
}

// Effect damage names the buff, its victim and, if there is one, the releasing ship. The unit type
// comes from the effect's host, not from beAttack.
bool SingleProcesser::RequestEffectDamageSpaceship(BaseEffect* effect, Core* beAttack) {
    VOR_HOOK(&SingleProcesser::RequestEffectDamageSpaceship, this, effect, beAttack);
    if (!m_isNetWork) {
        return false;
    }
    if (m_isInterrupt) {
        return true;
    }
    VOR_FAIL_COND_V(effect == nullptr || beAttack == nullptr, true, "no effect or target");
    C2SSingleBuffDamage msg;
    msg.buffId = effect->id();
    msg.index = beAttack->Index();
    msg.unitType = effect->hostInShip() ? 1 : 2;
    if (ShipCore* releaser = effect->releaseCore()) {
        msg.srcIndex = releaser->Index();
    }
    modes::Send(CmdCode::SINGLE_BUFF_DAMAGE, msg);
    return true;
}

// Same message as for a ship, but the index is that of the skill object and srcIndex is left at
// its default.
bool SingleProcesser::RequestEffectDamageSkill(BaseEffect* effect, AbstractSkill* beAttack) {
    VOR_HOOK(&SingleProcesser::RequestEffectDamageSkill, this, effect, beAttack);
    if (!m_isNetWork) {
        return false;
    }
    if (m_isInterrupt) {
        return true;
    }
    VOR_FAIL_COND_V(effect == nullptr || beAttack == nullptr, true, "no effect or target");
    C2SSingleBuffDamage msg;
    msg.buffId = effect->id();
    msg.index = beAttack->Index();
    msg.unitType = effect->hostInShip() ? 1 : 2;
    modes::Send(CmdCode::SINGLE_BUFF_DAMAGE, msg);
    return true;
}

void SingleProcesser::CallbackDamage(const S2CSingleHitHp& data) {
    VOR_HOOK(&SingleProcesser::CallbackDamage, this, data);
    Core* shooter = nullptr;
    if (data.unitType == 1) {
        // ApplyShipHit sets shooter, so it must run before shooter is tested. Damage is credited
        // only if the hit was applied and the shooter is a client ship.
        if (modes::ApplyShipHit(data, shooter) && shooter != nullptr && ShipExtensions::IsClient(shooter)) {
            AddServerDamage(data.damage);
        }
        return;
    }
    // Any other code names a drone, a skill object or both.
    shooter = Core::GetCoreFromIndex(IBattleFacade::Instance().LogicRequestAllArmyInGame(), data.srcIndex);
    modes::ApplyDroneHit(data, FindUav(data.index), shooter);
    // The same index is looked up among UAVs and skill objects, and either may be missing. A
    // disabled skill object takes no damage, and nothing on this path is credited.
    if (AbstractSkill* skill = FindSkill(data.index); skill != nullptr && skill->isActiveAndEnabled()) {
        skill->ApplyDamage(data.damage);
    }
}

void SingleProcesser::CallbackShieldDamage(const S2CSingleHitHp& data) {
    VOR_HOOK(&SingleProcesser::CallbackShieldDamage, this, data);
    Core* shooter = nullptr;
    // The order of the tests matters: the unit type must be checked before ApplyShieldHit changes
    // anything, and shooter is filled only by that call. Notices for other unit types are ignored.
    if (data.unitType == 1 && modes::ApplyShieldHit(data, shooter) && shooter != nullptr &&
        ShipExtensions::IsClient(shooter)) {
        AddServerDamage(data.damage);
    }
}

void SingleProcesser::CallbackBuffDamage(const S2CSingleBuffDamage& data) {
    VOR_HOOK(&SingleProcesser::CallbackBuffDamage, this, data);
    // Damage to anything but a ship goes to the UAV with that index and is not credited; only the
    // ship path below can add to the total.
    if (data.unitType != 1) {
        modes::ApplyDroneBuffDamage(data, FindUav(data.index));
        return;
    }
    Core* source = nullptr;
    if (modes::ApplyShipBuffDamage(data, source) && source != nullptr && ShipExtensions::IsClient(source)) {
        AddServerDamage(data.damage);
    }
}

} // namespace vor
