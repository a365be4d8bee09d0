/*
 * Passes sound requests to an installed function and ignores them while there is none.
 */
#include "battle/core/Util.h"

#include "platform/hook/Hook.h"

namespace vor {

void Util::PlaySound(engine::GameObject* go) {
    VOR_HOOK(&Util::PlaySound, go);
    if (s_playSound) {
        s_playSound(go);
    }
}

// Replaces the earlier function; an empty one makes PlaySound silent again.
void Util::SetPlaySound(std::function<void(engine::GameObject*)> play) {
    s_playSound = std::move(play);
}

} // namespace vor
