/*
 * Tells whether the iOS check state is 0 or -1; its initial value 1 gives false.
 */
#include "platform/hook/Hook.h"
#include "shell/AppConst.h"
#include "shell/Util.h"

namespace vor {

bool Util::IsiOSCheck() {
    VOR_HOOK(&Util::IsiOSCheck);
    const int32_t state = AppConst::IsiOSCheckState();
    return state == 0 || state == -1;
}

} // namespace vor
