#pragma once
// The battle objectives' tick, on the scene root. Holds what the scene root drives so far:
// the outcome flags, the run and completion, and the one completion callback, called once
// on the late update after the mission is decided. The mission kinds join with the
// objectives.

#include <functional>
#include <string>

#include "battle/core/MissionDef.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

namespace vor {

class GameManager;

class FightMissionSystem : public engine::MonoBehaviour {
public:
    void ResetMission();
    void InitMission(const MissionDef& def, GameManager* getter, std::function<void()> action);
    void StartMission();
    // The mission ends with `result` at the next tick.
    void InterruptMission(bool result);
    // False, with the arguments untouched, until the mission has completed.
    bool GetMissionEndPoint(engine::Vector3& point, float& radius) const;
    std::string GetMissionDescribe() const;

    bool IsSuccess() const { return m_isSuccess; }
    void SetIsSuccess(bool value) { m_isSuccess = value; }
    bool IsFailure() const { return m_isFailure; }
    void SetIsFailure(bool value) { m_isFailure = value; }
    bool IsCompleted() const { return m_isCompleted; }
    bool IsRun() const { return m_isRun; }

protected:
    void LateUpdate() override;

private:
    bool m_hasMission = false;
    bool m_isRun = false;
    bool m_isCompleted = false;
    bool m_isEnded = false;
    bool m_isSuccess = false;
    bool m_isFailure = false;
    std::function<void()> m_action;
};

} // namespace vor
