/*
 * Runs one mission through its life as a small state machine of flags. InitMission builds it,
 * StartMission arms it, and LateUpdate then starts it, updates it and finally ends it, one step
 * per tick. Interrupting or suspending only changes flags that LateUpdate or the mission reads
 * later, so ending work happens in a single place.
 */
#include "battle/core/FightMissionSystem.h"

#include "battle/rules/IDynamicManager.h"
#include "net/NetworkHost.h"
#include "platform/hook/Hook.h"

namespace vor {

void FightMissionSystem::ResetMission() {
    VOR_HOOK(&FightMissionSystem::ResetMission, this);
    m_mission.reset();
    callBack = nullptr;
    m_isStarted = m_isRun = m_isCompleted = m_isEnded = m_isSuspend = false;
}

void FightMissionSystem::InitMission(MissionDef* def, IDynamicManager* getter, std::function<void()> action) {
    VOR_HOOK(&FightMissionSystem::InitMission, this, def, getter, action);
    m_mission = FightMissionGen::Convert(def);
    m_getter = getter;
    callBack = std::move(action);
    m_mission->Initialize(getter);
    m_mission->AddStoped(
        [](std::int32_t kind) { Network::NetworkHost::CallMethod("FightHandle", "TriggerMissionStop", {kind}); });
}

void FightMissionSystem::StartMission() {
    VOR_HOOK(&FightMissionSystem::StartMission, this);
    if (m_mission == nullptr) {
        return;
    }
    // m_isSuspend is left alone: a mission suspended before this call stays still until
    // SuspendMission(false).
    m_isStarted = m_isCompleted = m_isEnded = false;
    m_isRun = true;
    m_mission->Render();
}

void FightMissionSystem::InterruptMission(bool result) {
    VOR_HOOK(&FightMissionSystem::InterruptMission, this, result);
    if (m_mission != nullptr) {
        // The flags are set as opposites, so an outcome already recorded is overwritten; Stop and
        // the callback still come from LateUpdate.
        m_mission->SetIsSuccess(result);
        m_mission->SetIsFailure(!result);
    }
}

void FightMissionSystem::SuspendMission(bool state) {
    VOR_HOOK(&FightMissionSystem::SuspendMission, this, state);
    m_isSuspend = state;
}

void FightMissionSystem::CheckMissionCore(Core* core) {
    VOR_HOOK(&FightMissionSystem::CheckMissionCore, this, core);
    if (m_mission != nullptr) {
        m_mission->Check(core);
    }
}

std::string FightMissionSystem::GetMissionDescribe() const {
    VOR_HOOK(&FightMissionSystem::GetMissionDescribe, this);
    return m_mission != nullptr ? m_mission->ToString() : std::string();
}

bool FightMissionSystem::GetMissionEndPoint(engine::Vector3& point, float& radius) const {
    VOR_HOOK(&FightMissionSystem::GetMissionEndPoint, this, point, radius);
    return m_mission != nullptr && m_mission->IsCompleted() && m_mission->EndPoint(point, radius);
}

void FightMissionSystem::Switch(bool result) {
    VOR_HOOK(&FightMissionSystem::Switch, this, result);
    SetEnabled(result);
}

// The first tick only calls Start. Later ticks test completion before updating, so an outcome
// decided by Update in tick 5 is acted on in tick 6.
void FightMissionSystem::LateUpdate() {
    VOR_HOOK(&FightMissionSystem::LateUpdate, this);
    if (!m_isRun || m_mission == nullptr || m_isEnded || m_isSuspend) {
        return;
    }
    if (!m_isStarted) {
        m_isStarted = true;
        m_mission->Start();
        return;
    }
    if (m_mission->IsCompleted()) {
        m_isCompleted = true;
        // Set before Stop and the callback, so the ending runs once.
        m_isEnded = true;
        m_mission->Stop();
        m_mission->UnRender();
        if (callBack) {
            // ResetMission assigns nullptr to callBack, which would destroy the function while it
            // runs; the local copy keeps it alive.
            auto action = callBack; // the callback may reset the system
            action();
        }
        return;
    }
    m_mission->Update();
}

} // namespace vor
