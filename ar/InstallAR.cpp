#include "ar/InstallAR.h"

namespace vor {

void InstallAR() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
}

} // namespace vor
