#pragma once
// One device of a ship: the run-time state (uses, cool-down, rigidity) around its weapon
// record. Holds what the battle uses so far; the timers' operations join with the devices.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "battle/skills/SkillData.h"

namespace vor {

class DeviceData : public std::enable_shared_from_this<DeviceData> {
public:
    explicit DeviceData(std::shared_ptr<SkillData> skillData);

    // A copy with its own weapon record and buffs, sharing nothing with this one.
    std::shared_ptr<DeviceData> Clone() const;

    // The weapon record, shared with the battle description.
    SkillData* Skill() const { return m_skillData.get(); }
    // Uses left.
    bool checkUseage() const;

    // Uses left, cooled down and not rigid.
    bool canUse() const;

    std::int32_t currentUsageCounter() const { return m_currentUsageCounter; }
    // Writes the counter and the record's runtimeCount together.
    void SetCurrentUsageCounter(std::int32_t value);
    float currentCoolDownTimer() const { return m_currentCoolDownTimer; }
    void SetCurrentCoolDownTimer(float value) { m_currentCoolDownTimer = value; }
    float rigidityTimer() const { return m_rigidityTimer; }
    // The server's count of uses left.
    void resetUsageCounter(std::int32_t num) { SetCurrentUsageCounter(num); }
    // The server's cooldown, in seconds; clears the rigidity.
    void resetCoolDown(float seconds) {
        m_currentCoolDownTimer = seconds;
        m_rigidityTimer = 0.0f;
    }
    void SetRigidityTimer(float value) { m_rigidityTimer = value; }

    std::int32_t rare = 0;
    std::int32_t priority = 0;
    std::int32_t subType = 0;
    std::optional<std::string> name;
    std::optional<std::string> icon;
    bool neverUsed = false;
    std::optional<std::string> feature;

private:
    std::shared_ptr<SkillData> m_skillData;
    std::int32_t m_currentUsageCounter = 0;
    float m_currentCoolDownTimer = 0.0f;
    float m_rigidityTimer = 0.0f;
    float m_ignoreWeaponCDTimer = 0.0f;
};

} // namespace vor
