#pragma once
// Internal to platform/engine: the engine's whole mutable state and the lifecycle helpers
// shared by its source files. Not for use outside this folder.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/Engine.h"

namespace vor::engine {
class Collider;
}

namespace vor::engine::detail {

struct SceneData {
    int handle = 0;
    std::string name;
    std::string path;
    int buildIndex = -1;
    bool loaded = true;
    ObjectList roots;
};

struct RegisteredScene {
    std::string name;
    SceneManager::SceneBuilder builder;
};

struct SceneOp {
    enum class Kind { Load, Unload };
    Kind kind = Kind::Load;
    int registryIndex = -1; // loads
    int sceneHandle = 0;    // unloads
    LoadSceneMode mode = LoadSceneMode::Single;
    std::shared_ptr<AsyncOperation> op; // nullptr: a plain deferred call
    int frames = 0;
};

struct FrameCallbackEntry {
    int id = 0;
    FramePhase phase = FramePhase::Routines;
    bool removed = false;
    Engine::FrameCallback fn;
};

struct DelayedDestroy {
    Ref<Object> object;
    double due = 0.0;
};

// The passes with a list of their own; pass n is bit n of a behaviour's passes.
constexpr std::size_t kUpdateList = 0;
constexpr std::size_t kLateUpdateList = 1;
constexpr std::size_t kApplicationQuitList = 2;
constexpr std::size_t kFixedUpdateList = 3;

template <class F> struct CallbackList { std::vector<std::pair<int, F>> entries; };

struct State {
    bool initialised = false;

    // Per pass (Update, LateUpdate, OnApplicationQuit, FixedUpdate), the behaviours that
    // override it, in creation order; holes (nullptr) are squeezed out at the end of a frame.
    std::array<std::vector<MonoBehaviour*>, 4> passes;
    // Beside each list, slot for slot: whether that behaviour runs the pass (started and live),
    // so that a pass skips the many pooled, inactive ones without reading them.
    std::array<std::vector<uint8_t>, 4> passRuns;
    bool behaviourHoles = false;
    uint64_t nextBehaviourOrder = 0;
    std::vector<Ref<MonoBehaviour>> pendingStart;
    std::vector<Ref<MonoBehaviour>> startScratch;
    std::vector<Ref<Object>> destroyQueue;
    std::vector<Ref<Object>> destroyScratch;
    std::vector<DelayedDestroy> delayed;

    // Scenes.
    std::vector<std::unique_ptr<SceneData>> scenes;  // loaded, in load order
    std::vector<std::unique_ptr<SceneData>> retired; // unloaded, kept for their names
    std::unique_ptr<SceneData> dontDestroy;
    int activeScene = 0;
    int buildingScene = 0; // receives new objects while its builder runs
    int nextSceneHandle = 1;
    int wakeSuspended = 0; // > 0: objects are being built and wake afterwards
    std::vector<Ref<GameObject>> builtWhileSuspended;
    std::vector<Ref<GameObject>> builtSpare; // the list woken last, kept for its storage
    std::vector<RegisteredScene> registry;
    std::vector<SceneOp> sceneOps;
    int asyncLoadFrames = 3;
    int sceneChangeDepth = 0; // > 0 while a load or unload runs: new requests wait
    CallbackList<std::function<void(Scene, LoadSceneMode)>> sceneLoaded;
    CallbackList<std::function<void(Scene)>> sceneUnloaded;
    CallbackList<std::function<void(Scene, Scene)>> activeSceneChanged;
    int nextCallbackId = 1;

    // Frame.
    // Boxed so a running callback stays put while others are added; removals are marked
    // and swept after the pass.
    std::vector<std::unique_ptr<FrameCallbackEntry>> frameCallbacks;
    bool frameCallbacksRemoved = false;
    int nextFrameCallbackId = 1;
    bool inFrame = false;

    // Time.
    double time = 0.0;
    double unscaledTime = 0.0;
    double levelLoadTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0.0;   // game time of the last physics step
    bool inFixedStep = false; // deltaTime reads the physics step meanwhile
    int frameCount = 0;
    int captureFramerate = 0;
    std::function<double()> realClock;
    double realOrigin = 0.0;

    // Application.
    Application::Paths paths;
    bool isPlaying = true;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    std::string version = "1.0.0";
    std::string identifier = "com.vorthane.client";
    int targetFrameRate = -1;
    bool runInBackground = false;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    bool quitting = false;
    int exitCode = 0;

    // Screen.
    int screenWidth = 1280;
    int screenHeight = 720;
    float dpi = 160.0f;
    bool safeAreaSet = false;
    Rect safeArea;
    int sleepTimeout = -2; // the system's setting
    bool fullScreen = true;

    // Random.
    Random::State random;
    std::function<uint32_t()> randomSource;
};

State& S();
// What Time::deltaTime answers (the fixed step inside a physics step, else the frame's scaled
// delta), kept beside the state by each writer of those fields: it is read many times a frame.
inline float g_deltaTime = 0.0f;

// Runs a call into system code the way the engine does: an exception that escapes it is
// logged as "<where> : uncaught exception: ..." and the frame goes on.
void LogEscapedException(const char* where, const Object* owner);
template <class F> void Guarded(const char* where, const Object* owner, F&& call) {
    try {
        call();
    } catch (...) {
        LogEscapedException(where, owner);
    }
}

// Seconds of the steady clock (any origin).
double SteadySeconds();

// Lifecycle (Lifecycle.cpp).
struct Access {
    static MonoBehaviour* AsMono(Component* c) { return c ? c->AsMonoBehaviour() : nullptr; }
    static void SetOwner(Component* c, GameObject* go) { c->m_gameObject = go; }
    static bool& Dying(Object* o) { return o->m_dying; }
    static bool& DestroyQueued(Object* o) { return o->m_destroyQueued; }
    static uint64_t& Order(MonoBehaviour* b) { return b->m_order; }
    static bool InPass(const MonoBehaviour* b, std::size_t pass) { return (b->m_passes >> pass) & 1u; }
    static int32_t& PassSlot(MonoBehaviour* b, std::size_t pass) { return b->m_passSlot[pass]; }
    static bool Live(const MonoBehaviour* b) { return b->m_live; }
    // Whether `b` runs its passes: started and live.
    static bool Runs(const MonoBehaviour* b) { return b->m_started && b->m_live; }
    // Writes Runs(b) beside its slots, after a change of either.
    static void NoteRuns(MonoBehaviour* b);
    static bool& DeactivationWatched(MonoBehaviour* b) { return b->m_deactivationWatched; }

    // Awake when not yet woken, then OnEnable when enabled and active.
    static void WakeAndEnable(MonoBehaviour* b);
    static void Disable(MonoBehaviour* b);
    static void RunStart(MonoBehaviour* b);
    static void RunUpdate(MonoBehaviour* b) {
        Guarded("MonoBehaviour.Update", b, [b] { b->Update(); });
    }
    static void RunLateUpdate(MonoBehaviour* b) {
        Guarded("MonoBehaviour.LateUpdate", b, [b] { b->LateUpdate(); });
    }
    static void RunFixedUpdate(MonoBehaviour* b) {
        Guarded("MonoBehaviour.FixedUpdate", b, [b] { b->FixedUpdate(); });
    }
    static void RunApplicationQuit(MonoBehaviour* b) {
        Guarded("MonoBehaviour.OnApplicationQuit", b, [b] { b->OnApplicationQuit(); });
    }

    // Recomputes activeInHierarchy below `go` from its parent.
    static void RefreshActive(GameObject* go);
    // Brings every behaviour below `go` in line with its object's activity (wakes, enables,
    // disables); does nothing while waking is suspended.
    static void SyncTree(GameObject* go);
    // The same for the behaviours of `go` alone.
    static void SyncObject(GameObject* go);

    static void DestroyNow(Object* obj);
    static void DestroyGameObjectNow(GameObject* go);
    static void DestroyComponentNow(Component* c);

    // Ownership moves: takes `go` out of its parent or scene, and puts it under a parent or
    // at the end of a scene's roots (setting the scene of the whole subtree).
    static std::unique_ptr<GameObject> Detach(GameObject* go);
    static void AttachUnder(std::unique_ptr<GameObject> go, GameObject* parent);
    static void AttachRoot(std::unique_ptr<GameObject> go, SceneData* scene);
    static void SetSceneOfTree(GameObject* go, int scene);
    static ObjectList& Siblings(GameObject* go);

    static GameObject* NewGameObject(std::string_view name);
    static ObjectList& Children(GameObject* go) { return go->m_children; }
    static std::uint64_t ComponentsVersion(const GameObject* go) { return go->m_componentsVersion; }
    static ComponentList& Components(GameObject* go) { return go->m_components; }
    static void SetActiveSelf(GameObject* go, bool value) { go->m_activeSelf = value; }
};

void RegisterBehaviour(MonoBehaviour* b);
// Tells the deactivation listener (Engine::SetDeactivationListener) when b is watched.
void NoteDeactivated(MonoBehaviour* b);
void UnregisterBehaviour(MonoBehaviour* b);
// OnApplicationQuit on every live behaviour, in creation order.
void DispatchApplicationQuit();

// One physics step (PhysicsScene.cpp): bodies move, then trigger and collision contacts
// that began or ended since the last step are reported.
void RunPhysicsStep(float step);
void ResetPhysicsScene();
// Every live collider, in creation order.
const std::vector<Collider*>& SceneColliders();

SceneData* FindScene(int handle);
SceneData* FindLoadedScene(int handle);
// The scene that receives a newly created object.
SceneData* CreationScene();
SceneData* DontDestroyScene();

// Building a scene or a template: objects made meanwhile wake when the outermost
// ResumeWake runs, in the order they were made.
void SuspendWake();
void ResumeWake();
struct WakeSuspension {
    WakeSuspension() { SuspendWake(); }
    ~WakeSuspension() { ResumeWake(); }
    WakeSuspension(const WakeSuspension&) = delete;
    WakeSuspension& operator=(const WakeSuspension&) = delete;
};

struct SceneAccess {
    static void SetProgress(AsyncOperation& op, float value) { op.m_progress = value; }
    static void Complete(AsyncOperation& op);
};

// Runs everything queued for the end of the frame (SceneManager.cpp).
void ProcessSceneOps();
// Frees every scene and object without lifecycle calls.
void DestroyAllScenes();
// Fills a fresh state: the first scene, the clocks, the default paths and random seed.
void InitState(State& s);
// The default paths of Application (data root or desktop folders), folders created.
void InitPaths(State& s);

// PlayerPrefs.cpp.
void ResetPlayerPrefs();

template <class F, class... Args> void Notify(CallbackList<F>& list, Args&&... args) {
    // Copy: a callback may add or remove callbacks.
    auto entries = list.entries;
    for (auto& [id, fn] : entries) {
        if (fn) {
            Guarded("SceneManager.Notify", nullptr, [&] { fn(args...); });
        }
    }
}

} // namespace vor::engine::detail
