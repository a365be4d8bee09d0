#include "battle/core/FightRoot.h"

namespace vor {

// The battle root keeps no pre-load list yet: nothing to load counts as loaded.
float FightRoot::LoadRate() { return 1.0f; }

} // namespace vor
