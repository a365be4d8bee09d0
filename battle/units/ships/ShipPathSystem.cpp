/*
 * Turns one drag into orders for one ship. Begin opens the stroke, AddPoint and AddTarget fill
 * m_path while m_isEditing holds, and End closes it and gives the ship a route, a target or both.
 * Interrupt closes it without any order, which Update uses when the ship dies. Outside a stroke
 * the adding calls and End do nothing.
 */
#include "battle/units/ships/ShipPathSystem.h"

#include <algorithm>
#include <cmath>

#include "battle/rules/FightRuntimes.h"
#include "battle/units/ships/Core.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/physics/Physics.h"
#include "platform/hook/Hook.h"

namespace vor {

using engine::Vector3;

namespace {
constexpr float kPointSpacing = 20.0f;
constexpr float kLineExtent = 5.0f;

// The test runs before a point is added and accepts equality: with a PathSystemCount of 10, a path
// of 10 points still takes an eleventh.
bool Room(const EnginePath& path) {
    return static_cast<float>(path.Points().size()) <= FightRuntimes::PathSystemCount;
}
} // namespace

// A Begin during a stroke is ignored, so the first ship keeps it until End or Interrupt.
void ShipPathSystem::Begin(Core* core) {
    VOR_HOOK(&ShipPathSystem::Begin, this, core);
    if (m_isEditing) {
        return;
    }
    m_isEditing = true;
    m_isCorrectTarget = false;
    m_path.Reset();
    m_path.BeginEdit();
    m_continuator = core;
}

void ShipPathSystem::AddPoint(Vector3 point) {
    VOR_HOOK(&ShipPathSystem::AddPoint, this, point);
    if (!m_isEditing) {
        return;
    }
    // Heights are dropped so that the spacing and target distances are measured on the plane
    // alone.
    point.y = 0.0f;
    if (FightRuntimes::PathMode) {
        // While the stroke is snapped to a target, moves within 20 of the snap point change
        // nothing; going farther releases the target and drawing resumes.
        if (m_path.HasTarget() && m_isCorrectTarget) {
            Vector3 mark = m_correctTargetPoint;
            mark.y = 0.0f;
            if (Vector3::Distance(point, mark) <= kPointSpacing) {
                return; // still on the target
            }
            m_path.ClearTarget();
        }
    } else {
        // Without PathMode the path restarts at every call, so earlier points do not build up into
        // a route.
        m_path.Reset();
    }
    if (m_path.HasTarget()) {
        return;
    }
    const auto& points = m_path.Points();
    if (Room(m_path) && (points.empty() || Vector3::Distance(points.back(), point) >= kPointSpacing)) {
        m_path.AddPoint(point);
    }
    // LastPoint follows the stroke even when the point was too close to the previous one to be
    // stored.
    if (Room(m_path)) {
        m_path.LastPoint = point;
    }
}

void ShipPathSystem::AddTarget(ShipCore* target) {
    // AddTarget is overloaded, so the member pointer type has to be spelled out to pick one.
    VOR_HOOK_AS(void(ShipPathSystem::*)(ShipCore*), &ShipPathSystem::AddTarget, this, target);
    if (m_isEditing) {
        m_path.AddTarget(target);
    }
}

void ShipPathSystem::AddTarget(ShipCore* target, Vector3 point) {
    VOR_HOOK_AS(void(ShipPathSystem::*)(ShipCore*, Vector3), &ShipPathSystem::AddTarget, this, target, point);
    if (m_isEditing) {
        m_path.AddTarget(target);
        m_correctTargetPoint = point;
        m_isCorrectTarget = true;
    }
}

bool ShipPathSystem::IsLine(const std::vector<Vector3>& points) {
    VOR_HOOK(&ShipPathSystem::IsLine, points);
    if (points.size() < 2) {
        return false;
    }
    const Vector3 line = points.back() - points.front();
    // A stroke that ends exactly where it began has no direction to measure against.
    if (line == Vector3::zero()) {
        return false;
    }
    if (points.size() == 2) {
        return true;
    }
    float extent = 0.0f;
    for (std::size_t i = 0; i + 2 < points.size(); ++i) {
        const Vector3 segment = points[i + 1] - points[i];
        // The factor turns degrees into radians for std::sin. For (0,0,0), (50,0,4), (100,0,0) the
        // first segment strays 4 sideways, which passes; with 6 in place of 4 it fails.
        const float angle = Vector3::Angle(line, segment) * 0.017453292f;
        extent = std::max(extent, std::sin(angle) * segment.magnitude());
    }
    return extent < kLineExtent;
}

void ShipPathSystem::Correct(float height) {
    VOR_HOOK(&ShipPathSystem::Correct, this, height);
    // This is a copy, because m_path is reset below before the moved points go back in.
    auto points = m_path.Points();
    engine::Camera* camera = engine::Camera::main();
    if (points.size() < 2 || camera == nullptr) {
        return;
    }
    const auto n = static_cast<float>(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The height falls along the route: with height 8 and four points it is 8, 6, 4, 2. The
        // last point stays above 0 for a positive height.
        const float h = height * (1.0f - static_cast<float>(i) / n);
        const engine::Ray ray = camera->ScreenPointToRay(camera->WorldToScreenPoint(points[i]));
        // A level ray never meets the plane at height h, and dividing by its zero slope must be
        // avoided; such a point stays where it was.
        if (ray.direction.y != 0.0f) {
            points[i] = ray.origin + ray.direction * ((h - ray.origin.y) / ray.direction.y);
        }
    }
    m_path.Reset();
    m_path.AddPoints(points);
}

void ShipPathSystem::End() {
    VOR_HOOK(&ShipPathSystem::End, this);
    if (!m_isEditing) {
        return;
    }
    m_isEditing = false;
    m_path.EndEdit();
    m_isCorrectTarget = false;
    Core* ship = m_continuator.get();
    m_continuator.reset();
    if (ship == nullptr) {
        return;
    }
    // Read before Correct, which resets the path.
    ShipCore* target = m_path.Target();
    // A ship that cannot be controlled gets neither target nor route from such a stroke.
    if (target != nullptr && m_path.HasPoint() && IsLine(m_path.Points())) {
        // A straight stroke onto an enemy is an attack order, for a ship that takes orders.
        if (ship->CanControl()) {
            ship->SetPath(nullptr);
            ship->SetTarget(target);
        }
        return;
    }
    Correct(ship->transform()->position().y);
    const std::vector<Vector3> route = m_path.Points();
    // The pointer refers to a local vector, so it is valid only until End returns.
    ship->SetPath(&route);
    if (target != nullptr && ship->CanControl()) {
        ship->SetTarget(target);
    }
    m_path.Reset();
}

void ShipPathSystem::Interrupt() {
    VOR_HOOK(&ShipPathSystem::Interrupt, this);
    if (!m_isEditing) {
        return;
    }
    m_isEditing = false;
    m_continuator.reset();
    m_path.Reset();
}

void ShipPathSystem::Warn(const std::string& format, const std::vector<std::string>& param) const {
    VOR_HOOK(&ShipPathSystem::Warn, this, format, param);
}

void ShipPathSystem::Update() {
    VOR_HOOK(&ShipPathSystem::Update, this);
    const Core* ship = m_continuator.get();
    if (ship != nullptr && ship->IsDead()) {
        Interrupt();
    }
}

} // namespace vor
