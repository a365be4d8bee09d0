#pragma once
// The ship orders both offline ways of answering apply at once.

#include <cstdint>

#include "battle/units/ships/AIController.h"
#include "battle/units/ships/Core.h"

namespace vor::modes {

// 0 to 3 AI mode, 1000 engine off, 1001 on, 2000 self-discipline on, 2001 off; any other
// order does nothing.
inline void ApplyShipOrder(Core* core, std::int32_t orderId) {
    if (core == nullptr) {
        return;
    }
    if (orderId >= 0 && orderId <= 3) {
        core->AI()->ChangeAI(static_cast<AiType>(orderId));
    } else if (orderId == 1000) {
        core->Engine()->ShutDown();
    } else if (orderId == 1001) {
        core->Engine()->Launch();
    } else if (orderId == 2000) {
        core->AI()->ChangeSelfDiscipline(true);
    } else if (orderId == 2001) {
        core->AI()->ChangeSelfDiscipline(false);
    }
}

} // namespace vor::modes
