#pragma once
// One timed special effect of a ship: loaded once, then shown and hidden again.

#include "battle/units/ships/ShipViews.h"
#include "platform/engine/core/GameObject.h"

namespace vor::Logic::Fight {

class HintObject {
public:
    SpecialEffectID id = SpecialEffectID::function_d;
    engine::Ref<engine::GameObject> effect; // none while loading
    float totalTime = 0.0f;
    float curTime = 0.0f; // real time since start-up when the current showing began
};

// The effect resource named after the member; empty for a value that names none.
const char* SpecialEffectName(SpecialEffectID id);

} // namespace vor::Logic::Fight
