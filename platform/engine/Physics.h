#pragma once
// Physics: colliders with ray and sphere queries against layer masks, and contact
// messages. Nothing moves on its own; tests place colliders and report contacts:
//
//     auto* c = go->AddComponent<SphereCollider>();  c->radius = 2;
//     RaycastHit hit;
//     Physics::Raycast(Ray({0, 0, -10}, {0, 0, 1}), hit, 100.0f, 1 << go->layer());
//     Physics::BeginContact(a, b);   // OnCollisionEnter (or OnTriggerEnter) on both objects

#include <limits>
#include <span>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Maths.h"

namespace vor::engine {

class Collider;

struct Ray {
    Vector3 origin;
    Vector3 direction{0.0f, 0.0f, 1.0f}; // unit length
    Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Ref<Collider> collider;
    Transform* transform() const;
};

struct Collision {
    Ref<Collider> collider; // the other collider
    Ref<GameObject> gameObject;
};

// Components that take contact messages (the engine's OnCollision* and OnTrigger* calls).
class ContactReceiver {
public:
    virtual ~ContactReceiver() = default;
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
};

class Collider : public Component {
public:
    bool enabled = true;
    bool isTrigger = false;

    // Distance along the ray to the surface, when the ray hits within maxDistance.
    virtual bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const = 0;
    virtual bool OverlapsSphere(Vector3 center, float radius) const = 0;
};

class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
    bool OverlapsSphere(Vector3 c, float r) const override;
};

// A box in the object's local space (rotation and scale of the transform apply).
class BoxCollider : public Collider {
public:
    Vector3 center;
    Vector3 size{1.0f, 1.0f, 1.0f};
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
    bool OverlapsSphere(Vector3 c, float r) const override;
};

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = -1;

    // Whether transform changes reach the physics scene before every query (on by default).
    // The headless queries read transforms directly, so it is only kept.
    static bool autoSyncTransforms();
    static void SetautoSyncTransforms(bool value);

    // The nearest hit among enabled colliders of active objects whose layer is in the mask.
    static bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = DefaultRaycastLayers);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray,
                                              float maxDistance = std::numeric_limits<float>::infinity(),
                                              int layerMask = DefaultRaycastLayers);
    // Every hit written into the caller's buffer in the order the colliders are met (not
    // sorted); returns how many were written (at most results.size()).
    static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results,
                               float maxDistance = std::numeric_limits<float>::infinity(),
                               int layerMask = DefaultRaycastLayers);
    static std::vector<Collider*> OverlapSphere(Vector3 position, float radius, int layerMask = AllLayers);
    // The same colliders written into the caller's buffer, in the same order; returns how
    // many were written (at most results.size(), the rest are not reported).
    static int OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Collider*> results,
                                     int layerMask = AllLayers);

    // Reports a contact starting or ending between two colliders to the components of both
    // objects: trigger messages when either is a trigger, collision messages otherwise.
    static void BeginContact(Collider* a, Collider* b);
    static void EndContact(Collider* a, Collider* b);
};

} // namespace vor::engine
