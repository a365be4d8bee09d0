#pragma once
// A small binder of our own: C++ callables, classes (methods, properties, fields, static
// members, bases) and objects exposed to Lua.
//
// Conversions of arguments are strict: a number is wanted for an arithmetic parameter
// (an integer parameter takes only numbers with an integral value inside its range), a
// string for text; nil reads as nullptr for object pointers, nullopt for std::optional and
// nil for Value. A bad argument, or a C++ exception escaping a bound callable, raises a
// Lua error (with the callable's name) that the protected caller reports.
//
// Objects travel as userdata: a borrowed pointer (the C++ side keeps it alive), an owned
// value (Lua's collector destroys it), or any pointer-like holder with PointerTraits (a
// shared pointer, an engine reference). Engine objects always travel as engine references,
// even when handed over as raw pointers, so a script holding one that the engine destroys
// sees it as absent (nil to pointer parameters, an error when used) and never dangles.

#include "platform/engine/core/Object.h"
#include "platform/lua/Core.h"
#include "platform/lua/Value.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace vor::lua {

// Pointer-like holders of objects; specialise for other handle types.
template <class P> struct PointerTraits;
template <class T> struct PointerTraits<std::shared_ptr<T>> {
    using Element = T;
    static T* Get(const std::shared_ptr<T>& p) { return p.get(); }
};
template <class T> struct PointerTraits<std::unique_ptr<T>> {
    using Element = T;
    static T* Get(const std::unique_ptr<T>& p) { return p.get(); }
};
template <class T> struct PointerTraits<engine::Ref<T>> {
    using Element = T;
    static T* Get(const engine::Ref<T>& p) { return p.get(); }
};
// Null once the last owner let go: for the call that reads it, the owners keep it.
template <class T> struct PointerTraits<std::weak_ptr<T>> {
    using Element = T;
    static T* Get(const std::weak_ptr<T>& p) { return p.lock().get(); }
};

// The shared owner of a record a script hands back, for lists that share their records; a
// record no shared pointer owns (made other than by its New) raises "`where` : `why`" to the
// script.
template <class E> std::shared_ptr<E> SharedOrRaise(E& item, std::string_view where, std::string_view why) {
    std::shared_ptr<E> shared = item.weak_from_this().lock();
    if (!shared) {
        throw std::runtime_error(std::string(where) + " : " + std::string(why));
    }
    return shared;
}

namespace detail {

std::string Demangle(const char* name);

template <class P>
concept PointerLike = requires {
    typename PointerTraits<P>::Element;
};

template <class T>
concept Scalar = std::is_arithmetic_v<T> || std::is_enum_v<T>;

// Types that convert as values; every other class type is a bound object.
template <class T>
inline constexpr bool kIsValueType =
    Scalar<T> || std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view> ||
    std::is_same_v<T, const char*> || std::is_same_v<T, Bytes> || std::is_same_v<T, std::span<const std::uint8_t>> ||
    std::is_same_v<T, Value> || std::is_same_v<T, Table> || std::is_same_v<T, Function> ||
    std::is_same_v<T, Userdata> || std::is_same_v<T, Values>;

template <class T> struct IsEngineRef : std::false_type {};
template <class T> struct IsEngineRef<engine::Ref<T>> : std::true_type {};

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

template <class T> struct IsTuple : std::false_type {};
template <class... T> struct IsTuple<std::tuple<T...>> : std::true_type {};

std::string TypeError(lua_State* L, int index, const char* expected);

// What Lua aligns a userdata block to (its LUAI_MAXALIGN).
union LuaMaxAlign {
    lua_Number n;
    double u;
    void* s;
    lua_Integer i;
    long l;
};
inline constexpr std::size_t kLuaAlign = alignof(LuaMaxAlign);

// Creates a userdata of a `Head` followed by room for a `T`, and sets `slot` to that room. A `T`
// stricter than Lua's own userdata alignment gets slack to align itself.
template <class Head, class T> Head* NewUserdataWithSlot(lua_State* L, void*& slot) {
    constexpr std::size_t slack = alignof(T) > kLuaAlign ? alignof(T) : 0;
    constexpr std::size_t head = (sizeof(Head) + alignof(T) - 1) / alignof(T) * alignof(T);
    void* block = lua_newuserdatauv(L, head + sizeof(T) + slack, 0);
    std::uintptr_t at = reinterpret_cast<std::uintptr_t>(block) + head;
    at = (at + alignof(T) - 1) / alignof(T) * alignof(T);
    slot = reinterpret_cast<void*>(at);
    return static_cast<Head*>(block);
}

// Creates a userdata box holding `H` (constructed from `args`) for the class `type`, with
// that class's metatable. Returns false (and pushes nil) when the class is not bound.
template <class H, class... A> bool PushBox(lua_State* L, const void* type, void* (*get)(void*), A&&... args) {
    if (!PushClassMetatable(L, type)) {
        return false;
    }
    void* slot = nullptr;
    auto* box = NewUserdataWithSlot<Box, H>(L, slot);
    box->type = type;
    box->holder = slot;
    box->get = nullptr;
    box->destroy = nullptr;
    lua_insert(L, -2);
    lua_setmetatable(L, -2);
    new (box->holder) H(std::forward<A>(args)...);
    box->get = get;
    if constexpr (!std::is_trivially_destructible_v<H>) {
        box->destroy = [](void* h) { static_cast<H*>(h)->~H(); };
    }
    return true;
}

void ReportUnbound(const char* typeName);

// One userdata per C++ object: pushing an object that Lua already holds (as its class, or as
// a class derived from the one asked for) pushes that same userdata, so scripts can key
// tables by objects and a reference handed out by a method never outlives the userdata
// that owns the object. The cache holds its userdata weakly.
bool PushCached(lua_State* L, void* object, const void* type);
// Remembers the userdata on the top of the stack as the one of `object`.
void Remember(lua_State* L, void* object);
void ReportTooMany();

template <class P> void PushHolder(lua_State* L, P&& holder) {
    using H = std::remove_cvref_t<P>;
    using C = std::remove_cv_t<typename PointerTraits<H>::Element>;
    if (PointerTraits<H>::Get(holder) == nullptr) {
        lua_pushnil(L);
        return;
    }
    void* object = const_cast<C*>(static_cast<const C*>(PointerTraits<H>::Get(holder)));
    if (PushCached(L, object, TypeKeyOf<C>())) {
        return;
    }
    auto get = [](void* h) -> void* {
        return const_cast<C*>(static_cast<const C*>(PointerTraits<H>::Get(*static_cast<H*>(h))));
    };
    if (!PushBox<H>(L, TypeKeyOf<C>(), get, std::forward<P>(holder))) {
        ReportUnbound(typeid(C).name());
        return;
    }
    Remember(L, object);
}

// Classes whose objects may be owned through std::shared_ptr and can tell so.
template <class C>
concept SharedFromThis = requires(C* c) {
    c->weak_from_this();
};

// Borrowed pointer: the C++ side owns the object. A script may keep it across frames, so an
// engine object goes by engine reference and a shared record by weak reference: either reads
// as destroyed once its object is gone, never dangles.
template <class T> void PushBorrowed(lua_State* L, T* object) {
    using C = std::remove_cv_t<T>;
    if (object == nullptr) {
        lua_pushnil(L);
        return;
    }
    if constexpr (std::is_base_of_v<engine::Object, C>) {
        PushHolder(L, engine::Ref<C>(const_cast<C*>(object)));
        return;
    } else if constexpr (SharedFromThis<C>) {
        if (auto owners = const_cast<C*>(object)->weak_from_this().lock()) {
            PushHolder(L, std::weak_ptr<C>(std::shared_ptr<C>(std::move(owners), const_cast<C*>(object))));
            return;
        }
    }
    if (PushCached(L, const_cast<C*>(object), TypeKeyOf<C>())) {
        return;
    }
    if (!PushBox<C*>(
            L, TypeKeyOf<C>(), [](void* h) -> void* { return *static_cast<C**>(h); }, const_cast<C*>(object))) {
        ReportUnbound(typeid(C).name());
        return;
    }
    Remember(L, const_cast<C*>(object));
}

// Owned value: Lua's collector destroys it.
template <class T> void PushOwned(lua_State* L, T&& value) {
    using C = std::remove_cvref_t<T>;
    if (!PushBox<C>(
            L, TypeKeyOf<C>(), [](void* h) -> void* { return h; }, std::forward<T>(value))) {
        ReportUnbound(typeid(C).name());
        return;
    }
    Remember(L, static_cast<Box*>(lua_touserdata(L, -1))->holder);
}

// Pushes a result; returns how many Lua values it became.
template <class R> int Push(lua_State* L, R&& r) {
    using D = std::remove_cvref_t<R>;
    if constexpr (std::is_same_v<D, bool>) {
        lua_pushboolean(L, r ? 1 : 0);
    } else if constexpr (std::is_enum_v<D>) {
        lua_pushinteger(L, static_cast<lua_Integer>(r));
    } else if constexpr (std::is_integral_v<D>) {
        lua_pushinteger(L, static_cast<lua_Integer>(r));
    } else if constexpr (std::is_floating_point_v<D>) {
        lua_pushnumber(L, static_cast<lua_Number>(r));
    } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
        lua_pushlstring(L, r.data(), r.size());
    } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
        if (r == nullptr) {
            lua_pushnil(L);
        } else {
            lua_pushstring(L, r);
        }
    } else if constexpr (std::is_same_v<D, Bytes> || std::is_same_v<D, std::span<const std::uint8_t>>) {
        lua_pushlstring(L, reinterpret_cast<const char*>(r.data()), r.size());
    } else if constexpr (std::is_same_v<D, Value>) {
        r.Push(L);
    } else if constexpr (std::is_base_of_v<Reference, D>) {
        r.Push(L);
    } else if constexpr (std::is_same_v<D, Values>) {
        if (!lua_checkstack(L, static_cast<int>(r.size()))) {
            ReportTooMany();
            return 0;
        }
        for (const auto& v : r) {
            v.Push(L);
        }
        return static_cast<int>(r.size());
    } else if constexpr (IsTuple<D>::value) {
        return std::apply([L](auto&&... e) { return (0 + ... + Push(L, std::forward<decltype(e)>(e))); },
                          std::forward<R>(r));
    } else if constexpr (IsOptional<D>::value) {
        if (r) {
            return Push(L, *std::forward<R>(r));
        }
        lua_pushnil(L);
    } else if constexpr (std::is_pointer_v<D>) {
        PushBorrowed(L, r);
    } else if constexpr (PointerLike<D>) {
        PushHolder(L, std::forward<R>(r));
    } else if constexpr (std::is_lvalue_reference_v<R> && !std::is_const_v<std::remove_reference_t<R>>) {
        PushBorrowed(L, &r); // a method returning T& hands out the object itself
    } else {
        PushOwned(L, std::forward<R>(r));
    }
    return 1;
}

// Reading one parameter of type P from the stack.
template <class P, class = void> struct Param;

template <class P> struct Param<P, std::enable_if_t<Scalar<std::remove_cvref_t<P>>>> {
    using D = std::remove_cvref_t<P>;
    using Storage = D;
    static bool Get(lua_State* L, int i, Storage& out, std::string& error) {
        if constexpr (std::is_same_v<D, bool>) {
            if (!lua_isboolean(L, i) && !lua_isnil(L, i)) {
                error = TypeError(L, i, "boolean");
                return false;
            }
            out = lua_toboolean(L, i) != 0;
            return true;
        } else {
            if (lua_type(L, i) != LUA_TNUMBER) {
                error = TypeError(L, i, "number");
                return false;
            }
            if constexpr (std::is_floating_point_v<D>) {
                out = static_cast<D>(lua_tonumber(L, i));
                return true;
            } else {
                using I = std::conditional_t<std::is_enum_v<D>, std::underlying_type<D>, std::type_identity<D>>::type;
                int isInteger = 0;
                lua_Integer v = lua_tointegerx(L, i, &isInteger);
                if (!isInteger) {
                    error = "number has no integer representation";
                    return false;
                }
                if constexpr (std::is_unsigned_v<I>) {
                    if (v < 0 || static_cast<std::make_unsigned_t<lua_Integer>>(v) > std::numeric_limits<I>::max()) {
                        error = "integer out of range";
                        return false;
                    }
                } else {
                    if (v < static_cast<lua_Integer>(std::numeric_limits<I>::min()) ||
                        v > static_cast<lua_Integer>(std::numeric_limits<I>::max())) {
                        error = "integer out of range";
                        return false;
                    }
                }
                out = static_cast<D>(static_cast<I>(v));
                return true;
            }
        }
    }
    static D Pass(Storage& s) { return s; }
};

template <class P>
requires(std::is_same_v<std::remove_cvref_t<P>, std::string> ||
         std::is_same_v<std::remove_cvref_t<P>, std::string_view> ||
         std::is_same_v<std::remove_cvref_t<P>, const char*> || std::is_same_v<std::remove_cvref_t<P>, Bytes> ||
         std::is_same_v<std::remove_cvref_t<P>, std::span<const std::uint8_t>>) struct Param<P, void> {
    using D = std::remove_cvref_t<P>;
    using Storage = D;
    static bool Get(lua_State* L, int i, Storage& out, std::string& error) {
        if (lua_type(L, i) != LUA_TSTRING) {
            error = TypeError(L, i, "string");
            return false;
        }
        std::size_t len = 0;
        const char* s = lua_tolstring(L, i, &len); // stays on the stack for the whole call
        if constexpr (std::is_same_v<D, Bytes>) {
            out.assign(reinterpret_cast<const std::uint8_t*>(s), reinterpret_cast<const std::uint8_t*>(s) + len);
        } else if constexpr (std::is_same_v<D, std::span<const std::uint8_t>>) {
            out = D(reinterpret_cast<const std::uint8_t*>(s), len);
        } else if constexpr (std::is_same_v<D, const char*>) {
            out = s;
        } else {
            out = D(s, len);
        }
        return true;
    }
    static Storage& Pass(Storage& s) { return s; }
};

template <class P>
requires std::is_same_v<std::remove_cvref_t<P>, Value>
struct Param<P, void> {
    using Storage = Value;
    static bool Get(lua_State* L, int i, Storage& out, std::string&) {
        out = Value::FromStack(L, i);
        return true;
    }
    static Storage& Pass(Storage& s) { return s; }
};

template <class P>
requires(std::is_same_v<std::remove_cvref_t<P>, Table> || std::is_same_v<std::remove_cvref_t<P>, Function> ||
         std::is_same_v<std::remove_cvref_t<P>, Userdata>) struct Param<P, void> {
    using D = std::remove_cvref_t<P>;
    using Storage = D;
    static bool Get(lua_State* L, int i, Storage& out, std::string& error) {
        constexpr int wanted = std::is_same_v<D, Table>      ? LUA_TTABLE
                               : std::is_same_v<D, Function> ? LUA_TFUNCTION
                                                             : LUA_TUSERDATA;
        if (lua_isnil(L, i)) {
            out = D(); // an absent callback or table reads as an empty reference
            return true;
        }
        if (lua_type(L, i) != wanted) {
            error = TypeError(L, i, lua_typename(L, wanted));
            return false;
        }
        out = D::FromStack(L, i);
        return true;
    }
    static Storage& Pass(Storage& s) { return s; }
};

template <class P>
requires IsOptional<std::remove_cvref_t<P>>::value struct Param<P, void> {
    using D = std::remove_cvref_t<P>;
    using Inner = Param<typename D::value_type>;
    using Storage = D;
    static bool Get(lua_State* L, int i, Storage& out, std::string& error) {
        if (lua_isnoneornil(L, i)) {
            out.reset();
            return true;
        }
        typename Inner::Storage inner{};
        if (!Inner::Get(L, i, inner, error)) {
            return false;
        }
        out.emplace(Inner::Pass(inner));
        return true;
    }
    static Storage& Pass(Storage& s) { return s; }
};

// Bound objects: T* (nil allowed), T& and const T& (an object required), T by value (copied).
template <class P>
requires(std::is_pointer_v<std::remove_cvref_t<P>>&&
             std::is_class_v<std::remove_pointer_t<std::remove_cvref_t<P>>>) struct Param<P, void> {
    using C = std::remove_cv_t<std::remove_pointer_t<std::remove_cvref_t<P>>>;
    using Storage = C*;
    static bool Get(lua_State* L, int i, Storage& out, std::string& error) {
        void* p = nullptr;
        if (!ToObject(L, i, TypeKeyOf<C>(), p, error)) {
            return false;
        }
        out = static_cast<C*>(p);
        return true;
    }
    static C* Pass(Storage& s) { return s; }
};

template <class P>
requires(std::is_class_v<std::remove_cvref_t<P>> && !kIsValueType<std::remove_cvref_t<P>> &&
         !IsOptional<std::remove_cvref_t<P>>::value &&
         !IsEngineRef<std::remove_cvref_t<P>>::value) struct Param<P, void> {
    using C = std::remove_cvref_t<P>;
    using Storage = C*;
    static bool Get(lua_State* L, int i, Storage& out, std::string& error) {
        void* p = nullptr;
        if (!ToObject(L, i, TypeKeyOf<C>(), p, error)) {
            return false;
        }
        if (p == nullptr) {
            const char* name = Core::From(L)->NameOf(TypeKeyOf<C>());
            error = lua_isnoneornil(L, i) ? TypeError(L, i, name) : std::string(name) + " object is destroyed";
            return false;
        }
        out = static_cast<C*>(p);
        return true;
    }
    static C& Pass(Storage& s) { return *s; }
};

template <class P>
requires IsEngineRef<std::remove_cvref_t<P>>::value struct Param<P, void> {
    using D = std::remove_cvref_t<P>;
    using C = typename PointerTraits<D>::Element;
    using Storage = D;
    static bool Get(lua_State* L, int i, Storage& out, std::string& error) {
        void* p = nullptr;
        if (!ToObject(L, i, TypeKeyOf<C>(), p, error)) {
            return false;
        }
        out = D(static_cast<C*>(p));
        return true;
    }
    static Storage& Pass(Storage& s) { return s; }
};

// What a callable takes and gives.
template <class F> struct CallableTraits;
template <class R, class... A> struct CallableTraits<R (*)(A...)> {
    using Result = R;
    using Params = std::tuple<A...>;
};
template <class R, class... A> struct CallableTraits<R (*)(A...) noexcept> : CallableTraits<R (*)(A...)> {};
template <class R, class C, class... A> struct CallableTraits<R (C::*)(A...)> {
    using Result = R;
    using Params = std::tuple<C&, A...>; // a bound method takes its object first
};
template <class R, class C, class... A> struct CallableTraits<R (C::*)(A...) const> {
    using Result = R;
    using Params = std::tuple<const C&, A...>;
};
template <class R, class C, class... A>
struct CallableTraits<R (C::*)(A...) noexcept> : CallableTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct CallableTraits<R (C::*)(A...) const noexcept> : CallableTraits<R (C::*)(A...) const> {};

template <class F> struct Signature;
template <class F>
requires requires {
    &F::operator();
}
struct Signature<F> {
    template <class Op> struct Strip;
    template <class R, class C, class... A> struct Strip<R (C::*)(A...)> {
        using Result = R;
        using Params = std::tuple<A...>;
    };
    template <class R, class C, class... A> struct Strip<R (C::*)(A...) const> : Strip<R (C::*)(A...)> {};
    template <class R, class C, class... A> struct Strip<R (C::*)(A...) noexcept> : Strip<R (C::*)(A...)> {};
    template <class R, class C, class... A> struct Strip<R (C::*)(A...) const noexcept> : Strip<R (C::*)(A...)> {};
    using Result = typename Strip<decltype(&F::operator())>::Result;
    using Params = typename Strip<decltype(&F::operator())>::Params;
};
template <class F>
requires(std::is_pointer_v<F> || std::is_member_function_pointer_v<F>) struct Signature<F> {
    using Result = typename CallableTraits<F>::Result;
    using Params = typename CallableTraits<F>::Params;
};

// Push the message for a failed argument or an escaped exception; the callable's name is
// read from the running closure's second upvalue.
void PushArgumentError(lua_State* L, int index, const std::string& error);
void PushExceptionError(lua_State* L, const char* what);
// Push a refusal's own message, prefixed with the script position only.
void PushRefusalError(lua_State* L, const char* what);

// Thrown by a bound callable that refuses a value it was given; the Lua error carries the
// message as it is ("FightData.arScale : not a finite number").
class Refusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class M>
concept FiniteVector = requires(const M& v) {
    { v.x } -> std::convertible_to<float>;
    { v.y } -> std::convertible_to<float>;
    { v.z } -> std::convertible_to<float>;
};

// Reads the parameters from `first` on, calls `f`, pushes its results. Returns the result
// count, or -1 with an error message pushed. No C++ object outlives it, so the caller may
// raise the Lua error.
template <class F, class... P, std::size_t... I>
int InvokeWith(lua_State* L, F& f, int first, std::tuple<P...>*, std::index_sequence<I...>) {
    std::tuple<typename Param<P>::Storage...> storage{};
    std::string error;
    int failed = 0;
    (void)((Param<P>::Get(L, first + static_cast<int>(I), std::get<I>(storage), error) ||
            (failed = first + static_cast<int>(I), false)) &&
           ...);
    if (failed != 0) {
        PushArgumentError(L, failed, error);
        return -1;
    }
    try {
        using R = std::invoke_result_t<F&, decltype(Param<P>::Pass(std::get<I>(storage)))...>;
        if constexpr (std::is_void_v<R>) {
            std::invoke(f, Param<P>::Pass(std::get<I>(storage))...);
            return 0;
        } else {
            return Push(L, std::invoke(f, Param<P>::Pass(std::get<I>(storage))...));
        }
    } catch (const Refusal& e) {
        PushRefusalError(L, e.what());
    } catch (const std::exception& e) {
        PushExceptionError(L, e.what());
    } catch (...) {
        PushExceptionError(L, "unknown exception");
    }
    return -1;
}

template <class F> int Invoke(lua_State* L, F& f, int first) {
    using Params = typename Signature<F>::Params;
    return InvokeWith(L, f, first, static_cast<Params*>(nullptr),
                      std::make_index_sequence<std::tuple_size_v<Params>>{});
}

// The userdata that holds a bound callable starts with this head.
struct ClosureHead {
    void (*destroy)(void*);
    void* object;
};

template <class F> int Thunk(lua_State* L) {
    auto* head = static_cast<ClosureHead*>(lua_touserdata(L, lua_upvalueindex(1)));
    auto* f = static_cast<F*>(head->object);
    int n = Invoke(L, *f, 1);
    if (n < 0) {
        return lua_error(L);
    }
    return n;
}

// Pushes the metatable that destroys a held callable, creating it once per state.
void PushClosureMetatable(lua_State* L);

// Pushes `f` as a Lua function named `name` (for error messages).
template <class F> void PushCallable(lua_State* L, F&& f, std::string_view name) {
    using D = std::decay_t<F>;
    void* slot = nullptr;
    auto* h = NewUserdataWithSlot<ClosureHead, D>(L, slot);
    h->destroy = nullptr;
    h->object = slot;
    new (h->object) D(std::forward<F>(f));
    if constexpr (!std::is_trivially_destructible_v<D>) {
        h->destroy = [](void* p) { static_cast<D*>(p)->~D(); };
        PushClosureMetatable(L); // its __gc runs the head's destroy
        lua_setmetatable(L, -2);
    }
    lua_pushlstring(L, name.data(), name.size());
    lua_pushcclosure(L, &Thunk<D>, 2);
}

// Stores the value on the top of the stack at the dotted path, creating tables on the way;
// pops it.
void SetPath(lua_State* L, std::string_view path);
// Pushes the table at the dotted path, creating it (and those on the way) when missing.
void PushTablePath(lua_State* L, std::string_view path);

// Class binding steps, in Binder.cpp.
void BeginClass(lua_State* L, const void* type, std::string_view name);
// Stores the function on the top of the stack into the instance metatable's table `which`
// ("methods", "getters", "setters") or the class table's ("statics", "sgetters", "ssetters").
void AddMember(lua_State* L, const void* type, const char* which, std::string_view key);
bool AddBase(lua_State* L, const void* type, const void* base, void* (*cast)(void*));

} // namespace detail

// Binds the class T under a dotted global name. Members chain:
//   state.Bind<Gun>("Weapons.Gun").Constructor<int>().Method("Fire", &Gun::Fire)
//        .Property("Ammo", &Gun::Ammo, &Gun::SetAmmo).Field("m_fired", &Gun::m_fired)
//        .Static("Label", &Gun::Label);
// Lua sees gun:Fire(2), gun.Ammo, gun.Ammo = 3, Weapons.Gun.Label("x"), Weapons.Gun.New(5).
template <class T> class Class {
public:
    // A closed state (L null) makes every step a no-op.
    Class(lua_State* L, std::string_view name) : m_L(L), m_name(name) {
        if (m_L != nullptr) {
            detail::BeginClass(L, detail::TypeKeyOf<T>(), name);
        }
    }

    // `New(args...)`: a new object owned by Lua.
    template <class... A> Class& Constructor() {
        return Static("New", [](A... args) { return std::make_unique<T>(std::move(args)...); });
    }

    template <class F> Class& Method(std::string_view key, F method) { return Add("methods", key, method); }

    // A read-only or read-write property through accessor methods (or callables taking the
    // object first).
    template <class G> Class& Property(std::string_view key, G getter) { return Add("getters", key, getter); }
    template <class G, class S> Class& Property(std::string_view key, G getter, S setter) {
        Add("getters", key, getter);
        return Add("setters", key, setter);
    }

    // A public data member, readable and writable (read-only when const).
    template <class M> Class& Field(std::string_view key, M T::*member) {
        Add("getters", key, [member](const T& self) -> const M& { return self.*member; });
        if constexpr (!std::is_const_v<M>) {
            Add("setters", key, [member](T& self, const M& v) { self.*member = v; });
        }
        return *this;
    }

    // A float or vector (x, y, z) member whose setter refuses NaN and infinities: the Lua
    // error reads "<Class>.<key> : not a finite number" and the member keeps its value.
    // A value of the wrong type is refused as by Field.
    template <class M>
    requires(std::is_floating_point_v<M> || detail::FiniteVector<M>) Class& FiniteField(std::string_view key,
                                                                                        M T::*member) {
        std::string refusal = detail::Cat(m_name, ".", key, " : not a finite number");
        if constexpr (std::is_floating_point_v<M>) {
            Add("getters", key, [member](const T& self) { return self.*member; });
            return Add("setters", key, [member, refusal](T& self, double v) {
                // Checked before narrowing: a double beyond the float range has no float value.
                if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<M>::max())) {
                    throw detail::Refusal(refusal);
                }
                self.*member = static_cast<M>(v);
            });
        } else {
            Add("getters", key, [member](const T& self) -> const M& { return self.*member; });
            return Add("setters", key, [member, refusal](T& self, const M& v) {
                if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
                    throw detail::Refusal(refusal);
                }
                self.*member = v;
            });
        }
    }

    template <class F> Class& Static(std::string_view key, F fn) { return Add("statics", key, fn); }
    template <class G> Class& StaticProperty(std::string_view key, G getter) { return Add("sgetters", key, getter); }
    template <class G, class S> Class& StaticProperty(std::string_view key, G getter, S setter) {
        Add("sgetters", key, getter);
        return Add("ssetters", key, setter);
    }

    // Members of B (bound before) answer on T's objects; T's objects pass where B is wanted.
    template <class B>
    requires std::is_base_of_v<B, T> Class& Base() {
        if (m_L == nullptr) {
            return *this;
        }
        detail::AddBase(m_L, detail::TypeKeyOf<T>(), detail::TypeKeyOf<B>(),
                        [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); });
        return *this;
    }

private:
    template <class F> Class& Add(const char* which, std::string_view key, F fn) {
        if (m_L == nullptr) {
            return *this;
        }
        std::string label = detail::Cat(m_name, ".", key);
        detail::PushCallable(m_L, std::move(fn), label);
        detail::AddMember(m_L, detail::TypeKeyOf<T>(), which, key);
        return *this;
    }

    lua_State* m_L;
    std::string m_name;
};

} // namespace vor::lua
