// The scene root: creation, the start routine, the state machine, beginning and ending a
// battle, destruction.

#include <algorithm>
#include <cmath>
#include <optional>

#include "battle/core/ARKitManager.h"
#include "battle/core/EnemyManager.h"
#include "battle/core/FightMissionSystem.h"
#include "battle/core/GameStates.h"
#include "battle/core/NeutralManager.h"
#include "battle/core/ObstacleManager.h"
#include "battle/core/PlayerManager.h"
#include "battle/core/SpecialManager.h"
#include "battle/rules/BattleManager.h"
#include "battle/rules/BufferData.h"
#include "battle/rules/DeviceData.h"
#include "battle/rules/DramaData.h"
#include "battle/rules/IAssistRendererManager.h"
#include "battle/rules/IBattleFacade.h"
#include "battle/rules/IPathRendererManager.h"
#include "battle/rules/ISceneRoot.h"
#include "battle/rules/ObstacleData.h"
#include "battle/rules/SupportData.h"
#include "battle/rules/WaveData.h"
#include "battle/units/effects/RageModeManager.h"
#include "battle/units/ships/OverlapCorrectionManager.h"
#include "net/NetworkDefine.h"
#include "platform/events/EventBus.h"
#include "platform/log/Log.h"
#include "resources/facade/ResourcesManager.h"
#include "tests/battle/core/SceneRootSupport.h"

namespace vor::test {
namespace {

using engine::GameObject;

// Shell cameras the root hides while the battle runs.
struct ShellCameras {
    // Both cameras are made by the member initialisers, so they exist and are active as soon as
    // the struct does, but the root cannot reach them until Install hooks them into the host.
    engine::Camera* main = engine::GameObject::Create("Main")->AddComponent<engine::Camera>();
    engine::Camera* background = engine::GameObject::Create("Clear")->AddComponent<engine::Camera>();
    void Install() {
        // The lambda holds this, so the struct must stay where it is and alive for as long as a
        // root may ask the host for a camera. Any type other than the two named answers null.
        BattleHost::Instance().GetCamera = [this](CameraType type) {
            return type == CameraType::CT_MainCamera ? main : type == CameraType::CT_BgCamera ? background : nullptr;
        };
    }
    // Shown and Hidden are not opposites: with just one of the two cameras active both are false,
    // so a root that treats only one camera fails whichever of them a test expects.
    bool Shown() const { return main->gameObject()->activeSelf() && background->gameObject()->activeSelf(); }
    bool Hidden() const { return !main->gameObject()->activeSelf() && !background->gameObject()->activeSelf(); }
};

// Looks on the root's own object, not its children; the answer is null if the root has not added
// the component there.
FightMissionSystem* Missions(GameManager* gm) {
    return gm->gameObject()->GetComponent<FightMissionSystem>();
}

// Casting to int cuts towards zero, so a point compares as short exact text: {1600, 0, 1200}
// becomes "1600 0 1200". A fraction is lost, which is why the tests use whole coordinates.
std::string At(engine::Vector3 p) {
    return std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y)) + " " +
           std::to_string(static_cast<int>(p.z));
}

// The view's markers, grid and paths, as the root shows and hides them.
class JournalAssist final : public IAssistRendererManager {
public:
    void SetEmBattleActive(bool on) override { calls.push_back("own " + Text(on)); }
    void SetEmBattleFoeActive(bool on) override { calls.push_back("foe " + Text(on)); }
    void SetEmBattlePoint(engine::Vector3 p, engine::Vector3 r) override {
        calls.push_back("own at " + At(p) + " / " + At(r));
    }
    void SetEmBattleFoePoint(engine::Vector3 p, engine::Vector3 r) override {
        calls.push_back("foe at " + At(p) + " / " + At(r));
    }
    // The call carries only x and z; y is filled with 0 so that the size prints like any other
    // point, and 1600 by 1200 reads "grid 1600 0 1200".
    void BattleGird(float x, float z) override { calls.push_back("grid " + At({x, 0, z})); }
    void SetBattleGirdActive(bool on) override { calls.push_back("grid " + Text(on)); }
    // A null ship prints as "none", so a call that clears the display reads "activing false none",
    // the text the cancel test looks for.
    void DisplayActiving(bool on, Core* core) override { calls.push_back("activing " + Text(on) + " " + Text(core)); }
    void DisplaySighting(bool on, ShipCore* self, ShipCore* target) override {
        calls.push_back("sighting " + Text(on) + " " + Text(self) + " " + Text(target));
    }
    std::vector<std::string> calls;
};

// Counts instead of journalling, because the tests ask only whether the paths were hidden at least
// once after they set the count back to 0.
class JournalPaths final : public IPathRendererManager {
public:
    void HideAll() override { ++hidden; }
    int hidden = 0;
};

// Only one root may own the façade's binding. A second one switches its own object off, builds no
// managers and leaves the first bound, and its destruction must not undo what the first still
// uses.
TEST_F(SceneRootTest, SecondRootWhileTheFirstIsBoundStaysInert) {
    GameManager* first = MakeRoot();
    auto* other = GameObject::Create("Other");
    GameManager* second = other->AddComponent<GameManager>();
    EXPECT_FALSE(other->activeSelf());
    EXPECT_FALSE(second->IsInitialized());
    EXPECT_EQ(GameProxy::Instance().Manager(), first);
    EXPECT_TRUE(second->GetBattleManager().empty());

    // Two different values, neither of them 1, show which clock the inert root touches: the
    // engine's goes from 0.5 back to 1, the battle's must still read 0.3 afterwards.
    engine::Time::SetTimeScale(0.5f);
    FightTime::timeScale = 0.3f;
    engine::Object::DestroyImmediate(other);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "an inert root restores only the engine's time scale";
    EXPECT_EQ(FightTime::timeScale, 0.3f);
    EXPECT_EQ(GameProxy::Instance().Manager(), first);
}

// Units, modes and the records reach the root and the façade only through these seams: they
// must answer the live root (the managers' GM() reading back as it), and the one façade.
TEST_F(SceneRootTest, TheSeamsBelowAnswerTheLiveRootAndTheOneFacade) {
    // Both sides are compared as the base type, since a pointer to the interface may differ in
    // address from a pointer to the whole object.
    EXPECT_EQ(&IBattleFacade::Instance(), static_cast<IBattleFacade*>(&GameProxy::Instance()));
    GameManager* gm = MakeRoot();
    EXPECT_EQ(ISceneRoot::Instance(), gm);
    EXPECT_EQ(IBattleFacade::Instance().Manager(), gm);
    auto* player = gm->GetBattleManager<PlayerManager>();
    // Must stop the test on null, as the next line calls through the pointer.
    ASSERT_NE(player, nullptr);
    GameManager* back = player->GM();
    EXPECT_EQ(back, gm);

    engine::Object::DestroyImmediate(scene);
    EXPECT_EQ(ISceneRoot::Instance(), nullptr) << "a root that is gone is not answered";
}

// Creation resets the battle clock. A healthy connection starts it at scale 1, a broken one holds
// it at 0, while the multiple and the offset are reset the same way in both cases.
TEST_F(SceneRootTest, BattleClockStartsByConnectionHealth) {
    for (const bool healthy : {true, false}) {
        SCOPED_TRACE(healthy);
        // Each pass starts unbound, because a root made while another is bound stays inert and
        // would leave the clock untouched.
        GameProxy::Instance().UnBinding();
        hook::Scoped<&Network::NetworkProxy::HealthNetwork> health(
            [healthy](const Network::NetworkProxy*) { return healthy; });
        // Seeds a value that differs from what either pass expects, so an assignment missing from
        // creation shows: 0.5 must become 1 or 0, the multiple 0 must become 1 and the offset 2
        // must become 0.
        FightTime::timeScale = 0.5f;
        FightTime::timeMultiple = 0.0f;
        FightTime::SetOffsetTime(2.0f);
        MakeRoot();
        EXPECT_EQ(FightTime::timeScale, healthy ? 1.0f : 0.0f);
        EXPECT_EQ(FightTime::timeMultiple, 1.0f);
        EXPECT_EQ(FightTime::offsetTime(), 0.0f);
        engine::Object::DestroyImmediate(scene);
    }
}

TEST_F(SceneRootTest, CreationFindsTheViewRegistersSevenStatesAndEntersNone) {
    // The cameras have to be installed before MakeRoot, since the root looks them up and hides
    // them during its own creation.
    ShellCameras shell;
    shell.Install();
    // This camera is not among the host's two, so it can only be found through the engine's
    // "MainCamera" tag.
    auto* stray = GameObject::Create("Stray")->AddComponent<engine::Camera>();
    stray->gameObject()->SetTag("MainCamera");
    // An empty optional tells "not called" apart from "called with false", which a plain bool
    // could not.
    std::optional<bool> recycle;
    hook::Scoped<&ResourcesManager::SetPoolRecycle> onRecycle([&](ResourcesManager*, bool on) { recycle = on; });
    GameManager* gm = MakeRoot();
    EXPECT_TRUE(shell.Hidden());
    EXPECT_FALSE(stray->gameObject()->activeSelf()) << "another main camera of the engine is hidden";
    EXPECT_EQ(recycle, std::optional<bool>(false)) << "the pools keep their objects during the battle";
    EXPECT_EQ(gm->MainCamera(), mainCamera) << "the 'Main Camera' child of the controller's object";
    EXPECT_EQ(viewer->viewCamera, mainCamera);
    EXPECT_EQ(gm->GetCameraController(), camera);
    EXPECT_NE(Missions(gm), nullptr);
    EXPECT_TRUE(gm->IsInitialized());
    EXPECT_EQ(GameProxy::Instance().Manager(), gm);
    EXPECT_EQ(gm->theFightData(), &battle);
    // CurrentGameState answers the recorded value, while IsInState and GetCurrentState ask the
    // machine. Here they differ: Initialize is recorded although the machine has not entered any
    // state yet.
    EXPECT_EQ(gm->CurrentGameState(), GameState::Initialize);
    EXPECT_EQ(gm->GetStateMachine()->GetCurrentState(), nullptr);
    // Tries the eight values 0 to 7. None may count as current before the start routine has
    // entered Initialize.
    for (int s = 0; s <= 7; ++s) {
        EXPECT_FALSE(gm->IsInState(static_cast<GameState>(s))) << s;
    }
    // One count for each input event the root handles, fifteen in all. Each must be exactly 1: a 0
    // is a gesture without a handler, a 2 a handler subscribed twice, which would act twice on one
    // gesture.
    const std::vector<std::size_t> handlers = {input->OnClick.Count(),
                                               input->OnPress.Count(),
                                               input->OnDragSpaceshipStart.Count(),
                                               input->OnDragSpaceship.Count(),
                                               input->OnDragSpaceshipEnd.Count(),
                                               input->OnDragCamera.Count(),
                                               input->OnRoateCamera.Count(),
                                               input->OnPinchCamera.Count(),
                                               input->OnDragUIStart.Count(),
                                               input->OnDragUI.Count(),
                                               input->OnDragUIEnd.Count(),
                                               input->OnDragMoveUI.Count(),
                                               input->OnDragRotateUI.Count(),
                                               input->OnLongPressStart.Count(),
                                               input->OnChangedState.Count()};
    EXPECT_EQ(handlers, std::vector<std::size_t>(15, 1u));
    // A count proves only that something is subscribed, so one event is fired to see that it
    // arrives at the camera controller.
    input->OnChangedState.Invoke(OperateState::Multiply);
    EXPECT_EQ(camera->changed, std::vector<OperateState>{OperateState::Multiply});

    // Only the root component is destroyed below, not the scene, so the input component outlives
    // it and its events can still be counted. Handlers left behind would call into a destroyed
    // root.
    IFightEventSystem* source = input;
    engine::Object::DestroyImmediate(gm);
    EXPECT_EQ(source->OnClick.Count() + source->OnChangedState.Count() + source->OnLongPressStart.Count(), 0u);
    EXPECT_TRUE(shell.Shown());
}

// The start routine initialises the managers one after another with three frames for each, which
// spreads the cost. Only the distance between neighbours is checked, so the frame at which the
// first one starts is free to move.
TEST_F(SceneRootTest, ManagersInitialiseOnePerThreeFrames) {
    GameManager* gm = MakeRoot();
    auto* player = gm->GetBattleManager<PlayerManager>();
    auto* neutral = gm->GetBattleManager<NeutralManager>();
    auto* obstacle = gm->GetBattleManager<ObstacleManager>();
    // -1 stands for "not seen yet"; a manager that does not start within the 40 frames keeps it,
    // and the differences below then fail.
    std::vector<int> entered(3, -1);
    for (int frame = 1; frame <= 40; ++frame) {
        Step();
        // The state machine can still be null before a manager is initialised, hence the test
        // before each call through it. The obstacle manager is asked for its own flag instead.
        const bool now[] = {player->GetStateMachine() && player->GetStateMachine()->GetCurrentState() != nullptr,
                            neutral->GetStateMachine() && neutral->GetStateMachine()->GetCurrentState() != nullptr,
                            obstacle->IsInitialized()};
        for (int i = 0; i < 3; ++i) {
            // Keeps the first frame only, as the condition stays true on all later ones. If the
            // player manager starts on frame 9, the neutral one has to follow on 12 and the
            // obstacle one on 15.
            if (now[i] && entered[i] < 0) {
                entered[i] = frame;
            }
        }
    }
    ASSERT_GT(entered[0], 0);
    EXPECT_EQ(entered[1] - entered[0], 3) << "player (3rd) then neutral (4th)";
    EXPECT_EQ(entered[2] - entered[1], 3) << "then obstacle (5th)";
}

// Two clocks are at work: the short wait after the managers follows the engine's scaled time,
// while the reported loading time follows the real clock. The test moves them apart to tell which
// one each uses.
TEST_F(SceneRootTest, LoadingEndsAQuarterSecondOfScaledTimeAfterTheManagers) {
    GameManager* gm = MakeRoot();
    // A negative start means the camera's callback did not run, which is checked before the value
    // is used.
    double started = -1.0;
    // The camera's angle is set right after the start time is noted.
    camera->onSetAngle = [&] { started = realNow; };
    // The obstacle manager is the last of the five in the order of initialisation, so its flag
    // marks the end of that phase.
    StepUntil([&] { return gm->GetBattleManager<ObstacleManager>()->IsInitialized(); });
    Step(); // the poll sees every manager initialised and starts the wait
    // Twenty frames pass 2 s of real time but no scaled time, so a wait on the real clock would be
    // over long before the check.
    engine::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 20; ++i) {
        Step();
    }
    EXPECT_FALSE(gm->IsLoadFinished()) << "the wait runs on scaled time";
    engine::Time::SetTimeScale(1.0f);
    // Two frames add up to 0.2 s, short of the 0.25 s wait; the third one below makes 0.3 s and
    // ends it.
    Step(0.1f);
    Step(0.1f);
    EXPECT_FALSE(gm->IsLoadFinished());
    // Moves the real clock alone, without an engine frame, so the extra 3 s can show only in the
    // loading time and not in the wait.
    realNow += 3.0; // a slow device: the loading time counts real time
    Step(0.1f);
    ASSERT_TRUE(gm->IsLoadFinished());
    EXPECT_EQ(gm->loadingWave, -1) << "the start's load run";
    ASSERT_GE(started, 0.0);
    // Half a second is added and the sum rounded up, so 5.6 s would be reported as ceil(6.1) = 7.
    // Step moves realNow before it runs the engine's frame, so realNow still holds the reading the
    // root took when loading finished.
    EXPECT_EQ(gm->GetLoadingTime(), static_cast<std::int32_t>(std::ceil(realNow - started + 0.5)));
}

// The first visible change depends on the description's logic state: Initialize leads to the
// opening animation, Prepare and Playing to their own phases, and Drama leaves the root in
// Initialize. Lifting the scene's block happens once in every case.
TEST_F(SceneRootTest, InitializeIsEnteredSilentlyThenBeginGameFollowsTheLogicState) {
    struct Case {
        LogicState logic;
        const char* firstChange; // nullptr: stays in Initialize
    };
    Listen(FIGHT_MESSAGE::LOGIC_GAME_STATE);
    for (const Case& c : std::vector<Case>{{LogicState::Initialize, "Lua FightHandle.ChangeState(Animation)"},
                                           {LogicState::Prepare, "Lua FightHandle.ChangeState(Prepare)"},
                                           {LogicState::Playing, "Lua FightHandle.ChangeState(Playing)"},
                                           {LogicState::Drama, nullptr}}) {
        SCOPED_TRACE(static_cast<int>(c.logic));
        GameProxy::Instance().UnBinding();
        // Cleared for each pass, otherwise the lines of the previous case would be counted with
        // this one's.
        journal.clear();
        GameManager* gm = MakeRoot();
        // The root works on the fixture's own description through a pointer, so a change made
        // after MakeRoot is still seen by the start routine.
        battle.logicState = c.logic;
        battle.curPrepareTime = 30;
        // Stops on the frame that enters Initialize, before the façade begins the battle, so an
        // empty journal here really says that the entry itself was silent.
        StepUntil([&] { return gm->IsInState(GameState::Initialize); });
        EXPECT_TRUE(Lines("Lua FightHandle.ChangeState").empty()) << "Initialize is entered without notice";
        EXPECT_TRUE(Lines("Event LOGIC_GAME_STATE").empty());
        LoadAndBegin();
        Step();
        const Journal changes = Lines("Lua FightHandle.ChangeState");
        if (c.firstChange == nullptr) {
            EXPECT_TRUE(changes.empty());
            EXPECT_TRUE(gm->IsInState(GameState::Initialize));
        } else {
            ASSERT_FALSE(changes.empty());
            // Only the first change is compared, since a phase may already have led on to another
            // by this time.
            EXPECT_EQ(changes.front(), c.firstChange);
        }
        EXPECT_EQ(Lines("Scene RemoveBlockToScene").size(), 1u) << "the scene change is complete";
        engine::Object::DestroyImmediate(scene);
    }
}

TEST_F(SceneRootTest, LoadingLaysTheGridAndFacesTheClientsSide) {
    auto* assist = GameObject::Create("Assist")->AddComponent<JournalAssist>();
    FightRoot::SetAssistRenderer(assist);
    // The fixture's own SetUp leaves this static switch alone, so the test saves it here and puts
    // it back at the end, or later tests would run with rotation off.
    const bool rotateMode = FightRuntimes::CameraRotateMode;
    FightRuntimes::CameraRotateMode = false;
    // The two sides share no coordinate or angle, so mixing up the sides, the axes or point and
    // rotation changes the text compared below.
    battle.blueBattlePoint = {100, 0, -200};
    battle.blueRotate = {0, 90, 0};
    battle.redBattlePoint = {-300, 0, 400};
    battle.redRotate = {0, 270, 0};
    battle.cameraAngle = 30;
    struct Case {
        bool blue;
        engine::Vector2 focus;
        float angle;
        const char* own;
        const char* foe;
    };
    // The client's side decides what "own" means. Blue keeps the camera angle of 30 and focuses on
    // x and z of the blue point, {100, -200}; red focuses on {-300, 400} and turns by half a
    // circle, 30 + 180 = 210, and the two markers change places.
    const Case cases[] = {
        {true, {100, -200}, 30, "own at 100 0 -200 / 0 90 0", "foe at -300 0 400 / 0 270 0"},
        {false, {-300, 400}, 210, "own at -300 0 400 / 0 270 0", "foe at 100 0 -200 / 0 90 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blue);
        GameProxy::Instance().UnBinding();
        assist->calls.clear();
        battle.clientBlue = c.blue;
        MakeRoot();
        // Two frames are enough for the start routine to reach the laying of the grid and to hand
        // over its scene callback.
        Step();
        Step();
        // The whole list is compared, so the order counts too: both markers are hidden, the grid
        // is sized before it is shown, and only then are the markers placed.
        EXPECT_EQ(assist->calls, (Journal{"own false", "foe false", "grid 1600 0 1200", "grid true", c.own, c.foe}));
        EXPECT_EQ(camera->focusPoint, c.focus);
        EXPECT_EQ(camera->rotateAngle, c.angle) << "a red client looks from the other side";
        EXPECT_EQ(camera->rangeCenter, (engine::Vector2{0, 0}));
        EXPECT_EQ(camera->rangeSize, (engine::Vector2{1600, 1200}));
        EXPECT_FALSE(camera->useMove || camera->useRotation || camera->useZoom) << "no camera control while loading";
        EXPECT_NE(GameObject::Find("CameraTarget"), nullptr);
        // Calling an empty std::function throws, so the test has to stop here if the root
        // registered nothing.
        ASSERT_TRUE(sceneCallBack);
        // The fixture only stored the callback, so the test decides when the window opens; until
        // then all three camera controls stay off.
        sceneCallBack(nullptr); // the battle's window is up
        EXPECT_TRUE(camera->useMove && camera->useZoom);
        EXPECT_FALSE(camera->useRotation) << "rotation as the runtime switch says";
        engine::Object::DestroyImmediate(scene);
    }
    FightRuntimes::CameraRotateMode = rotateMode;
    // The renderer is held statically by FightRoot and would outlast this test, so it is taken out
    // again.
    FightRoot::SetAssistRenderer(nullptr);
}

// Every side's ships, the obstacles' devices and the special attacks' effects are queued at the
// start, each but the enemy waves also kept for the whole battle.
TEST_F(SceneRootTest, StartQueuesTheResourcesOfEverySide) {
    // The helpers below give each ship a unique model name, so a journal line says which list of
    // the description it came from.
    const auto ship = [](const std::string& model) {
        auto s = std::make_shared<SpaceshipData>();
        s->model = model;
        return s;
    };
    const auto player = [&](const std::string& model) {
        auto p = std::make_shared<Player>();
        p->AddSpaceshipData(ship(model));
        return p;
    };
    const auto wave = [&](const std::string& model) {
        auto w = std::make_shared<WaveData>();
        w->AddSpaceship(ship(model));
        return w;
    };
    const auto support = [&](const std::string& model) {
        auto s = std::make_shared<SupportData>();
        s->player = player(model);
        return s;
    };
    // The two names are separate effects, the attack's own and its drone's, and each of them is
    // queued by itself.
    const auto buff = [](const std::string& effect, const std::string& uav) {
        auto b = std::make_shared<BufferData>();
        b->effect = effect;
        b->uavEffect = uav;
        return b;
    };
    battle.oneSelfDatas = {player("Own")};
    battle.selfNeturalDatas = {wave("OwnNeutral")};
    battle.rivalryDatas = {player("Rival")};
    battle.pveDatas = {wave("Foe1"), wave("Foe2")};
    auto obstacle = std::make_shared<ObstacleData>();
    obstacle->SetDevice(std::make_shared<DeviceData>(nullptr));
    battle.obstacleDatas = {obstacle};
    battle.rivalrySupportDatas = {support("RivalSupport")};
    battle.opponentSupportDatas = {support("Opponent")};
    battle.friendPlayerDatas = {support("Friend")};
    battle.specialAttackDatas = {{1, buff("Strike", "StrikeDrone")}, {2, buff("Storm", "0")}};
    Journal seen;
    // The hooks replace both halves of the work, so no real resource is loaded, and they write
    // into one journal so that the interleaving of queueing and keeping can be compared.
    hook::Scoped<&GameManager::onCheckSpaceshipResources> checkShip(
        [&](GameManager*, SpaceshipData* s) { seen.push_back("queue " + s->model); });
    hook::Scoped<&GameManager::UnLoadSpaceshipResources> keepShip(
        [&](GameManager*, SpaceshipData* s, std::set<std::string>&) { seen.push_back("keep " + s->model); });
    hook::Scoped<&GameManager::onCheckDeviceResources> checkDevice(
        [&](GameManager*, DeviceData*) { seen.push_back("queue device"); });
    hook::Scoped<&GameManager::UnLoadDeviceResources> keepDevice(
        [&](GameManager*, DeviceData*, std::set<std::string>&) { seen.push_back("keep device"); });
    hook::Scoped<&GameManager::onCheckSkillResources> checkSkill(
        [&](GameManager*, const std::string& name) { seen.push_back("queue " + name); });
    hook::Scoped<&GameManager::UnLoadSkillResources> keepSkill(
        [&](GameManager*, const std::string& name, std::set<std::string>&) { seen.push_back("keep " + name); });
    MakeRoot();
    Step();
    Step();
    Step();
    // Ten sources give a queue line followed at once by its keep line, and the two enemy waves a
    // queue line only: 10 * 2 + 2 = 22 lines. The order of the sides is fixed as well.
    EXPECT_EQ(seen, (Journal{"queue Own", "keep Own", "queue OwnNeutral", "keep OwnNeutral", "queue Rival",
                             "keep Rival", "queue Foe1", "queue Foe2", "queue device", "keep device",
                             "queue RivalSupport", "keep RivalSupport", "queue Opponent", "keep Opponent",
                             "queue Friend", "keep Friend", "queue Strike", "keep Strike", "queue StrikeDrone",
                             "keep StrikeDrone", "queue Storm", "keep Storm"}))
        << "a drone effect \"0\" is none";
}

// The start hands the description's converge mode to the special manager and tells the screen;
// beginning an AR battle against the computer opens its door.
TEST_F(SceneRootTest, TheStartSetsTheConvergeModeAndAnARBattleOpensItsDoor) {
    // The values are collected in lists, not overwritten, so a second call would show even if it
    // carried the same value.
    std::vector<std::int32_t> converge;
    std::vector<bool> door;
    hook::Scoped<&SpecialManager::SetConverge> onConverge([&](SpecialManager*, std::int32_t m) { converge.push_back(m); });
    hook::Scoped<&ARKitManager::onShowThrounghDoor> onDoor([&](ARKitManager*, bool open) { door.push_back(open); });
    int initNotices = 0;
    hook::Scoped<&GameProxy::NoticeInitGame> onInit([&](GameProxy*) { ++initNotices; });
    battle.convergeMode = 3;
    battle.isARPVEMode = true;
    battle.logicState = LogicState::Prepare;
    // A long countdown keeps the battle in Prepare while the test looks at it.
    battle.curPrepareTime = 100;
    MakeRoot();
    LoadAndBegin();
    EXPECT_EQ(converge, std::vector<std::int32_t>{3});
    EXPECT_EQ(initNotices, 1) << "the screen is told the battle is set up";
    EXPECT_EQ(door, std::vector<bool>{true});
}

// Each case has one own ship and two ships in each wave. With the partial switch on, three waves
// give 1 + 2 = 3 checks, as only the first is queued; with it off they give 1 + 6 = 7. A partial
// load without any wave must cope with the empty list and check just the own ship.
TEST_F(SceneRootTest, PartialLoadWaveQueuesOnlyTheFirstWave) {
    const auto ship = [](const char* model) {
        auto s = std::make_shared<SpaceshipData>();
        s->model = model;
        return s;
    };
    struct Case {
        bool partial;
        int waves;
        std::size_t checked;
    };
    for (const Case& c : std::vector<Case>{{true, 3, 1 + 2}, {false, 3, 1 + 6}, {true, 0, 1}}) {
        SCOPED_TRACE(std::to_string(c.partial) + " " + std::to_string(c.waves));
        GameProxy::Instance().UnBinding();
        // The description is shared by all passes, so its lists are emptied first or the counts
        // would add up from case to case.
        battle.oneSelfDatas.clear();
        battle.pveDatas.clear();
        auto me = std::make_shared<Player>();
        me->AddSpaceshipData(ship("Own"));
        battle.oneSelfDatas.push_back(me);
        for (int w = 0; w < c.waves; ++w) {
            auto wave = std::make_shared<WaveData>();
            wave->AddSpaceship(ship("Foe"));
            wave->AddSpaceship(ship("Foe"));
            battle.pveDatas.push_back(wave);
        }
        battle.isPartialLoadWave = c.partial;
        std::size_t checked = 0;
        // Counts in place of the real queueing. The method that fills preLoadList is not hooked,
        // so its size can still be checked below.
        hook::Scoped<&GameManager::onCheckSpaceshipResources> count([&](GameManager*, SpaceshipData*) { ++checked; });
        GameManager* gm = MakeRoot();
        Step();
        Step();
        Step();
        EXPECT_EQ(checked, c.checked);
        EXPECT_EQ(gm->preLoadList.size(), 1u) << "enemy waves are not kept for the whole battle";
        engine::Object::DestroyImmediate(scene);
    }
}

// The root binds itself at creation even without a description. Only its start routine notices the
// gap, a frame or two later, and then logs it, destroys the root and takes back the binding and
// the hidden cameras.
TEST_F(SceneRootTest, WithoutADescriptionTheRootDestroysItselfAndUnbinds) {
    ShellCameras shell;
    shell.Install();
    GameProxy::Instance().SetGameData(nullptr);
    // MakeBareRoot is used on purpose: MakeRoot would hand the fixture's description to the façade
    // again and undo the null just set.
    GameManager* gm = MakeBareRoot();
    // The reference turns false once its object is destroyed, so it can be asked afterwards,
    // whereas the raw pointer must not be used any more.
    engine::Ref<GameManager> ref(gm);
    EXPECT_TRUE(GameProxy::Instance().IsBinded());
    log::Capture logs;
    Step();
    Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(GameProxy::Instance().IsBinded());
    EXPECT_TRUE(shell.Shown());
    EXPECT_TRUE(logs.Contains("GameManager.StartRoutine : m_currentData is null"));
    // The reverse of a root destroyed after loading, which leaves the scene's block alone and
    // resets the AR state in the scripts.
    EXPECT_EQ(Lines("Scene RemoveBlockToScene").size(), 1u) << "destroyed before loading finished";
    EXPECT_TRUE(Lines("Lua FightHandle.ResertARState").empty());
}

TEST_F(SceneRootTest, AManagerThatNeverInitialisesHoldsTheBattleUntilTheLimit) {
    // A short limit for this test only; SetUp puts 120 s back before the next one.
    GameManager::SetLoadingTimeLimit(5.0f);
    ProcesserJournal processer(journal);
    // Replaces the initialisation with nothing, so this one manager stays uninitialised and the
    // start routine keeps polling.
    hook::Scoped<&ObstacleManager::Initialize> never([](ObstacleManager*) {});
    log::Capture logs;
    GameManager* gm = MakeRoot();
    // 45 frames of 0.1 s make 4.5 s, still inside the limit of 5 s; the loop after it allows 2 s
    // more for the limit to be noticed.
    for (int i = 0; i < 45; ++i) {
        Step();
    }
    EXPECT_TRUE(gm->IsInState(GameState::Initialize));
    EXPECT_FALSE(gm->IsLoadFinished());
    StepUntil([&] { return gm->IsInState(GameState::Cancel); }, 20);
    EXPECT_TRUE(gm->IsInState(GameState::Cancel));
    EXPECT_TRUE(logs.Contains("GameManager.StartRoutine : managers not initialised"));
    // The settlement is sent when its routine resumes on the next frame, not in the change to
    // Cancel itself.
    Step();
    EXPECT_EQ(Lines("Processer RequestEndBattle"), Journal{"Processer RequestEndBattle false false"})
        << "settled as lost, not a normal exit";
}

TEST_F(SceneRootTest, AServerModeWaitsForItsPrepareNoticeOnlyWhileConnected) {
    // Answering true makes the mode one that waits for the server, without any server behind it.
    hook::Scoped<&SingleProcesser::RequestLoadingEnd> waits([](SingleProcesser*) { return true; });
    for (const bool healthy : {true, false}) {
        SCOPED_TRACE(healthy);
        GameProxy::Instance().UnBinding();
        hook::Scoped<&Network::NetworkProxy::HealthNetwork> health(
            [healthy](const Network::NetworkProxy*) { return healthy; });
        GameManager* gm = MakeRoot();
        battle.logicState = LogicState::Prepare;
        LoadAndBegin();
        ASSERT_TRUE(gm->IsLoadFinished());
        // Without a connection no notice could arrive, so the root begins the battle itself as
        // soon as loading is finished; with one it stays where it is until the call below.
        EXPECT_EQ(gm->IsInState(GameState::Prepare), !healthy);
        if (healthy) {
            GameProxy::Instance().LogicRequestBeginGame(); // the server's prepare notice
            EXPECT_TRUE(gm->IsInState(GameState::Prepare));
        }
        engine::Object::DestroyImmediate(scene);
    }
}

// --- the state machine ---

class BattleFlowTest : public SceneRootTest {
protected:
    // A battle that begins in Prepare with a long countdown.
    GameManager* Prepared(BattleState type = BattleState::PVE) {
        // The type must be set before MakeRoot, because the façade builds the mode's processer
        // from the description there.
        battle.battleState = type;
        GameManager* gm = MakeRoot();
        battle.logicState = LogicState::Prepare;
        // The countdown is far longer than the few seconds of frames the tests run, so Prepare
        // does not end by itself.
        battle.curPrepareTime = 100;
        LoadAndBegin();
        return gm;
    }
};

TEST_F(BattleFlowTest, ChangeStateEntersFirstThenTellsTheScriptsAndTheScreen) {
    Listen(FIGHT_MESSAGE::LOGIC_GAME_STATE);
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_OPEN_PREPARE);
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_CLOSE_PREPARE);
    GameManager* gm = Prepared();
    // The state's Enter opens the prepare window first; the scripts and the listeners hear of the
    // change only after that, so they find the new state already set up.
    EXPECT_EQ(journal, (Journal{"Scene RemoveBlockToScene", "Event Logic_2_UI_Open_Prepare '' 1 false false",
                                "Lua FightHandle.ChangeState(Prepare)", "Event LOGIC_GAME_STATE Prepare"}));
    journal.clear();
    gm->ChangeState(GameState::Prepare);
    EXPECT_EQ(journal, (Journal{"Event Logic_2_UI_Close_Prepare", "Event Logic_2_UI_Open_Prepare '' 1 false false",
                                "Lua FightHandle.ChangeState(Prepare)", "Event LOGIC_GAME_STATE Prepare"}))
        << "a change to the current state runs its Exit and Enter again";

    // A value with no state object leaves the machine where it is, yet is recorded, told to the
    // scripts and broadcast like any other.
    const struct {
        GameState state;
        const char* script;
        const char* event; // the screen's listener prints the state's name, none for a bare number
    } unregistered[] = {{GameState::LoadingOver, "LoadingOver", "LoadingOver"}, {static_cast<GameState>(12), "12", ""}};
    for (const auto& c : unregistered) {
        SCOPED_TRACE(c.script);
        journal.clear();
        gm->ChangeState(c.state);
        EXPECT_EQ(journal, (Journal{std::string("Lua FightHandle.ChangeState(") + c.script + ")",
                                    std::string("Event LOGIC_GAME_STATE ") + c.event}));
        // Here the two ways of asking part: the recorded state follows the call, while the machine
        // stays in Prepare. Code that needs to know which state object is running has to use
        // IsInState.
        EXPECT_EQ(gm->CurrentGameState(), c.state);
        EXPECT_TRUE(gm->IsInState(GameState::Prepare)) << "no Exit, no Enter";
    }
}

// The objectives are tested on every frame of Initialize, Prepare and Playing, and of no other state.
TEST_F(BattleFlowTest, ObjectivesAreTestedOnlyInInitializePrepareAndPlaying) {
    int checks = 0;
    // The hook counts instead of testing, so no objective can complete and end the battle halfway
    // through the cases.
    hook::Scoped<&GameManager::CheckFightResult> count([&](GameManager*) { ++checks; });
    GameManager* gm = MakeRoot();
    battle.logicState = LogicState::Prepare;
    battle.curPrepareTime = 100;
    StepUntil([&] { return gm->IsInState(GameState::Initialize); });
    // Set back to 0 once the state is reached, so the two frames below must give exactly 2,
    // whatever was counted on the way in.
    checks = 0;
    Step();
    Step();
    EXPECT_EQ(checks, 2) << "Initialize";
    LoadAndBegin();
    ASSERT_TRUE(gm->IsInState(GameState::Prepare));
    FightTime::timeScale = 0.0f; // the opening and the drama stay
    // Gives the Drama state an entry to play, so that it is still the current state when it is
    // checked.
    battle.dramaDatas.push_back(std::make_shared<DramaData>());
    const struct {
        GameState state;
        int checks;
    } cases[] = {{GameState::Prepare, 1},
                 {GameState::Animation, 0},
                 {GameState::Drama, 0},
                 {GameState::Playing, 1},
                 {GameState::Retreat, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(GameStateName(c.state));
        gm->ChangeState(c.state);
        // A count of 0 would mean nothing if the change had not taken place, so the state is
        // confirmed first.
        ASSERT_TRUE(gm->IsInState(c.state));
        checks = 0;
        Step();
        EXPECT_EQ(checks, c.checks);
    }
}

// Each change ends the state left, then the entry tells every manager around its own handler.
TEST_F(BattleFlowTest, EachPhaseTellsTheManagersAroundItsHandler) {
    GameManager* gm = Prepared();
    Journal seen;
    // A base class hook fires once for every manager, so repeated lines in a row are folded into
    // one. A call that comes between two managers would still split the line and fail the
    // comparison.
    const auto note = [&seen](const char* what) {
        if (seen.empty() || seen.back() != what) {
            seen.push_back(what);
        }
    };
    hook::Scoped<&BattleManager::Prepare> prepare([&](BattleManager*) { note("managers Prepare"); });
    hook::Scoped<&BattleManager::BeginBattle> begin([&](BattleManager*) { note("managers BeginBattle"); });
    hook::Scoped<&BattleManager::RetreatBattle> retreat([&](BattleManager*) { note("managers RetreatBattle"); });
    hook::Scoped<&BattleManager::EndBattle> end([&](BattleManager*) { note("managers EndBattle"); });
    // The root's own handlers are replaced as well, so none of them does its real work or moves
    // the battle on; what remains is the bare order of the calls.
    hook::Scoped<&GameManager::BeginPrepare> beginPrepare([&](GameManager*) { note("BeginPrepare"); });
    hook::Scoped<&GameManager::BeginPlaying> beginPlaying([&](GameManager*) { note("BeginPlaying"); });
    hook::Scoped<&GameManager::BeginPlayingAfter> after([&](GameManager*) { note("BeginPlayingAfter"); });
    hook::Scoped<&GameManager::BeginRetreat> beginRetreat([&](GameManager*) { note("BeginRetreat"); });
    hook::Scoped<&GameManager::CancelGame> cancel([&](GameManager*) { note("CancelGame"); });
    hook::Scoped<&GameManager::EndPrepare> endPrepare([&](GameManager*) { note("EndPrepare"); });
    hook::Scoped<&GameManager::EndPlaying> endPlaying([&](GameManager*) { note("EndPlaying"); });
    hook::Scoped<&GameManager::EndRetreat> endRetreat([&](GameManager*) { note("EndRetreat"); });
    hook::Scoped<&ResourcesManager::SetPoolRecycleDespawn> despawn(
        [&](ResourcesManager*, bool on) { note(on ? "pools despawn" : "pools keep"); });
    // The cases build on each other, since each change starts from the state the one before has
    // left. The battle is in Prepare already, so the first case ends and enters the same phase. In
    // Playing the managers begin between the root's two handlers, and the pools may despawn only
    // after both.
    const struct {
        GameState state;
        Journal order;
    } cases[] = {
        {GameState::Prepare, {"EndPrepare", "managers Prepare", "BeginPrepare"}},
        {GameState::Playing,
         {"EndPrepare", "BeginPlaying", "managers BeginBattle", "BeginPlayingAfter", "pools despawn"}},
        {GameState::Retreat, {"EndPlaying", "managers RetreatBattle", "BeginRetreat"}},
        {GameState::Cancel, {"EndRetreat", "managers EndBattle", "CancelGame"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(GameStateName(c.state));
        seen.clear();
        gm->ChangeState(c.state);
        EXPECT_EQ(seen, c.order);
    }
}

// What quitting does depends on the logic state alone. Before the fight, and in a training battle
// at any of the tested points, the mission fails and the battle is cancelled; a normal fight
// retreats instead; a battle already retreating or finished is left as it is.
TEST_F(BattleFlowTest, EndGameByLogicState) {
    struct Case {
        const char* name;
        BattleState type;
        LogicState logic;
        const char* after; // the state a few frames later
        bool failed;
    };
    const std::vector<Case> cases = {
        {"prepare: fails and cancels without retreat", BattleState::PVE, LogicState::Prepare, "Cancel", true},
        {"drama", BattleState::PVE, LogicState::Drama, "Cancel", true},
        {"playing: retreats", BattleState::PVE, LogicState::Playing, "Retreat", false},
        {"playing in a training battle: fails", BattleState::TVE, LogicState::Playing, "Cancel", true},
        {"retreat: nothing", BattleState::PVE, LogicState::Retreat, "Prepare", false},
        {"finished: nothing", BattleState::PVE, LogicState::Finish, "Prepare", false},
    };
    auto* assist = GameObject::Create("Assist")->AddComponent<JournalAssist>();
    FightRoot::SetAssistRenderer(assist);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameProxy::Instance().UnBinding();
        journal.clear();
        GameManager* gm = Prepared(c.type);
        // Only the playing cases really enter their state. The others just write the logic state
        // while the machine stays in Prepare, so "Prepare" in the table means that nothing
        // happened.
        if (c.logic == LogicState::Playing) {
            gm->ChangeState(GameState::Playing);
        }
        battle.logicState = c.logic;
        assist->calls.clear();
        gm->EndGame();
        // Relies on the order of the enumeration: Prepare and Drama compare below Playing.
        const bool beforePlaying = c.logic < LogicState::Playing;
        Journal markers;
        // Only the marker lines are kept, because the renderer also records other calls, such as
        // those for the grid.
        for (const auto& line : assist->calls) {
            if (line.starts_with("own ") || line.starts_with("foe ")) {
                markers.push_back(line);
            }
        }
        EXPECT_EQ(markers, (beforePlaying ? Journal{"own false", "foe false"} : Journal{}))
            << "the formation markers go when the player quits before the fight";
        // Holds in every case, the two where the quit changes nothing else included.
        EXPECT_FALSE(gm->IsNormalExit());
        EXPECT_EQ(Missions(gm)->IsFailure(), c.failed);
        const std::string after = c.after;
        // The retreat is entered within EndGame itself and can be checked at once; a cancel comes
        // a frame later.
        EXPECT_EQ(gm->IsInState(GameState::Retreat), after == "Retreat");
        if (after != "Retreat") {
            Step(); // a failed mission completes on the objectives' next late update
            EXPECT_TRUE(gm->IsInState(after == "Cancel" ? GameState::Cancel : GameState::Prepare));
            EXPECT_TRUE(Lines("Lua FightHandle.ChangeState(Retreat)").empty());
        }
        engine::Object::DestroyImmediate(scene);
    }
    FightRoot::SetAssistRenderer(nullptr);
}

TEST_F(BattleFlowTest, CancelReportsThroughTheFacadeInOrder) {
    ProcesserJournal processer(journal);
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_EMPTY);
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_ACTIVE_LOADING);
    auto* assist = GameObject::Create("Assist")->AddComponent<JournalAssist>();
    auto* paths = GameObject::Create("Paths")->AddComponent<JournalPaths>();
    FightRoot::SetAssistRenderer(assist);
    FightRoot::SetPathRenderer(paths);
    GameManager* gm = Prepared();
    // The ship is placed under the player manager's object, where the player's own ships belong,
    // and then selected, so that the end has a selection to release.
    Core* selected = MakeShip(1, gm->GetBattleManager<PlayerManager>()->CacheTransform());
    gm->FocusSpaceship(selected, true, false);
    ASSERT_EQ(gm->GetCacheSelectionCore(), selected);
    // Slows the battle clock so that its return to 1 can be seen.
    FightTime::timeScale = 0.5f;
    // Drops all that loading and selecting have recorded; whatever the checks find afterwards
    // comes from the end of the battle.
    journal.clear();
    assist->calls.clear();
    paths->hidden = 0;
    Missions(gm)->SetIsSuccess(true);
    Step(); // the objectives complete on their late update
    EXPECT_TRUE(gm->IsInState(GameState::Cancel));
    EXPECT_EQ(battle.logicState, LogicState::Finish);
    EXPECT_EQ(FightTime::timeScale, 1.0f) << "the battle clock runs again for the end";
    EXPECT_EQ(gm->GetCacheSelectionCore(), nullptr) << "the selection is released";
    // Each line is looked up by itself, since neither the order of these calls nor a repetition
    // matters here.
    for (const char* line : {"grid false", "activing false none", "sighting false none none"}) {
        EXPECT_NE(std::find(assist->calls.begin(), assist->calls.end(), line), assist->calls.end()) << line;
    }
    EXPECT_GE(paths->hidden, 1) << "every drawn path is hidden";
    EXPECT_FALSE(Missions(gm)->enabled()) << "no second completion";
    // Sent after the battle has ended. The flag must stay false, unlike during the fight, when the
    // same broadcast ends the battle.
    events::EventBus::Instance().Broadcast(Network::NetworkDefine::APPLICATION_RECONNECT_OUT);
    EXPECT_FALSE(gm->IsApplicationReconnectOut()) << "a declined reconnection is no longer listened for";
    EXPECT_EQ(viewer->calls.back(), "UnSetViewTransform false");
    EXPECT_FALSE(camera->useMove || camera->useRotation || camera->useZoom);
    const auto& swing = mainCamera->GetComponent<RecordingFollow>()->actions;
    ASSERT_EQ(swing.size(), 1u) << "the end swing";
    // The objective keeps the end point it was handed: the scene's origin at radius 50.
    EXPECT_EQ(swing[0].point, (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(swing[0].radius, 50.0f);
    StepUntil([&] { return !Lines("Processer RequestEndBattle").empty(); }, 100);
    // Noted on the frame in which the settlement is requested, as the starting point for the 5 s
    // measured below.
    const double settled = realNow;
    StepUntil([&] { return !Lines("Event Logic_2_UI_Acitve_Loading").empty(); }, 200);
    // The screen is emptied and the processer interrupted while Cancel is being entered, so both
    // come before the scripts are told; the settlement waits for the end flight.
    const Journal expected = {"Event Logic_2_UI_Empty", "Processer SetInterrupt true",
                              "Lua FightHandle.ChangeState(Cancel)", "Processer RequestEndBattle true true",
                              "Event Logic_2_UI_Acitve_Loading true"};
    Journal seen;
    // The journal also holds lines of no interest here. Keeping the expected ones with their
    // repetitions checks the order and catches a step done twice.
    for (const auto& line : journal) {
        if (std::find(expected.begin(), expected.end(), line) != expected.end()) {
            seen.push_back(line);
        }
    }
    EXPECT_EQ(seen, expected);
    // The loading broadcast follows the settlement by 5 s of scaled engine time (the recording
    // swing leaves the scale at 1).
    EXPECT_NEAR(realNow - settled, 5.0, 0.2);
    FightRoot::SetAssistRenderer(nullptr);
    FightRoot::SetPathRenderer(nullptr);
}

TEST_F(BattleFlowTest, EndFlightLastsFourSecondsOnlyWhenTheMissionCompleted) {
    ProcesserJournal processer(journal);
    GameManager* gm = Prepared();
    Missions(gm)->SetIsFailure(true);
    Step();
    ASSERT_TRUE(gm->IsInState(GameState::Cancel));
    // Read after the frame that entered Cancel, as the flight starts there.
    const float began = engine::Time::time();
    // Half the usual frame length gives a finer reading: 4 s take about 80 frames, well under the
    // limit of 200.
    StepUntil([&] { return !Lines("Processer RequestEndBattle").empty(); }, 200, 0.05f);
    EXPECT_NEAR(engine::Time::time() - began, 4.0f, 0.051f) << "4 s of the engine's scaled time, to a frame";

    GameProxy::Instance().UnBinding();
    journal.clear();
    engine::Object::DestroyImmediate(scene);
    gm = Prepared();
    gm->ChangeState(GameState::Cancel); // the mission has not completed: no flight
    EXPECT_TRUE(Lines("Processer RequestEndBattle").empty()) << "the callback waits for the next resumption";
    Step();
    // Without a success the battle counts as lost, yet as a normal exit, unlike the loading limit,
    // which sends false for both.
    EXPECT_EQ(Lines("Processer RequestEndBattle"), Journal{"Processer RequestEndBattle false true"});
}

// Failure outweighs success: with both flags set the battle is lost. The second flag of the
// request stays true in all three cases, since each is a normal exit.
TEST_F(BattleFlowTest, SettlementIsAWinOnlyForSuccessWithoutFailure) {
    struct Case {
        bool success, failure, result;
    };
    for (const Case& c : std::vector<Case>{{true, false, true}, {true, true, false}, {false, true, false}}) {
        SCOPED_TRACE(std::to_string(c.success) + std::to_string(c.failure));
        GameProxy::Instance().UnBinding();
        journal.clear();
        ProcesserJournal processer(journal);
        GameManager* gm = Prepared();
        int resets = 0;
        // Hooked after Prepared, so only resets from the settlement are counted. Destroying the
        // root resets the objectives too, which is why the count is checked before the scene goes.
        hook::Scoped<&FightMissionSystem::ResetMission> onReset([&](FightMissionSystem*) { ++resets; });
        Missions(gm)->SetIsSuccess(c.success);
        Missions(gm)->SetIsFailure(c.failure);
        StepUntil([&] { return !Lines("Processer RequestEndBattle").empty(); }, 100);
        EXPECT_EQ(Lines("Processer RequestEndBattle"),
                  Journal{std::string("Processer RequestEndBattle ") + Text(c.result) + " true"});
        EXPECT_EQ(resets, 1) << "the settled objectives are reset";
        engine::Object::DestroyImmediate(scene);
    }
}

// A training battle has no result to settle, so it closes its window instead of asking the
// processer, and its logic state does not become Finish.
TEST_F(BattleFlowTest, TrainingBattleLeavesThroughTheWindowStack) {
    ProcesserJournal processer(journal);
    GameManager* gm = Prepared(BattleState::TVE);
    gm->ChangeState(GameState::Cancel);
    // 60 frames are 6 s, longer than the 4 s of an end flight, so a settlement that was merely
    // late would have shown up.
    for (int i = 0; i < 60; ++i) {
        Step();
    }
    EXPECT_EQ(Lines("Scene Pop"), Journal{"Scene Pop '' true"});
    EXPECT_TRUE(Lines("Processer RequestEndBattle").empty());
    EXPECT_NE(battle.logicState, LogicState::Finish);
    EXPECT_FALSE(Missions(gm)->enabled());
}

TEST_F(BattleFlowTest, RecordModeCancelsOneUnscaledSecondLaterAndOnlyOnce) {
    ProcesserJournal processer(journal);
    // Set before the battle is prepared, so that the whole run counts as a recording.
    battle.replayMode = ReplayMode::Record;
    GameManager* gm = Prepared();
    Missions(gm)->SetIsSuccess(true);
    Step();
    // The objectives have completed in this frame, but in this mode that only starts the delay.
    EXPECT_FALSE(gm->IsInState(GameState::Cancel));
    engine::Time::SetTimeScale(0.0f); // the delay runs on unscaled time
    // With the scale at 0 only unscaled time moves on; the 30 frames give 3 s for a delay of one.
    StepUntil([&] { return gm->IsInState(GameState::Cancel); }, 30);
    EXPECT_TRUE(gm->IsInState(GameState::Cancel));
    // The second half needs scaled time again, as its waits would otherwise stand still.
    engine::Time::SetTimeScale(1.0f);

    // Declining to reconnect during the delay: one Cancel, one settlement.
    GameProxy::Instance().UnBinding();
    journal.clear();
    engine::Object::DestroyImmediate(scene);
    gm = Prepared();
    Missions(gm)->SetIsSuccess(true);
    Step();
    // Arrives while the delayed cancel is still pending and cancels at once, so the delay must
    // find its work done when it runs out.
    events::EventBus::Instance().Broadcast(Network::NetworkDefine::APPLICATION_RECONNECT_OUT);
    EXPECT_TRUE(gm->IsInState(GameState::Cancel));
    EXPECT_TRUE(gm->IsApplicationReconnectOut());
    // 8 s cover the rest of the delay as well as an end flight, so a second cancel or settlement
    // would be in the journal by now.
    for (int i = 0; i < 80; ++i) {
        Step();
    }
    EXPECT_EQ(Lines("Lua FightHandle.ChangeState(Cancel)").size(), 1u);
    EXPECT_EQ(Lines("Processer RequestEndBattle").size(), 1u);
}

// Both battles are cancelled and count as lost. Only the flag for a normal exit differs: VVV sends
// "false false", PVE "false true".
TEST_F(BattleFlowTest, DecliningToReconnectEndsTheBattleNotNormallyOnlyInVVV) {
    for (const BattleState type : {BattleState::VVV, BattleState::PVE}) {
        SCOPED_TRACE(static_cast<int>(type));
        GameProxy::Instance().UnBinding();
        journal.clear();
        ProcesserJournal processer(journal);
        GameManager* gm = Prepared(type);
        events::EventBus::Instance().Broadcast(Network::NetworkDefine::APPLICATION_RECONNECT_OUT);
        EXPECT_TRUE(gm->IsInState(GameState::Cancel));
        // One frame is enough, because the mission has not completed and so no end flight delays
        // the settlement.
        Step();
        EXPECT_EQ(Lines("Processer RequestEndBattle"),
                  Journal{std::string("Processer RequestEndBattle false ") + Text(type != BattleState::VVV)});
        engine::Object::DestroyImmediate(scene);
        events::EventBus::Instance().Broadcast(Network::NetworkDefine::APPLICATION_RECONNECT_OUT); // unsubscribed
    }
}

TEST_F(BattleFlowTest, DestructionRestoresTheClockPoolsAndCamerasAndUnbinds) {
    ShellCameras shell;
    shell.Install();
    auto* assist = GameObject::Create("Assist")->AddComponent<JournalAssist>();
    FightRoot::SetAssistRenderer(assist);
    battle.isARPVEMode = true;
    GameManager* gm = Prepared();
    // Switched on first, so that the destruction has something to switch off.
    FightRoot::OverlapCorrection().Toggle(true);
    assist->calls.clear();
    int resets = 0, disposed = 0, rage = 0;
    // These hooks are set after the battle is prepared, so each count holds only what the
    // destruction itself calls.
    hook::Scoped<&FightMissionSystem::ResetMission> onReset([&](FightMissionSystem*) { ++resets; });
    hook::Scoped<&ARKitManager::Dispose> onDispose([&](ARKitManager*) { ++disposed; });
    hook::Scoped<&RageModeManager::Reset> onRage([&](RageModeManager*) { ++rage; });
    // All the clock values are moved away from their defaults, so each one the destruction fails
    // to restore is seen on its own.
    FightTime::timeScale = 0.25f;
    FightTime::timeMultiple = 0.0f;
    FightTime::SetOffsetTime(0.5f);
    engine::Time::SetTimeScale(0.7f);
    journal.clear();
    std::optional<bool> recycle;
    std::optional<bool> recycleDespawn;
    hook::Scoped<&ResourcesManager::SetPoolRecycle> onRecycle([&](ResourcesManager*, bool on) { recycle = on; });
    hook::Scoped<&ResourcesManager::SetPoolRecycleDespawn> onDespawn(
        [&](ResourcesManager*, bool on) { recycleDespawn = on; });
    engine::Object::DestroyImmediate(gm->gameObject());
    EXPECT_EQ(FightTime::timeScale, 1.0f);
    EXPECT_EQ(FightTime::timeMultiple, 1.0f);
    EXPECT_EQ(FightTime::offsetTime(), 0.0f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Creation turned recycling off for the battle; the destruction turns it on again and
    // withdraws the despawning that Playing allows.
    EXPECT_EQ(recycle, std::optional<bool>(true));
    EXPECT_EQ(recycleDespawn, std::optional<bool>(false));
    EXPECT_TRUE(shell.Shown());
    EXPECT_FALSE(GameProxy::Instance().IsBinded());
    EXPECT_EQ(journal, Journal{"Lua FightHandle.ResertARState()"}) << "loading had finished: no block to lift";
    EXPECT_EQ(resets, 1) << "the objectives are reset";
    EXPECT_FALSE(FightRoot::OverlapCorrection().IsOn());
    EXPECT_EQ(assist->calls, Journal{"grid false"});
    EXPECT_EQ(disposed, 1) << "an AR battle against the computer disposes its manager";
    EXPECT_EQ(rage, 1);
    // Sent once more with the root gone: it must not find a handler that still points to the
    // destroyed object.
    events::EventBus::Instance().Broadcast(Network::NetworkDefine::APPLICATION_RECONNECT_OUT);
    FightRoot::SetAssistRenderer(nullptr);
}

// An AR two-player battle hands the loaded root to the AR side, which begins it.
TEST_F(SceneRootTest, AnARDuelHandsTheLoadedRootToTheARSide) {
    Journal ar;
    // The check runs inside the callback, since that is the moment that matters: the root must be
    // the fixture's and fully loaded when it is handed over, or the journal shows the other text.
    BattleHost::Instance().ARPVPInit = [&](GameManager* gm) {
        ar.push_back(gm == root && gm->IsLoadFinished() ? "init" : "init too early");
    };
    BattleHost::Instance().ARPVPDispose = [&] { ar.push_back("dispose"); };
    battle.isARPVPMode = true;
    battle.logicState = LogicState::Prepare;
    GameManager* gm = MakeRoot();
    LoadAndBegin();
    ASSERT_TRUE(gm->IsLoadFinished());
    Step();
    EXPECT_EQ(ar, Journal{"init"});
    EXPECT_TRUE(gm->IsInState(GameState::Initialize)) << "the façade is not asked to begin";
    // The block over the scene is lifted as part of beginning the battle, which is left to the AR
    // side here.
    EXPECT_TRUE(Lines("Scene RemoveBlockToScene").empty());
    // Destroyed within the test, while the journal that both callbacks hold by reference still
    // exists.
    engine::Object::DestroyImmediate(scene);
    EXPECT_EQ(ar, (Journal{"init", "dispose"}));
}

// Without a battle mode to empty the screen, the end still turns the ship view off, releases the
// selection and hides the paths itself.
TEST_F(SceneRootTest, TheEndClearsTheViewWithoutABattleMode) {
    auto* paths = GameObject::Create("Paths")->AddComponent<JournalPaths>();
    FightRoot::SetPathRenderer(paths);
    // The description is set but BuildGameData is left out, so no processer is created and the
    // façade has no mode to pass the end on to.
    GameProxy::Instance().SetGameData(&battle);
    GameManager* gm = MakeBareRoot();
    Step();
    gm->ActiveViewCamera(scene->transform(), true, false);
    // Makes sure that the view really is on, or the check for false after the end would prove
    // nothing.
    ASSERT_TRUE(battle.isViewMode);
    Core* selected = MakeShip(1, gm->GetBattleManager<PlayerManager>()->CacheTransform());
    gm->FocusSpaceship(selected, true, false);
    ASSERT_EQ(gm->GetCacheSelectionCore(), selected);
    // Selecting and viewing may have hidden paths already, so the count starts again for the end
    // alone.
    paths->hidden = 0;
    gm->ChangeState(GameState::Cancel);
    EXPECT_FALSE(battle.isViewMode);
    EXPECT_EQ(gm->GetCacheSelectionCore(), nullptr);
    EXPECT_GE(paths->hidden, 1);
    FightRoot::SetPathRenderer(nullptr);
}

// The scene manager's one-shot callback is dropped when the root goes before the next window.
TEST_F(SceneRootTest, DestroyedWhileLoadingDropsTheSceneCallback) {
    MakeRoot();
    // Two frames bring the start routine to the point where it registers the callback, long before
    // loading is finished.
    Step();
    Step();
    ASSERT_TRUE(sceneCallBack);
    engine::Object::DestroyImmediate(scene);
    // The fixture stores whatever the root passes to SetCallBack, so it is empty again only
    // because the root replaced its callback on the way out. A callback left in place would run on
    // a destroyed root when the next window opens.
    EXPECT_FALSE(sceneCallBack);
}

} // namespace
} // namespace vor::test
