#include "battle/hud/InstallBattleHUD.h"

namespace vor {

void InstallBattleHUD() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
}

} // namespace vor
