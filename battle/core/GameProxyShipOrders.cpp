// The ship orders the scene root passes on to the battle mode.

#include "battle/core/GameProxy.h"
#include "battle/modes/IProcesser.h"
#include "battle/units/ships/AIController.h"
#include "battle/units/ships/Core.h"
#include "platform/hook/Hook.h"

namespace vor {

// A null or dead ship is dropped here. The running flag is not asked for, so an order can go out
// whenever a mode is set, unlike LogicRequestShipRetreat.
void GameProxy::LogicRequestSwtichAIType(Core* core, AiType type) {
    VOR_HOOK(&GameProxy::LogicRequestSwtichAIType, this, core, type);
    if (m_currentProcesser == nullptr || core == nullptr || core->IsDead()) {
        return;
    }
    m_currentProcesser->RequestSwitchOrder(core, static_cast<std::int32_t>(type));
}

void GameProxy::LogicRequestShipRetreat(Core* core) {
    VOR_HOOK(&GameProxy::LogicRequestShipRetreat, this, core);
    // Tests the battle, not the ship: a retreat needs m_isGaming, and core goes on as given.
    if (m_currentProcesser == nullptr || !m_isGaming) {
        return;
    }
    m_currentProcesser->RequesShipRetreat(core);
}

} // namespace vor
