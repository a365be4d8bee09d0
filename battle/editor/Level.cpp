/*
 * Builds the text of a whole level in a fixed order: settings, camera block, three points, ship
 * experience, groups and mission. Everything that can fail is checked first, so a caller gets
 * either a full text or none, never a partial one. Groups and the mission write their own blocks,
 * which are appended to the same string the XML writer fills.
 */
#include "battle/editor/Level.h"

#include <vector>

#include "battle/editor/Group.h"
#include "battle/editor/LevelXml.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor::LevelEditor {
namespace {

// A missing object counts as the origin, so the optional camera points are written as zeros
// instead of stopping the export.
engine::Vector3 PositionOf(const engine::GameObject* go) {
    return go ? go->transform()->position() : engine::Vector3{};
}

engine::Vector3 AnglesOf(const engine::GameObject* go) {
    return go ? go->transform()->eulerAngles() : engine::Vector3{};
}

} // namespace

std::optional<std::string> Level::ToXML() const {
    VOR_HOOK(&Level::ToXML, this);
    const engine::GameObject* begin = beginPoint.get();
    const engine::GameObject* command = commandPoint.get();
    const engine::GameObject* enemyCommand = enemyCommandPoint.get();
    VOR_FAIL_COND_V(begin == nullptr, std::nullopt, "beginPoint is null");
    VOR_FAIL_COND_V(command == nullptr, std::nullopt, "commandPoint is null");
    VOR_FAIL_COND_V(enemyCommand == nullptr, std::nullopt, "enemyCommandPoint is null");
    std::optional<std::string> missionText;
    // The mission is written ahead of time and kept until the end, because its failure must cancel
    // the whole level. A level with no mission set is still written, just without that block.
    if (const Mission* m = mission.get()) {
        missionText = m->ToXML();
        if (!missionText) {
            return std::nullopt; // the mission has said why
        }
    }

    std::string text;
    LevelXml xml(text);
    xml.Tabs(1).Raw("<Scene>").Line();
    xml.Element(2, "BattleName", BattleName)
        .Number(2, "BattleLevel", level)
        .Number(2, "Cost", cost)
        .Element(2, "SceneId", SceneId)
        .Element(2, "MapName", mapId)
        .Number(2, "RangeX", RangeX)
        .Number(2, "RangeY", RangeY)
        .Number(2, "WaitTime", waitTime)
        .Number(2, "TotalTime", totalTime)
        .Number(2, "MaxEnemy", MaxEnemy)
        .Element(2, "FirstBoxId", FirstBoxId)
        .Element(2, "BoxId", boxId)
        .Number(2, "GameMoney", GameMoney)
        .Element(2, "EmenyShip", EmenyShip)
        .Element(2, "MaybeDrop", MaybeDrop)
        .Number(2, "TipsID", TipsID)
        .Number(2, "LoadingID", LoadingID)
        .Element(2, "Dialog", Dialog)
        .Number(2, "Obstacle", obstacle)
        .Flag(2, "Network", isNetworking);

    const engine::GameObject* camera = cameraPoint.get();
    xml.Tabs(2).Raw("<OPCamera>").Line();
    xml.Tabs(3).Raw("<Point").Position(PositionOf(camera)).Raw(" />").Line();
    xml.Tabs(3).Raw("<Rotate").Rotation(AnglesOf(camera)).Raw(" />").Line();
    xml.Flag(3, "IsTarget", isCameraTarget);
    xml.Tabs(3).Raw("<TargetPoint").Position(PositionOf(cameraTargetPoint.get())).Raw(" />").Line();
    xml.Tabs(3).Raw("<Path></Path>").Line();
    xml.Tabs(2).Raw("</OPCamera>").Line();
    // All three points use the same tag with no name, so their order alone tells them apart:
    // begin, command, enemy command.
    for (const engine::GameObject* point : {begin, command, enemyCommand}) {
        xml.Tabs(2).Raw("<Point").Position(PositionOf(point)).Raw(" />").Line();
    }
    xml.Number(2, "ShipExp", ShipExp);

    const std::vector<Group*> groups = GetComponentsInChildren<Group>(true);
    // Two passes put the groups that are not neutral first and keep the found order within each
    // kind. With A neutral and B and C not, the text holds B, C, A. Inactive groups are included.
    for (bool neutral : {false, true}) {
        for (const Group* group : groups) {
            if (group->IsNeutral == neutral) {
                text += group->ToXML();
            }
        }
    }
    if (missionText) {
        text += *missionText;
    }
    // No line feed follows the closing tag, unlike the lines before it, so a caller joining texts
    // has to add one.
    xml.Tabs(1).Raw("</Scene>");
    return text;
}

} // namespace vor::LevelEditor
