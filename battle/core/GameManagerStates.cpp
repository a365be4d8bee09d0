// The battle's state machine: its states, changing state, beginning and ending a battle.

#include "battle/core/ARKitManager.h"
#include "battle/core/FightMissionSystem.h"
#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/core/GameStates.h"
#include "battle/core/SpecialManager.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightMessage.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/FightViewSeams.h"
#include "battle/units/ships/FightRoot.h"
#include "core/time/HostCoroutineManager.h"
#include "net/NetworkDefine.h"
#include "net/NetworkHost.h"
#include "platform/events/EventBus.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "resources/facade/ResourcesManager.h"

namespace vor {

// --- the seven states ---

void GameInitializeState::Enter(GameManager* mgr) {
    VOR_HOOK(&GameInitializeState::Enter, this, mgr);
    HostCoroutineManager::StartCoroutine(mgr, mgr->DelayInit());
}

void GameInitializeState::Execute(GameManager* mgr) {
    VOR_HOOK(&GameInitializeState::Execute, this, mgr);
    mgr->CheckFightResult();
}

void GameAnimationState::Enter(GameManager* mgr) {
    VOR_HOOK(&GameAnimationState::Enter, this, mgr);
    // The state object is registered once and may be entered more than once, so both fields are
    // set on each entry; a timer left over would end the next animation early.
    animationTime = mgr->BeginAnimation();
    timer = 0.0f;
}

void GameAnimationState::Execute(GameManager* mgr) {
    VOR_HOOK(&GameAnimationState::Execute, this, mgr);
    timer += FightTime::deltaTime();
    // The test is strict: with a length of 3 seconds and steps of 0.5 the sum reaches 3.0 without
    // ending, and EndAnimation comes at 3.5. The timer keeps running, so EndAnimation is called on
    // each further Execute until the state is left.
    if (timer > animationTime) {
        mgr->EndAnimation();
    }
}

void GameDramaState::Enter(GameManager* mgr) {
    VOR_HOOK(&GameDramaState::Enter, this, mgr);
    mgr->BeginDrama();
}

void GameDramaState::Execute(GameManager* mgr) {
    VOR_HOOK(&GameDramaState::Execute, this, mgr);
    if (mgr->CheckDramaFinish()) {
        mgr->EndDrama();
    }
}

void GamePrepareState::Enter(GameManager* mgr) {
    VOR_HOOK(&GamePrepareState::Enter, this, mgr);
    // The managers are prepared before BeginPrepare runs, so it can count on their setup.
    mgr->ForEachManager([](BattleManager& manager) { manager.Prepare(); });
    mgr->BeginPrepare();
}

void GamePrepareState::Execute(GameManager* mgr) {
    VOR_HOOK(&GamePrepareState::Execute, this, mgr);
    mgr->Preparing();
    mgr->CheckFightResult();
}

void GamePrepareState::Exit(GameManager* mgr) {
    VOR_HOOK(&GamePrepareState::Exit, this, mgr);
    mgr->EndPrepare();
}

void GamePlayingState::Enter(GameManager* mgr) {
    VOR_HOOK(&GamePlayingState::Enter, this, mgr);
    // The managers begin between the two halves: BeginPlaying runs before ForEachManager starts
    // them, BeginPlayingAfter once it has been through them.
    mgr->BeginPlaying();
    mgr->ForEachManager([](BattleManager& manager) { manager.BeginBattle(); });
    mgr->BeginPlayingAfter();
    ResourcesManager::Instance().SetPoolRecycleDespawn(true);
}

void GamePlayingState::Execute(GameManager* mgr) {
    VOR_HOOK(&GamePlayingState::Execute, this, mgr);
    mgr->Playing();
    mgr->CheckFightResult();
}

void GamePlayingState::Exit(GameManager* mgr) {
    VOR_HOOK(&GamePlayingState::Exit, this, mgr);
    mgr->EndPlaying();
}

void GameRetreatState::Enter(GameManager* mgr) {
    VOR_HOOK(&GameRetreatState::Enter, this, mgr);
    mgr->ForEachManager([](BattleManager& manager) { manager.RetreatBattle(); });
    mgr->BeginRetreat();
}

void GameRetreatState::Execute(GameManager* mgr) {
    VOR_HOOK(&GameRetreatState::Execute, this, mgr);
    mgr->Retreating();
}

void GameRetreatState::Exit(GameManager* mgr) {
    VOR_HOOK(&GameRetreatState::Exit, this, mgr);
    mgr->EndRetreat();
}

void GameCancelState::Enter(GameManager* mgr) {
    VOR_HOOK(&GameCancelState::Enter, this, mgr);
    // A record-mode delay still pending would enter Cancel a second time.
    mgr->ClearRecordStopDelayTween();
    mgr->ForEachManager([](BattleManager& manager) { manager.EndBattle(); });
    mgr->CancelGame();
}

void RegisterGameStates(GameManager::StateMachine& machine) {
    // The braced list is evaluated left to right, so the registrations run in this order before
    // the loop looks at the results. A null result is taken as a duplicate and only logged.
    for (const auto* registered : {machine.RegisterState(std::make_unique<GameInitializeState>()),
                                   machine.RegisterState(std::make_unique<GamePlayingState>()),
                                   machine.RegisterState(std::make_unique<GamePrepareState>()),
                                   machine.RegisterState(std::make_unique<GameRetreatState>()),
                                   machine.RegisterState(std::make_unique<GameCancelState>()),
                                   machine.RegisterState(std::make_unique<GameAnimationState>()),
                                   machine.RegisterState(std::make_unique<GameDramaState>())}) {
        if (registered == nullptr) {
            log::ErrorAt("GameManager.RegisterGameStates", "a battle state is registered twice");
        }
    }
}

// --- changing state ---

void GameManager::ChangeState(GameState state) {
    VOR_HOOK(&GameManager::ChangeState, this, state);
    VOR_FAIL_NULL(m_stateMachine);
    // Entering Cancel again could run CancelGame twice, with its notices and end camera;
    // OnMissionCompleted and OnApplicationReconnectOut can both ask for it in one battle.
    if (state == GameState::Cancel && m_stateMachine->IsInState(GameState::Cancel)) {
        return; // the battle is already ending
    }
    // A value with no state object (LoadingOver) leaves the machine as it is; the value is
    // still recorded, told to the scripts and broadcast.
    m_stateMachine->ChangeState(state);
    // Set only once the machine call has returned, so state code run inside that call still finds
    // the earlier value here, while the scripts and listeners told below find the new one.
    m_currentGameState = state;
    const std::string_view name = GameStateName(state);
    // A state without a name goes to the scripts as its number, so an unnamed value of 9 is sent
    // as "9".
    const std::string scriptName =
        name.empty() ? std::to_string(static_cast<std::int32_t>(state)) : std::string(name);
    Network::NetworkHost::CallMethod("FightHandle", "ChangeState", {lua::Value(scriptName)});
    GameProxy::Instance().Broadcast(FIGHT_MESSAGE::LOGIC_GAME_STATE, state);
}

// Asks the machine, not m_currentGameState; the two differ after a value that has no state object.
bool GameManager::IsInState(GameState state) const {
    VOR_HOOK(&GameManager::IsInState, this, state);
    return m_stateMachine != nullptr && m_stateMachine->IsInState(state);
}

bool GameManager::IsInLogicState(LogicState state) const {
    VOR_HOOK(&GameManager::IsInLogicState, this, state);
    return m_currentData != nullptr && m_currentData->logicState == state;
}

void GameManager::CheckFightResult() {
    VOR_HOOK(&GameManager::CheckFightResult, this);
    ForEachManager([](BattleManager& manager) { manager.CheckBattle(); });
}

// --- beginning ---

void GameManager::InitGame() {
    VOR_HOOK(&GameManager::InitGame, this);
    // The mission system is enabled and reset before InitMission hands it this battle's mission.
    // The callback holds a reference instead of a bare this, so a completion that arrives after
    // the manager is gone does nothing. m_currentData must already be set here.
    if (FightMissionSystem* missions = m_fightMissionSystem.get()) {
        missions->SetEnabled(true);
        missions->ResetMission();
        engine::Ref<GameManager> self(this);
        missions->InitMission(&m_currentData->mission, this, [self] {
            if (GameManager* gm = self.get()) {
                gm->OnMissionCompleted();
            }
        });
    }
    if (SpecialManager* special = m_specialManager.get()) {
        special->SetConverge(m_currentData->convergeMode);
    }
    GameProxy::Instance().NoticeInitGame();
}

void GameManager::BeginGame() {
    VOR_HOOK(&GameManager::BeginGame, this);
    VOR_FAIL_NULL(m_currentData);
    if (FightMissionSystem* missions = m_fightMissionSystem.get()) {
        missions->StartMission();
    }
    if (const auto& lift = Network::NetworkHost::Host().RemoveBlockToScene) {
        lift();
    }
    // The logic state in the data picks the opening state: Initialize starts with the animation,
    // while Prepare and Playing go straight to their own state. With other values the machine
    // stays as it is.
    switch (m_currentData->logicState) {
    case LogicState::Initialize:
        ChangeState(GameState::Animation);
        break;
    case LogicState::Prepare:
        ChangeState(GameState::Prepare);
        break;
    case LogicState::Playing:
        ChangeState(GameState::Playing);
        break;
    default:
        break;
    }
    if (m_currentData != nullptr && m_currentData->isARPVEMode && m_arKitManager) {
        m_arKitManager->onShowThrounghDoor(true);
    }
    SubscribeReconnectOut();
}

// --- ending ---

void GameManager::OnMissionCompleted() {
    VOR_HOOK(&GameManager::OnMissionCompleted, this);
    // Outside record mode the battle is cancelled at once. In record mode the cancel waits one
    // second, and an earlier delay is cleared first so that two completions leave one pending
    // call, not two.
    if (!IsRecordMode()) {
        ChangeState(GameState::Cancel);
        return;
    }
    ClearRecordStopDelayTween();
    engine::Ref<GameManager> self(this);
    m_recordStopDelayTween = tween::DOVirtual::DelayedCall(
        1.0f,
        [self] {
            if (GameManager* gm = self.get()) {
                gm->ChangeState(GameState::Cancel);
            }
        },
        true);
}

// Entering Cancel calls this in every mode, so it also runs when no delay was started. The empty
// handle keeps the killed tween from being used again.
void GameManager::ClearRecordStopDelayTween() {
    VOR_HOOK(&GameManager::ClearRecordStopDelayTween, this);
    m_recordStopDelayTween.Kill();
    m_recordStopDelayTween = tween::Tween{};
}

void GameManager::EndGame() {
    VOR_HOOK(&GameManager::EndGame, this);
    VOR_FAIL_NULL(m_currentData);
    m_isNormalExit = false;
    FightMissionSystem* missions = m_fightMissionSystem.get();
    switch (m_currentData->logicState) {
    case LogicState::Initialize:
    case LogicState::Animation:
    case LogicState::Drama:
    case LogicState::Prepare:
        if (missions != nullptr) {
            missions->InterruptMission(false);
        }
        FightRoot::AssistRenderer().SetEmBattleActive(false);
        FightRoot::AssistRenderer().SetEmBattleFoeActive(false);
        break;
    case LogicState::Playing:
        // TVE skips the retreat; its mission is interrupted as in the earlier phases.
        if (m_currentData->battleState != BattleState::TVE) {
            ChangeState(GameState::Retreat);
        } else if (missions != nullptr) {
            missions->InterruptMission(false);
        }
        break;
    default:
        break;
    }
}

// Goes straight to Cancel without a retreat. The flags are set first because CancelGame's camera
// callback reads m_isNormalExit for its notice, and that callback may run during ChangeState.
void GameManager::OnApplicationReconnectOut() {
    VOR_HOOK(&GameManager::OnApplicationReconnectOut, this);
    m_isApplicationReconnectOut = true;
    if (GameProxy::Instance().getBattleState() == BattleState::VVV) {
        m_isNormalExit = false;
    }
    ChangeState(GameState::Cancel);
}

void GameManager::SubscribeReconnectOut() {
    VOR_HOOK(&GameManager::SubscribeReconnectOut, this);
    if (m_reconnectOutSubscribed) {
        return;
    }
    // Through a reference, so the bus never calls a root that is gone.
    engine::Ref<GameManager> self(this);
    // The delegate is kept in a member because UnsubscribeReconnectOut has to hand it back to the
    // bus to remove it. The flag keeps a repeated BeginGame from adding a second listener.
    m_reconnectOutHandler = events::Delegate<>::From(this, [self] {
        if (GameManager* gm = self.get()) {
            gm->OnApplicationReconnectOut();
        }
    });
    events::EventBus::Instance().AddListener<>(Network::NetworkDefine::APPLICATION_RECONNECT_OUT,
                                               m_reconnectOutHandler);
    m_reconnectOutSubscribed = true;
}

void GameManager::UnsubscribeReconnectOut() {
    VOR_HOOK(&GameManager::UnsubscribeReconnectOut, this);
    if (!m_reconnectOutSubscribed) {
        return;
    }
    events::EventBus::Instance().RemoveListener<>(Network::NetworkDefine::APPLICATION_RECONNECT_OUT,
                                                  m_reconnectOutHandler);
    m_reconnectOutSubscribed = false;
}

void GameManager::CancelGame() {
    VOR_HOOK(&GameManager::CancelGame, this);
    DeActiveViewCamera();
    GameProxy::Instance().NoticeBeforeCancelGame();
    FightRoot::AssistRenderer().SetBattleGirdActive(false);
    // Restored before the early returns, so a battle ended at another speed does not leave its
    // scale behind.
    FightTime::timeScale = 1.0f;
    if (m_currentData == nullptr) {
        return;
    }
    FightMissionSystem* missions = m_fightMissionSystem.get();
    // TVE ends here: the mission is reset and the host's Pop is called, with no end camera and no
    // after-cancel notice.
    if (m_currentData->battleState == BattleState::TVE) {
        if (missions != nullptr) {
            missions->ResetMission();
            missions->SetEnabled(false);
        }
        if (const auto& pop = Network::NetworkHost::Host().Pop) {
            pop("", true);
        }
        return;
    }
    m_currentData->logicState = LogicState::Finish;
    FreeSpaceship(nullptr, true);
    FightRoot::AssistRenderer().DisplayActiving(false, nullptr);
    FightRoot::AssistRenderer().DisplaySighting(false, nullptr, nullptr);
    FightRoot::PathRenderer().HideAll();

    // Fallback values: with no mission system the end point call is skipped, needEnd is false and
    // the camera gets the origin with a radius of 50.
    engine::Vector3 point{0.0f, 0.0f, 0.0f};
    float radius = 50.0f;
    const bool needEnd = missions != nullptr && missions->GetMissionEndPoint(point, radius);
    // Player control of the camera is switched off before the end camera starts, so that input
    // does not work against it.
    if (IFightCameraController* ctrl = m_fightCameraController.get()) {
        ctrl->useMove = ctrl->useRotation = ctrl->useZoom = false;
    }
    engine::Ref<GameManager> self(this);
    ActiveEndCamera(needEnd, radius, point, [self] {
        GameManager* gm = self.get();
        if (gm == nullptr) {
            return;
        }
        FightMissionSystem* m = gm->m_fightMissionSystem.get();
        // A mission marked both successful and failed gives false, as does a missing mission
        // system. The result is read before ResetMission clears the mission.
        const bool result = m != nullptr && m->IsSuccess() && !m->IsFailure();
        GameProxy::Instance().NoticeAfterCancelGame(result, gm->m_isNormalExit);
        if (m != nullptr) {
            m->ResetMission();
        }
    });
    // Only disabled here, not reset: the end camera's callback may come later and still needs the
    // outcome.
    if (missions != nullptr) {
        missions->SetEnabled(false);
    }
    UnsubscribeReconnectOut();
}

} // namespace vor
