// The single-side hit reports and the server's damage notices.

#include <string>

#include "battle/core/FightData.h"
#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/effects/BaseEffect.h"
#include "battle/modes/ModeRecords.h"
#include "battle/modes/ModeSend.h"
#include "battle/modes/SingleProcesser.h"
#include "battle/ships/Core.h"
#include "battle/ships/DefenseController.h"
#include "battle/ships/ShipExtensions.h"
#include "battle/ships/UAVCore.h"
#include "battle/skills/AbstractSkill.h"
#include "battle/skills/SkillData.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {

constexpr std::int32_t kShieldPart = 5;

// The ship that fired the skill: its owner unit's ship (itself, or a drone's carrier).
std::int32_t SourceIndex(AbstractSkill* skill) {
    ShipCore* owner = skill->OwnerCore();
    ShipCore* ship = owner != nullptr ? owner->Owner() : nullptr;
    return ship != nullptr ? ship->Index() : 0;
}

std::int32_t DeviceTypeOf(const AbstractSkill* skill) {
    return skill->Data() != nullptr ? static_cast<std::int32_t>(skill->Data()->deviceType()) : 0;
}

void FillActive(MHitUnit& unit, AbstractSkill* skill, std::int32_t unitType) {
    unit.index = skill->Index();
    unit.location = modes::Location(skill->transform());
    unit.unitType = unitType;
    unit.deviceType = DeviceTypeOf(skill);
}

// The unit that is hit, at its own position.
void FillPassive(MHitUnit& unit, const ShipCore* target, std::int32_t partType, std::int32_t unitType) {
    unit.index = target->Index();
    unit.location = modes::Location(target->transform());
    unit.partType = partType;
    unit.unitType = unitType;
}

bool ShooterDead(AbstractSkill* skill) {
    ShipCore* owner = skill->OwnerCore();
    return owner != nullptr && owner->IsDead();
}

bool ClientRendering() {
    GameManager* gm = GameManager::Instance();
    return gm == nullptr || gm->IsRenderingDamageByClient();
}

} // namespace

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
    FillActive(hit.activeUnit.emplace(), skill, 2);
    FillPassive(hit.passiveUnit.emplace(), beAttack, partType, 1);
    hit.distance = distance;
    hit.srcIndex = SourceIndex(skill);
    hit.timestamp = Timestamp();
    hit.pierce = skill->IsPenetrateDamage;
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
    FillActive(hit.activeUnit.emplace(), skill, 3);
    FillPassive(hit.passiveUnit.emplace(), beAttack, 0, 3);
    hit.srcIndex = SourceIndex(skill);
    hit.timestamp = Timestamp();
    skill->IsSync = true;
    return true;
}

bool SingleProcesser::RequestDamageDefender(Core* beAttack, AbstractSkill* skill, engine::Vector3 hitPoint) {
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
    MHitUnit& active = hit.activeUnit.emplace();
    active.index = skill->Index();
    const engine::Vector3 onShield = beAttack->Defense()->GetLocationPointWithDefense(hitPoint);
    MLocation& loc = active.location.mut();
    loc.x = onShield.x;
    loc.y = onShield.y;
    loc.z = onShield.z;
    active.unitType = 2;
    active.deviceType = DeviceTypeOf(skill);
    FillPassive(hit.passiveUnit.emplace(), beAttack, kShieldPart, 1);
    hit.srcIndex = SourceIndex(skill);
    hit.timestamp = Timestamp();
    hit.pierce = skill->IsPenetrateDamage;
    skill->IsSync = true;
    return true;
}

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
    GameProxy& proxy = GameProxy::Instance();
    const CoreList& ships = proxy.LogicRequestAllArmyInGame();
    Core* shooter = Core::GetCoreFromIndex(ships, data.srcIndex);
    if (data.unitType == 1) {
        Core* target = Core::GetCoreFromIndex(ships, data.index);
        if (target == nullptr) {
            log::Error("找不到被攻击者 " + std::to_string(data.index));
            return;
        }
        if (data.shieldHp >= 0) {
            target->Defense()->Refresh(data.shieldHp);
        }
        if (!target->IsBoss()) {
            target->Data()->SetCurHp(data.shipHp);
        }
        if (target->IsDead()) {
            return;
        }
        if (ClientRendering()) {
            target->ApplyDamage(data.damage, static_cast<SpaceshipPart>(data.partType));
        } else {
            proxy.OnDamageSpaceship(shooter, target, data);
        }
        if (shooter != nullptr && ShipExtensions::IsClient(shooter)) {
            AddServerDamage(data.damage);
        }
        return;
    }
    // Any other code names a drone, a skill object or both.
    if (UAVCore* drone = FindUav(data.index); drone != nullptr && !drone->IsDead()) {
        if (ClientRendering()) {
            drone->Data()->curHp = data.shipHp;
            drone->ApplyDamage(data.damage);
        } else {
            proxy.OnDamageUAV(shooter, drone, data);
        }
    }
    if (AbstractSkill* skill = FindSkill(data.index); skill != nullptr && skill->isActiveAndEnabled()) {
        skill->ApplyDamage(data.damage);
    }
}

void SingleProcesser::CallbackShieldDamage(const S2CSingleHitHp& data) {
    VOR_HOOK(&SingleProcesser::CallbackShieldDamage, this, data);
    if (data.unitType != 1) {
        return;
    }
    GameProxy& proxy = GameProxy::Instance();
    const CoreList& ships = proxy.LogicRequestAllArmyInGame();
    Core* shooter = Core::GetCoreFromIndex(ships, data.srcIndex);
    Core* target = Core::GetCoreFromIndex(ships, data.index);
    if (target == nullptr) {
        log::Error("找不到被攻击者 " + std::to_string(data.index));
        return;
    }
    if (data.shieldHp < 0) {
        return;
    }
    if (ClientRendering()) {
        target->Defense()->Refresh(data.shieldHp);
        target->Defense()->ApplyDamage(data.damage);
    } else {
        proxy.OnDamageDefend(shooter, target, data);
    }
    if (shooter != nullptr && ShipExtensions::IsClient(shooter)) {
        AddServerDamage(data.damage);
    }
}

void SingleProcesser::CallbackBuffDamage(const S2CSingleBuffDamage& data) {
    VOR_HOOK(&SingleProcesser::CallbackBuffDamage, this, data);
    GameProxy& proxy = GameProxy::Instance();
    const CoreList& ships = proxy.LogicRequestAllArmyInGame();
    Core* source = Core::GetCoreFromIndex(ships, data.srcIndex);
    if (data.unitType != 1) {
        if (UAVCore* drone = FindUav(data.index); drone != nullptr && !drone->IsDead()) {
            drone->Data()->curHp = data.shipHp;
            drone->ApplyDamage(data.damage);
        }
        return;
    }
    Core* target = Core::GetCoreFromIndex(ships, data.index);
    if (target == nullptr) {
        log::Error("找不到被攻击者:" + std::to_string(data.index));
        return;
    }
    if (!target->IsBoss()) {
        target->Data()->SetCurHp(data.shipHp);
    }
    if (target->IsDead()) {
        return;
    }
    proxy.OnBuffDamage(target, data.damage);
    if (source != nullptr && ShipExtensions::IsClient(source)) {
        AddServerDamage(data.damage);
    }
}

} // namespace vor
