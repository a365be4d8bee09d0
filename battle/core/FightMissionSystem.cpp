#include "battle/core/FightMissionSystem.h"

#include "platform/hook/Hook.h"

namespace vor {

void FightMissionSystem::ResetMission() {
    VOR_HOOK(&FightMissionSystem::ResetMission, this);
    m_hasMission = false;
    m_isRun = m_isCompleted = m_isEnded = m_isSuccess = m_isFailure = false;
    m_action = nullptr;
}

void FightMissionSystem::InitMission(const MissionDef& def, GameManager* getter, std::function<void()> action) {
    VOR_HOOK(&FightMissionSystem::InitMission, this, def, getter, action);
    (void)getter;
    m_hasMission = true;
    m_action = std::move(action);
}

void FightMissionSystem::StartMission() {
    VOR_HOOK(&FightMissionSystem::StartMission, this);
    if (!m_hasMission) {
        return;
    }
    m_isCompleted = m_isEnded = false;
    m_isRun = true;
}

void FightMissionSystem::InterruptMission(bool result) {
    VOR_HOOK(&FightMissionSystem::InterruptMission, this, result);
    m_isSuccess = result;
    m_isFailure = !result;
}

bool FightMissionSystem::GetMissionEndPoint(engine::Vector3& point, float& radius) const {
    VOR_HOOK(&FightMissionSystem::GetMissionEndPoint, this, point, radius);
    (void)point, (void)radius;
    return m_hasMission && m_isCompleted;
}

std::string FightMissionSystem::GetMissionDescribe() const {
    VOR_HOOK(&FightMissionSystem::GetMissionDescribe, this);
    return {};
}

void FightMissionSystem::LateUpdate() {
    VOR_HOOK(&FightMissionSystem::LateUpdate, this);
    if (!m_isRun || m_isEnded || !(m_isSuccess || m_isFailure)) {
        return;
    }
    m_isCompleted = true;
    m_isEnded = true;
    if (m_action) {
        auto action = m_action; // the callback may reset the system
        action();
    }
}

} // namespace vor
