/*
 * Keeps one process-wide table from a type's name to two functions, one that adds such a component
 * and one that recognises it. Names have to be registered before they are added or searched for;
 * an unknown one is reported through the result. A search resolves its name once, then walks the
 * object tree with the recognising function.
 */
#include "platform/engine/ComponentTypes.h"

#include <unordered_map>

#include "platform/engine/Transform.h"

namespace vor::engine {

namespace {

struct Entry {
    ComponentTypes::Adder add = nullptr;
    ComponentTypes::Test test = nullptr;
};

struct NameHash {
    using is_transparent = void;
    // Stored strings convert to string_view as well, so a key and a looked-up view of equal text
    // hash alike and find needs no temporary string.
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

std::unordered_map<std::string, Entry, NameHash, std::equal_to<>>& Types() {
    // Built on first use, so a registration made during static initialisation finds the table
    // ready.
    static std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> types;
    return types;
}

const Entry* Find(std::string_view name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : &it->second;
}

void Collect(const GameObject& go, ComponentTypes::Test test, bool includeInactive, std::vector<Component*>& out) {
    if (!includeInactive && !go.activeInHierarchy()) {
        // Ends the walk for the whole subtree, not just this object.
        return;
    }
    for (int i = 0; i < go.componentCount(); ++i) {
        if (Component* c = go.GetComponentAtIndex(i); c != nullptr && test(c)) {
            out.push_back(c);
        }
    }
    Transform* t = go.transform();
    for (int i = 0; i < t->childCount(); ++i) {
        Collect(*t->GetChild(i)->gameObject(), test, includeInactive, out);
    }
}

} // namespace

void ComponentTypes::Register(std::string_view name, Adder add, Test test) {
    Types().insert_or_assign(std::string(name), Entry{add, test});
}

bool ComponentTypes::IsRegistered(std::string_view name) {
    return Find(name) != nullptr;
}

Component* ComponentTypes::Add(GameObject& go, std::string_view name) {
    const Entry* e = Find(name);
    return e != nullptr ? e->add(go) : nullptr;
}

bool ComponentTypes::FindInChildren(const GameObject& go, std::string_view name, bool includeInactive,
                                    std::vector<Component*>& out) {
    const Entry* e = Find(name);
    if (e == nullptr) {
        return false;
    }
    // Matches are appended, so earlier contents of out stay; true can also mean that nothing
    // matched.
    Collect(go, e->test, includeInactive, out);
    return true;
}

void ComponentTypes::Clear() {
    Types().clear();
}

} // namespace vor::engine
