// The scene root's cameras, time-scale ramp, delayed actions and queries.

#include <set>
#include <string>
#include <vector>

#include "battle/core/EnemyManager.h"
#include "battle/core/NeutralManager.h"
#include "battle/core/PlayerManager.h"
#include "battle/rules/FightResourceFactory.h"
#include "battle/rules/IPathRendererManager.h"
#include "battle/units/skills/SkillManager.h"
#include "platform/engine/assets/ComponentRegistry.h"
#include "platform/engine/camera/CameraPath.h"
#include "platform/engine/math/Quaternion.h"
#include "tests/battle/core/SceneRootSupport.h"

namespace vor::test {
namespace {

using engine::CameraPath;
using engine::CameraPathAnimator;
using engine::GameObject;

// Tests built on this fixture start with a root already made and one frame run, so fields of
// battle that a root reads while it is being made have to be set some other way; OpeningTest makes
// its root inside each test for that reason.
class CamerasTest : public SceneRootTest {
protected:
    void SetUp() override {
        SceneRootTest::SetUp();
        MakeRoot();
        Step(); // the managers' state machines
    }
};

// Walks one ramp from 1 to 0.25 through its hold and its ease, then shows which requests skip the
// ramp: going back to 1 and going to 0 both take effect in the call itself.
TEST_F(CamerasTest, TimeScaleRampHoldsThenEasesAndALaterRequestWins) {
    FightTime::timeScale = 1.0f;
    // The call returns the scale in force when it was made, not the one asked for, so 1 comes back
    // here and 0.25 in the later calls.
    EXPECT_EQ(root->SetFightTimeScale(0.25f), 1.0f);
    float held = 0.0f;
    // Stops about 0.1 s short of the end of the hold, so rounding in the summed float steps can't
    // carry the loop into the ease.
    while (held < 1.4f) { // the ramp waits 1.5 s
        Step(0.05f);
        held += 0.05f;
        ASSERT_EQ(FightTime::timeScale, 1.0f) << held;
    }
    float previous = 1.0f;
    float eased = 0.0f;
    // The exact comparison works because the ramp ends by landing on the target itself; the 3 s
    // cap ends the loop if it never gets there.
    while (FightTime::timeScale != 0.25f && eased < 3.0f) {
        Step(0.05f);
        eased += 0.05f;
        EXPECT_LE(FightTime::timeScale, previous);
        previous = FightTime::timeScale;
    }
    EXPECT_EQ(FightTime::timeScale, 0.25f);
    // The count begins with the last 0.1 s or so of the hold, then the ease of one second, hence
    // 1.1 with two frames of tolerance.
    EXPECT_NEAR(eased, 1.1f, 0.11f) << "about one second of real time";

    // Asking for the scale already in force still starts a ramp. Only 0.5 s of its hold passes
    // before the next request, so it is still pending when the restore to 1 cancels it.
    EXPECT_EQ(root->SetFightTimeScale(0.25f), 0.25f);
    Step(0.5f);
    EXPECT_EQ(root->SetFightTimeScale(1.0f), 0.25f);
    EXPECT_EQ(FightTime::timeScale, 1.0f) << "restoring acts at once";
    // 4 s outlasts the 1.5 s hold and the ease together, so a ramp that had survived the restore
    // would show by now.
    for (int i = 0; i < 40; ++i) {
        Step(0.1f);
    }
    EXPECT_EQ(FightTime::timeScale, 1.0f) << "the cancelled ramp never arrives";
    root->SetFightTimeScale(0.0f);
    EXPECT_EQ(FightTime::timeScale, 0.0f) << "pausing acts at once";
}

// DelayAction keeps one pending action and a second call replaces it, while the callback given to
// SetFightTimeScale waits separately. With a callback the first argument acts as a delay in
// seconds, not as a scale.
TEST_F(CamerasTest, OneDelaySlotAndOneTimedCallback) {
    Journal ran;
    root->DelayAction(5.0f, [&] { ran.push_back("a"); });
    Step(0.5f);
    // Both waits start on this frame: the timed callback is due after 0.5 s and "b" after 1 s. The
    // steps below add up to 0.3, 0.5, 0.9 and 1.0 s, checking just before and at each moment.
    root->DelayAction(1.0f, [&] { ran.push_back("b"); });
    root->SetFightTimeScale(0.5f, [&] { ran.push_back("timed"); });
    const float clock = FightTime::timeScale;
    Step(0.3f);
    EXPECT_TRUE(ran.empty()) << "the timed callback waits its time";
    Step(0.2f);
    EXPECT_EQ(ran, Journal{"timed"});
    EXPECT_EQ(FightTime::timeScale, clock) << "the timed callback leaves the battle clock alone";
    Step(0.4f);
    EXPECT_EQ(ran, Journal{"timed"});
    Step(0.1f);
    EXPECT_EQ(ran, (Journal{"timed", "b"})) << "1 s after the second call";
    // Runs 6 s more, well past the 5 s at which "a" was due, counted from its own call.
    for (int i = 0; i < 60; ++i) {
        Step(0.1f);
    }
    EXPECT_EQ(ran, (Journal{"timed", "b"})) << "the replaced action never runs";
}

// The time is the summed length of the linked paths divided by the speed: 100 / 10 = 10, then (100
// + 50) / 10 = 15. A null path, a negative length and a zero speed all give 0 rather than a
// negative or infinite time.
TEST_F(CamerasTest, AnimatorTimeCountsAChainOfPathsOnce) {
    const auto path = [](float length) {
        auto* p = GameObject::Create("path")->AddComponent<CameraPath>();
        p->pathLength = length;
        return p;
    };
    CameraPath* a = path(100);
    CameraPath* b = path(50);
    CameraPath* c = path(-20);
    EXPECT_EQ(root->GetAnimatorTime(nullptr, 10), 0.0f);
    EXPECT_EQ(root->GetAnimatorTime(a, 10), 10.0f);
    a->nextPath = b;
    EXPECT_EQ(root->GetAnimatorTime(a, 10), 15.0f);
    // Linking back to the start must not loop forever or add the 100 again, so the answer stays
    // 15.
    b->nextPath = a; // a cycle
    EXPECT_EQ(root->GetAnimatorTime(a, 10), 15.0f);
    EXPECT_EQ(root->GetAnimatorTime(c, 10), 0.0f) << "a negative length counts as none";
    EXPECT_EQ(root->GetAnimatorTime(a, 0), 0.0f) << "no speed, no flight";
}

// The battle's opening path, as the resources hand it out.
class OpeningLoader : public FightResourceFactory::Loader {
public:
    engine::GameObject* Load(const std::string& path, eResourceType) override {
        if (path != "OpeningOrion") {
            return nullptr; // the persistent battle root's templates
        }
        loaded.push_back(path);
        auto* go = GameObject::Create("Opening");
        // A position away from zero, so a test can tell that the root moves the instance to the
        // holder's origin.
        go->transform()->SetLocalPosition({5, 6, 7});
        made = go;
        auto* first = GameObject::Create("First", go->transform())->AddComponent<CameraPath>();
        auto* second = GameObject::Create("Second", go->transform())->AddComponent<CameraPath>();
        first->pathLength = 120;
        second->pathLength = 60;
        // The chain gives Flyer 120 + 60 units at speed 30, which is 6 s, while Short starts on
        // the second path and needs 60 / 30 = 2 s. The two lengths differ so that taking the wrong
        // animator would show.
        first->nextPath = second;
        auto* animator = GameObject::Create("Flyer", go->transform())->AddComponent<CameraPathAnimator>();
        animator->animationPath = first;
        animator->pathSpeed = 30;
        auto* shortOne = GameObject::Create("Short", go->transform())->AddComponent<CameraPathAnimator>();
        shortOne->animationPath = second;
        shortOne->pathSpeed = 30;
        return go;
    }
    // Only notes the object and doesn't destroy it, so a test can still read its name afterwards.
    void UnLoad(const std::string&, engine::GameObject* go, eResourceType, float) override { handedBack.push_back(go); }
    // The opening's template arrives when the test delivers it.
    void PreLoad(const std::string& path, eResourceType type, bool isAsync, FightResourceFactory::Done done) override {
        // Other paths go through the base class at once, so that only the opening waits for the
        // test.
        if (path != "OpeningOrion") {
            Loader::PreLoad(path, type, isAsync, std::move(done));
            return;
        }
        asked.push_back(isAsync);
        pending.push_back(std::move(done));
    }
    void Deliver() {
        // The callbacks are moved out before they run. One that asked for another preload would
        // append to pending, and doing that to the vector being iterated could invalidate the
        // loop.
        auto due = std::move(pending);
        pending.clear();
        for (auto& done : due) {
            done();
        }
    }
    std::vector<std::string> loaded;
    std::vector<bool> asked; // asynchronously?
    std::vector<FightResourceFactory::Done> pending;
    std::vector<engine::GameObject*> handedBack;
    // The latest opening instance, kept as a plain pointer for checks; it is null until the first
    // load.
    engine::GameObject* made = nullptr;
};

// Leaves the root to each test, because the loader and the opening's fields in battle have to be
// in place before MakeRoot, and some tests change battle further.
class OpeningTest : public SceneRootTest {
protected:
    void SetUp() override {
        SceneRootTest::SetUp();
        FightResourceFactory::SetLoader(&loader);
        battle.opCameraPath = "OpeningOrion";
        battle.opCameraPoint = {10, 20, 30};
        battle.opCameraRotate = {0, 90, 0};
        battle.opIsCameraTarget = true;
        battle.opCameraTargetPoint = {0, 0, 400};
    }
    void TearDown() override {
        // The loader is a member of the fixture, so the factory must let go of it before the
        // fixture is destroyed.
        FightResourceFactory::SetLoader(nullptr);
        SceneRootTest::TearDown();
    }
    OpeningLoader loader;
};

// Follows one opening through its whole life: preload, hidden holder, flight 0.5 s into the
// Animation state, then Drama, Prepare and the hiding of the holder.
TEST_F(OpeningTest, TheHiddenHolderStillGivesTheOpeningItsLengthAndTheFlightPlays) {
    GameManager* gm = MakeRoot();
    FightTime::timeScale = 1.0f; // the connection is down in tests: start the battle clock
    battle.curPrepareTime = 30;
    StepUntil([&] { return !loader.pending.empty(); }, 10);
    EXPECT_EQ(loader.asked, std::vector<bool>{true}) << "the opening path loads asynchronously";
    Step();
    EXPECT_EQ(gm->OpenCameraObject(), nullptr) << "nothing before its template arrives";
    loader.Deliver();
    GameObject* holder = gm->OpenCameraObject();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->name(), "OpCameraPath");
    EXPECT_EQ(holder->transform()->parent(), gm->CacheTransform());
    ASSERT_NE(loader.made, nullptr);
    EXPECT_EQ(loader.made->transform()->parent(), holder->transform());
    EXPECT_EQ(loader.made->transform()->localPosition(), (engine::Vector3{})) << "at the holder's origin";
    // The argument true includes inactive objects; the holder is still hidden here, and without it
    // the loop could find nothing and pass without checking anything.
    for (CameraPathAnimator* a : holder->GetComponentsInChildren<CameraPathAnimator>(true)) {
        EXPECT_FALSE(a->enabled()) << "the animators wait for the flight";
    }
    LoadAndBegin();
    // The 6 s are counted from here, the start of the opening, not from the start of the flight
    // 0.5 s later.
    const float opened = engine::Time::time();
    ASSERT_EQ(loader.loaded.size(), 1u);
    EXPECT_EQ(gm->GetOpenCameraTime(), 6.0f) << "the longest animator: (120 + 60) / 30";
    ASSERT_TRUE(gm->IsInState(GameState::Animation));

    // 0.4 s and then 0.6 s bracket the 0.5 s start without depending on a frame that falls exactly
    // on it.
    Step(0.4f);
    EXPECT_FALSE(holder->activeSelf()) << "the flight starts 0.5 s into the opening";
    Step(0.2f);
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_EQ(holder->transform()->position(), battle.opCameraPoint);
    const engine::Quaternion turned = engine::Quaternion::Euler(0, 90, 0);
    EXPECT_EQ(holder->transform()->rotation(), turned);
    auto animators = holder->GetComponentsInChildren<CameraPathAnimator>(true);
    // Flyer and Short both fly: the longest one sets the length of the opening, but each is
    // enabled and given the main camera.
    ASSERT_EQ(animators.size(), 2u);
    for (CameraPathAnimator* a : animators) {
        EXPECT_TRUE(a->enabled());
        EXPECT_EQ(a->animationObject.get(), mainCamera->transform());
        ASSERT_NE(a->orientationTarget.get(), nullptr);
        EXPECT_EQ(a->orientationTarget->position(), battle.opCameraTargetPoint);
    }
    // At most 10 s of frames, so an opening that never ends fails the checks below instead of
    // hanging the test.
    for (int i = 0; i < 100 && gm->IsInState(GameState::Animation); ++i) {
        Step(0.1f);
    }
    EXPECT_NEAR(engine::Time::time() - opened, 6.0f, 0.15f) << "the opening lasts its flight";
    EXPECT_TRUE(gm->IsInState(GameState::Drama));
    Step(0.1f);
    EXPECT_TRUE(gm->IsInState(GameState::Prepare)) << "a Drama without entries lasts one frame";
    // Moves the camera off its rest pose first; otherwise the reset to zero and identity checked
    // at the end would pass without any reset.
    mainCamera->transform()->SetLocalPosition({3, 4, 5});
    mainCamera->transform()->SetLocalRotation(turned);
    // Together with the frame above this makes 0.3 s since Drama was seen, with the holder still
    // shown; the next step makes it 0.6 s.
    Step(0.2f);
    EXPECT_TRUE(holder->activeSelf());
    Step(0.3f);
    EXPECT_FALSE(holder->activeSelf()) << "hidden 0.5 s after the opening";
    // Hiding also releases the animators from the camera and the look-at target, so they no longer
    // hold what they were flying.
    EXPECT_EQ(animators.front()->animationObject.get(), nullptr);
    EXPECT_EQ(animators.front()->orientationTarget.get(), nullptr);
    EXPECT_EQ(mainCamera->transform()->localPosition(), (engine::Vector3{}));
    EXPECT_EQ(mainCamera->transform()->localRotation(), engine::Quaternion::identity());
}

// A show or hide of the opening camera replaces the pending one; the look-at target only when asked.
TEST_F(OpeningTest, TheLastOpeningMoveWinsAndLooksAtTheTargetOnlyWhenAsked) {
    GameManager* gm = MakeRoot();
    battle.logicState = LogicState::Prepare; // no opening of its own
    StepUntil([&] { return !loader.pending.empty(); }, 10);
    loader.Deliver();
    LoadAndBegin();
    GameObject* holder = gm->OpenCameraObject();
    ASSERT_NE(holder, nullptr);
    ASSERT_FALSE(holder->activeSelf());
    // The hide is due after 1 s and the show after 0.2 s. At 0.3 s the show has run, and at 1.3 s
    // a surviving hide would have switched the holder off again.
    gm->DeActiveOpenCamera(1.0f);
    gm->ActiveOpenCamera(0.2f, {1, 2, 3}, {}, false, {});
    Step(0.3f);
    EXPECT_TRUE(holder->activeSelf());
    for (CameraPathAnimator* a : holder->GetComponentsInChildren<CameraPathAnimator>(true)) {
        EXPECT_EQ(a->orientationTarget.get(), nullptr) << "no look-at target asked";
    }
    Step(1.0f);
    EXPECT_TRUE(holder->activeSelf()) << "the earlier hide never runs";
    // The same race the other way round: the hide at 0.2 s must cancel the show due at 1 s, so the
    // holder is still hidden at 1.3 s.
    gm->ActiveOpenCamera(1.0f, {1, 2, 3}, {}, false, {});
    gm->DeActiveOpenCamera(0.2f);
    Step(0.3f);
    EXPECT_FALSE(holder->activeSelf());
    Step(1.0f);
    EXPECT_FALSE(holder->activeSelf()) << "the earlier flight never runs";
}

// The battle state is set before the root exists, since the preload is decided by the root. With
// no opening requested, its length is 0.
TEST_F(OpeningTest, ATrainingBattleLoadsNoOpening) {
    battle.battleState = BattleState::TVE;
    GameManager* gm = MakeRoot();
    LoadAndBegin();
    EXPECT_TRUE(loader.asked.empty());
    EXPECT_TRUE(loader.loaded.empty());
    EXPECT_EQ(gm->GetOpenCameraTime(), 0.0f);
}

TEST_F(OpeningTest, AnOpeningThatArrivesAfterItsRootIsGoneGoesBackToItsPool) {
    GameManager* gm = MakeRoot();
    StepUntil([&] { return !loader.pending.empty(); }, 10);
    ASSERT_EQ(loader.pending.size(), 1u);
    // The root goes while its preload is still pending, and the step lets the destruction take
    // effect. The callback delivered next must therefore cope without its root: the instance is
    // loaded once and handed back once, not left in the scene.
    engine::Object::Destroy(gm->gameObject());
    Step();
    loader.Deliver();
    ASSERT_EQ(loader.loaded.size(), 1u);
    ASSERT_EQ(loader.handedBack.size(), 1u);
    EXPECT_EQ(loader.handedBack[0]->name(), "Opening");
}

// The chooser is the function the root gives the viewer: it takes the ship now shown and returns
// the one to show next, leaving out the current ship whenever there is another.
TEST_F(CamerasTest, TheViewChooserShowsAnotherOwnShip) {
    auto* player = root->GetBattleManager<PlayerManager>();
    root->SetViewCameraAction(nullptr, nullptr);
    const auto& choose = viewer->SuspendFunc();
    ASSERT_TRUE(choose);
    EXPECT_EQ(choose(nullptr), nullptr) << "no ship: what was shown";
    Core* first = MakeShip(1, player->CacheTransform());
    player->OnSpawn(first);
    EXPECT_EQ(choose(first->transform()), first->transform()) << "one ship: itself, even when shown";
    Core* second = MakeShip(2, player->CacheTransform());
    player->OnSpawn(second);
    // Repeated because the choice may vary from call to call; with two ships the other one has to
    // come back every time.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(choose(first->transform()), second->transform());
        EXPECT_EQ(choose(second->transform()), first->transform());
    }
    Core* third = MakeShip(3, player->CacheTransform());
    player->OnSpawn(third);
    std::set<engine::Transform*> shown;
    // If both remaining ships are equally likely, 40 draws miss one of them about once in 2^39
    // runs, so the set is expected to hold both and never the ship passed in.
    for (int i = 0; i < 40; ++i) {
        shown.insert(choose(first->transform()));
    }
    EXPECT_EQ(shown, (std::set<engine::Transform*>{second->transform(), third->transform()})) << "any ship left";
}

// First checks the calls that reach the viewer, then the timer behind UpdateViewCamera, which
// answers true on the frame its period of battle time has been passed.
TEST_F(CamerasTest, ViewCameraMovesAndTheAutomaticViewPeriod) {
    root->ActiveViewCamera(scene->transform(), true, false);
    EXPECT_TRUE(battle.isViewMode);
    root->ChangeViewCamera(nullptr);
    root->DeActiveViewCamera();
    EXPECT_FALSE(battle.isViewMode);
    EXPECT_EQ(viewer->calls, (std::vector<std::string>{"SetViewTransform 500 obj true false",
                                                       "ChangeViewTransform 1000 none", "UnSetViewTransform false"}));

    // Counts the frames that answer true; each frame is 0.5 s, so 200 frames cover 100 s at scale
    // 1.
    const auto due = [&](int frames) {
        int count = 0;
        for (int i = 0; i < frames; ++i) {
            Step(0.5f);
            count += root->UpdateViewCamera() ? 1 : 0;
        }
        return count;
    };
    FightTime::timeScale = 1.0f;
    root->SetViewCameraObject(GameObject::Create("ViewCamera"));
    EXPECT_EQ(due(200), 0) << "the enjoy camera is off by default";
    FightRuntimes::SwitchEnjoyCamera = true;
    // The answers fall at 30.5, 61 and 91.5 s. Time spent with the switch off doesn't count: if it
    // did, the first frame would answer too and the total would be 4.
    EXPECT_EQ(due(200), 3) << "100 s of battle time: every 30 s";
    viewer->pathing = true;
    EXPECT_EQ(due(100), 0) << "not while a view move runs";
    viewer->pathing = false;
    root->SetViewCameraObject(nullptr);
    EXPECT_EQ(due(100), 0) << "not without the scene's view camera object";

    // Every frame's answer, the period 1 s of battle time.
    root->SetViewCameraObject(GameObject::Create("ViewCamera"));
    FightRuntimes::ViewCameraTime = 1.0f;
    // Gives one character per frame, so a test sees on which frame the answer came and not just
    // how often. Steps of 0.5 and 0.25 s are exact in binary, which makes the case of exactly
    // reaching the period reliable.
    const auto answers = [&](int frames) {
        std::string out;
        for (int i = 0; i < frames; ++i) {
            Step(0.5f);
            out += root->UpdateViewCamera() ? "T" : "-";
        }
        return out;
    };
    // Starts the period from zero. The frames then reach 0.5, 1.0 and 1.5 s, and the third is the
    // first one past 1 s.
    root->DeActiveViewCamera();
    EXPECT_EQ(answers(6), "--T--T") << "once the period is passed, not when it is reached";
    // Each frame now adds 0.25 s of battle time: the fourth reaches 1.0 and the fifth, at 1.25,
    // answers.
    FightTime::timeScale = 0.5f;
    EXPECT_EQ(answers(10), "----T----T") << "battle time";
    FightTime::timeScale = 1.0f;
    // Brings the timer to exactly 1.0 s, so the next frame would answer if the call below didn't
    // start it over.
    EXPECT_EQ(answers(2), "--");
    root->ActiveViewCamera(scene->transform(), true, false);
    EXPECT_EQ(answers(3), "--T") << "the ship view starts the period over";
    EXPECT_EQ(answers(2), "--");
    root->DeActiveViewCamera();
    EXPECT_EQ(answers(3), "--T") << "and so does leaving it";
    // Kept on so that ViewCameraMode alone accounts for the silence.
    FightRuntimes::SwitchEnjoyCamera = true;
    FightRuntimes::ViewCameraMode = false;
    EXPECT_EQ(answers(6), "------") << "the view switch is off";
}

// Without a flight the callback runs on the next frame and never inside the call; with one it runs
// after the 4 s that are also passed to the follow component.
TEST_F(CamerasTest, EndFlightFourSecondsOrItsCallbackOnTheNextResumption) {
    int done = 0;
    root->ActiveEndCamera(false, 50, {}, [&] { ++done; });
    EXPECT_EQ(done, 0);
    Step(0.01f);
    EXPECT_EQ(done, 1);

    root->ActiveEndCamera(true, 80, {100, 0, 0}, [&] { ++done; });
    auto* follow = mainCamera->GetComponent<RecordingFollow>();
    ASSERT_NE(follow, nullptr) << "added by its registered name";
    ASSERT_EQ(follow->actions.size(), 1u);
    EXPECT_EQ(follow->actions[0].radius, 80.0f);
    EXPECT_EQ(follow->actions[0].point, (engine::Vector3{100, 0, 0}));
    EXPECT_EQ(follow->actions[0].time, 4.0f);
    const float began = engine::Time::time();
    // The loop waits for done to leave 1, with a 10 s cap in case the callback never comes.
    while (done == 1 && engine::Time::time() - began < 10.0f) {
        Step(0.1f);
    }
    EXPECT_NEAR(engine::Time::time() - began, 4.0f, 0.101f) << "to a frame";

    int replaced = 0;
    // The second call drops the running flight together with its callback. 6 s of frames exceed
    // the 4 s flight, so replaced would be 1 by then had it survived.
    root->ActiveEndCamera(true, 80, {100, 0, 0}, [&] { ++replaced; });
    root->ActiveEndCamera(false, 80, {}, [&] { ++done; });
    for (int i = 0; i < 60; ++i) {
        Step(0.1f);
    }
    EXPECT_EQ(replaced, 0) << "a new end flight replaces the running one";
    EXPECT_EQ(done, 3);
}

// The ramp eases by each frame's real time, whatever the engine's time scale.
TEST_F(CamerasTest, TimeScaleRampEasesByRealTime) {
    FightTime::timeScale = 1.0f;
    engine::Time::SetTimeScale(0.5f);
    root->SetFightTimeScale(0.25f);
    // Leaves on the first frame that changes the scale, whatever the length of the hold, with a
    // cap of 200 frames.
    for (int i = 0; i < 200 && FightTime::timeScale == 1.0f; ++i) {
        Step(0.05f);
    }
    // The ease covers 0.75 in one second, so a 0.05 s frame takes off 0.0375 and leaves 0.9625.
    // Time halved by the engine's scale would have left 0.98125.
    EXPECT_FLOAT_EQ(FightTime::timeScale, 1.0f - 0.75f * 0.05f) << "the first frame eases by its real time";
    // The engine's time scale is global state, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(CamerasTest, InputSwitches) {
    root->ChangeFightEvent(false);
    // The two flags go to moving and rotating, in that order, and are stored even while events are
    // switched off.
    root->ChangeFightEventState(true, false);
    EXPECT_FALSE(input->isUseEvent);
    EXPECT_TRUE(input->isDragingMove);
    EXPECT_FALSE(input->isDragingRotate);
    root->ChangeFightEvent(true);
    EXPECT_TRUE(input->isUseEvent);
}

TEST_F(CamerasTest, RenderingDamageByClientAndTheBulletLimit) {
    struct Case {
        bool networking, rendering, byClient;
    };
    // Off the network the client always renders damage, whatever the rendering flag says; on the
    // network the flag decides.
    for (const Case& c : std::vector<Case>{{false, false, true}, {true, false, false}, {true, true, true}}) {
        battle.isNetworking = c.networking;
        battle.isRenderingDamage = c.rendering;
        EXPECT_EQ(root->IsRenderingDamageByClient(), c.byClient);
        EXPECT_EQ(root->IsNetwork(), c.networking);
    }
    // The lists are handed out only when the limit is on and the list itself was given; each half
    // of that condition is missing once below.
    battle.bulletLimitGradeNums = std::vector<std::int32_t>{10, 20};
    EXPECT_EQ(root->GetBulletLimitGradeNums(), nullptr) << "the limit is off";
    battle.isOpenBulletMaxNumLimit = true;
    ASSERT_NE(root->GetBulletLimitGradeNums(), nullptr);
    EXPECT_EQ(root->GetBulletLimitGradeNums()->size(), 2u);
    EXPECT_EQ(root->GetBulletLimitGradeFactors(), nullptr) << "no factors given";
    EXPECT_TRUE(root->IsBattleState(BattleState::PVE));
    EXPECT_FALSE(root->IsBattleState(BattleState::PVP));
    battle.bulletLimitGradeFactors = std::vector<float>{0.5f};
    EXPECT_NE(root->GetBulletLimitGradeFactors(), nullptr);
    battle.isOpenBulletMaxNumLimit = false;
    EXPECT_EQ(root->GetBulletLimitGradeFactors(), nullptr) << "the limit is off";

    // With no data bound the queries must still answer: damage is rendered by the client, there is
    // no network and no battle state matches, not even the PVE that held a moment ago.
    root->BindingData(nullptr);
    EXPECT_TRUE(root->IsRenderingDamageByClient());
    EXPECT_FALSE(root->IsNetwork());
    EXPECT_FALSE(root->IsBattleState(BattleState::PVE));
}

TEST_F(CamerasTest, CountersOfTheBattle) {
    battle.curPlayingTime = 40;
    battle.totalPlayingTime = 180;
    battle.total_OneSelfSpaceship_InWar = 5;
    battle.destroyed_OneSelfSpaceship_InWar = 2;
    battle.destroyed_SelfNeturalSpaceship_InWar = 1;
    battle.total_RivalrySpaceship_InWar = 7;
    battle.destroyed_RivalrySpaceship_InWar = 3;
    battle.destroyed_RivalryNeturalSpaceship_InWar = 4;
    // The lower end is included: the playing time of 40 lies in 40 to 41 but not in 30 to 40.
    EXPECT_TRUE(root->IsInTimePeriod(40, 41));
    EXPECT_FALSE(root->IsInTimePeriod(30, 40)) << "the upper end is excluded";
    EXPECT_EQ(root->SurplusPlayingTime(), 140);
    // Losses include the neutral ships of each side: 2 + 1 = 3 and 3 + 4 = 7. The surplus below
    // leaves them out: 5 - 2 = 3 and 7 - 3 = 4.
    EXPECT_EQ(root->PlayerBeDestoryed(), 3);
    EXPECT_EQ(root->RivalryBeDestoryed(), 7);
    EXPECT_EQ(root->PlayerSurplus(), 3);
    EXPECT_EQ(root->RivalrySurplus(), 4);
    battle.replayMode = ReplayMode::Record;
    EXPECT_TRUE(root->IsRecordMode());
    EXPECT_FALSE(root->IsReplayMode());
    battle.replayMode = ReplayMode::Replay;
    EXPECT_FALSE(root->IsRecordMode());
    EXPECT_TRUE(root->IsReplayMode());
    for (const LogicState logic : {LogicState::Prepare, LogicState::Playing, LogicState::Retreat}) {
        battle.logicState = logic;
        EXPECT_EQ(root->IsBeginFight(), logic == LogicState::Playing) << static_cast<int>(logic);
    }
}

// The skill queries ask the skill manager for the template or the index asked; a path is coloured
// by the path display.
TEST_F(CamerasTest, SkillQueriesAndThePathColour) {
    std::vector<std::int64_t> asked;
    // The hooks replace the manager's methods until they go out of scope, so the test sees the ids
    // passed on without needing real skills.
    hook::Scoped<&SkillManager::GetSkill> byTemplate([&](const SkillManager*, std::int32_t id) -> AbstractSkill* {
        asked.push_back(id);
        return nullptr;
    });
    hook::Scoped<&SkillManager::GetSkillByIndex> byIndex([&](const SkillManager*, std::int64_t index) -> AbstractSkill* {
        asked.push_back(index);
        return nullptr;
    });
    root->GetSkill(7);
    // This index doesn't fit in 32 bits, so narrowing it anywhere on the way would change the
    // recorded value.
    root->GetSkillByIndex(9000000000LL);
    EXPECT_EQ(asked, (std::vector<std::int64_t>{7, 9000000000LL}));

    struct Colours : IPathRendererManager {
        void SetColor(Core* core) override { coloured.push_back(core); }
        std::vector<Core*> coloured;
    };
    auto* paths = GameObject::Create("Paths")->AddComponent<Colours>();
    FightRoot::SetPathRenderer(paths);
    Core* ship = MakeShip(1);
    root->SetPathColor(ship);
    EXPECT_EQ(paths->coloured, std::vector<Core*>{ship});
    // The path renderer is set on FightRoot itself, not on this root, so it is cleared before the
    // test ends.
    FightRoot::SetPathRenderer(nullptr);
}

// Both ships carry the id 5, and the neutral one spawns last; finding the enemy first shows that
// it is a fallback and not ignored.
TEST_F(CamerasTest, DesignatedShipPrefersAnOwnNeutralShip) {
    auto* neutral = root->GetBattleManager<NeutralManager>();
    auto* enemy = root->GetBattleManager<EnemyManager>();
    EXPECT_EQ(root->FindDesignatedShip(5), nullptr);
    Core* foe = MakeShip(5, enemy->CacheTransform());
    enemy->OnSpawn(foe);
    EXPECT_EQ(root->FindDesignatedShip(5), foe);
    Core* ally = MakeShip(5, neutral->CacheTransform());
    neutral->OnSpawn(ally);
    EXPECT_EQ(root->FindDesignatedShip(5), ally);
    EXPECT_EQ(root->FindDesignatedShip(6), nullptr);
}

} // namespace
} // namespace vor::test
