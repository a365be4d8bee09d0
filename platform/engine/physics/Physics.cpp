/*
 * Answers ray and sphere queries by walking the scene's collider list, dropping disabled, inactive
 * or masked-out colliders and asking the rest for their own shape test. Box and mesh colliders
 * share the local-box functions, while spheres are solved in world space. Contacts are not
 * detected here: callers name the two colliders to BeginContact or EndContact, and the receivers
 * on each side are told in turn.
 */
#include "platform/engine/physics/Physics.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/EngineState.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/LocalBox.h"

namespace vor::engine {
namespace {

// Gives a sphere one world scale, so it stays a sphere on an unevenly scaled object: a scale of
// (1, -3, 2) yields 3.
float MaxAbs(Vector3 v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

bool Queryable(const Collider* c, int layerMask) {
    const GameObject* go = c->gameObject();
    // The object's layer picks one bit: a mask of 48 accepts layers 4 and 5 only.
    return c->enabled && go != nullptr && go->activeInHierarchy() && ((1 << go->layer()) & layerMask) != 0;
}

template <class F> void Notify(Collider* self, F&& send) {
    GameObject* go = self != nullptr ? self->gameObject() : nullptr;
    if (go == nullptr) {
        return;
    }
    // Handles first: a receiver may add or remove components.
    Collider::ReceiverSlot known[Collider::kCachedReceivers];
    int knownCount = 0;
    if (self->Receivers(known, knownCount)) {
        for (int i = 0; i < knownCount; ++i) {
            // Each handle is tested right before its call, since an earlier receiver may have
            // removed this component.
            if (known[i].component) {
                send(*known[i].receiver);
            }
        }
        return;
    }
    // More receivers than are remembered: every component, looked at in turn. Objects with
    // few components (all of them, in practice) need no heap block.
    constexpr int kInline = 16;
    // The count is fixed before the first call, so components added by a receiver are not told of
    // this contact.
    const int count = go->componentCount();
    Ref<Component> inlineTargets[kInline];
    std::vector<Ref<Component>> heapTargets;
    Ref<Component>* targets = inlineTargets;
    if (count > kInline) {
        heapTargets.resize(static_cast<std::size_t>(count));
        targets = heapTargets.data();
    }
    for (int i = 0; i < count; ++i) {
        targets[i] = Ref<Component>(go->GetComponentAtIndex(i));
    }
    for (int i = 0; i < count; ++i) {
        // A handle that has become null casts to null and is skipped, as are components that
        // receive no contacts.
        if (auto* receiver = dynamic_cast<ContactReceiver*>(targets[i].get())) {
            send(*receiver);
        }
    }
}

void Contact(Collider* a, Collider* b, bool begin) {
    if (a == nullptr || b == nullptr) {
        return;
    }
    // Decided once, so both sides get the same kind of event even if a receiver changes isTrigger
    // in between.
    const bool trigger = a->isTrigger || b->isTrigger;
    // A receiver on the first side may destroy either collider. Each report reads the handles
    // again and does nothing when one is gone.
    Ref<Collider> ra(a), rb(b);
    auto report = [&](Ref<Collider> self, Ref<Collider> other) {
        Collider* s = self.get();
        Collider* o = other.get();
        if (s == nullptr || o == nullptr) {
            return;
        }
        if (trigger) {
            Notify(s, [&](ContactReceiver& r) { begin ? r.OnTriggerEnter(o) : r.OnTriggerExit(o); });
        } else {
            // Each side is handed the other one: the collision names the collider and object that
            // were met, not the receiver's own.
            const Collision collision{Ref<Collider>(o), Ref<GameObject>(o->gameObject())};
            Notify(s,
                   [&](ContactReceiver& r) { begin ? r.OnCollisionEnter(collision) : r.OnCollisionExit(collision); });
        }
    };
    report(ra, rb);
    report(rb, ra);
}

} // namespace

Transform* RaycastHit::transform() const {
    Collider* c = collider.get();
    return c != nullptr ? c->transform() : nullptr;
}

// Solves t² + 2bt + cc = 0 for the distance along the ray, which takes the direction to have unit
// length. From 5 units before the centre of a sphere of radius 2, b = -5, cc = 21 and disc = 4, so
// t = 5 - 2 = 3.
bool SphereCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    const Vector3 c = transform()->TransformPoint(center);
    const float r = radius * MaxAbs(transform()->lossyScale());
    const Vector3 m = ray.origin - c;
    const float b = Vector3::Dot(m, ray.direction);
    const float cc = Vector3::Dot(m, m) - r * r;
    // The origin is outside and the ray points away from the centre, so any crossing lies behind
    // it.
    if (cc > 0.0f && b > 0.0f) {
        return false;
    }
    const float disc = b * b - cc;
    if (disc < 0.0f) {
        return false;
    }
    // Only the nearer crossing is wanted. From inside, cc is negative, the root exceeds |b| and t
    // comes out below zero.
    float t = -b - std::sqrt(disc);
    if (t < 0.0f) {
        return false; // the ray starts inside: no surface hit, as the engine reports it
    }
    if (t > maxDistance) {
        return false;
    }
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = (hit.point - c).normalized();
    hit.collider = Ref<Collider>(const_cast<SphereCollider*>(this));
    return true;
}

bool SphereCollider::OverlapsSphere(Vector3 c, float r) const {
    const Vector3 mine = transform()->TransformPoint(center);
    // Two spheres meet when their centres are no further apart than the sum of their radii: radius
    // 0.5 at scale 2 and a query radius of 1 give a limit of 2.
    const float rr = radius * MaxAbs(transform()->lossyScale()) + r;
    return (mine - c).sqrMagnitude() <= rr * rr;
}

namespace detail {

bool RaycastLocalBox(const Transform& t, Vector3 center, Vector3 half, const Ray& ray, RaycastHit& hit,
                     float maxDistance) {
    // Slab test in local space; the line parameter is the same in both spaces.
    const Vector3 o = t.InverseTransformPoint(ray.origin) - center;
    // The direction must not be normalised here: a scale of 2 halves the local distance and d
    // alike, which keeps t valid along the world ray.
    const Vector3 d = t.InverseTransformVector(ray.direction);
    float tMin = 0.0f;
    float tMax = maxDistance;
    int axis = -1;
    float sign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // The ray runs parallel to this pair of faces, so dividing would be meaningless: it either
        // stays between them all the way or misses the box.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < -half[i] || o[i] > half[i]) {
                return false;
            }
            continue;
        }
        float t1 = (-half[i] - o[i]) / d[i];
        float t2 = (half[i] - o[i]) / d[i];
        // A ray moving up the axis enters through the low face, whose normal is -1. When the two
        // parameters need swapping it enters through the high face instead.
        float s = -1.0f;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1.0f;
        }
        // The box is entered at the latest of the three entries and left at the earliest exit.
        // With o = -5, half = 1 and d = 1 on one axis, t1 = 4 and t2 = 6, so tMin becomes 4. As
        // tMax starts at maxDistance, a limit of 3 then fails the test below.
        if (t1 > tMin) {
            tMin = t1;
            axis = i;
            sign = s;
        }
        tMax = std::min(tMax, t2);
        if (tMin > tMax) {
            return false;
        }
    }
    if (axis < 0) {
        return false; // starts inside
    }
    Vector3 localNormal;
    localNormal[axis] = sign;
    hit.distance = tMin;
    hit.point = ray.GetPoint(tMin);
    hit.normal = t.TransformDirection(localNormal).normalized();
    return true;
}

Vector3 ClosestPointOfLocalBox(const Transform& t, Vector3 center, Vector3 half, Vector3 position) {
    const Vector3 local = t.InverseTransformPoint(position) - center;
    Vector3 nearest;
    for (int i = 0; i < 3; ++i) {
        // Each axis is clamped on its own, so a point already inside comes back unchanged; with
        // half = 1, a local 2.5 becomes 1.
        nearest[i] = std::clamp(local[i], -half[i], half[i]);
    }
    return t.TransformPoint(nearest + center);
}

} // namespace detail

bool BoxCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (!detail::RaycastLocalBox(*transform(), center, size * 0.5f, ray, hit, maxDistance)) {
        return false;
    }
    hit.collider = Ref<Collider>(const_cast<BoxCollider*>(this));
    return true;
}

bool BoxCollider::OverlapsSphere(Vector3 c, float r) const {
    return (detail::ClosestPointOfLocalBox(*transform(), center, size * 0.5f, c) - c).sqrMagnitude() <= r * r;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, int layerMask) {
    // Collects and sorts all hits to find the nearest one; hitInfo is left untouched on a miss.
    std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layerMask);
    if (hits.empty()) {
        return false;
    }
    hitInfo = hits.front();
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    const auto& colliders = detail::SceneColliders();
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        Collider* c = colliders[i];
        RaycastHit hit;
        if (Queryable(c, layerMask) && c->Raycast(ray, hit, maxDistance)) {
            hits.push_back(hit);
        }
    }
    // Hits at equal distance keep the order of the collider list, so the result is repeatable for
    // the same list.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

// The result follows the collider list, not distance, and holds plain pointers that do not keep
// the colliders alive.
std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask) {
    std::vector<Collider*> out;
    const auto& colliders = detail::SceneColliders();
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        Collider* c = colliders[i];
        if (Queryable(c, layerMask) && c->OverlapsSphere(position, radius)) {
            out.push_back(c);
        }
    }
    return out;
}

// Unlike RaycastAll, hits come in collider-list order and the search stops once the span is full,
// so with a single slot the hit returned need not be the nearest. Only the first `count` entries
// are meaningful afterwards.
int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask) {
    if (results.empty()) {
        return 0;
    }
    std::size_t count = 0;
    // Indexes: a collider made by a receiver would move the list.
    const auto& colliders = detail::SceneColliders();
    for (std::size_t i = 0; i < colliders.size() && count < results.size(); ++i) {
        Collider* c = colliders[i];
        // The test writes straight into the next free slot, which is kept only when count
        // advances; after a miss the next collider reuses it.
        if (Queryable(c, layerMask) && c->Raycast(ray, results[count], maxDistance)) {
            ++count;
        }
    }
    return static_cast<int>(count);
}

int Physics::OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Collider*> results, int layerMask) {
    if (results.empty()) {
        return 0;
    }
    std::size_t count = 0;
    const auto& colliders = detail::SceneColliders();
    // Stops when the span is full, so a return value equal to its size may mean that further
    // overlaps were left out.
    for (std::size_t i = 0; i < colliders.size() && count < results.size(); ++i) {
        Collider* c = colliders[i];
        if (Queryable(c, layerMask) && c->OverlapsSphere(position, radius)) {
            results[count++] = c;
        }
    }
    return static_cast<int>(count);
}

void Physics::BeginContact(Collider* a, Collider* b) {
    Contact(a, b, true);
}
void Physics::EndContact(Collider* a, Collider* b) {
    Contact(a, b, false);
}

namespace {
bool& AutoSync() {
    static bool value = true;
    // Runs on the first access only, so a single reset hook is registered however often the
    // setting is read or written. The hook puts the value back to true.
    static const bool hooked = [] {
        Engine::AddResetHook([] { AutoSync() = true; });
        return true;
    }();
    (void)hooked;
    return value;
}
} // namespace

bool Physics::autoSyncTransforms() {
    return AutoSync();
}
void Physics::SetautoSyncTransforms(bool value) {
    AutoSync() = value;
}

} // namespace vor::engine
