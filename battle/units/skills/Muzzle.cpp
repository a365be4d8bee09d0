/*
 * Decides when one firing point shoots. OnUpdate ticks two independent timers, and each asks the
 * controller for a device and target once its cool time plus added time has passed; a successful
 * shot then sets the next wait.
 */
#include "battle/units/skills/Muzzle.h"

#include <algorithm>

#include "battle/rules/DeviceData.h"
#include "battle/rules/FightTime.h"
#include "battle/units/ships/BaseCore.h"
#include "battle/units/skills/WeaponController.h"
#include "platform/hook/Hook.h"

namespace vor {

void Muzzle::Start() {
    VOR_HOOK(&Muzzle::Start, this);
    // Higher tags start closer to firing: at a cool time of 0.25, tag 3 starts at 0.099 and is due
    // after about 0.151 s.
    m_curCoolTimer = 0.033f * static_cast<float>(std::max(1, MuzzleTag));
    std::uint32_t mask = 0;
    for (SkillType kind : batterTypeList) {
        // Masking by 31 keeps the shift within the 32-bit word.
        mask |= 1u << (static_cast<std::uint32_t>(kind) & 31u);
    }
    m_skillMask = static_cast<SkillMask>(mask);
    m_trans = transform();
}

bool Muzzle::OnUpdate() {
    VOR_HOOK(&Muzzle::OnUpdate, this);
    m_curCoolTimer2 += FightTime::deltaTime();
    if (m_curCoolTimer2 > m_coolTime + m_additionTime2) {
        TrySecond();
    }
    m_curCoolTimer += FightTime::deltaTime();
    if (m_curCoolTimer > m_coolTime + m_additionTime) {
        return TryMain();
    }
    return false;
}

bool Muzzle::TryMain() {
    VOR_HOOK(&Muzzle::TryMain, this);
    BaseCore* target = nullptr;
    m_curDeviceData = m_ctrl != nullptr ? m_ctrl->GetSkill(m_skillMask, target) : nullptr;
    m_curGameobject = target;
    if (m_curDeviceData == nullptr || target == nullptr) {
        // Nothing to fire at: a cool time of 3 restarts at 2, so the search repeats after about 1
        // s.
        m_curCoolTimer = std::max(0.0f, m_coolTime - 1.0f);
        m_additionTime = 0.0f;
        return false;
    }
    if (!m_ctrl->MuzzleFire(this, m_curDeviceData, target)) {
        // A refused shot leaves the timer due, so the next tick tries again.
        return false;
    }
    if (m_curDeviceData->isIgnoreWeaponCD()) {
        m_curCoolTimer = m_coolTime;
        m_additionTime = 0.0f;
    } else {
        m_curCoolTimer = 0.0f;
        // A cool time of 0.25 and a skill time of 2 make a wait of 2.25 s.
        m_additionTime = m_curDeviceData->Skill() != nullptr ? m_curDeviceData->Skill()->coolTime : 0.0f;
    }
    return true;
}

void Muzzle::TrySecond() {
    VOR_HOOK(&Muzzle::TrySecond, this);
    BaseCore* target = nullptr;
    DeviceData* device = m_ctrl != nullptr ? m_ctrl->GetSkillWithoutMuzzleCD(m_skillMask, target) : nullptr;
    if (device == nullptr || target == nullptr || !m_ctrl->MuzzleFire(this, device, target)) {
        return; // tried again next frame
    }
    if (device->isIgnoreWeaponCD()) {
        m_curCoolTimer2 = m_coolTime;
        m_additionTime2 = 0.0f;
    } else {
        m_curCoolTimer2 = 0.0f;
        m_additionTime2 = device->Skill() != nullptr ? device->Skill()->coolTime : 0.0f;
    }
}

} // namespace vor
