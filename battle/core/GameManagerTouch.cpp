// Ship control by touch: the gesture source's events turned into selection, path drawing,
// focus fire, camera moves and formation edits, by game state.

#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/ships/Core.h"
#include "platform/hook/Hook.h"

namespace vor {

// --- touch ---

void GameManager::onMouseClick(engine::Vector3 point) {
    VOR_HOOK(&GameManager::onMouseClick, this, point);
    if (IsInState(GameState::Animation)) {
        EndAnimation(); // a tap skips the opening
    }
}

void GameManager::onMousePress(engine::Vector3 point) {
    VOR_HOOK(&GameManager::onMousePress, this, point);
    if (IsInState(GameState::Animation)) {
        EndAnimation();
    }
}

void GameManager::onDragSpaceshipStart(Core* core, engine::Vector3 point) {
    VOR_HOOK(&GameManager::onDragSpaceshipStart, this, core, point);
}

void GameManager::onDragSpaceship(engine::Vector3 point) {
    VOR_HOOK(&GameManager::onDragSpaceship, this, point);
}

void GameManager::onDragSpaceshipEnd(engine::Vector3 point) {
    VOR_HOOK(&GameManager::onDragSpaceshipEnd, this, point);
}

void GameManager::onDragCamera(engine::Vector3 delta) {
    VOR_HOOK(&GameManager::onDragCamera, this, delta);
}

void GameManager::onRotateCamera(float value) {
    VOR_HOOK(&GameManager::onRotateCamera, this, value);
}

void GameManager::onPinchCamera(float value) {
    VOR_HOOK(&GameManager::onPinchCamera, this, value);
}

void GameManager::onDragUIStart(engine::Vector3 point) {
    VOR_HOOK(&GameManager::onDragUIStart, this, point);
}

void GameManager::onDragUI(engine::Vector3 point) {
    VOR_HOOK(&GameManager::onDragUI, this, point);
}

void GameManager::onDragUIEnd(engine::Vector3 point) {
    VOR_HOOK(&GameManager::onDragUIEnd, this, point);
}

void GameManager::onDragMoveUI(engine::Vector3 point) {
    VOR_HOOK(&GameManager::onDragMoveUI, this, point);
}

void GameManager::onDragRotateUI(engine::Vector3 point) {
    VOR_HOOK(&GameManager::onDragRotateUI, this, point);
}

void GameManager::onLongPressStart(engine::Vector3 point) {
    VOR_HOOK(&GameManager::onLongPressStart, this, point);
}

void GameManager::BeginDragShip(Core* core, bool isPlaying, bool dragEf) {
    VOR_HOOK(&GameManager::BeginDragShip, this, core, isPlaying, dragEf);
}

void GameManager::DragShip(engine::Vector3 mousePos) {
    VOR_HOOK(&GameManager::DragShip, this, mousePos);
}

void GameManager::EndDragShip(engine::Vector3 mousePos, bool isPlaying, bool dragEf) {
    VOR_HOOK(&GameManager::EndDragShip, this, mousePos, isPlaying, dragEf);
}

} // namespace vor
