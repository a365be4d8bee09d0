/*
 * Moves a battle through numbered stages of buffs as its playing time passes. The schedule types
 * keep the stages in the order they were added; Update1s works out the elapsed time, asks the
 * schedule which stage is due, and on a change strips the old buffs before applying the new ones.
 * What was applied is recorded in dicEffect and m_appliedStage, and removal works from that
 * record, not from the schedule. Reset belongs between two battles, because Init replaces only the
 * battle pointer and leaves the stage number and the record as they were.
 */
#include "battle/units/effects/RageModeManager.h"

#include <algorithm>
#include <string>

#include "battle/rules/BufferData.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightMessage.h"
#include "battle/rules/IBattleFacade.h"
#include "battle/rules/RageModeBuffData.h"
#include "battle/units/effects/BuffAction.h"
#include "battle/units/effects/BufferTrigger.h"
#include "battle/units/effects/TalentText.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "battle/units/ships/ShipExtensions.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

// --- schedule ---

RageBuffData::RageBuffData(std::shared_ptr<BufferData> data, const std::string& strTarget) : m_buff(std::move(data)) {
    // An empty text and "-1" both leave the list empty, and IsTarget is then false for any camp. A
    // text such as "0_2" is split into "0" and "2".
    if (!strTarget.empty() && strTarget != "-1") {
        m_targets = talenttext::Split(strTarget, '_');
    }
}

bool RageBuffData::IsTarget(const std::string& camp) const {
    VOR_HOOK(&RageBuffData::IsTarget, this, camp);
    return !camp.empty() && std::find(m_targets.begin(), m_targets.end(), camp) != m_targets.end();
}

void RageModeBuffDetailData::SetBuffData(std::shared_ptr<BufferData> data, const std::string& targets) {
    VOR_HOOK(&RageModeBuffDetailData::SetBuffData, this, data, targets);
    m_bufferDatas.emplace_back(std::move(data), targets);
}

void RageModeBuffData::SetRageModeBuffDetailData(std::shared_ptr<RageModeBuffDetailData> data) {
    VOR_HOOK(&RageModeBuffData::SetRageModeBuffDetailData, this, data);
    // The first detail added for a stage number stays; a later one with that number is dropped.
    // The null test must stand first, because the second test reads data->Stage.
    if (data == nullptr || GetRageModeBuffDetailData(data->Stage) != nullptr) {
        return;
    }
    for (const auto& [stage, detail] : dicRageBuff) {
        if (detail->StartTime > data->StartTime) {
            log::ErrorAt("RageModeBuffData.SetRageModeBuffDetailData",
                         "stage " + std::to_string(data->Stage) + " starts before stage " + std::to_string(stage) +
                             " and is never reached");
            break;
        }
    }
    dicRageBuff.emplace_back(data->Stage, std::move(data));
}

RageModeBuffDetailData* RageModeBuffData::GetRageModeBuffDetailData(std::int32_t stage) const {
    VOR_HOOK(&RageModeBuffData::GetRageModeBuffDetailData, this, stage);
    for (const auto& [number, detail] : dicRageBuff) {
        if (number == stage) {
            return detail.get();
        }
    }
    return nullptr;
}

RageModeBuffDetailData* RageModeBuffData::GetRageModeBuffDetailDataByTime(std::int32_t time) const {
    VOR_HOOK(&RageModeBuffData::GetRageModeBuffDetailDataByTime, this, time);
    RageModeBuffDetailData* found = nullptr;
    // Relies on start times that ascend in list order, since it stops at the first one still
    // ahead. With starts at 60, 120 and 180 and a time of 130 it passes 60, keeps 120 and stops at
    // 180. A start equal to the time counts as reached; before the first start the result is
    // nullptr.
    for (const auto& entry : dicRageBuff) {
        if (entry.second->StartTime > time) {
            break;
        }
        found = entry.second.get();
    }
    return found;
}

// --- manager ---

void RageModeManager::Init(FightData* data) {
    VOR_HOOK(&RageModeManager::Init, this, data);
    m_fightData = data;
}

void RageModeManager::Update1s() {
    VOR_HOOK(&RageModeManager::Update1s, this);
    if (m_fightData == nullptr || m_fightData->rageModeBuffData == nullptr) {
        return;
    }
    // curPlayingTime is the time left, so a total of 300 with 180 left gives 120.
    const std::int32_t elapsed = m_fightData->totalPlayingTime - m_fightData->curPlayingTime;
    const RageModeBuffDetailData* stage = m_fightData->rageModeBuffData->GetRageModeBuffDetailDataByTime(elapsed);
    // Stages only move forward, and m_curStage begins at 0, so a stage needs a number above 0 to
    // be applied. If several starts pass between two calls, only the latest stage is put on.
    if (stage == nullptr || m_curStage >= stage->Stage) {
        return;
    }
    // Must run before m_curStage changes: removal does nothing unless the number it gets equals
    // m_appliedStage.
    RemoveRageModeBuff(m_curStage);
    m_curStage = stage->Stage;
    AddRageModeBuff(m_curStage);
}

bool RageModeManager::IsTargetShip(const Core& ship, const RageBuffData& buff) const {
    VOR_HOOK(&RageModeManager::IsTargetShip, this, ship, buff);
    // In these modes a target is the side number of the ship's player; in other battles it is a
    // fixed code: "1" client, "2" self-neutral, "0" enemy.
    if (m_fightData->isDoubleMode() || m_fightData->battleState == BattleState::DUEL) {
        const Player* player = LuaFighterCreator::Instance().GetPlayerData(ship.PlayerID());
        return player != nullptr && buff.IsTarget(std::to_string(player->side));
    }
    if (ShipExtensions::IsClient(&ship)) {
        return buff.IsTarget("1");
    }
    if (ShipExtensions::IsSelfNeutral(&ship)) {
        return buff.IsTarget("2");
    }
    return ShipExtensions::IsEnemy(&ship) && buff.IsTarget("0");
}

void RageModeManager::AddRageModeBuff(std::int32_t stage) {
    VOR_HOOK(&RageModeManager::AddRageModeBuff, this, stage);
    const RageModeBuffDetailData* detail = m_fightData->rageModeBuffData->GetRageModeBuffDetailData(stage);
    // A stage without buffs ends here: m_appliedStage stays as it is and no message goes out,
    // although Update1s has already moved m_curStage on.
    if (detail == nullptr || detail->GetBufferData().empty()) {
        return;
    }
    const CoreList& ships = IBattleFacade::Instance().LogicRequestAllArmyInGame();
    for (const RageBuffData& buff : detail->GetBufferData()) {
        if (buff.Buff() == nullptr) {
            continue;
        }
        for (const auto& ref : ships) {
            Core* ship = ref.get();
            if (ship == nullptr || !IsTargetShip(*ship, buff)) {
                continue;
            }
            if (BufferTrigger* holder = BufferTrigger::Get(ship->gameObject())) {
                holder->ApplyBuffer(ship, ship, buff.Buff(), 1, 0, BuffAction::Rage, stage);
                dicEffect.push_back({engine::Ref<Core>(ship), buff.Buff()});
            }
        }
    }
    m_appliedStage = stage;
    IBattleFacade::Instance().Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_RAGEMODE,
                                        const_cast<RageModeBuffDetailData*>(detail));
}

void RageModeManager::RemoveRageModeBuff(std::int32_t stage) {
    VOR_HOOK(&RageModeManager::RemoveRageModeBuff, this, stage);
    if (stage != m_appliedStage || dicEffect.empty()) {
        return;
    }
    // ClearBuffer gets the same 1, 0, Rage and stage that ApplyBuffer was given, so the two calls
    // have to be changed together.
    for (const Applied& applied : dicEffect) {
        if (Core* ship = applied.ship.get()) {
            if (BufferTrigger* holder = ship->GetBufferTrigger(false)) {
                holder->ClearBuffer(applied.buff, 1, 0, BuffAction::Rage, stage);
            }
        }
    }
    dicEffect.clear();
    m_appliedStage = 0;
}

void RageModeManager::Reset() {
    VOR_HOOK(&RageModeManager::Reset, this);
    if (m_fightData != nullptr) {
        RemoveRageModeBuff(m_curStage);
    }
    dicEffect.clear();
    m_appliedStage = 0;
    m_fightData = nullptr;
    m_curStage = 0;
}

} // namespace vor
