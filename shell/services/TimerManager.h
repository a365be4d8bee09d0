#pragma once
// LuaFramework.TimerManager: calls TimerUpdate on listed targets every `interval` seconds,
// from when the component starts until StopTimer. Main thread.

#include "platform/engine/core/Object.h"
#include "shell/host/Manager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vor::LuaFramework {

class ITimerBehaviour {
public:
    virtual ~ITimerBehaviour() = default;
    virtual void TimerUpdate() = 0;
};

// Shared: the manager's list and the scripts hold the same entry.
class TimerInfo : public std::enable_shared_from_this<TimerInfo> {
public:
    // `target` is a behaviour that implements ITimerBehaviour; one destroyed is skipped.
    TimerInfo(std::string className, engine::MonoBehaviour* target);
    int64_t tick = 0;
    bool stop = false;
    bool delete_ = false; // `delete` of the system's class
    engine::Ref<engine::MonoBehaviour> target;
    std::string className;
};

class TimerManager : public Manager {
public:
    float Interval() const { return interval; }
    void SetInterval(float value) { interval = value; }

    // Calls Run at once and then every `value` seconds.
    void StartTimer(float value);
    void StopTimer();
    void AddTimerEvent(const std::shared_ptr<TimerInfo>& info);
    void RemoveTimerEvent(const std::shared_ptr<TimerInfo>& info);
    void StopTimerEvent(const std::shared_ptr<TimerInfo>& info);
    void ResumeTimerEvent(const std::shared_ptr<TimerInfo>& info);
    // TimerUpdate on each listed target neither deleted nor stopped.
    void Run();

    const std::vector<std::shared_ptr<TimerInfo>>& Objects() const { return objects; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    float interval = 0.0f;
    int m_invokeId = 0;
    std::vector<std::shared_ptr<TimerInfo>> objects;
};

} // namespace vor::LuaFramework
