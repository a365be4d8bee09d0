#pragma once
// A battle level as the level designers lay it out: its settings, its camera and command
// points, the groups below it and its mission, written as one level-XML text.

#include <cstdint>
#include <optional>
#include <string>

#include "battle/editor/Mission.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"

namespace vor::LevelEditor {

class Level : public engine::MonoBehaviour {
public:
    // The whole level; none (with one error line) without one of the three command points,
    // or when the mission cannot be written.
    std::optional<std::string> ToXML() const;

    std::string SceneId;
    std::string BattleName;
    std::int32_t level = 0;
    std::int32_t cost = 0;
    std::string mapId;
    std::int32_t RangeX = 0;
    std::int32_t RangeY = 0;
    std::int32_t waitTime = 0;
    std::int32_t totalTime = 0;
    std::int32_t MaxEnemy = 0;
    std::string boxId;
    std::string FirstBoxId;
    std::int32_t ShipExp = 0;
    std::int32_t GameMoney = 0;
    std::string EmenyShip;
    std::string MaybeDrop;
    std::int32_t TipsID = 0;
    std::int32_t LoadingID = 0;
    std::string Dialog;
    engine::Ref<Mission> mission;
    engine::Ref<engine::GameObject> beginPoint;
    engine::Ref<engine::GameObject> commandPoint;
    engine::Ref<engine::GameObject> enemyCommandPoint;
    engine::Ref<engine::GameObject> cameraPoint;
    engine::Ref<engine::GameObject> cameraTargetPoint;
    engine::Ref<engine::GameObject> cameraPath;
    bool isCameraTarget = false;
    std::int32_t obstacle = 0;
    bool isNetworking = false;
};

} // namespace vor::LevelEditor
