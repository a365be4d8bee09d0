/*
 * Feeds queued actions to a single thread that sleeps on a condition variable until there is work
 * or a stop. The mutex guards the queue, the running flag and the thread handle, but is released
 * while an action runs.
 */
#include "update/GUThreadManager.h"

#include "platform/log/Log.h"

#include <exception>

namespace vor {

GUThreadManager::~GUThreadManager() {
    CloseThread();
}

void GUThreadManager::Start() {
    VOR_HOOK(&GUThreadManager::Start, this);
    std::lock_guard lock(m_lockObj);
    if (thread.joinable()) {
        return;
    }
    // Set before the thread starts, since a worker that found the flag false would leave at once.
    isRuning = true;
    thread = std::thread([this] { OnUpdate(); });
}

void GUThreadManager::AddEvent(Action action, Action onFail) {
    VOR_HOOK(&GUThreadManager::AddEvent, this, action, onFail);
    {
        std::lock_guard lock(m_lockObj);
        events.push_back({std::move(action), std::move(onFail)});
    }
    m_wake.notify_one();
}

bool GUThreadManager::IsRunning() const {
    VOR_HOOK(&GUThreadManager::IsRunning, this);
    std::lock_guard lock(m_lockObj);
    return isRuning;
}

void GUThreadManager::OnUpdate() {
    VOR_HOOK(&GUThreadManager::OnUpdate, this);
    for (;;) {
        Event event;
        {
            std::unique_lock lock(m_lockObj);
            // A stop wins over waiting work: the flag is tested before the next event is taken.
            m_wake.wait(lock, [this] { return !isRuning || !events.empty(); });
            if (!isRuning) {
                return;
            }
            event = std::move(events.front());
            events.pop_front();
        }
        if (!event.action) {
            continue;
        }
        bool failed = true;
        try {
            event.action();
            failed = false;
        } catch (const std::exception& e) {
            log::Error(std::string("thread error OnUpdate ") + e.what());
        } catch (...) {
            log::Error("thread error OnUpdate unknown error");
        }
        // The failure handler has its own try, because an exception leaving the thread function
        // would end the process.
        if (failed && event.onFail) {
            try {
                event.onFail();
            } catch (...) {
                log::Error("thread error OnUpdate failure report threw");
            }
        }
    }
}

void GUThreadManager::CloseThread() {
    VOR_HOOK(&GUThreadManager::CloseThread, this);
    std::thread worker;
    {
        std::lock_guard lock(m_lockObj);
        isRuning = false;
        // The handle is moved out under the lock but joined outside it, as the worker needs the
        // same lock to see the stop.
        worker = std::move(thread);
    }
    m_wake.notify_all();
    if (worker.joinable()) {
        // A thread cannot join itself, so a call from an action detaches instead.
        if (worker.get_id() == std::this_thread::get_id()) {
            log::Error("thread error CloseThread called from the worker");
            worker.detach();
        } else {
            worker.join();
        }
    }
}

void GUThreadManager::Destory() {
    VOR_HOOK(&GUThreadManager::Destory, this);
    CloseThread();
}

} // namespace vor
