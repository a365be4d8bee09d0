/*
 * Turns the start, the end and the reconnection of a player-versus-player battle into messages to
 * the server. Start and end work on the army and the fight data held by the base class.
 */
#include "battle/modes/PVPProcesser.h"

#include <algorithm>

#include "battle/modes/ModeSend.h"
#include "battle/modes/Settlements.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightViewSeams.h"
#include "battle/units/ships/FightRoot.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

bool PVPProcesser::RequestStartBattle() {
    VOR_HOOK(&PVPProcesser::RequestStartBattle, this);
    const bool answer = DoubleProcesser::RequestStartBattle();
    std::string formation = FightRoot::AssistRenderer().SaveNetArmyPosition(GetPlayerArmy());
    // An empty string means there is no layout to save; the base's answer is returned either way.
    if (!formation.empty()) {
        C2SSaveLoc msg;
        msg.type = SAVE_LOC_TYPE;
        msg.loc = std::move(formation);
        modes::Send(CmdCode::PVP_SAVE_FRAMATION, msg);
    }
    return answer;
}

void PVPProcesser::RequestEndBattle(bool result, bool isNormalExit) {
    VOR_HOOK(&PVPProcesser::RequestEndBattle, this, result, isNormalExit);
    isEndBattle = true;
    VOR_FAIL_NULL(m_fightData);
    FightData& d = *m_fightData;
    // Uses the larger of the two rival counts. With 5 rivals, 4 destroyed and curPlayingTime at
    // 0.5 the result is 2 even if the flag is true; with all 5 destroyed it is 1 or 0 by the flag.
    const std::int32_t war = std::max(d.total_RivalrySpaceship_InWar, d.totalEnemy());
    C2SPvPSettlement msg;
    msg.result = war != d.destroyed_RivalrySpaceship_InWar && d.curPlayingTime < 1 ? RESULT_TIME_OUT : (result ? 1 : 0);
    msg.time = modes::UsedTime(d);
    modes::SendSettlement(BattleState::PVP, msg, vor_hook_name_.view());
}

void PVPProcesser::RequestReconnect() {
    VOR_HOOK(&PVPProcesser::RequestReconnect, this);
    C2SReconnect msg;
    msg.roomType = ROOM_TYPE;
    modes::Send(CmdCode::SINGLE_RECONNECT, msg);
}

} // namespace vor
