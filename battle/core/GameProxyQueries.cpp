// The façade's read-only queries. Each answers its neutral value when the description, the
// scene root or the processer it reads is not there.

#include <algorithm>

#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/modes/IProcesser.h"
#include "battle/rules/FightData.h"
#include "battle/rules/TagUtility.h"
#include "battle/units/ships/ShipCore.h"
#include "net/NetworkProxy.h"
#include "platform/hook/Hook.h"

namespace vor {

// Answers questions about the running battle from three sources: the battle description for
// settings and times, the scene root for live objects and end conditions, and the processer for
// what the mode permits. Most methods fetch one value behind a null check, so callers may ask
// before a battle is set up or after it is gone. A few decide something themselves: the final
// debuff rate, the delegate player, the random seed type and whether a ship may send protocol
// messages. Pointers and references handed out here are borrowed, and callers must not delete
// them.
FightData* GameProxy::LogicRequestGameData() {
    VOR_HOOK(&GameProxy::LogicRequestGameData, this);
    return m_currentData;
}

bool GameProxy::LogicRequestOverTime() {
    VOR_HOOK(&GameProxy::LogicRequestOverTime, this);
    const GameManager* gm = m_currentManager.get();
    // With no scene root the answer is true, as in the two queries below: a battle that is not
    // there counts as over, so a caller waiting for its end is not kept waiting.
    return gm == nullptr || gm->IsPlayingTimeOver();
}

bool GameProxy::LogicRequestPlayerOver() {
    VOR_HOOK(&GameProxy::LogicRequestPlayerOver, this);
    const GameManager* gm = m_currentManager.get();
    return gm == nullptr || gm->IsPlayerOver();
}

bool GameProxy::LogicRequestRivalryOver() {
    VOR_HOOK(&GameProxy::LogicRequestRivalryOver, this);
    const GameManager* gm = m_currentManager.get();
    return gm == nullptr || gm->IsRivalryOver();
}

std::int32_t GameProxy::LogicRequestCurrentWave() {
    VOR_HOOK(&GameProxy::LogicRequestCurrentWave, this);
    const GameManager* gm = m_currentManager.get();
    // Without a scene root the answer is 0, which a caller cannot tell from a real wave 0.
    return gm != nullptr ? gm->GetCurrentWave() : 0;
}

Core* GameProxy::LogicGetCacheSelectionCore() {
    VOR_HOOK(&GameProxy::LogicGetCacheSelectionCore, this);
    const GameManager* gm = m_currentManager.get();
    return gm != nullptr ? gm->GetCacheSelectionCore() : nullptr;
}

IFightCameraController* GameProxy::LogicRequestCameraCtrl() {
    VOR_HOOK(&GameProxy::LogicRequestCameraCtrl, this);
    const GameManager* gm = m_currentManager.get();
    // The condition groups as (m_isGaming && gm != nullptr), so the controller is withheld outside
    // a running game even when the scene root exists.
    return m_isGaming && gm != nullptr ? gm->GetCameraCtrl() : nullptr;
}

AbstractSkill* GameProxy::LogicRequestSkillInGame(std::int32_t templateId) {
    VOR_HOOK(&GameProxy::LogicRequestSkillInGame, this, templateId);
    const GameManager* gm = m_currentManager.get();
    return gm != nullptr ? gm->GetSkill(templateId) : nullptr;
}

const std::vector<BattleManager*>& GameProxy::BattleManagers() const {
    VOR_HOOK_AS(const std::vector<BattleManager*>& (GameProxy::*)() const, &GameProxy::BattleManagers, this);
    // The method returns a reference, so the empty list has to outlive the call; a plain local
    // would leave the caller with a dangling reference.
    static const std::vector<BattleManager*> none;
    const GameManager* gm = m_currentManager.get();
    return gm != nullptr ? gm->GetBattleManager() : none;
}

engine::Vector3 GameProxy::LogicRequestBattleRange() {
    VOR_HOOK(&GameProxy::LogicRequestBattleRange, this);
    return m_currentData != nullptr ? m_currentData->warRange : engine::Vector3::zero();
}

BattleState GameProxy::getBattleState() {
    VOR_HOOK(&GameProxy::getBattleState, this);
    return m_currentData != nullptr ? m_currentData->battleState : BattleState::NONE;
}

std::int32_t GameProxy::GetFightType() {
    VOR_HOOK(&GameProxy::GetFightType, this);
    // The enum is handed out as a plain integer, so changing the values of FightTypeEnum changes
    // what callers see.
    return static_cast<std::int32_t>(m_currentData != nullptr ? m_currentData->fightType
                                                              : FightData::FightTypeEnum::None);
}

bool GameProxy::IsAutoFight() {
    VOR_HOOK(&GameProxy::IsAutoFight, this);
    return m_currentData != nullptr && m_currentData->IsAutoFight();
}

bool GameProxy::IsAttacker() {
    VOR_HOOK(&GameProxy::IsAttacker, this);
    // The client is the attacker when its own id equals the battle's attackId; with no description
    // the answer is false.
    return m_currentData != nullptr && m_currentData->clientId == m_currentData->attackId;
}

bool GameProxy::IsOpenGVGBattleSpeedUp() {
    VOR_HOOK(&GameProxy::IsOpenGVGBattleSpeedUp, this);
    return m_currentData != nullptr && m_currentData->isOpenGVGBattleSpeedUp;
}

bool GameProxy::IsClientUseTitan() {
    VOR_HOOK(&GameProxy::IsClientUseTitan, this);
    return m_currentData != nullptr && m_currentData->isClientUseTitan;
}

bool GameProxy::IsEnemyUseTitan() {
    VOR_HOOK(&GameProxy::IsEnemyUseTitan, this);
    return m_currentData != nullptr && m_currentData->isEnemyUseTitan;
}

bool GameProxy::IsOptimizeMuzzleShootPack() {
    VOR_HOOK(&GameProxy::IsOptimizeMuzzleShootPack, this);
    return m_currentData != nullptr && m_currentData->isOptimizeMuzzleShootPack;
}

float GameProxy::GetTitanAmmunitionScaleFactor(std::int32_t titanAmmunitionId) {
    VOR_HOOK(&GameProxy::GetTitanAmmunitionScaleFactor, this, titanAmmunitionId);
    if (m_currentData == nullptr) {
        // 1 is the answer that leaves a size unchanged when multiplied, where 0 would make it
        // vanish.
        return 1.0f;
    }
    // find is used because operator[] would add an empty entry for an unknown id. An id that is
    // present but holds a null pointer is treated as unknown too.
    const auto it = m_currentData->titanAmmunitionDatas.find(titanAmmunitionId);
    if (it == m_currentData->titanAmmunitionDatas.end() || !it->second) {
        return 1.0f;
    }
    return it->second->GetBulletSizeRatioFactor();
}

float GameProxy::GetRealPlayingTime() {
    VOR_HOOK(&GameProxy::GetRealPlayingTime, this);
    // -1 stands for no battle, which keeps it apart from a real time of 0; the next two queries do
    // the same. Callers must check for it before calculating with the result.
    return m_currentData != nullptr ? static_cast<float>(m_currentData->realPlayingTime) : -1.0f;
}

float GameProxy::GetPlayingTime() {
    VOR_HOOK(&GameProxy::GetPlayingTime, this);
    return m_currentData != nullptr ? static_cast<float>(m_currentData->playingTime) : -1.0f;
}

float GameProxy::GetCurPrepareTime() {
    VOR_HOOK(&GameProxy::GetCurPrepareTime, this);
    return m_currentData != nullptr ? static_cast<float>(m_currentData->curPrepareTime) : -1.0f;
}

float GameProxy::GetDebuffProbabilityMax() {
    VOR_HOOK(&GameProxy::GetDebuffProbabilityMax, this);
    // Without a description this limit and the two range limits below are 0.
    return m_currentData != nullptr ? m_currentData->debuffProbabilityMax : 0.0f;
}

float GameProxy::GetDebuffRangeMax() {
    VOR_HOOK(&GameProxy::GetDebuffRangeMax, this);
    return m_currentData != nullptr ? m_currentData->debuffRangeMax : 0.0f;
}

float GameProxy::GetDebuffRangeMin() {
    VOR_HOOK(&GameProxy::GetDebuffRangeMin, this);
    return m_currentData != nullptr ? m_currentData->debuffRangeMin : 0.0f;
}

float GameProxy::GetFinalBuffRate(float debuffEnhance, float debuffResis, float bufferRate) {
    VOR_HOOK(&GameProxy::GetFinalBuffRate, this, debuffEnhance, debuffResis, bufferRate);
    if (m_currentData == nullptr) {
        // The limits live in the description, so without it no rate can be worked out and the
        // chance is 0.
        return 0.0f;
    }
    // Raised to the floor first, then lowered to the ceiling: a ceiling below the floor wins.
    float d = std::max(debuffEnhance - debuffResis, m_currentData->debuffRangeMin);
    d = std::min(d, m_currentData->debuffRangeMax);
    // With enhancement 0.5, resistance 0.2, range -0.5 to 1 and base rate 0.4, d is 0.3 and the
    // rate 1.3 * 0.4 = 0.52. With 0.1 against 0.9, d is raised from -0.8 to -0.5 and the rate is
    // 0.2. A d below -1 would turn a positive base rate negative, hence the floor of 0.
    const float rate = std::max((d + 1.0f) * bufferRate, 0.0f);
    // The probability cap comes last, so it overrides the other limits: 0.52 under a cap of 0.5
    // becomes 0.5.
    return std::min(rate, m_currentData->debuffProbabilityMax);
}

Player* GameProxy::GetDelegatePlayer() {
    VOR_HOOK(&GameProxy::GetDelegatePlayer, this);
    if (m_currentData == nullptr) {
        return nullptr;
    }
    Player* found = nullptr;
    // The search does not stop at the first hit. The last player with a positive RFIPlayerId wins,
    // and since the rivals are searched second, a rival takes precedence over a player on the own
    // side.
    for (const auto* side : {&m_currentData->oneSelfDatas, &m_currentData->rivalryDatas}) {
        for (const auto& player : *side) {
            if (player && player->RFIPlayerId() > 0) {
                found = player.get();
            }
        }
    }
    return found;
}

bool GameProxy::IsDoubleProcesser() {
    VOR_HOOK(&GameProxy::IsDoubleProcesser, this);
    return m_currentProcesser != nullptr && m_currentProcesser->isDoubleProcesser();
}

bool GameProxy::IsAllowOperateShip() {
    VOR_HOOK(&GameProxy::IsAllowOperateShip, this);
    // Both the description and the processer must be present before the mode is asked; otherwise
    // operating ships is refused.
    return m_currentData != nullptr && m_currentProcesser != nullptr && m_currentProcesser->IsAllowOperateShip();
}

std::int32_t GameProxy::GetGamTime() {
    VOR_HOOK(&GameProxy::GetGamTime, this);
    return Network::NetworkProxy::Instance().GetGameTime();
}

SeedType GameProxy::LogicRequestRandomSeedType(std::int64_t playerId) {
    VOR_HOOK(&GameProxy::LogicRequestRandomSeedType, this, playerId);
    // The master, and any battle that is not in double mode, uses the Master seed for every player
    // id, so the id matters only below this point.
    if (m_currentData == nullptr || !m_currentData->isDoubleMode() || m_currentData->isMaster) {
        return SeedType::Master;
    }
    if (playerId == m_currentData->clientId) {
        return SeedType::Client;
    }
    // In a GVG battle the delegate shares the client's seed type. With clientId 7 and delegateId
    // 9, player 9 gets Client in GVG but Rivalry in other double modes.
    if (m_currentData->battleState == BattleState::GVG && playerId == m_currentData->delegateId) {
        return SeedType::Client;
    }
    return SeedType::Rivalry;
}

bool GameProxy::CanSendProtocol(ShipCore* shipCore) {
    VOR_HOOK(&GameProxy::CanSendProtocol, this, shipCore);
    if (shipCore == nullptr) {
        return false;
    }
    const engine::GameObject* go = shipCore->GoObject();
    // Ships tagged as the client's send for themselves unless they are being hosted.
    if (go != nullptr && go->CompareTag(TagUtility::Client)) {
        return !shipCore->GetIsHosting();
    }
    // For a ship without that tag, or without a game object, the rule is reversed: it must be
    // hosted, and only the master may send for it.
    return m_currentData != nullptr && m_currentData->isMaster && shipCore->GetIsHosting();
}

} // namespace vor
