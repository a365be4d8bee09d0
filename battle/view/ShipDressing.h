#pragma once
// The view's dressing of a spawned ship: its hints, jump object and highlight colour from
// the templates the battle root loaded into its display settings, by the ship's side. The
// engine trail and damaged-engine steps belong to the ship's engine and are left to it.

#include <string_view>

#include "battle/core/Aux.h"

namespace vor::Logic::Fight {

class ShipDressing : public ::vor::Aux {
public:
    // Reads the battle root's settings (this object's own template fields stay empty);
    // nothing without a root.
    void Dress(Core& core, Dressing what, std::string_view tag) override;
};

} // namespace vor::Logic::Fight
