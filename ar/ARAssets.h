#pragma once
// The AR features' scene assets: a new AR rig from its template, and the battle scene's star
// gate, which the battle root's display holder keeps once it has been made.

#include <string_view>

#include "platform/engine/core/GameObject.h"

namespace vor::AR {

// A new, active rig named "RVARkit"; nullptr with an error line for `where` when its template
// is missing.
engine::GameObject* InstantiateRig(std::string_view where);
// The gate of the battle scene (inactive under the battle root until shown), made from its
// template on first use; nullptr with an error line when the template is missing.
engine::GameObject* ThroughDoor(std::string_view where);

} // namespace vor::AR
