#pragma once
// A behaviour that remembers its own scene object, its transform and the components it
// looked up on that object, so per-frame code does not go back to the engine each time.
// A cached object that was destroyed reads as absent.

#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"

namespace vor::Utils {

class CachedMonoBehaviour : public engine::MonoBehaviour {
public:
    engine::GameObject* CachedGameObject();
    engine::Transform* CachedTransform();

    // The T component of this object. Hits and misses are both remembered: a T added
    // after the first ask stays unseen.
    template <class T> T* GetCachedComponent();

protected:
    CachedMonoBehaviour() = default;

private:
    // T may be an interface that a component implements.
    template <class T> static T* FromComponent(engine::Component* c) {
        if constexpr (std::is_base_of_v<engine::Component, T>) {
            return static_cast<T*>(c);
        } else {
            return dynamic_cast<T*>(c);
        }
    }
    template <class T> static engine::Component* ToComponent(T* t) {
        if constexpr (std::is_base_of_v<engine::Component, T>) {
            return t;
        } else {
            return dynamic_cast<engine::Component*>(t);
        }
    }

    engine::Ref<engine::GameObject> m_CachedGameObj;
    engine::Ref<engine::Transform> m_CachedTransform;
    std::unique_ptr<std::unordered_map<std::type_index, engine::Ref<engine::Component>>> m_CachedCompentMap;
    std::unique_ptr<std::unordered_set<std::type_index>> m_CahcedCompentInitMap;
};

template <class T> T* CachedMonoBehaviour::GetCachedComponent() {
    VOR_HOOK(&CachedMonoBehaviour::GetCachedComponent<T>, this);
    const std::type_index type(typeid(T));
    if (m_CachedCompentMap) {
        if (auto it = m_CachedCompentMap->find(type); it != m_CachedCompentMap->end()) {
            return FromComponent<T>(it->second.get());
        }
    }
    engine::GameObject* go = CachedGameObject();
    if (go == nullptr) {
        return nullptr;
    }
    if (!m_CahcedCompentInitMap) {
        m_CahcedCompentInitMap = std::make_unique<std::unordered_set<std::type_index>>();
    }
    if (!m_CahcedCompentInitMap->insert(type).second) {
        return nullptr; // a remembered miss
    }
    T* found = go->GetComponent<T>();
    if (found == nullptr) {
        return nullptr;
    }
    if (!m_CachedCompentMap) {
        m_CachedCompentMap = std::make_unique<std::unordered_map<std::type_index, engine::Ref<engine::Component>>>();
    }
    m_CachedCompentMap->emplace(type, engine::Ref<engine::Component>(ToComponent(found)));
    return found;
}

} // namespace vor::Utils
