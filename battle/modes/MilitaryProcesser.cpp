/*
 * Runs a single-side battle that refuses ship operation and ignores switch orders, and reports its
 * replay and result to the server. The recording is kept by LuaFighterCreator; OnUploadReplay
 * copies it into a report, either when UPLOAD_REPLAY is broadcast or when the battle ends. The
 * subscription lasts from OnStrat to OnDestory, with the destructor as a fallback. At the end the
 * base class finishes first, then the replay is sent, then the settlement.
 */
#include "battle/modes/MilitaryProcesser.h"

#include "battle/modes/OneSideSettlement.h"
#include "battle/modes/ReplayRecorder.h"
#include "battle/rules/FightMessage.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/IBattleFacade.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "platform/events/EventBus.h"
#include "platform/hook/Hook.h"

namespace vor {

MilitaryProcesser::MilitaryProcesser(FightData* data) : SingleProcesser(data) {
    if (data != nullptr) {
        data->totalPrepareTime = 0;
        data->curPrepareTime = 0;
    }
}

// The bus was given this object's address, so the listener must be gone before the object is.
// After OnDestory this finds the flag cleared and does nothing.
MilitaryProcesser::~MilitaryProcesser() {
    Unsubscribe();
}

void MilitaryProcesser::Unsubscribe() {
    VOR_HOOK(&MilitaryProcesser::Unsubscribe, this);
    if (m_subscribed) {
        events::EventBus::Instance().RemoveListener(FIGHT_MESSAGE::UPLOAD_REPLAY.name, this,
                                                    &MilitaryProcesser::OnUploadReplay);
        m_subscribed = false;
    }
}

void MilitaryProcesser::OnStrat() {
    VOR_HOOK(&MilitaryProcesser::OnStrat, this);
    SingleProcesser::OnStrat();
    // The flag keeps a repeated start from adding a second listener, which would send the report
    // twice for one broadcast.
    if (!m_subscribed) {
        events::EventBus::Instance().AddListener(FIGHT_MESSAGE::UPLOAD_REPLAY.name, this,
                                                 &MilitaryProcesser::OnUploadReplay);
        m_subscribed = true;
    }
}

void MilitaryProcesser::OnDestory() {
    VOR_HOOK(&MilitaryProcesser::OnDestory, this);
    SingleProcesser::OnDestory();
    Unsubscribe();
}

void MilitaryProcesser::OnUploadReplay() {
    VOR_HOOK(&MilitaryProcesser::OnUploadReplay, this);
    const SettlementRoute* route = FindReplayUploadRoute(static_cast<std::int32_t>(BattleState::Military));
    if (route == nullptr) {
        log::ErrorAt("MilitaryProcesser.OnUploadReplay", "no upload route");
        return;
    }
    C2SUploadCompetitionReport msg;
    MBattleData& battle = msg.data.emplace();
    // Without a kept recording the report is still sent, with its battle entry present but no
    // frames in it.
    if (const MReplayData* replay = LuaFighterCreator::Instance().replayData()) {
        battle.data = *replay;
    }
    Network::NetworkProxy::Instance().SendMessage(route->command, msg, false, route->resend);
}

void MilitaryProcesser::RequestEndBattle(bool result, bool isNormalExit) {
    VOR_HOOK(&MilitaryProcesser::RequestEndBattle, this, result, isNormalExit);
    SingleProcesser::RequestEndBattle(result, isNormalExit);
    OnUploadReplay();
    modes::SendOneSideSettlement<C2SCompetitionSettlement>(m_gameData, result, "MilitaryProcesser.RequestEndBattle");
}

// Only notes the exit with the recorder. The game is ended from CallbackForceExit, when the quit
// notice arrives.
void MilitaryProcesser::RequestForceExit() {
    VOR_HOOK(&MilitaryProcesser::RequestForceExit, this);
    ReplayRecorder::Instance().OnRecordForceExit(0);
}

void MilitaryProcesser::CallbackForceExit(const S2CNoticeQuitFight& data) {
    VOR_HOOK(&MilitaryProcesser::CallbackForceExit, this, data);
    IBattleFacade::Instance().OnReqeustEndGame();
}

void MilitaryProcesser::RequestAddSpaceship(Core* core) {
    VOR_HOOK(&MilitaryProcesser::RequestAddSpaceship, this, core);
    // Switching is turned off before the base class adds the ship, so the ship joins with it
    // already disabled.
    if (core != nullptr && core->Switch() != nullptr) {
        core->Switch()->opertateSwitch = false;
    }
    SingleProcesser::RequestAddSpaceship(core);
}

// The order is dropped and the base class is not called.
void MilitaryProcesser::RequestSwitchOrder(Core* core, std::int32_t orderId) {
    VOR_HOOK(&MilitaryProcesser::RequestSwitchOrder, this, core, orderId);
}

bool MilitaryProcesser::IsAllowOperateShip() {
    VOR_HOOK(&MilitaryProcesser::IsAllowOperateShip, this);
    return false;
}

} // namespace vor
