#pragma once
// The typed event bus keyed by event name. Every name carries listeners of one signature
// (no argument up to four typed arguments); a broadcast calls them synchronously, in the
// order they were added, on the caller's thread (the main thread: the bus is not locked).
//
// - A broadcast that nobody listens to is dropped silently (the default mode); in
//   RequireListener mode it is reported.
// - A listener, or a broadcast, whose types differ from those the name already carries is
//   reported with an error line and ignored.
// - A listener removed during a broadcast is not called again, even by the broadcast under
//   way; one added during a broadcast is first called by the next broadcast.
// - Adding the same listener twice makes it fire twice; removing takes its last occurrence;
//   removing a listener that is not there does nothing.
// A broadcast in steady state allocates nothing.

#include "platform/events/Delegate.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace vor::events {

enum class BroadcastMode { DontRequireListener, RequireListener };

namespace detail {

// One per signature; its address identifies the signature.
struct SignatureInfo {
    std::string (*describe)();
};

std::string Demangle(const char* name);

template <class... T> struct Signature {
    static std::string Describe() {
        std::string out = "(";
        ((out += (out.size() > 1 ? ", " : ""), out += Demangle(typeid(T).name())), ...);
        return out + ")";
    }
    static inline const SignatureInfo info{&Describe};
};

struct SlotBase {
    explicit SlotBase(const SignatureInfo* s) : signature(s) {}
    virtual ~SlotBase() = default;
    virtual void Compact() = 0;
    virtual void KillAll() = 0;

    const SignatureInfo* signature;
    std::size_t live = 0; // listeners not removed
    int depth = 0;        // broadcasts under way on this name
    bool dirty = false;   // removed entries wait for the end of the broadcast
};

template <class... T> struct Slot final : SlotBase {
    struct Entry {
        Delegate<T...> delegate;
        bool alive = true;
    };

    Slot() : SlotBase(&Signature<T...>::info) {}

    void Compact() override {
        std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return !e->alive; });
        dirty = false;
    }
    void KillAll() override {
        for (auto& e : entries) {
            e->alive = false;
        }
        live = 0;
        dirty = true;
    }

    // Entries are boxed so a listener that adds another during its call keeps its address.
    std::vector<std::unique_ptr<Entry>> entries;
};

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

} // namespace detail

class EventBus {
public:
    EventBus() = default;
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    // The application's bus.
    static EventBus& Instance();

    template <class... T> void AddListener(std::string_view name, Delegate<T...> listener);
    template <class... T> void RemoveListener(std::string_view name, const Delegate<T...>& listener);

    // Conveniences that build the delegate from an owner and a method (of its class or of a
    // base), or a free function.
    template <class O, class C, class... A>
    requires std::is_base_of_v<C, O>
    void AddListener(std::string_view name, O* owner, void (C::*method)(A...)) {
        AddListener(name, Delegate<Arg<A>...>(static_cast<C*>(owner), method));
    }
    template <class O, class C, class... A>
    requires std::is_base_of_v<C, O>
    void RemoveListener(std::string_view name, O* owner, void (C::*method)(A...)) {
        RemoveListener(name, Delegate<Arg<A>...>(static_cast<C*>(owner), method));
    }
    template <class O, class C, class... A>
    requires std::is_base_of_v<C, O>
    void AddListener(std::string_view name, const O* owner, void (C::*method)(A...) const) {
        AddListener(name, Delegate<Arg<A>...>(static_cast<const C*>(owner), method));
    }
    template <class O, class C, class... A>
    requires std::is_base_of_v<C, O>
    void RemoveListener(std::string_view name, const O* owner, void (C::*method)(A...) const) {
        RemoveListener(name, Delegate<Arg<A>...>(static_cast<const C*>(owner), method));
    }
    template <class... A> void AddListener(std::string_view name, void (*fn)(A...)) {
        AddListener(name, Delegate<Arg<A>...>(fn));
    }
    template <class... A> void RemoveListener(std::string_view name, void (*fn)(A...)) {
        RemoveListener(name, Delegate<Arg<A>...>(fn));
    }

    // Broadcast("NAME", a, b): the types are those of the arguments (text as std::string);
    // name them, Broadcast<Core*>("NAME", ship), to send a derived pointer as its base.
    template <class... A> void Broadcast(std::string_view name, const A&... args) {
        Send<Arg<A>...>(BroadcastMode::DontRequireListener, name, args...);
    }
    template <class... A> void Broadcast(BroadcastMode mode, std::string_view name, const A&... args) {
        Send<Arg<A>...>(mode, name, args...);
    }

    // Live listeners of `name`.
    std::size_t ListenerCount(std::string_view name) const;
    // Drops every listener of every name (safe during a broadcast).
    void Clear();

private:
    using Slots = std::unordered_map<std::string, std::unique_ptr<detail::SlotBase>, detail::NameHash, std::equal_to<>>;

    // Finds the listeners first, so text sent to nobody is never turned into a std::string.
    template <class... T, class... U> void Send(BroadcastMode mode, std::string_view name, const U&... args);
    template <class... T> static void Deliver(detail::Slot<T...>* slot, const T&... args);

    // Finds or prepares the slot of `name` for signature T...; nullptr (with an error line
    // from `operation`) when the name carries another signature.
    template <class... T> detail::Slot<T...>* SlotFor(std::string_view name, const char* operation, bool create);

    static void ReportMismatch(const char* operation, std::string_view name, const detail::SignatureInfo* carried,
                               const detail::SignatureInfo* offered);
    static void ReportNoListener(std::string_view name);

    Slots m_slots;
};

template <class... T> detail::Slot<T...>* EventBus::SlotFor(std::string_view name, const char* operation, bool create) {
    static_assert(sizeof...(T) <= 4, "an event carries at most four arguments");
    auto it = m_slots.find(name);
    if (it == m_slots.end()) {
        if (!create) {
            return nullptr;
        }
        it = m_slots.emplace(std::string(name), std::make_unique<detail::Slot<T...>>()).first;
    }
    detail::SlotBase* slot = it->second.get();
    const detail::SignatureInfo* wanted = &detail::Signature<T...>::info;
    if (slot->signature != wanted) {
        // A name whose listeners have all gone takes a new signature.
        if (create && slot->depth == 0 && slot->live == 0) {
            it->second = std::make_unique<detail::Slot<T...>>();
            return static_cast<detail::Slot<T...>*>(it->second.get());
        }
        if (slot->live > 0 || create) {
            ReportMismatch(operation, name, slot->signature, wanted);
        }
        return nullptr;
    }
    return static_cast<detail::Slot<T...>*>(slot);
}

template <class... T> void EventBus::AddListener(std::string_view name, Delegate<T...> listener) {
    if (!listener) {
        return;
    }
    if (auto* slot = SlotFor<T...>(name, "EventBus.AddListener", true)) {
        using Entry = typename detail::Slot<T...>::Entry;
        slot->entries.push_back(std::make_unique<Entry>(Entry{std::move(listener), true}));
        ++slot->live;
    }
}

template <class... T> void EventBus::RemoveListener(std::string_view name, const Delegate<T...>& listener) {
    auto* slot = SlotFor<T...>(name, "EventBus.RemoveListener", false);
    if (slot == nullptr) {
        return;
    }
    for (auto it = slot->entries.rbegin(); it != slot->entries.rend(); ++it) {
        auto& entry = **it;
        if (entry.alive && entry.delegate == listener) {
            --slot->live;
            if (slot->depth > 0) {
                entry.alive = false;
                slot->dirty = true;
            } else {
                slot->entries.erase(std::next(it).base());
            }
            return;
        }
    }
}

template <class... T, class... U> void EventBus::Send(BroadcastMode mode, std::string_view name, const U&... args) {
    auto it = m_slots.find(name);
    if (it == m_slots.end() || it->second->live == 0) {
        if (mode == BroadcastMode::RequireListener) {
            ReportNoListener(name);
        }
        return;
    }
    detail::SlotBase* base = it->second.get();
    const detail::SignatureInfo* offered = &detail::Signature<T...>::info;
    if (base->signature != offered) {
        ReportMismatch("EventBus.Broadcast", name, base->signature, offered);
        return;
    }
    Deliver<T...>(static_cast<detail::Slot<T...>*>(base), args...);
}

template <class... T> void EventBus::Deliver(detail::Slot<T...>* slot, const T&... args) {
    struct Depth {
        detail::SlotBase* s;
        explicit Depth(detail::SlotBase* slot) : s(slot) { ++s->depth; }
        ~Depth() {
            if (--s->depth == 0 && s->dirty) {
                s->Compact();
            }
        }
    } depth(slot);
    // Listeners added during the broadcast sit past `count` and wait for the next one.
    const std::size_t count = slot->entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto& entry = *slot->entries[i];
        if (entry.alive) {
            entry.delegate(args...);
        }
    }
}

} // namespace vor::events
