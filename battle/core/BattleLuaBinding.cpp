#include "battle/core/BattleLuaBinding.h"

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/core/FightData.h"
#include "platform/engine/Vector.h"

namespace vor {

namespace {

// Records travel to the scripts as shared pointers, so a record a script made with New
// can join the lists the battle shares.
template <class E> std::shared_ptr<E> Shared(E& item, const char* where) {
    std::shared_ptr<E> p = item.weak_from_this().lock();
    if (p == nullptr) {
        throw std::runtime_error(std::string(where) + " : the record was not made with New");
    }
    return p;
}

template <class E> std::shared_ptr<E> Held(E* item) {
    return item != nullptr ? item->weak_from_this().lock() : nullptr;
}

template <class E> void BindRecordList(lua::State& lua, std::string_view name) {
    using List = std::vector<std::shared_ptr<E>>;
    lua.Bind<List>(name)
        .Method("Add", [](List& list, E& item) { list.push_back(Shared(item, "List.Add")); })
        .Method("Remove",
                [](List& list, E* item) {
                    for (auto it = list.begin(); it != list.end(); ++it) {
                        if (it->get() == item) {
                            list.erase(it);
                            return true;
                        }
                    }
                    return false;
                })
        .Method("Clear", [](List& list) { list.clear(); })
        .Method("Get",
                [](List& list, std::int32_t index) -> std::shared_ptr<E> {
                    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
                        throw std::out_of_range("List.Get : index out of range");
                    }
                    return list[static_cast<std::size_t>(index)];
                })
        .Property("Count", [](const List& list) { return static_cast<std::int32_t>(list.size()); });
}

template <class E> void BindValueList(lua::State& lua, std::string_view name) {
    using List = std::vector<E>;
    lua.Bind<List>(name)
        .Method("Add", [](List& list, E value) { list.push_back(value); })
        .Method("Clear", [](List& list) { list.clear(); })
        .Method("Get",
                [](List& list, std::int32_t index) {
                    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
                        throw std::out_of_range("List.Get : index out of range");
                    }
                    return list[static_cast<std::size_t>(index)];
                })
        .Property("Count", [](const List& list) { return static_cast<std::int32_t>(list.size()); });
}

template <class E> void BindRecordMap(lua::State& lua, std::string_view name) {
    using Map = std::map<std::int32_t, std::shared_ptr<E>>;
    lua.Bind<Map>(name)
        .Method("Add", [](Map& map, std::int32_t key, E& item) { map[key] = Shared(item, "Dictionary.Add"); })
        .Method("ContainsKey", [](const Map& map, std::int32_t key) { return map.contains(key); })
        .Method("Get",
                [](Map& map, std::int32_t key) -> std::shared_ptr<E> {
                    auto it = map.find(key);
                    return it != map.end() ? it->second : nullptr;
                })
        .Method("Remove", [](Map& map, std::int32_t key) { return map.erase(key) > 0; })
        .Method("Clear", [](Map& map) { map.clear(); })
        .Property("Count", [](const Map& map) { return static_cast<std::int32_t>(map.size()); });
}

// A list field as the script's handle on the record's own list.
template <class C, class L> auto ListOf(L C::*member) {
    return [member](C& self) { return &(self.*member); };
}

void BindRecords(lua::State& lua) {
    lua.Bind<engine::Vector3>("Vector3")
        .Static("New",
                [](float x, float y, float z) {
                    return engine::Vector3{x, y, z};
                })
        .Field("x", &engine::Vector3::x)
        .Field("y", &engine::Vector3::y)
        .Field("z", &engine::Vector3::z);
    lua.Bind<SpaceshipData>("SpaceshipData")
        .Static("New", [] { return std::make_shared<SpaceshipData>(); })
        .Field("uniqueId", &SpaceshipData::uniqueId)
        .Field("templateId", &SpaceshipData::templateId)
        .Field("index", &SpaceshipData::index)
        .Field("playerId", &SpaceshipData::playerId)
        .Field("playerCamp", &SpaceshipData::playerCamp);
    lua.Bind<WaveData>("WaveData")
        .Static("New", [] { return std::make_shared<WaveData>(); })
        .Property("spDatas", [](WaveData& self) { return &self.spDatas(); });
    lua.Bind<SupportData>("SupportData")
        .Static("New", [] { return std::make_shared<SupportData>(); })
        .Property(
            "player", [](SupportData& self) { return self.player; },
            [](SupportData& self, Player* p) {
                self.player = p != nullptr ? Shared(*p, "SupportData.player") : nullptr;
            });
    lua.Bind<DramaData>("DramaData").Static("New", [] { return std::make_shared<DramaData>(); });
    lua.Bind<ObstacleData>("ObstacleData").Static("New", [] { return std::make_shared<ObstacleData>(); });
    lua.Bind<TitanAmmunitionData>("TitanAmmunitionData").Static("New", [] {
        return std::make_shared<TitanAmmunitionData>();
    });
    lua.Bind<BufferData>("BufferData").Static("New", [] { return std::make_shared<BufferData>(); });
    lua.Bind<RageModeBuffData>("RageModeBuffData").Static("New", [] { return std::make_shared<RageModeBuffData>(); });
    lua.Bind<MissionDef>("MissionDef").Method("ResetMission", &MissionDef::ResetMission);

    BindRecordList<Player>(lua, "List_Player");
    BindRecordList<SpaceshipData>(lua, "List_SpaceshipData");
    BindRecordList<WaveData>(lua, "List_WaveData");
    BindRecordList<SupportData>(lua, "List_SupportData");
    BindRecordList<DramaData>(lua, "List_DramaData");
    BindRecordList<ObstacleData>(lua, "List_ObstacleData");
    BindRecordList<DeviceData>(lua, "List_DeviceData");
    BindValueList<std::int32_t>(lua, "List_int");
    BindValueList<float>(lua, "List_float");
    BindRecordMap<TitanAmmunitionData>(lua, "Dictionary_TitanAmmunitionData");
    BindRecordMap<BufferData>(lua, "Dictionary_BufferData");
}

void BindPlayer(lua::State& lua) {
    using P = Player;
    lua.Bind<P>("Player")
        .Static("New", [] { return std::make_shared<P>(); })
        .Field("alignFormation", &P::alignFormation)
        .Field("name", &P::name)
        .Field("groupName", &P::groupName)
        .Field("uniqueId", &P::uniqueId)
        .Field("maxIndex", &P::maxIndex)
        .Field("randomSeed", &P::randomSeed)
        .Field("camp", &P::camp)
        .Field("isMaster", &P::isMaster)
        .Field("side", &P::side)
        .Field("faceIcon", &P::faceIcon)
        .Field("headFrameId", &P::headFrameId)
        .Field("score", &P::score)
        .Field("isRobot", &P::isRobot)
        .Field("totalDamage", &P::totalDamage)
        .Field("totalDefense", &P::totalDefense)
        .Field("totalAssist", &P::totalAssist)
        .Field("totalKill", &P::totalKill)
        .Field("totalRupture", &P::totalRupture)
        .Property("isHosting", &P::isHosting, &P::SetIsHosting)
        .Property("RFIPlayerId", &P::RFIPlayerId, &P::SetRFIPlayerId)
        .Property("RFIPlayerName", &P::RFIPlayerName, &P::SetRFIPlayerName)
        .Method("AddSpaceshipData",
                [](P& self, SpaceshipData& data) { self.AddSpaceshipData(Shared(data, "Player.AddSpaceshipData")); })
        .Method("RemoveSpaceshipData", [](P& self, SpaceshipData* data) { self.RemoveSpaceshipData(data); });
}

void BindFightData(lua::State& lua) {
    using F = FightData;
    auto c = lua.Bind<F>("FightData");
    c.Static("New", [] { return std::make_shared<F>(); })
        // Identity, sides, seeds and mode.
        .Field("clientId", &F::clientId)
        .Field("delegateId", &F::delegateId)
        .Field("clientCamp", &F::clientCamp)
        .Field("clientSeed", &F::clientSeed)
        .Field("clientBlue", &F::clientBlue)
        .Field("fightType", &F::fightType)
        .Field("attackId", &F::attackId)
        .Field("isOpenGVGBattleSpeedUp", &F::isOpenGVGBattleSpeedUp)
        .Field("isClientUseTitan", &F::isClientUseTitan)
        .Field("isEnemyUseTitan", &F::isEnemyUseTitan)
        .Property("titanAmmunitionDatas", ListOf(&F::titanAmmunitionDatas))
        .Field("isOptimizeMuzzleShootPack", &F::isOptimizeMuzzleShootPack)
        .Field("masterSeed", &F::masterSeed)
        .Field("isMaster", &F::isMaster)
        .Field("isViewMode", &F::isViewMode)
        .Field("isPartialLoadWave", &F::isPartialLoadWave)
        .Field("battleState", &F::battleState)
        .Field("logicState", &F::logicState)
        // Battlefield geometry.
        .FiniteField("warRange", &F::warRange)
        .FiniteField("blueRotate", &F::blueRotate)
        .FiniteField("redRotate", &F::redRotate)
        .FiniteField("blueBattlePoint", &F::blueBattlePoint)
        .FiniteField("redBattlePoint", &F::redBattlePoint)
        // Participants and content.
        .Property("dramaDatas", ListOf(&F::dramaDatas))
        .Field("dramaIndex", &F::dramaIndex)
        .Property("selfNeturalDatas", ListOf(&F::selfNeturalDatas))
        .Property("oneSelfDatas", ListOf(&F::oneSelfDatas))
        .Property("friendPlayerDatas", ListOf(&F::friendPlayerDatas))
        .Property("rivalryDatas", ListOf(&F::rivalryDatas))
        .Property("pveDatas", ListOf(&F::pveDatas))
        .Property("obstacleDatas", ListOf(&F::obstacleDatas))
        .Property("bornDevices", ListOf(&F::bornDevices))
        .Property("rivalrySupportDatas", ListOf(&F::rivalrySupportDatas))
        .Property("opponentSupportDatas", ListOf(&F::opponentSupportDatas))
        .Property("checkBullets", ListOf(&F::checkBullets))
        .Property("mission", ListOf(&F::mission))
        .Field("fightBossId", &F::fightBossId)
        .Field("waveBossId", &F::waveBossId)
        // Phase clocks.
        .Field("totalPrepareTime", &F::totalPrepareTime)
        .Field("curPrepareTime", &F::curPrepareTime)
        .Field("totalPlayingTime", &F::totalPlayingTime)
        .Field("curPlayingTime", &F::curPlayingTime)
        .FiniteField("beginPlayingTime", &F::beginPlayingTime)
        .Field("realPlayingTime", &F::realPlayingTime)
        .Field("playingTime", &F::playingTime)
        .Field("supportTime", &F::supportTime)
        .Field("overPlayingTime", &F::overPlayingTime)
        .FiniteField("playingCache", &F::playingCache)
        .FiniteField("otherCache", &F::otherCache)
        // Presentation and options.
        .Field("battleName", &F::battleName)
        .Field("battleID", &F::battleID)
        .Field("battleMaxEnemy", &F::battleMaxEnemy)
        .Field("isNetworking", &F::isNetworking)
        .FiniteField("cameraAngle", &F::cameraAngle)
        .Field("hideEscape", &F::hideEscape)
        .Field("convergeMode", &F::convergeMode)
        .Field("isRenderingDamage", &F::isRenderingDamage)
        .Field("isOpenBulletMaxNumLimit", &F::isOpenBulletMaxNumLimit)
        .Property("bulletLimitGradeNums",
                  [](F& self) { return self.bulletLimitGradeNums ? &*self.bulletLimitGradeNums : nullptr; })
        .Property("bulletLimitGradeFactors",
                  [](F& self) { return self.bulletLimitGradeFactors ? &*self.bulletLimitGradeFactors : nullptr; })
        // Augmented reality.
        .Field("isARPVPMode", &F::isARPVPMode)
        .Field("isARPVEMode", &F::isARPVEMode)
        .FiniteField("arScale", &F::arScale)
        .FiniteField("arHeight", &F::arHeight)
        .FiniteField("arOffest", &F::arOffest)
        .FiniteField("arDistance", &F::arDistance)
        .FiniteField("arDoor", &F::arDoor)
        .FiniteField("arLerpDoor", &F::arLerpDoor)
        .FiniteField("arLimitDoor", &F::arLimitDoor)
        .Field("arMaster", &F::arMaster)
        // Opening camera.
        .Field("opCameraPath", &F::opCameraPath)
        .FiniteField("opCameraPoint", &F::opCameraPoint)
        .FiniteField("opCameraRotate", &F::opCameraRotate)
        .Field("opIsCameraTarget", &F::opIsCameraTarget)
        .FiniteField("opCameraTargetPoint", &F::opCameraTargetPoint)
        // Battle statistics.
        .Field("total_ClientSpaceship_InWar", &F::total_ClientSpaceship_InWar)
        .Field("total_OneSelfSpaceship_InWar", &F::total_OneSelfSpaceship_InWar)
        .Field("total_RivalrySpaceship_InWar", &F::total_RivalrySpaceship_InWar)
        .Field("total_SelfNeturalSpaceship_InWar", &F::total_SelfNeturalSpaceship_InWar)
        .Field("total_RivalryNeturalSpaceship_InWar", &F::total_RivalryNeturalSpaceship_InWar)
        .Field("destroyed_ClientSpaceship_InWar", &F::destroyed_ClientSpaceship_InWar)
        .Field("destroyed_OneSelfSpaceship_InWar", &F::destroyed_OneSelfSpaceship_InWar)
        .Field("destroyed_RivalrySpaceship_InWar", &F::destroyed_RivalrySpaceship_InWar)
        .Field("destroyed_SelfNeturalSpaceship_InWar", &F::destroyed_SelfNeturalSpaceship_InWar)
        .Field("destroyed_RivalryNeturalSpaceship_InWar", &F::destroyed_RivalryNeturalSpaceship_InWar)
        .Field("maxTotalDamage", &F::maxTotalDamage)
        .Field("maxClientTotalDamage", &F::maxClientTotalDamage)
        .Field("maxServerTotalDamage", &F::maxServerTotalDamage)
        .Field("retreat_ClientSpaceship_Inwar", &F::retreat_ClientSpaceship_Inwar)
        // Special rules.
        .Property(
            "rageModeBuffData", [](F& self) { return self.rageModeBuffData; },
            [](F& self, RageModeBuffData* data) {
                self.rageModeBuffData = data != nullptr ? Shared(*data, "FightData.rageModeBuffData") : nullptr;
            })
        .Field("isSpecialAttack", &F::isSpecialAttack)
        .Field("specialAttackDesc", &F::specialAttackDesc)
        .Property("specialAttackDatas", ListOf(&F::specialAttackDatas))
        .Field("replayMode", &F::replayMode)
        .FiniteField("debuffProbabilityMax", &F::debuffProbabilityMax)
        .FiniteField("debuffRangeMax", &F::debuffRangeMax)
        .FiniteField("debuffRangeMin", &F::debuffRangeMin)
        .Field("fleetId", &F::fleetId)
        .Field("ddelay", &F::ddelay)
        .Field("isGuide", &F::isGuide)
        .Field("rangeModeId", &F::rangeModeId)
        // Operations and derived values.
        .Method("Reset", &F::Reset)
        .Method("IsAutoFight", &F::IsAutoFight)
        .Method("GetRivalryPlayerExistRandomSeed",
                [](const F& self) { return Held(self.GetRivalryPlayerExistRandomSeed()); })
        .Method("GetPlayer", [](F& self, std::int64_t id) { return Held(self.GetPlayer(id)); })
        .Method("clearPlayers", &F::clearPlayers)
        .Method("checkIndex", &F::checkIndex)
        .Property("isDoubleMode", &F::isDoubleMode)
        .Property("isMultiplayer", &F::isMultiplayer)
        .Property("isSaveMode", &F::isSaveMode)
        .Property("isLevelMode", &F::isLevelMode)
        .Property("totalEnemy", &F::totalEnemy)
        .Property("totalClient", &F::totalClient)
        .Property("realTotalClient", &F::realTotalClient)
        .Property("realTeamTotal", &F::realTeamTotal)
        // A copy: the cache stays the record's own.
        .Property("players", [](F& self) { return self.players(); })
        .Property("totalNeturalHpPercent", &F::totalNeturalHpPercent)
        .Property("totalClientHpPercent", &F::totalClientHpPercent);
}

} // namespace

void InstallBattleLua(lua::State& lua) {
    BindRecords(lua);
    BindPlayer(lua);
    BindFightData(lua);
}

} // namespace vor
