// Waves and falling stones: the enemy wave routine (partial loading, boss announcement,
// spawning), the neutral waves, and the stones that fall at set times, with local indices
// offline and the server's indices in networked battles.

#include <string>

#include "battle/core/EnemyManager.h"
#include "battle/core/FightMissionSystem.h"
#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/core/NeutralManager.h"
#include "battle/core/ObstacleManager.h"
#include "battle/core/PlayerManager.h"
#include "battle/rules/BattleHost.h"
#include "battle/rules/DeviceData.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightMessage.h"
#include "battle/rules/GameMathf.h"
#include "battle/rules/ObstacleData.h"
#include "battle/rules/Optimize.h"
#include "battle/rules/SkillData.h"
#include "battle/rules/TagUtility.h"
#include "battle/rules/WaveData.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/CoreComparer.h"
#include "battle/units/ships/FightShipFactory.h"
#include "battle/units/skills/AbstractSkill.h"
#include "battle/units/skills/SkillFactory.h"
#include "core/time/HostCoroutineManager.h"
#include "net/NetworkHost.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "resources/facade/ResourcesManager.h"
#include "resources/pools/PoolManager.h"

namespace vor {

namespace {

// The delay is awaited inside the wave routine, so isRefreshFinish stays false for its whole
// length and no later enemy wave can start during it.
constexpr float kBossDelay = 3.0f; // seconds of scaled time between the boss notice and its ships

// The scripts hear of every wave released, enemy and neutral.
void AnnounceWave(const FightData& d, std::int32_t running) {
    // `running` is the count shared by enemy and neutral waves, not the index inside either list,
    // so the scripts see one continuous sequence.
    Network::NetworkHost::CallMethod("FightHandle", "TriggerRefreshWave", {d.battleID, running});
    if (d.isGuide) {
        Network::NetworkHost::CallMethod("FightHandle", "TriggerGuide", {d.battleID, running});
    }
}

// Ships released during play jump in, while in any other logic state they are created idle. Both
// wave kinds read the status once before their loop, so the ships of one wave share it.
ShipStatus ArrivalStatus(const FightData& d) {
    return d.logicState == LogicState::Playing ? ShipStatus::JumpIn : ShipStatus::Idle;
}

// Answers null for an index outside the list, which lets callers ask for the neighbours of a wave
// without their own checks: with 5 waves, -1 and 5 both give null. The sign is tested first
// because a negative index cast to size_t would become a huge number.
const WaveData* WaveAt(const std::vector<std::shared_ptr<WaveData>>& waves, std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < waves.size() ? waves[static_cast<std::size_t>(index)].get()
                                                                        : nullptr;
}

} // namespace

// Tests whether the next enemy wave is due and starts its release. UpdateWave is not asked while
// an earlier release is still running, nor once m_pveIndex has passed the last wave, where WaveAt
// gives null.
void GameManager::RefreshEnemyWaveFleet() {
    VOR_HOOK(&GameManager::RefreshEnemyWaveFleet, this);
    EnemyManager* enemy = m_enemyManager.get();
    if (m_currentData == nullptr || enemy == nullptr || !isRefreshFinish) {
        return;
    }
    const WaveData* wave = WaveAt(m_currentData->pveDatas, m_pveIndex);
    if (wave != nullptr && enemy->UpdateWave(*wave)) {
        HostCoroutineManager::StartCoroutine(this, IERefreshWave());
    }
}

// Releases the wave at m_pveIndex over one or more frames: resource turnover, skill reset,
// notices, then the ships. It relies on RefreshEnemyWaveFleet having checked the index, since it
// reads the list without a bounds test. Each way out must set isRefreshFinish again, or no further
// enemy wave would be released.
Routine GameManager::IERefreshWave() {
    // Closes the gate in RefreshEnemyWaveFleet. The routine can pause on a load or a boss notice,
    // and a second copy started meanwhile would work on the same m_pveIndex and pool lists.
    isRefreshFinish = false;
    FightData* d = m_currentData;
    if (d == nullptr) {
        isRefreshFinish = true;
        co_return;
    }
    // Holds a shared reference rather than looking the wave up again, because m_pveIndex moves on
    // before the ships are created and the record must outlive the pauses.
    const std::shared_ptr<WaveData> wave = d->pveDatas[static_cast<std::size_t>(m_pveIndex)];
    if (d->isPartialLoadWave) {
        // Waits only while loading is unfinished and loadingWave is not beyond this wave. With
        // m_pveIndex 2, a loadingWave of 2 holds the routine back, but a loadingWave of 3 lets it
        // go on at once. The condition is tested again after each frame.
        while (!loadFinish && m_pveIndex >= 0 && m_pveIndex >= loadingWave) {
            co_yield WaitForEndOfFrame{}; // the wave's own resources are still loading
        }
        // The previous wave's paths become candidates for removal, and those of the current and
        // next waves are collected as still needed. At index 3, wave 2 offers its paths while
        // waves 3 and 4 keep theirs. The first wave has no predecessor and the last no successor,
        // so those steps fall away.
        poolList.clear();
        if (const WaveData* previous = WaveAt(d->pveDatas, m_pveIndex - 1)) {
            for (const auto& record : previous->spDatas()) {
                UnLoadSpaceshipResources(record.get(), removepoolList);
            }
        }
        if (const WaveData* current = WaveAt(d->pveDatas, m_pveIndex)) {
            for (const auto& record : current->spDatas()) {
                UnLoadSpaceshipResources(record.get(), poolList);
            }
        }
        if (const WaveData* next = WaveAt(d->pveDatas, m_pveIndex + 1)) {
            for (const auto& record : next->spDatas()) {
                onCheckSpaceshipResources(record.get());
                UnLoadSpaceshipResources(record.get(), poolList);
            }
        }
        for (const std::string& path : removepoolList) {
            // A pool shared with the current or next wave, or listed in preLoadList, is kept.
            // Dropping it would take away a prefab that ships about to be created still need.
            if (!poolList.contains(path) && !preLoadList.contains(path)) {
                PoolManager::Instance()->CheckDestorySoon(path, eResourceType::Global);
            }
        }
        // Starts loading for the following wave as a separate coroutine, so this wave's release
        // does not wait for it.
        HostCoroutineManager::StartCoroutine(this, onLoadQueueResources(m_pveIndex + 1));
    }
    GameProxy& proxy = GameProxy::Instance();
    // In this mode a wave may name a killId. Once that group is dead, the wave's arrival resets
    // the player manager's skills first and then tells the other listeners by broadcast.
    if (d->battleState == BattleState::WOLF && wave->killId > 0 && IsAllDead(wave->killId)) {
        if (PlayerManager* pm = m_playerManager.get()) {
            pm->ResetSkill();
        }
        proxy.Broadcast(FIGHT_MESSAGE::RESET_ALL_SKILL);
    }
    const auto waveCount = static_cast<std::int32_t>(d->pveDatas.size());
    // Both branches report the index before raising it, so the screen gets the zero-based number
    // of the wave being released: the first of 5 waves is reported as 0 and 5. In the boss branch
    // the index is raised before the pause, so during the delay m_pveIndex already points at the
    // next wave.
    if (wave->bossId != 0) {
        proxy.NoticBossCome(true);
        d->waveBossId = wave->bossId;
        proxy.NoticeUpdatePveWave(m_pveIndex, waveCount);
        ++m_pveIndex;
        co_yield WaitForSeconds(kBossDelay);
    } else {
        proxy.NoticeUpdatePveWave(m_pveIndex, waveCount);
        ++m_pveIndex;
    }
    // Must come before the gate reopens. The wave is passed by reference from the shared pointer
    // held above, not looked up through m_pveIndex, which has already moved on.
    RefreshEnemyWave(*wave);
    isRefreshFinish = true;
}

// Creates the ships of one enemy wave in a single pass, registers each with the missions, the
// enemy manager and the army list, then sorts, starts and announces them. It leaves m_pveIndex
// alone, because the routine has already advanced it.
void GameManager::RefreshEnemyWave(const WaveData& wave) {
    VOR_HOOK(&GameManager::RefreshEnemyWave, this, wave);
    EnemyManager* enemy = m_enemyManager.get();
    VOR_FAIL_NULL(m_currentData);
    VOR_FAIL_NULL(enemy);
    FightData& d = *m_currentData;
    // Takes down the boss notice that the routine put up before its delay. Waves without a boss
    // pass here too.
    GameProxy::Instance().NoticBossCome(false);
    const ShipStatus status = ArrivalStatus(d);
    for (const auto& record : wave.spDatas()) {
        if (record == nullptr) {
            continue;
        }
        const std::string path = FightResourceFactory::GetResourcePath(record->model, FightResourceType::Ship);
        // A missing pool does not skip the ship: the miss is logged, the prefab is requested, and
        // creation is still attempted below.
        if (!PoolManager::Instance()->IsExsitPool(path, eResourceType::Global)) {
            log::Error("池子里没有该飞船:" + record->model + "," + path);
            ResourcesManager::Instance().LoadOriginal<engine::GameObject>(AssetType::AT_Prefab, path, nullptr, {},
                                                                          eResourceType::Global, false, {});
            ResourcesManager::Instance().LoadedCB();
        }
        Core* core = FightShipFactory::CreateSpaceship(this, status, record, enemy->CacheTransform(), d.warRange);
        // A ship that could not be created is left out of the missions, the manager and the army
        // list, so none of them receives a null from here, and the rest of the wave still arrives.
        if (core == nullptr) {
            continue;
        }
        if (FightMissionSystem* missions = m_fightMissionSystem.get()) {
            missions->CheckMissionCore(core);
        }
        enemy->OnSpawn(core);
        m_absoluteAllArmyList.emplace_back(core);
    }
    if (m_pveIndex > 0 && BattleHost::Instance().PlayFightEnemyInjoinDub) {
        BattleHost::Instance().PlayFightEnemyInjoinDub();
    }
    // Sorting waits until the whole wave has been added, so the new ships are ordered together
    // with those already present.
    enemy->Sort(CoreComparer::Default());
    // Outside the Playing state the new ships are added without a begin command from here.
    if (d.logicState == LogicState::Playing) {
        enemy->CmdBegin();
    }
    // The running number is announced before it is raised. If it stands at 4, this wave is
    // announced as 4 and the next one, enemy or neutral, as 5.
    AnnounceWave(d, m_unitAIndex);
    ++m_unitAIndex;
}

// Releases the next neutral wave when its manager says it is due. Unlike the enemy waves it runs
// in one call, with no coroutine, boss delay or pool check, so it needs no gate against a second
// start.
void GameManager::RefreshNeutralWaveFleet() {
    VOR_HOOK(&GameManager::RefreshNeutralWaveFleet, this);
    NeutralManager* neutral = m_neutralManager.get();
    if (m_currentData == nullptr || neutral == nullptr) {
        return;
    }
    FightData& d = *m_currentData;
    const WaveData* wave = WaveAt(d.selfNeturalDatas, m_neturalIndex);
    if (wave == nullptr || !neutral->UpdateWave(*wave)) {
        return;
    }
    const ShipStatus status = ArrivalStatus(d);
    for (const auto& record : wave->spDatas()) {
        Core* core = FightShipFactory::CreateSpaceship(this, status, record, neutral->CacheTransform(), d.warRange);
        if (core == nullptr) {
            continue;
        }
        if (FightMissionSystem* missions = m_fightMissionSystem.get()) {
            missions->CheckMissionCore(core);
        }
        neutral->OnSpawn(core);
        m_absoluteAllArmyList.emplace_back(core);
    }
    neutral->Sort(CoreComparer::Default());
    GameProxy::Instance().NoticeUpdateNeutralWave();
    AnnounceWave(d, m_unitAIndex);
    // Moves on only after a release. A wave that is not due returns earlier and is tested again on
    // the next call. m_unitAIndex is raised as well because the scripts' numbering spans both wave
    // kinds.
    ++m_neturalIndex;
    ++m_unitAIndex;
}

// Chooses where the stones' object indices come from. Offline they are drawn locally. In a
// networked battle stones fall only while cached indices remain, and with an empty cache this call
// can at most ask for more, so stones wait for SetCacheStoneIndex to fill it.
void GameManager::RefreshObstacles() {
    VOR_HOOK(&GameManager::RefreshObstacles, this);
    ObstacleManager* obstacles = m_obstacleManager.get();
    if (m_currentData == nullptr || obstacles == nullptr) {
        return;
    }
    if (!IsNetwork()) {
        CreatStone();
    } else if (!obstacles->GetCacheSkillIndexs().empty()) {
        CreatStoneByServer();
    } else if (Optimize::randomFrame(50)) {
        // Asks for two indices per obstacle record, so 3 records request 6. A record uses at most
        // one index per pass, so a full batch covers at least two passes.
        GameProxy::Instance().NoticeObstaclesCreat(2 * static_cast<std::int32_t>(m_currentData->obstacleDatas.size()));
    }
}

namespace {

// One due obstacle: the time test, the draws, then the stone. `index` yields its object index.
template <class Index>
void DropStone(ObstacleData& o, std::int32_t playingTime, ObstacleManager& owner, Index&& index) {
    // A stone is due once the clock reaches its time, equality included.
    if (playingTime < o.playingTime) {
        return;
    }
    // The next time is set before the chance is drawn, so a failed draw uses up this slot instead
    // of repeating on the next call. With a time of 30 and an interval of 10, the draw happens at
    // 30 and the next one at 40. Only one interval is added per call, so a clock that jumps to 55
    // is caught up over several calls.
    o.playingTime += o.interval;
    if (!(GameMathf::NextObstacle() < o.probability)) {
        return;
    }
    engine::Vector3 position = o.position;
    engine::Vector3 rotation = o.rotation;
    if (o.isRandom) {
        // The draws are separate statements to fix their order: x, z, then the angle. They share
        // the obstacle stream that BuildGameData seeds, so adding, removing or reordering one
        // changes each later result for the same seed. With randomXZ 20, a stone at x 100 lands
        // around 80 to 120.
        const auto dx = static_cast<float>(GameMathf::NextObstacle(-o.randomXZ, o.randomXZ));
        const auto dz = static_cast<float>(GameMathf::NextObstacle(-o.randomXZ, o.randomXZ));
        const auto dy = static_cast<float>(GameMathf::NextObstacle(-o.randomAngleY, o.randomAngleY));
        position += engine::Vector3{dx, 0.0f, dz};
        rotation += engine::Vector3{0.0f, dy, 0.0f};
    }
    DeviceData* device = o.device().get();
    SkillData* skill = device != nullptr ? device->Skill() : nullptr;
    // The slot and the random draws are already spent here, but no object index has been taken.
    if (skill == nullptr) {
        log::Error("GameManager.CreatStone : obstacle without a weapon record");
        return;
    }
    // The index is taken only at this point, so a stone that is not due, fails its chance or lacks
    // a weapon record consumes none. It is spent even if Create then gives null.
    AbstractSkill* stone = SkillFactory::CreateDef(skill->type())
                               .SetIndex(index())
                               .SetName(device->name.value_or(std::string()))
                               .SetTag(TagUtility::Obstacle)
                               .SetPosition(position)
                               .SetForward(owner.CacheTransform()->forward())
                               .SetSkill(skill)
                               .SetOwner(owner.gameObject())
                               .SetReleaser(nullptr)
                               .SetTarget(nullptr)
                               .SetBufferProps()
                               .Create();
    if (stone == nullptr) {
        return;
    }
    // Applied after creation so that the record's rotation, with any random turn, replaces the
    // facing given through SetForward.
    stone->transform()->SetRotation(engine::Quaternion::Euler(rotation));
    owner.OnSpawn(stone);
    GameProxy::Instance().NoticeUpdateObstacles();
}

} // namespace

// Offline variant: each stone takes its index from GameProxy's battle-wide counter, at the moment
// it is built.
void GameManager::CreatStone() {
    VOR_HOOK(&GameManager::CreatStone, this);
    ObstacleManager* owner = m_obstacleManager.get();
    if (m_currentData == nullptr || owner == nullptr) {
        return;
    }
    for (const auto& obstacle : m_currentData->obstacleDatas) {
        if (obstacle != nullptr) {
            DropStone(*obstacle, m_currentData->playingTime, *owner,
                      [] { return GameProxy::Instance().IncreaseIndex(); });
        }
    }
}

// Networked variant: indices are used in the order they arrived, so the order of obstacleDatas
// decides which stone gets which number.
void GameManager::CreatStoneByServer() {
    VOR_HOOK(&GameManager::CreatStoneByServer, this);
    ObstacleManager* owner = m_obstacleManager.get();
    if (m_currentData == nullptr || owner == nullptr) {
        return;
    }
    // A reference, not a copy, so that popping shortens the manager's own queue and
    // RefreshObstacles can see when it runs out.
    SkillIndexQueue& indexes = owner->GetCacheSkillIndexs();
    for (const auto& obstacle : m_currentData->obstacleDatas) {
        // Checked for each record because the previous stone may have taken the last index. A
        // record skipped here keeps its time unchanged, so it is still due when new indices
        // arrive. The check also guarantees that front() below has an element.
        if (obstacle == nullptr || indexes.empty()) {
            continue;
        }
        DropStone(*obstacle, m_currentData->playingTime, *owner, [&indexes] {
            const std::int32_t next = indexes.front();
            indexes.pop_front();
            return next;
        });
    }
}

// Hands the given queue to the obstacle manager, from which RefreshObstacles and
// CreatStoneByServer read it. Without a manager the indices are dropped.
void GameManager::SetCacheStoneIndex(SkillIndexQueue queue) {
    VOR_HOOK(&GameManager::SetCacheStoneIndex, this, queue);
    if (ObstacleManager* owner = m_obstacleManager.get()) {
        owner->SetCacheSkillIndexs(std::move(queue));
    }
}

} // namespace vor
