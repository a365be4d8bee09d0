// Ship control by touch, driven by the gesture source's named events, frame by frame: taps
// by game state, path drags, formation moves, focus fire and the camera gestures. Picking
// answers as the test says; the view's markers and the notices are recorded.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/core/ForceTouch.h"
#include "battle/core/PlayerManager.h"
#include "battle/core/Selection.h"
#include "battle/core/SpecialManager.h"
#include "battle/rules/LayerManager.h"
#include "battle/rules/TagUtility.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/ships/ShipPathSystem.h"
#include "platform/engine/core/Screen.h"
#include "tests/battle/core/SceneRootSupport.h"

namespace vor::test {
namespace {

using engine::GameObject;
using engine::Vector3;

// Lets a test put the root into any state at once. Force writes the state field and nothing else,
// so a case can jump from Playing to Prepare or Animation without the steps of a real change of
// phase; whatever a case needs beyond the state itself it has to set up on its own.
class TouchRoot : public GameManager {
public:
    void Force(GameState state) { m_currentGameState = state; }
};

class RecordingMarkers : public IAssistRendererManager {
public:
    // Switching off leaves no trace, so flashes.back() is the last flash switched on, even if it
    // has ended since. Red becomes part of the text: "own red" for an overlapping ship, "own" for
    // one that is free to stand there.
    void SetFlashing(Core* core, bool on, bool red) override {
        if (on) {
            flashes.push_back(core->name() + (red ? " red" : ""));
        }
    }
    // Keeps the target of the last call and falls back to null when the sight goes off, so a test
    // reads the current state and not a history.
    void DisplaySighting(bool active, ShipCore* self, ShipCore* target) override {
        (void)self;
        sighted = active ? target : nullptr;
    }
    std::vector<std::string> flashes;
    ShipCore* sighted = nullptr;
};

// Splits camera calls in two. Amounts given to AccumulativeMove go to moves, where the edge
// scrolling of a path drag shows up; the finger gestures leave their names in gestures, in the
// order they came. A camera drag arrives as TransitionMove, so it adds nothing to moves.
class MovingCamera : public RecordingCameraController {
public:
    void AccumulativeMove(engine::Vector2 d) override { moves.push_back(d); }
    void TransitionMove(Vector3) override { gestures.push_back("move"); }
    void AccumulativeRotate(float) override { gestures.push_back("rotate"); }
    void AccumulativePinch(float) override { gestures.push_back("pinch"); }
    std::vector<engine::Vector2> moves;
    std::vector<std::string> gestures;
};

// Fixture for the whole file: a scene with camera, event source and root, where tests fire the
// input's events or call the root and then look at the selection and the recordings. What lies
// under the finger comes from picked and overUI through the hooks below, so screen positions
// matter only where a test uses the ground point or the screen's edge.
class TouchTest : public SceneRootTest {
protected:
    // The battle data is in place before the scene is made, and the camera controller and event
    // source before the root joins it. The closing Step() runs one frame, so that the scene is up
    // before a test invokes its first event.
    void SetUp() override {
        SceneRootTest::SetUp();
        GameProxy::Instance().SetGameData(&battle);
        GameProxy::Instance().BuildGameData(&battle);
        scene = GameObject::Create("BattleScene");
        auto* controllerObject = GameObject::Create("CameraController", scene->transform());
        cam = controllerObject->AddComponent<MovingCamera>();
        GameObject::Create("Main Camera", controllerObject->transform())->AddComponent<engine::Camera>();
        input = GameObject::Create("Input", scene->transform())->AddComponent<RecordingEventSystem>();
        gm = scene->AddComponent<TouchRoot>();
        root = gm;
        markers = GameObject::Create("Markers")->AddComponent<RecordingMarkers>();
        FightRoot::SetAssistRenderer(markers);
        // Cues are kept as plain integers, which is why tests cast the TouchSound they expect
        // before they compare.
        BattleHost::Instance().PlayTouchSound = [this](TouchSound cue) { sounds.push_back(static_cast<int>(cue)); };
        Step();
    }
    void TearDown() override {
        // The renderer is registered statically and would outlive the scene its component belongs
        // to, so it is taken out before the base class tears the scene down.
        FightRoot::SetAssistRenderer(nullptr);
        SceneRootTest::TearDown();
    }
    // Makes a ship under the player manager's transform. The tag decides how touch treats it; own
    // decides whether the manager is told of the spawn and so counts it among its ships. The two
    // are independent: a Friend ship can be in the own list, and rivals are made with own false so
    // that fleet orders leave them out.
    Core* Ship(const std::string& name, std::string_view tag, bool own = true) {
        auto* player = gm->GetBattleManager<PlayerManager>();
        Core* core = MakeShip(1, player->CacheTransform());
        core->gameObject()->SetName(name);
        core->gameObject()->SetTag(tag);
        core->gameObject()->SetLayer(LayerManager::spaceshipLayer());
        if (own) {
            player->OnSpawn(core);
        }
        return core;
    }

    TouchRoot* gm = nullptr;
    MovingCamera* cam = nullptr;
    RecordingMarkers* markers = nullptr;
    std::vector<int> sounds;
    // The answer of both pick hooks, whatever the position. Null means empty space. It stays until
    // the test changes it, so a table has to set it for each case.
    Core* picked = nullptr;
    bool overUI = false;
    // One entry per pick, from either hook. An empty list proves that a tap was dropped before
    // anything was looked for.
    std::vector<float> radii;
    // The hooks are members declared after the fields they read, so they are installed when the
    // fixture is constructed, before SetUp, and are gone before those fields are destroyed. Both
    // pick functions give the same answer here; a test that must tell them apart hooks them again
    // itself.
    hook::Scoped<&Selection::PickShip> pick{[this](Vector3, float r) {
        radii.push_back(r);
        return picked;
    }};
    hook::Scoped<&Selection::PickShipPriorityMe> pickMe{[this](Vector3, float r) {
        radii.push_back(r);
        return picked;
    }};
    hook::Scoped<&Selection::IsMouseInUI> ui{[this](Vector3) { return overUI; }};
    // PickGameRangePoint is overloaded, so the cast names the version to replace. The screen's x
    // and y become the plane's x and z: a finger at (500, 300, 0) lands on (500, 0, 300), which
    // keeps expected points easy to work out.
    hook::Scoped<static_cast<Vector3 (*)(Vector3, Vector3)>(&Selection::PickGameRangePoint)> ground{
        [](Vector3 p, Vector3) {
            return Vector3{p.x, 0, p.y};
        }};
};

// One tap per row. Each row fixes the state, the earlier selection and what lies under the finger,
// then checks the selection, the notices, the pick radius and whether the opening was ended. Other
// tests look at the markers.
TEST_F(TouchTest, TapsByGameState) {
    Core* own = Ship("own", TagUtility::Client);
    Core* enemy = Ship("enemy", TagUtility::Rivalry, false);
    std::vector<std::string> notices;
    hook::Scoped<&GameProxy::NoticeFocusSpaceship> focus(
        [&](GameProxy*, Core* c, bool) { notices.push_back("focus " + (c ? c->name() : "none")); });
    hook::Scoped<&GameProxy::NoticeFreeSpaceship> free(
        [&](GameProxy*, Core* c, bool) { notices.push_back("free " + (c ? c->name() : "none")); });
    int animationEnds = 0;
    hook::Scoped<&GameManager::EndAnimation> end([&](GameManager*) { ++animationEnds; });
    struct Case {
        const char* name;
        GameState state;
        Core* selectedBefore;
        Core* pick;
        bool overUI;
        bool special;
        // Doubles as a flag: a row with 0 expects no pick at all, a positive value exactly one
        // pick with that radius.
        float radius; // 0: no pick
        Core* selectedAfter;
        std::vector<std::string> notices;
        int ends;
    };
    // A tap in Playing picks within 40 and one in Prepare within 35. Hitting the enemy in play
    // selects it and then sends a free notice for the same ship, which leaves it selected; in
    // Prepare the enemy gets only the free notice and the own ship stays selected. The UI and a
    // special touch stop the tap before it picks.
    const Case cases[] = {
        {"playing enemy",
         GameState::Playing,
         nullptr,
         enemy,
         false,
         false,
         40,
         enemy,
         {"focus enemy", "free enemy"},
         0},
        {"playing empty", GameState::Playing, own, nullptr, false, false, 40, nullptr, {"free none"}, 0},
        {"playing over UI", GameState::Playing, own, enemy, true, false, 0, own, {}, 0},
        {"playing special touch", GameState::Playing, own, enemy, false, true, 0, own, {}, 0},
        {"prepare rival", GameState::Prepare, own, enemy, false, false, 35, own, {"free enemy"}, 0},
        {"animation", GameState::Animation, nullptr, nullptr, false, false, 0, nullptr, {}, 1},
        {"animation over UI", GameState::Animation, nullptr, nullptr, true, false, 0, nullptr, {}, 0},
    };
    bool specialTouch = false;
    hook::Scoped<&SpecialManager::IsTouching> touching([&](const SpecialManager*) { return specialTouch; });
    for (const Case& c : cases) {
        gm->Force(c.state);
        specialTouch = c.special;
        // The earlier selection is made through the root's own calls, which send notices too. That
        // is why the recordings are emptied only after this step; otherwise the first row would
        // see an extra "free none".
        if (c.selectedBefore != nullptr) {
            gm->FocusSpaceship(c.selectedBefore, true, false);
        } else {
            gm->FreeSpaceship(nullptr, false);
        }
        notices.clear();
        radii.clear();
        animationEnds = 0;
        picked = c.pick;
        overUI = c.overUI;
        input->OnClick.Invoke(Vector3{100, 100, 0});
        EXPECT_EQ(gm->GetCacheSelectionCore(), c.selectedAfter) << c.name;
        EXPECT_EQ(notices, c.notices) << c.name;
        EXPECT_EQ(radii, c.radius > 0 ? std::vector<float>{c.radius} : std::vector<float>{}) << c.name;
        EXPECT_EQ(animationEnds, c.ends) << c.name;
    }
    // The last row left the counter at 0, so the single end counted here comes from the press. The
    // same state over the UI ignored a tap in the table above, so the two events differ on purpose
    // in this expectation.
    specialTouch = false;
    gm->Force(GameState::Animation);
    overUI = true;
    input->OnPress.Invoke(Vector3{});
    EXPECT_EQ(animationEnds, 1) << "a press ends the opening even over the UI";
}

TEST_F(TouchTest, APathAimsAtAVisibleRivalOnceAndDrawsPointsOverAnInvisibleOne) {
    Core* own = Ship("own", TagUtility::Client);
    Core* rival = Ship("rival", TagUtility::Rivalry, false);
    Core* hidden = Ship("hidden", TagUtility::Rivalry, false);
    // Makes exactly one of the two rivals invisible. Both have the same tag, so a difference in
    // what the path does can only come from visibility.
    hook::Scoped<&Core::IsInvisible> invisible([hidden](const Core* c) { return c == hidden; });
    std::vector<std::string> path;
    // AddTarget has two versions. This one, with a point, is what a running drag uses; the one
    // without a point belongs to the end of a drag. With both it and AddPoint replaced, the real
    // path gathers nothing in this test.
    hook::Scoped<static_cast<void (ShipPathSystem::*)(ShipCore*, Vector3)>(&ShipPathSystem::AddTarget)> aim(
        [&](ShipPathSystem*, ShipCore* t, Vector3) { path.push_back("aim " + t->name()); });
    hook::Scoped<&ShipPathSystem::AddPoint> point([&](ShipPathSystem*, Vector3) { path.push_back("point"); });
    gm->Force(GameState::Playing);
    input->OnDragSpaceshipStart.Invoke(own, Vector3{});
    ASSERT_EQ(gm->GetCacheSelectionCore(), own);
    EXPECT_EQ(GameProxy::Instance().LogicGetCacheSelectionCore(), own) << "the facade answers the root's selection";
    // Drops whatever the start of the drag played, so that only cues from moving over ships are
    // counted.
    sounds.clear();
    // Four frames trace the rule for the cue: rival is new and sounds, rival again is silent,
    // hidden counts as no target and lets the rival go, so the fourth frame finds it new and
    // sounds again. That makes four path entries but two sounds.
    for (Core* under : {rival, rival, hidden, rival}) {
        picked = under;
        input->OnDragSpaceship.Invoke(Vector3{500, 300, 0});
    }
    EXPECT_EQ(path, (std::vector<std::string>{"aim rival", "aim rival", "point", "aim rival"}));
    const int drag = static_cast<int>(TouchSound::DragToEnemy);
    EXPECT_EQ(sounds, (std::vector<int>{drag, drag})) << "once per new target";
    EXPECT_EQ(markers->sighted, rival);
}

// Checks the two refusals one at a time, then a permitted drag, and follows the special manager's
// switch through its start and end.
TEST_F(TouchTest, DragsNeedPermissionAndControlAndPauseTheSpecialCalculation) {
    Core* own = Ship("own", TagUtility::Client);
    int begun = 0;
    hook::Scoped<&ShipPathSystem::Begin> begin([&](ShipPathSystem*, Core*) { ++begun; });
    gm->Force(GameState::Playing);
    {
        // Each refusal lives in its own block, so its hook is gone at the closing brace and the
        // next drag is stopped by one reason alone. The counter is read after both, as either
        // could have begun a path.
        hook::Scoped<&GameProxy::IsAllowOperateShip> refuse([](GameProxy*) { return false; });
        input->OnDragSpaceshipStart.Invoke(own, Vector3{});
    }
    {
        hook::Scoped<&Core::CanControl> stuck([](const Core*) { return false; });
        input->OnDragSpaceshipStart.Invoke(own, Vector3{});
    }
    EXPECT_EQ(begun, 0);
    hook::Scoped<&GameProxy::IsAllowOperateShip> allow([](GameProxy*) { return true; });
    auto* special = gm->GetBattleManager<SpecialManager>();
    input->OnDragSpaceshipStart.Invoke(own, Vector3{});
    EXPECT_EQ(begun, 1);
    EXPECT_FALSE(special->CanCalculate()) << "off while a client ship is dragged in Playing";
    // Begin was replaced by a counter, so no real path was started. End and AddPoint are replaced
    // as well, to let the drag finish without working on a path that does not exist.
    hook::Scoped<&ShipPathSystem::End> end([](ShipPathSystem*) {});
    hook::Scoped<&ShipPathSystem::AddPoint> point([](ShipPathSystem*, Vector3) {});
    input->OnDragSpaceshipEnd.Invoke(Vector3{});
    EXPECT_TRUE(special->CanCalculate());
}

// A drag near the screen's border moves the camera, as long as the path is not too long. Nothing
// in the path system is hooked here, because the number of points decides the outcome.
TEST_F(TouchTest, EdgeScrollingOnlyOutsideTheHotSpotWithAShortPath) {
    Core* own = Ship("own", TagUtility::Client);
    engine::Screen::SetResolution(1000, 1000);
    gm->Force(GameState::Playing);
    hook::Scoped<&GameProxy::IsAllowOperateShip> allow([](GameProxy*) { return true; });
    input->OnDragSpaceshipStart.Invoke(own, Vector3{});
    // The limit is static and shared by all tests, so its value is kept and put back at the end;
    // the test lowers it halfway through.
    const auto saved = FightRuntimes::PathSystemCount;
    FightRuntimes::PathMode = true; // points accumulate
    for (Vector3 p : {Vector3{300, 500, 0}, Vector3{400, 500, 0}, Vector3{500, 500, 0}}) {
        input->OnDragSpaceship.Invoke(p);
    }
    EXPECT_TRUE(cam->moves.empty()) << "inside the hot spot";
    // The fourth point lies near the right edge. The last one inside was at x 500, so the way back
    // is 500 - 990, which gives the camera step a negative x.
    input->OnDragSpaceship.Invoke(Vector3{990, 500, 0});
    ASSERT_EQ(cam->moves.size(), 1u);
    EXPECT_LT(cam->moves[0].x, 0.0f) << "back towards the last point inside";
    // The next drag adds the fifth point, well over a limit of 3, so the camera must stay still
    // although the finger is still at the edge.
    FightRuntimes::PathSystemCount = 3;
    input->OnDragSpaceship.Invoke(Vector3{995, 900, 0});
    EXPECT_EQ(cam->moves.size(), 1u) << "a path over PathSystemCount points no longer scrolls";
    FightRuntimes::PathSystemCount = saved;
    FightRuntimes::PathMode = false;
}

// Runs the same drag twice, once on top of another ship and once clear of it, with one counter for
// both, so the final 1 means that only the second drag told the formation.
TEST_F(TouchTest, FormationMovesGoBackWhenOverlappingAndTellTheFormationOtherwise) {
    Core* own = Ship("own", TagUtility::Client);
    Ship("neighbour", TagUtility::Client);
    gm->Force(GameState::Prepare);
    gm->FocusSpaceship(own, false, false);
    own->transform()->SetPosition({0, 0, 0});
    // Formation drags ask for a hit on the background instead of the ground point. This answer
    // always hits, and flattens the screen as the fixture's ground hook does.
    hook::Scoped<&Selection::IsMouseInBackground> background([](Vector3 p, engine::RaycastHit& hit) {
        hit.point = Vector3{p.x, 0, p.y};
        return true;
    });
    int formations = 0;
    hook::Scoped<&GameProxy::NoticeChangeFormation> formation([&](GameProxy*, Core*) { ++formations; });
    input->OnDragUIStart.Invoke(Vector3{0, 0, 0});
    input->OnDragMoveUI.Invoke(Vector3{3, 0, 0}); // still on its neighbour
    EXPECT_EQ(markers->flashes.back(), "own red");
    input->OnDragUIEnd.Invoke(Vector3{3, 0, 0});
    EXPECT_EQ(own->transform()->position(), (Vector3{0, 0, 0})) << "back where it began";
    EXPECT_EQ(formations, 0);

    // Moves the ship far from its neighbour before the second drag begins. The place where a drag
    // starts is the one it would return to, so the position has to be set before OnDragUIStart.
    own->transform()->SetPosition({400, 0, 0});
    input->OnDragUIStart.Invoke(Vector3{400, 0, 0});
    input->OnDragMoveUI.Invoke(Vector3{420, 0, 0});
    EXPECT_EQ(markers->flashes.back(), "own");
    input->OnDragUIEnd.Invoke(Vector3{420, 0, 0});
    EXPECT_EQ(formations, 1);
}

// Focus fire by long press. One ordinary ship, one escort and one dead ship show who is in the
// list that gets the order; the rival is outside the own list and can only be reached by being
// picked.
TEST_F(TouchTest, ALongPressOnARivalTurnsTheClientFleetOnItButNotTheTitanEscorts) {
    Core* a = Ship("a", TagUtility::Client);
    Core* escort = Ship("escort", TagUtility::Client);
    Core* dead = Ship("dead", TagUtility::Client);
    dead->SetIsDead(true);
    Core* rival = Ship("rival", TagUtility::Rivalry, false);
    hook::Scoped<&Core::IsClientTitanRetinue> retinue([escort](const Core* c) { return c == escort; });
    hook::Scoped<&GameProxy::IsAllowOperateShip> allow([](GameProxy*) { return true; });
    std::vector<std::string> collected;
    // Writes each attacker with its target, so one comparison covers who was in the list, in which
    // order, and whom they were sent against.
    hook::Scoped<&GameProxy::NoticeCollectFire> notice([&](GameProxy*, const std::vector<Core*>& list, Core* t) {
        for (Core* c : list) {
            collected.push_back(c->name() + ">" + t->name());
        }
    });
    int pulses = 0;
    hook::Scoped<&ForceTouch::Shake> shake([&] { ++pulses; });
    gm->Force(GameState::Playing);
    // The press on an own ship comes first, while the recordings are still empty: no shake and no
    // notice may follow. The second press differs only in the ship picked.
    picked = a; // a neutral own ship
    input->OnLongPressStart.Invoke(Vector3{});
    EXPECT_TRUE(collected.empty());
    EXPECT_EQ(pulses, 0);
    picked = rival;
    input->OnLongPressStart.Invoke(Vector3{});
    EXPECT_EQ(pulses, 1);
    EXPECT_EQ(collected, (std::vector<std::string>{"a>rival", "dead>rival"})) << "the whole list, escorts excepted";
    // The notice alone would not prove that the order was carried out, so the ships' own attack
    // targets are checked too. The escort keeps out of both.
    EXPECT_EQ(a->GetAttackTarget(), rival);
    EXPECT_NE(escort->GetAttackTarget(), rival);
    EXPECT_EQ(radii.back(), 35.0f);
}

// The three gestures work in Prepare as in Playing, hence the same three names twice. overUI stays
// false here; what gestures do over the UI is a matter for the view camera test below.
TEST_F(TouchTest, CameraGesturesReachTheController) {
    for (GameState state : {GameState::Prepare, GameState::Playing}) {
        gm->Force(state);
        input->OnDragCamera.Invoke(Vector3{1, 2, 0});
        input->OnRoateCamera.Invoke(5.0f);
        input->OnPinchCamera.Invoke(0.5f);
    }
    EXPECT_EQ(cam->gestures, (std::vector<std::string>{"move", "rotate", "pinch", "move", "rotate", "pinch"}));
}

// The view's markers and paths as one journal, so that a case reads as what the player sees.
class JournalMarkers final : public IAssistRendererManager {
public:
    // Unlike RecordingMarkers, this also logs the switching off, since in these tests the order of
    // off and on is what is checked. The ship must not be null here, as its name is read directly.
    void SetFlashing(Core* core, bool on, bool red) override {
        log->push_back("flash " + core->name() + (on ? " on" : " off") + (red ? " red" : ""));
    }
    // Either ship may be missing and then reads "none"; a sight that is switched off names
    // neither.
    void DisplaySighting(bool active, ShipCore* self, ShipCore* target) override {
        log->push_back(active ? "sight " + Name(self) + ">" + Name(target) : "sight off");
    }
    void DisplayActiving(bool active, Core* core) override {
        log->push_back(active ? "activing " + Name(core) : "activing off");
    }
    void ShowWeaponHint(Core* core, bool show) override {
        log->push_back("hint " + core->name() + (show ? " on" : " off"));
    }
    void HideTacticalHints(Core* core) override { log->push_back("tactics off " + core->name()); }
    // Stands for the edge of the battle area with a limit on x from above and nothing else, and
    // logs that it was asked. With a bound of 80, a wish for (100, 0, 60) comes back as (80, 0,
    // 60).
    Vector3 CheckEmBattleBounds(Vector3 point) override {
        log->push_back("bounds");
        return Vector3{std::min(point.x, bound), point.y, point.z};
    }
    static std::string Name(const ShipCore* core) { return core != nullptr ? core->name() : "none"; }
    // Has to be set right after the component is made: the methods write through it without a
    // check.
    Journal* log = nullptr;
    // So large by default that no position in these tests is held back; the formation test lowers
    // it.
    float bound = 1e9f;
};

// Writes into the same journal as the markers and the sounds, which is what makes the order
// between paths, markers and sounds testable. Alpha is written through Text, so a half shows as
// "0.500000" in the expected lines.
class JournalPaths final : public IPathRendererManager {
public:
    void Show(Core* core) override { log->push_back("path " + core->name()); }
    void ShowOnly(Core* core) override { log->push_back("path only " + core->name()); }
    void ShowSpecial(Core* core) override { log->push_back("path special " + core->name()); }
    void HideAll() override { log->push_back("paths off"); }
    void SetAlpha(Core* core, float alpha) override { log->push_back("alpha " + core->name() + " " + Text(alpha)); }
    Journal* log = nullptr;
};

// Same scene as TouchTest, but markers, paths, sounds and the focus and free notices all end up in
// one list. The expected lists are compared whole, so an additional call or a changed order in the
// root fails a test even if the final state is right.
class TouchJournalTest : public TouchTest {
protected:
    // The base class has already installed its own recorders. They are replaced here, so in these
    // tests markers and sounds receive nothing more and the journal has to be read instead.
    void SetUp() override {
        TouchTest::SetUp();
        seen = GameObject::Create("Seen")->AddComponent<JournalMarkers>();
        seen->log = &journal;
        paths = GameObject::Create("Paths")->AddComponent<JournalPaths>();
        paths->log = &journal;
        FightRoot::SetAssistRenderer(seen);
        FightRoot::SetPathRenderer(paths);
        BattleHost::Instance().PlayTouchSound = [this](TouchSound cue) {
            journal.push_back("sound " + Text(static_cast<int>(cue)));
        };
    }
    void TearDown() override {
        // Only the path renderer is cleared here, because only this class sets one; the base class
        // clears the assist renderer whichever object is installed.
        FightRoot::SetPathRenderer(nullptr);
        TouchTest::TearDown();
    }
    JournalMarkers* seen = nullptr;
    JournalPaths* paths = nullptr;
    // These two notices are logged for all the tests below. Tests that care about something else
    // filter the "notice" lines out or look at one entry of the journal.
    hook::Scoped<&GameProxy::NoticeFocusSpaceship> m_focus{[this](GameProxy*, Core* c, bool playing) {
        journal.push_back("notice focus " + JournalMarkers::Name(c) + " " + Text(playing));
    }};
    hook::Scoped<&GameProxy::NoticeFreeSpaceship> m_free{[this](GameProxy*, Core* c, bool playing) {
        journal.push_back("notice free " + JournalMarkers::Name(c) + " " + Text(playing));
    }};
};

// Built from the enum values, so the expected lines stay right if the cues are renumbered.
const std::string kClickOwn = "sound " + Text(static_cast<int>(TouchSound::ClickOwn));
const std::string kClickEnemy = "sound " + Text(static_cast<int>(TouchSound::ClickEnemy));

// Each row selects ship a in play and then selects the next one, so the journal shows both the old
// ship's markers going off and the new one's coming on, in that order.
TEST_F(TouchJournalTest, SelectingAShipPassesTheMarkersOnByPhase) {
    Core* a = Ship("a", TagUtility::Client);
    Core* b = Ship("b", TagUtility::Client);
    Core* foe = Ship("foe", TagUtility::Rivalry, false);
    // Gives b something to aim at. Rows that select b therefore end in a sight on foe, while a and
    // foe have no target and show "none".
    b->SetTarget(foe);
    const struct {
        const char* name;
        // The phase in the battle data decides which markers appear, while isPlaying is handed on
        // to the notice: the enemy row runs in the Playing phase with isPlaying false and gets the
        // full set of play markers plus "notice focus foe false".
        LogicState phase;
        Core* next;
        bool isPlaying, click;
        Journal seen;
    } cases[] = {
        {"prepare: the old one fades, the new one shows its path and sight",
         LogicState::Prepare,
         b,
         false,
         true,
         {"sight off", "activing off", "flash a off", "hint a off", "tactics off a", "alpha a 0.500000", kClickOwn,
          "flash b on", "path b", "sight none>foe"}},
        {"play: weapon hint, this path only, activation and sight, then the notice",
         LogicState::Playing,
         b,
         true,
         false,
         {"sight off", "activing off", "flash a off", "hint a off", "tactics off a", "flash b on", "hint b on",
          "path only b", "activing b", "sight b>foe", "notice focus b true"}},
        {"an enemy ship clicks as an enemy",
         LogicState::Playing,
         foe,
         false,
         true,
         {"sight off", "activing off", "flash a off", "hint a off", "tactics off a", kClickEnemy, "flash foe on",
          "hint foe on", "path only foe", "activing foe", "sight foe>none", "notice focus foe false"}},
        {"the same ship again: nothing to put off, no click",
         LogicState::Playing,
         a,
         true,
         true,
         {"flash a on", "hint a on", "path only a", "activing a", "sight a>none", "notice focus a true"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to play before a is selected, because the row before may have left the phase at
        // Prepare. The phase under test is set only afterwards, and the journal emptied last, so
        // the setup leaves no lines.
        battle.logicState = LogicState::Playing;
        gm->FocusSpaceship(a, true, false);
        battle.logicState = c.phase;
        journal.clear();
        gm->FocusSpaceship(c.next, c.isPlaying, c.click);
        EXPECT_EQ(journal, c.seen);
        EXPECT_EQ(gm->GetCacheSelectionCore(), c.next);
    }
}

// The same selection is made in a live battle and in a replay, and only the replay may attach the
// camera to the ship.
TEST_F(TouchJournalTest, AReplayFollowsTheShipSelectedDuringPlay) {
    Core* a = Ship("a", TagUtility::Client);
    battle.logicState = LogicState::Playing;
    gm->FocusSpaceship(a, true, false);
    EXPECT_EQ(cam->followed.get(), nullptr) << "not in a live battle";
    battle.replayMode = ReplayMode::Replay;
    // Ship a is still selected from the live part. It is freed first so that the next call is a
    // new selection and not a repeat of the current one.
    gm->FreeSpaceship(nullptr, true);
    gm->FocusSpaceship(a, true, false);
    EXPECT_EQ(cam->followed.get(), a->transform());
    input->OnClick.Invoke(Vector3{});
    EXPECT_EQ(cam->followed.get(), nullptr) << "a tap stops the follow";
}

// Four ways to free, each starting with a selected. What matters is whether a live ship is passed:
// without one the selection is dropped and its markers go off; with one only the notice is sent,
// even when, as with b, it is not the selected ship.
TEST_F(TouchJournalTest, FreeingWithoutALiveShipClearsTheSelectionAndALiveOneKeepsIt) {
    Core* a = Ship("a", TagUtility::Client);
    Core* b = Ship("b", TagUtility::Client);
    Core* gone = Ship("gone", TagUtility::Client);
    gone->SetIsDead(true);
    const struct {
        const char* name;
        Core* freed;
        bool isPlaying;
        Core* after;
        Journal seen;
    } cases[] = {
        {"none in play: every path goes",
         nullptr,
         true,
         nullptr,
         {"flash a off", "hint a off", "alpha a 0.500000", "paths off", "sight off", "activing off",
          "notice free none true"}},
        {"none out of play: the paths stay",
         nullptr,
         false,
         nullptr,
         {"flash a off", "hint a off", "alpha a 0.500000", "sight off", "activing off", "notice free none false"}},
        {"a dead ship counts as none",
         gone,
         true,
         nullptr,
         {"flash a off", "hint a off", "alpha a 0.500000", "paths off", "sight off", "activing off",
          "notice free gone true"}},
        {"a live ship: only the notice", b, true, a, {"notice free b true"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows that clear the selection would leave the next one with nothing to free, so a is
        // selected again each time, before the journal is emptied.
        gm->FocusSpaceship(a, true, false);
        journal.clear();
        gm->FreeSpaceship(c.freed, c.isPlaying);
        EXPECT_EQ(journal, c.seen);
        EXPECT_EQ(gm->GetCacheSelectionCore(), c.after);
    }
}

// The effect is told only when four conditions hold together. The first row meets all of them and
// every other row breaks exactly one, so a failing row points at the condition that was lost.
TEST_F(TouchJournalTest, TheDragEffectNeedsPlayALevelBattleNoGuideAndTheCallersFlag) {
    Core* a = Ship("a", TagUtility::Client);
    std::vector<std::string> told;
    hook::Scoped<&GameProxy::NoticeBeginDragShip> begin([&](GameProxy*, Core* c, bool playing, bool effect) {
        told.push_back("begin " + JournalMarkers::Name(c) + " " + Text(playing) + " " + Text(effect));
    });
    hook::Scoped<&GameProxy::NoticeEndDragShip> end([&](GameProxy*, Core* c, bool effect) {
        told.push_back("end " + JournalMarkers::Name(c) + " " + Text(effect));
    });
    // The drags here are judged by their notices alone, so the path system is silenced.
    hook::Scoped<&ShipPathSystem::Begin> path([](ShipPathSystem*, Core*) {});
    hook::Scoped<&ShipPathSystem::End> pathEnd([](ShipPathSystem*) {});
    hook::Scoped<&ShipPathSystem::AddPoint> point([](ShipPathSystem*, Vector3) {});
    const struct {
        const char* name;
        BattleState state;
        bool guide, playing, flag, effect;
    } cases[] = {
        {"a level in play", BattleState::PVE, false, true, true, true},
        {"a guide battle", BattleState::PVE, true, true, true, false},
        {"out of play", BattleState::PVE, false, false, true, false},
        {"not a level", BattleState::PVP, false, true, true, false},
        {"the caller's flag off", BattleState::PVE, false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        battle.battleState = c.state;
        battle.isGuide = c.guide;
        told.clear();
        gm->BeginDragShip(a, c.playing, c.flag);
        gm->EndDragShip(Vector3{}, c.playing, c.flag);
        // The begin notice carries playing unchanged beside the computed effect, the end notice
        // the effect only. Out of play this reads "begin a false false" and then "end a false".
        EXPECT_EQ(told, (std::vector<std::string>{"begin a " + Text(c.playing) + " " + Text(c.effect),
                                                  "end a " + Text(c.effect)}));
    }
}

// A refused drag is not simply ignored: it also takes away the selection that was there. The two
// ships cover two separate reasons, a tag other than Client and a client ship under interference.
TEST_F(TouchJournalTest, APathDragRefusedToAShipThatIsNoClientOrJammedFreesTheSelection) {
    Core* a = Ship("a", TagUtility::Client);
    Core* friendShip = Ship("friend", TagUtility::Friend);
    Core* jammed = Ship("jammed", TagUtility::Client);
    jammed->Properties()->isInterferenced = true;
    int begun = 0;
    hook::Scoped<&ShipPathSystem::Begin> path([&](ShipPathSystem*, Core*) { ++begun; });
    for (Core* refused : {friendShip, jammed}) {
        SCOPED_TRACE(refused->name());
        // Something has to be selected before each refusal, or the null checked afterwards would
        // prove nothing.
        gm->FocusSpaceship(a, true, false);
        journal.clear();
        gm->BeginDragShip(refused, true, true);
        EXPECT_EQ(gm->GetCacheSelectionCore(), nullptr);
        // Only the last line is checked, since the markers of the freed ship are logged before it.
        // "none" shows that the selection was freed without naming the refused ship.
        EXPECT_EQ(journal.back(), "notice free none true");
        EXPECT_EQ(begun, 0);
    }
    journal.clear();
    // A permitted ship for comparison, out of play this time. The begin counter goes to 1 here for
    // the first time, and the click is searched for anywhere in the journal because the selection
    // logs its markers around it.
    gm->BeginDragShip(a, false, true);
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(gm->GetCacheSelectionCore(), a);
    EXPECT_NE(std::find(journal.begin(), journal.end(), kClickOwn), journal.end()) << "out of play the drag clicks";
}

// How a drag finishes: a last target or point, then End, then the look of the ship under the
// finger. The rows call EndDragShip directly and depend on the order they stand in.
TEST_F(TouchJournalTest, AnEndedPathAimsAtAVisibleRivalOrEndsOnAPointThenFadesThePickedShip) {
    Core* a = Ship("a", TagUtility::Client);
    Core* rival = Ship("rival", TagUtility::Rivalry, false);
    Core* other = Ship("other", TagUtility::Client);
    // The sight is shown again at the end of every row, from a to its own target, whatever the
    // finger was released on.
    a->SetTarget(rival);
    std::vector<std::string> drawn;
    hook::Scoped<static_cast<void (ShipPathSystem::*)(ShipCore*)>(&ShipPathSystem::AddTarget)> aim(
        [&](ShipPathSystem*, ShipCore* t) { drawn.push_back("aim " + t->name()); });
    hook::Scoped<&ShipPathSystem::AddPoint> point([&](ShipPathSystem*, Vector3) { drawn.push_back("point"); });
    hook::Scoped<&ShipPathSystem::End> end([&](ShipPathSystem*) { drawn.push_back("end"); });
    // Needed only for the single drag before the table, which aims with a point. It records
    // nothing, so drawn holds just what the ending itself does.
    hook::Scoped<static_cast<void (ShipPathSystem::*)(ShipCore*, Vector3)>(&ShipPathSystem::AddTarget)> aimAt(
        [](ShipPathSystem*, ShipCore*, Vector3) {});
    gm->Force(GameState::Playing);
    gm->FocusSpaceship(a, true, false);
    picked = rival;
    input->OnDragSpaceship.Invoke(Vector3{}); // the rival becomes the cross ship
    // Only the first row expects "flash rival off": the rival remembered from the drag above is
    // let go there, and later rows have none left. Moving that row down would break the
    // expectations.
    const struct {
        const char* name;
        Core* under;
        std::vector<std::string> drawn;
        Journal seen;
    } cases[] = {
        {"onto the rival", rival, {"aim rival", "end"}, {"alpha rival 0.500000", "sight a>rival", "flash rival off"}},
        {"onto an own ship", other, {"point", "end"}, {"alpha other 0.500000", "sight a>rival"}},
        {"onto nothing", nullptr, {"point", "end"}, {"sight a>rival"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        drawn.clear();
        journal.clear();
        picked = c.under;
        gm->EndDragShip(Vector3{}, true, true);
        EXPECT_EQ(drawn, c.drawn);
        Journal seen;
        // Notices are left out of the comparison, which is about what is drawn.
        for (const auto& line : journal) {
            if (!line.starts_with("notice")) {
                seen.push_back(line);
            }
        }
        EXPECT_EQ(seen, c.seen) << "the cross ship stops flashing once, then is forgotten";
    }
}

// Runs five events against both answers of the UI check. Over the UI none of them may close the
// view camera, elsewhere each must close it exactly once.
TEST_F(TouchJournalTest, GesturesOverTheUIKeepTheViewCameraOpen) {
    int closed = 0;
    hook::Scoped<&GameManager::DeActiveViewCamera> view([&](GameManager*) { ++closed; });
    const std::function<void()> gestures[] = {
        [&] {
            input->OnDragCamera.Invoke(Vector3{1, 2, 0});
        },
        [&] { input->OnRoateCamera.Invoke(5.0f); },
        [&] { input->OnPinchCamera.Invoke(0.5f); },
        [&] { input->OnDragUI.Invoke(Vector3{}); },
        [&] { input->OnPress.Invoke(Vector3{}); },
    };
    gm->Force(GameState::Playing);
    for (const bool ui : {true, false}) {
        SCOPED_TRACE(ui);
        overUI = ui;
        for (const auto& gesture : gestures) {
            // Reset per gesture and not per round, so a gesture that closes twice cannot hide one
            // that does not close at all.
            closed = 0;
            gesture();
            EXPECT_EQ(closed, ui ? 0 : 1);
        }
    }
}

// Follows a formation edit from start to end with exact numbers, after showing that the same four
// events do nothing in play. The hit height of 5 is there to prove that the ship's height stays
// out of the sums.
TEST_F(TouchJournalTest, FormationEditsFollowTheFingerFlatInsideTheAreaOnlyInPrepare) {
    Core* own = Ship("own", TagUtility::Client);
    gm->FocusSpaceship(own, false, false);
    own->transform()->SetPosition({0, 0, 0});
    seen->bound = 80.0f;
    hook::Scoped<&Selection::IsMouseInBackground> background([](Vector3 p, engine::RaycastHit& hit) {
        hit.point = Vector3{p.x, 5, p.y}; // the background lies above the battle plane
        return true;
    });
    int cancels = 0;
    hook::Scoped<&Core::CancelMoveTarget> cancel([&](Core*) { ++cancels; });
    std::vector<std::string> modes;
    hook::Scoped<&GameManager::ChangeFightEventState> mode(
        [&](GameManager*, bool move, bool rotate) { modes.push_back(Text(move) + " " + Text(rotate)); });
    int formations = 0;
    hook::Scoped<&GameProxy::NoticeChangeFormation> formation([&](GameProxy*, Core*) { ++formations; });

    // Both points would move and turn the ship if the phase were not checked. An empty journal
    // also means that not even the start cue was played.
    gm->Force(GameState::Playing);
    journal.clear();
    for (Vector3 p : {Vector3{10, 0, 0}, Vector3{110, 40, 0}}) {
        input->OnDragUIStart.Invoke(p);
        input->OnDragMoveUI.Invoke(p);
        input->OnDragRotateUI.Invoke(p);
        input->OnDragUIEnd.Invoke(p);
    }
    EXPECT_TRUE(journal.empty()) << "formation edits belong to the prepare phase";
    EXPECT_EQ(cancels, 0);

    gm->Force(GameState::Prepare);
    own->transform()->SetPosition({0, 0, 20});
    Step(0.02f);                                    // 15 per second: 0.3 of the way this frame
    input->OnDragUIStart.Invoke(Vector3{10, 0, 0}); // offset: ship minus hit, flat: (-10, 0, 20)
    EXPECT_EQ(journal, (Journal{"sound " + Text(static_cast<int>(TouchSound::Confirm))}));
    journal.clear();
    // The hit is (110, 5, 40). Adding the offset (-10, 0, 20) without the height gives the wish
    // (100, 0, 60), which the bound of 80 cuts to (80, 0, 60). The flash comes before the bounds
    // are asked, and it is not red since no ship is in the way.
    input->OnDragMoveUI.Invoke(Vector3{110, 40, 0}); // wants (100, 0, 60), clamped to x 80
    EXPECT_EQ(journal, (Journal{"flash own on", "bounds"}));
    // The ship does not jump to the finger but covers 15 * 0.02 = 0.3 of the way from where it
    // stood, along Slerp and not a straight line. Comparing with a linear blend would fail.
    const Vector3 want = Vector3::Slerp(Vector3{0, 0, 20}, Vector3{80, 0, 60}, 15.0f * 0.02f);
    const Vector3 at = own->transform()->position();
    EXPECT_NEAR(at.x, want.x, 1e-3);
    EXPECT_NEAR(at.y, 0.0f, 1e-3);
    EXPECT_NEAR(at.z, want.z, 1e-3);
    EXPECT_EQ(cancels, 1);

    const engine::Quaternion before = own->transform()->rotation();
    // The hit becomes (at.x, 5, at.z + 50). Seen from the ship and flattened, that is (0, 0, 50),
    // so the direction wanted is plain forward, and the ship turns 0.3 of the way towards it in
    // this frame. Taking the ship's position after the move keeps x out of the direction.
    input->OnDragRotateUI.Invoke(Vector3{at.x, at.z + 50, 0}); // straight ahead, 5 above
    const engine::Quaternion turned =
        engine::Quaternion::Slerp(before, engine::Quaternion::LookRotation(Vector3{0, 0, 1}), 15.0f * 0.02f);
    EXPECT_LT(engine::Quaternion::Angle(own->transform()->rotation(), turned), 0.01f);
    // The move and the turn each cancel the ship's move target once, so neither can be undone by
    // an order it was still following.
    EXPECT_EQ(cancels, 2);

    journal.clear();
    input->OnDragUIEnd.Invoke(Vector3{});
    // The hook has been in place since before the play part, so a single entry means that none of
    // the earlier events touched the event state; only the end of the drag switches both move and
    // rotate off.
    EXPECT_EQ(modes, (std::vector<std::string>{"false false"}));
    EXPECT_EQ(formations, 1);
    EXPECT_EQ(journal, (Journal{"sound " + Text(static_cast<int>(TouchSound::Alert))}));
}

// Tests the gate between the events and the root. The root's three drag methods are replaced, so
// what counts is whether they are reached and with which playing flag.
TEST_F(TouchJournalTest, PathDragsNeedPermissionAndWaitOutASpecialTouchInPlay) {
    Core* own = Ship("own", TagUtility::Client);
    gm->FocusSpaceship(own, true, false);
    std::vector<std::string> calls;
    hook::Scoped<&GameManager::DragShip> drag([&](GameManager*, Vector3) { calls.push_back("drag"); });
    hook::Scoped<&GameManager::EndDragShip> end(
        [&](GameManager*, Vector3, bool playing, bool) { calls.push_back("end " + Text(playing)); });
    hook::Scoped<&GameManager::BeginDragShip> begin(
        [&](GameManager*, Core*, bool playing, bool) { calls.push_back("begin " + Text(playing)); });
    bool allowed = true, special = false;
    hook::Scoped<&GameProxy::IsAllowOperateShip> allow([&](GameProxy*) { return allowed; });
    hook::Scoped<&SpecialManager::IsTouching> touching([&](const SpecialManager*) { return special; });
    int closed = 0;
    hook::Scoped<&GameManager::DeActiveViewCamera> view([&](GameManager*) { ++closed; });
    // A complete drag in three events. The counters start afresh each time, so closed is 3 in
    // play, one for each event, and 0 in Prepare, where the drag is passed on but leaves the view
    // camera alone.
    const auto all = [&] {
        calls.clear();
        closed = 0;
        input->OnDragSpaceshipStart.Invoke(own, Vector3{});
        input->OnDragSpaceship.Invoke(Vector3{});
        input->OnDragSpaceshipEnd.Invoke(Vector3{});
    };
    // The permission is tried in both states, the special touch in play only.
    const struct {
        const char* name;
        GameState state;
        bool allowed, special;
        std::vector<std::string> calls;
        int closed;
    } cases[] = {
        {"play", GameState::Playing, true, false, {"begin true", "drag", "end true"}, 3},
        {"play, not allowed", GameState::Playing, false, false, {}, 0},
        {"play, during a special touch", GameState::Playing, true, true, {}, 0},
        {"prepare", GameState::Prepare, true, false, {"begin false", "drag", "end false"}, 0},
        {"prepare, not allowed", GameState::Prepare, false, false, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gm->Force(c.state);
        allowed = c.allowed;
        special = c.special;
        all();
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(closed, c.closed) << "each step in play closes the view camera";
    }
}

// One row fires and three differ from it in a single condition. The target is a RivalryNeutral
// ship, to show that focus fire is not limited to the plain Rivalry tag.
TEST_F(TouchJournalTest, FocusFireTakesEveryEnemyKindOnlyInPlayWithPermissionAwayFromTheUI) {
    Core* a = Ship("a", TagUtility::Client);
    Core* helper = Ship("helper", TagUtility::Friend);
    Core* drifter = Ship("drifter", TagUtility::RivalryNeutral, false);
    int cancels = 0;
    hook::Scoped<&Core::CancelMoveTarget> cancel([&](Core*) { ++cancels; });
    int collected = 0;
    hook::Scoped<&GameProxy::NoticeCollectFire> notice(
        [&](GameProxy*, const std::vector<Core*>& list, Core*) { collected = static_cast<int>(list.size()); });
    bool allowed = true;
    hook::Scoped<&GameProxy::IsAllowOperateShip> allow([&](GameProxy*) { return allowed; });
    picked = drifter;
    const struct {
        const char* name;
        GameState state;
        bool allowed, ui, fires;
    } cases[] = {
        {"a rival neutral in play", GameState::Playing, true, false, true},
        {"not allowed", GameState::Playing, false, false, false},
        {"over the UI", GameState::Playing, true, true, false},
        {"in prepare", GameState::Prepare, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gm->Force(c.state);
        allowed = c.allowed;
        overUI = c.ui;
        journal.clear();
        cancels = collected = 0;
        input->OnLongPressStart.Invoke(Vector3{});
        if (c.fires) {
            // Two ships are in the own list, but only a carries the Client tag. It alone gets a
            // path, a cancelled move and the new target, while the notice still lists both, so its
            // size is no measure of how many ships obeyed.
            EXPECT_EQ(journal, (Journal{"path special a", "activing drifter"})) << "the client ship only";
            EXPECT_EQ(cancels, 1);
            EXPECT_EQ(collected, 2) << "the notice carries the whole own list";
            EXPECT_EQ(a->GetAttackTarget(), drifter);
            EXPECT_NE(helper->GetAttackTarget(), drifter);
        } else {
            // The attack target of a is not looked at here: it still holds drifter from the first
            // row, as nothing resets it.
            EXPECT_TRUE(journal.empty());
            EXPECT_EQ(collected, 0);
        }
    }
}

// Fixes two amounts: the pick radius of a running path drag, larger than that of a tap, and the
// camera's step at the edge.
TEST_F(TouchJournalTest, APathIsPickedWithinFortyFiveAndTheEdgeScrollsAtHalfASecondsWorth) {
    Core* own = Ship("own", TagUtility::Client);
    engine::Screen::SetResolution(1000, 1000);
    gm->Force(GameState::Playing);
    hook::Scoped<&GameProxy::IsAllowOperateShip> allow([](GameProxy*) { return true; });
    input->OnDragSpaceshipStart.Invoke(own, Vector3{});
    FightRuntimes::PathMode = true; // points accumulate
    // Sets the frame time that the camera step is multiplied with.
    Step(0.05f);
    radii.clear();
    input->OnDragSpaceship.Invoke(Vector3{300, 500, 0});
    input->OnDragSpaceship.Invoke(Vector3{400, 500, 0}); // two points: remembered inside the hot spot
    input->OnDragSpaceship.Invoke(Vector3{400, 990, 0}); // off the top edge, straight above
    EXPECT_EQ(radii, (std::vector<float>{45, 45, 45}));
    ASSERT_EQ(cam->moves.size(), 1u);
    EXPECT_NEAR(cam->moves[0].x, 0.0f, 1e-5);
    // From (400, 990) back to (400, 500) is straight down, (0, -1) once normalised. Half of that
    // over 0.05 seconds gives -0.025, and the distance of 490 has no influence.
    EXPECT_NEAR(cam->moves[0].y, -0.5f * 0.05f, 1e-5) << "half of the normalised way back, per second";
    FightRuntimes::PathMode = false;
}

// Follows the aim from one rival to the next and then onto an own ship, with every marker that
// changes on the way.
TEST_F(TouchJournalTest, APathOverShipsAimsOnlyAtVisibleRivalsAndLetsTheLastTargetGo) {
    Core* own = Ship("own", TagUtility::Client);
    Core* first = Ship("first", TagUtility::Rivalry, false);
    Core* second = Ship("second", TagUtility::Rivalry, false);
    Core* mate = Ship("mate", TagUtility::Client);
    std::vector<std::string> path;
    hook::Scoped<static_cast<void (ShipPathSystem::*)(ShipCore*, Vector3)>(&ShipPathSystem::AddTarget)> aim(
        [&](ShipPathSystem*, ShipCore* t, Vector3) { path.push_back("aim " + t->name()); });
    hook::Scoped<&ShipPathSystem::AddPoint> point([&](ShipPathSystem*, Vector3) { path.push_back("point"); });
    gm->Force(GameState::Playing);
    gm->FocusSpaceship(own, true, false);
    const std::string drag = "sound " + Text(static_cast<int>(TouchSound::DragToEnemy));
    // The steps build on each other: each begins with the target the one before left behind. On
    // second, the cue comes first, then first stops flashing before second starts; on mate there
    // is no new target, so the old flash and the sight just go off and a point is drawn.
    const struct {
        Core* under;
        const char* path;
        Journal seen;
    } steps[] = {
        {first, "aim first", {drag, "flash first on", "sight own>first"}},
        {second, "aim second", {drag, "flash first off", "flash second on", "sight own>second"}},
        {mate, "point", {"flash second off", "sight off"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.path);
        journal.clear();
        path.clear();
        picked = step.under;
        gm->DragShip(Vector3{500, 500, 0});
        EXPECT_EQ(path, (std::vector<std::string>{step.path}));
        EXPECT_EQ(journal, step.seen);
    }
    // A selected ship that is no client ship draws nothing.
    Core* helper = Ship("helper", TagUtility::Friend);
    gm->FocusSpaceship(helper, true, false);
    path.clear();
    gm->DragShip(Vector3{500, 500, 0});
    EXPECT_TRUE(path.empty());
}

// With a single point there is no earlier place to scroll back towards, so the camera rests
// although the finger is at x 990 of 1000.
TEST_F(TouchJournalTest, EdgeScrollingWaitsForASecondPathPoint) {
    Core* own = Ship("own", TagUtility::Client);
    engine::Screen::SetResolution(1000, 1000);
    gm->Force(GameState::Playing);
    hook::Scoped<&GameProxy::IsAllowOperateShip> allow([](GameProxy*) { return true; });
    input->OnDragSpaceshipStart.Invoke(own, Vector3{});
    FightRuntimes::PathMode = true;
    input->OnDragSpaceship.Invoke(Vector3{990, 500, 0}); // the path's first point, off the edge
    EXPECT_TRUE(cam->moves.empty());
    FightRuntimes::PathMode = false;
}

// The other side of the limit from the earlier edge test: exactly as many points as allowed still
// scroll, one more than allowed does not. The comparison in the root has to stay inclusive.
TEST_F(TouchJournalTest, EdgeScrollingGoesOnUpToThePathsPointLimitItself) {
    Core* own = Ship("own", TagUtility::Client);
    engine::Screen::SetResolution(1000, 1000);
    gm->Force(GameState::Playing);
    hook::Scoped<&GameProxy::IsAllowOperateShip> allow([](GameProxy*) { return true; });
    input->OnDragSpaceshipStart.Invoke(own, Vector3{});
    FightRuntimes::PathMode = true;
    FightRuntimes::PathSystemCount = 3;
    input->OnDragSpaceship.Invoke(Vector3{300, 500, 0});
    input->OnDragSpaceship.Invoke(Vector3{400, 500, 0});
    input->OnDragSpaceship.Invoke(Vector3{400, 990, 0}); // the third point: at the limit
    // Confirms that the path really stands at the limit. With fewer points the scroll below would
    // pass without testing the boundary.
    ASSERT_EQ(ShipPathSystem::Instance()->G_Path().Points().size(), 3u);
    EXPECT_EQ(cam->moves.size(), 1u);
    FightRuntimes::PathMode = false;
}

// Press and tap in play each close the view camera, so the counter goes to 1 and then 2. The last
// part turns to Prepare, where a tap on empty space would put the selection at risk if the UI were
// not checked first.
TEST_F(TouchJournalTest, ATapOrPressInPlayClosesTheViewCameraAndStopsTheFollowAndPrepareIgnoresTheUI) {
    Core* own = Ship("own", TagUtility::Client);
    int closed = 0;
    hook::Scoped<&GameManager::DeActiveViewCamera> view([&](GameManager*) { ++closed; });
    gm->Force(GameState::Playing);
    cam->FollowTrans(own->transform());
    input->OnPress.Invoke(Vector3{});
    EXPECT_EQ(cam->followed.get(), nullptr) << "a press stops the follow";
    EXPECT_EQ(closed, 1);
    input->OnClick.Invoke(Vector3{});
    EXPECT_EQ(closed, 2) << "a tap in play closes it too";
    gm->Force(GameState::Prepare);
    gm->FocusSpaceship(own, false, false);
    picked = nullptr;
    overUI = true;
    input->OnClick.Invoke(Vector3{});
    EXPECT_EQ(gm->GetCacheSelectionCore(), own) << "a tap over the UI in prepare frees nothing";
}

TEST_F(TouchJournalTest, AFormationMoveOverlapsOnlyWithinTheShipsWholeRadius) {
    Core* own = Ship("own", TagUtility::Client);
    Core* neighbour = Ship("neighbour", TagUtility::Client);
    gm->Force(GameState::Prepare);
    gm->FocusSpaceship(own, false, false);
    own->transform()->SetPosition({0, 0, 0});
    // The neighbour's near side (its box is 10 wide) lies beyond half the ship's radius, inside the whole.
    neighbour->transform()->SetPosition({5.0f + own->MaxRadius() * 0.75f, 0, 0});
    // Answers the origin for any finger position, so the drag leaves the ship where it is and the
    // distance set above holds.
    hook::Scoped<&Selection::IsMouseInBackground> background([](Vector3, engine::RaycastHit& hit) {
        hit.point = Vector3{};
        return true;
    });
    input->OnDragUIStart.Invoke(Vector3{});
    journal.clear();
    input->OnDragMoveUI.Invoke(Vector3{});
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "flash own on red");
}

// The fixture gives both pick functions the same answer, which would hide which one a tap uses.
// Here they disagree, and the selection of own shows that the tap went by the one that puts own
// ships first.
TEST_F(TouchJournalTest, ATapInPlayPicksTheOwnShipsFirst) {
    Core* own = Ship("own", TagUtility::Client);
    Core* foe = Ship("foe", TagUtility::Rivalry, false);
    hook::Scoped<&Selection::PickShip> any([foe](Vector3, float) { return foe; });
    hook::Scoped<&Selection::PickShipPriorityMe> mine([own](Vector3, float) { return own; });
    gm->Force(GameState::Playing);
    input->OnClick.Invoke(Vector3{});
    EXPECT_EQ(gm->GetCacheSelectionCore(), own);
}

// Starts away from the origin, so going back to the remembered place cannot be mistaken for a
// reset to zero. Both ships share one spot, and two units of movement do not part them.
TEST_F(TouchJournalTest, AnOverlappingMoveGoesBackToWhereTheShipStoodWhenTheDragBegan) {
    Core* own = Ship("own", TagUtility::Client);
    Core* neighbour = Ship("neighbour", TagUtility::Client);
    gm->Force(GameState::Prepare);
    gm->FocusSpaceship(own, false, false);
    own->transform()->SetPosition({40, 0, 40});
    neighbour->transform()->SetPosition({40, 0, 40});
    hook::Scoped<&Selection::IsMouseInBackground> background([](Vector3 p, engine::RaycastHit& hit) {
        hit.point = Vector3{p.x, 0, p.y};
        return true;
    });
    input->OnDragUIStart.Invoke(Vector3{40, 40, 0});
    input->OnDragMoveUI.Invoke(Vector3{42, 40, 0});
    // Drops the red flash of the move, so that the first line left is the flash that follows the
    // return.
    journal.clear();
    input->OnDragUIEnd.Invoke(Vector3{42, 40, 0});
    EXPECT_EQ(own->transform()->position(), (Vector3{40, 0, 40}));
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "flash own on") << "back in place, it flashes in its own colour again";
}

} // namespace
} // namespace vor::test
