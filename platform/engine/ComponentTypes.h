#pragma once
// The registry of component types by name: the one place where a type named in text (by a
// script or a template) becomes a component. Each type is registered once by its owner:
//
//     ComponentTypes::Register<LuaBehaviour>("LuaFramework.LuaBehaviour");
//     Component* c = ComponentTypes::Add(*go, "LuaFramework.LuaBehaviour");

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace vor::engine {

class ComponentTypes {
public:
    using Adder = Component* (*)(GameObject& go);
    using Test = bool (*)(const Component* c);

    template <class T> static void Register(std::string_view name) {
        Register(
            name, [](GameObject& go) -> Component* { return go.AddComponent<T>(); },
            [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
    }
    // Registering a name again replaces its type.
    static void Register(std::string_view name, Adder add, Test test);
    static bool IsRegistered(std::string_view name);
    // A new component of the named type on `go`; nullptr when the name is unknown.
    static Component* Add(GameObject& go, std::string_view name);
    // Every component of the named type on `go` and its descendants, depth first, this
    // object first. False when the name is unknown.
    static bool FindInChildren(const GameObject& go, std::string_view name, bool includeInactive,
                               std::vector<Component*>& out);
    // Forgets every registration (tests).
    static void Clear();
};

} // namespace vor::engine
