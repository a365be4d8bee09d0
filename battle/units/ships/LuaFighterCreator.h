#pragma once
// The one entry through which the scripts describe a battle: reset the description, fill it
// through setters and factories, add the players, bind it (owners, camps, tags, unique
// indices, sides) and hand it to the façade, then have the façade build it. Owns the
// description for the life of the program. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "battle/rules/FightData.h"
#include "battle/units/effects/RageModeManager.h"
#include "battle/units/ships/AttackCache.h"
#include "messages/AllRecords.h"
#include "platform/lua/Value.h"

namespace vor {

class CaptainData;
class CharacterData;
class SkillData;

class LuaFighterCreator {
public:
    static LuaFighterCreator& Instance();

    LuaFighterCreator(const LuaFighterCreator&) = delete;
    LuaFighterCreator& operator=(const LuaFighterCreator&) = delete;

    FightData& Data() { return m_fightData; }
    const std::vector<std::shared_ptr<Player>>& Players() const { return m_playerList; }

    // --- life cycle ---
    void CreateFightData();
    void ClearBattlePlayer();
    // Stamps and sorts the description and hands it to the façade; refused (with an error
    // line) without the client's player or when already bound since the last reset.
    void BindingFightData();
    void BuildGameData();

    // --- battle settings ---
    void SetBattleSceneName(const std::string& sceneName) { BatttleSceneName = sceneName; }
    void SetBattleState(std::int32_t state) { m_fightData.battleState = static_cast<BattleState>(state); }
    void SetBattleName(const std::string& name) { m_fightData.battleName = name; }
    void SetBattleID(std::int32_t id) { m_fightData.battleID = id; }
    void SetMaxBattleEnemy(std::int32_t count) { m_fightData.battleMaxEnemy = count; }
    void SetPrepareTime(std::int32_t prepareTime);
    void SetTotalTime(std::int32_t totalTime);
    void SetWarRange(float x, float y, float z) { m_fightData.warRange = {x, y, z}; }
    void SetBluePoint(float x, float y, float z) { m_fightData.blueBattlePoint = {x, y, z}; }
    void SetRedPoint(float x, float y, float z) { m_fightData.redBattlePoint = {x, y, z}; }
    // Only the turn about the vertical axis counts; red faces the other way.
    void SetBattleRotate(std::int32_t x, std::int32_t y, std::int32_t z);
    void SetCameraAngle(float angle) { m_fightData.cameraAngle = angle; }
    void SetOpCameraPath(const std::string& path) { m_fightData.opCameraPath = path; }
    void SetOpCameraPoint(float x, float y, float z) { m_fightData.opCameraPoint = {x, y, z}; }
    void SetOpCameraRotate(float x, float y, float z) { m_fightData.opCameraRotate = {x, y, z}; }
    void SetOpCameraIsTarget(bool isTarget) { m_fightData.opIsCameraTarget = isTarget; }
    void SetOpCameraTargetPoint(float x, float y, float z) { m_fightData.opCameraTargetPoint = {x, y, z}; }
    void SetMaxIndex(std::int32_t index);
    void SetIsNetworking(bool v) { m_fightData.isNetworking = v; }
    void SetHideEscape(bool v) { m_fightData.hideEscape = v; }
    void SetFightARMode(bool isAR, float scale, float height, float offest, float distance, float arDoor,
                        float arLerpDoor, float arLimitDoor);
    void SetFightARPVPMode(bool isAR, float scale, float height, float offest, float distance, bool isMaster);
    void SetRandomSeed(std::int32_t seed) { m_fightData.masterSeed = seed; }
    void SetPveIndex(std::int32_t index) { m_pveIndex = index; }
    void SetNeturalIndex(std::int32_t index) { m_neutralIndex = index; }
    // Milliseconds already played, to whole seconds, half up.
    void SetNormalJoin(bool state, std::int32_t fightTime);
    void SetFleetId(std::int32_t fleetId) { m_fightData.fleetId = fleetId; }
    void SetBattleGuide() { m_fightData.isGuide = true; }
    void AddMission(std::int32_t index) { m_fightData.mission.AddMission(index); }
    void RemoveMission(std::int32_t index) { m_fightData.mission.RemoveMission(index); }
    // False for a value that is not a number: the script is told.
    bool SetMission(std::int32_t index, const std::string& name, const std::string& value) {
        return m_fightData.mission.SetMission(index, name, value);
    }
    // Tenths to fractions.
    void SetDebuffProbabilityMax(std::int32_t v) { m_fightData.debuffProbabilityMax = static_cast<float>(v) * 0.1f; }
    void SetDebuffRangeMax(std::int32_t v) { m_fightData.debuffRangeMax = static_cast<float>(v) * 0.1f; }
    void SetDebuffRangeMin(std::int32_t v) { m_fightData.debuffRangeMin = static_cast<float>(v) * 0.1f; }
    // Stores the schedule and binds the rage mode to the battle.
    void SetRageModeBuffToFight(std::shared_ptr<RageModeBuffData> data) {
        m_fightData.rageModeBuffData = std::move(data);
        RageModeManager::Instance().Init(&m_fightData);
    }
    // The parts between "_" that are integers join checkBullets.
    void SetCheckBullet(const std::string& str);
    void SetFightType(std::int32_t t) { m_fightData.fightType = static_cast<FightData::FightTypeEnum>(t); }
    void SetAttackId(std::int64_t attackId) { m_fightData.attackId = attackId; }
    void SetIsOpenGVGBattleSpeedUp(bool v) { m_fightData.isOpenGVGBattleSpeedUp = v; }
    void SetIsClientUseTitan(bool v) { m_fightData.isClientUseTitan = v; }
    void SetIsEnemyUseTitan(bool v) { m_fightData.isEnemyUseTitan = v; }
    void SetIsOptimizeMuzzleShootPack(bool v) { m_fightData.isOptimizeMuzzleShootPack = v; }
    void ClearTitanAmmunitionDatas() { m_fightData.titanAmmunitionDatas.clear(); }
    // Asks the scripts for the ammunition record. False for an id already set, which keeps the
    // first: the script is told.
    [[nodiscard]] bool SetTitanAmmunitionData(std::int32_t titanAmmunitionId);
    void SetConvergeMode(std::int32_t id) { m_fightData.convergeMode = id; }
    void SetSpecialAttackDes(const std::string& des);
    // False for a condition already set, which keeps the first entry: the script is told.
    [[nodiscard]] bool SetSpecialAttack(std::int32_t condition, std::shared_ptr<BufferData> data);
    void SetReplayMode(std::int32_t mode) { m_fightData.replayMode = static_cast<ReplayMode>(mode); }
    // Decimal text; unchanged when it does not parse.
    void SetClientId(const std::string& uid);
    void SetIsRenderingDamage(bool v) { m_fightData.isRenderingDamage = v; }
    void SetIsOpenBulletMaxNumLimit(bool v) { m_fightData.isOpenBulletMaxNumLimit = v; }
    // Only while the limit is on.
    void SetBulletLimitGrade(std::int32_t num, float factor);
    void SetIsPartialLoadWave(bool v) { m_fightData.isPartialLoadWave = v; }

    // --- run-time switches ---
    void SetRobotStartMinTime(std::int32_t time);
    void SetRobotStartMaxTime(std::int32_t time);
    void SetPveLineUpMode(bool state) { m_pveLineUpMode = state; }
    void SetSwitchAIMode(bool state);
    void SetSwitchFasterSelectShip(bool state);
    void SetSwitchEnjoyCamera(bool state);
    void SetSpaceshipPartCD(std::int32_t time);

    // --- players and supports ---
    // Decimal text; 0 when it does not parse.
    void SetPlayerId(const std::string& value);
    std::shared_ptr<Player> CreatePlayer(const std::string& playerid);
    void AddPlayerList(std::shared_ptr<Player> player);
    Player* GetPlayerData(std::int64_t playerId);
    void AddSupportPlayerList(std::shared_ptr<Player> player, std::int32_t time, std::int32_t type);
    void AddFriendPlayerList(std::shared_ptr<Player> player);
    void AddOpponentSupportList(std::shared_ptr<Player> player);

    // --- factories ---
    std::shared_ptr<SpaceshipData> CreateSpaceship();
    std::shared_ptr<BufferData> CreateBuffData(std::int32_t type);
    // The scripts' buff definition, or none. A drone-effect colour that is not an integer
    // gives none and leaves its reason in BuffDataError() until the next call.
    std::shared_ptr<BufferData> GetBuffData(std::int32_t buffID);
    const std::string& BuffDataError() const { return m_buffDataError; }
    std::shared_ptr<SkillData> CreateSkillData(const std::string& uid);
    std::shared_ptr<DeviceData> CreateDevice(std::shared_ptr<SkillData> data);
    std::shared_ptr<DeviceData> CreateBornDevice(std::shared_ptr<SkillData> data);
    std::shared_ptr<ShieldData> CreateShield();
    std::shared_ptr<CaptainData> CreateCaptain();
    std::shared_ptr<UavData> CreateUav();
    std::shared_ptr<WaveData> CreateWavePve();
    std::shared_ptr<WaveData> CreateWaveNertual();
    std::shared_ptr<ObstacleData> CreateObstacle();
    std::shared_ptr<RAData> CreateRAD();
    std::shared_ptr<CharacterData> CreateCharacter();
    std::shared_ptr<TAData> CreateTAD();
    // Nothing for an empty icon or content.
    void CreateDrama(const std::string& icon, const std::string& name, const std::string& content);
    std::shared_ptr<ShipDamageInfoData> CreateShipDamageInfo();

    // --- damage statistics after a battle ---
    void SetShipDamageCount(const std::vector<std::shared_ptr<ShipDamageInfoData>>& shipDamageInfos);
    // One info per script table ("playerId", "index", "damage").
    void SetShipDamageCount2(const std::vector<lua::Table>& datas);

    // --- the replay file "FightReplay.data" (LuaFighterCreatorReplay.cpp) ---
    // The script's battle-creation message, kept as given; refused (false) above the bound.
    bool CreateBattle(std::span<const std::uint8_t> battle);
    void ClearBattleBytes() { m_battleBytes.reset(); }
    const MReplayData* replayData() const { return m_battleReplayData ? &*m_battleReplayData : nullptr; }
    // Keeps a record with at least one frame; anything else leaves the kept one as it was.
    void SaveReplayData(const MReplayData* data);
    // Broadcasts UPLOAD_REPLAY when a record is kept, then forgets it.
    void UploadReplayData();
    // Keeps the record, then (with battle bytes) replaces the file; false when writing fails.
    bool SaveBattle(const MReplayData* data);
    // Reads the file and dispatches 60029 as if the server had sent it; false on any failure.
    bool OpenBattle();
    // Hands the record's replay to the replay player; false when the bytes are no record.
    bool OpenReplayData(std::span<const std::uint8_t> data);
    // Data path + "/../FightReplay.data"; under a data root with the packaged data, that root's
    // "FightReplay.data".
    static std::string ReplayFilePath();
    // The most bytes read from the file or kept from a script (default 64 MiB).
    static void SetMaxReplayBytes(std::size_t bytes) { s_maxReplayBytes = bytes; }
    static std::size_t MaxReplayBytes() { return s_maxReplayBytes; }

    std::string BatttleSceneName;

private:
    LuaFighterCreator() = default;

    // The listed player matching the id (uniqueId, or the real-fighter id in delegated
    // guild battles), or -1.
    std::int32_t GetPlayerDataIndex(std::int64_t playerId) const;
    Player* GetMasterPlayerData() const;
    // Stamps every ship of the player with its owner, camp and the tag.
    static void StampPlayerShips(const Player& player, const std::string& tag);
    // Values of a wave-value carrier into the first `count` waves.
    static void ApplyWaveValues(const Player& carrier, const std::vector<std::shared_ptr<WaveData>>& waves,
                                std::int32_t count);

    std::int64_t m_clientPlayerId = 0;
    std::vector<std::shared_ptr<Player>> m_playerList;
    FightData m_fightData;
    std::int32_t m_pveIndex = 0;
    std::int32_t m_neutralIndex = 0;
    bool m_pveLineUpMode = false;
    bool m_bound = false; // bound since the last reset
    std::string m_buffDataError;
    std::optional<std::vector<std::uint8_t>> m_battleBytes;
    std::optional<MReplayData> m_battleReplayData;
    static inline std::size_t s_maxReplayBytes = std::size_t{64} << 20;
};

} // namespace vor
