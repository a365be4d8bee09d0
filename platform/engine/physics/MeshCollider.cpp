/*
 * Reduces a mesh to the box around its vertices in local space and passes each query to the shared
 * local-box functions, which apply the transform. The box is worked out anew for every query, so
 * changed vertices count at once, and the cost grows with their number.
 */
#include "platform/engine/physics/MeshCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/LocalBox.h"
#include "platform/engine/rendering/Renderer.h"

namespace vor::engine {

// On false the outputs are left as they were, so callers must test the result before using them.
bool MeshCollider::LocalBox(Vector3& center, Vector3& half) const {
    const Mesh* mesh = m_mesh.get();
    if (mesh == nullptr) {
        const auto* filter = gameObject() != nullptr ? gameObject()->GetComponent<MeshFilter>() : nullptr;
        mesh = filter != nullptr ? filter->sharedMesh() : nullptr;
    }
    if (mesh == nullptr || mesh->vertices().empty()) {
        return false;
    }
    Vector3 lo = mesh->vertices().front();
    Vector3 hi = lo;
    for (const Vector3& v : mesh->vertices()) {
        for (int i = 0; i < 3; ++i) {
            lo[i] = std::min(lo[i], v[i]);
            hi[i] = std::max(hi[i], v[i]);
        }
    }
    // Vertices with x from -1 to 3 give centre 1 and half side 2.
    center = (lo + hi) * 0.5f;
    half = (hi - lo) * 0.5f;
    return true;
}

bool MeshCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    Vector3 center;
    Vector3 half;
    if (!LocalBox(center, half) || !detail::RaycastLocalBox(*transform(), center, half, ray, hit, maxDistance)) {
        return false;
    }
    // The box test fills in distance, point and normal only; the cast is needed because the hit
    // holds a non-const handle.
    hit.collider = Ref<Collider>(const_cast<MeshCollider*>(this));
    return true;
}

Vector3 MeshCollider::ClosestPoint(Vector3 position) const {
    Vector3 center;
    Vector3 half;
    if (!LocalBox(center, half)) {
        // Without a box the object's own position is the answer.
        return transform()->position();
    }
    return detail::ClosestPointOfLocalBox(*transform(), center, half, position);
}

bool MeshCollider::OverlapsSphere(Vector3 c, float r) const {
    Vector3 center;
    Vector3 half;
    // Squared lengths avoid a square root, and a sphere that just touches the box counts.
    return LocalBox(center, half) &&
           (detail::ClosestPointOfLocalBox(*transform(), center, half, c) - c).sqrMagnitude() <= r * r;
}

Bounds MeshCollider::bounds() const {
    Vector3 center;
    Vector3 half;
    if (!LocalBox(center, half)) {
        return {transform()->position(), {}};
    }
    return detail::BoundsOfLocalBox(*transform(), center, half);
}

} // namespace vor::engine
