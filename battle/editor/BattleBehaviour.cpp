/*
 * Carries positions and angles between a battle record and its scene markers, in one direction per
 * method. onInit has to run before the first onUpdate for a new record, or the markers' old places
 * would overwrite the record. Without a battle both methods do nothing, and an empty marker
 * reference skips just its own values.
 */
#include "battle/editor/BattleBehaviour.h"

#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"

namespace vor::LevelEditor {
namespace {

void MoveTo(const engine::Ref<engine::GameObject>& marker, engine::Vector3 position) {
    if (engine::GameObject* go = marker.get()) {
        go->transform()->SetPosition(position);
    }
}

// A null angles pointer means that the record keeps no rotation for this marker.
void CopyBack(const engine::Ref<engine::GameObject>& marker, engine::Vector3& position, engine::Vector3* angles) {
    if (const engine::GameObject* go = marker.get()) {
        position = go->transform()->position();
        if (angles != nullptr) {
            *angles = go->transform()->eulerAngles();
        }
    }
}

} // namespace

void BattleBehaviour::onInit() {
    VOR_HOOK(&BattleBehaviour::onInit, this);
    if (!battle) {
        return;
    }
    // Groups present before this call are lost, so they have to be filled in after onInit.
    battleGroups.clear();
    MoveTo(rivalryPoint, battle->rivalryPoint);
    MoveTo(cameraPoint, battle->opCameraPoint);
    // MoveTo sets the position alone, so the camera's angles need their own step.
    if (engine::GameObject* camera = cameraPoint.get()) {
        camera->transform()->SetEulerAngles(battle->opCameraRotate);
    }
    MoveTo(cameraTargetPoint, battle->opCameraTargetPoint);
}

void BattleBehaviour::onUpdate() {
    VOR_HOOK(&BattleBehaviour::onUpdate, this);
    if (!battle) {
        return;
    }
    CopyBack(rivalryPoint, battle->rivalryPoint, nullptr);
    CopyBack(cameraPoint, battle->opCameraPoint, &battle->opCameraRotate);
    CopyBack(cameraTargetPoint, battle->opCameraTargetPoint, nullptr);
    for (BattlePos& pos : battle->battlePos) {
        CopyBack(pos.playerObject, pos.playerPoint, &pos.playerRotate);
    }
    for (BattleGroup& group : battleGroups) {
        for (BattleShip& ship : group.ships) {
            CopyBack(ship.shipObject, ship.shipPosition, &ship.shipRotate);
        }
    }
}

} // namespace vor::LevelEditor
