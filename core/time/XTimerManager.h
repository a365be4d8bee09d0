#pragma once
// Periodic actions on game time, one timer per action. Nothing drives it in this build.

#include <memory>
#include <vector>

#include "platform/events/Delegate.h"
#include "core/lifecycle/Singleton.h"

namespace vor {

class XTimer {
public:
    using Action = events::Delegate<>;

    XTimer(Action action, float perfiod);
    // Runs the action when its time has come, then waits another period.
    void update();
    void dispose();

private:
    friend class XTimerManager;
    Action _action;
    float _nextTime = 0.0f;
    float _perfiod = 0.0f;
};

class XTimerManager : public Singleton<XTimerManager> {
public:
    using Action = XTimer::Action;

    void add(float delay, const Action& action);
    void remove(const Action& action);
    bool isContainAction(const Action& action) const;
    void update();
    void dispose();

private:
    using List = std::vector<std::shared_ptr<XTimer>>;
    void Rebuild();

    std::unique_ptr<List> _actionDic = std::make_unique<List>();
    // A snapshot of the registered timers, replaced after every change; a running update
    // keeps the timers of the snapshot it reads alive.
    std::shared_ptr<const List> timerList = std::make_shared<const List>();
};

} // namespace vor
