#pragma once
// Single instance of a behaviour, created on first use under a lock on an ordinary scene
// object named "_" + the type's short name; it goes away with its scene, after which the
// next Instance() makes a new one. A component of the type that wakes first in a scene
// becomes the instance instead. Deriving classes that override Awake or OnDestroy call
// these first.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace detail {
// "vor::Manager::Foo" -> "Foo", from the type's demangled name.
std::string ShortTypeName(const std::type_info& type);
std::string FormatName(std::string_view format, std::string_view arg);
} // namespace detail

template <class T> class MonoSingleton : public engine::MonoBehaviour {
public:
    static T* Instance() {
        VOR_HOOK(&MonoSingleton::Instance);
        std::lock_guard<std::recursive_mutex> lock(objLocak);
        // A registration whose component is gone (its scene went) counts as absent.
        if (!sCreating && (!sInstance || !sInstance->instance)) {
            std::lock_guard<std::recursive_mutex> inner(objLocak);
            // Registered before the component exists, so its own Awake leaves it alone.
            sInstance.emplace();
            sCreating = true;
            engine::GameObject* go = engine::GameObject::Create(detail::FormatName(sNameFormat, ShortName()));
            sInstance->root = go;
            T* component = go->template AddComponent<T>();
            sCreating = false;
            if (sInstance) {
                sInstance->instance = component;
                sInstance->instanceId = component != nullptr ? component->GetInstanceID() : 0;
            }
            if (component != nullptr) {
                component->sRoot = go;
            }
        }
        return sInstance ? sInstance->instance.get() : nullptr;
    }

    // Whether the instance exists, without making one.
    static bool HasInstance() {
        std::lock_guard<std::recursive_mutex> lock(objLocak);
        return sInstance && sInstance->instance;
    }

    engine::GameObject* Root() const { return sRoot.get(); }

    static inline const std::string_view sNameFormat = "_{0}";

protected:
    MonoSingleton() = default;

    // Whether another live component is the instance (asked by the Awake of a second one).
    static bool HasOtherInstance(const T* self) {
        std::lock_guard<std::recursive_mutex> lock(objLocak);
        return !sCreating && sInstance && sInstance->instance && sInstance->instance.get() != self;
    }

    void Awake() override {
        VOR_HOOK(&MonoSingleton::Awake, this);
        if (sCreating || (sInstance && sInstance->instance)) {
            return; // another component is the instance
        }
        sInstance.emplace();
        sInstance->instance = static_cast<T*>(this);
        sInstance->root = gameObject();
        sInstance->instanceId = GetInstanceID();
        sRoot = gameObject();
    }

    void OnDestroy() override {
        VOR_HOOK(&MonoSingleton::OnDestroy, this);
        if (sInstance && sInstance->instanceId == GetInstanceID()) {
            sInstance.reset();
        }
    }

private:
    struct GenericItem {
        engine::Ref<T> instance;
        engine::Ref<engine::GameObject> root;
        std::int32_t instanceId = 0;
    };

    static const std::string& ShortName() {
        static const std::string name = detail::ShortTypeName(typeid(T));
        return name;
    }

    static inline std::recursive_mutex objLocak;
    static inline std::optional<GenericItem> sInstance;
    static inline bool sCreating = false;
    engine::Ref<engine::GameObject> sRoot;
};

} // namespace vor
