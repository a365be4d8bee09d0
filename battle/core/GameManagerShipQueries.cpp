/*
 * Ship lists are chosen here by an object's tag, and battle commands are passed on to the proxy.
 * The list queries return references to lists that already exist, or to a shared empty one, so
 * nothing is copied and callers see later changes. ArmyNear depends on that, since it tells the
 * two armies apart by address to find the matching grid. The command methods keep no state of
 * their own and do nothing while m_proxy is null.
 */
#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/core/NeutralManager.h"
#include "battle/core/PlayerManager.h"
#include "battle/rules/FightData.h"
#include "battle/rules/TagUtility.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {
// "Rivalry" and "RivalryNeutral" objects stand on the rival side.
bool IsRivalSide(const engine::GameObject* go) {
    return TagUtility::IsEnemy(go);
}
} // namespace

// Anything not on the rival side, an untagged object included, gets the enemy list.
const CoreList& GameManager::GetOppositionArmy(const engine::GameObject* go) const {
    VOR_HOOK(&GameManager::GetOppositionArmy, this, go);
    return IsRivalSide(go) ? m_ownArmyList : m_enemyArmyList;
}

// Three-way choice: a rival ship gets the enemy list, a player or self neutral object the own
// list, and the rest, such as a rival neutral, the empty list rather than a fallback army.
const CoreList& GameManager::GetUniteArmy(const engine::GameObject* go) const {
    VOR_HOOK(&GameManager::GetUniteArmy, this, go);
    if (TagUtility::IsRivalry(go)) {
        return m_enemyArmyList;
    }
    return TagUtility::IsPlayer(go) || TagUtility::IsSelfNeutral(go) ? m_ownArmyList : m_emptyList;
}

// The answer does not depend on go: it is the self neutral list, or the empty list when there is
// no neutral manager.
const CoreList& GameManager::GetNeutralArmy(const engine::GameObject* go) const {
    VOR_HOOK(&GameManager::GetNeutralArmy, this, go);
    const NeutralManager* neutral = m_neutralManager.get();
    return neutral != nullptr ? neutral->GetSelfNeutralArmy() : m_emptyList;
}

const CoreList& GameManager::GetOppositionArmyOnly(const engine::GameObject* go) const {
    VOR_HOOK(&GameManager::GetOppositionArmyOnly, this, go);
    // Only a "Rivalry" object sees the player's own ships; a rival neutral gets the enemy list.
    return TagUtility::IsRivalry(go) ? GetPlayerArmy() : m_enemyArmyList;
}

bool GameManager::ArmyNear(const CoreList& list, engine::Vector3 point, float radius, std::vector<std::uint32_t>& out) {
    VOR_HOOK(&GameManager::ArmyNear, this, list, point, radius, out);
    // Compared by address, not content, so a copy of either army takes the last path: out is
    // emptied and the result is false.
    if (&list == &m_ownArmyList) {
        return m_ownArmyGrid.Near(list, point, radius, out);
    }
    if (&list == &m_enemyArmyList) {
        return m_enemyArmyGrid.Near(list, point, radius, out);
    }
    out.clear();
    return false;
}

void GameManager::TriggerRetreat(Core* core) {
    VOR_HOOK(&GameManager::TriggerRetreat, this, core);
    if (m_proxy != nullptr) {
        m_proxy->LogicRequestShipRetreat(core);
    }
}

void GameManager::SwtichAIType(Core* core, AiType type) {
    VOR_HOOK(&GameManager::SwtichAIType, this, core, type);
    if (m_proxy != nullptr) {
        m_proxy->LogicRequestSwtichAIType(core, type);
    }
}

void GameManager::SwtichEngine(Core* core) {
    VOR_HOOK(&GameManager::SwtichEngine, this, core);
    if (m_proxy != nullptr) {
        m_proxy->LogicRequestSwtichEngine(core);
    }
}

void GameManager::SwtichSelfDiscipline(Core* core) {
    VOR_HOOK(&GameManager::SwtichSelfDiscipline, this, core);
    if (m_proxy != nullptr) {
        m_proxy->LogicRequestSwtichSelfDiscipline(core);
    }
}

void GameManager::TriggerSkillBuff(ShipCore* target, SkillData* skill, ShipCore* release) {
    VOR_HOOK(&GameManager::TriggerSkillBuff, this, target, skill, release);
    // The façade takes the releaser first.
    if (m_proxy != nullptr) {
        m_proxy->LogicRequestTriggerSkillBuff(release, skill, target);
    }
}

void GameManager::ChangeBattleSpeed(float speed) {
    VOR_HOOK(&GameManager::ChangeBattleSpeed, this, speed);
    if (m_proxy != nullptr) {
        m_proxy->LogicRequestCahangeBattleSpeed(speed);
    }
}

void GameManager::ChangeAttackTarget(Core* core, ShipCore* target, ShipCore* aiTarget) {
    VOR_HOOK(&GameManager::ChangeAttackTarget, this, core, target, aiTarget);
    if (m_proxy != nullptr) {
        m_proxy->LogicRequestChangeAttackTarget(core, target, aiTarget);
    }
}

} // namespace vor
