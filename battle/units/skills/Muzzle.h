#pragma once
// One firing point of a weapon part. Two cycles tick on it: the main one fires devices that
// obey the muzzle cool-down and starts the part's fire cool-down, the second fires devices
// that ignore it. Its tag is its number in shot records.

#include <cstdint>
#include <vector>

#include "battle/rules/SkillTypeHelper.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"

namespace vor {

class BaseCore;
class DeviceData;
class WeaponController;

class Muzzle : public engine::MonoBehaviour {
public:
    void Initialize(WeaponController* ctrl) { m_ctrl = ctrl; }
    // Ticks both cycles; true when the main cycle fired this frame.
    bool OnUpdate();
    // Restart a cycle with the record's cool time added to its threshold.
    void SetCD(float coolTime) {
        m_curCoolTimer = 0.0f;
        m_additionTime = coolTime;
    }
    void SetCD2(float coolTime) {
        m_curCoolTimer2 = 0.0f;
        m_additionTime2 = coolTime;
    }
    // Ready on the next tick that finds a device (the second cycle untouched).
    void ResetCD() {
        m_additionTime = 0.0f;
        m_curCoolTimer = m_coolTime;
    }
    void SetTimes(float coolTime) { m_coolTime = coolTime; }
    void GetTimes(float& timer, float& coolTime, float& additionTime) const {
        timer = m_curCoolTimer;
        coolTime = m_coolTime;
        additionTime = m_additionTime;
    }
    bool IsBusy() const { return m_curDeviceData != nullptr; }
    engine::Transform* CacheTransform() const { return m_trans.get(); }
    SkillMask skillMask() const { return m_skillMask; }
    // The added times of the two cycles, as the shot callbacks leave them.
    float CD() const { return m_additionTime; }
    float CD2() const { return m_additionTime2; }
    float Timer2() const { return m_curCoolTimer2; }

    std::int32_t MuzzleTag = 0;
    std::vector<SkillType> batterTypeList;

protected:
    void Start() override;

private:
    bool TryMain();
    void TrySecond();

    float m_coolTime = 0.25f;
    float m_curCoolTimer = 0.0f;
    float m_additionTime = 0.0f;
    float m_curCoolTimer2 = 0.0f;
    float m_additionTime2 = 0.0f;
    engine::Ref<BaseCore> m_curGameobject;
    DeviceData* m_curDeviceData = nullptr; // a device of the ship's controller
    SkillMask m_skillMask = SkillMask::Nothing;
    engine::Ref<engine::Transform> m_trans;
    WeaponController* m_ctrl = nullptr; // the owning part
};

} // namespace vor
