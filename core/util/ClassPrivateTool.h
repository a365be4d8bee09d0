#pragma once
// By-name access to members that are not public, for the hot-fix layer. C++ has no run-time
// reflection, so a class lists its own non-public members once (from inside the class,
// where it may name them) and the hot-fix layer reaches them by type and name. Values
// travel as std::any holding the member's exact type.

#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

#include <any>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace vor {

class ClassPrivateTool {
public:
    enum class Kind { Field, Property, Method, StaticField, StaticProperty, StaticMethod };

    // Accessors over an instance given as a pointer to its most derived object
    // (nullptr for static members).
    using Getter = std::function<std::any(void*)>;
    using Setter = std::function<void(void*, const std::any&)>; // may throw std::bad_any_cast
    using Caller = std::function<std::any(void*, std::span<const std::any>)>;

    // --- listing the members (called by the class that owns them) ---
    template <class C, class M> static void AddField(std::string name, M C::*field) {
        Add(
            typeid(C), Kind::Field, std::move(name),
            [field](void* self) { return std::any(static_cast<C*>(self)->*field); },
            [field](void* self, const std::any& v) { static_cast<C*>(self)->*field = std::any_cast<M>(v); }, {});
    }
    template <class C, class R, class V>
    static void AddProperty(std::string name, R (C::*get)() const, void (C::*set)(V)) {
        Add(
            typeid(C), Kind::Property, std::move(name),
            [get](void* self) { return std::any((static_cast<C*>(self)->*get)()); },
            [set](void* self, const std::any& v) { (static_cast<C*>(self)->*set)(std::any_cast<std::decay_t<V>>(v)); },
            {});
    }
    template <class C, class R, class... A> static void AddMethod(std::string name, R (C::*method)(A...)) {
        Add(typeid(C), Kind::Method, std::move(name), {}, {}, [method](void* self, std::span<const std::any> args) {
            return Invoke<R, A...>(args, [&](auto&&... a) { return (static_cast<C*>(self)->*method)(a...); });
        });
    }
    template <class C, class R, class... A> static void AddMethod(std::string name, R (C::*method)(A...) const) {
        Add(typeid(C), Kind::Method, std::move(name), {}, {}, [method](void* self, std::span<const std::any> args) {
            return Invoke<R, A...>(args, [&](auto&&... a) { return (static_cast<const C*>(self)->*method)(a...); });
        });
    }
    template <class C, class M> static void AddStaticField(std::string name, M* field) {
        Add(
            typeid(C), Kind::StaticField, std::move(name), [field](void*) { return std::any(*field); },
            [field](void*, const std::any& v) { *field = std::any_cast<M>(v); }, {});
    }
    template <class C, class R, class V> static void AddStaticProperty(std::string name, R (*get)(), void (*set)(V)) {
        Add(
            typeid(C), Kind::StaticProperty, std::move(name), [get](void*) { return std::any(get()); },
            [set](void*, const std::any& v) { set(std::any_cast<std::decay_t<V>>(v)); }, {});
    }
    template <class C, class R, class... A> static void AddStaticMethod(std::string name, R (*method)(A...)) {
        Add(typeid(C), Kind::StaticMethod, std::move(name), {}, {}, [method](void*, std::span<const std::any> args) {
            return Invoke<R, A...>(args, [&](auto&&... a) { return method(a...); });
        });
    }

    // --- the hot-fix layer's operations; a missing member logs an error and answers
    // an empty value or false ---
    template <class T> static std::any GetPrivateField(T* instance, std::string_view fieldname) {
        VOR_HOOK(&ClassPrivateTool::GetPrivateField<T>, instance, fieldname);
        VOR_FAIL_NULL_V(instance, {});
        return Get(vor_hook_name_.view(), Kind::Field, TypeOf(instance), Self(instance), fieldname);
    }
    template <class T> static bool SetPrivateField(T* instance, std::string_view fieldname, const std::any& value) {
        VOR_HOOK(&ClassPrivateTool::SetPrivateField<T>, instance, fieldname, value);
        VOR_FAIL_NULL_V(instance, false);
        return Set(vor_hook_name_.view(), Kind::Field, TypeOf(instance), Self(instance), fieldname, value);
    }
    template <class T> static std::any GetPrivateProperty(T* instance, std::string_view propertyname) {
        VOR_HOOK(&ClassPrivateTool::GetPrivateProperty<T>, instance, propertyname);
        VOR_FAIL_NULL_V(instance, {});
        return Get(vor_hook_name_.view(), Kind::Property, TypeOf(instance), Self(instance), propertyname);
    }
    template <class T>
    static bool SetPrivateProperty(T* instance, std::string_view propertyname, const std::any& value) {
        VOR_HOOK(&ClassPrivateTool::SetPrivateProperty<T>, instance, propertyname, value);
        VOR_FAIL_NULL_V(instance, false);
        return Set(vor_hook_name_.view(), Kind::Property, TypeOf(instance), Self(instance), propertyname, value);
    }
    template <class T>
    static std::any CallPrivateMethod(T* instance, std::string_view name, std::span<const std::any> param) {
        VOR_HOOK(&ClassPrivateTool::CallPrivateMethod<T>, instance, name, param);
        VOR_FAIL_NULL_V(instance, {});
        return Call(vor_hook_name_.view(), Kind::Method, TypeOf(instance), Self(instance), name, param);
    }
    template <class T> static std::any GetStaticPrivateField(std::string_view name) {
        VOR_HOOK(&ClassPrivateTool::GetStaticPrivateField<T>, name);
        if (!MakeThrowAway<T>(vor_hook_name_.view())) {
            return {};
        }
        return Get(vor_hook_name_.view(), Kind::StaticField, typeid(T), nullptr, name);
    }
    template <class T> static bool SetStaticPrivateField(std::string_view name, const std::any& value) {
        VOR_HOOK(&ClassPrivateTool::SetStaticPrivateField<T>, name, value);
        if (!MakeThrowAway<T>(vor_hook_name_.view())) {
            return false;
        }
        return Set(vor_hook_name_.view(), Kind::StaticField, typeid(T), nullptr, name, value);
    }
    template <class T> static std::any GetStaticPrivateProperty(std::string_view propertyname) {
        VOR_HOOK(&ClassPrivateTool::GetStaticPrivateProperty<T>, propertyname);
        if (!MakeThrowAway<T>(vor_hook_name_.view())) {
            return {};
        }
        return Get(vor_hook_name_.view(), Kind::StaticProperty, typeid(T), nullptr, propertyname);
    }
    template <class T> static bool SetStaticPrivateProperty(std::string_view propertyname, const std::any& value) {
        VOR_HOOK(&ClassPrivateTool::SetStaticPrivateProperty<T>, propertyname, value);
        if (!MakeThrowAway<T>(vor_hook_name_.view())) {
            return false;
        }
        return Set(vor_hook_name_.view(), Kind::StaticProperty, typeid(T), nullptr, propertyname, value);
    }
    template <class T> static std::any CallStaticPrivateMethod(std::string_view name, std::span<const std::any> param) {
        VOR_HOOK(&ClassPrivateTool::CallStaticPrivateMethod<T>, name, param);
        return Call(vor_hook_name_.view(), Kind::StaticMethod, typeid(T), nullptr, name, param);
    }

private:
    static void Add(std::type_index type, Kind kind, std::string name, Getter get, Setter set, Caller call);
    static std::any Get(std::string_view op, Kind kind, std::type_index type, void* self, std::string_view name);
    static bool Set(std::string_view op, Kind kind, std::type_index type, void* self, std::string_view name,
                    const std::any& value);
    static std::any Call(std::string_view op, Kind kind, std::type_index type, void* self, std::string_view name,
                         std::span<const std::any> args);

    // The member is looked up on the object's own (most derived) type.
    template <class T> static std::type_index TypeOf(T* instance) {
        if (instance == nullptr) {
            return typeid(void);
        }
        return typeid(*instance);
    }
    template <class T> static void* Self(T* instance) {
        if constexpr (std::is_polymorphic_v<T>) {
            return dynamic_cast<void*>(instance);
        } else {
            return static_cast<void*>(instance);
        }
    }
    // The static forms first make (and drop) an instance, as the hot-fix layer expects
    // of the types it reaches this way.
    template <class T> static bool MakeThrowAway(std::string_view op) {
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            [[maybe_unused]] T throwAway{};
            return true;
        } else {
            log::ErrorAt(op, std::string(typeid(T).name()) + " has no public parameterless constructor");
            return false;
        }
    }

    // Unpacks the argument array into a call; a wrong count or type throws, which the
    // caller turns into an error line.
    template <class R, class... A, class F> static std::any Invoke(std::span<const std::any> args, F&& f) {
        if (args.size() != sizeof...(A)) {
            throw std::invalid_argument("wrong number of arguments");
        }
        return [&]<std::size_t... I>(std::index_sequence<I...>) {
            if constexpr (std::is_void_v<R>) {
                f(std::any_cast<std::decay_t<A>>(args[I])...);
                return std::any();
            } else {
                return std::any(f(std::any_cast<std::decay_t<A>>(args[I])...));
            }
        }
        (std::index_sequence_for<A...>{});
    }
};

} // namespace vor
