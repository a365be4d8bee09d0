/*
 * Keeps the loaded scenes and carries out loads and unloads, either at once or from a queue that
 * ProcessSceneOps works off. All of it shares the state behind S(): loaded and retired scenes, the
 * registry of builders, the queue and the callback lists. Public calls check their arguments, then
 * reach LoadNow or UnloadNow directly, or push a SceneOp while scenes must not change. LoadNow
 * adds the new scene, unloads the old ones for a single load, runs the builder with waking
 * suspended, wakes the result and then notifies. A Scene carries a handle, which each query looks
 * up again.
 */
#include "platform/engine/core/SceneManager.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "platform/engine/core/EngineState.h"
#include "platform/log/Log.h"

namespace vor::engine {

namespace detail {

// The steady clock never runs backwards, but its zero point is arbitrary, so only the difference
// between two readings means anything. InitState stores a first reading in realOrigin.
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void InitState(State& s) {
    s.realClock = SteadySeconds;
    s.realOrigin = SteadySeconds();
    InitPaths(s);
    auto first = std::make_unique<SceneData>();
    first->handle = s.nextSceneHandle++;
    first->name = "Untitled";
    // The handle is read before the push below, which leaves first null.
    s.activeScene = first->handle;
    s.scenes.push_back(std::move(first));
    uint32_t seed = 0;
    // Each word derives from the one before in unsigned arithmetic that wraps at 2^32. Seed 0
    // gives s0 = 0, s1 = 1 and s2 = 1812433254; the added 1 keeps the state from being all zeros.
    s.random.s0 = seed;
    s.random.s1 = s.random.s0 * 1812433253u + 1u;
    s.random.s2 = s.random.s1 * 1812433253u + 1u;
    s.random.s3 = s.random.s2 * 1812433253u + 1u;
}

void DestroyAllScenes() {
    auto& s = S();
    std::vector<std::unique_ptr<SceneData>> doomed;
    // The scenes leave the state before any object dies, so code run by a destructor no longer
    // finds them by handle. The DontDestroyOnLoad scene is appended last, so its objects outlive
    // those of ordinary scenes.
    doomed.swap(s.scenes);
    if (s.dontDestroy) {
        doomed.push_back(std::move(s.dontDestroy));
    }
    for (auto& scene : doomed) {
        // Each root leaves the list before it is destroyed, so the list never holds a
        // half-destroyed object. Testing empty() on every pass also picks up roots added
        // meanwhile.
        while (!scene->roots.empty()) {
            std::unique_ptr<GameObject> go = std::move(scene->roots.back());
            scene->roots.pop_back();
            go.reset();
        }
    }
    s.retired.clear();
}

// Also finds the DontDestroyOnLoad scene, which is not in s.scenes. Callers that must refuse that
// scene compare the result with s.dontDestroy.
SceneData* FindLoadedScene(int handle) {
    auto& s = S();
    for (auto& scene : s.scenes) {
        if (scene->handle == handle) {
            return scene.get();
        }
    }
    if (s.dontDestroy && s.dontDestroy->handle == handle) {
        return s.dontDestroy.get();
    }
    return nullptr;
}

// Unlike FindLoadedScene, this also searches the retired scenes, so a handle still gives its name,
// path and build index after the unload, for example inside a sceneUnloaded callback.
SceneData* FindScene(int handle) {
    if (SceneData* scene = FindLoadedScene(handle)) {
        return scene;
    }
    for (auto& scene : S().retired) {
        if (scene->handle == handle) {
            return scene.get();
        }
    }
    return nullptr;
}

// Made on first use, with a handle from the same counter as other scenes. It stays out of
// s.scenes, so single loads, sceneCount and GetSceneAt pass it by.
SceneData* DontDestroyScene() {
    auto& s = S();
    if (!s.dontDestroy) {
        s.dontDestroy = std::make_unique<SceneData>();
        s.dontDestroy->handle = s.nextSceneHandle++;
        s.dontDestroy->name = "DontDestroyOnLoad";
    }
    return s.dontDestroy.get();
}

// Picks the scene for a new object: the one being built, else the active one, else the first
// loaded, else the DontDestroyOnLoad scene. While scene 2 loads additively beside active scene 1,
// the builder's objects therefore go to 2.
SceneData* CreationScene() {
    auto& s = S();
    if (s.buildingScene) {
        if (SceneData* scene = FindLoadedScene(s.buildingScene)) {
            return scene;
        }
    }
    if (SceneData* scene = FindLoadedScene(s.activeScene)) {
        return scene;
    }
    return s.scenes.empty() ? DontDestroyScene() : s.scenes.front().get();
}

// Suspensions nest by counting. A template instantiated inside a scene builder takes the count
// from 1 to 2 and back to 1, and nothing wakes until the builder's own ResumeWake reaches 0.
void SuspendWake() {
    ++S().wakeSuspended;
}

void ResumeWake() {
    auto& s = S();
    if (--s.wakeSuspended > 0) {
        return;
    }
    // Wake what was built, in the order it was built (parents before their children).
    // The lists trade places with a spare, so that waking what a pool builds allocates nothing.
    std::vector<Ref<GameObject>> built = std::move(s.builtSpare);
    built.clear();
    // After the swap the shared list is empty, so objects built under a new suspension while these
    // wake are collected separately and do not disturb the loop.
    built.swap(s.builtWhileSuspended);
    for (auto& ref : built) {
        // An object destroyed since it was built, perhaps by one that woke earlier, gives null
        // here and is skipped.
        if (GameObject* go = ref.get()) {
            Access::SyncTree(go);
        }
    }
    built.clear();
    // A nested ResumeWake may already have returned a buffer as the spare, so the larger one is
    // kept.
    if (built.capacity() > s.builtSpare.capacity()) {
        s.builtSpare = std::move(built);
    }
}

namespace {

// Marks a load or unload as under way for as long as it lives, on every return path. MustDefer
// reads the depth. While LoadNow wakes its objects wakeSuspended may already be back at 0, and
// this depth is what still defers a LoadScene called from Awake.
struct SceneChange {
    SceneChange() { ++S().sceneChangeDepth; }
    ~SceneChange() { --S().sceneChangeDepth; }
    SceneChange(const SceneChange&) = delete;
    SceneChange& operator=(const SceneChange&) = delete;
};

bool UnloadNow(int handle) {
    auto& s = S();
    SceneData* data = FindLoadedScene(handle);
    if (!data || data == s.dontDestroy.get()) {
        return false;
    }
    SceneChange changing;
    // Destroying an object changes the scene's root list, so the loop works on a copy of weak
    // references. Each is checked again just before its turn: it may have died, moved to another
    // scene or gained a parent because of an earlier destruction.
    std::vector<Ref<GameObject>> roots;
    roots.reserve(data->roots.size());
    for (auto& r : data->roots) {
        roots.emplace_back(r.get());
    }
    for (auto& ref : roots) {
        if (GameObject* go = ref.get(); go && go->scene().handle == handle && !go->transform()->parent()) {
            Access::DestroyGameObjectNow(go);
        }
    }
    // Searched for only now, because code run by the destructions may have created scenes and so
    // moved the elements of s.scenes.
    auto it = std::find_if(s.scenes.begin(), s.scenes.end(), [handle](const auto& p) { return p->handle == handle; });
    if (it == s.scenes.end()) {
        return false;
    }
    std::unique_ptr<SceneData> owned = std::move(*it);
    s.scenes.erase(it);
    // The record is kept in retired with loaded false: IsValid then fails for the handle while
    // name() still answers.
    owned->loaded = false;
    // Objects made during the unload itself go without lifecycle calls.
    ObjectList leftovers;
    leftovers.swap(owned->roots);
    leftovers.clear();
    s.retired.push_back(std::move(owned));
    if (s.activeScene == handle) {
        // The first remaining scene takes over: with scenes 1, 2 and 3 loaded and 1 active,
        // unloading 1 makes 2 active. With none left the handle becomes 0 and no change is
        // announced. The change is announced before sceneUnloaded.
        s.activeScene = s.scenes.empty() ? 0 : s.scenes.front()->handle;
        if (s.activeScene) {
            Notify(s.activeSceneChanged, Scene{handle}, Scene{s.activeScene});
        }
    }
    Notify(s.sceneUnloaded, Scene{handle});
    return true;
}

// Loads a registered scene immediately; callers have already decided that now is a good time. The
// order of the steps matters: the new scene is listed before the old ones go, its objects wake
// after the builder, and callbacks run last, when the scene is complete.
void LoadNow(int registryIndex, LoadSceneMode mode) {
    auto& s = S();
    if (registryIndex < 0 || static_cast<std::size_t>(registryIndex) >= s.registry.size()) {
        return;
    }
    SceneChange changing;
    // Copies: the builder may register scenes.
    std::string name = s.registry[static_cast<std::size_t>(registryIndex)].name;
    SceneManager::SceneBuilder builder = s.registry[static_cast<std::size_t>(registryIndex)].builder;

    auto data = std::make_unique<SceneData>();
    const int handle = s.nextSceneHandle++;
    data->handle = handle;
    data->name = name;
    data->path = "Scenes/" + name;
    data->buildIndex = registryIndex;
    // Remembered now because a single load overwrites activeScene below, and the callback needs
    // both ends of the change.
    const Scene previousActive{s.activeScene};
    s.scenes.push_back(std::move(data));

    const int previousBuilding = s.buildingScene;
    s.buildingScene = handle; // whatever the old scenes make while they go lands here
    if (mode == LoadSceneMode::Single) {
        s.activeScene = handle; // set first, so the unloads below do not pass it around
        // UnloadNow erases from s.scenes, so the handles are gathered first rather than unloading
        // while iterating.
        std::vector<int> old;
        for (auto& scene : s.scenes) {
            if (scene->handle != handle) {
                old.push_back(scene->handle);
            }
        }
        for (int h : old) {
            UnloadNow(h);
        }
    } else if (!FindLoadedScene(s.activeScene)) {
        s.activeScene = handle;
    }

    SuspendWake();
    if (builder) {
        Guarded("SceneManager.LoadScene", nullptr, [&] { builder(Scene{handle}); });
    }
    // Restored before waking, so objects that Awake creates follow the active scene; after an
    // additive load that is usually not the new one. The earlier value is put back, not 0, so an
    // enclosing build keeps its target.
    s.buildingScene = previousBuilding;
    ResumeWake();

    if (mode == LoadSceneMode::Single) {
        s.levelLoadTime = s.time;
        Notify(s.activeSceneChanged, previousActive, Scene{handle});
    }
    Notify(s.sceneLoaded, Scene{handle}, mode);
}

void Finish(AsyncOperation& op) {
    SceneAccess::Complete(op);
}

// Linear search giving the build index, or -1. RegisterScene replaces builders in place, so an
// index held by a queued request stays good.
int RegistryIndex(std::string_view name) {
    auto& reg = S().registry;
    for (std::size_t i = 0; i < reg.size(); ++i) {
        if (reg[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

template <class F> bool RemoveFrom(CallbackList<F>& list, int id) {
    auto it = std::find_if(list.entries.begin(), list.entries.end(), [id](const auto& e) { return e.first == id; });
    if (it == list.entries.end()) {
        return false;
    }
    list.entries.erase(it);
    return true;
}

} // namespace

// Runs the queued requests in order. Those without an AsyncOperation come from deferred LoadScene
// and UnloadScene calls and run straight away; asynchronous ones may stay queued over several
// calls.
void ProcessSceneOps() {
    auto& s = S();
    if (s.sceneOps.empty()) {
        return;
    }
    // Requests made while these run wait for the next frame.
    std::vector<SceneOp> ops;
    ops.swap(s.sceneOps);
    std::vector<SceneOp> waiting;
    bool blocked = false; // an earlier load waits for activation; later ones queue behind it
    for (auto& op : ops) {
        if (!op.op) {
            if (op.kind == SceneOp::Kind::Load) {
                LoadNow(op.registryIndex, op.mode);
            } else {
                UnloadNow(op.sceneHandle);
            }
            continue;
        }
        if (op.kind == SceneOp::Kind::Unload) {
            // An unload requested after a load that is ready but held back waits with it, so the
            // two take effect in request order.
            if (blocked) {
                waiting.push_back(std::move(op));
            } else {
                UnloadNow(op.sceneHandle);
                Finish(*op.op);
            }
            continue;
        }
        // With asyncLoadFrames at 3, progress reads 0.3, 0.6 and 0.9 on successive passes, and the
        // load may activate on the third. It then stays at 0.9 however long activation is
        // withheld.
        op.frames += 1;
        SceneAccess::SetProgress(
            *op.op, op.frames >= s.asyncLoadFrames ? 0.9f : 0.9f * static_cast<float>(op.frames) / s.asyncLoadFrames);
        if (!blocked && op.frames >= s.asyncLoadFrames && op.op->allowSceneActivation()) {
            LoadNow(op.registryIndex, op.mode);
            Finish(*op.op);
        } else {
            // Only a load that has used up its frames blocks those behind it; one still counting
            // does not.
            blocked = blocked || op.frames >= s.asyncLoadFrames;
            waiting.push_back(std::move(op));
        }
    }
    // Requests pushed during this pass go behind the older ones still waiting, which keeps request
    // order.
    for (auto& later : s.sceneOps) {
        waiting.push_back(std::move(later));
    }
    s.sceneOps = std::move(waiting);
}

} // namespace detail

using detail::S;

// A retired scene is still found, but its loaded flag is false, so an unloaded handle is not
// valid.
bool Scene::IsValid() const {
    const detail::SceneData* d = detail::FindScene(handle);
    return d && d->loaded;
}

bool Scene::isLoaded() const {
    return IsValid();
}

// The reference points into the scene record, which outlives the unload, or to a static empty
// string for an unknown handle.
const std::string& Scene::name() const {
    static const std::string empty;
    const detail::SceneData* d = detail::FindScene(handle);
    return d ? d->name : empty;
}

const std::string& Scene::path() const {
    static const std::string empty;
    const detail::SceneData* d = detail::FindScene(handle);
    return d ? d->path : empty;
}

int Scene::buildIndex() const {
    const detail::SceneData* d = detail::FindScene(handle);
    return d ? d->buildIndex : -1;
}

int Scene::rootCount() const {
    const detail::SceneData* d = detail::FindLoadedScene(handle);
    return d ? static_cast<int>(d->roots.size()) : 0;
}

// A snapshot of pointers that the scene still owns; they do not keep the objects alive.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    if (const detail::SceneData* d = detail::FindLoadedScene(handle)) {
        out.reserve(d->roots.size());
        for (auto& r : d->roots) {
            out.push_back(r.get());
        }
    }
    return out;
}

void AsyncOperation::AddCompleted(std::function<void(AsyncOperation&)> callback) {
    if (!callback) {
        return;
    }
    if (m_isDone) {
        detail::Guarded("AsyncOperation.completed", nullptr, [&] { callback(*this); });
        return;
    }
    m_completed.push_back(std::move(callback));
}

void AsyncOperation::Complete() {
    detail::SceneAccess::Complete(*this);
}

// Sets the done state before the callbacks run, so one that calls AddCompleted has its new
// callback run at once. Moving the list out first means that a second completion finds nothing to
// call again.
void detail::SceneAccess::Complete(AsyncOperation& op) {
    op.m_progress = 1.0f;
    op.m_isDone = true;
    auto callbacks = std::move(op.m_completed);
    op.m_completed.clear();
    for (auto& cb : callbacks) {
        Guarded("AsyncOperation.completed", nullptr, [&] { cb(op); });
    }
}

void SceneManager::RegisterScene(std::string_view name, SceneBuilder builder) {
    auto& reg = S().registry;
    int index = detail::RegistryIndex(name);
    if (index >= 0) {
        // Replaced in place so that the build index does not change.
        reg[static_cast<std::size_t>(index)].builder = std::move(builder);
        return;
    }
    reg.push_back({std::string(name), std::move(builder)});
}

bool SceneManager::IsRegistered(std::string_view name) {
    return detail::RegistryIndex(name) >= 0;
}

namespace {

// Inside a frame, or inside another load or unload (a builder, Awake or OnDestroy asking for
// one), the request waits for the end of the frame so that no scene changes under its feet.
bool MustDefer() {
    auto& s = S();
    // The last test covers a template being instantiated outside any load, when neither of the
    // others holds.
    return s.inFrame || s.sceneChangeDepth > 0 || s.wakeSuspended > 0;
}

void RequestLoad(int index, LoadSceneMode mode) {
    auto& s = S();
    if (MustDefer()) {
        // The null operation marks a request that nobody tracks; ProcessSceneOps runs it without
        // counting frames.
        s.sceneOps.push_back({detail::SceneOp::Kind::Load, index, 0, mode, nullptr, 0});
    } else {
        detail::LoadNow(index, mode);
    }
}

} // namespace

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    int index = detail::RegistryIndex(name);
    if (index < 0) {
        log::ErrorAt("SceneManager.LoadScene", "scene '" + std::string(name) + "' is not registered");
        return;
    }
    RequestLoad(index, mode);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= S().registry.size()) {
        log::ErrorAt("SceneManager.LoadScene", "no scene with build index " + std::to_string(buildIndex));
        return;
    }
    RequestLoad(buildIndex, mode);
}

// Always queued, even outside a frame. The queue shares ownership of the operation, so dropping
// the returned pointer does not cancel the load.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    int index = detail::RegistryIndex(name);
    if (index < 0) {
        log::ErrorAt("SceneManager.LoadSceneAsync", "scene '" + std::string(name) + "' is not registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    S().sceneOps.push_back({detail::SceneOp::Kind::Load, index, 0, mode, op, 0});
    return op;
}

namespace {

bool CheckUnload(const char* where, Scene scene) {
    auto& s = S();
    detail::SceneData* d = detail::FindLoadedScene(scene.handle);
    if (!d || d == s.dontDestroy.get()) {
        log::ErrorAt(where, "the scene is not loaded");
        return false;
    }
    // Counts ordinary scenes only, so the DontDestroyOnLoad scene does not make up for the last
    // one. Single loads call UnloadNow directly and are not bound by this.
    if (s.scenes.size() <= 1) {
        log::ErrorAt(where, "the last loaded scene cannot be unloaded");
        return false;
    }
    return true;
}

} // namespace

bool SceneManager::UnloadScene(std::string_view name) {
    return UnloadScene(GetSceneByName(name));
}

bool SceneManager::UnloadScene(Scene scene) {
    if (!CheckUnload("SceneManager.UnloadScene", scene)) {
        return false;
    }
    auto& s = S();
    if (MustDefer()) {
        s.sceneOps.push_back({detail::SceneOp::Kind::Unload, -1, scene.handle, LoadSceneMode::Single, nullptr, 0});
        // True here means that the unload is queued; the scene stays loaded until ProcessSceneOps
        // reaches it.
        return true;
    }
    return detail::UnloadNow(scene.handle);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    Scene scene = GetSceneByName(name);
    if (!CheckUnload("SceneManager.UnloadSceneAsync", scene)) {
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    S().sceneOps.push_back({detail::SceneOp::Kind::Unload, -1, scene.handle, LoadSceneMode::Single, op, 0});
    return op;
}

// Takes effect at once, even during a frame. The new scene does not become active and no callback
// runs.
Scene SceneManager::CreateScene(std::string_view name) {
    auto& s = S();
    if (name.empty() || GetSceneByName(name).handle != 0) {
        log::ErrorAt("SceneManager.CreateScene", "a loaded scene is already named '" + std::string(name) + "'");
        return {};
    }
    auto data = std::make_unique<detail::SceneData>();
    data->handle = s.nextSceneHandle++;
    data->name = name;
    Scene scene{data->handle};
    s.scenes.push_back(std::move(data));
    return scene;
}

Scene SceneManager::GetActiveScene() {
    return Scene{S().activeScene};
}

bool SceneManager::SetActiveScene(Scene scene) {
    auto& s = S();
    detail::SceneData* d = detail::FindLoadedScene(scene.handle);
    if (!d || d == s.dontDestroy.get()) {
        log::ErrorAt("SceneManager.SetActiveScene", "the scene is not loaded");
        return false;
    }
    // Choosing the scene that is already active succeeds without a notification.
    if (s.activeScene == scene.handle) {
        return true;
    }
    Scene previous{s.activeScene};
    s.activeScene = scene.handle;
    detail::Notify(s.activeSceneChanged, previous, scene);
    return true;
}

// Accepts the name or the path, so "Battle" and "Scenes/Battle" both match. If a scene is loaded
// twice, the earlier load wins; no match gives an empty Scene with handle 0.
Scene SceneManager::GetSceneByName(std::string_view name) {
    for (auto& scene : S().scenes) {
        if (scene->name == name || scene->path == name) {
            return Scene{scene->handle};
        }
    }
    return {};
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
    for (auto& scene : S().scenes) {
        if (scene->buildIndex == buildIndex && buildIndex >= 0) {
            return Scene{scene->handle};
        }
    }
    return {};
}

int SceneManager::sceneCount() {
    return static_cast<int>(S().scenes.size());
}

// Positions shift when an earlier scene unloads, whereas the returned handle keeps naming the same
// scene.
Scene SceneManager::GetSceneAt(int index) {
    auto& scenes = S().scenes;
    if (index < 0 || static_cast<std::size_t>(index) >= scenes.size()) {
        log::ErrorAt("SceneManager.GetSceneAt", "index " + std::to_string(index) + " is out of range");
        return {};
    }
    return Scene{scenes[static_cast<std::size_t>(index)]->handle};
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(S().registry.size());
}

void SceneManager::MoveGameObjectToScene(GameObject* go, Scene scene) {
    if (!go) {
        log::ErrorAt("SceneManager.MoveGameObjectToScene", "go is null");
        return;
    }
    if (go->transform()->parent()) {
        log::ErrorAt("SceneManager.MoveGameObjectToScene", "only root objects can move to another scene");
        return;
    }
    detail::SceneData* d = detail::FindLoadedScene(scene.handle);
    if (!d || d == S().dontDestroy.get()) {
        log::ErrorAt("SceneManager.MoveGameObjectToScene", "the scene is not loaded");
        return;
    }
    if (go->scene().handle == scene.handle) {
        return;
    }
    // Detach takes the object out of its old scene and its result goes straight to AttachRoot. The
    // checks come first so that a refused move leaves the object where it was.
    detail::Access::AttachRoot(detail::Access::Detach(go), d);
}

// Read on each ProcessSceneOps pass, so a change also affects loads already counting. With 1, a
// load is ready on its first pass.
void SceneManager::SetAsyncLoadFrames(int frames) {
    S().asyncLoadFrames = frames < 1 ? 1 : frames;
}

// The three Add methods draw ids from one counter, so an id belongs to a single list and
// RemoveCallback can try each list in turn.
int SceneManager::AddSceneLoaded(std::function<void(Scene, LoadSceneMode)> callback) {
    int id = S().nextCallbackId++;
    S().sceneLoaded.entries.emplace_back(id, std::move(callback));
    return id;
}

int SceneManager::AddSceneUnloaded(std::function<void(Scene)> callback) {
    int id = S().nextCallbackId++;
    S().sceneUnloaded.entries.emplace_back(id, std::move(callback));
    return id;
}

int SceneManager::AddActiveSceneChanged(std::function<void(Scene, Scene)> callback) {
    int id = S().nextCallbackId++;
    S().activeSceneChanged.entries.emplace_back(id, std::move(callback));
    return id;
}

bool SceneManager::RemoveCallback(int id) {
    auto& s = S();
    return detail::RemoveFrom(s.sceneLoaded, id) || detail::RemoveFrom(s.sceneUnloaded, id) ||
           detail::RemoveFrom(s.activeSceneChanged, id);
}

} // namespace vor::engine
