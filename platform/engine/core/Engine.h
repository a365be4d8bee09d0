#pragma once
// Engine: the headless frame loop and the whole engine in one include.
//
// Engine::Step(dt) runs one frame, always in this order:
//   0. only with the stress setting on (SetStepJitter, tests): a random real-time pause, before
//      anything of the frame runs, so the real time between frames varies
//   1. time advances (Time::deltaTime = dt * timeScale, frameCount + 1), then the messages
//      posted to named objects before the frame are delivered (ObjectMessages)
//   2. pending Starts, in creation order
//   2b. the physics steps due: one per Time::fixedDeltaTime of game time (none while paused,
//      at most 1/3 s of them per frame), each running FixedUpdates in creation order (Time::
//      deltaTime reads the step meanwhile), then moving the rigid bodies, then reporting the
//      contacts that began or ended (Physics.h)
//   3. Updates, in creation order
//   4. FramePhase::Routines callbacks (the routine runner resumes its waits here)
//   5. LateUpdates, in creation order
//   6. FramePhase::EndOfFrame callbacks (end-of-frame waits)
//   7. the destroy queue (Destroy calls of this frame, and delayed ones that are due)
//   8. scene loads requested during the frame, then asynchronous loads and unloads advance
// Components added during a frame start (and first update) in the next frame. An exception
// that escapes a lifecycle call or a callback is logged ("MonoBehaviour.Update : uncaught
// exception in '<object>': ...") and the frame goes on. Everything runs on the main thread.
//
// Engine::Reset() destroys every object and scene and restores every face (Time, Random,
// Application, Screen, PlayerPrefs, SceneManager) to its initial state; tests call it in
// their set-up.

#include <functional>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/PlayerPrefs.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Template.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Maths.h"

namespace vor::engine {

enum class FramePhase {
    Routines,   // after Update, before LateUpdate
    EndOfFrame, // after LateUpdate, before the destroy queue
};

class Engine {
public:
    using FrameCallback = std::function<void()>;

    // One frame of `deltaTime` seconds (unscaled); negative values count as 0.
    static void Step(float deltaTime);
    // Fresh state: every object destroyed (without lifecycle calls), faces reset.
    static void Reset();
    // Adds a reset of another face of the engine (input, resources, ...) to Reset; hooks run
    // after the objects are gone, in registration order, and stay registered across resets.
    static void AddResetHook(std::function<void()> hook);
    // True while Step runs.
    static bool inFrame();

    // Stress setting for tests: each Step first sleeps a random real time in [0, maxSeconds]
    // (0, the default, is off; a negative or not finite value is refused with an error line).
    // Whatever depends on the real time between frames (worker threads, sockets, the real
    // clock) then differs from run to run; the frames themselves do not change. The pauses are
    // drawn from a generator of their own, never from Random. It stays across Reset.
    static void SetStepJitter(float maxSeconds);
    static float stepJitter();

    // Calls `callback` once per frame at `phase`, in the order of registration. Returns an
    // id (> 0) for RemoveFrameCallback. Callbacks may add or remove callbacks.
    static int AddFrameCallback(FramePhase phase, FrameCallback callback);
    static bool RemoveFrameCallback(int id);

    // Number of live engine objects (scene objects and components).
    static int liveObjectCount();

    // The routine runner sits above the engine; a behaviour it runs routines for is watched,
    // and the listener hears at once (inside SetActive, before anything else can switch the
    // object back on) when that behaviour's object stops being active in the hierarchy, so its
    // routines end there as the engine's own do. Disabling the behaviour alone is not told.
    // One listener; it stays across Reset.
    using DeactivationListener = void (*)(MonoBehaviour* behaviour);
    static void SetDeactivationListener(DeactivationListener listener);
    static void WatchDeactivation(MonoBehaviour* behaviour);
};

} // namespace vor::engine
