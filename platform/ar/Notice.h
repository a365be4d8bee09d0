#pragma once
// A multicast notice: listeners added and removed by identity (events::Delegate), raised in the
// order they were added. A listener may remove itself (or another) while the notice runs; the
// removed ones are skipped and the list is compacted after the outermost raise, so raising
// allocates nothing once the list has its capacity.

#include <cstddef>
#include <vector>

#include "platform/events/Delegate.h"

namespace vor::ar {

template <class... T> class Notice {
public:
    using Listener = events::Delegate<T...>;

    void Add(const Listener& listener) {
        if (listener) {
            // While raising, the list must not move under the running listener.
            (m_depth > 0 ? m_pending : m_listeners).push_back(listener);
        }
    }
    // Removes the last added copy of the listener, as a managed event does.
    void Remove(const Listener& listener) {
        for (std::size_t i = m_pending.size(); i-- > 0;) {
            if (m_pending[i] == listener) {
                m_pending.erase(m_pending.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
        for (std::size_t i = m_listeners.size(); i-- > 0;) {
            if (m_listeners[i] && m_listeners[i] == listener) {
                if (m_depth > 0) {
                    m_listeners[i] = Listener{};
                    m_holes = true;
                } else {
                    m_listeners.erase(m_listeners.begin() + static_cast<std::ptrdiff_t>(i));
                }
                return;
            }
        }
    }
    void Clear() {
        m_pending.clear();
        if (m_depth > 0) {
            for (Listener& l : m_listeners) {
                l = Listener{};
            }
            m_holes = true;
        } else {
            m_listeners.clear();
        }
    }
    bool empty() const { return size() == 0; }
    std::size_t size() const {
        std::size_t n = m_pending.size();
        for (const Listener& l : m_listeners) {
            n += l ? 1 : 0;
        }
        return n;
    }

    void operator()(const T&... args) {
        ++m_depth;
        // A listener that throws still ends the raise.
        struct End {
            Notice* n;
            ~End() { n->EndRaise(); }
        } end{this};
        // Listeners added while raising are not called this time.
        for (std::size_t i = 0; i < m_listeners.size(); ++i) {
            if (m_listeners[i]) {
                m_listeners[i](args...);
            }
        }
    }

private:
    void EndRaise() {
        if (--m_depth == 0) {
            if (m_holes) {
                std::erase_if(m_listeners, [](const Listener& l) { return !l; });
                m_holes = false;
            }
            if (!m_pending.empty()) {
                m_listeners.insert(m_listeners.end(), m_pending.begin(), m_pending.end());
                m_pending.clear();
            }
        }
    }

    std::vector<Listener> m_listeners;
    std::vector<Listener> m_pending;
    int m_depth = 0;
    bool m_holes = false;
};

} // namespace vor::ar
