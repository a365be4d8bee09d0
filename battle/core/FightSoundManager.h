#pragma once
// The battle's sound limiter, on the scene root. The limits join with the battle sounds.

#include "platform/engine/Component.h"

namespace vor {

class FightSoundManager : public engine::MonoBehaviour {};

} // namespace vor
