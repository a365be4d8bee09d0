/*
 * Runs the common single-side ending first, then sends the corps boss settlement, which is logged
 * and dropped when battle data or a matching route is missing.
 */
#include "battle/modes/PGBProcesser.h"

#include "battle/modes/OneSideSettlement.h"
#include "platform/hook/Hook.h"

namespace vor {

void PGBProcesser::RequestEndBattle(bool result, bool isNormalExit) {
    VOR_HOOK(&PGBProcesser::RequestEndBattle, this, result, isNormalExit);
    SingleProcesser::RequestEndBattle(result, isNormalExit);
    modes::SendOneSideSettlement<C2SCorpsBossSettlement>(m_gameData, result, "PGBProcesser.RequestEndBattle");
}

} // namespace vor
