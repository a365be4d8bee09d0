/*
 * Maps a slot's look to three background objects and reports whether the look is new to the
 * caller.
 */
#include "battle/hud/modes/TeamIt.h"

#include "battle/hud/widgets/HudWidgets.h"
#include "battle/hud/widgets/ScreenFind.h"
#include "platform/hook/Hook.h"

namespace vor::Logic::Fight {

void TeamIt::LookUp(engine::GameObject* slot) {
    VOR_HOOK(&TeamIt::LookUp, this, slot);
    normal = hud::Child(slot, "Bg_Normal");
    activate = hud::Child(slot, "Bg_Activate");
    broken = hud::Child(slot, "Bg_Destory");
}

bool TeamIt::Show(Look look) {
    VOR_HOOK(&TeamIt::Show, this, look);
    // The active look lies on top of the normal one, so both are on; destroyed replaces both.
    hud::ShowIf(normal.get(), look != Look::Destroyed);
    hud::ShowIf(activate.get(), look == Look::Active);
    hud::ShowIf(broken.get(), look == Look::Destroyed);
    // m_look starts as Waiting, so without m_shown a first Show(Waiting) would wrongly count as
    // unchanged.
    const bool changed = !m_shown || m_look != look;
    m_look = look;
    m_shown = true;
    return changed;
}

const char* TeamIt::LookText(Look look) {
    VOR_HOOK(&TeamIt::LookText, look);
    switch (look) {
    case Look::Waiting:
        return "waiting";
    case Look::Active:
        return "active";
    case Look::Destroyed:
        return "destroyed";
    }
    return "waiting";
}

} // namespace vor::Logic::Fight
