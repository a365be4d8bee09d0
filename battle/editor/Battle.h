/*
 * Holds an edited battle as plain structs with default values and no logic. Battle owns its start
 * positions and missions by value, and a BattleGroup owns its ships, but the groups are no part of
 * Battle: BattleBehaviour keeps them beside it. Where a record pairs a scene object with a point
 * and angles, the numbers are a copy that BattleBehaviour::onUpdate refreshes from the object.
 */
#pragma once
// The editor's description of a battle: plain records that BattleBehaviour keeps in step
// with its marker objects in the scene.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Vector.h"

namespace vor::LevelEditor {

struct BattlePos {
    // While this is empty, playerPoint and playerRotate keep their last values.
    engine::Ref<engine::GameObject> playerObject;
    engine::Vector3 playerPoint{};
    engine::Vector3 playerRotate{};
    std::int32_t cameraAngle = 0;
};

struct BattleShip {
    std::string shipId;
    engine::Vector3 shipPosition{};
    // Euler angles, not a direction; the same holds for playerRotate and opCameraRotate.
    engine::Vector3 shipRotate{};
    std::int32_t shipAiId = 0;
    double shipProb = 1.0;
    engine::Ref<engine::GameObject> shipObject;
};

struct BattleGroup {
    std::int32_t groupId = 0;
    std::int32_t groupName = 0;
    bool isNeutral = false;
    std::int32_t playingTime = 0;
    std::int32_t overNumber = 0;
    std::string designatedShip;
    engine::Vector3 designatedSpace{};
    float designatedRadius = 0.0f;
    std::int32_t maxCount = 10;
    std::vector<BattleShip> ships;
    engine::Ref<engine::GameObject> groupObject;
    std::int32_t bossId = 0;
    std::int32_t killId = 0;
    std::int32_t waveLessCount = 0;
    std::int32_t buffGroupId = 0;
    std::int32_t buffLevel = 0;
    std::int32_t rageModeBuff = 0;
};

struct BattleMission {
    std::int32_t id = 0;
    // Starts as the text "0", whereas BattleShip::shipId starts empty, so one test for emptiness
    // does not fit both.
    std::string shipId = "0";
    std::vector<engine::Vector3> location;
    std::string description;
    std::int32_t radius = 0;
};

struct Battle {
    std::int32_t battleId = 0;
    std::string battleRName;
    std::string battleName;
    std::string mapName;
    std::int32_t rangeX = 0;
    std::int32_t rangeY = 0;
    std::int32_t waitTime = 0;
    std::int32_t totalTime = 0;
    std::int32_t maxEnemy = 0;
    std::string tipsId;
    std::int32_t loadingId = 0;
    std::int32_t OutLoadingID = 0;
    std::string dialog;
    std::int32_t obstacle = 0;
    bool netWork = false;
    engine::Vector3 opCameraPoint{};
    engine::Vector3 opCameraRotate{};
    bool opCameraIsTarget = false;
    // Only the position of this marker is exchanged with the scene; the camera marker also carries
    // angles.
    engine::Vector3 opCameraTargetPoint{};
    std::string opCameraPath;
    engine::Vector3 rivalryPoint{};
    std::vector<BattleMission> battleMission;
    std::int32_t group = 0;
    std::int32_t exp = 0;
    std::int32_t battleBuffGroup = 0;
    std::int32_t battleBuffLevel = 0;
    bool hideEscape = false;
    std::int32_t commanderExp = 0;
    std::string battleBGM;
    std::int32_t PowerReference = 0;
    std::int32_t PowerReferenceGroupId = 0;
    // BattleBehaviour::onInit does not place these objects; onUpdate reads them back.
    std::vector<BattlePos> battlePos;
    std::string BattleDisplay;
};

} // namespace vor::LevelEditor
