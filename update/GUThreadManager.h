#pragma once
// The one worker thread of the resource update, on which archives are unpacked. Actions run
// one at a time in the order added, outside the queue's lock, so an action may add its own
// follow-up. An action that throws is logged, its job reports failure through the action's
// own catch, and the worker goes on.

#include "core/lifecycle/Singleton.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace vor {

class GUThreadManager : public Singleton<GUThreadManager> {
public:
    using Action = std::function<void()>;
    ~GUThreadManager();

    // Starts the worker when none runs.
    void Start();
    // Safe from any thread, also from a running action. onFail runs on the worker when the
    // action throws, so the job it served is marked failed instead of waiting for ever.
    void AddEvent(Action action, Action onFail = {});
    // Stops the worker after the action it runs, and waits for it. Queued actions stay queued.
    void Destory();
    bool IsRunning() const;

private:
    void OnUpdate();
    void CloseThread();

    std::thread thread;
    mutable std::mutex m_lockObj;
    std::condition_variable m_wake;
    bool isRuning = false;
    struct Event {
        Action action;
        Action onFail;
    };
    std::deque<Event> events;
};

} // namespace vor
