/*
 * Replaces the single-side mode's handling of shots, battle end and reconnect. A ship's shot is
 * carried through in one call: the muzzle is looked up, the skill released from it, its cooldown
 * started and the energy charged.
 */
#include "battle/modes/VVVProcesser.h"

#include "battle/rules/IBattleFacade.h"
#include "battle/rules/SkillData.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DeviceController.h"
#include "battle/units/skills/Muzzle.h"
#include "net/NetworkHost.h"
#include "platform/hook/Hook.h"

namespace vor {

void VVVProcesser::RequestEndBattle(bool result, bool isNormalExit) {
    VOR_HOOK(&VVVProcesser::RequestEndBattle, this, result, isNormalExit);
    // An abnormal exit does nothing here, and the result is not handed to the Lua function in
    // either case.
    if (isNormalExit) {
        Network::NetworkHost::CallMethod("FightHandle", "SpecialBattleSettlement");
    }
}

bool VVVProcesser::RequestMuzzleShoot(Core* core, engine::Transform* muzzle, std::int32_t muzzleIndex, DeviceData* dc,
                                      BaseCore* target) {
    VOR_HOOK(&VVVProcesser::RequestMuzzleShoot, this, core, muzzle, muzzleIndex, dc, target);
    (void)muzzle; // the ship's own muzzle of that index fires
    // Each path returns true, so the caller cannot tell a shot from one dropped for want of a
    // device or muzzle.
    if (core == nullptr || core->Device() == nullptr) {
        return true;
    }
    Muzzle* weaponMuzzle = core->Device()->GetWeaponMuzzle(muzzleIndex);
    if (dc == nullptr || weaponMuzzle == nullptr) {
        return true;
    }
    core->ReleaseSkill(dc, weaponMuzzle->transform(), target, IBattleFacade::Instance().GetSkillIndexs(dc), 1.0f);
    if (const SkillData* skill = dc->Skill()) {
        // The flag is a float compared exactly: 1 and 0 choose between two cooldown setters, and a
        // value such as 0.5 starts neither.
        if (skill->isCoolTime == 1.0f) {
            weaponMuzzle->SetCD(skill->coolTime);
        } else if (skill->isCoolTime == 0.0f) {
            weaponMuzzle->SetCD2(skill->coolTime);
        }
    }
    // Charged even when the device has no skill record and no cooldown was set.
    core->CostEnergy(dc);
    return true;
}

// The empty body keeps the inherited drone shot from running.
void VVVProcesser::RequestUavMuzzleShoot(UAVCore* uavCore, engine::Transform* muzzle, std::int32_t muzzleIndex,
                                         DeviceData* dc, BaseCore* target) {
    VOR_HOOK(&VVVProcesser::RequestUavMuzzleShoot, this, uavCore, muzzle, muzzleIndex, dc, target);
}

void VVVProcesser::RequestReconnect() {
    VOR_HOOK(&VVVProcesser::RequestReconnect, this);
}

} // namespace vor
