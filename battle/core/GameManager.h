#pragma once
// The battle scene's root: one per battle. It binds to the façade, owns the ten battle
// managers, the objectives and the battle's state machine, loads the battle, carries it
// through its phases to the end, and is the one object through which ships, skills, effects
// and the battle modes reach battle-wide services.
//
// Sources by concern: GameManager.cpp (creation, start routine, destruction),
// GameManagerStates.cpp (the state machine, beginning and ending a battle),
// GameManagerCameras.cpp (cameras, time scale, delayed actions, queries),
// GameManagerPhases.cpp (the phase handlers), GameManagerFleet.cpp (spawning, army lists,
// side counters), GameManagerWaves.cpp (waves, falling stones), GameManagerRouting.cpp (combat
// routing), GameManagerQueries.cpp (the objectives' and army queries), GameManagerLoad.cpp and
// GameManagerLoadRuns.cpp (resource checks, path walks, load runs), GameManagerTouch.cpp (touch
// control), GameManagerTalents.cpp (talent links), GameManagerLeast.cpp (what is left so far).

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/rules/BattleManager.h"
#include "battle/rules/CoreList.h"
#include "battle/rules/FightResourceFactory.h"
#include "battle/rules/GameState.h"
#include "battle/rules/IDynamicManager.h"
#include "battle/rules/IGameManager.h"
#include "battle/rules/IManager.h"
#include "battle/rules/ISceneRoot.h"
#include "battle/rules/SkillIndexQueue.h"
#include "battle/units/ships/ArmyGrid.h"
#include "battle/units/ships/FSMStateMachine.h"
#include "core/time/Routine.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Vector.h"
#include "platform/engine/physics/Physics.h"
#include "platform/events/Delegate.h"
#include "platform/tween/DOVirtual.h"

namespace vor {

class AbstractSkill;
class ARKitManager;
class BaseEffect;
enum class BuffAction : std::int32_t;
enum class AiType : std::int32_t;
enum class SeedType;
class BattleManager;
class Core;
class ShipCore;
class BaseCore;
class DeviceData;
class EnemyManager;
class IFightCameraController;
class IFightCameraViewer;
class FightData;
class IFightEventSystem;
class FightMissionSystem;
class FightSoundManager;
class GameProxy;
class NeutralManager;
class ObstacleManager;
class PlayerManager;
class PVPManager;
class ReplayManager;
class SkillData;
class SkillManager;
class SpaceshipData;
class SpecialManager;
class SupportData;
class Player;
class UAVCore;
class WaveData;
class TalentEffectManager;
enum class TalentEffectType : std::int32_t;
enum class BattleState : std::int32_t;
enum class LogicState : std::int32_t;
enum class OperateState : std::int32_t;
namespace engine {
class Camera;
class CameraPath;
class Transform;
} // namespace engine

class GameManager : public ISceneRoot {
public:
    using StateMachine = Logic::Fight::FSM::FSMStateMachine<GameManager*, GameState>;
    using Action = std::function<void()>;

    // A pending resource load.
    struct loader {
        std::string name;
        FightResourceType type = FightResourceType::None;
        std::int32_t count = 0;
    };

    GameManager();
    ~GameManager() override;

    // The root created last; nullptr once its scene object is gone.
    static GameManager* Instance() { return s_instance.get(); }

    // --- units ---
    // Shows or hides the aiming hint of a tactic device: nothing for an empty or dead ship
    // or a device that is not one of its tactics; marks the ship while a lock time runs.
    void HintSkill(bool show, Core* core, DeviceData* deviceData) override;
    void ReleaseSkill(Core* core, DeviceData* deviceData) override;
    void PlaySound(engine::GameObject* go) override;
    // The skill objects' routes into the battle (GameManagerSkillRouting.cpp).
    bool DamageSpaceship(Core* core, engine::Collider* collider, AbstractSkill* skill, float distance,
                         engine::Vector3 point) override;
    bool DamageDefender(Core* core, engine::Collider* collider, AbstractSkill* skill, float distance,
                        engine::Vector3 point) override;
    bool DamageUav(UAVCore* drone, AbstractSkill* skill, float distance) override;
    bool DamageSkill(AbstractSkill* other, engine::Collider* collider, AbstractSkill* skill, float distance,
                     engine::Vector3 point) override;
    void AddSkill(AbstractSkill* skill) override;
    void RemoveSkill(AbstractSkill* skill) override;

    // --- binding, state machine, begin and end ---
    virtual void BindingData(FightData* gameData);
    FightData* theFightData() const override { return m_currentData; }
    FightData* Data() const override { return m_currentData; }
    engine::Transform* CacheTransform() const { return m_currentTrans.get(); }
    engine::Camera* MainCamera() const;
    bool IsApplicationReconnectOut() const override { return m_isApplicationReconnectOut; }
    void SetIsApplicationReconnectOut(bool value) { m_isApplicationReconnectOut = value; }
    // The managers in creation order: the list itself, not a copy.
    const std::vector<BattleManager*>& GetBattleManager() const { return m_battleManagers; }
    template <class T> T* GetBattleManager() const {
        for (BattleManager* m : m_battleManagers) {
            if (T* found = dynamic_cast<T*>(m)) {
                return found;
            }
        }
        return nullptr;
    }
    // Every manager that still exists, in creation order.
    template <class F> void ForEachManager(F&& fn) {
        for (std::size_t i = 0; i < m_managerRefs.size(); ++i) {
            if (BattleManager* manager = m_managerRefs[i].get()) {
                fn(*manager);
            }
        }
    }
    // A value without a registered state (LoadingOver) is refused: nothing changes, nothing
    // is told.
    void ChangeState(GameState state);
    bool IsInState(GameState state) const override;
    bool IsInLogicState(LogicState state) const;
    GameState CurrentGameState() const override { return m_currentGameState; }
    const StateMachine* GetStateMachine() const { return m_stateMachine.get(); }
    void CheckFightResult();
    void InitGame();
    void BeginGame();
    void EndGame();
    void CancelGame();
    void OnApplicationReconnectOut();
    // Seconds of real time the start routine waits for loads and managers.
    static float LoadingTimeLimit() { return s_loadingTimeLimit; }
    static void SetLoadingTimeLimit(float seconds) { s_loadingTimeLimit = seconds; }

    // --- cameras ---
    float GetAnimatorTime(engine::CameraPath* path, float speed) const;
    float GetOpenCameraTime() const;
    void ActiveOpenCamera(float delayTime, engine::Vector3 opPoint, engine::Vector3 opRotate, bool opIsTarget,
                          engine::Vector3 opTargetPoint);
    void DeActiveOpenCamera(float delayTime);
    void SetViewCameraAction(std::function<void(bool)> before, std::function<void(bool, bool)> after);
    void ActiveViewCamera(engine::Transform* trans, bool enableFind, bool uiState);
    void ChangeViewCamera(engine::Transform* trans);
    bool UpdateViewCamera();
    void DeActiveViewCamera();
    void ActiveEndCamera(bool needEnd, float radius, engine::Vector3 pos, Action callback);
    IFightCameraController* GetCameraController() const;
    // The battle camera controller, as the façade asks for it.
    virtual IFightCameraController* GetCameraCtrl() const { return GetCameraController(); }
    // The chooser of the next ship the view shows.
    engine::Transform* ChooseViewTransform(engine::Transform* shown);

    // --- time, delay and input ---
    // Answers the battle time scale before the call.
    float SetFightTimeScale(float scale);
    // The timed callback: `callback` after `time` seconds; the battle clock is untouched.
    void SetFightTimeScale(float time, Action callback);
    void DelayAction(float delayTime, Action callback);
    std::int32_t GetLoadingTime() const { return m_loadingTime; }
    void ChangeFightEvent(bool result);
    void ChangeFightEventState(bool moveState, bool rotState);
    void SetAlreadyPrepared();

    // --- queries ---
    virtual AbstractSkill* GetSkill(std::int32_t templateId) const;
    AbstractSkill* GetSkillByIndex(std::int64_t index) const;
    virtual Core* GetCacheSelectionCore() const;
    void SetPathColor(Core* core) override;
    // The player manager's army; the shared empty list without one.
    virtual const CoreList& GetPlayerArmy() const;
    const CoreList& GetAllArmy(bool absolute) const override {
        return absolute ? m_absoluteAllArmyList : m_relativeAllArmyList;
    }
    const CoreList& GetEnemyArmy() const override { return m_enemyArmyList; }
    const CoreList& GetAllDeathArmy() const override { return m_deathAllArmyList; }
    Core* FindDesignatedShip(std::int32_t templateId) const override;
    bool IsInTimePeriod(std::int32_t min, std::int32_t max) const override;
    std::int32_t PlayerBeDestoryed() const override;
    std::int32_t RivalryBeDestoryed() const override;
    std::int32_t SurplusPlayingTime() const override;
    std::int32_t PlayerSurplus() const override;
    std::int32_t RivalrySurplus() const override;
    bool IsBeginFight() const override;
    bool IsNetwork() const override;
    bool IsRenderingDamageByClient() const override;
    // Buff notices, on to the façade (GameManagerEffects.cpp).
    void AddEffect(BaseEffect* effect, std::int32_t number, BuffAction action, std::int32_t param);
    void RemoveEffect(BaseEffect* effect);
    SeedType RandomSeedType(std::int64_t playerId);
    // A link between two ships, through the battle's talent-effect manager (GameManagerTalents.cpp).
    void AddTalentEffect(TalentEffectType type, const std::string& effectName, Core* sourceCore, Core* targetCore);
    bool IsOpenBulletMaxNumLimit() const override;
    const std::vector<std::int32_t>* GetBulletLimitGradeNums() const override;
    const std::vector<float>* GetBulletLimitGradeFactors() const override;
    bool IsBattleState(BattleState state) const;
    bool IsReplayMode() const override;
    bool IsRecordMode() const override;

    // --- phases ---
    virtual float BeginAnimation();
    virtual void EndAnimation();
    virtual void BeginDrama();
    bool CheckDramaFinish() const;
    void BoostDrama();
    virtual void EndDrama();
    virtual void BeginPrepare();
    virtual void Preparing();
    virtual void EndPrepare();
    virtual void BeginPlaying();
    void BeginPlayingAfter();
    virtual void Playing();
    virtual void EndPlaying();
    virtual void BeginRetreat();
    virtual void Retreating();
    virtual void EndRetreat();

    // --- fleets, waves, combat and touch (their full forms join with those operations) ---
    // Spawning and the army lists (GameManagerFleet.cpp).
    void RefreshPlayerFleet() override;
    void RefreshPlayerSupportFleet() override;
    void RefreshRivalryFleet() override;
    void RefreshRivalrySupportFleet() override;
    void ReleaseShield(Core* core, bool force) override;
    void AddSpaceship(Core* core) override;
    void RemoveSpaceship(Core* core) override;
    void SetLastDestroySpaceship(Core* core) override;
    // A listed ship whose scene object went while it lived: counted out as RemoveSpaceship
    // would, from the side its manager kept (ArmyCommands::Side); no notice names it.
    void DropLostSpaceship(std::uint8_t side);
    void AddSpaceShipOnInit();
    void DoAddSpaceShipOnInit(std::int32_t lifeCount, bool isSelf);
    void AddSupportSpaceship(bool checkPass, std::int32_t lifeCount,
                             const std::vector<std::shared_ptr<SupportData>>& playerData, bool isSelf,
                             bool specialSwitch);
    bool DoAddSupportSpaceship(SupportData& supportData, const std::shared_ptr<SpaceshipData>& data,
                               std::int32_t lifeCount, bool specialSwitch);
    void RefreshOnesOwnSideSupportFleetDuel();
    void AddOnesOwnSideSupportSpaceshipDuel(const Player& player);
    void DoAddOnesOwnSideSupportSpaceshipDuel(const Player& player,
                                              const std::shared_ptr<SpaceshipData>& spaceshipData);
    void RefreshRivalrySupportFleetDuel();
    void AddRivalrySupportSpaceshipDuel(const Player& player);
    void DoAddRivalrySupportSpaceshipDuel(const Player& player, const std::shared_ptr<SpaceshipData>& spaceshipData);
    // Waves and falling stones (GameManagerWaves.cpp).
    void RefreshEnemyWaveFleet() override;
    void RefreshNeutralWaveFleet() override;
    void RefreshObstacles() override;
    Routine IERefreshWave();
    void RefreshEnemyWave(const WaveData& wave);
    void CreatStone();
    void CreatStoneByServer();
    void SetCacheStoneIndex(SkillIndexQueue queue) override;
    // Routing to the façade (GameManagerRouting.cpp).
    void UavMuzzleFire(UAVCore* uavCore, engine::Transform* uavMuzzle, DeviceData* dc, BaseCore* target) override;
    void AddUav(UAVCore* core) override;
    void RemoveUav(UAVCore* core) override;
    void AsyncAi(Core* core, std::int32_t id) override;
    bool TriggerTalent(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core,
                       const std::vector<Core*>& targets, const std::vector<std::int32_t>& parts,
                       bool isServer) override;
    void TriggerCharacter(std::int32_t characterId, std::int32_t index, std::int32_t trigger, Core* core,
                          const std::string& param, const std::string& param2) override;
    void RefreshMissionDes(const std::string& content) override;
    // The objectives' and army queries (GameManagerQueries.cpp).
    std::int32_t GetEnvironmentEnemySpaceshipCount(std::int32_t templateId) const override;
    std::string GetEnvironmentShipName(std::int32_t templateId) const override;
    bool ArrivePoint(Core* core, engine::Vector3 location, bool jump, std::int32_t radius) override;
    std::int32_t GetEnvironmentNeutralSpaceshipCount(std::int32_t templateId) const override;
    std::int32_t GetGameTime() const override;
    bool IsPlayingTimeOver() const override;
    bool IsPlayerOver() const override;
    bool IsRivalryOver() const override;
    bool isWaveOver(std::int32_t waveIndex) const override;
    std::int32_t GetCurrentWave() const override { return m_pveIndex - 1; }
    bool GetLastDestorySpaceshipRetreat() const override { return m_lastSpaceshipRetreat; }
    engine::Vector3 GetLastDestorySpaceship() const override { return m_lastSpaceshipVector; }
    float GetLastDestorySpaceshipRadius() const override { return m_lastSpaceshipRadius; }
    void ShowMissionLocation(engine::Vector3 location, const std::string& name, std::int32_t cmp,
                             float radius) override;
    void HindeMissionLocation(const std::string& name) override;
    bool IsDead(std::int32_t templeteId) const;
    bool IsAllDead(std::int32_t templeteId) const;
    bool IsAllDead2(std::int32_t templeteId) const;
    std::int32_t GetWaveEnemyRemainCount() const;
    const std::vector<engine::Ref<AbstractSkill>>& GetAllSkills() const;
    std::int32_t PveIndex() const { return m_pveIndex; }
    std::int32_t UnitAIndex() const { return m_unitAIndex; }
    virtual void FocusSpaceship(Core* core, bool isPlaying, bool isNotice);
    virtual void FreeSpaceship(Core* core, bool isPlaying);
    // Path drawing from a ship (GameManagerTouch.cpp); also driven by the façade.
    void BeginDragShip(Core* core, bool isPlaying, bool dragEf);
    void DragShip(engine::Vector3 mousePos);
    void EndDragShip(engine::Vector3 mousePos, bool isPlaying, bool dragEf);

    // --- the load queue (GameManagerLoad.cpp, GameManagerLoadRuns.cpp) ---
    // One entry per name, in the order first queued, with 1 to 4 instances to pre-create.
    void onAddLoadQueue(const std::string& reName, FightResourceType type);
    void onCheckSpaceshipResources(SpaceshipData* spData);
    void onCheckDeviceResources(DeviceData* device);
    void onCheckSkillResources(const std::string& reName);
    void onCheckTalentResources(const std::string& reName);
    void UnLoadSpaceshipResources(SpaceshipData* spData, std::set<std::string>& tempPoolList);
    void UnLoadDeviceResources(DeviceData* device, std::set<std::string>& tempPoolList);
    void UnLoadSkillResources(const std::string& reName, std::set<std::string>& tempPoolList);
    void AddPoolList(const std::string& reName, FightResourceType type, std::set<std::string>& tempPoolList);
    void onLoadResources(const std::string& reName, std::int32_t count, FightResourceType type,
                         eResourceType resourceType);
    // A run over the loaders queued now; `loadFinish` once all of them have answered.
    Routine onLoadQueueResources(std::int32_t wave);
    // Queues the ships and starts a run of their own, which leaves `loadFinish` alone.
    void PreloadSpaceships(const std::vector<std::shared_ptr<SpaceshipData>>* spaceships);
    const std::vector<loader>& LoaderQueue() const { return m_loaderQueue; }
    std::int32_t LoadingCount() const { return m_loadingCount; }
    std::int32_t MaxWorkingTaskCount() const { return m_maxWorkingTaskCount; }
    std::int32_t CurrentWorkingTaskCounter() const { return m_currentWorkingTaskCounter; }

    // The start routine (started on the root's first frame).
    Routine StartRoutine();
    // Initialises the managers, one per three frames.
    Routine DelayInit();

    // The holder of the opening camera path; none until the path has arrived.
    engine::GameObject* OpenCameraObject() const { return m_openCameraObject.get(); }
    // The scene's ship-view camera object (scene authoring only).
    void SetViewCameraObject(engine::GameObject* go) { m_viewCameraObject = go; }
    bool IsInitialized() const { return m_initialized; }
    bool IsLoadFinished() const { return m_loadFinished; }
    bool IsNormalExit() const { return m_isNormalExit; }

    std::set<std::string> preLoadList;
    std::int32_t loadingWave = -1;
    bool loadFinish = false;
    std::set<std::string> poolList;
    std::set<std::string> removepoolList;
    bool isRefreshFinish = true;

    // --- what the ship unit asks of the root (GameManagerShipQueries.cpp) ---
    // The player's army for a rival-side object ("Rivalry", "RivalryNeutral"), else the
    // enemy army: the live list.
    virtual const CoreList& GetOppositionArmy(const engine::GameObject* go) const;
    // The other one: the side the object belongs to.
    virtual const CoreList& GetUniteArmy(const engine::GameObject* go) const;
    // The neutral manager's self-neutral army, whatever the object; empty without one.
    virtual const CoreList& GetNeutralArmy(const engine::GameObject* go) const;
    // The player's own ships (no neutrals) for a "Rivalry" object, else the enemy army.
    const CoreList& GetOppositionArmyOnly(const engine::GameObject* go) const override;
    // The places in `list`, in list order, of its ships that may stand nearer than `radius`
    // to `point` on the plane (every one that does, some a little farther) when `list` is the
    // player's or the enemy army; false for another list, which the caller walks whole.
    bool ArmyNear(const CoreList& list, engine::Vector3 point, float radius, std::vector<std::uint32_t>& out) override;
    // A ship's jump out of the battle, for the battle façade.
    void TriggerRetreat(Core* core) override;
    // A ship's request for another AI type, for the battle façade.
    void SwtichAIType(Core* core, AiType type) override;
    // A ship's engine or self-discipline toggle and a skill's buffs on a target, for the
    // battle façade; the speed button's battle speed.
    void SwtichEngine(Core* core) override;
    void SwtichSelfDiscipline(Core* core) override;
    void TriggerSkillBuff(ShipCore* target, SkillData* skill, ShipCore* release) override;
    void ChangeBattleSpeed(float speed);
    // Told of every ship that died locally.
    void CheckSpaceshipDead(Core* deadSpaceship) override;
    void CancelShield(Core* core) override;
    // A networked ship's new attack and AI foe targets, for the battle façade.
    void ChangeAttackTarget(Core* core, ShipCore* target, ShipCore* aiTarget) override;
    // A weapon shot of a ship's muzzle; false when it is refused.
    virtual bool MuzzleFire(Core* core, engine::Transform* muzzle, DeviceData* device, BaseCore* target);
    // A drone launch request of a ship's bay, for the battle façade.
    void ReleaseUav(Core* core, std::int32_t index) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Input handlers of the battle's gesture source.
    void onMouseClick(engine::Vector3 point);
    void onMousePress(engine::Vector3 point);
    void onDragSpaceshipStart(Core* core, engine::Vector3 point);
    void onDragSpaceship(engine::Vector3 point);
    void onDragSpaceshipEnd(engine::Vector3 point);
    void onDragCamera(engine::Vector3 delta);
    void onRotateCamera(float value);
    void onPinchCamera(float value);
    void onDragUIStart(engine::Vector3 point);
    void onDragUI(engine::Vector3 point);
    void onDragUIEnd(engine::Vector3 point);
    void onDragMoveUI(engine::Vector3 point);
    void onDragRotateUI(engine::Vector3 point);
    void onChangedState(OperateState state);
    void onLongPressStart(engine::Vector3 point);

    std::vector<BattleManager*> m_battleManagers; // children of the root; destroyed with it
    std::unique_ptr<StateMachine> m_stateMachine;
    engine::Ref<engine::Transform> m_currentTrans;
    engine::Ref<engine::GameObject> m_currentSceneObject;
    engine::Ref<engine::GameObject> m_openCameraObject;
    engine::Ref<engine::GameObject> m_viewCameraObject;
    engine::Ref<engine::GameObject> m_cameraTargetObject;
    CoreList m_absoluteAllArmyList;
    CoreList m_relativeAllArmyList;
    CoreList m_ownArmyList;
    CoreList m_enemyArmyList;
    // The two armies by place, for the radars; told when their list changes.
    ArmyGrid m_ownArmyGrid;
    ArmyGrid m_enemyArmyGrid;
    const CoreList m_emptyList;
    CoreList m_deathAllArmyList;
    engine::Ref<PlayerManager> m_playerManager;
    engine::Ref<EnemyManager> m_enemyManager;
    engine::Ref<NeutralManager> m_neutralManager;
    engine::Ref<ObstacleManager> m_obstacleManager;
    engine::Ref<SkillManager> m_skillManager;
    engine::Ref<PVPManager> m_pvpManager;
    engine::Ref<SpecialManager> m_specialManager;
    engine::Ref<ARKitManager> m_arKitManager;
    engine::Ref<ReplayManager> m_replayManager;
    engine::Ref<TalentEffectManager> m_talentEffectManager;
    std::int32_t m_loadingTime = 0;
    FightData* m_currentData = nullptr; // the builder's; outlives the battle scene
    engine::Ref<IFightCameraController> m_fightCameraController;
    bool m_loadFinished = false;
    engine::Ref<engine::Camera> m_mainCamera;
    std::int32_t m_maxWorkingTaskCount = 0;
    std::int32_t m_currentWorkingTaskCounter = 0;
    std::vector<loader> m_loaderQueue;
    GameState m_currentGameState = GameState::Initialize;
    engine::Ref<IFightEventSystem> m_fightEventSystem;
    engine::Ref<FightMissionSystem> m_fightMissionSystem;
    engine::Ref<FightSoundManager> m_fightSoundManager;
    GameProxy* m_proxy = nullptr;
    bool m_goBackCache = false;
    float m_gameTimerCache = 0.0f;
    float m_retreatTimerCache = 0.0f;
    engine::Ref<Core> m_currentCoreCache;
    engine::Ref<Core> m_pathCrossCoreCache;
    engine::Vector3 m_lastSelectedOriginPointCache;
    engine::Vector3 m_uiOffsetCache;
    std::int32_t m_pveIndex = 0;
    std::int32_t m_neturalIndex = 0;
    std::int32_t m_unitAIndex = 0;
    std::int32_t m_rivalrySpportIndex = 0;
    engine::Vector3 m_lastSpaceshipVector;
    float m_lastSpaceshipRadius = 0.0f;
    bool m_lastSpaceshipRetreat = false;
    mutable bool m_timeOverLogged = false;  // "游戏时间是否结束 " once per battle
    bool m_isNormalExit = true;
    bool m_isApplicationReconnectOut = false;
    bool m_isAlreadyPrepared = false;
    engine::Vector3 m_lastMousePosition;
    std::array<engine::Collider*, 2> m_colliderCaches{};
    engine::RaycastHit m_hitCache;
    engine::Ref<IFightCameraViewer> m_fightCameraViewer;
    int m_fightTimeScaleRoutine = 0;
    int m_delayRoutine = 0;
    int m_fightTimeRoutine = 0;
    std::int32_t m_loadingCount = 0;
    bool m_initialized = false;
    tween::Tween m_recordStopDelayTween;
    int m_opCameraRoutine = 0;
    float m_viewTimer = 0.0f;
    int m_endRoutine = 0;

private:
    // Touch control (GameManagerTouch.cpp).
    void onCancelFollow();
    bool onCheckNotAllowOperateShip() const;
    bool IsSpecialTouching() const;
    void BeginDragUI(engine::Vector3 point);
    void DragMoveUI(engine::Vector3 point);
    void DragRoateUI(engine::Vector3 point);
    void EndDragUI(engine::Vector3 point);
    void CloseViewUnlessOverUI(engine::Vector3 point);

    void onBindingProxy();
    void onUnBindingProxy();
    void onInitFightEventSystem();
    void onReleaseFightEventSystem();
    void onPrepareLoading();
    void onLoadingFinish();
    void ClearRecordStopDelayTween();
    void OnMissionCompleted();
    void SubscribeReconnectOut();
    void UnsubscribeReconnectOut();
    void ShowShellCameras(bool show);
    void OnOpenCameraArrived(engine::GameObject* go);
    Routine LoadRun(std::int32_t wave, bool describes);
    void StartLoad(const std::string& reName, std::int32_t count, FightResourceType type, eResourceType resourceType,
                   Action reported);
    // Starts `routine` in the slot `handle`, stopping the one it held.
    void Restart(int& handle, Routine routine);
    void StopRoutine(int& handle);
    void StopAllRoutines();
    // Selection walks over the player's live ships.

    Routine ShowOpenCameraRoutine(float delayTime, engine::Vector3 opPoint, engine::Vector3 opRotate, bool opIsTarget,
                                  engine::Vector3 opTargetPoint);
    Routine HideOpenCameraRoutine(float delayTime);
    Routine EndCameraRoutine(float flightTime, Action callback);
    Routine FightTimeScaleRoutine(float scale);
    Routine WaitThenRoutine(float seconds, Action callback);

    friend class GameCancelState;

    std::vector<engine::Ref<BattleManager>> m_managerRefs; // m_battleManagers, tested for life
    bool m_reconnectOutSubscribed = false;
    bool m_sceneCallbackPending = false;
    events::Delegate<> m_reconnectOutHandler;

    static inline engine::Ref<GameManager> s_instance;
    static inline float s_loadingTimeLimit = 120.0f;
};

} // namespace vor
