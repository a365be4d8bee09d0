#pragma once
// Component kinds by type name, for data that names a kind as text (templates, scripts).
// Each layer registers its own kinds and their fields when it is installed:
//
//     ComponentRegistry::Register<SphereCollider>("SphereCollider")
//         .Field("center", &SphereCollider::center)
//         .Field("radius", &SphereCollider::radius);
//
// A member of a kind the registry converts (bool, integers, float, double, string, Vector3,
// Color) is set from a FieldValue directly; anything else registers a setter. Registration
// outlives engine resets; registering a name again replaces the kind. Main thread only.
//
// Each field, and each accessor pair registered with Property, is also a typed member
// (Member<T>), read and written by name at run time by what binds a value to another
// component; properties are looked up before fields.
//
// A Ref<T> member is an object reference: data names another object of the same template by
// path, and the reference is set once the whole instance is built (T is the object itself,
// its transform, or its first component of type T).

#include <any>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector.h"

namespace vor::engine {

// A field's value as data gives it: numbers are doubles, a list is a list of numbers.
using FieldValue = std::variant<std::monostate, bool, double, std::string, std::vector<double>>;

namespace detail {
bool AssignField(bool& out, const FieldValue& v);
bool AssignField(float& out, const FieldValue& v);
bool AssignField(double& out, const FieldValue& v);
bool AssignField(std::string& out, const FieldValue& v);
bool AssignField(Vector3& out, const FieldValue& v);
bool AssignField(Color& out, const FieldValue& v);
template <class I>
requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) bool AssignField(I& out, const FieldValue& v) {
    const double* d = std::get_if<double>(&v);
    if (d == nullptr || std::trunc(*d) != *d || *d < static_cast<double>(std::numeric_limits<I>::min()) ||
        *d > static_cast<double>(std::numeric_limits<I>::max())) {
        return false;
    }
    out = static_cast<I>(*d);
    return true;
}
} // namespace detail

// A typed member of a component kind, read and written by name.
template <class T> struct Member {
    std::function<T(const Component&)> get;
    std::function<void(Component&, T)> set;
};

class ComponentRegistry {
public:
    // False when the value does not fit the field.
    using Setter = std::function<bool(Component&, const FieldValue&)>;
    // Sets an object reference from the object it names; false (reference left null) when
    // the object has nothing of the reference's type.
    using ReferenceSetter = std::function<bool(Component&, GameObject&)>;
    using Test = bool (*)(const Component* c);
    enum class MemberKind { Property = 0, Field = 1 };
    struct Kind {
        std::string name;
        std::function<Component*(GameObject&)> add;
        Test test = nullptr; // the component is of this kind (or derives from it)
        std::type_index type = typeid(void);
        std::map<std::string, Setter, std::less<>> fields;
        std::map<std::string, ReferenceSetter, std::less<>> references;
        // Member<T> values by name, properties and fields apart.
        std::map<std::string, std::any, std::less<>> members[2];
        const Setter* FindField(std::string_view field) const {
            auto it = fields.find(field);
            return it == fields.end() ? nullptr : &it->second;
        }
        const ReferenceSetter* FindReference(std::string_view field) const {
            auto it = references.find(field);
            return it == references.end() ? nullptr : &it->second;
        }
        template <class T> const Member<T>* FindMember(MemberKind which, std::string_view member) const {
            const auto& table = members[static_cast<int>(which)];
            auto it = table.find(member);
            return it == table.end() ? nullptr : std::any_cast<Member<T>>(&it->second);
        }
    };

    template <class T> class Builder {
    public:
        explicit Builder(Kind& kind) : m_kind(kind) {}
        template <class M, class B>
        requires std::is_base_of_v<B, T> Builder& Field(std::string_view name, M B::*member) {
            m_kind.fields.insert_or_assign(std::string(name), [member](Component& c, const FieldValue& v) {
                return detail::AssignField(static_cast<T&>(c).*member, v);
            });
            // The same field, typed, for what binds a value by name.
            return AddMember<M>(
                MemberKind::Field, name, [member](const T& c) { return c.*member; },
                [member](T& c, M v) { c.*member = v; });
        }
        // An object reference, named by path within the template.
        template <class R, class B>
        requires std::is_base_of_v<B, T> Builder& Field(std::string_view name, Ref<R> B::*member) {
            m_kind.references.insert_or_assign(std::string(name), [member](Component& c, GameObject& go) {
                R* target = nullptr;
                if constexpr (std::is_same_v<R, GameObject>) {
                    target = &go;
                } else if constexpr (std::is_same_v<R, Transform>) {
                    target = go.transform();
                } else {
                    target = go.GetComponent<R>();
                }
                static_cast<T&>(c).*member = target;
                return target != nullptr;
            });
            return *this;
        }
        Builder& Field(std::string_view name, std::function<bool(T&, const FieldValue&)> set) {
            m_kind.fields.insert_or_assign(
                std::string(name),
                [set = std::move(set)](Component& c, const FieldValue& v) { return set(static_cast<T&>(c), v); });
            return *this;
        }

        // A typed member for binding by name: an accessor pair (any callables taking the
        // component as const T& and T&).
        template <class V, class G, class S> Builder& Property(std::string_view name, G get, S set) {
            return AddMember<V>(MemberKind::Property, name, std::move(get), std::move(set));
        }

    private:
        // One call level from the stored member to the accessor.
        template <class V, class G, class S> Builder& AddMember(MemberKind which, std::string_view name, G get, S set) {
            engine::Member<V> m;
            m.get = [get = std::move(get)](const Component& c) -> V { return get(static_cast<const T&>(c)); };
            m.set = [set = std::move(set)](Component& c, V v) { set(static_cast<T&>(c), std::move(v)); };
            m_kind.members[static_cast<int>(which)].insert_or_assign(std::string(name), std::move(m));
            return *this;
        }
        Kind& m_kind;
    };

    template <class T> static Builder<T> Register(std::string_view name) {
        Kind& kind = Add(
            name, [](GameObject& go) -> Component* { return go.AddComponent<T>(); },
            [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }, typeid(T));
        return Builder<T>(kind);
    }
    // Adds members to the kind already registered for T (or registers T under `name`).
    template <class T> static Builder<T> Extend(std::string_view name) {
        if (Kind* kind = FindByType(typeid(T))) {
            return Builder<T>(*kind);
        }
        return Register<T>(name);
    }
    static const Kind* Find(std::string_view name);
    static bool IsRegistered(std::string_view name) { return Find(name) != nullptr; }
    // Adds the kind of that name; nullptr with an error line for an unknown name.
    static Component* AddComponent(GameObject& go, std::string_view name);
    // Adds the kind of that name; nullptr (no line) for an unknown name.
    static Component* Add(GameObject& go, std::string_view name);
    // Every component of the named kind on `go` and its descendants, depth first, this object
    // first. False when the name is unknown.
    static bool FindInChildren(const GameObject& go, std::string_view name, bool includeInactive,
                               std::vector<Component*>& out);
    // The member `member` of type V of the component's kind or of a kind it derives from:
    // properties of every matching kind before fields. nullptr when there is none.
    template <class V>
    static const engine::Member<V>* FindMember(const Component& c, MemberKind which, std::string_view member) {
        const engine::Member<V>* found = nullptr;
        ForEachKindOf(c, [&](const Kind& kind) {
            found = kind.FindMember<V>(which, member);
            return found != nullptr;
        });
        return found;
    }

private:
    static Kind& Add(std::string_view name, std::function<Component*(GameObject&)> add, Test test,
                     std::type_index type);
    static Kind* FindByType(std::type_index type);
    // Calls `visit` with the kind of the component's own type first, then every other kind it
    // derives from, until `visit` answers true.
    static void ForEachKindOf(const Component& c, const std::function<bool(const Kind&)>& visit);
};

} // namespace vor::engine
