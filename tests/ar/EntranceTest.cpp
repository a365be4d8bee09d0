// The AR battle entrance: the rig and gate placed at initialisation, the gate shown at the start
// with the battle clock stopped, the door routine on the engine's scaled time, the crossings of
// the gate with the gate sized by distance, the end of the battle, and closing.

#include <algorithm>
#include <cmath>

#include "battle/rules/FightTime.h"
#include "battle/view/SceneAnimators.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/ToolkitTweens.h"
#include "tests/ar/EntranceSupport.h"

namespace vor::test {
namespace {

using engine::Vector3;

// The rig is expected at (0, height, offest) and the gate at the same height, scale times distance
// further along z. For the defaults that is -1200 + 250 * 3 = -450, and for the second row -300 +
// 100 * 2 = -100. The second row differs from the defaults in each value, so a constant left in
// the placement would show.
TEST_F(EntranceTest, InitialisePlacesRigAndGateFromTheBattlesValuesOnlyInAnARBattle) {
    struct Case {
        const char* name;
        bool isAR;
        float scale, height, offest, distance, door;
        Vector3 rig, gate;
    };
    const Case cases[] = {
        {"defaults", true, 250, 170, -1200, 3, 180, {0, 170, -1200}, {0, 170, -450}},
        {"own values", true, 100, 50, -300, 2, 90, {0, 50, -300}, {0, 50, -100}},
        {"not AR", false, 250, 170, -1200, 3, 180, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row needs a fresh battle whose values are set before Begin(), because the rig and
        // gate are checked right after it and nothing places them again in this test.
        Again();
        battle.isARPVEMode = c.isAR;
        battle.arScale = c.scale;
        battle.arHeight = c.height;
        battle.arOffest = c.offest;
        battle.arDistance = c.distance;
        battle.arDoor = c.door;
        Begin();
        ASSERT_NE(ar, nullptr);
        EXPECT_TRUE(ar->IsInitialized());
        // Outside an AR battle the entrance still exists and reports itself initialised, but it
        // has no rig, gate or crossing handler. The loop must go on to the next row here, since
        // the checks below dereference the rig and the gate.
        if (!c.isAR) {
            EXPECT_FALSE(ar->arkit) << "nothing after the first step";
            EXPECT_TRUE(RVARCameraBlend::WorldChangeEvent.empty());
            EXPECT_FALSE(FightRoot::Instance()->GetAux().ARDoorPrefab) << "no gate";
            EXPECT_EQ(FightTime::timeScale, 1.0f) << "the clock as the scene root set it";
            continue;
        }
        ASSERT_TRUE(ar->arkit);
        EXPECT_EQ(ar->arkit->transform()->localPosition(), c.rig);
        ASSERT_NE(Gate(), nullptr);
        EXPECT_EQ(ar->m_goDoor->localPosition(), c.gate);
        EXPECT_EQ(ar->m_goDoor->localScale(), Vector3::one() * c.door);
        EXPECT_EQ(FightRoot::Instance()->GetAux().ARDoorPrefab.get(), Gate()) << "the screen's marker finds it";
        // This is global state, not a member of the entrance: it holds the battle's scale while
        // the entrance is up, and Dispose() is expected to put it back to 1.
        EXPECT_EQ(RVARGlobalData::movecoefficient, c.scale);
        ASSERT_TRUE(ar->m_camAR);
        // NameToLayer gives a layer's index while the culling mask is a set of bits, hence the
        // shift. Equality, rather than a test of one bit, means the AR camera draws the gate's
        // layer and nothing else at this point.
        EXPECT_EQ(ar->m_camAR->cullingMask, 1 << engine::LayerMask::NameToLayer("ardoor"));
        // One handler exactly: a second one would treat each crossing twice, with two ENTER events
        // for the scripts.
        EXPECT_EQ(RVARCameraBlend::WorldChangeEvent.size(), 1u);
        EXPECT_EQ(ar->m_camBlend->MaskPlane()->name(), "xingmen_1");
        EXPECT_EQ(ar->m_audio.size(), 4u);
        EXPECT_TRUE(ar->m_rotaDoor && ar->m_planDoor && ar->m_effect && ar->m_flag);
        EXPECT_EQ(ar->m_camUI.get(), uiCamera);
    }
}

// Setting up restarts the session and gives the blend the gate as its mask; showing the gate
// switches the rig on.
TEST_F(EntranceTest, SettingUpRestartsTheSessionAndMasksWithTheGate) {
    // The session may be run several times during set-up, so it is enough that one of the runs
    // carried exactly the two reset options together.
    Begin();
    ASSERT_NE(ar, nullptr);
    bool restarted = false;
    for (const auto& run : session->runs()) {
        restarted = restarted || run.options == (ar::RunOptionResetTracking | ar::RunOptionRemoveExistingAnchors);
    }
    EXPECT_TRUE(restarted);
    ASSERT_TRUE(ar->m_camBlend);
    EXPECT_EQ(ar->m_camBlend->Mask(), Gate());
    // The rig is switched off first, so that its being active afterwards can only come from the
    // call under test.
    ar->arkit->SetActive(false);
    ar->onShowThrounghDoor(true);
    EXPECT_TRUE(ar->arkit->activeSelf());
}

// What a battle's description holds for the gate until the scripts set their own.
TEST_F(EntranceTest, TheGatesSizesStartAtTheirDefaults) {
    // The other tests lean on these defaults: the gate stands 3 * 250 = 750 in front of the rig,
    // and its size of 180 shrinks by one for each 20 units of distance until it reaches 50.
    const FightData fresh;
    EXPECT_EQ(fresh.arScale, 250.0f);
    EXPECT_EQ(fresh.arHeight, 170.0f);
    EXPECT_EQ(fresh.arOffest, -1200.0f);
    EXPECT_EQ(fresh.arDistance, 3.0f);
    EXPECT_EQ(fresh.arDoor, 180.0f);
    EXPECT_EQ(fresh.arLerpDoor, 20.0f);
    EXPECT_EQ(fresh.arLimitDoor, 50.0f);
}

TEST_F(EntranceTest, TheGateShowsAtTheStartWithTheClockStoppedAndWelcomesASecondLater) {
    std::vector<float> openingRemoved; // the delays the opening camera is removed after
    // The hook has to be in place before Begin(), because the removal happens while the battle
    // starts. It records each delay, and the count below looks at zero delays alone, so calls with
    // another delay would not disturb it.
    hook::Scoped<&GameManager::DeActiveOpenCamera> opening{
        [&](GameManager*, float delay) { openingRemoved.push_back(delay); }};
    Begin();
    EXPECT_EQ(std::count(openingRemoved.begin(), openingRemoved.end(), 0.0f), 1) << "at once, when the gate shows";
    ASSERT_NE(ar, nullptr);
    // Stopping the battle clock is what holds the fight back until the player walks through the
    // gate; the crossing test shows it set to 1 again.
    EXPECT_EQ(FightTime::timeScale, 0.0f);
    EXPECT_TRUE(Gate()->activeSelf());
    EXPECT_TRUE(ar->arkit->activeSelf());
    EXPECT_FALSE(uiCamera->gameObject()->activeSelf());
    EXPECT_FALSE(camera->gameObject()->activeSelf()) << "the battle camera is hidden";
    EXPECT_EQ(Lines("Event LOGIC_2_UI_AR_EMPTY"), Journal{"Event LOGIC_2_UI_AR_EMPTY false obj obj"});
    engine::AudioSource* welcome = Sound("welcomear");
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(welcome->starts(), 1);
    // The sound is started right away and the second of waiting is handed to the audio source as
    // its delay. That is why one start is already counted here although no time has been stepped.
    EXPECT_EQ(welcome->lastDelay(), 1.0f);
    // The tip belongs to the end of the door routine, so it must not appear before the open button
    // is pressed.
    EXPECT_TRUE(Lines("Event LOGIC_2_UI_AR_TIPS").empty());
}

TEST_F(EntranceTest, TheDoorRoutineRunsOnScaledTime) {
    Begin();
    ASSERT_NE(ar, nullptr);
    ASSERT_EQ(FightTime::timeScale, 0.0f) << "the battle clock is paused meanwhile";
    struct Mark {
        const char* what;
        float at; // seconds after the open button
    };
    const Mark marks[] = {{"scaned", 0.0f}, {"turn", 1.0f}, {"opendoor", 3.5f}, {"tips", 4.0f}};
    // A value of -1 means not seen yet. Each slot is written once, so it keeps the first moment at
    // which its mark was noticed.
    float seen[4] = {-1, -1, -1, -1};
    const float start = engine::Time::time();
    auto look = [&] {
        // The first three marks are clips found by name, while the fourth is an event in the
        // journal. The loop therefore stops at 3 and the tip is looked up separately.
        for (int i = 0; i < 3; ++i) {
            if (seen[i] < 0 && Sound(marks[i].what)->starts() > 0) {
                seen[i] = engine::Time::time() - start;
            }
        }
        if (seen[3] < 0 && !Lines("Event LOGIC_2_UI_AR_TIPS").empty()) {
            seen[3] = engine::Time::time() - start;
        }
    };
    ar->OpenARDoor();
    // The scan starts within the press itself, so it must be looked for before any time is
    // stepped; otherwise it would be noted at 0.125 s instead of 0.
    look();
    // An eighth of a second is exact in binary and divides every mark, so the steps land on 1.0,
    // 3.5 and 4.0 without rounding drift. The 48 steps make 6 s, leaving 2 s after the last mark
    // in which a repeated sound or tip would show.
    for (int i = 0; i < 48; ++i) {
        Step(0.125f);
        look();
    }
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(marks[i].what);
        EXPECT_NEAR(seen[i], marks[i].at, 1e-3f);
    }
    for (const char* clip : {"scaned", "turn", "opendoor"}) {
        EXPECT_EQ(Sound(clip)->starts(), 1) << clip;
    }
    EXPECT_FALSE(Sound("turn")->isPlaying()) << "the turning stops as the door opens";
    EXPECT_EQ(Lines("Event LOGIC_2_UI_AR_TIPS"), Journal{"Event LOGIC_2_UI_AR_TIPS obj"});
    EXPECT_TRUE(ar->m_effect->activeSelf());
    EXPECT_TRUE(ar->m_flag->activeSelf());
    EXPECT_TRUE(RVARGlobalData::IsOpenTrhoughDoor);
    EXPECT_NE(ar->m_rotaDoor->transform()->localRotation(), engine::Quaternion::identity()) << "the ring turned";
    // Opening the door does not start the fight; that is left to the crossing.
    EXPECT_EQ(FightTime::timeScale, 0.0f);
}

TEST_F(EntranceTest, TheRingTurnsFromItsBeginningWhenTheDoorOpens) {
    Begin();
    ASSERT_NE(ar, nullptr);
    ASSERT_TRUE(ar->m_rotaDoor);
    // The tween is left near its end, so that a turn which merely carried on from there could be
    // told from one that starts over.
    ar->m_rotaDoor->SetTweenFactor(0.9f);
    ar->OpenARDoor();
    // Nine steps make 1.125 s: the scan takes the first second and the ring has turned for an
    // eighth of a second. A turn begun at zero is still in its first half by then.
    for (int i = 0; i < 9; ++i) {
        Step(0.125f); // just past the 1 s scan
    }
    EXPECT_LT(ar->m_rotaDoor->tweenFactor(), 0.5f);
}

// Every press starts a routine of its own. Pressed again once the first has opened the door,
// the second plays every sound again; pressed while the first runs, it plays those that are
// not still playing; each raises the tip, unless the battle ends first.
TEST_F(EntranceTest, EachPressOfTheOpenButtonRunsItsOwnDoorRoutine) {
    // For the second row, the first routine turns the ring from 1.0 s to 3.5 s and raises its tip
    // at 4.0 s. The second, pressed at 1.25 s, scans again, finds the turn playing at 2.25 s and
    // the door sound playing at 4.75 s, and raises its own tip at 5.25 s. That gives 2 scans, 1
    // turn, 1 door and 2 tips.
    Begin();
    ASSERT_NE(ar, nullptr);
    struct Case {
        const char* name;
        float second; // seconds after the first press
        bool endBattle; // right after the second press
        int scaned, turn, opendoor, tips; // what the two presses add
    };
    // All rows share the one battle begun above, so the row that ends it has to stay last: after
    // EndBattle() the following rows would press the button in a finished battle.
    const Case cases[] = {
        {"after the first has ended", 4.0f, false, 2, 2, 2, 2},
        {"while the first turns the ring", 1.25f, false, 2, 1, 1, 2}, // the looping turn and the door still play
        {"then the battle ends", 0.5f, true, 1, 0, 0, 0},             // the first scan still plays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts and journal lines add up over the rows, so the totals are noted before the
        // presses and the differences compared afterwards.
        const int scaned = Sound("scaned")->starts();
        const int turn = Sound("turn")->starts();
        const int opendoor = Sound("opendoor")->starts();
        const std::size_t tips = Lines("Event LOGIC_2_UI_AR_TIPS").size();
        ar->OpenARDoor();
        Run(c.second);
        ar->OpenARDoor();
        // Half a second in, both routines are still waiting for the scan to finish. Ending the
        // battle must stop the two of them, not just the one started last, or a turn and a tip
        // would still follow.
        if (c.endBattle) {
            ar->EndBattle();
        }
        // Six seconds from the second press outlast its 4 s routine and whatever remains of the
        // first.
        Run(6.0f);
        EXPECT_EQ(Sound("scaned")->starts() - scaned, c.scaned);
        EXPECT_EQ(Sound("turn")->starts() - turn, c.turn);
        EXPECT_EQ(Sound("opendoor")->starts() - opendoor, c.opendoor);
        EXPECT_EQ(Lines("Event LOGIC_2_UI_AR_TIPS").size() - tips, static_cast<std::size_t>(c.tips));
    }
}

// Set-up has already put a source named scaned in the list, so the two appended here make three of
// that name. The last in list order wins, which makes the order of m_audio part of the behaviour.
TEST_F(EntranceTest, ANameOfSeveralSourcesPlaysAndStopsOnlyTheLast) {
    Begin();
    ASSERT_NE(ar, nullptr);
    auto* first = Gate()->AddComponent<engine::AudioSource>();
    first->UseOwnClip("scaned");
    auto* last = Gate()->AddComponent<engine::AudioSource>();
    last->UseOwnClip("scaned");
    ar->m_audio.emplace_back(first);
    ar->m_audio.emplace_back(last);
    ar->OpenARDoor();
    EXPECT_EQ(first->starts(), 0);
    EXPECT_EQ(last->starts(), 1);
}

TEST_F(EntranceTest, CrossingTheGateSwitchesSidesAndOnlyTheBattleSideStartsTheClock) {
    Begin();
    ASSERT_NE(ar, nullptr);
    ar->OpenARDoor();
    // At 1.5 s the ring is turning, between its start at 1.0 s and its stop at 3.5 s, so there is
    // a gate sound for the crossing to silence.
    Run(1.5f);
    ASSERT_TRUE(Sound("turn")->isPlaying());
    // The rig's AR interface camera by its path: the AR camera itself stays on either side.
    engine::Transform* arInterface = ar->arkit->transform()->Find("CameraParent/ARUICamera");
    ASSERT_NE(arInterface, nullptr);
    // The event is raised by hand in place of a walk through the gate. False means the player is
    // now on the battle side and true means back on the real side, and m_isReal follows it.
    RVARCameraBlend::WorldChangeEvent(false);
    EXPECT_EQ(FightTime::timeScale, 1.0f);
    EXPECT_FALSE(ar->m_isReal);
    EXPECT_TRUE(ar->m_camAR->gameObject()->activeSelf());
    EXPECT_FALSE(Sound("turn")->isPlaying()) << "every gate sound stops";
    EXPECT_FALSE(ar->m_flag->activeSelf());
    EXPECT_TRUE(uiCamera->gameObject()->activeSelf());
    EXPECT_FALSE(arInterface->gameObject()->activeSelf());
    // A size that the entrance would not choose itself, so finding 180 after the way back proves
    // that the crossing sets the size again.
    ar->m_goDoor->SetLocalScale(Vector3::one() * 77.0f);
    RVARCameraBlend::WorldChangeEvent(true);
    EXPECT_TRUE(ar->m_isReal);
    // The clock goes one way: the first crossing to the battle side starts it, and returning
    // changes cameras and gate size but leaves the fight running.
    EXPECT_EQ(FightTime::timeScale, 1.0f) << "walking back does not pause the battle again";
    EXPECT_EQ(ar->m_goDoor->localScale(), Vector3::one() * 180.0f);
    EXPECT_FALSE(uiCamera->gameObject()->activeSelf());
    EXPECT_TRUE(arInterface->gameObject()->activeSelf());
    EXPECT_EQ(Lines("Event LOGIC_2_UI_AR_ENTER"),
              (Journal{"Event LOGIC_2_UI_AR_ENTER false", "Event LOGIC_2_UI_AR_ENTER true"}));
}

// The expected size is the door's 180 less distance / 20, but not below the limit. At 900 that is
// 180 - 45 = 135, at 2600 it is 180 - 130 = 50, exactly the limit, and at 5000 the result of -70
// is raised to 50. A limit of 200 wins even at distance 0, so the lower bound is applied after the
// cap at the door's own size.
TEST_F(EntranceTest, OnTheBattleSideTheGateShrinksWithDistanceBetweenItsLimits) {
    struct Case {
        float d;
        float limit; // arLimitDoor
        float size;
    };
    const Case cases[] = {
        {0.0f, 50.0f, 180.0f},     {900.0f, 50.0f, 135.0f}, {1800.0f, 50.0f, 90.0f},
        {2600.0f, 50.0f, 50.0f},   {5000.0f, 50.0f, 50.0f}, {0.0f, 200.0f, 200.0f}, // limit above the door
        {1800.0f, 200.0f, 200.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "d " << c.d << " limit " << c.limit);
        Again();
        battle.arLimitDoor = c.limit;
        Begin();
        ASSERT_NE(ar, nullptr);
        RVARCameraBlend::WorldChangeEvent(false);
        CameraAtDistance(c.d);
        // This checks the set-up of the row: the size below means something only if the camera
        // really stands at the wanted distance from the gate.
        EXPECT_NEAR(engine::Vector3::Distance(ar->m_goDoor->position(), ar->m_camAR->transform()->position()), c.d,
                    0.01f);
        EXPECT_NEAR(ar->m_goDoor->localScale().x, c.size, 0.01f);
        // Back on the real side the camera moves another 100 away. If the resizing still ran, the
        // gate would follow the distance; the exact 180 shows that it is not being computed.
        RVARCameraBlend::WorldChangeEvent(true);
        CameraAtDistance(c.d + 100.0f);
        EXPECT_EQ(ar->m_goDoor->localScale().x, 180.0f) << "on the real side the gate keeps its size";
    }
}

// The size never goes above the gate's own, whatever easing the scripts gave.
TEST_F(EntranceTest, OnTheBattleSideTheGateNeverGrowsAboveItsSize) {
    // A negative easing turns the shrinking into growth: 180 - 900 / -20 would be 225, which has
    // to be cut back to 180.
    battle.arLerpDoor = -20.0f;
    Begin();
    ASSERT_NE(ar, nullptr);
    RVARCameraBlend::WorldChangeEvent(false);
    CameraAtDistance(900.0f);
    EXPECT_NEAR(ar->m_goDoor->localScale().x, 180.0f, 0.01f);
}

TEST_F(EntranceTest, SteppingThroughTheOpenDoorHidesTheArrow) {
    Begin();
    ASSERT_NE(ar, nullptr);
    ar->OpenARDoor();
    // By 4.5 s the whole routine has run, the tip at 4.0 s included. The arrow is asserted to be
    // showing first, since otherwise its absence after the crossing would prove nothing.
    Run(4.5f);
    ASSERT_TRUE(ar->m_flag->activeSelf());
    RVARCameraBlend::WorldChangeEvent(false);
    EXPECT_FALSE(ar->m_flag->activeSelf());
}

TEST_F(EntranceTest, AfterTheBattleEndsTheRoutineAndSoundsStopAndCrossingsAreIgnored) {
    Begin();
    ASSERT_NE(ar, nullptr);
    ar->OpenARDoor();
    // The battle ends while the ring turns, two seconds before the door would open. The 4 s that
    // follow carry time to 5.5 s, beyond both the door mark and the tip mark, so a routine still
    // alive would be noticed.
    Run(1.5f);
    ar->EndBattle();
    EXPECT_TRUE(uiCamera->gameObject()->activeSelf());
    EXPECT_FALSE(Sound("turn")->isPlaying());
    Run(4.0f);
    EXPECT_EQ(Sound("opendoor")->starts(), 0) << "the routine was stopped";
    EXPECT_TRUE(Lines("Event LOGIC_2_UI_AR_TIPS").empty());
    // A crossing reported late must not restart the clock or reach the scripts. The clock is still
    // 0 because nobody crossed before the end.
    RVARCameraBlend::WorldChangeEvent(false);
    EXPECT_EQ(FightTime::timeScale, 0.0f);
    EXPECT_TRUE(Lines("Event LOGIC_2_UI_AR_ENTER").empty());
}

TEST_F(EntranceTest, DisposeWhileTheRingTurnsStopsIt) {
    Begin();
    ASSERT_NE(ar, nullptr);
    ar->OpenARDoor();
    Run(1.5f);
    // The plain pointer is taken beforehand because Dispose() clears the entrance's own reference,
    // while the ring itself lives on and can still be asked for its state.
    ui::TweenRotation* ring = ar->m_rotaDoor.get();
    ASSERT_TRUE(ring->enabled());
    ar->Dispose();
    EXPECT_FALSE(ring->enabled());
}

TEST_F(EntranceTest, DisposeUndoesTheSetUpThenOpensTheLiveMenu) {
    Begin();
    ASSERT_NE(ar, nullptr);
    ar->OpenARDoor();
    // The routine runs to its end so that the ring, effect, arrow and the open-door flag have all
    // been switched on; Dispose() then has something to undo in each.
    Run(4.5f);
    ASSERT_TRUE(RVARGlobalData::IsOpenTrhoughDoor);
    // These references are read before Dispose(), which lets go of the ring's. The objects are
    // switched off rather than destroyed, which the checks below rely on.
    ui::TweenRotation* ring = ar->m_rotaDoor.get();
    PlanRotate* spinner = ar->m_planDoor.get();
    engine::GameObject* effect = ar->m_effect.get();
    engine::GameObject* flag = ar->m_flag.get();
    ar->Dispose();
    EXPECT_EQ(Lines("OpenLiveMenu"), Journal{"OpenLiveMenu"});
    EXPECT_EQ(RVARGlobalData::movecoefficient, 1.0f);
    EXPECT_FALSE(RVARGlobalData::IsOpenTrhoughDoor);
    EXPECT_TRUE(RVARCameraBlend::WorldChangeEvent.empty());
    EXPECT_FALSE(ring->enabled());
    // The ring goes back to the angles its tween starts from, not just to a halt, so the next
    // opening finds it in its initial pose.
    EXPECT_EQ(ring->transform()->localRotation(), engine::Quaternion::Euler(ring->from.x, ring->from.y, ring->from.z));
    EXPECT_FALSE(spinner->enabled());
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_FALSE(flag->activeSelf());
    EXPECT_FALSE(Gate()->activeSelf());
    EXPECT_TRUE(uiCamera->gameObject()->activeSelf());
    // Dispose() drops these references but keeps the rig, the gate and the AR camera, which are
    // what a later opening works with.
    EXPECT_FALSE(ar->m_arManager || ar->m_camBlend || ar->m_rotaDoor || ar->m_camUI);
    EXPECT_TRUE(ar->arkit && ar->m_goDoor && ar->m_camAR) << "the rig, gate and AR cameras stay";
    EXPECT_FALSE(ar->m_isOpen);
    // m_isOpen has to be cleared by Dispose(), as checked above, so that its being true here can
    // only come from this new press.
    ar->OpenARDoor();
    EXPECT_TRUE(ar->m_isOpen) << "a closed entrance opens again";
}

TEST_F(EntranceTest, DisposeLeavesTheCrossingEventEvenWhenTheBlendWentFirst) {
    Begin();
    ASSERT_NE(ar, nullptr);
    ASSERT_TRUE(ar->m_camBlend);
    engine::Object::Destroy(ar->m_camBlend->gameObject());
    // The destruction takes effect with the next frame, after which the entrance's reference reads
    // as empty.
    Step(0.125f);
    ASSERT_FALSE(ar->m_camBlend);
    // The crossing event is static and outlives the blend. If Dispose() unsubscribed only while
    // the blend exists, the handler would stay behind and be called in a later battle.
    ar->Dispose();
    EXPECT_TRUE(RVARCameraBlend::WorldChangeEvent.empty());
}

TEST_F(EntranceTest, WithoutARTheBattleSaysSoOnceAndPlaysWithoutTheGate) {
    // Support has to be taken away before Begin(), which is when the entrance asks for it.
    session->SetSupport(false, false); // the support query answers -1
    log::Capture capture;
    Begin();
    ASSERT_NE(ar, nullptr);
    std::vector<std::string> said;
    // Other systems may log errors during the start of a battle, so only lines that speak of AR
    // are kept, without those of NetworkProxy. Comparing the whole list then proves both the text
    // and that it was said once.
    for (const std::string& line : capture.Errors()) {
        if (line.find("AR") != std::string::npos && line.find("NetworkProxy") == std::string::npos) {
            said.push_back(line);
        }
    }
    EXPECT_EQ(said, std::vector<std::string>{"ARKitManager.Initialize : AR not supported"});
    EXPECT_TRUE(ar->unsupported());
    EXPECT_FALSE(ar->arkit);
    EXPECT_EQ(FightTime::timeScale, 1.0f) << "the clock as the scene root set it";
    EXPECT_TRUE(camera->gameObject()->activeSelf());
    // The button may still be pressed without AR: it must do nothing, with no event to the
    // scripts, and not reach for the rig that was not created.
    ar->OpenARDoor();
    Step();
    EXPECT_TRUE(Lines("Event ").empty());
    // Closing still has to open the live menu, or a player without AR would not get on after the
    // battle.
    ar->Dispose();
    EXPECT_EQ(Lines("OpenLiveMenu"), Journal{"OpenLiveMenu"});
}

} // namespace
} // namespace vor::test
