#pragma once
// The one network thread of the process: every socket completion runs on it.

#include <memory>
#include <thread>

namespace asio {
class io_context;
}

namespace vor::Network {

class NetThread {
public:
    // Started on first use; stopped and joined when the process ends.
    static NetThread& Instance();

    asio::io_context& Context();
    // True on the network thread itself.
    bool IsCurrent() const { return std::this_thread::get_id() == m_id; }

    ~NetThread();
    NetThread(const NetThread&) = delete;
    NetThread& operator=(const NetThread&) = delete;

private:
    NetThread();
    void Run();

    struct State;
    std::unique_ptr<State> m_state;
    std::thread m_thread;
    std::thread::id m_id;
};

} // namespace vor::Network
