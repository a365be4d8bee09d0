/*
 * Ties the replay upload to the processer's time in the battle scene. OnStrat registers for the
 * upload event, OnUploadReplay answers it, and StopListening, reached from both OnDestory and the
 * destructor, takes the registration back. m_listening keeps the two calls paired whichever path
 * runs first.
 */
#include "battle/modes/PVUProcesser.h"

#include "battle/modes/Settlements.h"
#include "battle/rules/FightMessage.h"
#include "battle/rules/IBattleFacade.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

PVUProcesser::~PVUProcesser() {
    StopListening(); // dropped without OnDestory: no listener may outlive the processer
}

void PVUProcesser::OnStrat() {
    VOR_HOOK(&PVUProcesser::OnStrat, this);
    SingleProcesser::OnStrat();
    // A repeated OnStrat must not register twice, because StopListening removes the delegate only
    // once.
    if (!m_listening) {
        IBattleFacade::Instance().RegisterListener(FIGHT_MESSAGE::UPLOAD_REPLAY,
                                                   events::Delegate<>(this, &PVUProcesser::OnUploadReplay));
        m_listening = true;
    }
}

void PVUProcesser::OnDestory() {
    VOR_HOOK(&PVUProcesser::OnDestory, this);
    SingleProcesser::OnDestory();
    StopListening();
}

void PVUProcesser::StopListening() {
    VOR_HOOK(&PVUProcesser::StopListening, this);
    if (m_listening) {
        IBattleFacade::Instance().UnRegisterListener(FIGHT_MESSAGE::UPLOAD_REPLAY,
                                                     events::Delegate<>(this, &PVUProcesser::OnUploadReplay));
        m_listening = false;
    }
}

void PVUProcesser::OnUploadReplay() {
    VOR_HOOK(&PVUProcesser::OnUploadReplay, this);
    C2SUploadReport msg;
    MBattleData& battle = msg.data.emplace();
    // Without a recording the message still goes out, with a default battle record.
    if (const MReplayData* replay = LuaFighterCreator::Instance().replayData()) {
        battle.data = *replay;
    }
    modes::SendReplayUpload(BattleState::PVU, msg, vor_hook_name_.view());
}

void PVUProcesser::RequestEndBattle(bool result, bool isNormalExit) {
    VOR_HOOK(&PVUProcesser::RequestEndBattle, this, result, isNormalExit);
    // The base part runs before m_gameData is looked at, so it takes place even when there is no
    // settlement to send.
    SingleProcesser::RequestEndBattle(result, isNormalExit);
    VOR_FAIL_NULL(m_gameData);
    modes::SendChapterSettlement(BattleState::PVU, *m_gameData, result, isNormalExit, vor_hook_name_.view());
}

} // namespace vor
