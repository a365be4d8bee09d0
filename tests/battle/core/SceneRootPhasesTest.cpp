// The scene root's phase handlers: the opening, drama, prepare, playing and retreat.

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/core/FightMissionSystem.h"
#include "battle/core/PVPManager.h"
#include "battle/core/PlayerManager.h"
#include "battle/rules/BattleHost.h"
#include "battle/rules/BufferData.h"
#include "battle/rules/CharacterData.h"
#include "battle/rules/DramaData.h"
#include "battle/rules/IPathRendererManager.h"
#include "battle/rules/SupportData.h"
#include "battle/units/effects/BufferTrigger.h"
#include "battle/units/effects/RageModeManager.h"
#include "battle/units/ships/EngineController.h"
#include "battle/units/ships/OverlapCorrectionManager.h"
#include "battle/units/ships/ShipPathSystem.h"
#include "platform/engine/camera/CameraPath.h"
#include "tests/battle/core/SceneRootSupport.h"

namespace vor::test {
namespace {

using engine::GameObject;

// The formation markers and the saved formations, as the view would draw and keep them.
class RecordingAssist : public IAssistRendererManager {
public:
    // The marker calls are kept as plain text such as "own true" or "foe false", and the tests
    // search for exactly these strings, so a change of wording here has to be made in the tests
    // too.
    void SetEmBattleActive(bool active) override { calls.push_back(std::string("own ") + Text(active)); }
    void SetEmBattleFoeActive(bool active) override { calls.push_back(std::string("foe ") + Text(active)); }
    // Records the battle state as a number, the fleet and only the size of the army: "save",
    // state, fleet, count. A test therefore proves how many ships were saved, not which ones or
    // where they stood.
    void SaveLocalArmyPosition(std::int32_t state, std::int32_t fleetId, const CoreList& army) override {
        calls.push_back("save " + std::to_string(state) + " " + std::to_string(fleetId) + " " +
                        std::to_string(army.size()));
    }
    // Grows until a test clears it. Tests that run several battles clear it between rounds, or a
    // count would include the markers of the round before.
    std::vector<std::string> calls;
};

// Fixture that puts the recorder in place of the assist renderer and adds two helpers: one brings
// a battle up to a chosen phase, the other puts a ship on the own side.
class PhasesTest : public SceneRootTest {
protected:
    void SetUp() override {
        SceneRootTest::SetUp();
        assist = GameObject::Create("Assist")->AddComponent<RecordingAssist>();
        // FightRoot keeps this pointer for the whole program, not for one scene, so the recorder
        // is set before a test makes its root and is there when the first phase draws its markers.
        FightRoot::SetAssistRenderer(assist);
    }
    void TearDown() override {
        // Cleared before the base teardown, so that nothing run there can still reach this test's
        // recorder through FightRoot.
        FightRoot::SetAssistRenderer(nullptr);
        SceneRootTest::TearDown();
    }
    // The battle built and loaded, beginning in `logic`; the battle clock running.
    GameManager* Begun(LogicState logic, BattleState type = BattleState::PVE) {
        battle.battleState = type;
        GameManager* gm = MakeRoot();
        FightTime::timeScale = 1.0f;
        // The logic state decides where the battle starts, so it has to be set before
        // LoadAndBegin: Initialize leads into the opening, Prepare and Playing go straight to
        // their phases.
        battle.logicState = logic;
        LoadAndBegin();
        return gm;
    }
    // Needs a root, since the ship is hung under that root's PlayerManager and announced to it by
    // hand through OnSpawn. The template id is also the key under which the special attack tests
    // look up a buff.
    Core* OwnShip(std::int32_t templateId) {
        auto* player = root->GetBattleManager<PlayerManager>();
        Core* core = MakeShip(templateId, player->CacheTransform());
        player->OnSpawn(core);
        return core;
    }

    RecordingAssist* assist = nullptr;
};

// Ticks one to nine report the time left and the ticks gone by, from "9 1" to "1 9". The tenth
// brings the count to 0 and starts the fight instead of reporting, hence nine notices for a
// countdown of ten.
TEST_F(PhasesTest, PrepareCountsDownTenTicksTheFirstAtOnceThenStartsPlaying) {
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_PREPARE);
    battle.curPrepareTime = 10;
    GameManager* gm = MakeRoot();
    FightTime::timeScale = 1.0f;
    battle.logicState = LogicState::Prepare;
    battle.curPrepareTime = 10;
    LoadAndBegin();
    ASSERT_TRUE(gm->IsInState(GameState::Prepare));
    Step(0.4f);
    EXPECT_EQ(Lines("Event Logic_2_Refresh_Prepare"), Journal{"Event Logic_2_Refresh_Prepare 9 1"})
        << "the start routine leaves the accumulator at 1: the first frame ticks";
    // Ticks when the accumulator passes 1 (0.4, 0.8, 1.2): every third frame, the excess dropped.
    int frames = 1;
    // The limit of 100 frames makes a countdown that never ends fail the checks below instead of
    // hanging the test.
    while (gm->IsInState(GameState::Prepare) && frames < 100) {
        Step(0.4f);
        ++frames;
    }
    // One frame for the first tick and three for each of the other nine make 28. If the 0.2 above
    // the threshold were carried over, some gaps would shrink to two frames and the total would be
    // lower.
    EXPECT_EQ(frames, 1 + 9 * 3) << "the tenth tick asks to begin";
    EXPECT_TRUE(gm->IsInState(GameState::Playing));
    EXPECT_EQ(Lines("Event Logic_2_Refresh_Prepare").size(), 9u) << "the begin tick sends no prepare notice";
    EXPECT_EQ(Lines("Event Logic_2_Refresh_Prepare").back(), "Event Logic_2_Refresh_Prepare 1 9");
}

TEST_F(PhasesTest, WhileTheModeWaitsEveryFurtherTickAsksToBeginAgain) {
    int asked = 0;
    hook::Scoped<&SingleProcesser::RequestStartBattle> waits([&](SingleProcesser*) {
        ++asked;
        // Returning true makes the mode wait: the phase stays in Prepare and has to ask again on a
        // later tick.
        return true;
    });
    battle.curPrepareTime = 1;
    GameManager* gm = Begun(LogicState::Prepare);
    battle.curPrepareTime = 1;
    gm->ChangeState(GameState::Prepare);
    Step(0.5f);
    EXPECT_EQ(asked, 1);
    for (int i = 0; i < 9; ++i) {
        Step(0.5f); // 0.5, 1.0, 1.5: a tick every third frame
    }
    // The threshold must be passed, not just reached: 0.5 and 1.0 do not tick, 1.5 does. Nine more
    // frames thus give three more ticks, and with the first request that makes four.
    EXPECT_EQ(asked, 4);
    EXPECT_TRUE(gm->IsInState(GameState::Prepare));
    // The ticks spent waiting must not drive the count below zero.
    EXPECT_EQ(battle.curPrepareTime, 0);
}

// The two cases reach a zero countdown by different ways. The first begins in Prepare with no time
// at all; the second starts at the opening with 30 s, which the end of the drama drops because PVU
// runs here without line-up.
TEST_F(PhasesTest, APrepareWithoutCountdownShowsNoMarkersAndAsksToBeginAtOnce) {
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_OPEN_PREPARE);
    struct Case {
        const char* name;
        BattleState type;
        LogicState logic;
        std::int32_t prepare;
        bool lineUp;
    };
    const std::vector<Case> cases = {
        {"no prepare time", BattleState::PVE, LogicState::Prepare, 0, true},
        {"a level of PVU without line-up", BattleState::PVU, LogicState::Initialize, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The proxy is shared by the whole program and outlives the scene, so each round unbinds
        // it before building the next battle.
        GameProxy::Instance().UnBinding();
        journal.clear();
        assist->calls.clear();
        FightRuntimes::LineUpMode = c.lineUp;
        // With the opening switched off the second case leaves Animation on its first frame and
        // gets to Prepare within the few steps allowed.
        FightRuntimes::OpenCameraMode = false;
        GameManager* gm = Begun(c.logic, c.type);
        battle.curPrepareTime = c.prepare;
        // Prepare lasts a single frame here, so the loop accepts either phase; the step after it
        // gives Prepare the frame it needs to end.
        StepUntil([&] { return gm->IsInState(GameState::Prepare) || gm->IsInState(GameState::Playing); }, 50);
        Step();
        EXPECT_TRUE(gm->IsInState(GameState::Playing)) << "Prepare ends on its first frame";
        EXPECT_TRUE(Lines("Event Logic_2_UI_Open_Prepare").empty());
        EXPECT_EQ(std::count(assist->calls.begin(), assist->calls.end(), "own true"), 0);
        // The loop builds a new root each round, so the old scene must be gone first and not
        // linger until a later frame.
        engine::Object::DestroyImmediate(scene);
    }
    // The switch is static and would carry its last value, false, into the tests that follow.
    FightRuntimes::LineUpMode = true;
}

TEST_F(PhasesTest, OpeningModeOffEndsAnimationOnTheFirstFrameEvenWhilePaused) {
    for (const bool mode : {false, true}) {
        SCOPED_TRACE(mode);
        GameProxy::Instance().UnBinding();
        FightRuntimes::OpenCameraMode = mode;
        GameManager* gm = Begun(LogicState::Initialize);
        ASSERT_TRUE(gm->IsInState(GameState::Animation));
        EXPECT_EQ(battle.logicState, LogicState::Animation);
        // A stopped battle clock tells the two modes apart. With the mode off the phase ends
        // without looking at the time; with it on and no camera path, it stays until battle time
        // moves.
        FightTime::timeScale = 0.0f;
        Step();
        EXPECT_EQ(gm->IsInState(GameState::Drama), !mode)
            << "without a path the opening waits for battle time to advance";
        FightTime::timeScale = 1.0f;
        Step();
        // Once the clock runs, one frame is enough in both modes. The round with the mode off had
        // already left the opening on the paused frame.
        EXPECT_FALSE(gm->IsInState(GameState::Animation));
        engine::Object::DestroyImmediate(scene);
    }
}

TEST_F(PhasesTest, ATapDuringTheOpeningGoesToDramaAtOnce) {
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_CLOSE_Animation);
    GameManager* gm = Begun(LogicState::Initialize);
    ASSERT_TRUE(gm->IsInState(GameState::Animation));
    // The tap is raised directly on the input and no frame is stepped afterwards, so the change to
    // Drama has to happen inside the click handler itself.
    input->OnClick.Invoke(engine::Vector3{100, 100, 0});
    EXPECT_TRUE(gm->IsInState(GameState::Drama));
    EXPECT_EQ(Lines("Event Logic_2_UI_Close_Animation").size(), 1u);
    input->OnClick.Invoke(engine::Vector3{100, 100, 0});
    // The count is a total, so 1 means that the second tap, now in Drama, added no second close
    // notice.
    EXPECT_EQ(Lines("Event Logic_2_UI_Close_Animation").size(), 1u) << "taps outside the opening do nothing";
}

// Three pages need three boosts: the first two show "second" and "third", and the last one runs
// past the end and closes the drama.
TEST_F(PhasesTest, DramaShowsItsFirstPageAfterADelayThenFollowsTheBoosts) {
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_OPEN_Drama);
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_BOOST_Drama);
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_CLOSE_Drama);
    for (const char* line : {"first", "second", "third"}) {
        auto page = std::make_shared<DramaData>();
        page->icon = "icon";
        page->name = "Pilot";
        page->content = line;
        battle.dramaDatas.push_back(page);
    }
    FightRuntimes::OpenCameraMode = false;
    GameManager* gm = Begun(LogicState::Initialize);
    // The opening is off, so this one frame is all it takes to leave Animation, and the delay is
    // measured from the start of Drama.
    Step(0.05f);
    ASSERT_TRUE(gm->IsInState(GameState::Drama));
    EXPECT_EQ(battle.logicState, LogicState::Drama);
    const float began = engine::Time::time();
    StepUntil([&] { return !Lines("Event Logic_2_UI_Open_Drama").empty(); }, 100, 0.05f);
    // The allowance of 0.06 is a little more than one frame of 0.05 s, because the page can only
    // open on a frame boundary.
    EXPECT_NEAR(engine::Time::time() - began, 0.85f, 0.06f);
    gm->BoostDrama();
    gm->BoostDrama();
    // A frame between the boosts shows that standing on the last page does not end the drama; only
    // going past it does.
    Step(0.05f);
    EXPECT_TRUE(gm->IsInState(GameState::Drama));
    gm->BoostDrama();
    // The prefix also matches the close notice, so this list proves as well that the third boost
    // sent nothing by itself and that the closing waits for the next frame.
    EXPECT_EQ(Lines("Event Logic_2_UI_"), (Journal{"Event Logic_2_UI_Open_Drama 'icon' 'Pilot' 'first'",
                                                   "Event Logic_2_UI_Boost_Drama 'icon' 'Pilot' 'second'",
                                                   "Event Logic_2_UI_Boost_Drama 'icon' 'Pilot' 'third'"}));
    Step(0.05f);
    EXPECT_TRUE(gm->IsInState(GameState::Prepare)) << "the page after the last ends Drama on the next frame";
    EXPECT_EQ(Lines("Event Logic_2_UI_Close_Drama").size(), 1u);
}

TEST_F(PhasesTest, SpecialAttackBuffsByTemplateAndByCaptainUntilTheEndOfPrepare) {
    std::vector<std::string> applied;
    // The cast names the full signature because ApplyBuffer is overloaded and the hook needs one
    // particular member function.
    hook::Scoped<static_cast<void (BufferTrigger::*)(ShipCore*, BaseCore*, const BufferData*, std::int32_t,
                                                     std::int32_t, BuffAction, std::int32_t)>(
        &BufferTrigger::ApplyBuffer)>
        buffs([&](BufferTrigger*, ShipCore* from, BaseCore* target, const BufferData* buff, std::int32_t number,
                  std::int32_t index, BuffAction action, std::int32_t param) {
            // The ship is both the source and the target: a special attack buff is one it gives to
            // itself.
            EXPECT_EQ(target, from);
            EXPECT_EQ(number, 1);
            EXPECT_EQ(index, 0);
            EXPECT_EQ(action, BuffAction::SpecialAttack);
            EXPECT_EQ(param, -1);
            applied.push_back(buff->effect);
        });
    const auto buff = [](const char* effect) {
        auto b = std::make_shared<BufferData>();
        b->effect = effect;
        return b;
    };
    battle.isSpecialAttack = true;
    battle.specialAttackDatas[7] = buff("by template");
    battle.specialAttackDatas[900] = buff("by captain");
    // A template that is listed but has no buff data must be skipped: the ship gets no buff and
    // its switch stays off.
    battle.specialAttackDatas[8] = nullptr;
    battle.curPrepareTime = 100;
    GameManager* gm = MakeRoot();
    FightTime::timeScale = 1.0f;
    battle.logicState = LogicState::Prepare;
    Step();
    // The buffs are handed out as Prepare begins, so the ships must exist before LoadAndBegin.
    // That is why this test builds the battle step by step instead of calling Begun.
    Core* both = OwnShip(7);
    both->Data()->captain = std::make_shared<CaptainData>();
    both->Data()->captain->id = 900;
    Core* none = OwnShip(8);
    // Shares template 7 with the first ship, so only its death can keep it out of the list of
    // applied buffs.
    Core* dead = OwnShip(7);
    dead->SetIsDead(true);
    int changes = 0;
    both->AddChanged(events::Delegate<>::From(this, [&] { ++changes; }));
    LoadAndBegin();
    ASSERT_TRUE(gm->IsInState(GameState::Prepare));
    EXPECT_EQ(applied, (std::vector<std::string>{"by template", "by captain"}));
    EXPECT_TRUE(both->Switch()->specialAttackSwitch);
    EXPECT_FALSE(none->Switch()->specialAttackSwitch);
    EXPECT_FALSE(dead->Switch()->specialAttackSwitch);
    // Both buffs are counted by now, one found by template and one by captain. Leaving Prepare
    // adds one more change, which makes the three checked at the end.
    EXPECT_EQ(changes, 2);
    gm->ChangeState(GameState::Playing);
    EXPECT_FALSE(both->Switch()->specialAttackSwitch) << "switched off at the end of Prepare";
    EXPECT_EQ(changes, 3);
}

// The three cases change one condition at a time: a PVE battle saves, the same battle as a guide
// does not, and a PVP battle does not even without a guide.
TEST_F(PhasesTest, TheFormationIsSavedInSaveModesOutsideGuideBattles) {
    struct Case {
        BattleState type;
        bool guide;
        bool saved;
    };
    for (const Case& c : std::vector<Case>{
             {BattleState::PVE, false, true}, {BattleState::PVE, true, false}, {BattleState::PVP, false, false}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " " + Text(c.guide));
        GameProxy::Instance().UnBinding();
        assist->calls.clear();
        battle.isGuide = c.guide;
        battle.fleetId = 12;
        battle.curPrepareTime = 100;
        GameManager* gm = Begun(LogicState::Prepare, c.type);
        battle.curPrepareTime = 100;
        // A single ship gives the trailing 1 in the expected text, after the battle type and fleet
        // 12.
        OwnShip(1);
        // Leaving Prepare is what saves the formation, so the ship has to be on the field before
        // this change of state.
        gm->ChangeState(GameState::Playing);
        const bool saved =
            std::find(assist->calls.begin(), assist->calls.end(),
                      "save " + std::to_string(static_cast<int>(c.type)) + " 12 1") != assist->calls.end();
        EXPECT_EQ(saved, c.saved);
        engine::Object::DestroyImmediate(scene);
    }
}

TEST_F(PhasesTest, APathStillBeingDrawnWhenPrepareEndsIsHandedToItsShip) {
    battle.curPrepareTime = 100;
    GameManager* gm = Begun(LogicState::Prepare);
    Core* ship = OwnShip(1);
    ShipPathSystem& paths = *ShipPathSystem::Instance();
    paths.Begin(ship);
    // The drawing is left open on purpose: nothing here finishes the path, so the end of Prepare
    // has to close the editor and pass the points on to the ship's engine.
    paths.AddPoint({100, 0, 0});
    gm->ChangeState(GameState::Playing);
    EXPECT_FALSE(paths.IsEditing());
    EXPECT_TRUE(ship->Engine()->Path().HasPoint()) << "the route drawn so far";
}

TEST_F(PhasesTest, PlayingCountsSecondsAndTheNextRivalSupport) {
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_SUPPORT);
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_PLAYING);
    // The supports are due at 30 and 60 s. After one battle second the notice gives the time to
    // the nearer one, 30 - 1 = 29, and the 2 that are still to come.
    for (const std::int32_t at : {30, 60}) {
        auto support = std::make_shared<SupportData>();
        support->playingTime = at;
        support->overNumber = -1; // not released by the empty rival army
        battle.rivalrySupportDatas.push_back(support);
    }
    battle.curPlayingTime = 100;
    GameManager* gm = Begun(LogicState::Playing, BattleState::PVM);
    ASSERT_TRUE(gm->IsInState(GameState::Playing));
    EXPECT_EQ(battle.logicState, LogicState::Playing);
    realNow += 2.5; // real time runs ahead of battle time
    // Half a second is enough for a tick because the first frame of a phase always ticks.
    Step(0.5f);
    EXPECT_EQ(Lines("Event Logic_2_UI_Refresh_Support"), Journal{"Event Logic_2_UI_Refresh_Support 29 2"});
    // The three numbers are the seconds left (100 - 1), the battle seconds gone by and the real
    // seconds, where 2.5 is cut to 2. The last two differ only because the clocks were set apart
    // above.
    EXPECT_EQ(Lines("Event Logic_2_Refresh_Playing"), Journal{"Event Logic_2_Refresh_Playing 99 1 2"});
    EXPECT_EQ(battle.supportTime, 1);
}

TEST_F(PhasesTest, TheAutomaticViewCanShowTheLastOwnShip) {
    GameManager* gm = Begun(LogicState::Playing);
    ASSERT_TRUE(gm->IsInState(GameState::Playing));
    Core* a = OwnShip(1);
    Core* b = OwnShip(2);
    // The view also needs a camera object, besides the switch and the interval set below.
    gm->SetViewCameraObject(GameObject::Create("ViewCamera"));
    FightRuntimes::SwitchEnjoyCamera = true;
    FightRuntimes::ViewCameraTime = 0.5f;
    // Every ship index is drawn, the last one included.
    std::set<engine::Transform*> targets;
    hook::Scoped<&GameManager::ActiveViewCamera> seen(
        [&](GameManager*, engine::Transform* t, bool, bool) { targets.insert(t); });
    // 400 frames of 0.3 s are 120 s against an interval of 0.5 s, so there are far more draws than
    // two ships need for each to turn up. If the draw left out the last index, only the first ship
    // would ever be seen.
    for (int i = 0; i < 400; ++i) {
        Step(0.3f);
    }
    EXPECT_EQ(targets, (std::set<engine::Transform*>{a->transform(), b->transform()}));
    // The switch is static; left on, it would open the automatic view in later tests.
    FightRuntimes::SwitchEnjoyCamera = false;
}

// The ship never leaves RunAway here, so the retreat can only end by its time limit. The case
// where the ships get out in time is tested at the end.
TEST_F(PhasesTest, RetreatInterruptsTheMissionAfterTenSecondsOfEngineTime) {
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_EMPTY);
    GameManager* gm = Begun(LogicState::Playing);
    Core* own = OwnShip(1);
    gm->EndGame();
    ASSERT_TRUE(gm->IsInState(GameState::Retreat));
    EXPECT_TRUE(own->IsInState(ShipStatus::RunAway));
    EXPECT_FALSE(Lines("Event Logic_2_UI_Empty").empty()) << "the screen empties";
    // Engine time runs at double speed and battle time stands still, so the phase can meet the
    // expected 10 s only if it measures by the engine's clock.
    engine::Time::SetTimeScale(2.0f);
    FightTime::timeScale = 0.0f; // the battle clock plays no part
    const float began = engine::Time::time();
    StepUntil([&] { return gm->IsInState(GameState::Cancel); }, 200, 0.05f);
    EXPECT_NEAR(engine::Time::time() - began, 10.0f, 0.25f) << "5 x the jump animation time";
    auto* missions = gm->gameObject()->GetComponent<FightMissionSystem>();
    // Running out of time switches the mission system off, whereas a retreat in which the ships
    // get out marks the mission as failed.
    EXPECT_FALSE(missions->enabled());
}

// Only a PVU battle with the line-up switch off, outside a guide battle, drops the countdown; the
// drama's end enters Prepare once.
TEST_F(PhasesTest, TheDramasEndDropsTheCountdownOnlyForAPVULevelWithoutLineUp) {
    // The first case meets all the conditions, and each of the others breaks just one of them: the
    // battle type, the switch or the guide flag.
    struct Case {
        const char* name;
        BattleState type;
        bool lineUp, guide, drops;
    };
    const Case cases[] = {
        {"PVU without line-up", BattleState::PVU, false, false, true},
        {"PVE without line-up", BattleState::PVE, false, false, false},
        {"PVU with line-up", BattleState::PVU, true, false, false},
        {"PVU guide", BattleState::PVU, false, true, false},
    };
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_CLOSE_PREPARE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameProxy::Instance().UnBinding();
        battle.curPrepareTime = 100;
        GameManager* gm = Begun(LogicState::Prepare, c.type);
        // The conditions are set after the battle has begun, which works because EndDrama reads
        // them when it is called. The countdown is put at 30 here so that a drop to 0 can be told
        // from no change.
        FightRuntimes::LineUpMode = c.lineUp;
        battle.isGuide = c.guide;
        battle.curPrepareTime = 30;
        journal.clear();
        gm->EndDrama();
        EXPECT_EQ(battle.curPrepareTime, c.drops ? 0 : 30);
        EXPECT_TRUE(Lines("Event Logic_2_UI_Close_Prepare").empty()) << "already in Prepare: not entered again";
        engine::Object::DestroyImmediate(scene);
    }
    FightRuntimes::LineUpMode = true;
}

// Entering Drama starts at its first page, and an opening's end during Drama does not enter it again.
TEST_F(PhasesTest, DramaStartsAtItsFirstPageEveryTime) {
    for (int i = 0; i < 3; ++i) {
        battle.dramaDatas.push_back(std::make_shared<DramaData>());
    }
    // A position left from before and past the three pages; entering Drama has to put it back to
    // 0.
    battle.dramaIndex = 7;
    FightRuntimes::OpenCameraMode = false;
    GameManager* gm = Begun(LogicState::Initialize);
    Step(0.05f);
    ASSERT_TRUE(gm->IsInState(GameState::Drama));
    EXPECT_EQ(battle.dramaIndex, 0);
    gm->BoostDrama();
    // The boost has moved to page 1. If the end of the opening entered Drama again, the position
    // would fall back to 0.
    gm->EndAnimation();
    EXPECT_EQ(battle.dramaIndex, 1) << "Drama is not entered again";
}

TEST_F(PhasesTest, BeginningPrepareResetsTheCountersAndTheSelection) {
    std::vector<std::int32_t> guided;
    BattleHost::Instance().GuideLoadingFinish = [&](std::int32_t id) { guided.push_back(id); };
    battle.battleID = 4711;
    battle.dramaDatas.push_back(std::make_shared<DramaData>()); // Drama waits for its page
    battle.curPrepareTime = 100;
    GameManager* gm = Begun(LogicState::Prepare);
    Core* own = OwnShip(1);
    // Moves out of Prepare so that it can be entered a second time, with the selection, the
    // overlap switch and the counters all set to values that the entry must clear.
    gm->ChangeState(GameState::Drama);
    gm->FocusSpaceship(own, true, false);
    FightRoot::OverlapCorrection().Toggle(true);
    FightTime::timeScale = 0.0f; // no tick: the counters as Prepare left them
    battle.playingTime = 50;
    battle.realPlayingTime = 50;
    // Beginning the battle already entered Prepare once and reported the id, so the list is
    // emptied to see the second entry alone.
    guided.clear();
    realNow += 100.0; // a tick reports the real time since the phase began
    gm->ChangeState(GameState::Prepare);
    Step();
    EXPECT_EQ(guided, std::vector<std::int32_t>{4711});
    EXPECT_EQ(battle.logicState, LogicState::Prepare) << "after the drama's";
    EXPECT_FALSE(FightRoot::OverlapCorrection().IsOn());
    EXPECT_EQ(battle.playingTime, 0);
    EXPECT_EQ(battle.realPlayingTime, 0);
    EXPECT_EQ(gm->GetCacheSelectionCore(), nullptr);
    FightTime::timeScale = 1.0f;
    Step(1.5f);
    // The step of 1.5 s counts as one whole second. The 100 s added earlier must not appear, so
    // the starting point is taken when the phase is entered.
    EXPECT_EQ(battle.realPlayingTime, 1);
}

// Prepare opens with the own formation marker, the foe's only in a two-side battle, and no dialog.
TEST_F(PhasesTest, OnlyATwoSideBattleShowsTheFoesFormation) {
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_INITIALIZE_DIALOG);
    for (const BattleState type : {BattleState::PVE, BattleState::PVP}) {
        SCOPED_TRACE(static_cast<int>(type));
        GameProxy::Instance().UnBinding();
        assist->calls.clear();
        journal.clear();
        battle.curPrepareTime = 100;
        Begun(LogicState::Prepare, type);
        EXPECT_TRUE(Lines("Event").empty()) << "no dialog text";
        EXPECT_EQ(std::count(assist->calls.begin(), assist->calls.end(), "own true"), 1);
        // The own marker is wanted in both rounds, the foe's only for PVP. Counts are compared so
        // that a marker switched on twice would fail too.
        EXPECT_EQ(std::count(assist->calls.begin(), assist->calls.end(), "foe true"), type == BattleState::PVP ? 1 : 0);
        engine::Object::DestroyImmediate(scene);
    }
}

TEST_F(PhasesTest, PrepareCountsBattleTimeAndReportsTheConfirmedFormation) {
    std::vector<std::string> notices;
    hook::Scoped<&GameProxy::NoticePreparing> preparing(
        [&](GameProxy*, bool second, Core*, bool prepared, std::int32_t cur, std::int32_t) {
            // Keeps whether the frame ticked, whether the formation was confirmed and the seconds
            // left. The notice comes each frame, so the first flag is what tells ticks from the
            // frames between them.
            notices.push_back(Text(second) + " " + Text(prepared) + " " + std::to_string(cur));
        });
    battle.curPrepareTime = 100;
    GameManager* gm = Begun(LogicState::Prepare);
    notices.clear();
    gm->SetAlreadyPrepared();
    FightTime::timeScale = 0.5f;
    for (int i = 0; i < 6; ++i) {
        Step(0.5f); // the first frame ticks, then 0.25 s of battle time a frame: again on the fifth
    }
    // At half speed the frames after the first tick add up to 0.25, 0.5, 0.75 and 1.0, none of
    // which passes 1. The next makes 1.25 and ticks, which gives four false entries between 99 and
    // 98.
    EXPECT_EQ(notices, (std::vector<std::string>{"true true 99", "false true 99", "false true 99", "false true 99",
                                                 "false true 99", "true true 98"}));
}

TEST_F(PhasesTest, ASpecialAttackNeedsTheBattlesSwitch) {
    int applied = 0;
    hook::Scoped<static_cast<void (BufferTrigger::*)(ShipCore*, BaseCore*, const BufferData*, std::int32_t,
                                                     std::int32_t, BuffAction, std::int32_t)>(
        &BufferTrigger::ApplyBuffer)>
        buffs([&](BufferTrigger*, ShipCore*, BaseCore*, const BufferData*, std::int32_t, std::int32_t, BuffAction,
                  std::int32_t) { ++applied; });
    battle.isSpecialAttack = false;
    // The entry matches the ship's template, so the battle's own switch is the only thing that can
    // hold the buff back.
    battle.specialAttackDatas[7] = std::make_shared<BufferData>();
    battle.curPrepareTime = 100;
    GameManager* gm = Begun(LogicState::Prepare);
    Core* ship = OwnShip(7);
    gm->ChangeState(GameState::Prepare);
    EXPECT_EQ(applied, 0);
    EXPECT_FALSE(ship->Switch()->specialAttackSwitch);
}

TEST_F(PhasesTest, PlayingCountsBattleTimeTheSupportsLeftAndTheRageSeconds) {
    std::vector<std::string> ticks;
    hook::Scoped<&GameProxy::NoticePlaying> playing(
        [&](GameProxy*, bool second, std::int32_t surplus, std::int32_t count, std::int32_t, std::int32_t,
            std::int32_t) { ticks.push_back(Text(second) + " " + Text(surplus) + " " + Text(count)); });
    int rage = 0;
    hook::Scoped<&RageModeManager::Update1s> onRage([&](RageModeManager*) { ++rage; });
    int joins = 1; // the first support joins when asked, the second never
    // The counter drops at every call: the first answer is 1 > 0, so true, and from then on it is
    // 0 or less, so false.
    hook::Scoped<&PVPManager::UpdateSupport> due([&](PVPManager*, const SupportData&) { return joins-- > 0; });
    for (const std::int32_t at : {30, 60}) {
        auto support = std::make_shared<SupportData>();
        support->playingTime = at;
        support->overNumber = -1;
        battle.rivalrySupportDatas.push_back(support);
    }
    battle.curPlayingTime = 100;
    GameManager* gm = Begun(LogicState::Playing, BattleState::PVM);
    // With the first support gone, the list holds only the one due at 60 s, which is why the ticks
    // report 59 and 58 with a count of 1.
    gm->RefreshRivalrySupportFleet(); // the first support has joined
    ticks.clear();
    rage = 0;
    FightTime::timeScale = 0.5f;
    for (int i = 0; i < 6; ++i) {
        Step(0.5f); // the first frame ticks, then 0.25 s of battle time a frame: again on the fifth
    }
    // Frames without a tick pass zeros for the time and the count, so those values mean something
    // only when the first flag is true.
    EXPECT_EQ(ticks, (std::vector<std::string>{"true 59 1", "false 0 0", "false 0 0", "false 0 0", "false 0 0",
                                               "true 58 1"}))
        << "the second support, the only one left";
    EXPECT_EQ(rage, 2) << "the rage mode advances each battle second";
}

TEST_F(PhasesTest, BeginningPlayingClearsTheFormationAndTheViewAndStartsTheFight) {
    int cues = 0;
    BattleHost::Instance().PlayBattleStartAttack = [&] { ++cues; };
    battle.curPrepareTime = 100;
    GameManager* gm = Begun(LogicState::Prepare);
    // The view, the overlap correction and the cache are each set to the opposite of what the
    // fight should start with, so every later check proves a real change.
    gm->ActiveViewCamera(scene->transform(), true, false);
    FightRoot::OverlapCorrection().Toggle(false);
    battle.playingCache = 50.0f;
    assist->calls.clear();
    std::vector<BattleState> begun;
    hook::Scoped<&GameProxy::NoticeBeginPlay> notice(
        [&](GameProxy*, BattleState type, const std::string&) { begun.push_back(type); });
    int after = 0;
    hook::Scoped<&GameProxy::NoticeBeginPlayingAfter> afterNotice([&](GameProxy*) { ++after; });
    gm->ChangeState(GameState::Playing);
    EXPECT_EQ(begun, std::vector<BattleState>{BattleState::PVE}) << "the screen is told the fight begins";
    EXPECT_EQ(after, 1) << "and that the managers have begun";
    EXPECT_FALSE(battle.isViewMode) << "the ship view is off";
    EXPECT_TRUE(FightRoot::OverlapCorrection().IsOn());
    EXPECT_EQ(battle.playingCache, 0.0f);
    EXPECT_EQ(cues, 1);
    // Only the presence of the two calls is checked, so the order in which the markers are hidden
    // is left free.
    EXPECT_NE(std::find(assist->calls.begin(), assist->calls.end(), "own false"), assist->calls.end());
    EXPECT_NE(std::find(assist->calls.begin(), assist->calls.end(), "foe false"), assist->calls.end());
}

TEST_F(PhasesTest, ATrainingBattleSelectsItsFirstShipAndPlaysItsVoice) {
    for (const BattleState type : {BattleState::TVE, BattleState::PVE}) {
        SCOPED_TRACE(static_cast<int>(type));
        GameProxy::Instance().UnBinding();
        int dub = 0;
        BattleHost::Instance().PlayFightTestingDub = [&] { ++dub; };
        std::vector<Core*> focused;
        hook::Scoped<&GameProxy::NoticeFocusSpaceship> notice(
            [&](GameProxy*, Core* core, bool) { focused.push_back(core); });
        battle.curPrepareTime = 100;
        GameManager* gm = Begun(LogicState::Prepare, type);
        // The order of spawning matters: the ship made first is the one a training battle selects.
        Core* first = OwnShip(1);
        OwnShip(2);
        gm->ChangeState(GameState::Playing);
        const bool training = type == BattleState::TVE;
        EXPECT_EQ(gm->GetCacheSelectionCore(), training ? first : nullptr);
        // Selecting the ship sends one notice and the training start sends another for the same
        // ship, so it is listed twice. In the PVE round nothing is selected and the list stays
        // empty.
        EXPECT_EQ(focused, (training ? std::vector<Core*>{first, first} : std::vector<Core*>{}))
            << "the selection's own notice, then the training battle's";
        EXPECT_EQ(dub, training ? 1 : 0);
        engine::Object::DestroyImmediate(scene);
    }
}

TEST_F(PhasesTest, TwoSideCatchUpDropsTheOffsetOnceAhead) {
    battle.curPlayingTime = 100;
    GameManager* gm = Begun(LogicState::Playing, BattleState::PVP);
    ASSERT_TRUE(gm->IsInState(GameState::Playing));
    FightTime::timeScale = 1.0f;
    FightTime::SetOffsetTime(0.5f);
    battle.playingCache = 0.0f;
    battle.otherCache = 10.0f; // the rival is ahead
    Step(0.25f);
    EXPECT_EQ(FightTime::offsetTime(), 0.5f);
    // The frame adds 0.25 and the offset another 0.5. The offset stays while this side's 0.75 is
    // still behind the rival's 10.
    EXPECT_FLOAT_EQ(battle.playingCache, 0.75f) << "the frame's time and the offset";
    battle.otherCache = 0.5f; // now behind this side
    Step(0.25f);
    EXPECT_EQ(FightTime::offsetTime(), 0.0f);
    // The offset goes before the frame is added: 0.75 + 0.25 = 1.0. Had it still counted in this
    // frame, the sum would be 1.5.
    EXPECT_FLOAT_EQ(battle.playingCache, 1.0f);
}

TEST_F(PhasesTest, QuittingAgainDuringRetreatStartsItsTimeOver) {
    GameManager* gm = Begun(LogicState::Playing);
    OwnShip(1); // never reaches Idle
    gm->EndGame();
    ASSERT_TRUE(gm->IsInState(GameState::Retreat));
    for (int i = 0; i < 60; ++i) {
        Step(0.1f);
    }
    ASSERT_TRUE(gm->IsInState(GameState::Retreat));
    gm->EndGame(); // the logic state is still Playing
    // Both loops together make 12 s, beyond the limit of 10 s, so the phase can last this long
    // only if the second call started the time again.
    for (int i = 0; i < 60; ++i) {
        Step(0.1f);
    }
    EXPECT_TRUE(gm->IsInState(GameState::Retreat)) << "6 s since the second retreat began";
}

TEST_F(PhasesTest, BeginningPlayingResetsTheRealSeconds) {
    battle.curPrepareTime = 100;
    GameManager* gm = Begun(LogicState::Prepare);
    battle.realPlayingTime = 50;
    // With the clock stopped no tick can write the counter, so the 0 must come from entering
    // Playing.
    FightTime::timeScale = 0.0f; // no tick
    gm->ChangeState(GameState::Playing);
    Step();
    EXPECT_EQ(battle.realPlayingTime, 0);
}

TEST_F(PhasesTest, ThePlayingTimeLeftStopsAtZero) {
    battle.curPlayingTime = 1;
    GameManager* gm = Begun(LogicState::Playing);
    ASSERT_TRUE(gm->IsInState(GameState::Playing));
    // Of the five frames the first, third and fifth tick, since 0.6 does not pass 1 and 1.2 does.
    // Three ticks on a single second would give -2 without a stop at zero.
    for (int i = 0; i < 5; ++i) {
        Step(0.6f);
    }
    EXPECT_EQ(battle.curPlayingTime, 0);
}

TEST_F(PhasesTest, RetreatEndsThePlayAndReleasesTheSelection) {
    GameManager* gm = Begun(LogicState::Playing);
    Core* own = OwnShip(1);
    gm->FocusSpaceship(own, true, false);
    ASSERT_EQ(gm->GetCacheSelectionCore(), own);
    int ended = 0;
    // Placed after the battle has begun, so it counts only the notice sent when EndGame leaves
    // Playing.
    hook::Scoped<&GameProxy::NoticeEndPlay> endPlay([&](GameProxy*) { ++ended; });
    gm->EndGame();
    ASSERT_TRUE(gm->IsInState(GameState::Retreat));
    EXPECT_EQ(ended, 1) << "leaving Playing is told";
    EXPECT_EQ(gm->GetCacheSelectionCore(), nullptr);
}

TEST_F(PhasesTest, TheOpeningTellsTheWholePrepareTime) {
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_OPEN_Aniamtion);
    // Total and remaining time differ so that the check on the ending shows which one the opening
    // is given: 45, not 30.
    battle.totalPrepareTime = 45;
    battle.curPrepareTime = 30;
    GameManager* gm = Begun(LogicState::Initialize);
    ASSERT_TRUE(gm->IsInState(GameState::Animation));
    const Journal opened = Lines("Event Logic_2_UI_Open_Animation");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].ends_with(" 45")) << opened[0];
}

// The automatic ship view opens with both switches on, and only in level battles.
TEST_F(PhasesTest, TheAutomaticViewOnlyInLevelBattles) {
    for (const BattleState type : {BattleState::PVE, BattleState::PVP}) {
        SCOPED_TRACE(static_cast<int>(type));
        GameProxy::Instance().UnBinding();
        std::vector<std::string> views;
        hook::Scoped<&GameManager::ActiveViewCamera> seen([&](GameManager*, engine::Transform*, bool find, bool ui) {
            views.push_back(Text(find) + " " + Text(ui));
        });
        battle.curPlayingTime = 100;
        GameManager* gm = Begun(LogicState::Playing, type);
        OwnShip(1);
        gm->SetViewCameraObject(GameObject::Create("ViewCamera"));
        FightRuntimes::SwitchEnjoyCamera = true;
        FightRuntimes::ViewCameraTime = 0.5f;
        // Five frames make 1.5 s, three times the interval, so a PVE battle has time to open the
        // view and an empty list in the PVP round is not just a matter of waiting too briefly.
        for (int i = 0; i < 5; ++i) {
            Step(0.3f);
        }
        if (type == BattleState::PVE) {
            ASSERT_FALSE(views.empty());
            EXPECT_EQ(views.front(), "true true");
        } else {
            EXPECT_TRUE(views.empty());
        }
        FightRuntimes::SwitchEnjoyCamera = false;
        engine::Object::DestroyImmediate(scene);
    }
}

TEST_F(PhasesTest, PreparesEndHidesEveryDrawnPathAndReleasesTheSelection) {
    // Stands in for the path renderer and only counts how often everything was hidden.
    struct Paths : IPathRendererManager {
        void HideAll() override { ++hidden; }
        int hidden = 0;
    };
    auto* paths = GameObject::Create("Paths")->AddComponent<Paths>();
    FightRoot::SetPathRenderer(paths);
    battle.curPrepareTime = 100;
    GameManager* gm = Begun(LogicState::Prepare);
    Core* own = OwnShip(1);
    gm->FocusSpaceship(own, true, false);
    // Set to zero just before the call, so that hiding done while the battle was being set up does
    // not count.
    paths->hidden = 0;
    gm->EndPrepare();
    EXPECT_EQ(paths->hidden, 1);
    EXPECT_EQ(gm->GetCacheSelectionCore(), nullptr) << "and releases the selection";
    // FightRoot keeps the pointer beyond this test, so the local renderer must be taken out again.
    FightRoot::SetPathRenderer(nullptr);
}

// A root whose dragged ship must go back where it was picked up.
class GoBackRoot : public GameManager {
public:
    // Sets the two remembered values that the end of Prepare reads, so that a test needs no real
    // drag through the input.
    void MustGoBack(bool must, engine::Vector3 origin) {
        m_goBackCache = must;
        m_lastSelectedOriginPointCache = origin;
    }
};

TEST_F(PhasesTest, PreparesEndPutsADraggedShipBackOnlyWhenItMustGoBack) {
    for (const bool must : {true, false}) {
        SCOPED_TRACE(must);
        GameProxy::Instance().UnBinding();
        GameProxy::Instance().SetGameData(&battle);
        GameProxy::Instance().BuildGameData(&battle);
        scene = GameObject::Create("BattleScene");
        // The root has to be a GoBackRoot, so the scene is built here instead of by MakeRoot.
        // Scene and root are stored in the fixture because OwnShip finds the PlayerManager through
        // root.
        auto* gm = scene->AddComponent<GoBackRoot>();
        root = gm;
        battle.curPrepareTime = 100;
        battle.logicState = LogicState::Prepare;
        FightTime::timeScale = 1.0f;
        LoadAndBegin();
        ASSERT_TRUE(gm->IsInState(GameState::Prepare));
        Core* dragged = OwnShip(1);
        gm->FocusSpaceship(dragged, true, false);
        // Moves the ship away from where it was picked up: it must end at (10, 0, 20) when it has
        // to go back and stay at (300, 0, 300) when it does not.
        dragged->transform()->SetPosition({300, 0, 300});
        gm->MustGoBack(must, {10, 0, 20});
        gm->EndPrepare();
        const engine::Vector3 expected = must ? engine::Vector3{10, 0, 20} : engine::Vector3{300, 0, 300};
        EXPECT_EQ(dragged->transform()->position(), expected);
        engine::Object::DestroyImmediate(scene);
    }
}

TEST_F(PhasesTest, RetreatFailsTheMissionOnceEveryOwnShipIsOut) {
    GameManager* gm = Begun(LogicState::Playing);
    Core* own = OwnShip(1);
    gm->EndGame();
    ASSERT_TRUE(gm->IsInState(GameState::Retreat));
    Step(0.1f);
    EXPECT_TRUE(gm->IsInState(GameState::Retreat)) << "the ship is still jumping out";
    // Idle is the state that counts as having left the field. It is set by hand, and the phase
    // notices it on its next frame, long before the time limit of 10 s.
    own->ChangeState(ShipStatus::Idle);
    Step(0.1f);
    EXPECT_TRUE(gm->IsInState(GameState::Cancel));
    auto* missions = gm->gameObject()->GetComponent<FightMissionSystem>();
    // The phase reached is Cancel, as after a timeout, but here the mission is marked as failed.
    EXPECT_TRUE(missions->IsFailure());
}

} // namespace
} // namespace vor::test
