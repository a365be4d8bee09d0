/*
 * Ends, synchronises and rejoins a duel by replacing a few steps of DoubleProcesser. Reports use
 * the inherited timer and SendPositions but choose other ships, and a reconnect first resets the
 * start of play, then lets the base class apply the snapshot. The end flag set with the settlement
 * also stops later reconnect requests.
 */
#include "battle/modes/DuelProcesser.h"

#include "battle/rules/FightData.h"
#include "battle/rules/IBattleFacade.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/ShipExtensions.h"
#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"

namespace vor {

void DuelProcesser::RequestEndBattle(bool result, bool isNormalExit) {
    VOR_HOOK(&DuelProcesser::RequestEndBattle, this, result, isNormalExit);
    // Set before the data test, so the battle counts as ended even when there is no data to
    // settle.
    isEndBattle = true;
    if (m_gameData == nullptr) {
        return;
    }
    const FightData& d = *m_gameData;
    // A draw overrides the result passed in. With 2 of 5 ships lost on one side and 3 of 5 on the
    // other, 2 is sent; once either side has lost all of its ships, result decides between 1 and
    // 0.
    const bool bothSidesLeft = d.destroyed_RivalrySpaceship_InWar < d.total_RivalrySpaceship_InWar &&
                               d.destroyed_OneSelfSpaceship_InWar < d.total_OneSelfSpaceship_InWar;
    C2S2V2Settlement msg;
    msg.result = bothSidesLeft ? 2 : (result ? 1 : 0);
    msg.time = d.realPlayingTime;
    modes::FillSettlementMembers(msg.member, d);
    msg.runAway = isNormalExit ? 0 : 1;
    SendSettlement(CmdCode::DUEL_BATTLE_SETTLEMENT, msg);
}

void DuelProcesser::RequestForceExit() {
    VOR_HOOK(&DuelProcesser::RequestForceExit, this);
    m_retreatPanel.Open("PVPCtrl", "OpenRetreatPanel", {}, {[this] { ForceQuit(true); }});
}

void DuelProcesser::ForceQuit(bool isForceQuit) {
    VOR_HOOK(&DuelProcesser::ForceQuit, this, isForceQuit);
    IBattleFacade::Instance().OnReqeustEndGame();
}

void DuelProcesser::RequestFrameSyncState(std::int32_t time) {
    VOR_HOOK(&DuelProcesser::RequestFrameSyncState, this, time);
    if (FrameSyncDue()) {
        // Own ships, also while this client is hosted, and the hosted ones of its army.
        SendPositions(GetPlayerArmy(), m_isMaster ? &GetEnemeyArmy() : nullptr,
                      [](Core* ship) { return ShipExtensions::IsClient(ship) || ship->IsHosting(); });
    }
}

void DuelProcesser::RequestReconnect() {
    VOR_HOOK(&DuelProcesser::RequestReconnect, this);
    SendReconnect(ROOM_TYPE, true);
}

void DuelProcesser::CallbackReconnect(std::int32_t time, const std::vector<MReconnectShip>& ships,
                                      const std::vector<MShipLoc>& shipLocList, std::span<const std::uint8_t> arData) {
    VOR_HOOK(&DuelProcesser::CallbackReconnect, this, time, ships, shipLocList, arData);
    // time counts down here: with a total of 300 and time 120, 180 have been played, so at a real
    // time of 500 the start is set to 320.
    if (m_gameData != nullptr) {
        // The elapsed real play time matches the server's.
        m_gameData->beginPlayingTime =
            engine::Time::realtimeSinceStartup() - static_cast<float>(m_gameData->totalPlayingTime - time);
    }
    DoubleProcesser::CallbackReconnect(time, ships, shipLocList, arData);
}

} // namespace vor
