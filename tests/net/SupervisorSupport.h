#pragma once
// Test doubles of the supervisor tests: a recording Lua host, a heartbeat clock the test
// advances and small frame helpers; the fake game server is shared test support.

#include "core/crypto/EncryptInfo.h"
#include "messages/Record.h"
#include "net/NetworkHost.h"
#include "net/NetworkManager.h"
#include "peers/FakeGameServer.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace vor::testsupervisor {

using Bytes = std::vector<uint8_t>;
using namespace std::chrono_literals;

// Records every call into Lua as "Module.Function(arg, ...)"; byte strings as "<n bytes>".
class RecordingLua final : public Network::ILuaCaller {
public:
    struct Call {
        std::string name;
        std::vector<lua::Value> args;
    };
    void CallMethod(std::string_view module, std::string_view function, std::span<const lua::Value> args) override;
    std::vector<std::string> Lines() const;
    std::vector<Call> CallsOf(std::string_view name) const;
    void Clear() { m_calls.clear(); }

private:
    std::vector<Call> m_calls;
};

// The heartbeat thread's clock: it sleeps until the test has advanced past its deadline.
class ManualClock final : public Network::HeartbeatClock {
public:
    void SleepFor(std::chrono::milliseconds duration, std::stop_token stop) override;
    // Moves time on; returns once a sleeper whose deadline passed is asleep again (or gone).
    void Advance(std::chrono::milliseconds duration);
    // Waits until the thread has entered its sleep `count` times in total.
    bool WaitEntered(int count, std::chrono::milliseconds timeout = 5s);

private:
    std::mutex m_mutex;
    std::condition_variable_any m_changed;
    std::chrono::milliseconds m_now{0};
    std::chrono::milliseconds m_deadline{0};
    bool m_sleeping = false;
    int m_entered = 0;
};

template <wire::GeneratedRecord T> Bytes Body(const T& record) {
    Bytes body;
    Serialize(body, record);
    return body;
}

} // namespace vor::testsupervisor
