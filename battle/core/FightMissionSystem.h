#pragma once
// The battle objectives' driver on the scene root: builds the mission from the description,
// feeds it every spawned ship, ticks it once per frame after all other per-frame work, and
// calls the one completion callback. Every finished mission is announced to the scripts
// ("FightHandle"."TriggerMissionStop" with its kind).

#include <functional>
#include <memory>
#include <string>

#include "battle/core/FightMission.h"
#include "battle/rules/MissionDef.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector.h"

namespace vor {

class Core;
class IDynamicManager;

class FightMissionSystem : public engine::MonoBehaviour {
public:
    void ResetMission();
    void InitMission(MissionDef* def, IDynamicManager* getter, std::function<void()> action);
    void StartMission();
    // The mission ends with `result` at the next tick.
    void InterruptMission(bool result);
    void SuspendMission(bool state);
    void CheckMissionCore(Core* core);
    std::string GetMissionDescribe() const;
    // False, with the arguments untouched, until the mission has completed.
    bool GetMissionEndPoint(engine::Vector3& point, float& radius) const;
    void Switch(bool result);

    FightMission* Mission() const { return m_mission.get(); }
    bool IsSuccess() const { return m_mission != nullptr && m_mission->IsSuccess(); }
    bool IsFailure() const { return m_mission != nullptr && m_mission->IsFailure(); }
    // The mission's flags; nothing without a mission.
    void SetIsSuccess(bool value) {
        if (m_mission != nullptr) {
            m_mission->SetIsSuccess(value);
        }
    }
    void SetIsFailure(bool value) {
        if (m_mission != nullptr) {
            m_mission->SetIsFailure(value);
        }
    }
    bool IsCompleted() const { return m_isCompleted; }
    float Progress() const { return m_mission != nullptr ? m_mission->Progress() : 0.0f; }
    bool IsRun() const { return m_isRun; }

protected:
    void LateUpdate() override;

private:
    std::unique_ptr<FightMission> m_mission;
    IDynamicManager* m_getter = nullptr; // the scene root this behaviour sits on
    std::function<void()> callBack;
    bool m_isStarted = false;
    bool m_isRun = false;
    bool m_isCompleted = false;
    bool m_isEnded = false;
    bool m_isSuspend = false;
};

} // namespace vor
