/*
 * Lua calls are kept as copied values and become text only when a test asks for them. The manual
 * clock is a handshake between the heartbeat thread in SleepFor and the test in Advance or
 * WaitEntered, with one mutex guarding the time, the deadline and the sleep count.
 */
#include "tests/net/SupervisorSupport.h"

namespace vor::testsupervisor {

namespace {
std::string Describe(const lua::Value& v) {
    switch (v.GetType()) {
    case lua::Type::Nil:
        return "nil";
    case lua::Type::Boolean:
        return v.AsBool() ? "true" : "false";
    case lua::Type::Integer:
        return std::to_string(v.AsInteger());
    case lua::Type::String:
        return "\"" + std::string(v.AsString()) + "\"";
    case lua::Type::Bytes:
        return "<" + std::to_string(v.AsBytes().size()) + " bytes>";
    default:
        return "?";
    }
}
} // namespace

void RecordingLua::CallMethod(std::string_view module, std::string_view function, std::span<const lua::Value> args) {
    // The views and the span may not outlive the call, so names and arguments are copied.
    m_calls.push_back({std::string(module) + "." + std::string(function), {args.begin(), args.end()}});
}

std::vector<std::string> RecordingLua::Lines() const {
    std::vector<std::string> out;
    for (const Call& c : m_calls) {
        std::string line = c.name + "(";
        for (std::size_t i = 0; i < c.args.size(); ++i) {
            line += (i ? ", " : "") + Describe(c.args[i]);
        }
        out.push_back(line + ")");
    }
    return out;
}

std::vector<RecordingLua::Call> RecordingLua::CallsOf(std::string_view name) const {
    std::vector<Call> out;
    for (const Call& c : m_calls) {
        if (c.name == name) {
            out.push_back(c);
        }
    }
    return out;
}

void ManualClock::SleepFor(std::chrono::milliseconds duration, std::stop_token stop) {
    std::unique_lock lock(m_mutex);
    m_deadline = m_now + duration;
    m_sleeping = true;
    ++m_entered;
    m_changed.notify_all();
    // A stop request also ends this wait, so shutdown does not hang on time nobody advances.
    m_changed.wait(lock, stop, [&] { return m_now >= m_deadline; });
    m_sleeping = false;
    m_changed.notify_all();
}

void ManualClock::Advance(std::chrono::milliseconds duration) {
    std::unique_lock lock(m_mutex);
    const int entered = m_entered;
    // One large step wakes a sleeper once: after 30 s, a 10 s sleep begins anew with its deadline
    // at 40 s.
    m_now += duration;
    const bool due = m_sleeping && m_now >= m_deadline;
    m_changed.notify_all();
    if (due) {
        // the thread wakes, does its work and goes back to sleep
        m_changed.wait_for(lock, 5s, [&] { return m_entered > entered && m_sleeping; });
    }
}

bool ManualClock::WaitEntered(int count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_entered >= count && m_sleeping; });
}

} // namespace vor::testsupervisor
