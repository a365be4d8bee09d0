// The guide bridge called from Lua through its real binding: neutral results without a battle,
// the pause flags, camera freedoms and focus tweens on a rig, fleet orders, refused arguments.

#include <gtest/gtest.h>

#include <cmath>

#include "battle/core/BattleLuaBinding.h"
#include "battle/core/GameManager.h"
#include "battle/core/Selection.h"
#include "battle/hud/guide/BattleGuideManager.h"
#include "battle/rules/CharacterData.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/IAssistRendererManager.h"
#include "battle/rules/IPathRendererManager.h"
#include "battle/units/ships/EngineController.h"
#include "battle/units/ships/FightRoot.h"
#include "battle/units/ships/ShipStatus.h"
#include "battle/units/skills/AbstractSkill.h"
#include "battle/view/FightCameraController.h"
#include "battle/view/HintController.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/lua/ClassBinders.h"
#include "platform/lua/State.h"
#include "platform/ui/UICamera.h"
#include "tests/battle/hud/HudTestSupport.h"

namespace vor::test {
namespace {

using Logic::Fight::BattleGuideManager;
using Logic::Fight::FightCameraController;

// Lua snippets call the guide singleton, and the tests check the returned values, the state of
// ships and rig, or the calls recorded by hooks in place of the battle's own functions. The
// fixtures build on each other: this one adds a Lua state with the bindings, the next a camera
// rig, the last a battle root bound to the façade. Hooks last only as long as their scope, and
// tweens advance only when the engine is stepped.
class BattleGuideTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        InstallBattleHUD();
        BattleGuideManager::Install(); // the fixture reset the battle's seams
        InstallBattleLua(state);
        lua::ApplyClassBinders(state);
        // The singleton outlives a test, so a pause left by an earlier one would otherwise still
        // hold the clock.
        BattleGuideManager& g = BattleGuideManager::Instance();
        g.m_isPause = g.m_isGuidePause = false;
    }
    // Runs `return <expr>` with G bound to the instance.
    lua::Value Eval(const std::string& expr) {
        // `G` is local to the chunk, so every snippet declares it again. Only the first returned
        // value is handed back.
        const lua::Results r = state.DoString("local G = BattleGuideManager.Instance\nreturn " + expr);
        EXPECT_TRUE(r.ok) << expr;
        return r[0];
    }
    // Takes one or more statements. Only a Lua error fails here; a refused argument is logged and
    // the chunk still succeeds, so tests that care about it must capture the log.
    void Run(const std::string& stmt) {
        EXPECT_TRUE(state.DoString("local G = BattleGuideManager.Instance\n" + stmt).ok) << stmt;
    }
    lua::State state;
};

TEST_F(BattleGuideTest, WithoutABattleEveryQueryGivesItsNeutralResult) {
    // The fixture has already handed over battle data; taking it away makes this the case without
    // a battle.
    GameProxy::Instance().SetGameData(nullptr);
    struct Case {
        const char* expr;
        double number; // or the vector's x, y, z / a boolean as 0 or 1
    };
    // Lookups that would name a ship or a time give -1, while angles and coordinates give 0.
    const std::vector<Case> numbers = {
        {"G:GetPickShip(Vector3.New(10, 20, 0))", -1},
        {"G:IsExistCaptainShip()", -1},
        {"G:GetOverPlayingTime()", -1},
        {"G:GetCameraAngle()", 0},
        {"G:GetShipPosition(101).x + G:GetShipPosition(101).z", 0},
        {"G:GetShipScreenPosition(101).y", 0},
        {"G:GetShipPositionByIndex(3).x", 0},
        {"G:ConvertToUIPos(1, 2, 3).z", 0},
    };
    for (const Case& c : numbers) {
        const lua::Value v = Eval(c.expr);
        ASSERT_TRUE(v.IsNumber()) << c.expr;
        EXPECT_EQ(v.AsNumber(), c.number) << c.expr;
    }
    EXPECT_FALSE(Eval("G:IsExistShip(101)").AsBool());
    EXPECT_TRUE(Eval("G:TrackSkill(5)").IsNil());
    // Orders without a battle do nothing and say nothing.
    log::Capture errors;
    Run("G:ForceShip(101); G:ForceDragShipStart(101, Vector3.New(0,0,0)); G:ForceConvergeShip(101);"
        "G:RangeReleaseSkill(700, 1, 2, 3); G:EndViewShip(); G:ChangeCamera(2); G:FollowPosition({x=1,y=0,z=1})");
    EXPECT_EQ(errors.Count(log::Level::Error), 0u);
}

TEST_F(BattleGuideTest, BadArgumentsAreOneLineAndTheNeutralResult) {
    struct Case {
        const char* expr;
        const char* line;
    };
    // Argument numbers leave out the `G` before the colon, so the first value in the parentheses
    // is argument 1. 0/0 gives NaN and 1/0 infinity: both are numbers to Lua, but neither is
    // finite. A missing argument is reported like one of the wrong type.
    const std::vector<Case> cases = {
        {"G:GetPickShip('x')", "BattleGuideManager.GetPickShip : argument 1 is not a vector"},
        {"G:GetPickShip({x=0/0, y=1, z=0})", "BattleGuideManager.GetPickShip : argument 1 is not a finite vector"},
        {"G:IsExistShip(1.5)", "BattleGuideManager.IsExistShip : argument 1 is not an integer"},
        {"G:PauseTime()", "BattleGuideManager.PauseTime : argument 1 is not a boolean"},
        {"G:FollowPosition(Vector3.New(1,0,1), 1/0)",
         "BattleGuideManager.FollowPosition : argument 2 is not a finite number"},
        {"G:ForceTarget(1)", "BattleGuideManager.ForceTarget : argument 2 is not an integer"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so the count of one error belongs to that call alone.
        log::Capture errors;
        const lua::Value v = Eval(c.expr);
        EXPECT_TRUE(errors.Contains(c.line)) << c.expr;
        EXPECT_EQ(errors.Count(log::Level::Error), 1u) << c.expr;
        // The neutral result depends on what the function returns: nil, -1 or false.
        EXPECT_TRUE(v.IsNil() || (v.IsNumber() && v.AsNumber() == -1) ||
                    (v.GetType() == lua::Type::Boolean && !v.AsBool()))
            << c.expr;
    }
}

TEST_F(BattleGuideTest, EitherPauseStopsTheBattleClockUntilBothAreCleared) {
    Run("G:PauseGuideTime(true)");
    EXPECT_EQ(FightTime::timeScale, 0.0f);
    // Clearing the general pause works the clock out again from both flags, and the guide pause is
    // still set, so the scale stays 0.
    Run("G:PauseTime(false)");
    EXPECT_EQ(FightTime::timeScale, 0.0f);
    Run("G:PauseGuideTime(false)");
    EXPECT_EQ(FightTime::timeScale, 1.0f);
    Run("G:PauseTime(true)");
    BattleHost::Instance().GuideResetTime(); // a new battle clears the flags, not the clock
    EXPECT_EQ(FightTime::timeScale, 0.0f);
    // The flags were already cleared by the reset, but the scale follows them only at the next
    // pause call, which finds neither set and puts it back to 1.
    Run("G:PauseGuideTime(false)");
    EXPECT_EQ(FightTime::timeScale, 1.0f);
}

TEST_F(BattleGuideTest, TheLoadedBattleReachesTheTutorialScriptOnlyOnceItRuns) {
    // With no Lua caller the notice is dropped, not queued: setting the caller afterwards delivers
    // nothing, and only the second notice arrives.
    Network::NetworkHost::SetLuaCaller(nullptr);
    BattleHost::Instance().GuideLoadingFinish(7);
    Network::NetworkHost::SetLuaCaller(&lua);
    EXPECT_TRUE(lua.calls.empty());
    BattleHost::Instance().GuideLoadingFinish(7);
    EXPECT_EQ(lua.calls, std::vector<std::string>{"GuideHandle.LoadingBattleFinish/1"});
}

// Adds a camera rig that the façade does not know about. A test that wants the guide to reach it
// hooks `LogicRequestCameraCtrl` to return it.
class GuideRigTest : public BattleGuideTest {
protected:
    void SetUp() override {
        BattleGuideTest::SetUp();
        rig = engine::GameObject::Create("CameraController")->AddComponent<FightCameraController>();
    }
    FightCameraController* rig = nullptr;
};

TEST_F(GuideRigTest, CameraFreedomsAndFocusTweens) {
    hook::Scoped<&GameProxy::LogicRequestCameraCtrl> ctrl(
        [this](GameProxy*) -> IFightCameraController* { return rig; });
    struct Freedoms {
        std::vector<int> calls;
        bool rotation, move, zoom;
    };
    // Code 1 locks zoom, 2 locks rotation, 3 locks movement and 0 frees all three; 9 changes
    // nothing. Locks add up over calls: {2, 1} leaves only movement, and a following 0 lifts both.
    for (const Freedoms& f : std::vector<Freedoms>{{{0}, true, true, true},
                                                   {{1}, true, true, false},
                                                   {{2, 1}, false, true, false},
                                                   {{3}, true, false, true},
                                                   {{2, 9}, false, true, true},
                                                   {{2, 1, 0}, true, true, true}}) {
        // Every case starts with all freedoms on, so no lock carries over from the one before.
        rig->useRotation = rig->useMove = rig->useZoom = true;
        for (int c : f.calls) {
            Run("G:ChangeCamera(" + std::to_string(c) + ")");
        }
        EXPECT_EQ(rig->useRotation, f.rotation);
        EXPECT_EQ(rig->useMove, f.move);
        EXPECT_EQ(rig->useZoom, f.zoom);
    }

    rig->focusPoint = {5.0f, 5.0f};
    Run("G:FollowPosition(Vector3.New(0, 0, 0), 2)");
    Run("G:FollowPosition({x = 0, y = 0, z = 0})");
    engine::Engine::Step(1.0f);
    EXPECT_EQ(rig->focusPoint.x, 5.0f); // the zero vector moves nothing
    Run("G:FollowPosition(Vector3.New(100, 7, 40))");
    // The point's x and z become the focus point's x and y, and its height of 7 is dropped.
    // Halfway through, the focus only has to lie between start and goal, so the easing curve is
    // not fixed here.
    engine::Engine::Step(0.25f);
    EXPECT_GT(rig->focusPoint.x, 5.0f);
    EXPECT_LT(rig->focusPoint.x, 100.0f);
    engine::Engine::Step(0.25f); // 0.5 s by default
    EXPECT_FLOAT_EQ(rig->focusPoint.x, 100.0f);
    EXPECT_FLOAT_EQ(rig->focusPoint.y, 40.0f);
}

TEST_F(GuideRigTest, FleetOrdersFindShipsByTemplateAndIndex) {
    hook::Scoped<&GameProxy::LogicRequestCameraCtrl> ctrl(
        [this](GameProxy*) -> IFightCameraController* { return rig; });
    shipBulk = {8.0f, 8.0f, 8.0f}; // a radius of its own, so the distance in front of it counts
    Core* own = Ship("Client", 0, false, 1);
    shipBulk = {};
    Core* own2 = Ship("Client", 0, false, 2);
    Core* enemy = Ship("Rivalry", 0, false, 3);
    own->transform()->SetPosition({10.0f, 0.0f, 20.0f});
    own->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f)); // facing +x
    // The hooks below return references to these lists, so the lists are declared first and
    // outlive them.
    CoreList all{own, own2, enemy}, mine{own, own2}, theirs{enemy};
    hook::Scoped<&GameProxy::LogicRequestAllArmyInGame> a([&](GameProxy*) -> const CoreList& { return all; });
    hook::Scoped<&GameProxy::LogicRequestPlayerArmyInGame> p([&](GameProxy*) -> const CoreList& { return mine; });
    hook::Scoped<&GameProxy::LogicRequestEnemyArmyInGame> e([&](GameProxy*) -> const CoreList& { return theirs; });

    // `Ship` gives each ship the template id 100 plus its index: 101 and 102 are the own ships,
    // 103 is the enemy.
    EXPECT_TRUE(Eval("G:IsExistShip(101)").AsBool());
    EXPECT_EQ(Eval("G:GetShipPositionByIndex(1).z").AsNumber(), 20.0);
    EXPECT_EQ(Eval("G:IsExistCaptainShip()").AsNumber(), -1); // no captain aboard
    own2->Data()->captain = std::make_shared<CaptainData>();
    own2->Data()->captain->id = 4;
    // The answer is the ship's index, 2, and not its captain's id 4 or its template id 102.
    EXPECT_EQ(Eval("G:IsExistCaptainShip()").AsNumber(), 2);

    // The first id names the ship that takes the order, the second its target.
    Run("G:ForceTarget(101, 103)");
    EXPECT_EQ(own->GetTarget(), enemy);
    // The argument picks the side: 5 sends the enemy away and leaves the own ships, 0 sends the
    // own ships.
    Run("G:GameRetreat(5)");
    EXPECT_TRUE(enemy->IsInState(ShipStatus::JumpOut));
    EXPECT_FALSE(own->IsInState(ShipStatus::JumpOut));
    Run("G:GameRetreat(0)");
    EXPECT_TRUE(own->IsInState(ShipStatus::JumpOut) && own2->IsInState(ShipStatus::JumpOut));

    // In front of the ship, 3 radii out, turned to look back along it.
    Run("G:FollowShipFace(101, 1)");
    engine::Engine::Step(1.0f);
    // Makes sure the radius is large enough for the offset below to stand out from the ship's own
    // position.
    ASSERT_GT(own->MaxRadius(), 1.0f);
    // The ship stands at (10, 20) on the plane and faces +x, so the focus moves 3 radii along x
    // and keeps 20. Its heading of 90 degrees turned by half a circle gives the rig 270.
    EXPECT_NEAR(rig->focusPoint.x, 10.0f + 3.0f * own->MaxRadius(), 1e-3f);
    EXPECT_NEAR(rig->focusPoint.y, 20.0f, 1e-3f);
    EXPECT_NEAR(rig->rotateAngle, 270.0f, 1e-2f);
}

TEST_F(GuideRigTest, InABattleThePickDragAndTacticalReleaseFollowTheSelection) {
    Core* own = Ship("Client", 1, false, 1); // carries tactical device 700
    Core* other = Ship("Client", 0, false, 2);
    Core* enemy = Ship("Rivalry", 1, false, 3);
    CoreList all{own, other, enemy};
    hook::Scoped<&GameProxy::LogicRequestAllArmyInGame> a([&](GameProxy*) -> const CoreList& { return all; });
    // The hook reads this variable on each call, so assigning to it changes what the battle
    // reports as selected.
    Core* selected = own;
    hook::Scoped<&GameProxy::LogicGetCacheSelectionCore> sel([&](GameProxy*) { return selected; });
    std::vector<std::string> fired;
    // The cast picks one overload of `NoticeFireSkill`, since its bare name would be ambiguous as
    // a template argument.
    hook::Scoped<static_cast<void (GameProxy::*)(Core*, DeviceData*)>(&GameProxy::NoticeFireSkill)> fire(
        [&](GameProxy*, Core* c, DeviceData* d) {
            fired.push_back(std::to_string(c->Index()) + ":" + std::to_string(d->Skill()->templateId));
        });
    std::vector<engine::Vector3> aims;
    hook::Scoped<&Logic::Fight::HintController::SetFreeTactialValide> aim(
        [&](Logic::Fight::HintController*, engine::Vector3 p) { aims.push_back(p); });
    int drags = 0;
    hook::Scoped<&GameProxy::LogicRequestDragShip> drag([&](GameProxy*, engine::Vector3) { ++drags; });
    // Game data alone is enough for `IsGaming`; no battle root is bound in this test.
    GameProxy::Instance().BuildGameData(&Data());
    ASSERT_TRUE(GameProxy::Instance().IsGaming());

    // In a battle a pick that hits nothing gives 0, whereas without a battle it gives -1.
    EXPECT_EQ(Eval("G:GetPickShip(Vector3.New(5, 5, 0))").AsNumber(), 0); // empty space
    {
        std::vector<std::string> picks; // the battle's pick: the screen point and a radius of 45
        hook::Scoped<&Selection::PickShip> pick([&](engine::Vector3 p, float radius) -> Core* {
            picks.push_back(std::to_string(p.x) + "," + std::to_string(p.y) + " r" + std::to_string(radius));
            return other;
        });
        // The result is the picked ship's template id, 102, not its index.
        EXPECT_EQ(Eval("G:GetPickShip(Vector3.New(5, 6, 0))").AsNumber(), 102);
        EXPECT_EQ(picks, std::vector<std::string>{"5.000000,6.000000 r45.000000"});
    }
    // The drag goes to whatever the battle selected; the named ship only has to exist.
    Run("G:ForceDragingShip(102, Vector3.New(10, 10, 0)); G:ForceDragingShip(999, Vector3.New(10, 10, 0))");
    // Ship 102 exists but is not the selected one, and its order still reaches the drag; 999 does
    // not exist and adds nothing, so the count is 1.
    EXPECT_EQ(drags, 1);

    struct Release {
        Core* selected;
        int device;
        std::vector<std::string> fired;
    };
    // The enemy carries device 700 too, yet its selection fires nothing. The own ship has no
    // device 701. Only the own ship with 700 fires, recorded as ship index and skill template,
    // "1:700".
    for (const Release& r : std::vector<Release>{{enemy, 700, {}}, {own, 701, {}}, {own, 700, {"1:700"}}}) {
        selected = r.selected;
        fired.clear();
        Run("G:RangeReleaseSkill(" + std::to_string(r.device) + ", 30, 8, -40)");
        EXPECT_EQ(fired, r.fired) << r.device;
    }
    // One aim for three calls: a refused release does not move the aim either.
    ASSERT_EQ(aims.size(), 1u); // the height dropped
    EXPECT_EQ(aims[0], (engine::Vector3{30.0f, 0.0f, -40.0f}));
    GameProxy::Instance().UnBinding();
}


// A battle root bound to the battle façade: the selection and the camera requests the guide
// makes reach it through the façade, recorded where they would move the camera.
class GuideRoot final : public GameManager {
public:
    // Borrowed from the fixture, which must set it before any focus or free call, as those write
    // through it unchecked.
    std::vector<std::string>* log = nullptr;
    CoreList mine;
    AbstractSkill* skill = nullptr;
    // Only stores the pointer; the base class's own binding work does not run.
    void BindingData(FightData* data) override { m_currentData = data; }
    const CoreList& GetPlayerArmy() const override { return mine; }
    // Id 800 is the one it knows, and even that gives null until a test sets `skill`.
    AbstractSkill* GetSkill(std::int32_t templateId) const override {
        return skill != nullptr && templateId == 800 ? skill : nullptr;
    }
    // A flag adds its word only when it is true, so an entry without "playing" or "click" shows
    // that the flag was false.
    void FocusSpaceship(Core* core, bool isPlaying, bool isNotice) override {
        log->push_back("Focus " + Name(core) + (isPlaying ? " playing" : "") + (isNotice ? " click" : ""));
    }
    void FreeSpaceship(Core* core, bool isPlaying) override {
        log->push_back("Free " + Name(core) + (isPlaying ? " playing" : ""));
    }
    // Takes any component, ships and transforms alike, and gives "none" for null, so entries can
    // show that no ship was passed.
    static std::string Name(const engine::Component* c) { return c != nullptr ? c->gameObject()->name() : "none"; }

protected:
    void Awake() override {} // no battle to load
};

// Binds a recording root over two own ships and one enemy. The hooks are members, so they hold for
// the whole test, and they are declared after `all` and `log`, so they are destroyed before the
// data they use.
class GuideBattleTest : public GuideRigTest {
protected:
    void SetUp() override {
        GuideRigTest::SetUp();
        own = Ship("Client", 0, false, 1);
        own2 = Ship("Client", 0, false, 2);
        enemy = Ship("Rivalry", 0, false, 3);
        all = {own, own2, enemy};
        root = engine::GameObject::Create("GM")->AddComponent<GuideRoot>();
        root->log = &log;
        root->mine = {own, own2};
        // Tests start in the preparation phase; those that need the playing phase set it
        // themselves.
        Data().logicState = LogicState::Prepare;
        GameProxy::Instance().BuildGameData(&Data());
        GameProxy::Instance().Binding(root);
        ASSERT_TRUE(GameProxy::Instance().IsGaming());
    }
    Core *own = nullptr, *own2 = nullptr, *enemy = nullptr;
    CoreList all;
    GuideRoot* root = nullptr;
    std::vector<std::string> log;
    hook::Scoped<&GameProxy::LogicRequestAllArmyInGame> allArmy{[this](GameProxy*) -> const CoreList& { return all; }};
    // "View ship2" without further words means that both `find` and `ui` were false.
    hook::Scoped<&GameManager::ActiveViewCamera> view{[this](GameManager*, engine::Transform* t, bool find, bool ui) {
        log.push_back("View " + GuideRoot::Name(t) + (find ? " find" : "") + (ui ? " ui" : ""));
    }};
    hook::Scoped<&GameManager::ChangeViewCamera> change{
        [this](GameManager*, engine::Transform* t) { log.push_back("ChangeView " + GuideRoot::Name(t)); }};
    hook::Scoped<&GameManager::DeActiveViewCamera> endView{[this](GameManager*) { log.push_back("EndView"); }};
};

TEST_F(GuideBattleTest, SelectionFollowsTheSideAndTheLogicState) {
    struct Case {
        LogicState state;
        const char* call;
        std::vector<std::string> log;
    };
    // An own ship is focused as if clicked and then freed again. The "playing" word follows the
    // logic state set for the case, and an unknown template or index leaves the log empty.
    // `ForceShipByIndex(2)` means index 2, the ship whose template id is 102.
    const Case cases[] = {
        {LogicState::Prepare, "G:ForceShip(101)", {"Focus ship1 click", "Free ship1"}},
        {LogicState::Prepare, "G:ForceShip(103)", {"Free ship3"}}, // an enemy is only freed
        {LogicState::Playing, "G:ForceShipByIndex(2)", {"Focus ship2 playing click", "Free ship2 playing"}},
        {LogicState::Playing, "G:ForceShip(999)", {}},
        {LogicState::Playing, "G:ForceShipByIndex(9)", {}},
    };
    for (const Case& c : cases) {
        Data().logicState = c.state;
        log.clear();
        Run(c.call);
        EXPECT_EQ(log, c.log) << c.call;
    }
}

TEST_F(GuideBattleTest, AForcedDragStartClearsTheShipsPathAndStartsTheBattlesDrag) {
    std::vector<std::string> begun;
    hook::Scoped<&GameManager::BeginDragShip> begin([&](GameManager*, Core* c, bool playing, bool effect) {
        begun.push_back(GuideRoot::Name(c) + (playing ? " playing" : "") + (effect ? " effect" : ""));
    });
    // The path needs points beforehand, otherwise the check that it is empty after the order would
    // prove nothing.
    own->Engine()->Path().AddPoints({{1.0f, 0.0f, 1.0f}, {2.0f, 0.0f, 2.0f}});
    Run("G:ForceDragShipStart(101, Vector3.New(0, 0, 0))");
    EXPECT_FALSE(own->Engine()->Path().HasPoint());
    Data().logicState = LogicState::Playing;
    // An enemy can be dragged this way as well, unlike in the selection, where it is only freed;
    // the unknown 999 begins no drag.
    Run("G:ForceDragShipStart(103, Vector3.New(0, 0, 0)); G:ForceDragShipStart(999, Vector3.New(0, 0, 0))");
    EXPECT_EQ(begun, (std::vector<std::string>{"ship1", "ship3 playing"})); // the drag effect stays off
}

TEST_F(GuideBattleTest, TheViewCameraGoesOntoAShipOrATrackedSkillAndEnds) {
    engine::GameObject* skillObject = engine::GameObject::Create("skill800");
    // Switched off before the skill component is added, so that the component never becomes
    // active.
    skillObject->SetActive(false); // found by the battle, never run
    root->skill = skillObject->AddComponent<AbstractSkill>();

    Run("G:StartViewShip(102); G:StartViewShip(999)");
    // The selection is freed with no ship named before the view moves. The state here is still
    // preparation, so "playing" is passed by the call itself and not taken from the state. Ship
    // 999 adds no entry.
    EXPECT_EQ(log, (std::vector<std::string>{"Free none playing", "View ship2"}));
    log.clear();
    // The root knows no skill 801, so the result is nil and the camera is left alone.
    EXPECT_TRUE(Eval("G:TrackSkill(801)").IsNil());
    EXPECT_TRUE(log.empty());
    // Needed for the result below: the transform can reach Lua as userdata only once its class is
    // bound in this state.
    state.Bind<engine::Transform>("Transform"); // the shell binds it in the game
    EXPECT_EQ(Eval("G:TrackSkill(800)").GetType(), lua::Type::Userdata);
    EXPECT_EQ(log, std::vector<std::string>{"ChangeView skill800"});
    Run("G:EndViewShip()");
    EXPECT_EQ(log.back(), "EndView");
}

TEST_F(GuideBattleTest, ConvergeSendsTheLiveOwnFleetAtOneShipAndMarksIt) {
    struct Paths final : IPathRendererManager {
        std::vector<std::string> shown;
        void ShowSpecial(Core* core) override { shown.push_back(GuideRoot::Name(core)); }
    } paths;
    // Records the ship passed along with the switch, which turns out to be the target and not one
    // of the attackers.
    struct Assist final : IAssistRendererManager {
        std::vector<std::string> active;
        void DisplayActiving(bool on, Core* core) override {
            active.push_back(GuideRoot::Name(core) + (on ? " on" : " off"));
        }
    } assist;
    FightRoot::SetPathRenderer(&paths);
    FightRoot::SetAssistRenderer(&assist);
    // Gives the attacker a path, so that the order can be seen to clear it.
    own->Engine()->Path().AddPoints({{1.0f, 0.0f, 1.0f}});
    own2->SetIsDead(true);

    Run("G:ForceConvergeShip(999)"); // no such target: nothing
    EXPECT_TRUE(paths.shown.empty() && assist.active.empty());
    // Of the two own ships only the live one takes the target, loses its old path and has its line
    // shown. The target is marked once.
    Run("G:ForceConvergeShip(103)");
    EXPECT_EQ(own->GetTarget(), enemy);
    EXPECT_FALSE(own->Engine()->Path().HasPoint());
    EXPECT_NE(own2->GetTarget(), enemy); // the dead are left alone
    EXPECT_EQ(paths.shown, std::vector<std::string>{"ship1"});
    EXPECT_EQ(assist.active, std::vector<std::string>{"ship3 on"});
    // `FightRoot` was given the addresses of two locals, so both are taken back before those go
    // out of scope.
    FightRoot::SetPathRenderer(nullptr);
    FightRoot::SetAssistRenderer(nullptr);
}

// The loading end names its battle; the drag notices stay silent while the guide switch is off
// and carry the vector once it is on.
TEST_F(BattleGuideTest, TheLoadingEndNamesItsBattleAndDragNoticesNeedTheSwitch) {
    BattleHost::Instance().GuideLoadingFinish(7);
    // The number after the slash is how many arguments the call carried, here one; the next check
    // reads it as the battle's id.
    ASSERT_EQ(lua.calls, std::vector<std::string>{"GuideHandle.LoadingBattleFinish/1"});
    EXPECT_EQ(lua.callArgs[0][0].AsNumber(), 7.0);
    lua.calls.clear();
    Run("G:DragShipMove(Vector3.New(1, 2, 3)); G:DragShipRotate(Vector3.New(4, 5, 6))");
    EXPECT_TRUE(lua.calls.empty());
    BattleGuideManager::Instance().m_guideSwitch = true;
    Run("G:DragShipMove(Vector3.New(1, 2, 3)); G:DragShipRotate(Vector3.New(4, 5, 6))");
    // Switched off again because the fixture's setup clears only the pause flags, so the switch
    // would stay on for later tests.
    BattleGuideManager::Instance().m_guideSwitch = false;
    // Three arguments each; the test checks their number, not their values.
    EXPECT_EQ(lua.calls, (std::vector<std::string>{"GuideHandle.NoticeBattleDrageShipMove/3",
                                                   "GuideHandle.NoticeBattleDrageShipRotate/3"}));
}

// Camera moves on a rig: look at a point from 300 back along the flat forward, at once or smoothly;
// pan as a finger would; follow a ship; read the angle.
TEST_F(GuideRigTest, TheRigLooksAtPointsPansFollowsShipsAndTellsItsAngle) {
    hook::Scoped<&GameProxy::LogicRequestCameraCtrl> ctrl(
        [this](GameProxy*) -> IFightCameraController* { return rig; });
    rig->transform()->SetRotation(engine::Quaternion::Euler(45.0f, 0.0f, 0.0f)); // looking down and ahead (+z)
    // The forward vector with its height removed and not made unit length again. Tilted down by 45
    // degrees it is about (0, 0, 0.707), so 300 back is about 212 on the plane, and the point
    // (100, 50) gives a camera position near x 100, z -162.
    const engine::Vector3 flat = [this] {
        engine::Vector3 f = rig->transform()->forward();
        f.y = 0.0f;
        return f;
    }();
    std::vector<engine::Vector3> steps;
    // Only records the goal of the smooth move; the rig itself stays where it is.
    hook::Scoped<&FightCameraController::ResetStep> step(
        [&](FightCameraController*, engine::Vector3 p) { steps.push_back(p); });
    Run("G:AnimationCamera(Vector3.New(100, 0, 50))");
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_NEAR(steps[0].x, 100.0f - 300.0f * flat.x, 1e-3f);
    EXPECT_NEAR(steps[0].z, 50.0f - 300.0f * flat.z, 1e-3f);
    // Replaced by nothing, so the position read below is the one that `ForceCamera` set, without
    // the rig's own reset changing it.
    hook::Scoped<&FightCameraController::Reset> reset([](FightCameraController*) {});
    Run("G:ForceCamera(Vector3.New(100, 0, 50))");
    EXPECT_NEAR(rig->transform()->localPosition().z, 50.0f - 300.0f * flat.z, 1e-3f);
    std::vector<engine::Vector2> moves;
    hook::Scoped<&FightCameraController::AccumulativeMove> move(
        [&](FightCameraController*, engine::Vector2 d) { moves.push_back(d); });
    Run("G:DragCamera({x = 30, y = 0})");
    ASSERT_EQ(moves.size(), 1u);
    // The finger's movement goes through the rig's own `Transition` before it is added up, so the
    // expected value is computed the same way.
    EXPECT_EQ(moves[0], FightCameraController::Transition({30.0f, 0.0f}));

    Core* own = Ship("Client", 0, false, 1);
    own->transform()->SetPosition({70.0f, 0.0f, -20.0f});
    CoreList all{own};
    hook::Scoped<&GameProxy::LogicRequestAllArmyInGame> a([&](GameProxy*) -> const CoreList& { return all; });
    Run("G:FollowShip(101)");
    // The half second of the default tween in one step, so the focus lands on the ship: its z of
    // -20 becomes the focus point's y.
    engine::Engine::Step(0.5f);
    EXPECT_FLOAT_EQ(rig->focusPoint.x, 70.0f);
    EXPECT_FLOAT_EQ(rig->focusPoint.y, -20.0f);
    rig->rotateAngle = 33.0f;
    EXPECT_EQ(Eval("G:GetCameraAngle()").AsNumber(), 33.0);
}

// Ships by template: the first of a template wins; the screen position is the main camera's view.
TEST_F(GuideRigTest, TheFirstShipOfATemplateWinsAndItsScreenPositionIsTheMainCamerasView) {
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    engine::Camera* main = eye->AddComponent<engine::Camera>();
    eye->transform()->SetPosition({0.0f, 0.0f, -100.0f});
    Core* first = Ship("Client", 0, false, 1);
    Core* second = Ship("Client", 0, false, 2);
    // Both ships now answer to template 101, and only their order in the army list tells them
    // apart.
    second->Data()->templateId = first->Data()->templateId;
    first->transform()->SetPosition({5.0f, 0.0f, 0.0f});
    second->transform()->SetPosition({-5.0f, 0.0f, 0.0f});
    CoreList all{first, second};
    hook::Scoped<&GameProxy::LogicRequestAllArmyInGame> a([&](GameProxy*) -> const CoreList& { return all; });
    // 5 is the first ship's x; the second would give -5.
    EXPECT_EQ(Eval("G:GetShipPosition(101).x").AsNumber(), 5.0);
    // Computed directly with the tagged camera, so the Lua result is compared with that camera's
    // view and not with fixed numbers.
    const engine::Vector3 seen = main->WorldToScreenPoint(first->transform()->position());
    EXPECT_NEAR(Eval("G:GetShipScreenPosition(101).x").AsNumber(), seen.x, 1e-3);
    EXPECT_NEAR(Eval("G:GetShipScreenPosition(101).z").AsNumber(), seen.z, 1e-3);
}

// The screen shown and hidden, the skill grid switched, and an own ship's weapon hint played.
TEST_F(GuideBattleTest, TheScreenTheSkillGridAndTheWeaponHintFollowTheGuide) {
    int shows = 0, hides = 0;
    // The requests are only counted, so this part needs no screen; it is opened further down for
    // the skill grid.
    hook::Scoped<&GameProxy::LogicRequestShowUI> show([&](GameProxy*) { ++shows; });
    hook::Scoped<&GameProxy::LogicRequestHideUI> hide([&](GameProxy*) { ++hides; });
    Run("G:ShowBattleUI(true)");
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(hides, 0);
    Run("G:ShowBattleUI(false)");
    EXPECT_EQ(hides, 1);
    Open();
    // Off comes first, so the pass with `on` has to bring the grid back and cannot succeed by
    // leaving it as it was.
    for (bool on : {false, true}) {
        Run(std::string("G:ActiveSkillPlane(") + (on ? "true" : "false") + ")");
        EXPECT_EQ(presenter->uiSkillGrid->gameObject()->activeSelf(), on);
    }
    std::vector<std::string> hints;
    hook::Scoped<&Logic::Fight::HintController::ActiveWeaponHint> weapon(
        [&](Logic::Fight::HintController*, bool on) { hints.push_back(on ? "hint on" : "hint off"); });
    hook::Scoped<&Logic::Fight::HintController::ActiveWeaponHintAnimation> anim(
        [&](Logic::Fight::HintController*) { hints.push_back("animation"); });
    Run("G:ForceShipAnimation(103)"); // an enemy: nothing
    EXPECT_TRUE(hints.empty());
    Run("G:ForceShipAnimation(101)");
    // The hint is switched on before its animation starts, and the order is part of the check.
    EXPECT_EQ(hints, (std::vector<std::string>{"hint on", "animation"}));
}

// A forced line runs from the ship to the picked point of the battle plane.
TEST_F(GuideBattleTest, AForcedLineRunsFromTheShipToThePickedPoint) {
    own->transform()->SetPosition({3.0f, 0.0f, 4.0f});
    // Three old points, so that a size of 2 afterwards shows they were replaced and not added to.
    own->Engine()->Path().AddPoints({{9.0f, 0.0f, 9.0f}, {8.0f, 0.0f, 8.0f}, {7.0f, 0.0f, 7.0f}});
    Run("G:ForceDragShipLine(101, 400, 300)");
    const std::vector<engine::Vector3>& points = own->Engine()->Path().Points();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], (engine::Vector3{3.0f, 0.0f, 4.0f}));
    // The test does not fix where the screen point (400, 300) falls on the plane, only that the
    // end is no longer the old last point.
    EXPECT_NE(points[1], (engine::Vector3{7.0f, 0.0f, 7.0f}));
}

// Each pause request is kept on its own: a new battle clears both, and either alone still stops
// the clock.
TEST_F(BattleGuideTest, EachPauseRequestIsKeptAndANewBattleClearsBoth) {
    Run("G:PauseTime(true)");
    Run("G:PauseGuideTime(false)");
    // The second call sets only its own flag and must not lift the pause made by the first.
    EXPECT_EQ(FightTime::timeScale, 0.0f) << "the general pause still holds";
    Run("G:PauseTime(false)");
    Run("G:PauseGuideTime(true)");
    BattleHost::Instance().GuideResetTime();
    // This call clears only the general flag, so a scale of 1 is possible only if the reset
    // removed the guide's flag.
    Run("G:PauseTime(false)");
    EXPECT_EQ(FightTime::timeScale, 1.0f) << "the new battle cleared the guide pause";
}

// A captain ship needs a captain id above 0; a forced drag ends where it is told; a UI point has
// no depth.
TEST_F(GuideBattleTest, CaptainIdsDragEndsAndUiPoints) {
    own->Data()->captain = std::make_shared<CaptainData>();
    // A captain record with id 0 counts as no captain, so the answer is the same -1 as for a ship
    // without a record.
    own->Data()->captain->id = 0;
    EXPECT_EQ(Eval("G:IsExistCaptainShip()").AsNumber(), -1);
    own->Data()->captain->id = 1;
    EXPECT_EQ(Eval("G:IsExistCaptainShip()").AsNumber(), 1);

    std::vector<engine::Vector3> ends;
    hook::Scoped<&GameProxy::LogicRequestEndDragShip> end([&](GameProxy*, engine::Vector3 p) { ends.push_back(p); });
    Run("G:ForceDragShipEnd(101, Vector3.New(10, 20, 0)); G:ForceDragShipEnd(999, Vector3.New(1, 1, 0))");
    // The end point arrives unchanged, and the order for the unknown ship 999 is dropped.
    EXPECT_EQ(ends, std::vector<engine::Vector3>{engine::Vector3(10.0f, 20.0f, 0.0f)});

    // The conversion gets both a tagged main camera and a current UI camera to work with.
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    engine::GameObject* uiEye = engine::GameObject::Create("UI Camera");
    uiEye->transform()->SetPosition({0.0f, 0.0f, -50.0f});
    engine::Camera* ui = uiEye->AddComponent<engine::Camera>();
    ui::UICamera::SetCurrentCamera(ui);
    EXPECT_EQ(Eval("G:ConvertToUIPos(1, 2, 30).z").AsNumber(), 0.0);
    // A nonzero x shows that a real conversion took place, since the neutral zero vector would
    // also have passed the depth check.
    EXPECT_NE(Eval("G:ConvertToUIPos(1, 2, 30).x").AsNumber(), 0.0);
    // The current UI camera is static state and would otherwise still point to this test's camera.
    ui::UICamera::SetCurrentCamera(nullptr);
}

} // namespace
} // namespace vor::test
