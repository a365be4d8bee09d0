/*
 * Two separate sets of routines are stepped here: those held by the manager's own instance, and
 * those tied to any behaviour, which share one static store. In both, a start takes the first step
 * at once, and a routine gets an id and a place in the list if it goes on after that. A frame
 * callback in the Routines phase then counts waits down and takes the later steps. Stopping marks
 * an entry, and marked entries are erased when no tick is walking the list. For behaviour-owned
 * routines, each tick also checks that the owner is still live.
 */
#include "core/time/HostCoroutineManager.h"

#include <algorithm>
#include <exception>
#include <string>
#include <string_view>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {

// Counts a wait down by `delta`; true when the routine may take its next step.
bool WaitOver(RoutineWait& wait, float delta) {
    // The wait is changed in place, so time left carries over between frames: 1.0 s at 0.4 s per
    // frame leaves 0.6, then 0.2, then -0.2, which lets the third frame step. Any kind other than
    // these two passes at once.
    if (wait.kind == RoutineWait::Kind::Operation) {
        return wait.OperationDone();
    }
    if (wait.kind == RoutineWait::Kind::Seconds) {
        wait.Seconds -= delta;
        return wait.Seconds <= 0.0f;
    }
    return true;
}

// Runs one step; false when the routine is over (a failure is logged).
bool StepRoutine(Routine& routine, std::string_view where) {
    bool continues = routine.MoveNext();
    // A failed routine gives the same false as a finished one, so callers drop both alike and need
    // no exception handling of their own for it.
    if (!continues && routine.Failed()) {
        try {
            std::rethrow_exception(routine.Error());
        } catch (const std::exception& e) {
            log::ErrorAt(where, std::string("routine failed: ") + e.what());
        } catch (...) {
            log::ErrorAt(where, "routine failed");
        }
    }
    return continues;
}

// While its step runs, an entry's routine is moved out and the entry stays in the list as a
// placeholder. The stopped flag is how a stop call made during that step reaches the tick.
struct OwnedRoutine {
    engine::Ref<engine::MonoBehaviour> owner;
    int id = 0;
    Routine routine;
    bool stopped = false;
};

// A callback of 0 means that no frame callback is registered. The reset hook clears the list and
// callback but leaves nextId, so numbering goes on after a reset.
struct OwnedRoutines {
    std::vector<OwnedRoutine> list;
    int nextId = 0;
    int callback = 0;
    bool ticking = false;
    bool resetHooked = false;
};

OwnedRoutines& Owned() {
    static OwnedRoutines o;
    return o;
}

// A missing behaviour, a missing object and an inactive object all count as gone; whether the
// behaviour itself is enabled is not looked at.
bool OwnerLive(const engine::Ref<engine::MonoBehaviour>& owner) {
    engine::MonoBehaviour* b = owner.get();
    return b != nullptr && b->gameObject() != nullptr && b->gameObject()->activeInHierarchy();
}

void SweepOwned() {
    OwnedRoutines& o = Owned();
    if (!o.ticking) {
        // Erasing shifts later entries down, which would upset the index and count of a running
        // TickOwned; during a tick the marks wait for the sweep at its end.
        std::erase_if(o.list, [](const OwnedRoutine& r) { return r.stopped; });
    }
}

void TickOwned() {
    OwnedRoutines& o = Owned();
    float delta = engine::Time::deltaTime();
    o.ticking = true;
    std::size_t count = o.list.size(); // routines started meanwhile already took their first step
    for (std::size_t i = 0; i < count; ++i) {
        OwnedRoutine& r = o.list[i];
        if (r.stopped) {
            continue;
        }
        if (!OwnerLive(r.owner)) {
            // Marked rather than erased, to keep the positions of the entries still to be visited.
            r.stopped = true;
            continue;
        }
        if (!WaitOver(r.routine.Current(), delta)) {
            continue;
        }
        // The step may start routines, and the list may then reallocate. The routine therefore
        // runs from a local, and the reference r must not be used after the step.
        Routine routine = std::move(r.routine);
        bool continues = StepRoutine(routine, "HostCoroutineManager.StartCoroutine");
        OwnedRoutine& again = o.list[i]; // the step may have started others
        // A step can stop its own id or deactivate its owner. The flag is then already set, and
        // the routine is destroyed with the local instead of being put back.
        if (continues && !again.stopped) {
            again.routine = std::move(routine);
        } else {
            again.stopped = true;
        }
    }
    o.ticking = false;
    SweepOwned();
}

// The engine tells at once when an owner's object goes inactive: an object switched off and on
// again within one frame must not keep its routines.
void StopOwnedOf(engine::MonoBehaviour* owner) {
    // This can be reached from within a step, so it does no more than mark entries; the tick skips
    // those it has not visited yet.
    for (OwnedRoutine& r : Owned().list) {
        if (r.owner == owner) {
            r.stopped = true;
        }
    }
    SweepOwned();
}

void EnsureOwnedTick() {
    OwnedRoutines& o = Owned();
    // The listener and reset hook are installed once, whereas the frame callback is added again by
    // the first start after a reset.
    if (!o.resetHooked) {
        o.resetHooked = true;
        engine::Engine::SetDeactivationListener(StopOwnedOf);
        engine::Engine::AddResetHook([] {
            OwnedRoutines& r = Owned();
            r.list.clear();
            r.callback = 0; // the reset dropped it
        });
    }
    if (o.callback == 0) {
        o.callback = engine::Engine::AddFrameCallback(engine::FramePhase::Routines, TickOwned);
    }
}

} // namespace

int HostCoroutineManager::StartCoroutine(engine::MonoBehaviour* owner, Routine routine) {
    VOR_HOOK(&HostCoroutineManager::StartCoroutine, owner, std::move(routine));
    VOR_FAIL_NULL_V(owner, 0);
    VOR_FAIL_COND_V(!routine, 0, "routine is null");
    engine::Ref<engine::MonoBehaviour> ref(owner);
    // Refused before anything is registered and before the first step, so the routine's code does
    // not run for an inactive owner.
    VOR_FAIL_COND_V(!OwnerLive(ref), 0, "the owner's object is inactive");
    EnsureOwnedTick();
    engine::Engine::WatchDeactivation(owner);
    if (!StepRoutine(routine, "HostCoroutineManager.StartCoroutine")) {
        return 0;
    }
    OwnedRoutines& o = Owned();
    if (++o.nextId <= 0) {
        o.nextId = 1;
    }
    // Stored after the first step, so a routine that ended there never enters the list. One
    // started during a tick lands beyond that tick's count and is next looked at in the following
    // tick.
    o.list.push_back(OwnedRoutine{ref, o.nextId, std::move(routine), false});
    return o.nextId;
}

void HostCoroutineManager::StopCoroutine(engine::MonoBehaviour* owner, int id) {
    VOR_HOOK(&HostCoroutineManager::StopCoroutine, owner, id);
    for (OwnedRoutine& r : Owned().list) {
        // Both id and owner have to match; an id passed with another behaviour stops nothing.
        if (r.id == id && r.owner == owner) {
            r.stopped = true;
        }
    }
    SweepOwned();
}

void HostCoroutineManager::StopAllCoroutines(engine::MonoBehaviour* owner) {
    VOR_HOOK(&HostCoroutineManager::StopAllCoroutines, owner);
    StopOwnedOf(owner);
}

void HostCoroutineManager::Awake() {
    VOR_HOOK(&HostCoroutineManager::Awake, this);
    MonoSingleton::Awake();
    // The callback captures this reference instead of a bare this, so it does nothing once the
    // reference yields null.
    engine::Ref<HostCoroutineManager> self(this);
    m_frameCallback = engine::Engine::AddFrameCallback(engine::FramePhase::Routines, [self] {
        if (HostCoroutineManager* host = self.get()) {
            host->Tick();
        }
    });
}

void HostCoroutineManager::OnDestroy() {
    VOR_HOOK(&HostCoroutineManager::OnDestroy, this);
    engine::Engine::RemoveFrameCallback(m_frameCallback);
    m_frameCallback = 0;
    for (Running& r : m_routines) {
        r.stopped = true;
    }
    // A step can lead here while Tick is still indexing the list. The entries are then left in
    // place, and the marks make Tick skip the rest and erase them when it ends.
    if (!m_ticking) {
        m_routines.clear();
    }
    MonoSingleton::OnDestroy();
}

int HostCoroutineManager::DoStartCoroutine(Routine iefuntion) {
    VOR_HOOK(&HostCoroutineManager::DoStartCoroutine, this, std::move(iefuntion));
    VOR_FAIL_COND_V(!iefuntion, 0, "iefuntion is null");
    // A routine that starts another in its first step is stored after it: from a fresh manager,
    // the inner one gets id 1 and the outer one id 2, if both go on.
    if (!Step(iefuntion)) {
        return 0;
    }
    if (++m_nextId <= 0) {
        m_nextId = 1;
    }
    m_routines.push_back(Running{m_nextId, std::move(iefuntion), false});
    return m_nextId;
}

// Despite its name, the parameter is the id returned by DoStartCoroutine. An unknown id changes
// nothing.
void HostCoroutineManager::DoStopCoroutine(int iefuntion) {
    VOR_HOOK(&HostCoroutineManager::DoStopCoroutine, this, iefuntion);
    for (Running& r : m_routines) {
        if (r.id == iefuntion) {
            r.stopped = true; // leaves the list after the running tick, if any
        }
    }
    if (!m_ticking) {
        std::erase_if(m_routines, [](const Running& r) { return r.stopped; });
    }
}

bool HostCoroutineManager::Step(Routine& routine) {
    VOR_HOOK(&HostCoroutineManager::Step, this, routine);
    bool continues = routine.MoveNext();
    if (!continues && routine.Failed()) {
        try {
            std::rethrow_exception(routine.Error());
        } catch (const std::exception& e) {
            VOR_ERROR(std::string("routine failed: ") + e.what());
        } catch (...) {
            VOR_ERROR("routine failed");
        }
    }
    return continues;
}

void HostCoroutineManager::Tick() {
    VOR_HOOK(&HostCoroutineManager::Tick, this);
    float delta = engine::Time::deltaTime();
    m_ticking = true;
    // Routines started by a step join the list behind; their first step already ran.
    std::size_t count = m_routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (m_routines[i].stopped) {
            continue;
        }
        // Taken by reference, so the subtraction below lasts until the next frame. The reference
        // is not used after the step, which may reallocate the list.
        RoutineWait& wait = m_routines[i].routine.Current();
        if (wait.kind == RoutineWait::Kind::Operation && !wait.OperationDone()) {
            continue;
        }
        if (wait.kind == RoutineWait::Kind::Seconds) {
            wait.Seconds -= delta;
            if (wait.Seconds > 0.0f) {
                continue;
            }
        }
        Routine routine = std::move(m_routines[i].routine);
        bool continues = Step(routine);
        // The entry is looked up by index again because the list may have grown, and the flag is
        // read after the step so that a routine stopping itself is not put back.
        if (continues && !m_routines[i].stopped) {
            m_routines[i].routine = std::move(routine);
        } else {
            m_routines[i].stopped = true;
        }
    }
    m_ticking = false;
    // Removes finished and stopped entries together and keeps the others in their order of start.
    std::erase_if(m_routines, [](const Running& r) { return r.stopped; });
}

} // namespace vor
