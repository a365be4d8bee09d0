#pragma once
// Touch path drawing: collects the points a finger draws from one of the player's ships and,
// when it lifts, hands the route (or, for a straight stroke onto an enemy, the attack order)
// to the ship. One per scene, driven by the battle manager's drag handlers.

#include <string>
#include <vector>

#include "battle/units/ships/EnginePath.h"
#include "core/lifecycle/MonoSingleton.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/math/Vector.h"

namespace vor {

class Core;
class ShipCore;

class ShipPathSystem : public MonoSingleton<ShipPathSystem> {
public:
    void Begin(Core* core);
    void AddPoint(engine::Vector3 point);
    void AddTarget(ShipCore* target);
    void AddTarget(ShipCore* target, engine::Vector3 point);
    void End();
    void Interrupt();
    bool IsCore(const Core* core) const { return core != nullptr && m_continuator.get() == core; }
    void Warn(const std::string& format, const std::vector<std::string>& param) const;

    EnginePath& G_Path() { return m_path; }
    bool IsEditing() const { return m_isEditing; }

    // A stroke with at least two points whose segments stray less than 5 sideways from the
    // line between its ends.
    static bool IsLine(const std::vector<engine::Vector3>& points);

protected:
    void Update() override;

private:
    // Lifts the drawn points, which lie on the battle plane, towards the ship's height along
    // the camera's rays, so they stay under the same spot on the screen.
    void Correct(float height);

    EnginePath m_path;
    engine::Ref<Core> m_continuator;
    bool m_isEditing = false;
    engine::Vector3 m_correctTargetPoint;
    bool m_isCorrectTarget = false;
};

} // namespace vor
