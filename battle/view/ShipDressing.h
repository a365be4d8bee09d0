#pragma once
// The view's dressing of a spawned ship: its hints, jump object, highlight colour, engine
// trail and damaged-engine effect from the templates the battle root loaded into its display
// settings, by the ship's side.

#include <string>
#include <string_view>

#include "battle/rules/Aux.h"
#include "platform/engine/core/Component.h"

namespace vor::Logic::Fight {

class ShipDressing : public ::vor::Aux {
public:
    // Reads the battle root's settings (this object's own template fields stay empty);
    // nothing without a root.
    void Dress(Core& core, Dressing what, std::string_view tag) override;
};

// Sits on a ship's first damaged-engine effect and puts one screen line up the first time
// the effect shows (the engine is told "damaged" again on every refresh, and a nozzle that
// shuts down and relaunches shows it again).
class DamagedEngineLook : public engine::MonoBehaviour {
public:
    std::string shipName;

protected:
    void OnEnable() override;

private:
    bool m_told = false;
};

} // namespace vor::Logic::Fight
