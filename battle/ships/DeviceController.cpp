#include "battle/ships/DeviceController.h"

#include <algorithm>

#include "battle/core/GameMathf.h"
#include "battle/core/SpaceshipData.h"
#include "battle/ships/Core.h"
#include "platform/hook/Hook.h"

namespace vor {

void DeviceController::Initialize(const std::vector<std::shared_ptr<DeviceData>>& devices) {
    VOR_HOOK(&DeviceController::Initialize, this, devices);
    m_comDeviceCores.clear();
    m_tacticDeviceCores.clear();
    for (const auto& device : devices) {
        if (device == nullptr || device->Skill() == nullptr) {
            continue;
        }
        if (device->Skill()->deviceType() == DeviceType::Common) {
            m_comDeviceCores.push_back(device);
        } else if (device->Skill()->deviceType() == DeviceType::Tactical) {
            m_tacticDeviceCores.push_back(device);
        }
    }
    CalculateCommonRange();
    float tactic = 0.0f;
    for (const auto& device : m_tacticDeviceCores) {
        tactic = std::max(tactic, device->Skill()->maxShootRange);
    }
    const SpaceshipData* data = m_core != nullptr ? m_core->Data() : nullptr;
    m_maxRadarRadius = std::max({GetCommonMaxWeaponRange(), tactic, data != nullptr ? data->radarArea : 0.0f});
}

void DeviceController::Produce() {
    VOR_HOOK(&DeviceController::Produce, this);
}

void DeviceController::AutoUpdateWeaponController() {
    VOR_HOOK(&DeviceController::AutoUpdateWeaponController, this);
}

void DeviceController::SetWeaponTimes() {
    VOR_HOOK(&DeviceController::SetWeaponTimes, this);
}

void DeviceController::CalculateCommonRange() {
    VOR_HOOK(&DeviceController::CalculateCommonRange, this);
    bool any = false;
    m_maxCommonRange = 0.0f;
    m_minCommonRange = 0.0f;
    for (const auto& device : m_comDeviceCores) {
        if (!device->checkUseage()) {
            continue;
        }
        const SkillData* skill = device->Skill();
        if (!any || skill->maxShootRange > m_maxCommonRange) {
            m_maxCommonRange = skill->maxShootRange;
        }
        if (!any || skill->minShootRange < m_minCommonRange) {
            m_minCommonRange = skill->minShootRange;
        }
        any = true;
    }
}

float DeviceController::Raised(float bound) const {
    const BufferProperties* buff = m_core != nullptr ? m_core->bufferProperties() : nullptr;
    if (buff == nullptr || buff->shootRangePercent == 0.0f) {
        return bound;
    }
    return GameMathf::Calculate(bound, 0.0f, buff->shootRangePercent);
}

float DeviceController::GetCommonMaxWeaponRange() {
    VOR_HOOK(&DeviceController::GetCommonMaxWeaponRange, this);
    CalculateCommonRange();
    return Raised(m_maxCommonRange);
}

float DeviceController::GetCommonMinWeaponRange() {
    VOR_HOOK(&DeviceController::GetCommonMinWeaponRange, this);
    CalculateCommonRange();
    return Raised(m_minCommonRange);
}

} // namespace vor
