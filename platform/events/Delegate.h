#pragma once
// A listener that can be removed again: a callable plus an identity. Two delegates are the
// same listener when they bind the same owner to the same method (or the same free
// function, or the same kind of functor under the same owner key), as a managed
// delegate compares by target and method. A delegate made straight from a callable (a
// lambda) has an identity of its own that only its copies share.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace vor::events {

// The types a listener receives: references and cv-qualifiers drop away, and text of any
// spelling travels as std::string, so `void(const std::string&)` and a broadcast of a
// literal meet under one signature.
template <class T> struct ArgOf { using type = std::decay_t<T>; };
template <std::size_t N> struct ArgOf<char[N]> { using type = std::string; };
template <std::size_t N> struct ArgOf<const char[N]> { using type = std::string; };
template <> struct ArgOf<const char*> { using type = std::string; };
template <> struct ArgOf<char*> { using type = std::string; };
template <class T> using Arg = typename ArgOf<std::remove_cvref_t<T>>::type;

// Identity of a listener, compared bytewise.
struct DelegateKey {
    const void* target = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method{};
    const void* kind = nullptr; // distinguishes member, free function and functor forms

    friend bool operator==(const DelegateKey& a, const DelegateKey& b) {
        return a.target == b.target && a.kind == b.kind && a.method == b.method;
    }
};

namespace detail {
inline std::uint64_t NextCallableId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
inline constexpr char kCallableKind = 0;
} // namespace detail

template <class... T> class Delegate {
public:
    using Fn = std::function<void(const T&...)>;

    Delegate() = default;
    Delegate(std::nullptr_t) {}

    // Any other callable: equal only to its own copies.
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Delegate> && !std::is_pointer_v<std::decay_t<F>> &&
             !std::is_same_v<std::decay_t<F>, std::nullptr_t> && std::is_invocable_v<F&, const T&...>)
    Delegate(F&& fn) : m_fn(std::forward<F>(fn)) {
        if (m_fn) {
            const std::uint64_t id = detail::NextCallableId();
            std::memcpy(m_key.method.data(), &id, sizeof(id));
            m_key.kind = &detail::kCallableKind;
        }
    }

    // owner->method(args...). The method's own parameter types must be T... up to references.
    template <class C, class... A>
    Delegate(C* owner, void (C::*method)(A...))
        : m_fn([owner, method](const T&... args) { (owner->*method)(args...); }), m_key(MakeKey(owner, method)) {
        static_assert((std::is_same_v<Arg<A>, T> && ...), "method parameters must match the signature");
    }
    template <class C, class... A>
    Delegate(const C* owner, void (C::*method)(A...) const)
        : m_fn([owner, method](const T&... args) { (owner->*method)(args...); }), m_key(MakeKey(owner, method)) {
        static_assert((std::is_same_v<Arg<A>, T> && ...), "method parameters must match the signature");
    }

    template <class... A>
    explicit Delegate(void (*fn)(A...)) : m_fn([fn](const T&... args) { fn(args...); }), m_key(MakeKey(nullptr, fn)) {
        static_assert((std::is_same_v<Arg<A>, T> && ...), "function parameters must match the signature");
    }

    // The method form under the name callers of a plain delegate know.
    template <class C, class M> static Delegate Bind(C* owner, M method) {
        return owner == nullptr || method == nullptr ? Delegate{} : Delegate(owner, method);
    }

    // A functor (lambda) under an owner key; removal takes the same owner and functor type.
    template <class F>
    requires std::is_invocable_v<F&, const T&...>
    static Delegate From(const void* owner, F&& fn) {
        Delegate d;
        d.m_fn = std::forward<F>(fn);
        d.m_key.target = owner;
        d.m_key.kind = &KindTag<std::decay_t<F>>;
        return d;
    }

    explicit operator bool() const { return static_cast<bool>(m_fn); }
    void operator()(const T&... args) const { m_fn(args...); }
    const DelegateKey& Key() const { return m_key; }
    friend bool operator==(const Delegate& a, const Delegate& b) { return a.m_key == b.m_key; }

private:
    template <class K> static inline const char KindTag = 0;

    template <class P> static DelegateKey MakeKey(const void* target, P pointer) {
        static_assert(sizeof(P) <= sizeof(DelegateKey::method), "method pointer too large");
        DelegateKey key;
        key.target = target;
        std::memcpy(key.method.data(), &pointer, sizeof(P));
        key.kind = &KindTag<P>;
        return key;
    }

    Fn m_fn;
    DelegateKey m_key;
};

} // namespace vor::events
