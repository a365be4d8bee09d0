/*
 * Runs one io_context on one dedicated thread for the life of the process. The constructor returns
 * only once the thread has reported its id, so IsCurrent() is valid for everyone who gets the
 * instance. Destruction stops the context and joins before the state is freed.
 */
#include "net/NetThread.h"

#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>

#include <exception>
#include <future>

namespace vor::Network {

struct NetThread::State {
    asio::io_context context{1};
    // Keeps run() from returning while no operation is pending. Declared after the context because
    // it is built from its executor.
    asio::executor_work_guard<asio::io_context::executor_type> work{context.get_executor()};
};

NetThread& NetThread::Instance() {
    VOR_HOOK(&NetThread::Instance);
    static NetThread instance;
    return instance;
}

NetThread::NetThread() : m_state(std::make_unique<State>()) {
    std::promise<std::thread::id> started;
    auto id = started.get_future();
    // `started` is captured by reference, which works because the constructor waits on its future
    // below.
    m_thread = std::thread([this, &started] {
        started.set_value(std::this_thread::get_id());
        Run();
    });
    m_id = id.get();
}

NetThread::~NetThread() {
    m_state->work.reset();
    m_state->context.stop();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

asio::io_context& NetThread::Context() {
    return m_state->context;
}

void NetThread::Run() {
    VOR_HOOK(&NetThread::Run, this);
    for (;;) {
        try {
            // After an exception run() may be entered again without a restart; a normal return
            // means the context was stopped.
            m_state->context.run();
            return;
        } catch (const std::exception& e) {
            // a completion must not take the thread down; log and keep serving
            VOR_ERROR(e.what());
        } catch (...) {
            VOR_ERROR("unknown exception in a completion");
        }
    }
}

} // namespace vor::Network
