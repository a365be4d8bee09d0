/*
 * Runs work items one at a time on a single background thread, or directly on the caller when the
 * inline flag is set. QueueUserWorkItem drops empty work with an error line, then picks the path;
 * both paths end in Worker::RunOne, so exceptions are logged alike. One mutex covers the queue and
 * the stop flag, while the inline flag is a separate atomic.
 */
#include "platform/engine/system/ThreadPool.h"

#include "platform/log/Log.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace vor::engine {

namespace {
class Worker {
public:
    // Items still queued run before the join returns, because Run leaves its loop only once the
    // queue is empty.
    ~Worker() {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }
    void Queue(std::function<void()> work) {
        {
            std::lock_guard lock(m_mutex);
            m_queue.push_back(std::move(work));
            // Checked under the lock, so two callers cannot both start the thread.
            if (!m_thread.joinable()) {
                m_thread = std::thread([this] { Run(); });
            }
        }
        m_wake.notify_one();
    }

private:
    void Run() {
        for (;;) {
            std::function<void()> work;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
                if (m_queue.empty()) {
                    return; // stopping, nothing left
                }
                work = std::move(m_queue.front());
                m_queue.pop_front();
            }
            // The lock is already released here, so an item may queue further work without
            // deadlocking.
            RunOne(work);
        }
    }

public:
    // An exception escaping the thread function would end the process through std::terminate.
    static void RunOne(const std::function<void()>& work) {
        try {
            work();
        } catch (const std::exception& e) {
            log::ErrorAt("ThreadPool.QueueUserWorkItem", std::string("uncaught exception: ") + e.what());
        } catch (...) {
            log::ErrorAt("ThreadPool.QueueUserWorkItem", "uncaught exception");
        }
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_queue;
    std::thread m_thread;
    bool m_stop = false;
};

Worker& TheWorker() {
    static Worker worker;
    return worker;
}
std::atomic<bool> g_inline{false};
} // namespace

void ThreadPool::QueueUserWorkItem(std::function<void()> work) {
    if (!work) {
        log::ErrorAt("ThreadPool.QueueUserWorkItem", "work is empty");
        return;
    }
    if (g_inline.load()) {
        Worker::RunOne(work);
        return;
    }
    TheWorker().Queue(std::move(work));
}

// Affects later calls only; items already queued still run on the worker.
void ThreadPool::SetInline(bool value) {
    g_inline.store(value);
}
bool ThreadPool::isInline() {
    return g_inline.load();
}

} // namespace vor::engine
