#pragma once
// Listeners keyed by event name. Each name carries listeners of one signature (no argument
// up to four); a trigger calls those whose signature is the trigger's. Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/lifecycle/Singleton.h"
#include "platform/events/Delegate.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

class EventDispatch : public Singleton<EventDispatch> {
public:
    template <class... A> using Listener = events::Delegate<A...>;

    // False, with the error line "EventDispatch evt type is null", when the name carries
    // listeners of another signature: nothing changed. True otherwise (an absent listener
    // or name is ignored).
    template <class... A> [[nodiscard]] bool AddEvent(std::string_view evtName, const Listener<A...>& evt);
    template <class... A> [[nodiscard]] bool RemoveEvent(std::string_view evtName, const Listener<A...>& evt);
    // The argument types name the signature; pass them explicitly when the values would
    // deduce other types than the listeners take (a literal for a std::string, say).
    template <class... A> void TriggerEvent(std::string_view evtName, A... args);

private:
    // A chain never changes once built: add and remove publish a new one, so a trigger
    // holds its own snapshot without copying the listeners.
    struct ChainBase {
        explicit ChainBase(const std::type_info& sig) : signature(sig) {}
        virtual ~ChainBase() = default;
        const std::type_info& signature;
    };
    template <class... A> struct Chain final : ChainBase {
        Chain() : ChainBase(typeid(void (*)(A...))) {}
        std::vector<Listener<A...>> listeners;
    };
    using ChainPtr = std::shared_ptr<const ChainBase>;

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Map = std::unordered_map<std::string, ChainPtr, NameHash, std::equal_to<>>;

    template <class... A> static const Chain<A...>* As(const ChainPtr& chain) {
        if (chain && chain->signature == typeid(void (*)(A...))) {
            return static_cast<const Chain<A...>*>(chain.get());
        }
        return nullptr;
    }

protected:
    Map& Events() {
        if (!mEventMap) {
            mEventMap = std::make_unique<Map>();
        }
        return *mEventMap;
    }

private:
    std::unique_ptr<Map> mEventMap;
};

template <class... A> bool EventDispatch::AddEvent(std::string_view evtName, const Listener<A...>& evt) {
    VOR_HOOK(&EventDispatch::AddEvent<A...>, this, evtName, evt);
    if (!evt) {
        return true;
    }
    Map& events = Events();
    auto it = events.find(evtName);
    auto next = std::make_shared<Chain<A...>>();
    if (it != events.end()) {
        const Chain<A...>* chain = As<A...>(it->second);
        VOR_FAIL_COND_V(chain == nullptr, false, "EventDispatch evt type is null");
        next->listeners.reserve(chain->listeners.size() + 1);
        next->listeners.insert(next->listeners.end(), chain->listeners.begin(), chain->listeners.end());
        next->listeners.push_back(evt);
        it->second = std::move(next);
        return true;
    }
    next->listeners.push_back(evt);
    events.emplace(std::string(evtName), std::move(next));
    return true;
}

template <class... A> bool EventDispatch::RemoveEvent(std::string_view evtName, const Listener<A...>& evt) {
    VOR_HOOK(&EventDispatch::RemoveEvent<A...>, this, evtName, evt);
    if (!evt || !mEventMap) {
        return true;
    }
    auto it = mEventMap->find(evtName);
    if (it == mEventMap->end()) {
        return true;
    }
    const Chain<A...>* chain = As<A...>(it->second);
    VOR_FAIL_COND_V(chain == nullptr, false, "EventDispatch evt type is null");
    const auto& old = chain->listeners;
    for (auto pos = old.size(); pos-- > 0;) {
        if (old[pos] == evt) {
            if (old.size() == 1) {
                mEventMap->erase(it);
                return true;
            }
            auto next = std::make_shared<Chain<A...>>();
            next->listeners.reserve(old.size() - 1);
            next->listeners.insert(next->listeners.end(), old.begin(), old.begin() + static_cast<std::ptrdiff_t>(pos));
            next->listeners.insert(next->listeners.end(), old.begin() + static_cast<std::ptrdiff_t>(pos) + 1,
                                   old.end());
            it->second = std::move(next);
            return true;
        }
    }
    return true;
}

template <class... A> void EventDispatch::TriggerEvent(std::string_view evtName, A... args) {
    VOR_HOOK(&EventDispatch::TriggerEvent<A...>, this, evtName, args...);
    if (!mEventMap) {
        return;
    }
    auto it = mEventMap->find(evtName);
    if (it == mEventMap->end()) {
        return;
    }
    ChainPtr snapshot = it->second; // listeners may add or remove while we call
    if (const Chain<A...>* chain = As<A...>(snapshot)) {
        for (const auto& listener : chain->listeners) {
            listener(args...);
        }
    }
}

} // namespace vor
