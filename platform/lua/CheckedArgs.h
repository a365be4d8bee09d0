/*
 * Turns a C++ callable into one that takes raw script values, converts them under its own checks,
 * and calls the operation only when every conversion succeeded. Checked splits the callable's
 * signature into a parameter tuple and a result type, and Make builds a lambda with one slot for
 * each parameter. A call runs in two passes: Conv reads the arguments into the slots from left to
 * right, then Pass hands the slots to the operation, so a bad last argument still stops it before
 * it has begun. CheckedClass applies this wrapper while it forwards bindings to Class, and
 * supplies the name shown in the error lines.
 */
#pragma once
// Operations bound so that a script's bad argument is one error line "<Class.Operation> :
// reason" and the operation's neutral result, not a script error: the script goes on and the
// object stays as it was. Besides the type, numbers are checked: a float must be finite and
// inside the float range, an integer integral and inside its type's range. The object a method
// is called on, and other bound objects passed by pointer or reference, are read by the binder
// as usual.
//
//   lua::CheckedClass<Gun>(lua, "Gun").Method("Fire", &Gun::Fire).Static("Count", &Gun::Count);
//
// Converted: bool (nil reads false), integers, floats, enums (as integers), std::string and
// std::string_view, engine vectors (Vector3 as its bound userdata; Vector2 and Vector4 as lists
// or x/y/z/w tables of numbers), lists (std::vector or a span of const elements) from array
// tables, std::optional (nil reads nullopt), lua::Function (nil reads empty), lua::Table and
// lua::Value.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/math/Vector.h"
#include "platform/log/Log.h"
#include "platform/lua/State.h"

namespace vor::lua {

namespace checked {

// These traits match the exact template only. A span must have const elements and dynamic extent,
// because the script's list is copied into a temporary vector and writes through the span would be
// lost.
template <class T> struct IsVectorOf : std::false_type {};
template <class T> struct IsVectorOf<std::vector<T>> : std::true_type {};
template <class T> struct IsSpanOf : std::false_type {};
template <class T> struct IsSpanOf<std::span<const T>> : std::true_type {};
template <class T> struct IsOptionalOf : std::false_type {};
template <class T> struct IsOptionalOf<std::optional<T>> : std::true_type {};

// D is the bare type, with reference and const already removed. A type added here also needs a
// Conv specialisation, since the primary template has no definition and its use would not compile.
template <class D>
concept Converted = std::is_arithmetic_v<D> || std::is_enum_v<D> || std::is_same_v<D, std::string> ||
    std::is_same_v<D, std::string_view> || std::is_same_v<D, engine::Vector2> || std::is_same_v<D, engine::Vector3> ||
    std::is_same_v<D, engine::Vector4> || std::is_same_v<D, Function> || std::is_same_v<D, Table> ||
    std::is_same_v<D, Value> || IsVectorOf<D>::value || IsSpanOf<D>::value || IsOptionalOf<D>::value;

// How a parameter of type A is read: `Slot` holds it during the call, `Read` fills the slot from
// the script's value (false with the reason), `Pass` hands it to the operation.
template <class D> struct Conv;

// Exactly one Conv specialisation may match a type. The arithmetic ones therefore exclude each
// other: bool is integral too, and the integer version rules it out by name.
template <class D>
requires std::is_same_v<D, bool>
struct Conv<D> {
    using Slot = bool;
    static bool Read(const Value& v, Slot& out, std::string& reason) {
        // Lua's own truthiness is not applied: a number or a string is refused here instead of
        // being read as true.
        if (!v.IsNil() && v.GetType() != Type::Boolean) {
            reason = std::string("a boolean expected, got ") + v.TypeName();
            return false;
        }
        out = v.AsBool();
        return true;
    }
};

template <class D>
requires(std::is_floating_point_v<D>) struct Conv<D> {
    using Slot = D;
    static bool Read(const Value& v, Slot& out, std::string& reason) {
        if (!v.IsNumber()) {
            reason = std::string("a number expected, got ") + v.TypeName();
            return false;
        }
        const double d = v.AsNumber();
        // The range is tested on the double before the cast, because converting a double beyond
        // D's range is undefined. For a float, 1e39 is refused here, while 0.1 passes and is
        // merely rounded.
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<D>::max())) {
            reason = "not a finite number";
            return false;
        }
        out = static_cast<D>(d);
        return true;
    }
};

// An enum is checked against the range of its underlying type, not against its enumerators: 200
// passes for an enum over uint8_t even if no enumerator has that value.
template <class D>
requires((std::is_integral_v<D> && !std::is_same_v<D, bool>) || std::is_enum_v<D>) struct Conv<D> {
    using Slot = D;
    using I = typename std::conditional_t<std::is_enum_v<D>, std::underlying_type<D>, std::type_identity<D>>::type;
    static bool Read(const Value& v, Slot& out, std::string& reason) {
        if (!v.IsNumber()) {
            reason = std::string("an integer expected, got ") + v.TypeName();
            return false;
        }
        const double d = v.AsNumber();
        // The trunc comparison also refuses NaN, which never equals itself, and the range test
        // refuses infinities. For a uint8_t, 3.0 reads as 3, while 3.5, -1 and 300 are refused.
        if (std::trunc(d) != d || d < static_cast<double>(std::numeric_limits<I>::min()) ||
            d > static_cast<double>(std::numeric_limits<I>::max())) {
            reason = "not an integer in range";
            return false;
        }
        // A value Lua holds as an integer is taken from AsInteger, because a double is exact only
        // up to 2^53: 9007199254740993 would come back from the double as 9007199254740992.
        out = static_cast<D>(v.GetType() == Type::Integer ? static_cast<I>(v.AsInteger()) : static_cast<I>(d));
        return true;
    }
};

template <class D>
requires(std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) struct Conv<D> {
    using Slot = D;
    static bool Read(const Value& v, Slot& out, std::string& reason) {
        if (!v.IsString()) {
            reason = std::string("a string expected, got ") + v.TypeName();
            return false;
        }
        out = D(v.AsString()); // a view reads the caller's value, which lives for the call
        return true;
    }
};

template <class D>
requires std::is_same_v<D, engine::Vector3>
struct Conv<D> {
    using Slot = D;
    static bool Read(const Value& v, Slot& out, std::string& reason) {
        // The userdata test comes first, so As is asked only about a userdata. A list such as {1,
        // 2, 3} is refused here, unlike for the other two vector types.
        const engine::Vector3* p = v.GetType() == Type::Userdata ? v.AsUserdata().As<engine::Vector3>() : nullptr;
        if (p == nullptr) {
            reason = std::string("a Vector3 expected, got ") + v.TypeName();
            return false;
        }
        // The components are checked again because the vector is an object the script holds, and
        // its values have not passed through the float conversion above.
        if (!std::isfinite(p->x) || !std::isfinite(p->y) || !std::isfinite(p->z)) {
            reason = "not a finite vector";
            return false;
        }
        out = *p;
        return true;
    }
};

// Vector2 and Vector4: {a, b, ...} or {x = a, y = b, ...}.
template <class D>
requires(std::is_same_v<D, engine::Vector2> || std::is_same_v<D, engine::Vector4>) struct Conv<D> {
    using Slot = D;
    // Counts the components from the size, so the type must be nothing but consecutive floats,
    // four at most: Read writes through a float pointer and names each component from a table of
    // four.
    static constexpr std::size_t kCount = sizeof(D) / sizeof(float);
    static bool Read(const Value& v, Slot& out, std::string& reason) {
        if (v.GetType() != Type::Table) {
            reason = std::string("a list of ") + std::to_string(kCount) + " numbers expected, got " + v.TypeName();
            return false;
        }
        static constexpr const char* kNames[] = {"x", "y", "z", "w"};
        const Table t = v.AsTable();
        float* at = reinterpret_cast<float*>(&out);
        for (std::size_t i = 0; i < kCount; ++i) {
            // The position is tried first and the name only when it is nil, separately for each
            // component. {1, 2}, {x = 1, y = 2} and {1, y = 2} all give the same Vector2, while
            // {1} fails at component y.
            Value e = t.Get(static_cast<std::int64_t>(i + 1));
            if (e.IsNil()) {
                e = t.Get(kNames[i]);
            }
            float f = 0.0f;
            if (!Conv<float>::Read(e, f, reason)) {
                reason = std::string("component ") + kNames[i] + ": " + reason;
                return false;
            }
            at[i] = f;
        }
        return true;
    }
};

template <class D>
requires(std::is_same_v<D, Function> || std::is_same_v<D, Table>) struct Conv<D> {
    using Slot = D;
    static bool Read(const Value& v, Slot& out, std::string& reason) {
        constexpr Type wanted = std::is_same_v<D, Function> ? Type::Function : Type::Table;
        // Nil means no callback for a Function parameter, but for a Table it falls through to the
        // type check and is refused.
        if (v.IsNil() && std::is_same_v<D, Function>) {
            out = D();
            return true;
        }
        if (v.GetType() != wanted) {
            reason =
                std::string(std::is_same_v<D, Function> ? "a function" : "a table") + " expected, got " + v.TypeName();
            return false;
        }
        if constexpr (std::is_same_v<D, Function>) {
            out = v.AsFunction();
        } else {
            out = v.AsTable();
        }
        return true;
    }
};

template <class D>
requires std::is_same_v<D, Value>
struct Conv<D> {
    using Slot = Value;
    // Takes any value, nil included, so this conversion cannot fail and the operation judges the
    // value itself.
    static bool Read(const Value& v, Slot& out, std::string&) {
        out = v;
        return true;
    }
};

// Shared by vectors and spans: both keep their elements in a vector slot, which for a span is the
// storage it will point to during the call.
template <class E> struct ListConv {
    using Slot = std::vector<E>;
    static bool Read(const Value& v, Slot& out, std::string& reason) {
        if (v.GetType() != Type::Table) {
            reason = std::string("a list expected, got ") + v.TypeName();
            return false;
        }
        const Table t = v.AsTable();
        const std::int64_t n = t.Length();
        out.clear();
        out.reserve(static_cast<std::size_t>(n));
        for (std::int64_t i = 1; i <= n; ++i) {
            // The element is read straight into an E, so Conv<E>::Slot has to be E itself. That
            // holds for int or std::vector<int>, but a list of spans would not compile.
            E e{};
            if (!Conv<E>::Read(t.Get(i), e, reason)) {
                // The prefix wraps the inner reason, so nested lists tell the whole way down:
                // "item 2: item 3: not an integer in range".
                reason = "item " + std::to_string(i) + ": " + reason;
                return false;
            }
            out.push_back(std::move(e));
        }
        return true;
    }
};
template <class E> struct Conv<std::vector<E>> : ListConv<E> {};
template <class E> struct Conv<std::span<const E>> : ListConv<E> {};

// The slot wraps the inner type's slot rather than E, as the two can differ.
template <class E> struct Conv<std::optional<E>> {
    using Slot = std::optional<typename Conv<E>::Slot>;
    static bool Read(const Value& v, Slot& out, std::string& reason) {
        // Nil is handled before the inner conversion sees it, so std::optional<bool> reads nil as
        // nullopt and not as false.
        if (v.IsNil()) {
            out.reset();
            return true;
        }
        typename Conv<E>::Slot inner{};
        if (!Conv<E>::Read(v, inner, reason)) {
            return false;
        }
        out.emplace(std::move(inner));
        return true;
    }
};

// Parameters the binder reads itself: the object a method runs on and other bound objects.
template <class A>
concept Typed =
    !Converted<std::remove_cvref_t<A>> && ((std::is_reference_v<A> && std::is_class_v<std::remove_cvref_t<A>>) ||
                                           (std::is_pointer_v<A> && std::is_class_v<std::remove_pointer_t<A>>));

// The parameter type the wrapper declares to the binder. A Typed parameter keeps its own type and
// is resolved before the wrapper runs; the rest arrive as the raw Value. So const Vector3& is
// converted here, while Vector3* is left to the binder. A class taken by value that is not
// Converted fits neither way and does not compile.
template <class A> using In = std::conditional_t<Typed<A>, A, const Value&>;

template <class A> struct SlotOf { using type = typename Conv<std::remove_cvref_t<A>>::Slot; };
// Typed parameters need no storage, but they still take a place in the slot tuple so that slot J
// belongs to parameter J.
template <class A>
requires Typed<A>
struct SlotOf<A> {
    using type = std::nullptr_t;
};

// Only a span is built anew, over the vector in the slot. Otherwise the parentheses around slot
// matter: with decltype(auto) they return a reference, so a reference parameter binds to the slot
// and a by-value parameter copies from it.
template <class A> decltype(auto) Pass(auto& slot) {
    using D = std::remove_cvref_t<A>;
    if constexpr (IsSpanOf<D>::value) {
        return D(slot);
    } else {
        return (slot);
    }
}

// The result after a refused argument: 0, false, a null pointer or an empty object. A result type
// must therefore be default constructible, and void returns nothing.
template <class R> R Neutral() {
    if constexpr (!std::is_void_v<R>) {
        return R{};
    }
}

// The tuple pointer is null and never read; it only lets the compiler deduce the parameter types,
// as the index sequence does for their positions.
template <class R, class F, class... A, std::size_t... I>
auto Make(std::string where, F fn, std::tuple<A...>*, std::index_sequence<I...>) {
    return [where = std::move(where), fn = std::move(fn)](In<A>... args) -> R {
        [[maybe_unused]] auto in = std::forward_as_tuple(args...);
        // The slots live in the wrapper's frame until it returns, so references and spans into
        // them are valid during the call. An operation that wants to keep such an argument must
        // copy it.
        [[maybe_unused]] std::tuple<typename SlotOf<A>::type...> slots{};
        std::string reason;
        int failed = 0;
        [[maybe_unused]] auto read = [&]<std::size_t J>(std::integral_constant<std::size_t, J>) {
            using P = std::tuple_element_t<J, std::tuple<A...>>;
            if constexpr (Typed<P>) {
                return true;
            } else {
                if (Conv<std::remove_cvref_t<P>>::Read(std::get<J>(in), std::get<J>(slots), reason)) {
                    return true;
                }
                // Counted from 1 over the callable's whole parameter list, so for a function (int,
                // float) a bad second value is reported as argument 2.
                failed = static_cast<int>(J) + 1;
                return false;
            }
        };
        // The fold over && runs from left to right and stops at the first failure, so one bad call
        // gives one error line, and failed and reason describe the same argument.
        if (!(read(std::integral_constant<std::size_t, I>{}) && ...)) {
            log::ErrorAt(where, "argument " + std::to_string(failed) + ": " + reason);
            return Neutral<R>();
        }
        [[maybe_unused]] auto pass = [&]<std::size_t J>(std::integral_constant<std::size_t, J>) -> decltype(auto) {
            using P = std::tuple_element_t<J, std::tuple<A...>>;
            if constexpr (Typed<P>) {
                return std::forward<In<P>>(std::get<J>(in));
            } else {
                return Pass<P>(std::get<J>(slots));
            }
        };
        // The cast copies a result returned by reference into a value, as R has no reference, and
        // it also lets a void operation share this line.
        return static_cast<R>(std::invoke(fn, pass(std::integral_constant<std::size_t, I>{})...));
    };
}

} // namespace checked

// `fn` with its arguments checked as above; `where` names it in the error lines.
template <class F> auto Checked(std::string where, F fn) {
    using Sig = detail::Signature<F>;
    using Params = typename Sig::Params;
    using R = std::remove_cvref_t<typename Sig::Result>;
    // R is stripped of const and reference, since Neutral has to produce a value of it without any
    // object to refer to.
    return checked::Make<R>(std::move(where), std::move(fn), static_cast<Params*>(nullptr),
                            std::make_index_sequence<std::tuple_size_v<Params>>{});
}

// A class binding whose methods, statics and property setters are Checked under
// "<Class>.<key>".
template <class T> class CheckedClass {
public:
    CheckedClass(State& lua, std::string_view name) : m_class(lua.Bind<T>(name)), m_name(name) {}

    // Returns this wrapper and not the inner Class, so the later calls of a chain are checked too.
    template <class F> CheckedClass& Method(std::string_view key, F fn) {
        m_class.Method(key, Checked(Where(key), std::move(fn)));
        return *this;
    }
    template <class F> CheckedClass& Static(std::string_view key, F fn) {
        m_class.Static(key, Checked(Where(key), std::move(fn)));
        return *this;
    }
    // The getter is bound unwrapped, because it takes no value from the script beyond the object
    // itself.
    template <class G> CheckedClass& Property(std::string_view key, G getter) {
        m_class.Property(key, std::move(getter));
        return *this;
    }
    template <class G, class S> CheckedClass& Property(std::string_view key, G getter, S setter) {
        m_class.Property(key, std::move(getter), Checked(Where(key), std::move(setter)));
        return *this;
    }
    // A public data member, its writes checked.
    template <class M> CheckedClass& Field(std::string_view key, M T::*member) {
        // The setter takes M by value so that the new value passes through Conv before the member
        // is assigned; on a refusal the member keeps its old value. A member of a class type that
        // is not Converted does not compile here.
        return Property(
            key, [member](const T& self) -> const M& { return self.*member; },
            [member](T& self, M v) { self.*member = std::move(v); });
    }
    template <class G> CheckedClass& StaticProperty(std::string_view key, G getter) {
        m_class.StaticProperty(key, std::move(getter));
        return *this;
    }
    template <class G, class S> CheckedClass& StaticProperty(std::string_view key, G getter, S setter) {
        m_class.StaticProperty(key, std::move(getter), Checked(Where(key), std::move(setter)));
        return *this;
    }
    template <class B> CheckedClass& Base() {
        m_class.template Base<B>();
        return *this;
    }

private:
    std::string Where(std::string_view key) const { return m_name + "." + std::string(key); }

    Class<T> m_class;
    std::string m_name;
};

} // namespace vor::lua
