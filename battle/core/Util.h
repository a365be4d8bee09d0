#pragma once
// The shell's global services as the battle sees them: a seam that stays silent until the
// shell installs itself.

#include <functional>

#include "platform/engine/GameObject.h"

namespace vor {

class Util {
public:
    // Plays the sound an object carries, outside a battle's sound limiter.
    static void PlaySound(engine::GameObject* go);
    static void SetPlaySound(std::function<void(engine::GameObject*)> play);

private:
    static inline std::function<void(engine::GameObject*)> s_playSound;
};

} // namespace vor
