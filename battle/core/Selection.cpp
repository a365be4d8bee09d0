/*
 * Turns screen points into camera rays and answers from them with layer hits, points on a
 * horizontal plane, or ships. The queries that start from a screen point leave their ray in
 * tmpRay, and GatherNear reads it back, so a pick has to store its ray before it gathers. Both
 * ship picks cast along the ray first and then fall back to the colliders around the ground point.
 * CalculateRayY and the ClampGameRange overloads are plain arithmetic and leave the shared state
 * alone.
 */
#include "battle/core/Selection.h"

#include <span>
#include <vector>

#include "battle/rules/LayerManager.h"
#include "battle/rules/TagUtility.h"
#include "battle/units/ships/Core.h"
#include "platform/engine/camera/Camera.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/UICamera.h"

namespace vor {

namespace {

float Clamp(float v, float lo, float hi) {
    if (v < lo) {
        return lo;
    }
    return v > hi ? hi : v;
}

// Whatever z the caller passes is dropped: (100, 200, 7) becomes (100, 200, 0).
engine::Vector3 AtDepthZero(engine::Vector3 pos) {
    return {pos.x, pos.y, 0.0f};
}

// Asks the collider's own object for the ship unit and does not walk up to a parent here, so the
// result can be null for a valid collider.
Core* ShipOf(const engine::Component* c) {
    return c != nullptr ? c->gameObject()->GetComponent<Core>() : nullptr;
}

Core* ShipOf(const engine::RaycastHit& hit) {
    engine::Transform* t = hit.transform();
    return t != nullptr ? t->gameObject()->GetComponent<Core>() : nullptr;
}

// Null counts as not own, so a result of ShipOf can be passed in unchecked.
bool IsOwn(const Core* core) {
    return core != nullptr && TagUtility::IsClient(core->gameObject());
}

} // namespace

// Casts from the interface camera, not the main one, and without such a camera no point counts as
// over the interface. The two masks are joined, so a hit on either layer is enough. Afterwards
// lastRay() returns this camera's ray.
bool Selection::IsMouseInUI(engine::Vector3 pos) {
    VOR_HOOK(&Selection::IsMouseInUI, pos);
    engine::Camera* camera = ui::UICamera::currentCamera();
    if (camera == nullptr) {
        return false;
    }
    tmpRay = camera->ScreenPointToRay(AtDepthZero(pos));
    engine::RaycastHit hit;
    return engine::Physics::Raycast(tmpRay, hit, kRayLength,
                                    LayerManager::uiLayerMask() | LayerManager::guildLayerMask());
}

bool Selection::MainCameraHit(engine::Vector3 pos, engine::RaycastHit& hit, int layerMask) {
    VOR_HOOK(&Selection::MainCameraHit, pos, hit, layerMask);
    // Cleared before the camera test, so a caller that reuses its hit object does not keep an
    // earlier result when there is no main camera.
    hit = engine::RaycastHit{};
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return false;
    }
    tmpRay = camera->ScreenPointToRay(AtDepthZero(pos));
    return engine::Physics::Raycast(tmpRay, hit, kRayLength, layerMask);
}

bool Selection::IsMouseInDefault(engine::Vector3 pos, engine::RaycastHit& hit) {
    VOR_HOOK(&Selection::IsMouseInDefault, pos, hit);
    return MainCameraHit(pos, hit, LayerManager::deviceLayerMask());
}

bool Selection::IsMouseInArea(engine::Vector3 pos, engine::RaycastHit& hit) {
    VOR_HOOK(&Selection::IsMouseInArea, pos, hit);
    return MainCameraHit(pos, hit, LayerManager::areaLayerMask());
}

bool Selection::IsMouseInBackground(engine::Vector3 pos, engine::RaycastHit& hit) {
    VOR_HOOK(&Selection::IsMouseInBackground, pos, hit);
    return MainCameraHit(pos, hit, LayerManager::backgroundLayerMask());
}

bool Selection::IsMouseInSpaceShip(engine::Vector3 pos, engine::RaycastHit& hit) {
    VOR_HOOK(&Selection::IsMouseInSpaceShip, pos, hit);
    return MainCameraHit(pos, hit, LayerManager::spaceShipLayerMask());
}

// Solves origin.y + t * direction.y = y for t. From origin (0, 10, 0) with direction (0, -0.5, 1)
// and y = 0, t is -10 / -0.5 = 20 and the point is (0, 0, 20). The direction need not have unit
// length. A ray that points away from the plane gives a negative t, hence a point behind its
// origin.
engine::Vector3 Selection::CalculateRayY(const engine::Ray& ray, float y) {
    VOR_HOOK(&Selection::CalculateRayY, ray, y);
    if (ray.direction.y == 0.0f) {
        return ray.origin;
    }
    return ray.origin + ray.direction * ((y - ray.origin.y) / ray.direction.y);
}

engine::Vector3 Selection::ClampGameRange(const engine::Ray& ray) {
    // The name is overloaded, so the signature given here selects which overload's address is
    // taken.
    VOR_HOOK_AS(engine::Vector3(*)(const engine::Ray&), &Selection::ClampGameRange, ray);
    return CalculateRayY(ray, 0.0f);
}

engine::Vector3 Selection::ClampGameRange(const engine::Ray& ray, engine::Vector3 warRange) {
    VOR_HOOK_AS(engine::Vector3(*)(const engine::Ray&, engine::Vector3), &Selection::ClampGameRange, ray, warRange);
    return ClampGameRange(CalculateRayY(ray, 0.0f), warRange);
}

// The range is centred on the world origin. With warRange (200, 0, 100) the limits are ±100, 0 and
// ±50, so (130, 0, -70) becomes (100, 0, -50).
engine::Vector3 Selection::ClampGameRange(engine::Vector3 point, engine::Vector3 warRange) {
    VOR_HOOK_AS(engine::Vector3(*)(engine::Vector3, engine::Vector3), &Selection::ClampGameRange, point, warRange);
    engine::Vector3 h = warRange / 2.0f;
    return {Clamp(point.x, -h.x, h.x), Clamp(point.y, -h.y, h.y), Clamp(point.z, -h.z, h.z)};
}

engine::Vector3 Selection::PickGameRangePoint(engine::Vector3 pos) {
    VOR_HOOK_AS(engine::Vector3(*)(engine::Vector3), &Selection::PickGameRangePoint, pos);
    engine::Camera* camera = engine::Camera::main();
    VOR_FAIL_NULL_V(camera, engine::Vector3::zero());
    tmpRay = camera->ScreenPointToRay(AtDepthZero(pos));
    return CalculateRayY(tmpRay, 0.0f);
}

engine::Vector3 Selection::PickGameRangePoint(engine::Vector3 pos, engine::Vector3 warRange) {
    VOR_HOOK_AS(engine::Vector3(*)(engine::Vector3, engine::Vector3), &Selection::PickGameRangePoint, pos, warRange);
    engine::Camera* camera = engine::Camera::main();
    VOR_FAIL_NULL_V(camera, engine::Vector3::zero());
    // tmpRay keeps the unclamped ray, so lastRay() can still lead to a point outside the war
    // range.
    tmpRay = camera->ScreenPointToRay(AtDepthZero(pos));
    return ClampGameRange(tmpRay, warRange);
}

// Works from the ray stored last, so the caller must have set tmpRay for its own screen point. The
// buffer takes at most 30 colliders, and entries from the returned count onward may be left over
// from an earlier call.
int Selection::GatherNear(float radius) {
    VOR_HOOK(&Selection::GatherNear, radius);
    engine::Vector3 ground = CalculateRayY(tmpRay, 0.0f);
    return engine::Physics::OverlapSphereNonAlloc(ground, radius, std::span<engine::Collider*>(m_colliderForPickShip),
                                                  LayerManager::spaceShipLayerMask());
}

// The radius matters only when the ray hits nothing on the spaceship layer. Both stages take the
// first entry as delivered, with no comparison of distances here.
Core* Selection::PickShip(engine::Vector3 pos, float radius) {
    VOR_HOOK(&Selection::PickShip, pos, radius);
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return nullptr;
    }
    tmpRay = camera->ScreenPointToRay(AtDepthZero(pos));
    std::vector<engine::RaycastHit> hits =
        engine::Physics::RaycastAll(tmpRay, kRayLength, LayerManager::spaceShipLayerMask());
    if (!hits.empty()) {
        return ShipOf(hits.front()); // no fall-back after a hit, even without a ship unit
    }
    int count = GatherNear(radius);
    return count > 0 ? ShipOf(m_colliderForPickShip[0]) : nullptr;
}

// Prefers an own ship even over a foreign one directly under the point: if the ray meets an enemy
// and an own ship's collider lies within the radius, the own ship is returned. Foreign hits on the
// ray are passed over, so with nothing in the radius the result is null.
Core* Selection::PickShipPriorityMe(engine::Vector3 pos, float radius) {
    VOR_HOOK(&Selection::PickShipPriorityMe, pos, radius);
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return nullptr;
    }
    tmpRay = camera->ScreenPointToRay(AtDepthZero(pos));
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(tmpRay, kRayLength, LayerManager::spaceShipLayerMask())) {
        if (Core* core = ShipOf(hit); IsOwn(core)) {
            return core;
        }
    }
    int count = GatherNear(radius);
    // The last line indexes with count - 1, which needs at least one collider.
    if (count == 0) {
        return nullptr;
    }
    for (int i = 0; i < count; ++i) {
        if (Core* core = ShipOf(m_colliderForPickShip[static_cast<std::size_t>(i)]); IsOwn(core)) {
            return core;
        }
    }
    // No own ship was found, so the last gathered collider decides, unlike PickShip, which takes
    // the first.
    return ShipOf(m_colliderForPickShip[static_cast<std::size_t>(count - 1)]);
}

Core* Selection::ImmediatelyPickShip(engine::Vector3 pos) {
    VOR_HOOK(&Selection::ImmediatelyPickShip, pos);
    return PickShip(pos, 30.0f);
}

} // namespace vor
