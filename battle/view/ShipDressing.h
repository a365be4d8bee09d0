#pragma once
// The view's dressing of a spawned ship: its hints, jump object and highlight colour from
// the templates the battle root loaded into its display settings, by the ship's side. The
// engine trail and damaged-engine steps belong to the ship's engine and are left to it.

#include <string_view>

#include "battle/core/Aux.h"

namespace vor::Logic::Fight {

class ShipDressing : public ::vor::Aux {
public:
    void Dress(Core& core, Dressing what, std::string_view tag) override;

private:
    // The battle root's settings, which its loads fill (this object's own fields stay
    // empty); nullptr without a root.
    static const Aux* Loaded();
};

} // namespace vor::Logic::Fight
