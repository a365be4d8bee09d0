/*
 * Tracks how often a device was used and how long it must wait, around a weapon record that may be
 * null. Uses are counted upwards from 0 and compared with the record's skillNumb; without a record
 * that limit is 0, so a fresh device cannot be used. Counter changes end in
 * SetCurrentUsageCounter, which keeps the record's runtimeCount equal. The timers move only when
 * update is called.
 */
#include "battle/rules/DeviceData.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/hook/Hook.h"

namespace vor {

DeviceData::DeviceData(std::shared_ptr<SkillData> skillData) : m_skillData(std::move(skillData)) {
    if (m_skillData != nullptr) {
        // The first wait is shortened by preCoolDown: coolDown 10 and preCoolDown 4 start the
        // timer at 6. A negative result already counts as cooled down, and the next update raises
        // it to 0.
        m_currentCoolDownTimer = m_skillData->coolDown - m_skillData->preCoolDown;
        m_skillData->runtimeCount = 0;
    }
}

std::shared_ptr<DeviceData> DeviceData::Clone() const {
    VOR_HOOK(&DeviceData::Clone, this);
    // The member copy keeps counter and timers but still points at the same record, so the record
    // and then each buff behind its pointers are duplicated below. Otherwise a use of the copy
    // would alter the original's runtimeCount.
    auto copy = std::make_shared<DeviceData>(*this);
    if (m_skillData != nullptr) {
        auto skill = std::make_shared<SkillData>(*m_skillData);
        for (auto& buffer : skill->bufferDatas()) {
            if (buffer != nullptr) {
                buffer = std::make_shared<BufferData>(*buffer);
            }
        }
        copy->m_skillData = std::move(skill);
    }
    return copy;
}

bool DeviceData::checkUseage() const {
    VOR_HOOK(&DeviceData::checkUseage, this);
    return m_currentUsageCounter < (m_skillData != nullptr ? m_skillData->skillNumb : 0);
}

bool DeviceData::canUse() const {
    VOR_HOOK(&DeviceData::canUse, this);
    // The ignore timer plays no part here; a caller has to ask isIgnoreWeaponCD itself.
    return checkUseage() && m_currentCoolDownTimer <= 0.0f && m_rigidityTimer <= 0.0f;
}

void DeviceData::SetCurrentUsageCounter(std::int32_t value) {
    VOR_HOOK(&DeviceData::SetCurrentUsageCounter, this, value);
    m_currentUsageCounter = value;
    if (m_skillData != nullptr) {
        m_skillData->runtimeCount = value;
    }
}

std::int32_t DeviceData::surplus() const {
    VOR_HOOK(&DeviceData::surplus, this);
    return skillNumb() - m_currentUsageCounter;
}

void DeviceData::update(float deltaTime) {
    VOR_HOOK(&DeviceData::update, this, deltaTime);
    m_currentCoolDownTimer = std::max(0.0f, m_currentCoolDownTimer - deltaTime);
    m_rigidityTimer = std::max(0.0f, m_rigidityTimer - deltaTime);
    m_ignoreWeaponCDTimer = std::max(0.0f, m_ignoreWeaponCDTimer - deltaTime);
}

void DeviceData::Shift(std::int64_t delta) {
    VOR_HOOK(&DeviceData::Shift, this, delta);
    // The sum is taken in 64 bits so it cannot overflow before clamping. With skillNumb 3 and
    // counter 2, a delta of 5 stops at 3, and a delta of -5 gives -3, which leaves surplus at 6.
    const std::int64_t next = std::clamp<std::int64_t>(std::int64_t{m_currentUsageCounter} + delta,
                                                       std::numeric_limits<std::int32_t>::min(), skillNumb());
    SetCurrentUsageCounter(static_cast<std::int32_t>(next));
}

void DeviceData::release() {
    VOR_HOOK(&DeviceData::release, this);
    Shift(1);
}

void DeviceData::increase() {
    VOR_HOOK_AS(void(DeviceData::*)(), &DeviceData::increase, this);
    Shift(-1);
}

void DeviceData::increase(std::int32_t num) {
    VOR_HOOK_AS(void(DeviceData::*)(std::int32_t), &DeviceData::increase, this, num);
    // Widened before the sign change, because the lowest 32-bit value has no positive counterpart
    // in 32 bits.
    Shift(-std::int64_t{num});
}

void DeviceData::increaseNoLimit() {
    VOR_HOOK(&DeviceData::increaseNoLimit, this);
    // Wraps like the counter's own arithmetic rather than overflowing.
    SetCurrentUsageCounter(static_cast<std::int32_t>(static_cast<std::uint32_t>(m_currentUsageCounter) - 1u));
}

void DeviceData::resetUsageCounter(std::int32_t num) {
    VOR_HOOK(&DeviceData::resetUsageCounter, this, num);
    // Here num is uses left, whereas reset takes uses consumed: with skillNumb 5, num 2 writes 3,
    // and surplus then returns 2.
    SetCurrentUsageCounter(skillNumb() - num);
}

void DeviceData::ClearUsageCounter() {
    VOR_HOOK(&DeviceData::ClearUsageCounter, this);
    SetCurrentUsageCounter(0);
}

void DeviceData::resetCoolDown(float time) {
    VOR_HOOK(&DeviceData::resetCoolDown, this, time);
    m_currentCoolDownTimer = time;
    m_rigidityTimer = 0.0f;
}

void DeviceData::resetRigidity() {
    VOR_HOOK(&DeviceData::resetRigidity, this);
    m_rigidityTimer = 1.0f;
}

void DeviceData::resetIgnoreTime(float time) {
    VOR_HOOK(&DeviceData::resetIgnoreTime, this, time);
    m_ignoreWeaponCDTimer = time;
}

void DeviceData::recover() {
    VOR_HOOK(&DeviceData::recover, this);
    m_currentCoolDownTimer = m_skillData != nullptr ? m_skillData->coolDown - m_skillData->preCoolDown : 0.0f;
    SetCurrentUsageCounter(0);
    m_rigidityTimer = 0.0f;
}

void DeviceData::reset(float cd, std::int32_t num) {
    VOR_HOOK(&DeviceData::reset, this, cd, num);
    // Rigidity and ignore timers keep their values, unlike recover, which also clears the
    // rigidity.
    m_currentCoolDownTimer = cd;
    SetCurrentUsageCounter(num);
}

} // namespace vor
