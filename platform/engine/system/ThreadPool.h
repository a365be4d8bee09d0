#pragma once
// ThreadPool: runs actions on a worker thread, one after another in the order queued. Tests
// switch it to inline mode, where QueueUserWorkItem runs the action on the calling thread
// before it returns. The worker is started on first use and joined at exit.

#include <functional>

namespace vor::engine {

class ThreadPool {
public:
    static void QueueUserWorkItem(std::function<void()> work);
    static void SetInline(bool value);
    static bool isInline();
};

} // namespace vor::engine
