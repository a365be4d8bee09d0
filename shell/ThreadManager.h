#pragma once
// LuaFramework.ThreadManager as the download steps of the update see it: a manager registered
// under "ThreadManager" that takes download and unpack events with one completion handler.
// The handler runs on the manager's worker or download threads.

#include "core/events/ThreadEvent.h"
#include "shell/Base.h"
#include "shell/NotiData.h"

#include <deque>
#include <functional>
#include <mutex>

namespace vor::LuaFramework {

class ThreadManager : public Base {
public:
    using Handler = std::function<void(NotiData)>;

    // Under the lock: `func` becomes the one completion handler and `ev` is queued.
    virtual void AddEvent(const ThreadEvent& ev, Handler func) {
        std::lock_guard lock(m_lockObj);
        m_func = std::move(func);
        events.push_back(ev);
    }

protected:
    static inline std::mutex m_lockObj;
    static inline std::deque<ThreadEvent> events;
    Handler m_func;
};

} // namespace vor::LuaFramework
