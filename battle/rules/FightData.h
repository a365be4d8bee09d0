#pragma once
// The whole description of one battle and the counters the battle keeps while it runs,
// and Player, one participant. The builder owns one FightData for the life of the program
// and resets it for every battle; the records in its lists are shared with the builder and
// the battle code that spawns from them. Scripts reach both classes through the binding
// (BattleLuaBinding.h). Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/rules/BufferData.h"
#include "battle/rules/DeviceData.h"
#include "battle/rules/DramaData.h"
#include "battle/rules/MissionDef.h"
#include "battle/rules/ObstacleData.h"
#include "battle/rules/RageModeBuffData.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/rules/SupportData.h"
#include "battle/rules/TitanAmmunitionData.h"
#include "battle/rules/WaveData.h"
#include "platform/engine/math/Vector.h"

namespace vor {

enum class BattleState : std::int32_t {
    NONE = -1,
    TVE = 0,
    PVE = 1,
    PVD = 2,
    PVR = 3,
    PVP = 4,
    GVE = 5,
    GVG = 6,
    PVG = 7,
    PVT = 8,
    WTF = 9,
    PVB = 10,
    PVM = 11,
    PGB = 13,
    PTE = 14,
    MNV = 15,
    PVU = 16,
    ROUTE = 18,
    Military = 19,
    WOLF = 21,
    DUEL = 22,
    VVV = 999,
};

enum class LogicState : std::int32_t {
    Initialize = 0,
    Animation = 1,
    Drama = 2,
    Prepare = 3,
    Playing = 4,
    Retreat = 5,
    Finish = 6,
};

enum class ReplayMode : std::int32_t { None = 0, Record = 1, Replay = 2 };

class Player : public std::enable_shared_from_this<Player> {
public:
    struct RealFighterInfo {
        std::int64_t playerId = 0;
        std::optional<std::string> playerName;
    };

    Player() = default;

    const std::vector<std::shared_ptr<SpaceshipData>>& Spaceships() const { return m_spaceships; }
    bool isHosting() const { return m_isHosting; }
    void SetIsHosting(bool value) { m_isHosting = value; }
    std::int64_t RFIPlayerId() const { return realFighterInfo.playerId; }
    void SetRFIPlayerId(std::int64_t value) { realFighterInfo.playerId = value; }
    const std::optional<std::string>& RFIPlayerName() const { return realFighterInfo.playerName; }
    void SetRFIPlayerName(std::optional<std::string> value) { realFighterInfo.playerName = std::move(value); }

    // The first ship record whose index equals `index`, or nullptr.
    SpaceshipData* GetSpaceshipData(std::int32_t index) const;
    // Stamps the record with this player's camp and unique id, then appends it.
    void AddSpaceshipData(std::shared_ptr<SpaceshipData> data);
    // Removes the first occurrence; a record not in the list changes nothing.
    void RemoveSpaceshipData(const SpaceshipData* data);

private:
    std::vector<std::shared_ptr<SpaceshipData>> m_spaceships;

public:
    RealFighterInfo realFighterInfo;
    std::optional<std::string> alignFormation;
    std::optional<std::string> name;
    std::optional<std::string> groupName;
    std::int64_t uniqueId = 0;
    std::int32_t maxIndex = 0;
    std::int64_t randomSeed = 0;
    std::int32_t camp = 0;
    std::int32_t isMaster = 0; // 1 the master client, 2 hosted by the master, 0 otherwise

private:
    bool m_isHosting = false;

public:
    std::int32_t side = 1; // 1 blue, any other value red
    std::int32_t faceIcon = 0;
    std::int32_t headFrameId = 0;
    std::int32_t score = 0;
    std::int32_t isRobot = 0;
    std::int32_t totalDamage = 0;
    std::int32_t totalDefense = 0;
    std::int32_t totalAssist = 0;
    std::int32_t totalKill = 0;
    std::int32_t totalRupture = 0;
};

class FightData {
public:
    enum class FightTypeEnum : std::int32_t { None = -1, Auto = 0, NoOneToPlay = 1, ToPlayInPerson = 2, Delegate = 3 };

    FightData() = default;

    // A blank battle; see the .cpp for the fields it keeps.
    void Reset();
    void clearPlayers();
    bool IsAutoFight() const;
    bool isDoubleMode() const;
    bool isMultiplayer() const;
    bool isSaveMode() const;
    bool isLevelMode() const;
    Player* GetRivalryPlayer(std::int64_t playerId) const;
    // The first rival whose seed is not 0, or nullptr.
    Player* GetRivalryPlayerExistRandomSeed() const;
    // The count caches: a cached value that is not 0 stays until Reset, 0 is computed again.
    std::int32_t totalEnemy();
    std::int32_t totalClient();
    std::int32_t realTotalClient();
    std::int32_t realTeamTotal();
    // oneSelfDatas then rivalryDatas, cached until clearPlayers or Reset.
    const std::vector<std::shared_ptr<Player>>& players();
    Player* GetPlayer(std::int64_t playerId);
    float totalNeturalHpPercent() const;
    float totalClientHpPercent() const;
    // The remainder of index by 10 (with the sign of index) is in checkBullets.
    bool checkIndex(std::int32_t index) const;

    // Identity, sides, seeds and mode.
    std::int64_t clientId = 0;
    std::int64_t delegateId = 0;
    std::int32_t clientCamp = 0;
    std::int64_t clientSeed = 0;
    bool clientBlue = true;
    FightTypeEnum fightType = FightTypeEnum::None;
    std::int64_t attackId = 0;
    bool isOpenGVGBattleSpeedUp = false;
    bool isClientUseTitan = false;
    bool isEnemyUseTitan = false;
    std::map<std::int32_t, std::shared_ptr<TitanAmmunitionData>> titanAmmunitionDatas;
    bool isOptimizeMuzzleShootPack = false;
    std::int64_t masterSeed = 0;
    bool isMaster = false;
    bool isViewMode = false;
    bool isPartialLoadWave = false;
    BattleState battleState = BattleState::PVB;
    LogicState logicState = LogicState::Initialize;

    // Battlefield geometry.
    engine::Vector3 warRange;
    engine::Vector3 blueRotate;
    engine::Vector3 redRotate;
    engine::Vector3 blueBattlePoint;
    engine::Vector3 redBattlePoint;

    // Participants and content.
    std::vector<std::shared_ptr<DramaData>> dramaDatas;
    std::int32_t dramaIndex = 0;
    std::vector<std::shared_ptr<WaveData>> selfNeturalDatas;
    std::vector<std::shared_ptr<Player>> oneSelfDatas;
    std::vector<std::shared_ptr<SupportData>> friendPlayerDatas;
    std::vector<std::shared_ptr<Player>> rivalryDatas;
    std::vector<std::shared_ptr<WaveData>> pveDatas;
    std::vector<std::shared_ptr<ObstacleData>> obstacleDatas;
    std::vector<std::shared_ptr<DeviceData>> bornDevices;
    std::vector<std::shared_ptr<SupportData>> rivalrySupportDatas;
    std::vector<std::shared_ptr<SupportData>> opponentSupportDatas;
    std::vector<std::int32_t> checkBullets;
    MissionDef mission;
    std::int32_t fightBossId = 0;
    std::int32_t waveBossId = 0;

    // Phase clocks.
    std::int32_t totalPrepareTime = 0;
    std::int32_t curPrepareTime = 0;
    std::int32_t totalPlayingTime = 0;
    std::int32_t curPlayingTime = 0;
    float beginPlayingTime = 0.0f;
    std::int32_t realPlayingTime = 0;
    std::int32_t playingTime = 0;
    std::int32_t supportTime = 0;
    std::int32_t overPlayingTime = 0;
    float playingCache = 0.0f;
    float otherCache = 0.0f;

    // Presentation and options.
    std::string battleName;
    std::int32_t battleID = 0;
    std::int32_t battleMaxEnemy = 0;
    bool isNetworking = false;
    float cameraAngle = 0.0f;
    bool hideEscape = false;
    std::int32_t convergeMode = 0;
    bool isRenderingDamage = false;
    bool isOpenBulletMaxNumLimit = false;
    std::optional<std::vector<std::int32_t>> bulletLimitGradeNums; // absent until the first grade
    std::optional<std::vector<float>> bulletLimitGradeFactors;     // parallel to the grades

    // Augmented reality.
    bool isARPVPMode = false;
    bool isARPVEMode = false;
    float arScale = 250.0f;
    float arHeight = 170.0f;
    float arOffest = -1200.0f;
    float arDistance = 3.0f;
    float arDoor = 180.0f;
    float arLerpDoor = 20.0f;
    float arLimitDoor = 50.0f;
    bool arMaster = false;

    // Opening camera.
    std::string opCameraPath;
    engine::Vector3 opCameraPoint;
    engine::Vector3 opCameraRotate;
    bool opIsCameraTarget = false;
    engine::Vector3 opCameraTargetPoint;

    // Battle statistics.
    std::int32_t total_ClientSpaceship_InWar = 0;
    std::int32_t total_OneSelfSpaceship_InWar = 0;
    std::int32_t total_RivalrySpaceship_InWar = 0;
    std::int32_t total_SelfNeturalSpaceship_InWar = 0;
    std::int32_t total_RivalryNeturalSpaceship_InWar = 0;
    std::int32_t destroyed_ClientSpaceship_InWar = 0;
    std::int32_t destroyed_OneSelfSpaceship_InWar = 0;
    std::int32_t destroyed_RivalrySpaceship_InWar = 0;
    std::int32_t destroyed_SelfNeturalSpaceship_InWar = 0;
    std::int32_t destroyed_RivalryNeturalSpaceship_InWar = 0;
    std::int32_t maxTotalDamage = 0;
    std::int32_t maxClientTotalDamage = 0;
    std::int32_t maxServerTotalDamage = 0;
    std::int32_t retreat_ClientSpaceship_Inwar = 0;

    // Special rules.
    std::shared_ptr<RageModeBuffData> rageModeBuffData;
    bool isSpecialAttack = false;
    std::string specialAttackDesc;
    std::map<std::int32_t, std::shared_ptr<BufferData>> specialAttackDatas;
    ReplayMode replayMode = ReplayMode::None;
    float debuffProbabilityMax = 0.0f;
    float debuffRangeMax = 0.0f;
    float debuffRangeMin = 0.0f;
    std::int32_t fleetId = 0;
    std::int32_t ddelay = 0;
    bool isGuide = false;
    std::int32_t rangeModeId = -1;

private:
    // Ships of the own players and of the friend supports' players, in list order.
    template <class F> void ForEachClientShip(F&& f) const;

    std::int32_t m_totalEnemy = 0;
    std::int32_t m_totalClient = 0;
    std::int32_t m_realTotalClient = 0;
    std::int32_t m_realTeamTotal = 0;
    std::vector<std::shared_ptr<Player>> m_players;
};

} // namespace vor
