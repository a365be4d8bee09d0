// What the objectives read of the battle (counts and names of the description, end tests,
// waves, arrival, objective markers) and the scene root's other battle queries.

#include <algorithm>
#include <string>

#include "battle/core/EnemyManager.h"
#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/rules/Aux.h"
#include "battle/rules/FightData.h"
#include "battle/rules/WaveData.h"
#include "battle/units/ships/Core.h"
#include "battle/units/skills/SkillManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Template.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {

// Ships of this template never count towards a wave.
constexpr std::int32_t kUncountedTemplate = 2008614;

// Counts records in the battle's description, not ships in the scene. Waves holding 2 and 1
// matching records give 3; null waves and null records are passed over.
std::int32_t CountTemplate(const std::vector<std::shared_ptr<WaveData>>& waves, std::int32_t templateId) {
    std::int32_t count = 0;
    for (const auto& wave : waves) {
        if (wave == nullptr) {
            continue;
        }
        for (const auto& record : wave->spDatas()) {
            count += record != nullptr && record->templateId == templateId ? 1 : 0;
        }
    }
    return count;
}

// The first match in wave order wins. The pointer is borrowed from the description, so it must not
// be kept beyond the record's life.
const SpaceshipData* FindTemplate(const std::vector<std::shared_ptr<WaveData>>& waves, std::int32_t templateId) {
    for (const auto& wave : waves) {
        if (wave == nullptr) {
            continue;
        }
        for (const auto& record : wave->spDatas()) {
            if (record != nullptr && record->templateId == templateId) {
                return record.get();
            }
        }
    }
    return nullptr;
}

// A reference whose ship is gone yields null and does not match, so stale entries in the list do
// no harm to the answer.
bool HasShipOfIndex(const CoreList& army, std::int32_t index) {
    return std::any_of(army.begin(), army.end(), [index](const engine::Ref<Core>& e) {
        const Core* core = e.get();
        return core != nullptr && core->Index() == index;
    });
}

// A ship may have no data record yet still be listed, hence the second null test before templateId
// is read.
bool HasTemplate(const CoreList& army, std::int32_t templateId) {
    return std::any_of(army.begin(), army.end(), [templateId](const engine::Ref<Core>& e) {
        const Core* core = e.get();
        return core != nullptr && core->Data() != nullptr && core->Data()->templateId == templateId;
    });
}

// The counted records of a wave that still have a ship in the enemy army.
std::int32_t Remaining(const WaveData& wave, const CoreList& enemies, bool stopAtFirst) {
    std::int32_t count = 0;
    for (const auto& record : wave.spDatas()) {
        if (record == nullptr || record->templateId == kUncountedTemplate) {
            continue;
        }
        // Matched by index, not template, so two ships of one template count separately. Records
        // with indices 1 to 5 and an army still holding 2 and 4 give 2, or 1 when stopping at the
        // first.
        if (HasShipOfIndex(enemies, record->index)) {
            ++count;
            if (stopAtFirst) {
                break;
            }
        }
    }
    return count;
}

// Looks at direct children only and returns the first exact match; markers nested deeper are not
// found.
engine::GameObject* ChildNamed(const engine::Transform& root, const std::string& name) {
    for (int i = 0; i < root.childCount(); ++i) {
        engine::GameObject* go = root.GetChild(i)->gameObject();
        if (go->name() == name) {
            return go;
        }
    }
    return nullptr;
}

} // namespace

// Sums over all enemy waves of the description, so waves still to come are included. Without
// battle data the count is 0.
std::int32_t GameManager::GetEnvironmentEnemySpaceshipCount(std::int32_t templateId) const {
    VOR_HOOK(&GameManager::GetEnvironmentEnemySpaceshipCount, this, templateId);
    return m_currentData != nullptr ? CountTemplate(m_currentData->pveDatas, templateId) : 0;
}

std::int32_t GameManager::GetEnvironmentNeutralSpaceshipCount(std::int32_t templateId) const {
    VOR_HOOK(&GameManager::GetEnvironmentNeutralSpaceshipCount, this, templateId);
    return m_currentData != nullptr ? CountTemplate(m_currentData->selfNeturalDatas, templateId) : 0;
}

std::string GameManager::GetEnvironmentShipName(std::int32_t templateId) const {
    VOR_HOOK(&GameManager::GetEnvironmentShipName, this, templateId);
    if (m_currentData != nullptr) {
        // Enemy waves are searched before neutral ones, so a template present in both takes its
        // name from the enemy record.
        const SpaceshipData* found = FindTemplate(m_currentData->pveDatas, templateId);
        if (found == nullptr) {
            found = FindTemplate(m_currentData->selfNeturalDatas, templateId);
        }
        if (found != nullptr) {
            return found->name;
        }
    }
    // Returned when there is no battle data or no matching record; callers get this text, not an
    // empty string.
    return "<null>";
}

bool GameManager::ArrivePoint(Core* core, engine::Vector3 location, bool jump, std::int32_t radius) {
    VOR_HOOK(&GameManager::ArrivePoint, this, core, location, jump, radius);
    if (core == nullptr || core->gameObject() == nullptr) {
        return false;
    }
    engine::Vector3 position = core->transform()->position();
    // Height is flattened on both points, so arrival is judged on the ground plane.
    position.y = 0.0f;
    location.y = 0.0f;
    // Larger ships arrive from farther out, up to a cap. Radius 50 with a ship radius of 20 gives
    // 50 + 35 = 85; a ship radius of 100 is cut to 60 and gives 155. A distance exactly equal to
    // the reach has not arrived.
    const float reach = static_cast<float>(radius) + 1.75f * std::clamp(core->MaxRadius(), 0.0f, 60.0f);
    if (engine::Vector3::Distance(position, location) >= reach) {
        return false;
    }
    // The state test lets this be asked repeatedly without restarting a jump under way. An
    // inactive ship is not made to jump, yet still counts as arrived.
    if (jump && core->gameObject()->activeSelf() && !core->IsInState(ShipStatus::JumpOut)) {
        core->ChangeState(ShipStatus::JumpOut);
    }
    return true;
}

// The battle's full length, not the remaining time that Playing counts down.
std::int32_t GameManager::GetGameTime() const {
    VOR_HOOK(&GameManager::GetGameTime, this);
    return m_currentData != nullptr ? m_currentData->totalPlayingTime : 0;
}

bool GameManager::IsPlayingTimeOver() const {
    VOR_HOOK(&GameManager::IsPlayingTimeOver, this);
    // Missing battle data reads as time not over, while IsPlayerOver and IsRivalryOver below
    // answer true in that case.
    if (m_currentData == nullptr || m_currentData->curPlayingTime >= 1) {
        return false;
    }
    if (!m_timeOverLogged) {
        m_timeOverLogged = true; // asked every tick once over: written once per battle
        log::Error("游戏时间是否结束 " + std::to_string(m_currentData->curPlayingTime));
    }
    return true;
}

// Compares for equality, so a battle with 0 ships of 0 lost also reads as over.
bool GameManager::IsPlayerOver() const {
    VOR_HOOK(&GameManager::IsPlayerOver, this);
    return m_currentData == nullptr ||
           m_currentData->destroyed_OneSelfSpaceship_InWar == m_currentData->total_OneSelfSpaceship_InWar;
}

bool GameManager::IsRivalryOver() const {
    VOR_HOOK(&GameManager::IsRivalryOver, this);
    if (m_currentData == nullptr) {
        return true;
    }
    FightData& d = *m_currentData;
    // The larger total must be reached. With 4 in the war, 10 expected and 4 destroyed the rivals
    // are not over; at 10 destroyed they are.
    return std::max(d.total_RivalrySpaceship_InWar, d.totalEnemy()) == d.destroyed_RivalrySpaceship_InWar;
}

// Tests presence in the enemy army, so a wave with none of its counted ships there reads as over,
// whether they died or have not entered. An index out of range, a null wave and a wave made up of
// the uncounted template also read as over.
bool GameManager::isWaveOver(std::int32_t waveIndex) const {
    VOR_HOOK(&GameManager::isWaveOver, this, waveIndex);
    if (m_currentData == nullptr || waveIndex < 0 ||
        static_cast<std::size_t>(waveIndex) >= m_currentData->pveDatas.size()) {
        return true;
    }
    const WaveData* wave = m_currentData->pveDatas[static_cast<std::size_t>(waveIndex)].get();
    return wave == nullptr || Remaining(*wave, m_enemyArmyList, true) == 0;
}

std::int32_t GameManager::GetWaveEnemyRemainCount() const {
    VOR_HOOK(&GameManager::GetWaveEnemyRemainCount, this);
    const std::int32_t wave = GetCurrentWave();
    if (m_currentData == nullptr || wave < 0 || static_cast<std::size_t>(wave) >= m_currentData->pveDatas.size()) {
        return 0;
    }
    const WaveData* data = m_currentData->pveDatas[static_cast<std::size_t>(wave)].get();
    // Needs the full number, so the search does not stop at the first ship as it does in
    // isWaveOver.
    return data != nullptr ? Remaining(*data, m_enemyArmyList, false) : 0;
}

// One dead ship of the template is enough, even if others are still fighting; IsAllDead is the
// stricter test.
bool GameManager::IsDead(std::int32_t templeteId) const {
    VOR_HOOK(&GameManager::IsDead, this, templeteId);
    return HasTemplate(m_deathAllArmyList, templeteId);
}

bool GameManager::IsAllDead(std::int32_t templeteId) const {
    VOR_HOOK(&GameManager::IsAllDead, this, templeteId);
    // Both halves are needed: absence from the enemy army alone would also be true of a template
    // that has never appeared.
    return !HasTemplate(m_enemyArmyList, templeteId) && HasTemplate(m_deathAllArmyList, templeteId);
}

bool GameManager::IsAllDead2(std::int32_t templeteId) const {
    VOR_HOOK(&GameManager::IsAllDead2, this, templeteId);
    const EnemyManager* enemy = m_enemyManager.get();
    // Without an enemy manager the answer is true.
    return enemy == nullptr || enemy->IsAllDead2(templeteId);
}

const std::vector<engine::Ref<AbstractSkill>>& GameManager::GetAllSkills() const {
    VOR_HOOK(&GameManager::GetAllSkills, this);
    // The result is a reference, so an empty list that outlives the call is needed when there is
    // no skill manager.
    static const std::vector<engine::Ref<AbstractSkill>> kNone;
    const SkillManager* skills = m_skillManager.get();
    return skills != nullptr ? skills->GetAllSkills() : kNone;
}

void GameManager::ShowMissionLocation(engine::Vector3 location, const std::string& name, std::int32_t cmp,
                                      float radius) {
    VOR_HOOK(&GameManager::ShowMissionLocation, this, location, name, cmp, radius);
    engine::Transform* root = m_currentTrans.get();
    if (root == nullptr) {
        return;
    }
    // Reuses a marker already under the root with this name, including one hidden by
    // HindeMissionLocation, so showing an objective again moves it instead of adding another.
    engine::GameObject* marker = ChildNamed(*root, name);
    if (marker == nullptr) {
        if (const engine::Template* prefab = Aux::Instance().MissionLocation()) {
            marker = engine::Object::Instantiate(*prefab);
        }
    }
    if (marker == nullptr) {
        return;
    }
    marker->SetActive(true);
    // Zero stands for the default of 45, which gives a scale of 180. The proxy below receives the
    // resolved radius, not the zero passed in.
    const float r = radius == 0.0f ? 45.0f : radius;
    // The name is the marker's key: ChildNamed finds it by this on later calls, so it must be set
    // on a fresh instance.
    marker->SetName(name);
    marker->transform()->SetParent(root);
    marker->transform()->SetPosition(location);
    marker->transform()->SetLocalScale(engine::Vector3{4.0f * r, 4.0f * r, 4.0f * r});
    GameProxy::Instance().NoticeMissionLocation(marker, cmp, r);
}

void GameManager::HindeMissionLocation(const std::string& name) {
    VOR_HOOK(&GameManager::HindeMissionLocation, this, name);
    engine::Transform* root = m_currentTrans.get();
    if (root == nullptr) {
        return;
    }
    if (engine::GameObject* marker = ChildNamed(*root, name)) {
        // Hidden and kept under the root, so the next show with the same name can take it up
        // again.
        marker->SetActive(false);
    }
}

} // namespace vor
