/*
 * Builds object trees from templates. InstantiateRoot suspends waking, lets Build create the tree
 * depth first, resolves the references that factories left through ReferLater, then sets name and
 * placement, and the tree wakes when the suspension ends. The list of pending references is
 * reached through a global pointer that Collecting swaps in and restores.
 */
#include "platform/engine/core/Template.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/EngineState.h"
#include "platform/log/Log.h"

namespace vor::engine {

namespace {

struct Reference {
    std::string path;
    std::function<void(GameObject*)> set;
};
// The references of the instance being built; an instantiation inside a factory keeps its own.
std::vector<Reference>* g_references = nullptr;
struct Collecting {
    explicit Collecting(std::vector<Reference>* mine) : outer(std::exchange(g_references, mine)) {}
    ~Collecting() { g_references = outer; }
    Collecting(const Collecting&) = delete;
    Collecting& operator=(const Collecting&) = delete;
    std::vector<Reference>* outer;
};

GameObject* Named(GameObject* root, const std::string& path) {
    if (root == nullptr) {
        return nullptr;
    }
    if (path.empty()) {
        return root;
    }
    Transform* t = root->transform()->Find(path);
    return t != nullptr ? t->gameObject() : nullptr;
}

// Creates a parent before its children, which fixes the order of waking. A factory may destroy the
// object it is given, so the weak reference is tested before each further factory and child, and
// the result may be null.
GameObject* Build(const TemplateNode& node, Transform* parent) {
    GameObject* go = GameObject::Create(node.name, parent);
    go->SetTag(node.tag);
    go->SetLayer(node.layer);
    go->SetActive(node.active);
    Transform* t = go->transform();
    t->SetLocalPosition(node.localPosition);
    t->SetLocalRotation(node.localRotation);
    t->SetLocalScale(node.localScale);
    Ref<GameObject> ref(go);
    for (const auto& factory : node.components) {
        if (factory && ref) {
            detail::Guarded("Object.Instantiate", go, [&] { factory(*go); });
        }
    }
    for (const auto& child : node.children) {
        if (ref) {
            Build(child, go->transform());
        }
    }
    return ref.get();
}

GameObject* InstantiateRoot(const Template& original, Transform* parent, const Vector3* position,
                            const Quaternion* rotation) {
    Ref<GameObject> root;
    {
        detail::WakeSuspension building;
        std::vector<Reference> references;
        Ref<GameObject> built;
        {
            // Collecting ends before the references are resolved, so a ReferLater call made by a
            // setter cannot grow the list being iterated.
            Collecting collecting(&references);
            built = Build(original.root(), parent);
        }
        for (Reference& r : references) {
            detail::Guarded("Object.Instantiate", built.get(), [&] { r.set(Named(built.get(), r.path)); });
        }
        GameObject* go = built.get();
        if (go) {
            // Composed in a kept buffer: an instance made in a running battle allocates nothing
            // for its name (the object's own buffer is a kept one too).
            static std::string clone;
            // A template named "Ship" yields "Ship(Clone)".
            clone.assign(original.name()).append("(Clone)");
            go->SetName(clone);
            // World placement replaces the root's local values from the template, and is in place
            // before Awake runs.
            if (position) {
                go->transform()->SetPosition(*position);
            }
            if (rotation) {
                go->transform()->SetRotation(*rotation);
            }
        }
        root = go;
    }
    // The suspension has ended by now, so Awake may already have run; if it destroyed the root,
    // the result is null.
    return root.get();
}

} // namespace

void ReferLater(GameObject& from, std::string path, std::function<void(GameObject*)> set) {
    if (!set) {
        return;
    }
    // A non-null pointer means that a tree is being built, so the request waits until all its
    // objects exist.
    if (g_references != nullptr) {
        g_references->push_back({std::move(path), std::move(set)});
        return;
    }
    set(Named(from.transform()->root()->gameObject(), path));
}

GameObject* Object::Instantiate(const Template& original, Transform* parent) {
    return InstantiateRoot(original, parent, nullptr, nullptr);
}

GameObject* Object::Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    return InstantiateRoot(original, parent, &position, &rotation);
}

} // namespace vor::engine
