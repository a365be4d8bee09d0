#pragma once
// Plane: an infinite plane, normal · p + distance = 0, with the engine's ray cast against it.

#include <cmath>

#include "platform/engine/math/Vector.h"
#include "platform/engine/physics/Physics.h"

namespace vor::engine {

struct Plane {
    Vector3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    Plane() = default;
    // Through `inPoint` with the (normalised) normal.
    Plane(Vector3 inNormal, Vector3 inPoint) : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}

    // True when the ray meets the plane in front of its origin; `enter` is the distance along
    // the ray then. A ray parallel to the plane gives false and 0; one pointing away gives false
    // and the (negative) distance behind its origin.
    bool Raycast(const Ray& ray, float& enter) const {
        const float along = Vector3::Dot(ray.direction, normal);
        const float from = -Vector3::Dot(ray.origin, normal) - distance;
        if (std::fabs(along) < 1e-6f) {
            enter = 0.0f;
            return false;
        }
        enter = from / along;
        return enter > 0.0f;
    }
};

} // namespace vor::engine
