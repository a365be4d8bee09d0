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

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector.h"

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

class ComponentRegistry {
public:
    // False when the value does not fit the field.
    using Setter = std::function<bool(Component&, const FieldValue&)>;
    struct Kind {
        std::string name;
        std::function<Component*(GameObject&)> add;
        std::map<std::string, Setter, std::less<>> fields;
        const Setter* FindField(std::string_view field) const {
            auto it = fields.find(field);
            return it == fields.end() ? nullptr : &it->second;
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
            return *this;
        }
        Builder& Field(std::string_view name, std::function<bool(T&, const FieldValue&)> set) {
            m_kind.fields.insert_or_assign(
                std::string(name),
                [set = std::move(set)](Component& c, const FieldValue& v) { return set(static_cast<T&>(c), v); });
            return *this;
        }

    private:
        Kind& m_kind;
    };

    template <class T> static Builder<T> Register(std::string_view name) {
        Kind& kind = Add(name, [](GameObject& go) -> Component* { return go.AddComponent<T>(); });
        return Builder<T>(kind);
    }
    static const Kind* Find(std::string_view name);
    // Adds the kind of that name; nullptr with an error line for an unknown name.
    static Component* AddComponent(GameObject& go, std::string_view name);

private:
    static Kind& Add(std::string_view name, std::function<Component*(GameObject&)> add);
};

} // namespace vor::engine
