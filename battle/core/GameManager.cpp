/*
 * Builds, loads and tears down one battle's scene root. Awake claims the proxy, creates the
 * managers and the state machine and hooks up the gesture source; Start then launches
 * StartRoutine, which queues resources, waits for the load run and for the managers, and hands
 * over through onLoadingFinish. The battle's data must be bound before that routine resumes from
 * its first frame wait, or the root destroys itself. m_initialized and m_loadFinished record how
 * far the set-up got, and OnDestroy reads them to decide how much to undo. Coroutines run under
 * this object, and those that can be replaced singly keep an integer handle, 0 when the slot is
 * free.
 */
#include "battle/core/GameManager.h"

#include <algorithm>
#include <cmath>

#include "battle/core/ARKitManager.h"
#include "battle/core/EnemyManager.h"
#include "battle/core/FightMissionSystem.h"
#include "battle/core/FightSoundManager.h"
#include "battle/core/GameProxy.h"
#include "battle/core/GameStates.h"
#include "battle/core/NeutralManager.h"
#include "battle/core/ObstacleManager.h"
#include "battle/core/PVPManager.h"
#include "battle/core/PlayerManager.h"
#include "battle/core/SpecialManager.h"
#include "battle/modes/ReplayManager.h"
#include "battle/rules/BattleHost.h"
#include "battle/rules/BattleManager.h"
#include "battle/rules/BufferData.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/FightViewSeams.h"
#include "battle/rules/ObstacleData.h"
#include "battle/rules/Optimize.h"
#include "battle/rules/SupportData.h"
#include "battle/rules/WaveData.h"
#include "battle/units/effects/RageModeManager.h"
#include "battle/units/effects/TalentEffectManager.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/FightRoot.h"
#include "battle/units/ships/OverlapCorrectionManager.h"
#include "battle/units/skills/SkillManager.h"
#include "core/time/HostCoroutineManager.h"
#include "core/util/GameObjectExtensions.h"
#include "net/NetworkHost.h"
#include "net/NetworkProxy.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "resources/facade/ResourcesManager.h"

namespace vor {

namespace {

void ShowCamera(CameraType type, bool show) {
    if (engine::Camera* camera = BattleHost::Camera(type)) {
        camera->gameObject()->SetActive(show);
    }
}

// The ships of every player of a side, in order.
template <class F> void ForEachShipOf(const std::vector<std::shared_ptr<Player>>& players, F&& fn) {
    for (const auto& player : players) {
        if (player == nullptr) {
            continue;
        }
        for (const auto& ship : player->Spaceships()) {
            if (ship != nullptr) {
                fn(ship.get());
            }
        }
    }
}

// Visits the ships of the first `count` waves; a count beyond the list is cut to its size. An
// empty wave entry still uses up its place, so with a count of 1 and a null first wave no ship is
// visited.
template <class F>
void ForEachShipOfWaves(const std::vector<std::shared_ptr<WaveData>>& waves, std::size_t count, F&& fn) {
    for (std::size_t i = 0; i < waves.size() && i < count; ++i) {
        if (waves[i] == nullptr) {
            continue;
        }
        for (const auto& ship : waves[i]->spDatas()) {
            if (ship != nullptr) {
                fn(ship.get());
            }
        }
    }
}

// A support entry may come without a player; it then contributes no ships. The callback gets a raw
// pointer, and ownership stays with the shared pointer in the player's list.
template <class F> void ForEachShipOfSupports(const std::vector<std::shared_ptr<SupportData>>& supports, F&& fn) {
    for (const auto& support : supports) {
        if (support != nullptr && support->player != nullptr) {
            for (const auto& ship : support->player->Spaceships()) {
                if (ship != nullptr) {
                    fn(ship.get());
                }
            }
        }
    }
}

} // namespace

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::Awake() {
    VOR_HOOK(&GameManager::Awake, this);
    s_instance = this;
    ISceneRoot::s_instance = this;
    GameProxy& proxy = GameProxy::Instance();
    if (proxy.IsBinded()) {
        // Another root is bound: this one stays inert.
        gameObject()->SetActive(false);
        // m_initialized is still false here, so Start launches nothing, Update finds no state
        // machine, and OnDestroy leaves right after restoring the engine's time scale, without
        // touching the other root's binding.
        return;
    }
    m_proxy = &proxy;
    ShowShellCameras(false);

    // The battle clock has its own scale, apart from the engine's, which is set at the end of
    // Awake. It begins at 0, standing still, when the network does not report itself healthy.
    FightTime::timeScale = Network::NetworkProxy::Instance().HealthNetwork() ? 1.0f : 0.0f;
    FightTime::SetOffsetTime(0.0f);
    FightTime::timeMultiple = 1.0f;

    // Pool recycling stays off for the length of the battle; OnDestroy turns it back on.
    ResourcesManager::Instance().SetPoolRecycle(false);
    if (BattleHost::Instance().GuideResetTime) {
        BattleHost::Instance().GuideResetTime();
    }

    m_currentGameState = GameState::Initialize;
    m_currentTrans = transform();
    m_currentSceneObject = gameObject();
    m_loadFinished = false;

    // Any of these three lookups may come back empty. The references are therefore tested at each
    // use in this class's set-up and teardown, and a missing one costs its own feature, not the
    // battle.
    m_fightCameraController = gameObject()->GetComponentInChildren<IFightCameraController>(true);
    m_fightEventSystem = gameObject()->GetComponentInChildren<IFightEventSystem>(true);
    m_fightCameraViewer = gameObject()->GetComponentInChildren<IFightCameraViewer>(true);
    m_fightMissionSystem = gameObject()->AddComponent<FightMissionSystem>();
    m_fightSoundManager = gameObject()->AddComponent<FightSoundManager>();

    if (IFightCameraController* ctrl = m_fightCameraController.get()) {
        m_mainCamera = Common::GameObjectExtensions::FindChild<engine::Camera>(ctrl->gameObject(), "Main Camera");
    }
    if (IFightCameraViewer* viewer = m_fightCameraViewer.get()) {
        viewer->SetViewCamera(m_mainCamera.get());
    }
    // The battle brings its own main camera, so a different one that the engine still reports is
    // switched off here. The comparison must come after m_mainCamera has been looked up, or the
    // battle's own camera would be taken for a foreign one.
    engine::Camera* engineMain = engine::Camera::main();
    if (engineMain != nullptr && engineMain != m_mainCamera.get()) {
        engineMain->gameObject()->SetActive(false);
    }

    // Puts a manager in both lists: the raw one that callers are given, and the references that
    // turn empty when the manager is destroyed. The generic parameter keeps the concrete type, so
    // the result fits the typed member it is assigned to.
    auto add = [this](auto* manager) {
        m_battleManagers.push_back(manager);
        m_managerRefs.emplace_back(manager);
        return manager;
    };
    // The order of these calls is the order in which ForEachManager and DelayInit walk the
    // managers, and the order in which the templated GetBattleManager looks for a match. Moving a
    // line changes which manager is initialised first.
    m_replayManager = add(BattleManager::Create<ReplayManager>(this));
    m_skillManager = add(BattleManager::Create<SkillManager>(this));
    m_playerManager = add(BattleManager::Create<PlayerManager>(this));
    m_neutralManager = add(BattleManager::Create<NeutralManager>(this));
    m_obstacleManager = add(BattleManager::Create<ObstacleManager>(this));
    m_enemyManager = add(BattleManager::Create<EnemyManager>(this));
    m_pvpManager = add(BattleManager::Create<PVPManager>(this));
    m_specialManager = add(BattleManager::Create<SpecialManager>(this));
    // The host may supply its own AR manager. If the factory is unset or returns null, the plain
    // one is created, so the slot is filled in either case.
    const auto& createAR = BattleHost::Instance().CreateARKitManager;
    ARKitManager* ar = createAR ? createAR(this) : nullptr;
    m_arKitManager = add(ar != nullptr ? ar : BattleManager::Create<ARKitManager>(this));
    m_talentEffectManager = add(BattleManager::Create<TalentEffectManager>(this));

    // Binding waits until the managers exist, because from here on others can reach this root
    // through the proxy.
    onBindingProxy();

    m_stateMachine = std::make_unique<StateMachine>(this);
    RegisterGameStates(*m_stateMachine);

    onInitFightEventSystem();
    // Set once everything above is in place: it is what lets Start launch the loading and what
    // makes OnDestroy run its full teardown.
    m_initialized = true;
    engine::Time::SetTimeScale(1.0f);
}

void GameManager::Start() {
    VOR_HOOK(&GameManager::Start, this);
    if (m_initialized) {
        HostCoroutineManager::StartCoroutine(this, StartRoutine());
    }
}

void GameManager::Update() {
    VOR_HOOK(&GameManager::Update, this);
    if (m_stateMachine) {
        m_stateMachine->Update();
    }
}

// Undoes the set-up to one of three depths. An inert root restores the engine's time scale and
// leaves; one destroyed while loading goes as far as the m_loadFinished test; one that finished
// loading also resets rage mode, the AR state and the record tween.
void GameManager::OnDestroy() {
    VOR_HOOK(&GameManager::OnDestroy, this);
    engine::Time::SetTimeScale(1.0f);
    if (!m_initialized) {
        return;
    }
    ShowShellCameras(true);
    // Routines are stopped first, so that none resumes on state that is being taken apart below.
    StopAllRoutines();

    FightTime::timeScale = 1.0f;
    FightTime::timeMultiple = 1.0f;
    ResourcesManager::Instance().SetPoolRecycle(true);
    ResourcesManager::Instance().SetPoolRecycleDespawn(false);

    if (FightMissionSystem* missions = m_fightMissionSystem.get()) {
        missions->ResetMission();
        missions->SetEnabled(false);
    }
    FightRoot::OverlapCorrection().Toggle(false);
    FightRoot::OverlapCorrection().Reset();
    FightRoot::AssistRenderer().SetBattleGirdActive(false);

    onUnBindingProxy();

    // The grids hold the two armies by place, so they have to be invalidated together with the
    // lists they were built from.
    m_absoluteAllArmyList.clear();
    m_relativeAllArmyList.clear();
    m_ownArmyList.clear();
    m_enemyArmyList.clear();
    m_ownArmyGrid.Invalidate();
    m_enemyArmyGrid.Invalidate();
    FightTime::SetOffsetTime(0.0f);

    // The mode flags live in the bound data, so this step has to come before m_currentData is
    // cleared.
    if (m_currentData != nullptr) {
        if (m_arKitManager && m_currentData->isARPVEMode) {
            m_arKitManager->Dispose();
        }
        if (m_currentData->isARPVPMode && BattleHost::Instance().ARPVPDispose) {
            BattleHost::Instance().ARPVPDispose();
        }
    }

    onReleaseFightEventSystem();
    // A second stop, for routines that the calls since the first one may have started under this
    // object.
    StopAllRoutines();
    m_currentData = nullptr;
    UnsubscribeReconnectOut();
    // The flag is set when the callback is registered and cleared when it arrives. If it is still
    // set, the host holds a callback for a battle that is ending, and null takes it back.
    if (m_sceneCallbackPending) {
        m_sceneCallbackPending = false;
        if (const auto& setCallBack = Network::NetworkHost::Host().SetCallBack) {
            setCallBack(nullptr);
        }
    }

    // Reached when the battle ends before StartRoutine got to its last step. The host's block is
    // lifted here and the resets below are skipped.
    if (!m_loadFinished) {
        if (const auto& lift = Network::NetworkHost::Host().RemoveBlockToScene) {
            lift();
        }
        return;
    }
    RageModeManager::Instance().Reset();
    Network::NetworkHost::CallMethod("FightHandle", "ResertARState");
    ClearRecordStopDelayTween();
}

// Keeps the pointer without taking ownership: the data has to stay alive until OnDestroy drops it.
void GameManager::BindingData(FightData* gameData) {
    VOR_HOOK(&GameManager::BindingData, this, gameData);
    m_currentData = gameData;
}

void GameManager::onBindingProxy() {
    VOR_HOOK(&GameManager::onBindingProxy, this);
    m_proxy->Binding(this);
}

void GameManager::onUnBindingProxy() {
    VOR_HOOK(&GameManager::onUnBindingProxy, this);
    // Unbinds only while the proxy still points at this root, so a binding that another root has
    // taken since is left alone.
    if (m_proxy != nullptr && m_proxy->Manager() == this) {
        m_proxy->UnBinding();
    }
}

void GameManager::ShowShellCameras(bool show) {
    VOR_HOOK(&GameManager::ShowShellCameras, this, show);
    ShowCamera(CameraType::CT_MainCamera, show);
    ShowCamera(CameraType::CT_BgCamera, show);
}

// Each entry is a pair of object and method, and onReleaseFightEventSystem removes it by building
// the same pair again. A handler added here needs its counterpart there. Without a gesture source
// the battle simply gets no such input.
void GameManager::onInitFightEventSystem() {
    VOR_HOOK(&GameManager::onInitFightEventSystem, this);
    IFightEventSystem* source = m_fightEventSystem.get();
    if (source == nullptr) {
        return;
    }
    source->OnClick.Add({this, &GameManager::onMouseClick});
    source->OnPress.Add({this, &GameManager::onMousePress});
    source->OnDragSpaceshipStart.Add({this, &GameManager::onDragSpaceshipStart});
    source->OnDragSpaceship.Add({this, &GameManager::onDragSpaceship});
    source->OnDragSpaceshipEnd.Add({this, &GameManager::onDragSpaceshipEnd});
    source->OnDragCamera.Add({this, &GameManager::onDragCamera});
    source->OnRoateCamera.Add({this, &GameManager::onRotateCamera});
    source->OnPinchCamera.Add({this, &GameManager::onPinchCamera});
    source->OnDragUIStart.Add({this, &GameManager::onDragUIStart});
    source->OnDragUI.Add({this, &GameManager::onDragUI});
    source->OnDragUIEnd.Add({this, &GameManager::onDragUIEnd});
    source->OnDragMoveUI.Add({this, &GameManager::onDragMoveUI});
    source->OnDragRotateUI.Add({this, &GameManager::onDragRotateUI});
    source->OnChangedState.Add({this, &GameManager::onChangedState});
    source->OnLongPressStart.Add({this, &GameManager::onLongPressStart});
}

// Takes out every handler that onInitFightEventSystem put in; one left behind could be called on a
// destroyed root. The source may itself be gone by now, and then nothing is left to remove.
void GameManager::onReleaseFightEventSystem() {
    VOR_HOOK(&GameManager::onReleaseFightEventSystem, this);
    IFightEventSystem* source = m_fightEventSystem.get();
    if (source == nullptr) {
        return;
    }
    source->OnClick.Remove({this, &GameManager::onMouseClick});
    source->OnPress.Remove({this, &GameManager::onMousePress});
    source->OnDragSpaceshipStart.Remove({this, &GameManager::onDragSpaceshipStart});
    source->OnDragSpaceship.Remove({this, &GameManager::onDragSpaceship});
    source->OnDragSpaceshipEnd.Remove({this, &GameManager::onDragSpaceshipEnd});
    source->OnDragCamera.Remove({this, &GameManager::onDragCamera});
    source->OnRoateCamera.Remove({this, &GameManager::onRotateCamera});
    source->OnPinchCamera.Remove({this, &GameManager::onPinchCamera});
    source->OnDragUIStart.Remove({this, &GameManager::onDragUIStart});
    source->OnDragUI.Remove({this, &GameManager::onDragUI});
    source->OnDragUIEnd.Remove({this, &GameManager::onDragUIEnd});
    source->OnDragMoveUI.Remove({this, &GameManager::onDragMoveUI});
    source->OnDragRotateUI.Remove({this, &GameManager::onDragRotateUI});
    source->OnChangedState.Remove({this, &GameManager::onChangedState});
    source->OnLongPressStart.Remove({this, &GameManager::onLongPressStart});
}

// Lays out the grid, the camera and both sides' formation points. The data is dereferenced without
// a test, so the caller must have checked it, as StartRoutine does. Without a camera controller
// the method ends once the grid is set.
void GameManager::onPrepareLoading() {
    VOR_HOOK(&GameManager::onPrepareLoading, this);
    IAssistRendererManager& assist = FightRoot::AssistRenderer();
    const FightData& data = *m_currentData;
    assist.SetEmBattleActive(false);
    assist.SetEmBattleFoeActive(false);
    assist.BattleGird(data.warRange.x, data.warRange.z);
    assist.SetBattleGirdActive(true);
    IFightCameraController* ctrl = m_fightCameraController.get();
    if (ctrl == nullptr) {
        return;
    }
    // The client's own side gets the camera focus and the own formation point, the other side the
    // foe point. For red the camera is also turned half round, an angle of 30 becoming 210, so
    // that red too looks at the field from its own end.
    if (data.clientBlue) {
        ctrl->SetFocus(data.blueBattlePoint);
        assist.SetEmBattlePoint(data.blueBattlePoint, data.blueRotate);
        assist.SetEmBattleFoePoint(data.redBattlePoint, data.redRotate);
    } else {
        ctrl->SetFocus(data.redBattlePoint);
        ctrl->rotateAngle += 180.0f;
        assist.SetEmBattlePoint(data.redBattlePoint, data.redRotate);
        assist.SetEmBattleFoePoint(data.blueBattlePoint, data.blueRotate);
    }
    // The ground plane is x and z, so the range's z goes into the second component of the flat
    // vector.
    ctrl->SetFocusRange(engine::Vector2{0.0f, 0.0f}, engine::Vector2{data.warRange.x, data.warRange.z});
}

// With isARPVPMode set, the host's ARPVPInit takes over and the proxy's loading request is not
// made. In the other modes the proxy carries on from here.
void GameManager::onLoadingFinish() {
    VOR_HOOK(&GameManager::onLoadingFinish, this);
    if (m_currentData != nullptr && m_currentData->isARPVPMode) {
        if (const auto& init = BattleHost::Instance().ARPVPInit) {
            init(this);
        }
        return;
    }
    GameProxy::Instance().LogicRequestLoadingGame();
}

// Does the loading in steps, with frame waits between them; OnDestroy may end it at any of these
// waits. Missing data destroys the root, and a timeout goes to the Cancel state. m_loadFinished
// becomes true only if the routine gets through to its last step.
Routine GameManager::StartRoutine() {
    m_loadFinished = false;
    co_yield Optimize::endOfFrame();

    // Step 2: the battle's set-up.
    const double startTime = engine::Time::realtimeSinceStartupAsDouble();
    // Measures real time, so a stopped battle clock cannot hold the limit off. Both waits below
    // share one budget: with the default limit of 120 seconds, a load that takes 100 leaves the
    // managers about 20.
    const auto timedOut = [startTime] {
        return engine::Time::realtimeSinceStartupAsDouble() - startTime > static_cast<double>(s_loadingTimeLimit);
    };
    m_gameTimerCache = 1.0f; // the first prepare frame counts a second at once
    m_retreatTimerCache = 0.0f;
    if (m_currentData == nullptr) {
        log::ErrorAt("GameManager.StartRoutine", "m_currentData is null");
        engine::Object::Destroy(gameObject());
        co_return;
    }
    FightData& data = *m_currentData;
    if (IFightCameraController* ctrl = m_fightCameraController.get()) {
        // The angle is set before onPrepareLoading, which adds red's half turn to the controller's
        // rotation. Camera input stays locked until the scene callback below releases it.
        ctrl->SetAngle(data.cameraAngle);
        ctrl->useRotation = ctrl->useMove = ctrl->useZoom = false;
    }
    onPrepareLoading();
    if (const auto& setCallBack = Network::NetworkHost::Host().SetCallBack) {
        // The callback may arrive after the battle is gone, so it holds a reference that can be
        // tested instead of a bare pointer. Rotation then follows the player's setting, while move
        // and zoom are always released.
        engine::Ref<GameManager> self(this);
        m_sceneCallbackPending = true;
        setCallBack([self](engine::GameObject*) {
            GameManager* gm = self.get();
            if (gm == nullptr) {
                return;
            }
            gm->m_sceneCallbackPending = false;
            if (IFightCameraController* ctrl = gm->m_fightCameraController.get()) {
                ctrl->useRotation = FightRuntimes::CameraRotateMode;
                ctrl->useMove = ctrl->useZoom = true;
            }
        });
    }
    m_cameraTargetObject = engine::GameObject::Create("CameraTarget");
    if (data.battleState != BattleState::TVE) {
        // The opening camera path loads alongside the steps below and is not waited for, so its
        // holder may still be empty when step 7 ends. The path is copied into the callback because
        // it is needed for the return to the pool even after this root is gone.
        engine::Ref<GameManager> self(this);
        FightResourceFactory::LoadResourceAsync(
            data.opCameraPath,
            [self, path = data.opCameraPath](engine::GameObject* go) {
                if (GameManager* gm = self.get()) {
                    gm->OnOpenCameraArrived(go);
                } else if (go != nullptr) {
                    // The battle is gone: the path goes back to its pool, not into the scene.
                    FightResourceFactory::UnLoadResource(path, go, FightResourceType::None, eResourceType::Global,
                                                         0.0f);
                }
            },
            FightResourceType::None, eResourceType::Global);
    }
    co_yield Optimize::endOfFrame();

    // Step 3: resource checks.
    const auto queueAndRecord = [this](SpaceshipData* ship) {
        onCheckSpaceshipResources(ship);
        UnLoadSpaceshipResources(ship, preLoadList);
    };
    ForEachShipOf(data.oneSelfDatas, queueAndRecord);
    ForEachShipOfWaves(data.selfNeturalDatas, data.selfNeturalDatas.size(), queueAndRecord);
    ForEachShipOf(data.rivalryDatas, queueAndRecord);
    const std::size_t waves =
        data.isPartialLoadWave ? std::min<std::size_t>(1, data.pveDatas.size()) : data.pveDatas.size();
    // With isPartialLoadWave set, just the first wave is checked now: five waves give min(1, 5) =
    // 1, none give 0. These ships are only queued for loading; unlike the other fleets they are
    // not passed on with preLoadList.
    ForEachShipOfWaves(data.pveDatas, waves, [this](SpaceshipData* ship) { onCheckSpaceshipResources(ship); });
    for (const auto& obstacle : data.obstacleDatas) {
        if (obstacle != nullptr && obstacle->device() != nullptr) {
            onCheckDeviceResources(obstacle->device().get());
            UnLoadDeviceResources(obstacle->device().get(), preLoadList);
        }
    }
    ForEachShipOfSupports(data.rivalrySupportDatas, queueAndRecord);
    ForEachShipOfSupports(data.opponentSupportDatas, queueAndRecord);
    ForEachShipOfSupports(data.friendPlayerDatas, queueAndRecord);
    for (const auto& [id, buff] : data.specialAttackDatas) {
        if (buff == nullptr) {
            continue;
        }
        onCheckSkillResources(buff->effect);
        UnLoadSkillResources(buff->effect, preLoadList);
        // A uavEffect of "0" stands for none, just as an empty one does.
        if (!buff->uavEffect.empty() && buff->uavEffect != "0") {
            onCheckSkillResources(buff->uavEffect);
            UnLoadSkillResources(buff->uavEffect, preLoadList);
        }
    }
    co_yield Optimize::endOfFrame();

    // Step 4: the load run of the start.
    loadFinish = false;
    // The run covers the loaders queued by now, so the checks above must come first. loadFinish is
    // cleared before the start, since clearing it afterwards could wipe out a run that had already
    // finished.
    HostCoroutineManager::StartCoroutine(this, onLoadQueueResources(-1));
    while (!loadFinish) {
        if (timedOut()) {
            log::ErrorAt("GameManager.StartRoutine", "loading timed out");
            // Marked before the state change, so that whatever the Cancel state runs already sees
            // that this was no normal exit.
            m_isNormalExit = false;
            ChangeState(GameState::Cancel);
            co_return;
        }
        co_yield Optimize::endOfFrame();
    }
    co_yield Optimize::endOfFrame();

    // Step 6: the objectives, and Initialize entered without telling anyone.
    InitGame();
    m_stateMachine->ChangeState(GameState::Initialize);
    co_yield Optimize::endOfFrame();

    // Step 7: every manager initialised (all are asked every time).
    for (;;) {
        bool all = true;
        // The call stands to the left of && so that it runs even after another manager has said
        // no; the other way round, short-circuit evaluation would skip it. Managers that were
        // destroyed are passed over and do not hold up the wait.
        ForEachManager([&all](BattleManager& manager) { all = manager.IsInitialized() && all; });
        if (all) {
            break;
        }
        if (timedOut()) {
            log::ErrorAt("GameManager.StartRoutine", "managers not initialised");
            m_isNormalExit = false;
            ChangeState(GameState::Cancel);
            co_return;
        }
        co_yield Optimize::endOfFrame();
    }
    if (engine::GameObject* holder = m_openCameraObject.get()) {
        holder->SetActive(false);
    }
    if (engine::GameObject* view = m_viewCameraObject.get()) {
        view->SetActive(false);
    }
    // This wait counts towards the loading time worked out next, which adds half a second and
    // rounds up: 3.2 seconds give ceil(3.7) = 4, and 3.6 give ceil(4.1) = 5.
    co_yield Optimize::waitForSeconds0_25();

    // Step 8.
    m_loadingTime =
        static_cast<std::int32_t>(std::ceil(engine::Time::realtimeSinceStartupAsDouble() - startTime + 0.5));
    // Set before the hand-over, so that anything onLoadingFinish sets off already finds the battle
    // loaded.
    m_loadFinished = true;
    onLoadingFinish();
    m_maxWorkingTaskCount = 0;
    m_currentWorkingTaskCounter = 0;
}

// Spreads the managers' initialisation over frames, in creation order. The walk goes by index and
// reads the size anew after each wait, so it stays valid if the list changes meanwhile. An emptied
// reference still costs its three frames: ten managers take thirty waits.
Routine GameManager::DelayInit() {
    for (std::size_t i = 0; i < m_managerRefs.size(); ++i) {
        if (BattleManager* manager = m_managerRefs[i].get()) {
            manager->Initialize();
        }
        for (int frame = 0; frame < 3; ++frame) {
            co_yield Optimize::endOfFrame();
        }
    }
}

void GameManager::Restart(int& handle, Routine routine) {
    VOR_HOOK(&GameManager::Restart, this, handle, std::move(routine));
    // The old routine is stopped before its handle is overwritten; otherwise it would run on with
    // nothing left to stop it by.
    StopRoutine(handle);
    handle = HostCoroutineManager::StartCoroutine(this, std::move(routine));
}

// Takes the slot by reference and sets it back to 0, so a second call on the same slot does
// nothing.
void GameManager::StopRoutine(int& handle) {
    VOR_HOOK(&GameManager::StopRoutine, this, handle);
    if (handle != 0) {
        HostCoroutineManager::StopCoroutine(this, handle);
        handle = 0;
    }
}

// Also ends routines whose handle is not kept, such as StartRoutine. The slots are zeroed so that
// a later StopRoutine does not act on a handle that is no longer valid; a new handle member has to
// join this line.
void GameManager::StopAllRoutines() {
    VOR_HOOK(&GameManager::StopAllRoutines, this);
    HostCoroutineManager::StopAllCoroutines(this);
    m_fightTimeScaleRoutine = m_delayRoutine = m_fightTimeRoutine = m_opCameraRoutine = m_endRoutine = 0;
}

} // namespace vor
