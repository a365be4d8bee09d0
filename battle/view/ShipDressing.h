#pragma once
// The view's dressing of a spawned ship: its hints, jump object and highlight colour from
// the battle root's templates, by the ship's side. The hints are cloned from templates, so
// each loaded template gets one clonable copy, made on first use and kept under the root.
// The engine trail and damaged-engine steps belong to the ship's engine and are left to it.

#include <map>
#include <string>
#include <string_view>

#include "battle/core/Aux.h"
#include "platform/engine/GameObject.h"

namespace vor::Logic::Fight {

class ShipDressing : public ::vor::Aux {
public:
    void Dress(Core& core, Dressing what, std::string_view tag) override;

private:
    // The clonable copy of the template at `path` once the root's load of it (`loaded`) has
    // answered; nullptr before, or when the path holds no template.
    const engine::GameObject* Clonable(const engine::Ref<engine::GameObject>& loaded, const std::string& path);

    std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> m_clonable;
};

} // namespace vor::Logic::Fight
