#pragma once
// Component, Behaviour and MonoBehaviour: what sits on a GameObject.
//
// A MonoBehaviour overrides the engine's lifecycle calls; the engine makes them, system
// code never does:
//   Awake      once, inside AddComponent when the object is active in the hierarchy (else
//              when it first becomes active); components added during Awake wake at once too
//   OnEnable   right after Awake, and whenever the behaviour becomes enabled and active
//   Start      once, at the beginning of the first frame in which it is enabled and active
//   Update     every frame after Start while enabled and active, in creation order
//   LateUpdate every frame after all Updates and routines
//   OnDisable  when disabled, deactivated or destroyed (only after an OnEnable)
//   OnDestroy  when destroyed (only when it had woken)
//   OnApplicationQuit  on every live behaviour, in creation order, when Application::Quit
//              is called (before the quit itself is recorded)

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "platform/engine/core/Object.h"

namespace vor::engine {

class MonoBehaviour;

class Component : public Object {
public:
    GameObject* gameObject() const { return m_gameObject; }
    Transform* transform() const;
    // A component's name is its object's name.
    const std::string& name() const override;
    void SetName(std::string_view name) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Components come from blocks of equal slots, packed in creation order, so the frame's
    // walks over them run through memory in order. Main thread only, like every engine object.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* p, std::size_t size) noexcept;
    static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept {
        ::operator delete(p, size, align);
    }

protected:
    Component() = default;

private:
    virtual MonoBehaviour* AsMonoBehaviour() { return nullptr; }

    GameObject* m_gameObject = nullptr;
    friend class GameObject;
    friend struct detail::Access;
};

class Behaviour : public Component {
public:
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

protected:
    Behaviour() = default;

private:
    bool m_enabled = true;
    friend struct detail::Access;
};

class MonoBehaviour : public Behaviour {
public:
    ~MonoBehaviour() override;

    // From pools of their own (see Component).
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* p, std::size_t size) noexcept;
    static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept {
        ::operator delete(p, size, align);
    }

protected:
    MonoBehaviour() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    // Once per physics step (Engine.h), before the bodies move and contacts are reported.
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Once, when the application quits (Application::Quit), before the quit is recorded.
    virtual void OnApplicationQuit() {}

private:
    MonoBehaviour* AsMonoBehaviour() final { return this; }

    // The passes (kUpdatePass, kLatePass, kQuitPass, kFixedPass bits) that T overrides, so a pass walks
    // only the behaviours that have something to do. An override this class cannot see (protected
    // or private in T) fails the test and counts as one, as does any doubt.
    static constexpr uint8_t kUpdatePass = 1;
    static constexpr uint8_t kLatePass = 2;
    static constexpr uint8_t kQuitPass = 4;
    static constexpr uint8_t kFixedPass = 8;
    template <class T> static constexpr uint8_t PassesOf() {
        uint8_t passes = 0;
        if constexpr (!requires { { &T::Update } -> std::same_as<void (MonoBehaviour::*)()>; }) {
            passes |= kUpdatePass;
        }
        if constexpr (!requires { { &T::LateUpdate } -> std::same_as<void (MonoBehaviour::*)()>; }) {
            passes |= kLatePass;
        }
        if constexpr (!requires { { &T::OnApplicationQuit } -> std::same_as<void (MonoBehaviour::*)()>; }) {
            passes |= kQuitPass;
        }
        if constexpr (!requires { { &T::FixedUpdate } -> std::same_as<void (MonoBehaviour::*)()>; }) {
            passes |= kFixedPass;
        }
        return passes;
    }

    uint64_t m_order = 0;                // creation sequence, the order of every pass
    int32_t m_passSlot[4] = {-1, -1, -1, -1}; // index in the engine's Update, LateUpdate, quit and physics lists
    uint8_t m_passes = kUpdatePass | kLatePass | kQuitPass | kFixedPass;
    bool m_awoken = false;      // Awake has run
    bool m_live = false;        // OnEnable has run and OnDisable not since
    bool m_started = false;     // Start has run
    bool m_startQueued = false; // waiting for the next frame's Start pass
    bool m_deactivationWatched = false; // see Engine::WatchDeactivation
    friend struct detail::Access;
    template <class T> friend void detail::NotePasses(T* component);
};

} // namespace vor::engine

#include "platform/engine/core/GameObject.h"

namespace vor::engine {

template <class T> void detail::NotePasses(T* component) {
    if constexpr (std::is_base_of_v<MonoBehaviour, T>) {
        static_cast<MonoBehaviour*>(component)->m_passes = MonoBehaviour::PassesOf<T>();
    }
}

// Read on every move and every query of the frame: kept inline.
inline Transform* Component::transform() const {
    return m_gameObject ? m_gameObject->transform() : nullptr;
}

template <class T> T* Component::GetComponent() const {
    return m_gameObject ? m_gameObject->template GetComponent<T>() : nullptr;
}
template <class T> std::vector<T*> Component::GetComponents() const {
    return m_gameObject ? m_gameObject->template GetComponents<T>() : std::vector<T*>{};
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject ? m_gameObject->template GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return m_gameObject ? m_gameObject->template GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
template <class T> T* Component::GetComponentInParent() const {
    return m_gameObject ? m_gameObject->template GetComponentInParent<T>() : nullptr;
}

} // namespace vor::engine
