#include "battle/view/InstallBattleView.h"

namespace vor {

void InstallBattleView() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
}

} // namespace vor
