#pragma once
// A box in an object's local space (centre and half sides), as box and mesh colliders are
// shaped: the transform's rotation and scale apply.

#include "platform/engine/physics/Physics.h"

namespace vor::engine {

class Transform;

namespace detail {

// The ray's first entry into the box within maxDistance (not from inside): hit's distance,
// point and normal are set, its collider is left to the caller.
bool RaycastLocalBox(const Transform& t, Vector3 center, Vector3 half, const Ray& ray, RaycastHit& hit,
                     float maxDistance);
// The world box around the box.
Bounds BoundsOfLocalBox(const Transform& t, Vector3 center, Vector3 half);
// The point of the box nearest to `position` (itself when inside), in world space.
Vector3 ClosestPointOfLocalBox(const Transform& t, Vector3 center, Vector3 half, Vector3 position);

} // namespace detail
} // namespace vor::engine
