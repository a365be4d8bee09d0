/*
 * Ends a wave battle either at once or after the player has answered a panel. settlementType links
 * the steps: the panel answers store it, RequestEndBattle reads it to decide whether to ask, and
 * DoWolfSettlement sends it with the wave reached.
 */
#include "battle/modes/WolfProcesser.h"

#include "battle/rules/FightData.h"
#include "battle/rules/IBattleFacade.h"
#include "battle/rules/ISceneRoot.h"
#include "battle/units/ships/Core.h"
#include "platform/hook/Hook.h"

namespace vor {

void WolfProcesser::RequestEndBattle(bool result, bool isNormalExit) {
    VOR_HOOK(&WolfProcesser::RequestEndBattle, this, result, isNormalExit);
    isEndBattle = true;
    const ISceneRoot* gm = ISceneRoot::Instance();
    // Asks only while the type is still Normal, so a battle already settled through the retreat
    // panel is not asked about again when its time is also over.
    if (gm != nullptr && gm->IsPlayingTimeOver() && settlementType == SettlementType::Normal) {
        // The player chooses how a timed-out battle settles; nothing is sent until then.
        const std::int32_t wave = IBattleFacade::Instance().LogicRequestCurrentWave();
        // Builds one callback per settlement type. The arguments are copied because the answer
        // comes after this call has returned; the processer itself is captured by pointer and must
        // still exist then.
        auto settle = [this, result, isNormalExit](SettlementType type) {
            return [this, result, isNormalExit, type] { WolfSettlement(result, isNormalExit, type); };
        };
        m_wavePanel.Open("PVECtrl", "OpenWaveRewardPanelWhenFight", {wave},
                         {settle(SettlementType::TimeoutGiveup), settle(SettlementType::TimeoutSettlement),
                          settle(SettlementType::TimeoutSettlement)});
        return;
    }
    DoWolfSettlement(result, isNormalExit);
}

void WolfProcesser::RequestForceExit() {
    VOR_HOOK(&WolfProcesser::RequestForceExit, this);
    const std::int32_t wave = IBattleFacade::Instance().LogicRequestCurrentWave();
    m_wavePanel.Open("PVECtrl", "OpenWaveRewardPanelWhenFight", {wave},
                     {[this] { ForceQuit(true); }, [this] { ForceQuit(false); }});
}

void WolfProcesser::ForceQuit(bool isForceQuit) {
    VOR_HOOK(&WolfProcesser::ForceQuit, this, isForceQuit);
    // Stored before the end is requested, because RequestEndBattle and the settlement message read
    // it.
    settlementType = isForceQuit ? SettlementType::ForceQuitInFight : SettlementType::SettlementInFight;
    IBattleFacade::Instance().OnReqeustEndGame();
}

void WolfProcesser::WolfSettlement(bool result, bool isNormalExit, SettlementType type) {
    VOR_HOOK(&WolfProcesser::WolfSettlement, this, result, isNormalExit, type);
    settlementType = type;
    // Goes straight to sending; RequestEndBattle would be the step that opens the panel.
    DoWolfSettlement(result, isNormalExit);
}

void WolfProcesser::DoWolfSettlement(bool result, bool isNormalExit) {
    VOR_HOOK(&WolfProcesser::DoWolfSettlement, this, result, isNormalExit);
    const std::int32_t wave = IBattleFacade::Instance().LogicRequestCurrentWave();
    const std::int32_t won = result ? 1 : 0;
    C2SWolfSettlement msg;
    // Without battle data the message is still sent, with time and members left at their defaults.
    if (m_gameData != nullptr) {
        msg.time = m_gameData->totalPlayingTime - m_gameData->curPlayingTime;
        modes::FillSettlementMembers(msg.member, *m_gameData);
    }
    // Reaching wave 1 is enough for result 1. Wave 4 lost gives result 1 and mark 4, wave 4 won
    // gives mark 5, and wave 0 gives mark 0 either way.
    msg.result = wave >= 1 ? 1 : won;
    msg.mark = wave >= 1 ? wave + won : 0;
    msg.runAway = isNormalExit ? 0 : 1;
    msg.type = static_cast<std::int32_t>(settlementType);
    SendSettlement(CmdCode::WOLF_BATTLE_SETTLEMENT, msg);
}

void WolfProcesser::RequestFrameSyncState(std::int32_t time) {
    VOR_HOOK(&WolfProcesser::RequestFrameSyncState, this, time);
    if (FrameSyncDue()) {
        // Only the master passes the enemy army along; for others that argument is null.
        SendPositions(GetPlayerArmy(), m_isMaster ? &GetEnemeyArmy() : nullptr,
                      [](Core* ship) { return Speaks(ship); });
    }
}

void WolfProcesser::RequestReconnect() {
    VOR_HOOK(&WolfProcesser::RequestReconnect, this);
    SendReconnect(ROOM_TYPE, false);
}

} // namespace vor
