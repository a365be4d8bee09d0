#pragma once
// A callable with an identity, for listener chains that need add and remove.
// Two delegates are equal when they call the same free function, the same method on the
// same object, or are copies of one delegate made from any other callable (a lambda).

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

namespace vor {

namespace detail {
inline std::uint64_t NextDelegateId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
} // namespace detail

template <class Sig> class Delegate;

template <class R, class... A> class Delegate<R(A...)> {
public:
    using Fn = std::function<R(A...)>;

    Delegate() = default;
    Delegate(std::nullptr_t) {}

    // A free function: equal to every delegate of the same function.
    Delegate(R (*fn)(A...)) : m_fn(fn) {
        if (fn != nullptr) {
            m_kind = Kind::Free;
            std::memcpy(m_key.data(), &fn, sizeof(fn));
        }
    }

    // Any other callable (lambda, bound functor): equal only to its own copies.
    template <class F, class = std::enable_if_t<
                           !std::is_same_v<std::decay_t<F>, Delegate> && !std::is_pointer_v<std::decay_t<F>> &&
                           !std::is_same_v<std::decay_t<F>, std::nullptr_t> && std::is_invocable_r_v<R, F&, A...>>>
    Delegate(F&& fn) : m_fn(std::forward<F>(fn)) {
        if (m_fn) {
            m_kind = Kind::Callable;
            std::uint64_t id = detail::NextDelegateId();
            std::memcpy(m_key.data(), &id, sizeof(id));
        }
    }

    // A method on an object: equal to every delegate of the same method on the same object.
    template <class C, class M> static Delegate Bind(C* object, M method) {
        static_assert(std::is_member_function_pointer_v<M>);
        static_assert(sizeof(M) <= sizeof(Key));
        Delegate d;
        if (object == nullptr || method == nullptr) {
            return d;
        }
        d.m_fn = [object, method](A... args) -> R { return (object->*method)(std::forward<A>(args)...); };
        d.m_kind = Kind::Method;
        d.m_target = object;
        std::memcpy(d.m_key.data(), &method, sizeof(M));
        return d;
    }

    explicit operator bool() const { return m_kind != Kind::Empty; }

    R operator()(A... args) const { return m_fn(std::forward<A>(args)...); }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a.m_kind == b.m_kind && a.m_target == b.m_target && a.m_key == b.m_key;
    }

private:
    enum class Kind : std::uint8_t { Empty, Free, Method, Callable };
    using Key = std::array<unsigned char, 16>;

    Fn m_fn;
    const void* m_target = nullptr;
    Key m_key{};
    Kind m_kind = Kind::Empty;
};

} // namespace vor
