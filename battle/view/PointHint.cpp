/*
 * Places the hint on a single aimed point each LateUpdate. AimedPoint tries the attack target,
 * then the last point of the engine's path, then the ship's forward direction, and the first two
 * pass through Clamped. Without an owning ship or a cached transform the hint stays where it was.
 */
#include "battle/view/PointHint.h"

#include "battle/units/ships/Core.h"
#include "battle/units/ships/EngineController.h"
#include "platform/hook/Hook.h"

namespace vor::Logic::Fight {

namespace {

engine::Vector3 Clamped(engine::Vector3 from, engine::Vector3 to, float distance) {
    const engine::Vector3 d = to - from;
    // With distance 10, a point 6 away is returned unchanged and one 30 away becomes the point 10
    // along the same direction.
    return d.magnitude() <= distance ? to : from + d.normalized() * distance;
}

} // namespace

void PointHint::SetDistance(float distance) {
    VOR_HOOK(&PointHint::SetDistance, this, distance);
    m_distance = distance;
}

bool PointHint::AimedPoint(engine::Vector3& point) {
    VOR_HOOK(&PointHint::AimedPoint, this, point);
    Core* core = ownCore.get();
    if (core == nullptr) {
        return false;
    }
    const engine::Transform* ship = core->CacheTransform();
    const engine::Vector3 from = ship->position();
    if (ShipCore* target = core->GetAttackTarget(); target != nullptr && target->CacheTransform() != nullptr) {
        point = Clamped(from, target->CacheTransform()->position(), m_distance);
    } else if (EngineController* engine = core->Engine(); engine != nullptr && !engine->Path().Points().empty()) {
        point = Clamped(from, engine->Path().Points().back(), m_distance);
    } else {
        // No clamp is needed: forward has unit length, so this lies exactly m_distance ahead.
        point = from + ship->forward() * m_distance;
    }
    return true;
}

void PointHint::LateUpdate() {
    VOR_HOOK(&PointHint::LateUpdate, this);
    engine::Vector3 point;
    if (engine::Transform* self = cacheTrans.get(); self != nullptr && AimedPoint(point)) {
        self->SetPosition(point);
    }
}

} // namespace vor::Logic::Fight
