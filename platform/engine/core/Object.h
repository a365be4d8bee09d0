#pragma once
// Object: base of everything the engine owns (scene objects and components), with an
// instance id unique among live objects and a name.
//
// Ref<T> is the only way to keep a reference to an engine object across calls:
//     Ref<Ship> m_ship = go->AddComponent<Ship>();
//     if (m_ship) { m_ship->Fire(); }         // false once the ship is destroyed
//     Ship* raw = m_ship.get();                // nullptr once destroyed; use for this call only
// A Ref is a (slot, generation) handle into the engine's table of live objects, so it
// never dangles: destroying the object bumps the slot's generation.
//
// Object::Destroy defers to the end of the frame (or acts at once when the application is
// not playing), Destroy(obj, seconds) waits that much game time, DestroyImmediate acts now.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vor::engine {

class Object;
class GameObject;
class Transform;
class Template;
struct Vector3;
struct Quaternion;

namespace detail {

struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0; // 0 never names a live object
    friend constexpr bool operator==(Handle, Handle) = default;
};

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// The table of live objects. Main thread only; it is never shrunk, so generations persist
// across engine resets and old handles keep reading as absent.
inline std::vector<Slot> g_slots;

inline Object* Resolve(Handle h) noexcept {
    if (h.index >= g_slots.size()) {
        return nullptr;
    }
    const Slot& s = g_slots[h.index];
    return s.generation == h.generation ? s.object : nullptr;
}

struct Access;
// Records which frame passes a new component of class T overrides (Component.h).
template <class T> void NotePasses(T* component);

} // namespace detail

class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int32_t GetInstanceID() const { return m_instanceId; }
    virtual const std::string& name() const { return m_name; }
    virtual void SetName(std::string_view name) { m_name = name; }
    detail::Handle handle() const { return m_handle; }

    // Destroys a scene object (with its children) or a component at the end of the frame,
    // or after `t` seconds of game time. A Transform cannot be destroyed on its own.
    static void Destroy(Object* obj, float t = 0.0f);
    static void DestroyImmediate(Object* obj);
    // Keeps a root scene object (or the one a component sits on) across single scene loads.
    static void DontDestroyOnLoad(Object* obj);

    // Instantiates a template (prefab) as a new root, or under `parent` with the template's
    // local values. The root is named "<name>(Clone)".
    static GameObject* Instantiate(const Template& original, Transform* parent = nullptr);
    static GameObject* Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent = nullptr);

    // Hands an object made at run time (a material copy, a sprite cut from a texture) to the
    // engine, which frees it when it is destroyed, or at an engine reset.
    template <class T> static T* Adopt(std::unique_ptr<T> obj) {
        T* raw = obj.get();
        AdoptObject(std::unique_ptr<Object>(std::move(obj)));
        return raw;
    }

    // First live object of type T (scene objects and components of loaded scenes).
    template <class T> static T* FindObjectOfType(bool includeInactive = false);
    template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

protected:
    Object();
    explicit Object(std::string_view name);

private:
    static bool IsFindable(const Object* obj, bool includeInactive);
    static void AdoptObject(std::unique_ptr<Object> obj);

    std::string m_name;
    int32_t m_instanceId = 0;
    detail::Handle m_handle;
    bool m_destroyQueued = false; // in the destroy queue
    bool m_dying = false;         // its destruction has begun
    friend struct detail::Access;
};

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) {
            m_handle = static_cast<const Object*>(object)->handle();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : m_handle(other.handle()) {}

    T* get() const { return static_cast<T*>(detail::Resolve(m_handle)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { m_handle = {}; }
    detail::Handle handle() const { return m_handle; }

    // Checked down-cast; an empty Ref when the object is gone or of another type.
    template <class U> Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(get())); }

    // Like the engine's equality: two references to destroyed objects are both "null".
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    detail::Handle m_handle;
};

namespace detail {
// Visits every live object (in slot order) until `fn` returns false.
void ForEachLiveObject(const std::function<bool(Object*)>& fn);
// Hands the free slots out lowest first again, so after a reset the walks over live objects
// follow creation order whatever ran before.
void ResetSlotOrder();
} // namespace detail

template <class T> T* Object::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    detail::ForEachLiveObject([&](Object* o) {
        if (auto* t = dynamic_cast<T*>(o); t && IsFindable(o, includeInactive)) {
            found = t;
            return false;
        }
        return true;
    });
    return found;
}

template <class T> std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    detail::ForEachLiveObject([&](Object* o) {
        if (auto* t = dynamic_cast<T*>(o); t && IsFindable(o, includeInactive)) {
            found.push_back(t);
        }
        return true;
    });
    return found;
}

} // namespace vor::engine
