/*
 * Tracks one device's uses and timers around a weapon record that may be null; canUse combines the
 * counter, cool-down and rigidity.
 */
#include "battle/ships/DeviceData.h"

#include <utility>

#include "platform/hook/Hook.h"

namespace vor {

DeviceData::DeviceData(std::shared_ptr<SkillData> skillData) : m_skillData(std::move(skillData)) {
    if (m_skillData != nullptr) {
        // The pre-cool-down counts as already served: coolDown 10 and preCoolDown 4 leave 6 to
        // wait.
        m_currentCoolDownTimer = m_skillData->coolDown - m_skillData->preCoolDown;
        m_skillData->runtimeCount = 0;
    }
}

std::shared_ptr<DeviceData> DeviceData::Clone() const {
    VOR_HOOK(&DeviceData::Clone, this);
    // The member copy keeps counter and timers but still shares the record, hence the replacement
    // below.
    auto copy = std::make_shared<DeviceData>(*this);
    if (m_skillData != nullptr) {
        auto skill = std::make_shared<SkillData>(*m_skillData);
        for (auto& buffer : skill->buffers) {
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
    // The counter holds uses spent: with skillNumb 2, counts 0 and 1 pass and 2 fails.
    return m_currentUsageCounter < (m_skillData != nullptr ? m_skillData->skillNumb : 0);
}

bool DeviceData::canUse() const {
    VOR_HOOK(&DeviceData::canUse, this);
    return checkUseage() && m_currentCoolDownTimer <= 0.0f && m_rigidityTimer <= 0.0f;
}

void DeviceData::SetCurrentUsageCounter(std::int32_t value) {
    VOR_HOOK(&DeviceData::SetCurrentUsageCounter, this, value);
    m_currentUsageCounter = value;
    if (m_skillData != nullptr) {
        m_skillData->runtimeCount = value;
    }
}

} // namespace vor
