/*
 * Checks the order and timing of the calls the engine makes on behaviours, from waking to
 * destruction, and of the callbacks it runs between them. Recorder behaviours write lines such as
 * "a.Update" into a Journal, the test adds its own lines beginning with "--", and the whole list
 * is compared, so an extra call fails as surely as a missing one. Simple sequences sit in a table
 * run by LifecycleOrder; cases needing logs, settings or special classes have their own tests.
 * Nothing runs between frames by itself: time and the destroy queue move only when Engine::Step is
 * called.
 */
#include "tests/platform/engine/EngineTestSupport.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "platform/log/Log.h"

namespace vor::engine::test {
namespace {

using Lifecycle = EngineTest;

// Each case builds a small world, runs frames (with actions between them) and compares the
// exact order of lifecycle calls.
struct LifecycleCase {
    const char* name;
    // Builds the world and steps the frames itself; the journal it receives starts empty.
    std::function<void(Journal&)> run;
    Journal expected;
};

// GoogleTest finds this overload by argument type and prints the name of a case, not its raw
// bytes.
void PrintTo(const LifecycleCase& c, std::ostream* os) {
    *os << c.name;
}

class LifecycleOrder : public EngineTest, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(LifecycleOrder, CallsComeInTheEngineOrder) {
    Journal j;
    GetParam().run(j);
    EXPECT_EQ(j, GetParam().expected);
}

// On an active object Awake and OnEnable run before this returns, so many cases clear the journal
// afterwards to begin at Start.
Recorder* Add(Journal& j, GameObject* go, const char* label) {
    return go->AddComponent<Recorder>(j, label);
}

// Adds a second component from inside its own Awake.
struct AddsInAwake : Recorder {
    explicit AddsInAwake(Journal& j) : Recorder(j, "outer") {
        // Set in the constructor because Awake runs inside AddComponent, before the caller has a
        // pointer through which to set it.
        onAwake = [&j](Recorder& self) {
            self.gameObject()->AddComponent<Recorder>(j, "inner");
            j.push_back("-- back in outer Awake");
        };
    }
};

const LifecycleCase kLifecycleCases[] = {
    {"AwakeAndEnableInsideAddComponent_StartBeforeFirstUpdate",
     [](Journal& j) {
         Add(j, GameObject::Create("A"), "a");
         j.push_back("-- added");
         // The first step gives Start, Update and LateUpdate; the second gives only the last two,
         // since Start runs once.
         Engine::Step(0.1f);
         Engine::Step(0.1f);
     },
     {"a.Awake", "a.OnEnable", "-- added", "a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}},

    {"ComponentAddedDuringAwakeWakesAtOnceInsideTheOuterAwake",
     [](Journal& j) {
         // The inner component is awake and enabled before the outer one gets its OnEnable, yet
         // Start and the updates still take the outer one first.
         GameObject::Create("A")->AddComponent<AddsInAwake>(j);
         Engine::Step(0.1f);
     },
     {"outer.Awake", "inner.Awake", "inner.OnEnable", "-- back in outer Awake", "outer.OnEnable", "outer.Start",
      "inner.Start", "outer.Update", "inner.Update", "outer.LateUpdate", "inner.LateUpdate"}},

    {"InactiveObjectWakesOnFirstActivation",
     [](Journal& j) {
         GameObject* go = GameObject::Create("A");
         // Made inactive before the component is added, so adding it calls nothing, and the first
         // step leaves no line either.
         go->SetActive(false);
         Add(j, go, "a");
         Engine::Step(0.1f);
         j.push_back("-- activate");
         go->SetActive(true);
         j.push_back("-- activated"); // the creation step ran inside SetActive
         Engine::Step(0.1f);
     },
     {"-- activate", "a.Awake", "a.OnEnable", "-- activated", "a.Start", "a.Update", "a.LateUpdate"}},

    {"DisabledBehaviourNeitherStartsNorUpdatesUntilEnabled",
     [](Journal& j) {
         Recorder* a = Add(j, GameObject::Create("A"), "a");
         // The component is already awake by now, so this gives OnDisable. Start was still owed
         // and comes in the first frame after enabling.
         a->SetEnabled(false);
         Engine::Step(0.1f);
         j.push_back("-- enable");
         a->SetEnabled(true);
         Engine::Step(0.1f);
     },
     {"a.Awake", "a.OnEnable", "a.OnDisable", "-- enable", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},

    {"DeactivatedParentStopsItsChildren",
     [](Journal& j) {
         GameObject* parent = GameObject::Create("P");
         GameObject* child = GameObject::Create("C", parent->transform());
         Add(j, child, "c");
         Engine::Step(0.1f);
         j.push_back("-- deactivate parent");
         // The child's own active flag is untouched; it stops because its parent did. When the
         // parent returns, the child gets OnEnable but no second Awake or Start.
         parent->SetActive(false);
         Engine::Step(0.1f);
         j.push_back("-- reactivate parent");
         parent->SetActive(true);
         Engine::Step(0.1f);
     },
     {"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate", "-- deactivate parent", "c.OnDisable",
      "-- reactivate parent", "c.OnEnable", "c.Update", "c.LateUpdate"}},

    {"UpdatesFollowCreationOrderNotHierarchy",
     [](Journal& j) {
         GameObject* parent = GameObject::Create("P");
         GameObject* child = GameObject::Create("C", parent->transform());
         // The child's component is added first although the parent's object is older and higher
         // up, so the child goes first in all three passes.
         Add(j, child, "child");
         Add(j, parent, "parent");
         j.clear();
         Engine::Step(0.1f);
     },
     {"child.Start", "parent.Start", "child.Update", "parent.Update", "child.LateUpdate", "parent.LateUpdate"}},

    {"DestroyDuringUpdateTakesEffectAtTheEndOfTheFrame",
     [](Journal& j) {
         Recorder* killer = Add(j, GameObject::Create("Killer"), "killer");
         // A Ref turns false once its object is destroyed, which a plain pointer cannot show; the
         // hook holds its own copy.
         Ref<Recorder> victim = Add(j, GameObject::Create("Victim"), "victim");
         killer->onUpdate = [victim, &j](Recorder&) {
             // This only queues the object: the victim, whose turn comes later, still gets its
             // Update and LateUpdate before OnDisable and OnDestroy close the frame.
             Object::Destroy(victim->gameObject());
             j.push_back(victim ? "-- victim still live" : "-- victim gone");
         };
         j.clear();
         Engine::Step(0.1f);
         j.push_back(victim ? "-- victim still live" : "-- victim gone");
         // Cleared because the hook would reach through a Ref that is now empty in the next frame.
         killer->onUpdate = nullptr;
         Engine::Step(0.1f);
     },
     {"killer.Start", "victim.Start", "killer.Update", "-- victim still live", "victim.Update", "killer.LateUpdate",
      "victim.LateUpdate", "victim.OnDisable", "victim.OnDestroy", "-- victim gone", "killer.Update",
      "killer.LateUpdate"}},

    {"SelfDestroyInUpdateStillRunsLateUpdate",
     [](Journal& j) {
         Recorder* a = Add(j, GameObject::Create("A"), "a");
         a->onUpdate = [](Recorder& self) { Object::Destroy(self.gameObject()); };
         j.clear();
         Engine::Step(0.1f);
         // Adds no line, because the object went at the end of the first frame.
         Engine::Step(0.1f);
     },
     {"a.Start", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}},

    {"DestroyImmediateDuringUpdateSkipsTheVictimsRemainingCalls",
     [](Journal& j) {
         Recorder* killer = Add(j, GameObject::Create("Killer"), "killer");
         Ref<Recorder> victim = Add(j, GameObject::Create("Victim"), "victim");
         killer->onUpdate = [victim, &j](Recorder&) {
             // OnDisable and OnDestroy run inside this call, so the Ref is empty on the next line.
             // The victim has had its Start, but the pass under way skips its Update.
             Object::DestroyImmediate(victim->gameObject());
             j.push_back(victim ? "-- victim still live" : "-- victim gone");
         };
         j.clear();
         Engine::Step(0.1f);
     },
     {"killer.Start", "victim.Start", "killer.Update", "victim.OnDisable", "victim.OnDestroy", "-- victim gone",
      "killer.LateUpdate"}},

    {"DestroyingAParentTellsChildrenAfterDisablingAll",
     [](Journal& j) {
         GameObject* parent = GameObject::Create("P");
         Add(j, parent, "p");
         Add(j, GameObject::Create("C", parent->transform()), "c");
         j.clear();
         // Works in two rounds, parent before child in each: everything is disabled first and only
         // then told of its destruction, so no OnDestroy runs while a relative is still enabled.
         Object::DestroyImmediate(parent);
     },
     {"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}},

    {"NeverWokenComponentGetsNoDisableOrDestroy",
     [](Journal& j) {
         GameObject* go = GameObject::Create("A");
         go->SetActive(false);
         Add(j, go, "a");
         // The component never woke, so there is nothing to undo and the journal stays empty.
         Object::DestroyImmediate(go);
     },
     {}},

    {"DestroyingAComponentLeavesTheOthers",
     [](Journal& j) {
         GameObject* go = GameObject::Create("A");
         Recorder* a = Add(j, go, "a");
         Add(j, go, "b");
         j.clear();
         // Given the component and not its object, so the other component on the same object keeps
         // running in the next frame.
         Object::Destroy(a);
         Engine::Step(0.1f);
         Engine::Step(0.1f);
     },
     {"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "a.OnDisable", "a.OnDestroy",
      "b.Update", "b.LateUpdate"}},

    {"ComponentAddedDuringUpdateStartsNextFrame",
     [](Journal& j) {
         Recorder* a = Add(j, GameObject::Create("A"), "a");
         a->onUpdate = [&j](Recorder& self) {
             self.onUpdate = nullptr;
             self.gameObject()->AddComponent<Recorder>(j, "late");
         };
         j.clear();
         Engine::Step(0.1f);
         // By this point the new component has been woken and enabled inside the Update that added
         // it, but has missed that frame's LateUpdate: it gets no frame calls until its Start has
         // run.
         j.push_back("-- next frame");
         Engine::Step(0.1f);
     },
     {"a.Start", "a.Update", "late.Awake", "late.OnEnable", "a.LateUpdate", "-- next frame", "late.Start", "a.Update",
      "late.Update", "a.LateUpdate", "late.LateUpdate"}},

    // A pass decides at each behaviour's turn whether it runs, from what the calls before it did.
    {"ABehaviourStoppedByAnEarlierOneMissesThatPass",
     [](Journal& j) {
         Recorder* stopper = Add(j, GameObject::Create("Stopper"), "stopper");
         GameObject* pooled = GameObject::Create("Pooled");
         Add(j, pooled, "pooled");
         stopper->onUpdate = [pooled](Recorder& self) {
             // The pooled behaviour's turn comes after the stopper's, so it loses this frame's
             // Update and LateUpdate. Back from the pool it gets OnEnable and runs at once, with
             // no second Start.
             pooled->SetActive(false);
             self.onUpdate = nullptr;
         };
         j.clear();
         Engine::Step(0.1f);
         j.push_back("-- back from the pool");
         pooled->SetActive(true);
         Engine::Step(0.1f);
     },
     {"stopper.Start", "pooled.Start", "stopper.Update", "pooled.OnDisable", "stopper.LateUpdate",
      "-- back from the pool", "pooled.OnEnable", "stopper.Update", "pooled.Update", "stopper.LateUpdate",
      "pooled.LateUpdate"}},

    {"AStartedBehaviourEnabledByAnEarlierOneRunsInThatPass",
     [](Journal& j) {
         Recorder* waker = Add(j, GameObject::Create("Waker"), "waker");
         Recorder* sleeper = Add(j, GameObject::Create("Sleeper"), "sleeper");
         // Lets both behaviours start. A behaviour that still owed its Start would have to wait
         // for the next frame; one already started can join the pass that enables it.
         Engine::Step(0.1f);
         sleeper->SetEnabled(false);
         waker->onUpdate = [sleeper](Recorder& self) {
             sleeper->SetEnabled(true);
             self.onUpdate = nullptr;
         };
         j.clear();
         Engine::Step(0.1f);
     },
     {"waker.Update", "sleeper.OnEnable", "sleeper.Update", "waker.LateUpdate", "sleeper.LateUpdate"}},

    // The lists close their holes at the end of a frame: the behaviours moved keep their own
    // state, stopped or running, whatever happens to them later.
    {"BehavioursMovedWhenTheListsCloseUpKeepTheirOwnState",
     [](Journal& j) {
         Recorder* gone = Add(j, GameObject::Create("Gone"), "gone");
         Recorder* stays = Add(j, GameObject::Create("Stays"), "stays");
         Recorder* stopped = Add(j, GameObject::Create("Stopped"), "stopped");
         Engine::Step(0.1f);
         stopped->SetEnabled(false);
         // The first of three entries goes at the end of the next frame, so the two behind it must
         // move up. One is running and one is stopped at that moment.
         Object::Destroy(gone);
         j.clear();
         Engine::Step(0.1f);
         j.push_back("-- closed up");
         Engine::Step(0.1f);
         j.push_back("-- swap");
         // Swaps the two states after the move. If a flag had stayed behind in the old place, the
         // wrong behaviour would run or both would stop.
         stays->SetEnabled(false);
         stopped->SetEnabled(true);
         Engine::Step(0.1f);
     },
     {"gone.Update", "stays.Update", "gone.LateUpdate", "stays.LateUpdate", "gone.OnDisable", "gone.OnDestroy",
      "-- closed up", "stays.Update", "stays.LateUpdate", "-- swap", "stays.OnDisable", "stopped.OnEnable",
      "stopped.Update", "stopped.LateUpdate"}},

    {"FrameCallbacksRunBetweenUpdateLateUpdateAndTheDestroyQueue",
     [](Journal& j) {
         Recorder* a = Add(j, GameObject::Create("A"), "a");
         a->onUpdate = [](Recorder& self) { Object::Destroy(self.gameObject()); };
         // Registered in the opposite order to the one in which they run, to show that the phase
         // decides and not the order of registration.
         Engine::AddFrameCallback(FramePhase::EndOfFrame, [&j] { j.push_back("end-of-frame"); });
         Engine::AddFrameCallback(FramePhase::Routines, [&j] { j.push_back("routines"); });
         j.clear();
         Engine::Step(0.1f);
     },
     {"a.Start", "a.Update", "routines", "a.LateUpdate", "end-of-frame", "a.OnDisable", "a.OnDestroy"}},
};

// The case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Engine, LifecycleOrder, ::testing::ValuesIn(kLifecycleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The routine runner above the engine hears of a watched behaviour's object going inactive
// inside the SetActive that does it, also for a disabled behaviour and through a parent, and
// never for a behaviour merely disabled or one that is not watched.
Journal* g_deactivated = nullptr;

TEST_F(Lifecycle, AWatchedBehaviourIsToldAtOnceWhenItsObjectGoesInactive) {
    Journal j;
    g_deactivated = &j;
    // The listener captures nothing and finds the journal through the global pointer; both are
    // cleared before the journal goes out of scope.
    Engine::SetDeactivationListener([](MonoBehaviour* b) { g_deactivated->push_back("told " + b->name()); });
    GameObject* parent = GameObject::Create("P");
    Recorder* watched = GameObject::Create("W", parent->transform())->AddComponent<Recorder>(j, "w");
    GameObject::Create("U", parent->transform())->AddComponent<Recorder>(j, "u");
    Engine::WatchDeactivation(watched);
    j.clear();
    // Disabling and enabling the component alone gives its own two calls and no word to the
    // listener.
    watched->SetEnabled(false);
    watched->SetEnabled(true);
    // The listener hears of W straight after W's OnDisable and before U is disabled, so the news
    // comes during the walk down the tree, not after it. U is not watched and is only disabled.
    parent->SetActive(false);
    j.push_back("-- back");
    parent->SetActive(true);
    watched->SetEnabled(false);
    // The behaviour is already disabled, so no OnDisable comes from this, but the listener is
    // still told.
    watched->gameObject()->SetActive(false);
    Engine::SetDeactivationListener(nullptr);
    g_deactivated = nullptr;
    EXPECT_EQ(j, (Journal{"w.OnDisable", "w.OnEnable", "w.OnDisable", "told W", "u.OnDisable", "-- back", "w.OnEnable",
                          "u.OnEnable", "w.OnDisable", "told W"}));
}

TEST_F(Lifecycle, DelayedDestroyWaitsForGameTime) {
    Journal j;
    Ref<GameObject> go = GameObject::Create("A");
    // Two steps make 0.2, short of the delay. The third, at half scale, adds 0.05 and reaches
    // exactly 0.25; counted without the scale it would be 0.3.
    Object::Destroy(go.get(), 0.25f);
    Engine::Step(0.1f);
    Engine::Step(0.1f);
    EXPECT_TRUE(go);
    Time::SetTimeScale(0.5f);
    Engine::Step(0.1f); // game time 0.25
    EXPECT_FALSE(go);
}

TEST_F(Lifecycle, DestroyActsAtOnceWhenNotPlaying) {
    Application::SetIsPlaying(false);
    Ref<GameObject> go = GameObject::Create("A");
    Object::Destroy(go.get());
    // No step has run, so the object can only have gone inside the Destroy call.
    EXPECT_FALSE(go);
}

TEST_F(Lifecycle, DestroyingATransformIsRefusedWithAnErrorLine) {
    log::Capture capture;
    GameObject* go = GameObject::Create("A");
    Object::Destroy(go->transform());
    Engine::Step(0.1f);
    EXPECT_TRUE(capture.Contains("Object.Destroy : a Transform cannot be destroyed"));
    // Checked after a full frame, when a queued destruction would have been carried out.
    EXPECT_EQ(go->transform()->gameObject(), go);
}

TEST_F(Lifecycle, RemovedFrameCallbackStopsRunning) {
    int calls = 0;
    int id = Engine::AddFrameCallback(FramePhase::Routines, [&] { ++calls; });
    Engine::Step(0.1f);
    // The first removal finds the callback and the second does not, so the result tells whether
    // anything was removed.
    EXPECT_TRUE(Engine::RemoveFrameCallback(id));
    EXPECT_FALSE(Engine::RemoveFrameCallback(id));
    Engine::Step(0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(Lifecycle, CallbackMayRemoveItselfDuringItsPhase) {
    int calls = 0;
    // Declared first and captured by reference, because the number is known only after the
    // callback has been added; a copy would still hold 0.
    int id = 0;
    id = Engine::AddFrameCallback(FramePhase::EndOfFrame, [&] {
        ++calls;
        Engine::RemoveFrameCallback(id);
    });
    Engine::Step(0.1f);
    Engine::Step(0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(Lifecycle, CallbackAddedDuringAPassRunsFromTheNextPass) {
    Journal j;
    bool added = false;
    Engine::AddFrameCallback(FramePhase::Routines, [&] {
        j.push_back("first");
        if (!added) {
            // Set so that the second pass adds nothing more; without it each pass would add
            // another 64.
            added = true;
            // Enough additions to move the list's storage while this callback runs.
            for (int i = 0; i < 64; ++i) {
                Engine::AddFrameCallback(FramePhase::Routines, [&j, i] {
                    // Only one of the 64 writes a line, which keeps the expected list short.
                    if (i == 0) {
                        j.push_back("added");
                    }
                });
            }
        }
    });
    // This pass gives "first" alone although the additions are already in the list; the next gives
    // "first" and then "added".
    Engine::Step(0.1f);
    Engine::Step(0.1f);
    EXPECT_EQ(j, (Journal{"first", "first", "added"}));
}

TEST_F(Lifecycle, ResetRunsTheRegisteredResetsOfOtherFaces) {
    static int resets = 0;
    static bool sawNoObjects = false;
    resets = 0;
    // The hook stays registered after the test, so it is added once per process and writes to
    // statics, which outlive the test body. Were it added again on a repeated run, one reset would
    // count twice.
    static bool registered = false;
    if (!registered) {
        registered = true;
        Engine::AddResetHook([] {
            ++resets;
            // Read inside the hook, to show that the hooks run after the objects have been
            // destroyed.
            sawNoObjects = Engine::liveObjectCount() == 0;
        });
    }
    GameObject::Create("A");
    Engine::Reset();
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(sawNoObjects);
}

TEST_F(Lifecycle, AnExceptionEscapingACallIsLoggedAndTheFrameGoesOn) {
    log::Capture capture;
    Journal j;
    Recorder* thrower = Add(j, GameObject::Create("Thrower"), "thrower");
    Add(j, GameObject::Create("Other"), "other");
    thrower->onUpdate = [](Recorder&) { throw std::runtime_error("bad index"); };
    // An int is not a std::exception and carries no message, so the log can only speak of an
    // unknown type.
    Engine::AddFrameCallback(FramePhase::Routines, [] { throw 42; });
    j.clear();
    Engine::Step(0.1f);
    Engine::Step(0.1f);
    // The throwing behaviour is not switched off: it still gets its LateUpdate and is called again
    // in the next frame.
    EXPECT_EQ(
        j, (Journal{"thrower.Start", "other.Start", "thrower.Update", "other.Update", "thrower.LateUpdate",
                    "other.LateUpdate", "thrower.Update", "other.Update", "thrower.LateUpdate", "other.LateUpdate"}));
    EXPECT_TRUE(capture.Contains("MonoBehaviour.Update : uncaught exception in 'Thrower': bad index"));
    EXPECT_TRUE(capture.Contains("Engine.FrameCallback : uncaught exception of an unknown type"));
    // Two frames with two throwers each, one behaviour and one callback, make 4.
    EXPECT_EQ(capture.Count(log::Level::Error), 4u);
}

// Behaviours that override only some of the frame calls, in every way a class can (public or
// protected override, inherited from a middle class, none at all), still run in creation
// order; destroying one mid-frame leaves the others' order alone.
struct Noter : MonoBehaviour {
    Noter(Journal& j, std::string label) : journal(j), label(std::move(label)) {}
    void Note(const char* call) { journal.push_back(label + "." + call); }
    Journal& journal;
    std::string label;
};
struct UpdateOnly : Noter {
    using Noter::Noter;
    // A public override, unlike the protected ones below; the engine must find both.
    void Update() override { Note("Update"); }
};
struct LateOnly : Noter {
    using Noter::Noter;

protected:
    void LateUpdate() override { Note("LateUpdate"); }
};
// Overrides nothing itself, so its LateUpdate has to be found in the class between it and Noter.
struct LateFromMiddle : LateOnly {
    using LateOnly::LateOnly;
};
struct Neither : Noter {
    using Noter::Noter;
};

TEST_F(Lifecycle, PartialOverridesKeepTheCreationOrder) {
    Journal j;
    GameObject::Create("A")->AddComponent<UpdateOnly>(j, "a");
    GameObject::Create("B")->AddComponent<LateOnly>(j, "b");
    GameObject::Create("C")->AddComponent<Neither>(j, "c");
    GameObject* d = GameObject::Create("D");
    d->AddComponent<LateFromMiddle>(j, "d");
    GameObject::Create("E")->AddComponent<UpdateOnly>(j, "e");
    Engine::Step(0.1f);
    // The whole Update pass comes before the LateUpdate pass, so e runs before b although it was
    // made later. The behaviour without overrides leaves no line and no gap in the order.
    EXPECT_EQ(j, (Journal{"a.Update", "e.Update", "b.LateUpdate", "d.LateUpdate"}));
    j.clear();
    Object::Destroy(d);
    // Added before the step but after the destruction was queued: in the first frame both d and f
    // get LateUpdate, in creation order, and in the second only f is left beside b.
    GameObject::Create("F")->AddComponent<LateOnly>(j, "f");
    Engine::Step(0.1f);
    Engine::Step(0.1f);
    EXPECT_EQ(j, (Journal{"a.Update", "e.Update", "b.LateUpdate", "d.LateUpdate", "f.LateUpdate", "a.Update",
                          "e.Update", "b.LateUpdate", "f.LateUpdate"}));
}

// The stress setting pauses before each frame and changes nothing a frame does: the same calls
// in the same order, the same game time; the real clock runs on during the pauses.
TEST_F(Lifecycle, StepJitterPausesBeforeFramesWithoutChangingThem) {
    // Run twice from a fresh engine, so any difference between the two journals comes from the
    // pauses.
    auto frames = [](Journal& j) {
        GameObject* a = GameObject::Create("A");
        Add(j, a, "a");
        Add(j, GameObject::Create("B"), "b");
        Engine::Step(0.05f);
        // Queued between frames, so the object still runs through the second frame and is gone in
        // the third.
        Object::Destroy(a);
        Engine::Step(0.05f);
        Engine::Step(0.05f);
        // Writes the clock into the journal, so one comparison covers the calls, the game time of
        // 3 x 0.05 = 0.15 and the 3 frames.
        j.push_back("time " + std::to_string(Time::time()) + " frames " + std::to_string(Time::frameCount()));
    };
    Journal plain;
    frames(plain);
    // Clears the objects, the game time and the frame count left by the first run; otherwise the
    // second would end at 0.3 with 6 frames and differ for that reason alone.
    Engine::Reset();
    Engine::SetStepJitter(0.004f);
    Journal jittered;
    const double before = Time::realtimeSinceStartupAsDouble();
    frames(jittered);
    // Asks only that the real clock does not run backwards; how long the pauses last is not
    // measured.
    EXPECT_GE(Time::realtimeSinceStartupAsDouble(), before);
    EXPECT_EQ(jittered, plain);
    Engine::Reset();
    EXPECT_EQ(Engine::stepJitter(), 0.004f) << "kept across a reset";
    // The setting outlives a reset, so it has to be put back by hand or later tests would pause as
    // well.
    Engine::SetStepJitter(0.0f);
}

TEST_F(Lifecycle, StepJitterRefusesABadPause) {
    // A valid value other than zero, so that a refused call which keeps it can be told from one
    // that falls back to zero.
    Engine::SetStepJitter(0.002f);
    // NaN is in the list because every ordered comparison with it is false: a plain test for a
    // value below zero would let it through.
    for (float bad : {-0.001f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        // A new capture for each value, so an error logged for one cannot satisfy the check for
        // the next.
        log::Capture capture;
        Engine::SetStepJitter(bad);
        EXPECT_TRUE(capture.Contains("Engine.SetStepJitter : ")) << bad;
        EXPECT_EQ(Engine::stepJitter(), 0.002f) << bad;
    }
    Engine::SetStepJitter(0.0f);
    EXPECT_EQ(Engine::stepJitter(), 0.0f);
}

} // namespace
} // namespace vor::engine::test
