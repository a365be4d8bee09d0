/*
 * Sorts a ship's devices into common and tactical lists, derives weapon and radar ranges from them
 * and finds devices and muzzles by key. Initialize comes first, since the other methods work on
 * the lists it fills. The weapon range getters recompute on each call, so they follow the devices'
 * current usability and the ship's range buff, whereas the radar radius is worked out in
 * Initialize.
 */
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
        // Keeps the rule the rest of the class relies on: every listed device has a skill, so
        // later loops call Skill() without testing it.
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
    // The widest of three reaches: a common range of 900 after the buff, a tactical 1200 and a
    // radar area of 1000 give 1200. The buff raises the common part alone.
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
    // Marks that a usable device has been seen. Without it the minimum would stay at its starting
    // 0; with it, ranges 100 to 800 and 50 to 600 give 50 and 800. When no device is usable, both
    // bounds are 0.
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
    // Without a ship, buff properties or a range percentage, the bound passes through unchanged.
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

namespace {

// The first match wins. The pointer is not owning: it holds only while the list or the ship's
// record keeps the device.
DeviceData* ByUid(const std::vector<std::shared_ptr<DeviceData>>& list, std::int64_t uid) {
    for (const auto& device : list) {
        if (device->Skill()->uniqueId == uid) {
            return device.get();
        }
    }
    return nullptr;
}

} // namespace

DeviceData* DeviceController::GetCommonDeviceCore(std::int64_t uid) const {
    VOR_HOOK(&DeviceController::GetCommonDeviceCore, this, uid);
    return ByUid(m_comDeviceCores, uid);
}

DeviceData* DeviceController::GetTacticDeviceCore(std::int64_t uid) const {
    VOR_HOOK(&DeviceController::GetTacticDeviceCore, this, uid);
    return ByUid(m_tacticDeviceCores, uid);
}

DeviceData* DeviceController::GetTacticDeviceByTemplateId(std::int32_t templateId) const {
    VOR_HOOK(&DeviceController::GetTacticDeviceByTemplateId, this, templateId);
    // Several devices may share a template, unlike a unique id; the first in record order is
    // returned.
    for (const auto& device : m_tacticDeviceCores) {
        if (device->Skill()->templateId == templateId) {
            return device.get();
        }
    }
    return nullptr;
}

Muzzle* DeviceController::GetWeaponMuzzle(std::int32_t tag) const {
    VOR_HOOK(&DeviceController::GetWeaponMuzzle, this, tag);
    for (const auto& muzzle : m_muzzles) {
        // An entry may refer to nothing, so it is tested before its tag is read.
        if (Muzzle* m = muzzle.get(); m != nullptr && m->tag == tag) {
            return m;
        }
    }
    return nullptr;
}

} // namespace vor
