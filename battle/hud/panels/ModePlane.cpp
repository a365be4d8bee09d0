/*
 * Holds one ship and, in LateUpdate, lets go of it and switches the panel off once the ship is
 * dead.
 */
#include "battle/hud/panels/ModePlane.h"

#include "battle/hud/widgets/ScreenFind.h"
#include "battle/units/ships/Core.h"
#include "platform/hook/Hook.h"

namespace vor::Logic::Fight {

void ModePlane::SetCore(Core* _core) {
    VOR_HOOK(&ModePlane::SetCore, this, _core);
    core = _core;
}

void ModePlane::Show(bool isShow) {
    VOR_HOOK(&ModePlane::Show, this, isShow);
    hud::Switch(gameObject(), isShow);
}

void ModePlane::LateUpdate() {
    VOR_HOOK(&ModePlane::LateUpdate, this);
    if (Core* ship = core.get(); ship != nullptr && ship->IsDead()) {
        // Letting go first makes the hiding happen once, so a later Show(true) is not undone by
        // the same dead ship.
        core = nullptr;
        hud::Switch(gameObject(), false);
    }
}

} // namespace vor::Logic::Fight
