#pragma once
// Physics: colliders with ray and sphere queries against layer masks, rigid bodies, and
// contact messages. On each physics step (Engine.h) non-kinematic bodies move, then every
// pair of enabled colliders of active objects that overlap, at least one of them under a
// rigid body and not both under the same one, is a contact: OnTriggerEnter (either is a
// trigger) or OnCollisionEnter once when it begins, the matching exit once when it ends (the
// objects part, a collider is disabled or its object deactivated). A contact with a destroyed
// collider ends silently. Tests may also report contacts by hand:
//
//     auto* c = go->AddComponent<SphereCollider>();  c->radius = 2;
//     RaycastHit hit;
//     Physics::Raycast(Ray({0, 0, -10}, {0, 0, 1}), hit, 100.0f, 1 << go->layer());
//     Physics::BeginContact(a, b);   // OnCollisionEnter (or OnTriggerEnter) on both objects

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Maths.h"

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

// An axis-aligned box in world space.
struct Bounds {
    Vector3 center;
    Vector3 extents; // half the size
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    bool Intersects(const Bounds& o) const;
};

class Rigidbody;

class Collider : public Component {
public:
    bool enabled = true;
    bool isTrigger = false;

    enum class Shape : std::uint8_t { Sphere, Box, Other };
    Shape shape() const { return m_shape; }

    // Distance along the ray to the surface, when the ray hits within maxDistance.
    virtual bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const = 0;
    virtual bool OverlapsSphere(Vector3 center, float radius) const = 0;
    // The point of the collider (surface or inside) nearest to `position`; `position` itself
    // when it lies inside.
    virtual Vector3 ClosestPoint(Vector3 position) const = 0;
    // The world box around the collider.
    virtual Bounds bounds() const = 0;
    // Whether the two colliders' volumes meet.
    static bool Overlaps(const Collider& a, const Collider& b);
    // The rigid body on this object or the nearest parent, or nullptr. Found again only
    // after a rigid body was added or removed anywhere or a parent link of the chain changed.
    Rigidbody* attachedRigidbody() const;

    // The contact receivers among its object's components, in component order, with handles
    // to them (receivers may remove components while they are told). Found again only when the
    // object's component list changed; false when there are more than kCachedReceivers (or
    // than `out` holds).
    static constexpr int kCachedReceivers = 4;
    struct ReceiverSlot {
        Ref<Component> component;
        ContactReceiver* receiver = nullptr;
    };
    bool Receivers(std::span<ReceiverSlot> out, int& count) const;

protected:
    explicit Collider(Shape shape = Shape::Other);
    ~Collider() override;

private:
    // What every physics step reads, on as few lines as it can: the receivers found for the
    // contacts are kept by the scene, beside its list of colliders.
    Shape m_shape;
    int32_t m_sceneSlot = -1; // index in the physics scene's collider list
    mutable Rigidbody* m_body = nullptr;
    mutable std::uint64_t m_bodyAt = 0; // transform stamp; 0: never looked up
    mutable std::uint64_t m_bodyEpoch = 0;
    friend struct PhysicsSceneAccess;
};

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(Shape::Sphere) {}
    Vector3 center;
    float radius = 0.5f;
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
    bool OverlapsSphere(Vector3 c, float r) const override;
    Vector3 ClosestPoint(Vector3 position) const override;
    Bounds bounds() const override;
    // World centre and radius (the largest scale axis applies).
    Vector3 worldCenter() const;
    float worldRadius() const;

private:
    // The world centre, kept while the transform's world stamp and `center` are the same.
    mutable Vector3 m_worldCenter;
    mutable Vector3 m_worldCenterOf;
    mutable std::uint64_t m_worldCenterAt = 0;
};

// A box in the object's local space (rotation and scale of the transform apply).
class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(Shape::Box) {}
    Vector3 center;
    Vector3 size{1.0f, 1.0f, 1.0f};
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
    bool OverlapsSphere(Vector3 c, float r) const override;
    Vector3 ClosestPoint(Vector3 position) const override;
    Bounds bounds() const override;

private:
    // The world box (centre, then the three half axes), kept while the transform's world
    // stamp, `center` and `size` are the same.
    mutable Vector3 m_worldBox[4];
    mutable Vector3 m_worldBoxOf[2];
    mutable std::uint64_t m_worldBoxAt = 0;
    friend struct PhysicsSceneAccess;
};

enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

// A body the physics step moves: a non-kinematic one by its velocity (and gravity when it
// uses it); a kinematic one only where code puts it. Either makes its colliders (on its
// object and below, down to another body) take part in contacts.
class Rigidbody : public Component {
public:
    bool isKinematic = false;
    bool useGravity = true;
    float mass = 1.0f;
    Vector3 velocity;
    // Kept for callers; the headless step tests overlaps at the step's positions.
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;

    Rigidbody();
    ~Rigidbody() override;

    Vector3 position() const;
    void MovePosition(Vector3 position);

private:
    int32_t m_sceneSlot = -1;
    friend struct PhysicsSceneAccess;
};

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = -1;

    // Whether transform changes reach the physics scene before every query (on by default).
    // The headless queries read transforms directly, so it is only kept.
    // Added to the velocity of non-kinematic bodies that use gravity, per second.
    static Vector3 gravity();
    static void SetGravity(Vector3 value);
    // The point of `collider` nearest to `position` (ClosestPoint of the collider).
    static Vector3 ClosestPoint(Vector3 position, const Collider& collider);
    // Contacts now open (pairs, as reported by the physics step).
    static int contactCount();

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
