#pragma once
// GameObject: a scene object. It is owned by its scene (roots) or by its parent (children),
// always carries a Transform (its first component), and holds its other components in the
// order they were added.
//
//     GameObject* go = GameObject::Create("Ship");       // into the active scene
//     auto* ai = go->AddComponent<ShipAI>(args...);       // Awake + OnEnable run here
//     go->transform()->SetParent(fleet->transform(), false);
//     GameObject::Find("Fleet/Ship");                       // active objects, by name or path
//
// Pointers returned here are for the current call; keep a Ref<GameObject> instead.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/core/Object.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Slots.h"

namespace vor::engine {

class Component;
class GameObject;

// An object's children (or a scene's roots) and its components, in order.
using ObjectList = std::vector<std::unique_ptr<GameObject>, detail::SlotAllocator<std::unique_ptr<GameObject>>>;
using ComponentList = std::vector<std::unique_ptr<Component>, detail::SlotAllocator<std::unique_ptr<Component>>>;

class GameObject final : public Object {
public:
    ~GameObject() override;

    // From slots of their own (platform/engine/core/Slots.h): a released instance's storage is the
    // next one's.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    // A new, active root object in the active scene (or in the scene being built).
    static GameObject* Create(std::string_view name = "New Game Object");
    // A new object under `parent` (keeping identity local values), or a root for nullptr.
    static GameObject* Create(std::string_view name, Transform* parent);

    Transform* transform() const { return m_transform; }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string_view tag);
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    void SetLayer(int layer);
    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    // Activation runs Awake (first time) and OnEnable on the subtree that becomes active,
    // deactivation runs OnDisable.
    void SetActive(bool value);
    Scene scene() const { return Scene{m_scene}; }

    // Adds a component; when the object is active, its Awake and then (if enabled) its
    // OnEnable run before this returns.
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "T must be a Component");
        static_assert(!std::is_same_v<T, Transform>, "every GameObject already has its Transform");
        auto owned = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
        T* raw = owned.get();
        detail::NotePasses(raw);
        Ref<T> ref(raw);
        AttachComponent(std::move(owned));
        return ref.get(); // its Awake may have destroyed it
    }

    // First match in order, derived types included. Recent answers are remembered until the
    // component list changes: hot paths ask the same few types every hit.
    template <class T> T* GetComponent() const {
        const std::type_info* type = &typeid(T);
        for (const LookupEntry& e : m_lookup) {
            if (e.type == type && e.version == m_componentsVersion) {
                return static_cast<T*>(e.found);
            }
        }
        T* found = nullptr;
        for (const auto& c : m_components) {
            if (auto* t = CastComponent<T>(c.get())) {
                found = t;
                break;
            }
        }
        LookupEntry& slot = m_lookup[m_lookupNext];
        m_lookupNext = (m_lookupNext + 1) % kLookupSlots;
        slot = LookupEntry{type, m_componentsVersion, found};
        return found;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components) {
            if (auto* t = CastComponent<T>(c.get())) {
                out.push_back(t);
            }
        }
        return out;
    }
    // Depth first, this object first; inactive objects are skipped unless asked for.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) {
            return nullptr;
        }
        if (auto* t = GetComponent<T>()) {
            return t;
        }
        for (const auto& child : m_children) {
            if (auto* t = child->template GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object first, then its parents.
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* go = this; go; go = go->m_parent) {
            if (auto* t = go->GetComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    int componentCount() const { return static_cast<int>(m_components.size()); }
    Component* GetComponentAtIndex(int index) const;

    // The first active object named `name`, or at the path "a/b/c" (a leading "/" anchors the
    // first name at a scene root). nullptr when none.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static GameObject* FindGameObjectWithTag(std::string_view tag) { return FindWithTag(tag); }
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    explicit GameObject(std::string_view name);
    void AttachComponent(std::unique_ptr<Component> component);
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !m_activeInHierarchy) {
            return;
        }
        for (const auto& c : m_components) {
            if (auto* t = CastComponent<T>(c.get())) {
                out.push_back(t);
            }
        }
        for (const auto& child : m_children) {
            child->template CollectInChildren<T>(out, includeInactive);
        }
    }

    // dynamic_cast<T*>, remembered by the component's own type: for one most-derived type the
    // answer is always none or the same offset from the component, and a failed cast costs a
    // walk of the type's bases with name comparisons. Main thread (a slot table per thread).
    template <class T, class C> static T* CastComponent(C* c) {
        if (c == nullptr) {
            return nullptr;
        }
        struct Seen {
            const std::type_info* type = nullptr;
            std::ptrdiff_t offset = 0;
            bool is = false;
        };
        static constexpr std::size_t kSeen = 16;
        thread_local Seen seen[kSeen];
        thread_local std::size_t next = 0;
        const std::type_info* type = &typeid(*c);
        for (const Seen& e : seen) {
            if (e.type == type) {
                return e.is ? static_cast<T*>(static_cast<void*>(reinterpret_cast<char*>(c) + e.offset)) : nullptr;
            }
        }
        T* t = dynamic_cast<T*>(c);
        seen[next] = {type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0, t != nullptr};
        next = (next + 1) % kSeen;
        return t;
    }

    // Bumped whenever a component is added or removed; a lookup entry holds only for its version.
    void ComponentsChanged() { ++m_componentsVersion; }
    struct LookupEntry {
        const std::type_info* type = nullptr;
        std::uint64_t version = 0;
        void* found = nullptr; // a T* for `type`, or nullptr
    };
    static constexpr std::size_t kLookupSlots = 4;

    // First, so that they share a line with the transform: nearly every walk reads both.
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    Transform* m_transform = nullptr;
    GameObject* m_parent = nullptr;
    std::uint64_t m_componentsVersion = 1; // entries start at 0: never valid
    mutable LookupEntry m_lookup[kLookupSlots];
    mutable std::size_t m_lookupNext = 0;
    ObjectList m_children;
    ComponentList m_components;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    int m_scene = 0;
    friend class Transform;
    friend struct detail::Access;
};

} // namespace vor::engine

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Transform.h"
