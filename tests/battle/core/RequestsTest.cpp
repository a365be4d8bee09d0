// The façade's requests: the start handshake, the battle's end, battle time, the view
// camera, following a ship, ship orders, emojis and the screen.

#include <functional>
#include <string>
#include <vector>

#include "battle/core/PlayerManager.h"
#include "battle/modes/DuelProcesser.h"
#include "battle/modes/WolfProcesser.h"
#include "battle/rules/BufferData.h"
#include "battle/units/ships/AIController.h"
#include "battle/units/ships/EngineController.h"
#include "battle/units/skills/AbstractSkill.h"
#include "platform/log/Log.h"
#include "platform/tween/DOVirtual.h"
#include "tests/battle/core/SceneRootSupport.h"

namespace vor::test {
namespace {

// Journals the ship orders the façade asks of the battle mode.
class OrderJournal final : public IProcesser {
public:
    // The journal is kept by reference, not copied, so the test's Journal has to outlive this
    // processer. That lets a test read the lines after ownership has gone to the façade through a
    // unique_ptr.
    OrderJournal(FightData* data, Journal& j) : IProcesser(data), m_j(j) {}
    void RequesShipRetreat(Core*) override { m_j.push_back("RequesShipRetreat"); }
    // Only the arrival of the call is kept; the three arguments are ignored, so a test may pass a
    // null skill here. The 0 answers the interface and is not checked.
    float RequesSkillBuff(ShipCore*, SkillData*, ShipCore*) override {
        m_j.push_back("RequesSkillBuff");
        return 0.0f;
    }
    // Both ships are written by name in parameter order, so a swap of the target and the AI target
    // shows in the line. A null ship is written as "none" instead of being dereferenced.
    void RequestChangeAttackTarget(Core*, ShipCore* tgt, ShipCore* aiTgt) override {
        m_j.push_back(std::string("RequestChangeAttackTarget ") + (tgt != nullptr ? tgt->name() : "none") + " " +
                      (aiTgt != nullptr ? aiTgt->name() : "none"));
    }
    void RequestCahangeBattleSpeed(float speed) override { m_j.push_back("RequestCahangeBattleSpeed " + Text(speed)); }

private:
    Journal& m_j;
};

// Builds on the scene-root fixture, whose battle description, journal and camera the tests use
// directly. Engine and battle methods are replaced by hooks that last as long as their Scoped
// object, so each test sees what the façade asks for without the real work being done.
class RequestsTest : public SceneRootTest {
protected:
    // There is one façade for the whole process, so a root bound or a processer set through it
    // stays until something replaces it. The tests that loop over cases therefore unbind at the
    // end of each pass.
    GameProxy& proxy() { return GameProxy::Instance(); }
    // A bound scene root whose start routine is stopped before it begins anything.
    GameManager* Bound() {
        GameManager* gm = MakeRoot();
        proxy().Binding(gm);
        return gm;
    }
};

// Walks all four combinations of the two answers. The game is held back only when both are true:
// with waits true and healthy false the request still begins it, so begun is 1, while true and
// true leaves it at 0.
TEST_F(RequestsTest, LoadingEndBeginsAtOnceUnlessTheModeWaitsOnAHealthyLink) {
    struct Case {
        bool waits;
        bool healthy;
        bool begins;
    };
    const Case cases[] = {{false, false, true}, {false, true, true}, {true, false, true}, {true, true, false}};
    for (const Case& c : cases) {
        Bound();
        int begun = 0;
        // The hooks live inside the loop body and capture this pass's case, so each combination
        // gets its own answers and its own counter.
        hook::Scoped<&SingleProcesser::RequestLoadingEnd> waits([&](SingleProcesser*) { return c.waits; });
        hook::Scoped<&Network::NetworkProxy::HealthNetwork> link(
            [&](const Network::NetworkProxy*) { return c.healthy; });
        hook::Scoped<&GameManager::BeginGame> begin([&](GameManager*) { ++begun; });
        proxy().LogicRequestLoadingGame();
        EXPECT_EQ(begun, c.begins ? 1 : 0) << "waits " << c.waits << " healthy " << c.healthy;
        proxy().UnBinding();
    }
}

// Each scene-root request reaches the bound root with the arguments the request names.
TEST_F(RequestsTest, SceneRootRequestsForwardTheirArguments) {
    GameManager* gm = Bound();
    Core* ship = MakeShip(7);
    engine::Transform* other = engine::GameObject::Create("look")->transform();
    Journal calls;
    // Turns a transform into a word for the journal: the one created above becomes "look", and any
    // other pointer, null included, becomes "none".
    const auto name = [&](const engine::Transform* t) { return std::string(t == other ? "look" : "none"); };
    hook::Scoped<&GameManager::BoostDrama> drama([&](GameManager*) { calls.push_back("BoostDrama"); });
    // The ship is logged as a comparison with the expected pointer, so the first "true" in an
    // expected line means the very same ship arrived. The other two are the playing and ef flags
    // as received.
    hook::Scoped<&GameManager::BeginDragShip> begin([&](GameManager*, Core* c, bool playing, bool ef) {
        calls.push_back("BeginDragShip " + Text(c == ship) + " " + Text(playing) + " " + Text(ef));
    });
    hook::Scoped<&GameManager::DragShip> drag(
        [&](GameManager*, engine::Vector3 p) { calls.push_back("DragShip " + Text(p.x) + " " + Text(p.y)); });
    hook::Scoped<&GameManager::EndDragShip> end([&](GameManager*, engine::Vector3 p, bool playing, bool ef) {
        calls.push_back("EndDragShip " + Text(p.x) + " " + Text(playing) + " " + Text(ef));
    });
    hook::Scoped<&GameManager::ChangeFightEventState> formation([&](GameManager*, bool move, bool rotate) {
        calls.push_back("ChangeFightEventState " + Text(move) + " " + Text(rotate));
    });
    hook::Scoped<&GameManager::ChangeFightEvent> event(
        [&](GameManager*, bool result) { calls.push_back("ChangeFightEvent " + Text(result)); });
    hook::Scoped<&GameManager::ChangeViewCamera> change(
        [&](GameManager*, engine::Transform* t) { calls.push_back("ChangeViewCamera " + name(t)); });
    hook::Scoped<&GameManager::DeActiveViewCamera> deactive(
        [&](GameManager*) { calls.push_back("DeActiveViewCamera"); });
    hook::Scoped<&GameManager::ActiveViewCamera> active([&](GameManager*, engine::Transform* t, bool find, bool ui) {
        calls.push_back("ActiveViewCamera " + name(t) + " " + Text(find) + " " + Text(ui));
    });
    // Here the first value tells whether the ship was null. "FreeSpaceship true true" therefore
    // reads as no particular ship, while playing.
    hook::Scoped<&GameManager::FreeSpaceship> free([&](GameManager*, Core* c, bool playing) {
        calls.push_back("FreeSpaceship " + Text(c == nullptr) + " " + Text(playing));
    });
    hook::Scoped<&GameManager::SetAlreadyPrepared> prepared(
        [&](GameManager*) { calls.push_back("SetAlreadyPrepared"); });
    // A true answer means the mode holds the start back, so confirming the formation is expected
    // to go no further than SetAlreadyPrepared. The test for a mode that does not wait answers
    // false and sees the root enter Playing.
    hook::Scoped<&SingleProcesser::RequestStartBattle> waits([](SingleProcesser*) { return true; });

    struct Case {
        const char* name;
        // Set on the battle before the request runs, because the façade derives the playing flag
        // from it: the same drag request gives true in Playing and false in Prepare.
        LogicState logic;
        // The lambdas capture by reference and run only in the loop below, after the case's logic
        // state is in place and the call list has been emptied.
        std::function<void()> request;
        Journal expected;
    };
    const std::vector<Case> cases = {
        {"drama", LogicState::Drama, [&] { proxy().UIRequestBoostDrama(); }, {"BoostDrama"}},
        {"drag begun while playing",
         LogicState::Playing,
         [&] { proxy().LogicRequestBeginDragShip(ship); },
         {"BeginDragShip true true false"}},
        {"drag begun in the formation",
         LogicState::Prepare,
         [&] { proxy().LogicRequestBeginDragShip(ship); },
         {"BeginDragShip true false false"}},
        {"drag",
         LogicState::Playing,
         [&] {
             // Three different components make a mix-up visible: the drag hook writes x and y,
             // giving 3 and 4. The z of 5 is not journalled.
             proxy().LogicRequestDragShip({3, 4, 5});
         },
         {"DragShip 3.000000 4.000000"}},
        {"drag ended while playing",
         LogicState::Playing,
         [&] {
             proxy().LogicRequestEndDragShip({3, 4, 5});
         },
         {"EndDragShip 3.000000 true false"}},
        {"drag ended in the formation",
         LogicState::Prepare,
         [&] {
             proxy().LogicRequestEndDragShip({3, 4, 5});
         },
         {"EndDragShip 3.000000 false false"}},
        {"formation moves",
         LogicState::Prepare,
         [&] { proxy().UIRequestDragMoveSpaceship(); },
         {"ChangeFightEventState true false"}},
        {"formation rotates",
         LogicState::Prepare,
         [&] { proxy().UIRequestDragRotateSpaceship(); },
         {"ChangeFightEventState false true"}},
        {"fight event on",
         LogicState::Playing,
         [&] { proxy().LogicRequestChangeFightEvent(true); },
         {"ChangeFightEvent true"}},
        {"fight event off",
         LogicState::Playing,
         [&] { proxy().LogicRequestChangeFightEvent(false); },
         {"ChangeFightEvent false"}},
        {"view moved",
         LogicState::Playing,
         [&] { proxy().UIRequestChangeViewCamera(other); },
         {"ChangeViewCamera look"}},
        {"view ended", LogicState::Playing, [&] { proxy().LogicRequestDeActiveViewCamera(); }, {"DeActiveViewCamera"}},
        {"scripted view",
         LogicState::Playing,
         [&] { proxy().UIRequestActiveViewCamera(other, false); },
         {"FreeSpaceship true true", "ActiveViewCamera look false false"}},
        {"screen view",
         LogicState::Playing,
         [&] { proxy().UIRequestActiveViewCamera(); },
         {"FreeSpaceship true true", "ActiveViewCamera none true true"}},
        {"formation confirmed", LogicState::Prepare, [&] { proxy().UIReqeustBeginGame(); }, {"SetAlreadyPrepared"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        battle.logicState = c.logic;
        calls.clear();
        c.request();
        EXPECT_EQ(calls, c.expected);
    }
    // Both view controls free the selection on screen too.
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_RELEASE_SPACESHIP);
    // Emptied after listening starts, so that only the two requests below are counted: one without
    // a transform and one with, each expected to broadcast the release once.
    journal.clear();
    proxy().UIRequestActiveViewCamera();
    proxy().UIRequestActiveViewCamera(other, true);
    EXPECT_EQ(Lines("Event Logic_2_UI_Release_Spaceship").size(), 2u);
    (void)gm;
}

// The root is handed the view camera's callbacks before the game begins: the first tells the
// screen to move its camera, the second that the view camera is active, with its screen state.
TEST_F(RequestsTest, BeginningHandsTheRootTheViewCameraCallbacks) {
    Bound();
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_TRANSLATE_CAMERA);
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_ACTIVE_VIEWCAMERA);
    std::function<void(bool)> before;
    std::function<void(bool, bool)> after;
    Journal order;
    hook::Scoped<&GameManager::SetViewCameraAction> set(
        [&](GameManager*, std::function<void(bool)> b, std::function<void(bool, bool)> a) {
            // The callbacks are kept instead of being given to the root, so the test can call them
            // itself and watch which events they send.
            before = std::move(b);
            after = std::move(a);
            order.push_back("SetViewCameraAction");
        });
    hook::Scoped<&GameManager::BeginGame> begin([&](GameManager*) { order.push_back("BeginGame"); });
    proxy().LogicRequestBeginGame();
    EXPECT_EQ(order, (Journal{"SetViewCameraAction", "BeginGame"}));
    // An assertion that stops the test, since calling an empty std::function would throw.
    ASSERT_TRUE(before && after);
    journal.clear();
    before(true);
    // The two calls use opposite pairs, true false and then false true, so callbacks that swapped
    // or dropped a flag could not match the expected lines.
    after(true, false);
    after(false, true);
    EXPECT_EQ(journal,
              (Journal{"Event " + std::string(FIGHT_MESSAGE::LOGIC_2_UI_TRANSLATE_CAMERA.name) + " true",
                       "Event " + std::string(FIGHT_MESSAGE::LOGIC_2_UI_ACTIVE_VIEWCAMERA.name) + " true false",
                       "Event " + std::string(FIGHT_MESSAGE::LOGIC_2_UI_ACTIVE_VIEWCAMERA.name) + " false true"}));
}

TEST_F(RequestsTest, StartEntersPlayingAtOnceWhenTheModeDoesNotWaitAndNeverTwice) {
    GameManager* gm = Bound();
    int changes = 0;
    hook::Scoped<&SingleProcesser::RequestStartBattle> waits([](SingleProcesser*) { return false; });
    proxy().UIReqeustBeginGame();
    EXPECT_TRUE(gm->IsInState(GameState::Playing));
    // Hooked only after the first start, because the replacement just counts and would keep the
    // root from ever reaching Playing. From here a second start request must ask for no state
    // change at all.
    hook::Scoped<&GameManager::ChangeState> change([&](GameManager*, GameState) { ++changes; });
    proxy().LogicRequestStartGame();
    EXPECT_EQ(changes, 0) << "already Playing";
}

TEST_F(RequestsTest, EndGameNeedsDescriptionAndProcesserAndLeavesWolfAndDuelToTheMode) {
    // Has to exist before the first request, as the messages of both refusals are looked up in it.
    log::Capture capture;
    proxy().UIRequestEndGame();
    EXPECT_TRUE(capture.Contains("GameProxy.UIRequestEndGame : m_currentData is null"));
    // A description without a processer gets the request past the first check, so the second one
    // is reached and logs its own message.
    FightData lone;
    proxy().SetGameData(&lone);
    proxy().UIRequestEndGame();
    EXPECT_TRUE(capture.Contains("GameProxy.UIRequestEndGame : m_currentProcesser is null"));

    struct Case {
        BattleState state;
        bool ends;
    };
    for (const Case c :
         {Case{BattleState::PVE, true}, Case{BattleState::WOLF, false}, Case{BattleState::DUEL, false}}) {
        // Set before the root is made and bound, so that the binding belongs to a battle of this
        // mode.
        battle.battleState = c.state;
        Bound();
        int exits = 0, ends = 0;
        // Wolf and Duel ask their Lua panels first.
        hook::Scoped<&IProcesser::RequestForceExit> exit([&](IProcesser*) { ++exits; });
        // The Wolf and Duel overrides need hooks of their own, as a virtual call lands in the
        // override and not in the base method. All three add to one counter, so exits being 1
        // means the mode was asked exactly once, whichever class answered.
        hook::Scoped<&WolfProcesser::RequestForceExit> wolfExit([&](WolfProcesser*) { ++exits; });
        hook::Scoped<&DuelProcesser::RequestForceExit> duelExit([&](DuelProcesser*) { ++exits; });
        hook::Scoped<&GameManager::EndGame> end([&](GameManager*) { ++ends; });
        // Cleared after binding, so that anything the binding itself broadcast is not counted as
        // part of the ending.
        journal.clear();
        Listen(FIGHT_MESSAGE::LOGIC_2_UI_EMPTY);
        proxy().UIRequestEndGame();
        EXPECT_EQ(exits, 1);
        EXPECT_EQ(ends, c.ends ? 1 : 0) << static_cast<int>(c.state);
        EXPECT_EQ(Lines("Event Logic_2_UI_Empty").size(), c.ends ? 1u : 0u);
        proxy().UnBinding();
    }
}

TEST_F(RequestsTest, DragSlowdownKeepsAPauseAndBroadcastsOnlyWithARoot) {
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_OPERATE_DRAG_SLOWDOWN_SPACESHIP);
    proxy().LogicRequestDragShipSlowDownTime(true);
    EXPECT_TRUE(journal.empty()) << "no scene root: no broadcast";
    GameManager* gm = Bound();
    struct Case {
        float clock;
        bool result;
        float scale;
    };
    // A stopped clock must stay stopped: at scale 0 a slowdown asks for 0, not 0.25. From a
    // running clock the slowdown asks for 0.25, and ending it asks for 1.
    for (const Case c : {Case{0.0f, true, 0.0f}, Case{1.0f, true, 0.25f}, Case{1.0f, false, 1.0f}}) {
        FightTime::timeScale = c.clock;
        std::vector<float> asked;
        // The cast names the one-float signature, which picks the overload to hook.
        hook::Scoped<static_cast<float (GameManager::*)(float)>(&GameManager::SetFightTimeScale)> scale(
            [&](GameManager*, float s) {
                asked.push_back(s);
                return 1.0f;
            });
        journal.clear();
        proxy().LogicRequestDragShipSlowDownTime(c.result);
        // Compares the whole list, so a second request for a scale would fail as surely as a wrong
        // one.
        EXPECT_EQ(asked, std::vector<float>{c.scale});
        EXPECT_EQ(journal,
                  Journal{"Event " + std::string(FIGHT_MESSAGE::LOGIC_2_UI_OPERATE_DRAG_SLOWDOWN_SPACESHIP.name) + " " +
                          Text(c.result)});
    }
    (void)gm;
}

TEST_F(RequestsTest, SuspendAnswersTheOldScaleAndRestoreSetsIt) {
    EXPECT_EQ(proxy().LogicRequestSuspendTime(), 1.0f) << "no scene root";
    Bound();
    FightTime::timeScale = 0.5f;
    EXPECT_EQ(proxy().LogicRequestSuspendTime(), 0.5f);
    EXPECT_EQ(FightTime::timeScale, 0.0f);
    proxy().LogicRequestRestoreTime(0.75f);
    // The loop stops just above 0.749, which is within the 0.001 tolerance of the check that
    // follows. The limit of 200 keeps a scale that never arrives from stepping forever.
    StepUntil([] { return FightTime::timeScale > 0.749f; }, 200);
    EXPECT_NEAR(FightTime::timeScale, 0.75f, 1e-3f) << "applied over the following frames";
}

TEST_F(RequestsTest, ViewCameraPicksAShipOfThePlayerArmyOrNone) {
    GameManager* gm = Bound();
    std::vector<engine::Transform*> shown;
    // Both flags are checked inside the hook, so they are verified for every call in this test,
    // with ships or without.
    hook::Scoped<&GameManager::ActiveViewCamera> view([&](GameManager*, engine::Transform* t, bool find, bool ui) {
        EXPECT_TRUE(find);
        EXPECT_TRUE(ui);
        shown.push_back(t);
    });
    proxy().UIRequestActiveViewCamera();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], nullptr) << "an empty army still opens the view";

    auto* player = gm->GetBattleManager<PlayerManager>();
    ASSERT_NE(player, nullptr);
    std::vector<Core*> ships;
    for (int i = 0; i < 3; ++i) {
        ships.push_back(MakeShip(100 + i, player->CacheTransform()));
        player->OnSpawn(ships.back());
    }
    // The pick may differ from call to call, so it is repeated. The test asks only that each pick
    // is one of the three ships, not that every ship gets a turn.
    for (int i = 0; i < 30; ++i) {
        proxy().UIRequestActiveViewCamera();
    }
    // Starts at 1 because entry 0 is the null recorded while the army was still empty.
    for (std::size_t i = 1; i < shown.size(); ++i) {
        const bool own = std::any_of(ships.begin(), ships.end(), [&](Core* c) { return c->transform() == shown[i]; });
        EXPECT_TRUE(own);
    }
}

TEST_F(RequestsTest, FollowSelectsWithTheClickSoundAndTweensTheFocusPoint) {
    GameManager* gm = Bound();
    LoadAndBegin(); // the start routine has placed the camera
    Core* ship = MakeShip(7);
    ship->transform()->SetPosition({200, 0, -100});
    // Starting from the origin makes the move measurable: the focus point's x has to go from 0 to
    // 200, and its y to -100, which is the ship's z.
    camera->focusPoint = {0, 0};
    std::vector<std::string> focus;
    hook::Scoped<&GameManager::FocusSpaceship> select([&](GameManager*, Core* c, bool playing, bool click) {
        focus.push_back(std::string(c == ship ? "ship" : "other") + " " + Text(playing) + " " + Text(click));
    });
    proxy().LogicRequestFollowSpaceship(ship);
    EXPECT_EQ(focus, Journal{"ship true true"});
    // After 0.25 the point must be strictly between start and goal, so a jump would fail. The
    // further 0.3 makes 0.55 in total, by which time the tween must have arrived.
    Step(0.25f);
    EXPECT_GT(camera->focusPoint.x, 0.0f);
    EXPECT_LT(camera->focusPoint.x, 200.0f);
    Step(0.3f);
    EXPECT_FLOAT_EQ(camera->focusPoint.x, 200.0f);
    EXPECT_FLOAT_EQ(camera->focusPoint.y, -100.0f);
    (void)gm;
}

TEST_F(RequestsTest, OrdersAskTheOppositeOfTheShipsSettingAndNothingForADeadShip) {
    Bound();
    Core* ship = MakeShip(7);
    std::vector<std::int32_t> orders;
    hook::Scoped<&SingleProcesser::RequestSwitchOrder> order(
        [&](SingleProcesser*, Core*, std::int32_t id) { orders.push_back(id); });
    proxy().LogicRequestSwtichAIType(ship, static_cast<AiType>(2));
    // Read before the request, since the expected order depends on the setting the ship has at
    // that moment.
    const bool engineOn = ship->Engine()->Switch();
    proxy().LogicRequestSwtichEngine(ship);
    const bool disciplined = ship->AI()->SelfDiscipline();
    proxy().LogicRequestSwtichSelfDiscipline(ship);
    // The AI type is sent as its own number, here 2. An engine that is on gives 1000 and one that
    // is off 1001; self-discipline runs the other way, with 2001 when set and 2000 when not.
    EXPECT_EQ(orders, (std::vector<std::int32_t>{2, engineOn ? 1000 : 1001, disciplined ? 2001 : 2000}));
    // The hook swallows the orders, so the requests above changed nothing on the ship. The setting
    // is flipped by hand to show that the next request gives the other number.
    ship->AI()->ChangeSelfDiscipline(!disciplined);
    proxy().LogicRequestSwtichSelfDiscipline(ship);
    EXPECT_EQ(orders.back(), disciplined ? 2000 : 2001);
    orders.clear();
    ship->SetIsDead(true);
    proxy().LogicRequestSwtichAIType(ship, static_cast<AiType>(1));
    proxy().LogicRequestSwtichEngine(ship);
    proxy().LogicRequestSwtichSelfDiscipline(ship);
    EXPECT_TRUE(orders.empty());
}

TEST_F(RequestsTest, EmojiByExactNameAndScreenBroadcasts) {
    Bound();
    std::vector<std::int32_t> played;
    hook::Scoped<&IProcesser::RequestPlayEmoji> emoji([&](IProcesser*, std::int32_t id) { played.push_back(id); });
    log::Capture capture;
    // Matching is by exact spelling: "happy" differs from "Happy" only in its first letter, yet
    // adds no id to the list and is reported in the log instead.
    for (const char* name : {"Happy", "", "Sad", "happy", "Angry", "Praise"}) {
        proxy().LogicRequestPlayEmoji(name);
    }
    EXPECT_EQ(played, (std::vector<std::int32_t>{8004, 8001, 8002, 8003}));
    EXPECT_TRUE(capture.Contains("GameProxy.LogicRequestPlayEmoji : unknown emoji 'happy'"));

    Listen(FIGHT_MESSAGE::LOGIC_2_UI_EMPTY);
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_ACTIVE);
    journal.clear();
    proxy().LogicRequestHideUI();
    proxy().LogicRequestShowUI();
    EXPECT_EQ(journal, (Journal{"Event Logic_2_UI_Empty", "Event Logic_2_UI_Active"}));
}

// A hit on a ship hands the skill's buffs to the façade with the releaser first, and only
// when the record carries any.
TEST_F(RequestsTest, AHitsBuffsReachTheFacadeReleaserFirstOnlyWhenTheRecordHasBuffs) {
    Bound();
    Core* target = MakeShip(1);
    Core* releaser = MakeShip(2);
    AbstractSkill* skill = engine::GameObject::Create("skill")->AddComponent<AbstractSkill>();
    SkillData record;
    // The skill is given the record's address, and the same address is expected in the request
    // later. Buffs added to the record after this point are therefore seen by the next hit.
    skill->SetData(&record);
    skill->SetOwnerCore(releaser);
    struct Call {
        ShipCore* release;
        SkillData* skill;
        ShipCore* target;
    };
    std::vector<Call> calls;
    // Replaces the façade's own method, so the test stops at what the hit hands over and needs no
    // gaming state or mode behind it.
    hook::Scoped<&GameProxy::LogicRequestTriggerSkillBuff> request(
        [&](GameProxy*, ShipCore* r, SkillData* s, ShipCore* t) {
            calls.push_back({r, s, t});
        });
    target->ApplyEffect(skill);
    EXPECT_TRUE(calls.empty()) << "no buffs, no request";
    // The only change between the two hits, so the request that follows can be put down to the
    // record now carrying a buff.
    record.bufferDatas().push_back(std::make_shared<BufferData>());
    target->ApplyEffect(skill);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].release, releaser);
    EXPECT_EQ(calls[0].skill, &record);
    EXPECT_EQ(calls[0].target, target);
}

// The orders that need a running battle reach the mode while gaming, with their arguments,
// and nothing otherwise.
TEST_F(RequestsTest, GamingOrdersReachTheModeOnlyWhileGaming) {
    Journal orders;
    Core* ship = MakeShip(7);
    Core* first = MakeShip(8);
    // The names end up in the journal line for the attack target, which is how the order of the
    // two ships is checked.
    first->gameObject()->SetName("first");
    Core* second = MakeShip(9);
    second->gameObject()->SetName("second");
    const auto ask = [&] {
        proxy().LogicRequestShipRetreat(ship);
        proxy().LogicRequestTriggerSkillBuff(ship, nullptr, first);
        proxy().LogicRequestChangeAttackTarget(ship, first, second);
        proxy().LogicRequestCahangeBattleSpeed(2.0f);
    };
    battle.battleState = BattleState::PVE;
    proxy().SetGameData(&battle);
    // Description and mode are both in place here, yet the battle is not gaming. An empty journal
    // thus shows that it is the gaming state that holds the orders back.
    proxy().SetProcesser(std::make_unique<OrderJournal>(&battle, orders));
    ask();
    EXPECT_TRUE(orders.empty()) << "not gaming";
    proxy().BuildGameData(&battle);
    // A new journalling processer is set after the build, so the second round is recorded whatever
    // processer the build leaves. It writes to the same list, which is still empty at this point.
    proxy().SetProcesser(std::make_unique<OrderJournal>(&battle, orders));
    ask();
    EXPECT_EQ(orders, (Journal{"RequesShipRetreat", "RequesSkillBuff", "RequestChangeAttackTarget first second",
                               "RequestCahangeBattleSpeed " + Text(2.0f)}));
}

} // namespace
} // namespace vor::test
