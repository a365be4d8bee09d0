#pragma once
// A side sector of a tactic: its object carries the sector drawing and a renderer.

#include "battle/view/BaseHint.h"

namespace vor::Logic::Fight {

class SectorHint : public BaseHint {
public:
    // Unwrapped, as the arc's shader expects it.
    void SetAngle(float angle);
};

} // namespace vor::Logic::Fight
