// The façade's requests of the battle's start and of the view camera, and the selection
// notices the phases send.

#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/modes/IProcesser.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightMessage.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/TagUtility.h"
#include "battle/units/ships/Core.h"
#include "net/NetworkProxy.h"
#include "platform/hook/Hook.h"

namespace vor {

// Takes the battle from loaded to playing and passes selection changes to the screen. Loading's
// end leads to LogicRequestBeginGame, and the player's start to LogicRequestStartGame. At both
// steps the processer is asked first and can hold the battle back by answering true; without a
// processer the battle goes straight on. After loading, a hold counts only while the network is
// healthy.
void GameProxy::LogicRequestLoadingGame() {
    VOR_HOOK(&GameProxy::LogicRequestLoadingGame, this);
    const bool waits = m_currentProcesser && m_currentProcesser->RequestLoadingEnd();
    if (!waits || !Network::NetworkProxy::Instance().HealthNetwork()) {
        LogicRequestBeginGame();
    }
}

void GameProxy::LogicRequestBeginGame() {
    VOR_HOOK(&GameProxy::LogicRequestBeginGame, this);
    GameManager* gm = m_currentManager.get();
    if (gm == nullptr) {
        return;
    }
    // The camera callbacks are installed before BeginGame so that no camera change during the
    // start is missed. They capture the façade, which must outlive their use.
    gm->SetViewCameraAction(
        [this](bool state) { Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_TRANSLATE_CAMERA, state); },
        [this](bool state, bool uiState) { Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_ACTIVE_VIEWCAMERA, state, uiState); });
    gm->BeginGame();
}

void GameProxy::UIReqeustBeginGame() {
    VOR_HOOK(&GameProxy::UIReqeustBeginGame, this);
    if (GameManager* gm = m_currentManager.get()) {
        // Readiness is recorded before the processer is asked, so it holds even when the start has
        // to wait.
        gm->SetAlreadyPrepared();
    }
    const bool waits = m_currentProcesser && m_currentProcesser->RequestStartBattle();
    if (!waits) {
        LogicRequestStartGame();
    }
}

void GameProxy::LogicRequestStartGame() {
    VOR_HOOK(&GameProxy::LogicRequestStartGame, this);
    GameManager* gm = m_currentManager.get();
    // A repeated start request must not enter Playing a second time.
    if (gm != nullptr && !gm->IsInState(GameState::Playing)) {
        gm->ChangeState(GameState::Playing);
    }
}

void GameProxy::LogicRequestDragShipSlowDownTime(bool result) {
    VOR_HOOK(&GameProxy::LogicRequestDragShipSlowDownTime, this, result);
    GameManager* gm = m_currentManager.get();
    if (gm == nullptr) {
        return;
    }
    // A paused battle stays at 0 whatever the drag does; otherwise a drag runs at a quarter speed
    // and its end sets 1.
    gm->SetFightTimeScale(FightTime::timeScale == 0.0f ? 0.0f : (result ? 0.25f : 1.0f));
    Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_OPERATE_DRAG_SLOWDOWN_SPACESHIP, result);
}

void GameProxy::LogicRequestDeActiveViewCamera() {
    VOR_HOOK(&GameProxy::LogicRequestDeActiveViewCamera, this);
    if (GameManager* gm = m_currentManager.get()) {
        gm->DeActiveViewCamera();
    }
}

void GameProxy::NoticeFreeSpaceship(Core* core, bool notice) {
    VOR_HOOK(&GameProxy::NoticeFreeSpaceship, this, core, notice);
    // Null means release whatever is selected; a living ship keeps its selection.
    if (notice && (core == nullptr || core->IsDead())) {
        Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_RELEASE_SPACESHIP);
    }
}

void GameProxy::NoticeFocusSpaceship(Core* core, bool notice) {
    VOR_HOOK(&GameProxy::NoticeFocusSpaceship, this, core, notice);
    if (core == nullptr || !notice || core->IsDead()) {
        return;
    }
    Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_SELECTED_SPACESHIP, TagUtility::IsClient(core->gameObject()), core);
}

} // namespace vor
