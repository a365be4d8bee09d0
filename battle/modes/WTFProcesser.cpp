/*
 * Turns the battle counters into the settlement message and, on a reconnect, names this mode's
 * room type.
 */
#include "battle/modes/WTFProcesser.h"

#include <algorithm>

#include "battle/rules/FightData.h"
#include "platform/hook/Hook.h"

namespace vor {

void WTFProcesser::RequestEndBattle(bool result, bool isNormalExit) {
    VOR_HOOK(&WTFProcesser::RequestEndBattle, this, result, isNormalExit);
    (void)isNormalExit;
    if (m_gameData == nullptr) {
        return;
    }
    FightData& d = *m_gameData;
    // The larger total counts: with 3 destroyed and totals of 2 and 5, rivals are left.
    const bool rivalsLeft =
        d.destroyed_RivalrySpaceship_InWar != std::max(d.total_RivalrySpaceship_InWar, d.totalEnemy());
    C2SAgainstSettlement msg;
    // The draw (2) comes before the passed result, so even a true result is reported as 2 once
    // time is up.
    msg.result = rivalsLeft && d.curPlayingTime < 1 ? 2 : (result ? 1 : 0);
    msg.time = d.totalPlayingTime - d.curPlayingTime;
    SendSettlement(CmdCode::WTF_BATTLE_SETTLEMENT, msg);
}

void WTFProcesser::RequestReconnect() {
    VOR_HOOK(&WTFProcesser::RequestReconnect, this);
    SendReconnect(ROOM_TYPE, false);
}

} // namespace vor
