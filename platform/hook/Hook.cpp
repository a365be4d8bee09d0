/*
 * Keeps a flat list of hook slots and reaches them by name through the function pointers stored in
 * each entry. Names may repeat, so Set tries same-named entries until one accepts the type, while
 * Clear empties them all. No lock guards the list.
 */
#include "platform/hook/Hook.h"

#include "platform/log/Log.h"

namespace vor::hook {

Registry& Registry::Instance() {
    // Built on the first call, so static initializers that call Add find it ready whatever order
    // they run in.
    static Registry registry;
    return registry;
}

bool Registry::Add(Entry entry) {
    m_entries.push_back(std::move(entry));
    // Gives the static Registered::value a result to be initialized from.
    return true;
}

bool Registry::Set(std::string_view name, const std::any& fn) {
    bool named = false;
    for (auto& e : m_entries) {
        if (e.name == name) {
            named = true;
            // If f(int) and f(float) registered in that order under one name, a hook for f(float)
            // is refused by the first entry and taken by the second.
            if (e.assign(e.slot, fn)) {
                return true;
            }
        }
    }
    log::ErrorAt("Registry.Set", named ? std::string(name) + " has no slot of that type"
                                       : std::string(name) + " has no slot");
    return false;
}

bool Registry::Clear(std::string_view name) {
    bool found = false;
    for (auto& e : m_entries) {
        if (e.name == name) {
            e.clear(e.slot);
            found = true;
        }
    }
    return found;
}

bool Registry::IsSet(std::string_view name) const {
    for (const auto& e : m_entries) {
        if (e.name == name && e.isSet(e.slot)) {
            return true;
        }
    }
    return false;
}

bool Registry::Contains(std::string_view name) const {
    for (const auto& e : m_entries) {
        if (e.name == name) {
            return true;
        }
    }
    return false;
}

void Registry::ClearAll() {
    for (auto& e : m_entries) {
        e.clear(e.slot);
    }
}

std::vector<std::string> Registry::Names() const {
    std::vector<std::string> names;
    names.reserve(m_entries.size());
    for (const auto& e : m_entries) {
        names.push_back(e.name);
    }
    return names;
}

}  // namespace vor::hook
