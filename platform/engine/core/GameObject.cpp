/*
 * Creates, tags, activates, searches and tears down scene objects, leaving the linking and waking
 * work to detail::Access. Creation goes through Access::NewGameObject, which makes a root that may
 * then be moved under a parent. Activation first settles the flags of a subtree and then runs the
 * callbacks. The static searches share one depth-first walk over the scene roots, stopped by the
 * first visitor that returns false.
 */
#include "platform/engine/core/GameObject.h"

#include "platform/engine/core/EngineState.h"
#include "platform/log/Log.h"

namespace vor::engine {

using detail::Access;

GameObject::GameObject(std::string_view name) : Object(name) {}

void* GameObject::operator new(std::size_t size) {
    return detail::TakeSlot(detail::SlotKind::GameObjects, size);
}

void GameObject::operator delete(void* p, std::size_t size) noexcept {
    detail::GiveSlot(detail::SlotKind::GameObjects, p, size);
}

GameObject::~GameObject() {
    // Children first, then components newest first, so the Transform goes last.
    while (!m_children.empty()) {
        // The child leaves the list before it is destroyed, so code run by its destructor cannot
        // find it in m_children.
        std::unique_ptr<GameObject> child = std::move(m_children.back());
        m_children.pop_back();
        child.reset();
    }
    while (!m_components.empty()) {
        std::unique_ptr<Component> c = std::move(m_components.back());
        m_components.pop_back();
        // The version changes before the component is freed, so GetComponent cannot answer from a
        // remembered pointer to it.
        ComponentsChanged();
        c.reset();
    }
}

GameObject* GameObject::Create(std::string_view name) {
    return Access::NewGameObject(name);
}

GameObject* GameObject::Create(std::string_view name, Transform* parent) {
    GameObject* go = Access::NewGameObject(name);
    if (parent) {
        go->transform()->SetParent(parent, false);
    }
    return go;
}

void GameObject::SetTag(std::string_view tag) {
    m_tag = tag.empty() ? "Untagged" : std::string(tag);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        log::ErrorAt("GameObject.SetLayer", "layer must be in 0..31, got " + std::to_string(layer));
        return;
    }
    m_layer = layer;
}

void GameObject::SetActive(bool value) {
    if (m_activeSelf == value) {
        return;
    }
    m_activeSelf = value;
    // Flags are settled for the whole subtree before SyncTree runs any callback, so a handler that
    // reads activeInHierarchy on a descendant sees the final value.
    Access::RefreshActive(this);
    Access::SyncTree(this);
}

// Sets the owner, stores the component and registers it before waking it, so that Awake can
// already use gameObject() and GetComponent, and so that WakeAndEnable finds the pass slots to
// update. Awake may destroy the component or this object, so nothing is touched after it.
void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    Access::SetOwner(raw, this);
    m_components.push_back(std::move(component));
    ComponentsChanged();
    if (MonoBehaviour* b = Access::AsMono(raw)) {
        detail::RegisterBehaviour(b);
        if (detail::S().wakeSuspended > 0) {
            detail::S().builtWhileSuspended.emplace_back(this);
        } else if (m_activeInHierarchy && !Access::Dying(this)) {
            Access::WakeAndEnable(b);
        }
    }
}

Component* GameObject::GetComponentAtIndex(int index) const {
    if (index < 0 || index >= componentCount()) {
        return nullptr;
    }
    return m_components[static_cast<std::size_t>(index)].get();
}

namespace {

template <class Fn> bool VisitTree(GameObject* go, Fn& fn) {
    if (!fn(go)) {
        return false;
    }
    for (int i = 0; i < go->transform()->childCount(); ++i) {
        if (!VisitTree(go->transform()->GetChild(i)->gameObject(), fn)) {
            return false;
        }
    }
    return true;
}

// Visits every object of the loaded scenes (and the surviving ones), depth first, until
// `fn` returns false.
template <class Fn> void VisitAll(Fn&& fn) {
    auto& s = detail::S();
    auto visitScene = [&](detail::SceneData* scene) {
        for (std::size_t i = 0; i < scene->roots.size(); ++i) {
            if (!VisitTree(scene->roots[i].get(), fn)) {
                return false;
            }
        }
        return true;
    };
    for (auto& scene : s.scenes) {
        if (!visitScene(scene.get())) {
            return;
        }
    }
    // Visited last, so a match in a loaded scene wins over a surviving object.
    if (s.dontDestroy) {
        visitScene(s.dontDestroy.get());
    }
}

} // namespace

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    std::size_t slash = name.find('/');
    if (slash == std::string_view::npos) {
        VisitAll([&](GameObject* go) {
            if (go->activeInHierarchy() && go->name() == name) {
                found = go;
                return false;
            }
            return true;
        });
        return found;
    }
    bool anchored = slash == 0;
    if (anchored) {
        name.remove_prefix(1);
        slash = name.find('/');
    }
    // "Fleet/Ship" gives first "Fleet" and rest "Ship". "/Fleet" loses its leading slash, finds no
    // other, and gives first "Fleet" with an empty rest.
    std::string_view first = name.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : name.substr(slash + 1);
    VisitAll([&](GameObject* go) {
        if (anchored && go->transform()->parent()) {
            // Returning true rejects this object only; the walk still goes down into its children.
            return true;
        }
        if (go->name() != first) {
            return true;
        }
        GameObject* candidate = go;
        if (!rest.empty()) {
            Transform* t = go->transform()->Find(rest);
            candidate = t ? t->gameObject() : nullptr;
        }
        // A missing or inactive target does not end the search: a later object with the same first
        // name may still lead to an active one.
        if (candidate && candidate->activeInHierarchy()) {
            found = candidate;
            return false;
        }
        return true;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    VisitAll([&](GameObject* go) {
        if (go->activeInHierarchy() && go->CompareTag(tag)) {
            found = go;
            return false;
        }
        return true;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    VisitAll([&](GameObject* go) {
        if (go->activeInHierarchy() && go->CompareTag(tag)) {
            found.push_back(go);
        }
        // Never stops early, so the result holds every match in walk order.
        return true;
    });
    return found;
}

} // namespace vor::engine
