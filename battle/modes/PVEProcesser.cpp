/*
 * Ends the single-side modes that settle with the server. Each RequestEndBattle runs the common
 * ending first, then checks the battle data, builds its mode's settlement from it and sends it
 * under the matching BattleState. The null check has to stay ahead of the first use of m_gameData.
 * The modes differ in what they report: own ships, enemy ships, a damage total or the outcome.
 */
#include "battle/modes/PVEProcesser.h"

#include "battle/modes/Settlements.h"
#include "battle/rules/FightData.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {
constexpr std::int32_t Flag(bool value) {
    return value ? 1 : 0;
}
} // namespace

void PVEProcesser::RequestEndBattle(bool result, bool isNormalExit) {
    VOR_HOOK(&PVEProcesser::RequestEndBattle, this, result, isNormalExit);
    SingleProcesser::RequestEndBattle(result, isNormalExit);
    VOR_FAIL_NULL(m_gameData);
    const FightData& d = *m_gameData;
    C2SPveBattleSettlement msg;
    msg.result = Flag(result);
    // 0 for an abnormal exit, 1 for a normal end with play time left, 2 for a normal end with the
    // time used up. With 30 left, a normal end gives 1 and a forced one gives 0.
    msg.flag = !isNormalExit ? 0 : (d.curPlayingTime > 0 ? 1 : 2);
    msg.enemyNum = d.destroyed_RivalrySpaceship_InWar;
    msg.time = modes::UsedTime(d);
    modes::AppendDamages(msg.damages, d.oneSelfDatas);
    modes::SendSettlement(BattleState::PVE, msg, vor_hook_name_.view());
}

void PVDProcesser::RequestEndBattle(bool result, bool isNormalExit) {
    VOR_HOOK(&PVDProcesser::RequestEndBattle, this, result, isNormalExit);
    SingleProcesser::RequestEndBattle(result, isNormalExit);
    VOR_FAIL_NULL(m_gameData);
    const FightData& d = *m_gameData;
    C2SPvdBattleSettlement msg;
    msg.result = Flag(result);
    msg.time = modes::UsedTime(d);
    msg.maxDamage = d.maxTotalDamage;
    modes::AppendDamages(msg.damages, d.oneSelfDatas);
    // Enemy ships go into their own list, and without the ship type that the own ships carry.
    modes::AppendDamages(msg.enemyDamages, d.rivalryDatas, {.withShipType = false});
    modes::SendSettlement(BattleState::PVD, msg, vor_hook_name_.view());
}

void PVTProcesser::RequestEndBattle(bool result, bool isNormalExit) {
    VOR_HOOK(&PVTProcesser::RequestEndBattle, this, result, isNormalExit);
    SingleProcesser::RequestEndBattle(result, isNormalExit);
    VOR_FAIL_NULL(m_gameData);
    C2STacticsSettlement msg;
    // This settlement carries the damage total and the time only; the battle result is not part of
    // it.
    msg.damage = m_gameData->maxClientTotalDamage;
    msg.time = modes::UsedTime(*m_gameData);
    modes::SendSettlement(BattleState::PVT, msg, vor_hook_name_.view());
}

void PVBProcesser::RequestEndBattle(bool result, bool isNormalExit) {
    VOR_HOOK(&PVBProcesser::RequestEndBattle, this, result, isNormalExit);
    SingleProcesser::RequestEndBattle(result, isNormalExit);
    VOR_FAIL_NULL(m_gameData);
    // The exit kind is passed on as well, so the chapter settlement gets both it and the result.
    modes::SendChapterSettlement(BattleState::PVB, *m_gameData, result, isNormalExit, vor_hook_name_.view());
}

void PVMProcesser::RequestEndBattle(bool result, bool isNormalExit) {
    VOR_HOOK(&PVMProcesser::RequestEndBattle, this, result, isNormalExit);
    SingleProcesser::RequestEndBattle(result, isNormalExit);
    VOR_FAIL_NULL(m_gameData);
    const FightData& d = *m_gameData;
    C2SMineBattleSettlement msg;
    msg.result = Flag(result);
    msg.time = modes::UsedTime(d);
    modes::AppendDamages(msg.damages, d.oneSelfDatas);
    modes::AppendDamages(msg.enemyDamages, d.rivalryDatas);
    // Computer-controlled waves follow the rival players in the same list, so the order of these
    // two calls decides the order of the entries.
    modes::AppendDamages(msg.enemyDamages, d.pveDatas);
    modes::SendSettlement(BattleState::PVM, msg, vor_hook_name_.view());
}

void PTEProcesser::RequestEndBattle(bool result, bool isNormalExit) {
    VOR_HOOK(&PTEProcesser::RequestEndBattle, this, result, isNormalExit);
    SingleProcesser::RequestEndBattle(result, isNormalExit);
    VOR_FAIL_NULL(m_gameData);
    C2STeamFightSettlement msg;
    msg.result = Flag(result);
    msg.time = modes::UsedTime(*m_gameData);
    modes::AppendDamages(msg.damages, m_gameData->oneSelfDatas);
    modes::SendSettlement(BattleState::PTE, msg, vor_hook_name_.view());
}

void RouteProcesser::RequestEndBattle(bool result, bool isNormalExit) {
    VOR_HOOK(&RouteProcesser::RequestEndBattle, this, result, isNormalExit);
    SingleProcesser::RequestEndBattle(result, isNormalExit);
    VOR_FAIL_NULL(m_gameData);
    const FightData& d = *m_gameData;
    C2SThreatBossSettlement msg;
    msg.result = Flag(result);
    msg.time = modes::UsedTime(d);
    for (const auto& wave : d.pveDatas) {
        if (!wave) {
            continue;
        }
        for (const auto& ship : wave->spDatas()) {
            if (ship && ship->templateId == d.fightBossId) {
                // Assigned, not added: two ships of the boss template that took 500 and then 300
                // report 300. With no such ship, the damage keeps the message's initial value.
                msg.damage = ship->affordDamage; // the later boss wins
            }
        }
    }
    modes::AppendDamages(msg.damages, d.oneSelfDatas);
    modes::SendSettlement(BattleState::ROUTE, msg, vor_hook_name_.view());
}

} // namespace vor
