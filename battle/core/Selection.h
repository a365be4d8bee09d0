#pragma once
// What the touch control asks of a screen point: over the interface or a layer, which point
// of the battle plane (y = 0) lies under it, which ship the player meant. Screen points are
// pixels (x, y), taken at depth 0. Main thread only: the ray and the collider buffer are
// shared scratch state.

#include <array>

#include "platform/engine/math/Vector.h"
#include "platform/engine/physics/Physics.h"

namespace vor {

class Core;

class Selection {
public:
    static constexpr float kRayLength = 2147483648.0f; // unlimited, in world units

    static bool IsMouseInUI(engine::Vector3 pos);
    static bool IsMouseInDefault(engine::Vector3 pos, engine::RaycastHit& hit);
    static bool IsMouseInArea(engine::Vector3 pos, engine::RaycastHit& hit);
    static bool IsMouseInBackground(engine::Vector3 pos, engine::RaycastHit& hit);
    static bool IsMouseInSpaceShip(engine::Vector3 pos, engine::RaycastHit& hit);

    // Where the ray meets the plane at height y; its origin for a level ray.
    static engine::Vector3 CalculateRayY(const engine::Ray& ray, float y);
    static engine::Vector3 ClampGameRange(const engine::Ray& ray);
    static engine::Vector3 ClampGameRange(const engine::Ray& ray, engine::Vector3 warRange);
    // Each coordinate within half the war range's extent in that axis.
    static engine::Vector3 ClampGameRange(engine::Vector3 point, engine::Vector3 warRange);
    // The ground point under the screen point; (0, 0, 0) with an error line without a
    // main camera.
    static engine::Vector3 PickGameRangePoint(engine::Vector3 pos);
    static engine::Vector3 PickGameRangePoint(engine::Vector3 pos, engine::Vector3 warRange);

    static Core* PickShip(engine::Vector3 pos, float radius);
    static Core* PickShipPriorityMe(engine::Vector3 pos, float radius);
    static Core* ImmediatelyPickShip(engine::Vector3 pos);

    static const engine::Ray& lastRay() { return tmpRay; }

private:
    static bool MainCameraHit(engine::Vector3 pos, engine::RaycastHit& hit, int layerMask);
    // Gathers the spaceship colliders within radius of the ground point; returns the count.
    static int GatherNear(float radius);

    static inline std::array<engine::Collider*, 30> m_colliderForPickShip{};
    static inline engine::Ray tmpRay;
};

} // namespace vor
