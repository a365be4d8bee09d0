#include "maps/InstallMaps.h"

namespace vor {

void InstallMaps() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
}

} // namespace vor
