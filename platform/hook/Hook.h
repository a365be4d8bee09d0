#pragma once
// Hot-fix hook slots. Every method of the system's own classes starts with
//     VOR_HOOK(&Class::Method, this, args...);
// which reads the method's slot: empty, the method runs its own body; set, the method
// returns what the hook returns. Slots are typed (one per member-function pointer) and
// also reachable by the name "Class.Method", which is how the hot-fix loader fills them.
// System code never writes a slot.

#include <any>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace vor::hook {

// "Class.Method" derived at compile time from the spelling of a member pointer, e.g.
// "&vor::Logic::FSMStateMachine::Update" -> "FSMStateMachine.Update".
struct Name {
    char text[128]{};
    std::size_t size = 0;

    template <std::size_t N>
    constexpr Name(const char (&spelling)[N]) {
        // Template arguments are not part of the name: "&Pool<T>::Get<U>" -> "Pool.Get".
        char plain[N]{};
        std::size_t plainSize = 0;
        int depth = 0;
        for (std::size_t i = 0; i + 1 < N; ++i) {
            char c = spelling[i];
            if (c == '<') {
                ++depth;
            } else if (c == '>' && depth > 0) {
                --depth;
            } else if (depth == 0) {
                plain[plainSize++] = c;
            }
        }
        std::string_view s(plain, plainSize);
        if (auto amp = s.rfind('&'); amp != std::string_view::npos) {
            s.remove_prefix(amp + 1);
        }
        while (!s.empty() && (s.back() == ')' || s.back() == ' ')) {
            s.remove_suffix(1);
        }
        while (!s.empty() && s.front() == ' ') {
            s.remove_prefix(1);
        }
        std::string_view method = s;
        std::string_view cls;
        if (auto last = s.rfind("::"); last != std::string_view::npos) {
            method = s.substr(last + 2);
            std::string_view owner = s.substr(0, last);
            auto prev = owner.rfind("::");
            cls = prev == std::string_view::npos ? owner : owner.substr(prev + 2);
        }
        auto put = [this](std::string_view part) {
            for (char c : part) {
                if (size + 1 < sizeof(text)) {
                    text[size++] = c;
                }
            }
        };
        if (!cls.empty()) {
            put(cls);
            put(".");
        }
        put(method);
    }

    constexpr std::string_view view() const { return {text, size}; }
};

template <class F>
struct Traits;

#define VOR_HOOK_MEMBER_TRAITS(CV, NOEXCEPT)                                                                           \
    template <class R, class C, class... A>                                                                            \
    struct Traits<R (C::*)(A...) CV NOEXCEPT> {                                                                        \
        using Fn = std::function<R(CV C*, A...)>;                                                                      \
    };
VOR_HOOK_MEMBER_TRAITS(, )
VOR_HOOK_MEMBER_TRAITS(const, )
VOR_HOOK_MEMBER_TRAITS(, noexcept)
VOR_HOOK_MEMBER_TRAITS(const, noexcept)
#undef VOR_HOOK_MEMBER_TRAITS

template <class R, class... A>
struct Traits<R (*)(A...)> {
    using Fn = std::function<R(A...)>;
};
template <class R, class... A>
struct Traits<R (*)(A...) noexcept> {
    using Fn = std::function<R(A...)>;
};

template <auto M>
using FnOf = typename Traits<decltype(M)>::Fn;

// The slot itself: one per method.
template <auto M>
struct Storage {
    static inline FnOf<M> fn{};
};

// The by-name registry of every slot that the program contains.
class Registry {
public:
    struct Entry {
        std::string name;
        const std::type_info* type;
        void* slot;
        bool (*assign)(void* slot, const std::any& fn);
        void (*clear)(void* slot);
        bool (*isSet)(const void* slot);
    };

    static Registry& Instance();

    bool Add(Entry entry);
    // Fills the slot "Class.Method" with a hook held in `fn`, whose type must be the slot's
    // std::function type. Returns false (with an error line) when no slot of that name and
    // type exists.
    bool Set(std::string_view name, const std::any& fn);
    // Empties every slot of that name; false when there is none.
    bool Clear(std::string_view name);
    bool IsSet(std::string_view name) const;
    bool Contains(std::string_view name) const;
    void ClearAll();
    std::vector<std::string> Names() const;

private:
    std::vector<Entry> m_entries;
};

template <auto M, Name N>
struct Registered {
    using Fn = FnOf<M>;
    static bool Assign(void* slot, const std::any& fn) {
        if (const Fn* typed = std::any_cast<Fn>(&fn)) {
            *static_cast<Fn*>(slot) = *typed;
            return true;
        }
        return false;
    }
    static void Reset(void* slot) { *static_cast<Fn*>(slot) = nullptr; }
    static bool Filled(const void* slot) { return static_cast<bool>(*static_cast<const Fn*>(slot)); }

    static inline const bool value =
        Registry::Instance().Add({std::string(N.view()), &typeid(Fn), &Storage<M>::fn, &Assign, &Reset, &Filled});
};

// Typed access, for the hot-fix loader and tests.
template <auto M, class F>
void Set(F&& fn) {
    Storage<M>::fn = std::forward<F>(fn);
}
template <auto M>
void Clear() {
    Storage<M>::fn = nullptr;
}
template <auto M>
bool IsSet() {
    return static_cast<bool>(Storage<M>::fn);
}

// Sets a slot for the lifetime of a scope (tests).
template <auto M>
class Scoped {
public:
    template <class F>
    explicit Scoped(F&& fn) {
        Set<M>(std::forward<F>(fn));
    }
    ~Scoped() { Clear<M>(); }
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;
};

}  // namespace vor::hook

// First line of every hooked method. Declares `vor_hook_name_` ("Class.Method"), which the
// failure macros of platform/log use for their error lines.
#define VOR_HOOK(M, ...)                                                                                               \
    static constexpr ::vor::hook::Name vor_hook_name_{#M};                                                             \
    (void)::vor::hook::Registered<M, vor_hook_name_>::value;                                                           \
    if (auto& vor_hook_slot_ = ::vor::hook::Storage<M>::fn; static_cast<bool>(vor_hook_slot_)) [[unlikely]]            \
    return vor_hook_slot_(__VA_ARGS__)

// For overloaded methods: names the exact member-pointer type.
#define VOR_HOOK_AS(Type, M, ...)                                                                                      \
    static constexpr ::vor::hook::Name vor_hook_name_{#M};                                                             \
    (void)::vor::hook::Registered<static_cast<Type>(M), vor_hook_name_>::value;                                        \
    if (auto& vor_hook_slot_ = ::vor::hook::Storage<static_cast<Type>(M)>::fn; static_cast<bool>(vor_hook_slot_))      \
        [[unlikely]]                                                                                                   \
    return vor_hook_slot_(__VA_ARGS__)
