// What the scene root's selection, load-queue and touch operations do so far: the least the
// battle's phases rely on. Their full forms join with those operations.

#include <algorithm>

#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/core/SpaceshipData.h"
#include "battle/ships/Core.h"
#include "platform/hook/Hook.h"

namespace vor {

void GameManager::FocusSpaceship(Core* core, bool isPlaying, bool isNotice) {
    VOR_HOOK(&GameManager::FocusSpaceship, this, core, isPlaying, isNotice);
    GameProxy::Instance().ReleaseAimingLock(core); // aiming ends when another ship is selected
    m_currentCoreCache = core;
}

void GameManager::FreeSpaceship(Core* core, bool isPlaying) {
    VOR_HOOK(&GameManager::FreeSpaceship, this, core, isPlaying);
    GameProxy::Instance().ReleaseAimingLock(); // and when the selection is freed
    if (core == nullptr || core->IsDead()) {
        m_currentCoreCache = nullptr;
    }
    GameProxy::Instance().NoticeFreeSpaceship(core, isPlaying);
}

// --- the load queue ---

void GameManager::onAddLoadQueue(const std::string& reName, FightResourceType type) {
    VOR_HOOK(&GameManager::onAddLoadQueue, this, reName, type);
    if (!reName.empty()) {
        m_loaderQueue.push_back(loader{reName, type, 1});
    }
}

void GameManager::onCheckSpaceshipResources(SpaceshipData* spData) {
    VOR_HOOK(&GameManager::onCheckSpaceshipResources, this, spData);
    if (spData != nullptr) {
        onAddLoadQueue(spData->model, FightResourceType::Ship);
    }
}

void GameManager::onCheckDeviceResources(DeviceData* device) {
    VOR_HOOK(&GameManager::onCheckDeviceResources, this, device);
}

void GameManager::onCheckSkillResources(const std::string& reName) {
    VOR_HOOK(&GameManager::onCheckSkillResources, this, reName);
    if (!reName.empty()) {
        onAddLoadQueue(reName, FightResourceType::Effect);
        onAddLoadQueue(reName + "_Foe", FightResourceType::Effect);
    }
}

void GameManager::UnLoadSpaceshipResources(SpaceshipData* spData, std::set<std::string>& tempPoolList) {
    VOR_HOOK(&GameManager::UnLoadSpaceshipResources, this, spData, tempPoolList);
    if (spData != nullptr && !spData->model.empty()) {
        tempPoolList.insert(FightResourceFactory::GetResourcePath(spData->model, FightResourceType::Ship));
    }
}

void GameManager::UnLoadDeviceResources(DeviceData* device, std::set<std::string>& tempPoolList) {
    VOR_HOOK(&GameManager::UnLoadDeviceResources, this, device, tempPoolList);
}

void GameManager::UnLoadSkillResources(const std::string& reName, std::set<std::string>& tempPoolList) {
    VOR_HOOK(&GameManager::UnLoadSkillResources, this, reName, tempPoolList);
    if (!reName.empty()) {
        tempPoolList.insert(FightResourceFactory::GetResourcePath(reName, FightResourceType::Effect));
        tempPoolList.insert(FightResourceFactory::GetResourcePath(reName + "_Foe", FightResourceType::Effect));
    }
}

Routine GameManager::onLoadQueueResources(std::int32_t wave) {
    // The loads themselves join with the resource pools: the run drains the queue at once.
    loadingWave = wave;
    m_maxWorkingTaskCount = static_cast<std::int32_t>(m_loaderQueue.size());
    m_loaderQueue.clear();
    m_currentWorkingTaskCounter = m_maxWorkingTaskCount;
    loadFinish = true;
    co_return;
}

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

} // namespace vor
