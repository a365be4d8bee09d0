/*
 * Turns a template into live objects. Build makes a node's object, sets its values, runs its
 * component factories and then recurses into its children; InstantiateRoot names and places the
 * finished tree. All of this happens inside one WakeSuspension scope.
 */
#include "platform/engine/Template.h"

#include "platform/engine/EngineState.h"
#include "platform/log/Log.h"

namespace vor::engine {

namespace {

GameObject* Build(const TemplateNode& node, Transform* parent) {
    GameObject* go = GameObject::Create(node.name, parent);
    go->SetTag(node.tag);
    go->SetLayer(node.layer);
    go->SetActive(node.active);
    Transform* t = go->transform();
    t->SetLocalPosition(node.localPosition);
    t->SetLocalRotation(node.localRotation);
    t->SetLocalScale(node.localScale);
    // Watches for a factory destroying the object: the remaining factories and children are then
    // skipped and the result is nullptr.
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
    // Declared outside the suspension's scope and read after it ends, so an object destroyed by
    // then comes back as nullptr.
    Ref<GameObject> root;
    {
        detail::WakeSuspension building;
        GameObject* go = Build(original.root(), parent);
        if (go) {
            go->SetName(original.name() + "(Clone)");
            if (position) {
                // World position: under an unrotated, unscaled parent at x = 10, a position of x =
                // 3 gives local x = -7.
                go->transform()->SetPosition(*position);
            }
            if (rotation) {
                go->transform()->SetRotation(*rotation);
            }
        }
        root = go;
    }
    return root.get();
}

} // namespace

GameObject* Object::Instantiate(const Template& original, Transform* parent) {
    return InstantiateRoot(original, parent, nullptr, nullptr);
}

GameObject* Object::Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    return InstantiateRoot(original, parent, &position, &rotation);
}

} // namespace vor::engine
