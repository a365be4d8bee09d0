#pragma once
// Template: a scene-object tree described as data (a prefab), instantiated with
// Object::Instantiate. Components come from factories that add and configure them:
//
//     TemplateNode ship;
//     ship.name = "Ship";
//     ship.components.push_back(MakeComponent<ShipAI>([](ShipAI& ai) { ai.m_speed = 3; }));
//     ship.children.push_back(turretNode);
//     GameObject* go = Object::Instantiate(Template(ship));
//
// The whole tree is built (factories run before any Awake) and then wakes, root first. A
// factory that needs another object of the same instance names it by path from the instance's
// root (ReferLater); the named objects are looked up once the whole tree is built, before it
// wakes.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Maths.h"

namespace vor::engine {

using ComponentFactory = std::function<void(GameObject&)>;

template <class T, class... Args> ComponentFactory MakeComponent(std::function<void(T&)> init = {}) {
    return [init](GameObject& go) {
        if (T* c = go.AddComponent<T>(); c && init) {
            init(*c);
        }
    };
}

struct TemplateNode {
    std::string name = "GameObject";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 localPosition{};
    Quaternion localRotation{};
    Vector3 localScale{1.0f, 1.0f, 1.0f};
    std::vector<ComponentFactory> components{};
    std::vector<TemplateNode> children{};
};

// Calls `set` with the object at `path` below the root of the instance being built ("" is the
// root itself; nullptr when the path names nothing), once the whole instance exists and before
// it wakes. Outside an instantiation the root is `from`'s own root, and `set` runs at once.
void ReferLater(GameObject& from, std::string path, std::function<void(GameObject*)> set);

class Template {
public:
    Template() = default;
    explicit Template(TemplateNode root) : m_root(std::move(root)) {}

    const TemplateNode& root() const { return m_root; }
    TemplateNode& root() { return m_root; }
    const std::string& name() const { return m_root.name; }

private:
    TemplateNode m_root;
};

// A template as a loaded asset: an engine object with an instance id, so that loads and
// caches can track it like any other asset. Its root may carry asset components of its own
// (an atlas), read without instantiating it; they live and die with the prefab.
class Prefab : public Object {
public:
    explicit Prefab(Template original) : Object(original.name()), m_template(std::move(original)) {}
    const Template& GetTemplate() const { return m_template; }
    Template& GetTemplate() { return m_template; }

    template <class T> T* AddComponent(std::unique_ptr<T> component) {
        T* raw = component.get();
        if (raw != nullptr) {
            m_components.push_back(std::move(component));
        }
        return raw;
    }
    // The first carried component of type T, or nullptr.
    template <class T> T* GetComponent() const {
        for (const auto& c : m_components) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }

private:
    Template m_template;
    std::vector<std::unique_ptr<Object>> m_components;
};

} // namespace vor::engine
