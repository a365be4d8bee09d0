/*
 * Narrows the two-sided battle to the guild rules: the ship, order and exit overrides add a
 * condition or a step around DoubleProcesser's own work. The façade's auto-fight flag is the
 * shared switch, read when the mode is built, when a ship is added and when an order is requested.
 * At the end of a battle the replay upload runs first, then the settlement built from the fight
 * data.
 */
#include "battle/modes/GVGProcesser.h"

#include <vector>

#include "battle/modes/ReplayRecorder.h"
#include "battle/modes/Settlements.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/FightViewSeams.h"
#include "battle/rules/IBattleFacade.h"
#include "battle/rules/ISceneRoot.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

GVGProcesser::GVGProcesser(std::int32_t maxSkillIndex, FightData* data) : DoubleProcesser(maxSkillIndex, data) {
    // During construction this virtual call resolves to this class's version, even if a subclass
    // overrides it.
    if (!IsAllowOperateShip() && data != nullptr) {
        data->totalPrepareTime = 0;
        data->curPrepareTime = 0;
    }
}

bool GVGProcesser::IsAllowOperateShip() {
    VOR_HOOK(&GVGProcesser::IsAllowOperateShip, this);
    return !IBattleFacade::Instance().IsAutoFight();
}

void GVGProcesser::RequestAddSpaceship(Core* core) {
    VOR_HOOK(&GVGProcesser::RequestAddSpaceship, this, core);
    if (core != nullptr && core->Switch() != nullptr) {
        // Written before the base call, so the base already sees the decided flag on the new ship.
        core->Switch()->opertateSwitch = IsAllowOperateShip();
    }
    DoubleProcesser::RequestAddSpaceship(core);
}

void GVGProcesser::RequestSwitchOrder(Core* core, std::int32_t orderId) {
    VOR_HOOK(&GVGProcesser::RequestSwitchOrder, this, core, orderId);
    if (IsAllowOperateShip()) {
        DoubleProcesser::RequestSwitchOrder(core, orderId);
    }
}

void GVGProcesser::RequestForceExit() {
    VOR_HOOK(&GVGProcesser::RequestForceExit, this);
    DoubleProcesser::RequestForceExit();
    ReplayRecorder::Instance().OnRecordForceExit(0);
}

void GVGProcesser::CallbackForceExit(const S2CNoticeQuitFight& data) {
    VOR_HOOK(&GVGProcesser::CallbackForceExit, this, data);
    IBattleFacade& proxy = IBattleFacade::Instance();
    if (m_fightData != nullptr && data.playerId == m_fightData->clientId) {
        // Returning here keeps the base from treating this client's own quit as the other side
        // leaving.
        proxy.OnReqeustEndGame();
        return;
    }
    DoubleProcesser::CallbackForceExit(data); // the other side left: its ships leave, the camera follows
}

void GVGProcesser::OnUploadReplay() {
    VOR_HOOK(&GVGProcesser::OnUploadReplay, this);
    const ISceneRoot* gm = ISceneRoot::Instance();
    if (gm == nullptr || !gm->IsRecordMode()) {
        return;
    }
    C2SUploadConflictReport msg;
    MBattleData& battle = msg.data.emplace();
    // Without replay data the message still goes out, carrying a default battle record.
    if (const MReplayData* replay = LuaFighterCreator::Instance().replayData()) {
        battle.data = *replay;
    }
    modes::SendReplayUpload(BattleState::GVG, msg, vor_hook_name_.view());
}

void GVGProcesser::RequestEndBattle(bool result, bool isNormalExit) {
    VOR_HOOK(&GVGProcesser::RequestEndBattle, this, result, isNormalExit);
    OnUploadReplay();
    // Checked after the upload, so missing fight data costs the settlement but not the replay.
    VOR_FAIL_NULL(m_fightData);
    C2SConflictSettlement msg;
    msg.result = result ? 1 : 0;
    msg.time = modes::UsedTime(*m_fightData);
    modes::SendSettlement(BattleState::GVG, msg, vor_hook_name_.view());
}

} // namespace vor
