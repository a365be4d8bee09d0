#include "platform/events/EventBus.h"

#include "platform/log/Log.h"

#include <cstdlib>
#include <cxxabi.h>

namespace vor::events {

namespace detail {

std::string Demangle(const char* name) {
    int status = 0;
    char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = status == 0 && readable != nullptr ? readable : name;
    std::free(readable);
    // Error lines read better with the usual spelling of the string type.
    const std::string_view longName = "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >";
    for (auto at = out.find(longName); at != std::string::npos; at = out.find(longName, at)) {
        out.replace(at, longName.size(), "std::string");
    }
    return out;
}

} // namespace detail

EventBus& EventBus::Instance() {
    // Never destroyed: objects freed at exit (the engine's scenes) may still leave the bus.
    static EventBus* bus = new EventBus;
    return *bus;
}

std::size_t EventBus::ListenerCount(std::string_view name) const {
    auto it = m_slots.find(name);
    return it == m_slots.end() ? 0 : it->second->live;
}

void EventBus::Clear() {
    for (auto it = m_slots.begin(); it != m_slots.end();) {
        if (it->second->depth > 0) {
            it->second->KillAll(); // a broadcast is walking it; it compacts when done
            ++it;
        } else {
            it = m_slots.erase(it);
        }
    }
}

void EventBus::ReportMismatch(const char* operation, std::string_view name, const detail::SignatureInfo* carried,
                              const detail::SignatureInfo* offered) {
    std::string reason;
    reason.append("event \"").append(name).append("\" carries ").append(carried->describe());
    reason.append(", not ").append(offered->describe());
    log::ErrorAt(operation, reason);
}

void EventBus::ReportNoListener(std::string_view name) {
    std::string reason;
    reason.append("event \"").append(name).append("\" has no listener");
    log::ErrorAt("EventBus.Broadcast", reason);
}

} // namespace vor::events
