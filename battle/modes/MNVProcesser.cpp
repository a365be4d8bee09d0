/*
 * Ends the battle as the base mode does, then sends the server a manoeuvre settlement with the
 * result and battle data.
 */
#include "battle/modes/MNVProcesser.h"

#include "battle/modes/OneSideSettlement.h"
#include "platform/hook/Hook.h"

namespace vor {

void MNVProcesser::RequestEndBattle(bool result, bool isNormalExit) {
    VOR_HOOK(&MNVProcesser::RequestEndBattle, this, result, isNormalExit);
    SingleProcesser::RequestEndBattle(result, isNormalExit);
    modes::SendOneSideSettlement<C2SManeuverSettlement>(m_gameData, result, "MNVProcesser.RequestEndBattle");
}

} // namespace vor
