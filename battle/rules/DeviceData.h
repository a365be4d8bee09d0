#pragma once
// One device of a ship: the run-time state (uses, cool-down, rigidity, ignore-cool-down)
// around its weapon record. Every write of the use counter is mirrored into the record's
// runtimeCount. The counter may go below 0 when uses are given back, never above skillNumb.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "battle/rules/SkillData.h"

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
    bool isCooling() const { return m_currentCoolDownTimer > 0.0f; }
    bool isRigidity() const { return m_rigidityTimer > 0.0f; }
    bool isIgnoreWeaponCD() const { return m_ignoreWeaponCDTimer > 0.0f; }
    // Uses left; above skillNumb once more was given back than consumed.
    std::int32_t surplus() const;
    float coolDown() const { return m_skillData != nullptr ? m_skillData->coolDown : 0.0f; }

    // Runs the three timers down to 0.
    void update(float deltaTime);
    // Consumes one use.
    void release();
    // Gives uses back.
    void increase();
    void increase(std::int32_t num);
    void increaseNoLimit();
    // Leaves num uses.
    void resetUsageCounter(std::int32_t num);
    void ClearUsageCounter();
    // Sets the cool-down and clears the rigidity.
    void resetCoolDown(float time);
    // The short lock after a release request.
    void resetRigidity();
    void resetIgnoreTime(float time);
    // Back to the first cool-down with no use consumed; the ignore timer stays.
    void recover();
    // State restored from the server.
    void reset(float cd, std::int32_t num);

    std::int32_t currentUsageCounter() const { return m_currentUsageCounter; }
    // Writes the counter and the record's runtimeCount together.
    void SetCurrentUsageCounter(std::int32_t value);
    float currentCoolDownTimer() const { return m_currentCoolDownTimer; }
    void SetCurrentCoolDownTimer(float value) { m_currentCoolDownTimer = value; }
    float rigidityTimer() const { return m_rigidityTimer; }
    void SetRigidityTimer(float value) { m_rigidityTimer = value; }
    float ignoreWeaponCDTimer() const { return m_ignoreWeaponCDTimer; }

    std::int32_t rare = 0;
    std::int32_t priority = 0;
    std::int32_t subType = 0;
    std::optional<std::string> name;
    std::optional<std::string> icon;
    bool neverUsed = false;
    std::optional<std::string> feature;

private:
    std::int32_t skillNumb() const { return m_skillData != nullptr ? m_skillData->skillNumb : 0; }
    // Moves the counter by delta within [int min, skillNumb].
    void Shift(std::int64_t delta);

    std::shared_ptr<SkillData> m_skillData;
    std::int32_t m_currentUsageCounter = 0;
    float m_currentCoolDownTimer = 0.0f;
    float m_rigidityTimer = 0.0f;
    float m_ignoreWeaponCDTimer = 0.0f;
};

} // namespace vor
