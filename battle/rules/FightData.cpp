/*
 * Holds one battle's participants and settings and derives counts, lookups and health fractions
 * from them. The lists are filled first, then queried: ship totals and the joined player list are
 * computed on first request and kept, so later changes to the lists do not show in them. Reset
 * empties both the lists and these kept results, ready for the next battle. Player owns its ships
 * jointly with other holders and marks each with its own camp and id.
 */
#include "battle/rules/FightData.h"

#include <algorithm>

#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

// Searches by the ship's own index field, not its position in the list; with duplicates the first
// added wins.
SpaceshipData* Player::GetSpaceshipData(std::int32_t index) const {
    VOR_HOOK(&Player::GetSpaceshipData, this, index);
    for (const auto& s : m_spaceships) {
        if (s && s->index == index) {
            return s.get();
        }
    }
    return nullptr;
}

void Player::AddSpaceshipData(std::shared_ptr<SpaceshipData> data) {
    VOR_HOOK(&Player::AddSpaceshipData, this, data);
    VOR_FAIL_NULL(data);
    // Camp and id are copied once, so the player's own values must be set before ships are added.
    // realTotalClient later relies on this playerId to tell whose ship it is.
    data->playerCamp = camp;
    data->playerId = uniqueId;
    m_spaceships.push_back(std::move(data));
}

// Finds the ship by address and removes it from this list only; its playerCamp and playerId stay
// as stamped.
void Player::RemoveSpaceshipData(const SpaceshipData* data) {
    VOR_HOOK(&Player::RemoveSpaceshipData, this, data);
    auto it = std::find_if(m_spaceships.begin(), m_spaceships.end(),
                           [data](const std::shared_ptr<SpaceshipData>& s) { return s.get() == data; });
    if (it != m_spaceships.end()) {
        m_spaceships.erase(it);
    }
}

// Keeps, as the battle has always done: delegateId, fightType, attackId,
// isOpenGVGBattleSpeedUp, isOptimizeMuzzleShootPack, isPartialLoadWave, waveBossId,
// beginPlayingTime, realPlayingTime, otherCache, isRenderingDamage, isOpenBulletMaxNumLimit,
// arMaster and the three debuff caps; scripts may rely on them. The bullet-limit grades go:
// the grade setter appends, so they would pile up battle after battle.
void FightData::Reset() {
    VOR_HOOK(&FightData::Reset, this);
    selfNeturalDatas.clear();
    oneSelfDatas.clear();
    friendPlayerDatas.clear();
    rivalryDatas.clear();
    pveDatas.clear();
    obstacleDatas.clear();
    bornDevices.clear();
    rivalrySupportDatas.clear();
    dramaDatas.clear();
    checkBullets.clear();
    opponentSupportDatas.clear();
    specialAttackDatas.clear();
    titanAmmunitionDatas.clear();
    // Has to go along with oneSelfDatas and rivalryDatas: players() refills only an empty list, so
    // it would otherwise keep returning the previous battle's players.
    m_players.clear();
    mission.ResetMission();
    rageModeBuffData.reset();
    bulletLimitGradeNums.reset();
    bulletLimitGradeFactors.reset();

    clientId = 0;
    clientCamp = 0;
    clientSeed = 0;
    clientBlue = true;
    masterSeed = 0;
    isMaster = false;
    isViewMode = false;

    // These are starting values until the next battle sets its own. PVU counts as a save mode and
    // a level mode, so both tests answer true right after a reset.
    battleState = BattleState::PVU;
    logicState = LogicState::Initialize;

    warRange = blueRotate = redRotate = blueBattlePoint = redBattlePoint = engine::Vector3::zero();
    opCameraPoint = opCameraRotate = opCameraTargetPoint = engine::Vector3::zero();

    dramaIndex = fightBossId = totalPrepareTime = curPrepareTime = totalPlayingTime = curPlayingTime = 0;
    playingTime = supportTime = overPlayingTime = 0;
    playingCache = 0.0f;

    battleName.clear();
    opCameraPath.clear();
    specialAttackDesc.clear();
    battleID = battleMaxEnemy = convergeMode = fleetId = ddelay = 0;
    cameraAngle = 0.0f;
    isNetworking = hideEscape = isARPVEMode = isARPVPMode = opIsCameraTarget = false;
    isGuide = isSpecialAttack = isClientUseTitan = isEnemyUseTitan = false;

    arScale = 250.0f;
    arHeight = 170.0f;
    arOffest = -1200.0f;
    arDistance = 3.0f;
    arDoor = 180.0f;
    arLerpDoor = 20.0f;
    arLimitDoor = 50.0f;

    total_ClientSpaceship_InWar = total_OneSelfSpaceship_InWar = total_RivalrySpaceship_InWar = 0;
    total_SelfNeturalSpaceship_InWar = total_RivalryNeturalSpaceship_InWar = 0;
    destroyed_ClientSpaceship_InWar = destroyed_OneSelfSpaceship_InWar = destroyed_RivalrySpaceship_InWar = 0;
    destroyed_SelfNeturalSpaceship_InWar = destroyed_RivalryNeturalSpaceship_InWar = 0;
    maxTotalDamage = maxClientTotalDamage = maxServerTotalDamage = retreat_ClientSpaceship_Inwar = 0;

    rangeModeId = -1;
    replayMode = ReplayMode::None;
    // Zero means "not counted yet" to the four total getters, so this makes them count the new
    // battle's ships.
    m_totalEnemy = m_totalClient = m_realTotalClient = m_realTeamTotal = 0;
}

void FightData::clearPlayers() {
    VOR_HOOK(&FightData::clearPlayers, this);
    m_players.clear();
}

bool FightData::IsAutoFight() const {
    VOR_HOOK(&FightData::IsAutoFight, this);
    return fightType == FightTypeEnum::Auto || fightType == FightTypeEnum::NoOneToPlay;
}

bool FightData::isDoubleMode() const {
    VOR_HOOK(&FightData::isDoubleMode, this);
    return battleState == BattleState::PVP || battleState == BattleState::GVG || battleState == BattleState::WTF;
}

bool FightData::isMultiplayer() const {
    VOR_HOOK(&FightData::isMultiplayer, this);
    return battleState == BattleState::WOLF || battleState == BattleState::DUEL;
}

bool FightData::isSaveMode() const {
    VOR_HOOK(&FightData::isSaveMode, this);
    switch (battleState) {
    case BattleState::PVE:
    case BattleState::PVD:
    case BattleState::PVT:
    case BattleState::PVB:
    case BattleState::PVM:
    case BattleState::PGB:
    case BattleState::PTE:
    case BattleState::MNV:
    case BattleState::PVU:
        return true;
    default:
        return false;
    }
}

// The three modes here also pass isSaveMode, so code that treats them differently must test this
// one first.
bool FightData::isLevelMode() const {
    VOR_HOOK(&FightData::isLevelMode, this);
    return battleState == BattleState::PVE || battleState == BattleState::PVB || battleState == BattleState::PVU;
}

Player* FightData::GetRivalryPlayer(std::int64_t playerId) const {
    VOR_HOOK(&FightData::GetRivalryPlayer, this, playerId);
    for (const auto& p : rivalryDatas) {
        if (p && p->uniqueId == playerId) {
            return p.get();
        }
    }
    return nullptr;
}

// A seed of 0 counts as none; the first rival in list order with another value is returned, or
// null.
Player* FightData::GetRivalryPlayerExistRandomSeed() const {
    VOR_HOOK(&FightData::GetRivalryPlayerExistRandomSeed, this);
    for (const auto& p : rivalryDatas) {
        if (p && p->randomSeed != 0) {
            return p.get();
        }
    }
    return nullptr;
}

std::int32_t FightData::totalEnemy() {
    VOR_HOOK(&FightData::totalEnemy, this);
    // Only a non-zero total is kept. A call made before the lists are filled therefore does no
    // lasting harm, but one made halfway through fixes a partial count until Reset.
    if (m_totalEnemy != 0) {
        return m_totalEnemy;
    }
    std::int32_t sum = 0;
    for (const auto& p : rivalryDatas) {
        if (p) {
            // Takes list sizes, so null ship entries count here, while ForEachClientShip skips
            // them.
            sum += static_cast<std::int32_t>(p->Spaceships().size());
        }
    }
    for (const auto& w : pveDatas) {
        if (w) {
            sum += static_cast<std::int32_t>(w->spDatas().size());
        }
    }
    // Outside the double modes one is taken off, never going below 0: 8 rival ships and 5 in waves
    // give 12, but 13 in PVP. battleState must be set before the first call, since the result is
    // kept.
    m_totalEnemy = isDoubleMode() ? sum : std::max(sum - 1, 0);
    return m_totalEnemy;
}

// Visits the client side's ships, own players first and then the players behind friend supports,
// skipping null entries at each level. The three client totals share it, so they count over the
// same ships.
template <class F> void FightData::ForEachClientShip(F&& f) const {
    VOR_HOOK(&FightData::ForEachClientShip<F>, this, std::move(f));
    for (const auto& p : oneSelfDatas) {
        if (p) {
            for (const auto& s : p->Spaceships()) {
                if (s) {
                    f(*s);
                }
            }
        }
    }
    for (const auto& support : friendPlayerDatas) {
        if (support && support->player) {
            for (const auto& s : support->player->Spaceships()) {
                if (s) {
                    f(*s);
                }
            }
        }
    }
}

std::int32_t FightData::totalClient() {
    VOR_HOOK(&FightData::totalClient, this);
    if (m_totalClient == 0) {
        std::int32_t n = 0;
        ForEachClientShip([&n](const SpaceshipData&) { ++n; });
        m_totalClient = n;
    }
    return m_totalClient;
}

std::int32_t FightData::realTotalClient() {
    VOR_HOOK(&FightData::realTotalClient, this);
    if (m_realTotalClient == 0) {
        std::int32_t n = 0;
        // Splits the ships by owner: those of clientId count here, the rest in realTeamTotal. With
        // 3 own ships and 2 of others, the totals are 3, 2 and 5 for totalClient. clientId must be
        // set before either is first asked.
        ForEachClientShip([&n, this](const SpaceshipData& s) { n += s.playerId == clientId ? 1 : 0; });
        m_realTotalClient = n;
    }
    return m_realTotalClient;
}

std::int32_t FightData::realTeamTotal() {
    VOR_HOOK(&FightData::realTeamTotal, this);
    if (m_realTeamTotal == 0) {
        std::int32_t n = 0;
        ForEachClientShip([&n, this](const SpaceshipData& s) { n += s.playerId != clientId ? 1 : 0; });
        m_realTeamTotal = n;
    }
    return m_realTeamTotal;
}

// Joins own players and rivals, in that order and with any null entries; friend supports are not
// included. The returned reference is to the kept list, which clearPlayers and Reset empty. Call
// clearPlayers after changing the source lists to have it rebuilt.
const std::vector<std::shared_ptr<Player>>& FightData::players() {
    VOR_HOOK(&FightData::players, this);
    if (m_players.empty()) {
        m_players.insert(m_players.end(), oneSelfDatas.begin(), oneSelfDatas.end());
        m_players.insert(m_players.end(), rivalryDatas.begin(), rivalryDatas.end());
    }
    return m_players;
}

// Looks through the joined list, so it may build it, and a player present only as a friend support
// yields null.
Player* FightData::GetPlayer(std::int64_t playerId) {
    VOR_HOOK(&FightData::GetPlayer, this, playerId);
    for (const auto& p : players()) {
        if (p && p->uniqueId == playerId) {
            return p.get();
        }
    }
    return nullptr;
}

namespace {

float HpRatio(std::int64_t cur, std::int64_t max) {
    // The divisor is at least 1, so an empty side gives 0 rather than a division by zero. The
    // result is a fraction: 300 of 1200 is 0.25.
    return static_cast<float>(cur) / static_cast<float>(std::max<std::int64_t>(1, max));
}

} // namespace

float FightData::totalNeturalHpPercent() const {
    VOR_HOOK(&FightData::totalNeturalHpPercent, this);
    std::int64_t cur = 0;
    std::int64_t max = 0;
    for (const auto& w : selfNeturalDatas) {
        if (w) {
            for (const auto& s : w->spDatas()) {
                if (s) {
                    // Health is summed before dividing, so large ships weigh more: 100 of 100 and
                    // 0 of 300 together give 0.25, not the 0.5 average.
                    cur += s->curHp();
                    max += s->maxHp;
                }
            }
        }
    }
    return HpRatio(cur, max);
}

float FightData::totalClientHpPercent() const {
    VOR_HOOK(&FightData::totalClientHpPercent, this);
    std::int64_t cur = 0;
    std::int64_t max = 0;
    // Own players only; ships of friend supports do not affect this value.
    for (const auto& p : oneSelfDatas) {
        if (p) {
            for (const auto& s : p->Spaceships()) {
                if (s) {
                    cur += s->curHp();
                    max += s->maxHp;
                }
            }
        }
    }
    return HpRatio(cur, max);
}

bool FightData::checkIndex(std::int32_t index) const {
    VOR_HOOK(&FightData::checkIndex, this, index);
    // Only the last decimal digit is compared: index 123 matches when checkBullets holds 3. An
    // empty list matches nothing, and a negative index keeps its sign, so -13 looks for -3.
    std::int32_t digit = index % 10;
    return std::find(checkBullets.begin(), checkBullets.end(), digit) != checkBullets.end();
}

} // namespace vor
