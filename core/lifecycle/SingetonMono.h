#pragma once
// Single instance of a behaviour on a scene object of its own, without a lock (main
// thread only). The instance is destroyed with its scene or by DestroyInstance; the next
// Instance() then makes a new one.

#include "core/lifecycle/CachedMonoBehaviour.h"
#include "core/lifecycle/ObjectDestroyer.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/hook/Hook.h"

namespace vor {

template <class T> class SingetonMono : public Utils::CachedMonoBehaviour {
public:
    static T* Instance() {
        VOR_HOOK(&SingetonMono::Instance);
        if (!m_Instance) {
            engine::GameObject* go = engine::GameObject::Create();
            m_Instance = go->AddComponent<T>();
        }
        return m_Instance.get();
    }

    static T* GetInstance() {
        VOR_HOOK(&SingetonMono::GetInstance);
        return Instance();
    }

    // Destroys the live instance's scene object through the installed destroyer. The stored
    // reference stays and reads as absent once the object is gone.
    static void DestroyInstance() {
        VOR_HOOK(&SingetonMono::DestroyInstance);
        if (T* instance = m_Instance.get()) {
            ObjectDestroyer::Destroy(instance->CachedGameObject());
        }
    }

protected:
    SingetonMono() = default;

private:
    static inline engine::Ref<T> m_Instance;
};

} // namespace vor
