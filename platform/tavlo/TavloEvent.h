#pragma once
// The result events of the publisher's SDK (TavloEvent.Instance). A handler is identified by
// a key (the name of the operation it calls), so it can be removed by that key; raising walks
// a copy, so a handler may add or remove handlers. Main thread.

#include "platform/tavlo/TavloRecords.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vor::Tavlo {

template <class Ret> class TavloEventList {
public:
    using Handler = std::function<void(const Ret&)>;

    void Add(std::string key, Handler handler) { m_handlers.emplace_back(std::move(key), std::move(handler)); }
    // Removes the last handler added under `key`, as removing a delegate does.
    void Remove(std::string_view key) {
        for (auto it = m_handlers.rbegin(); it != m_handlers.rend(); ++it) {
            if (it->first == key) {
                m_handlers.erase(std::next(it).base());
                return;
            }
        }
    }
    void Invoke(const Ret& ret) const {
        const auto handlers = m_handlers;
        for (const auto& [key, handler] : handlers) {
            if (handler) {
                handler(ret);
            }
        }
    }
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const auto& entry : m_handlers) {
            keys.push_back(entry.first);
        }
        return keys;
    }
    void Clear() { m_handlers.clear(); }

private:
    std::vector<std::pair<std::string, Handler>> m_handlers;
};

class TavloEvent {
public:
    static TavloEvent& Instance();
    // Drops every handler (tests, process teardown).
    static void Reset();

    TavloEventList<LoginRet> LoginRetEvent;
    TavloEventList<WakeupRet> WakeUpRetEvent;
    TavloEventList<RealNameAuthRet> RealNameAuthRetEvent;
    TavloEventList<RelationRet> RelationRetEvent;
    TavloEventList<RelationRet> NearbyRetEvent;
    TavloEventList<GroupRet> CreateVSGroupRetEvent;
    TavloEventList<GroupRet> QueryVSGroupStatusRetEvent;
    TavloEventList<GroupRet> JoinVSGroupRetEvent;
    TavloEventList<ShareRet> ShareRetEvent;
    TavloEventList<WebviewRet> WebviewRetEvent;
};

} // namespace vor::Tavlo
