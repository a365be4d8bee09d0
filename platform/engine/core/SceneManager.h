#pragma once
// The engine's scene manager (not the system's Manager::SceneManager).
//
//     SceneManager::RegisterScene("Battle", [](Scene s) { GameObject::Create("Root"); ... });
//     SceneManager::LoadScene("Battle");                            // single: the old scenes go
//     auto op = SceneManager::LoadSceneAsync("Hud", LoadSceneMode::Additive);
//     op->SetAllowSceneActivation(false);                           // progress holds at 0.9
//
// A scene's builder runs when the scene loads, with that scene receiving every object it
// creates; the objects wake (Awake, OnEnable) after the builder returns, like a loaded scene.
// A single load destroys every object of the loaded scenes except those marked with
// Object::DontDestroyOnLoad. Loads and unloads asked for during a frame (or from inside
// another load or unload) happen at the end of that frame; otherwise they happen at once. An asynchronous load advances
// its progress each frame (see SetAsyncLoadFrames) up to 0.9, where it waits for allowSceneActivation; it activates at
// the end of a frame, in request order.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Scene.h"

namespace vor::engine {

namespace detail {
struct SceneAccess;
}

enum class LoadSceneMode { Single = 0, Additive = 1 };

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    // 0..0.9 while loading, 1 when done.
    float progress() const { return m_progress; }
    bool isDone() const { return m_isDone; }
    bool allowSceneActivation() const { return m_allowSceneActivation; }
    void SetAllowSceneActivation(bool value) { m_allowSceneActivation = value; }
    int priority() const { return m_priority; }
    void SetPriority(int value) { m_priority = value; }
    // Called once when done (at once when already done).
    void AddCompleted(std::function<void(AsyncOperation&)> callback);

protected:
    // For the engine's other requests (bundles, resources, downloads): they advance their
    // own progress and complete the same way a scene load does.
    void SetProgress(float value) { m_progress = value; }
    void Complete();

private:
    float m_progress = 0.0f;
    bool m_isDone = false;
    bool m_allowSceneActivation = true;
    int m_priority = 0;
    std::vector<std::function<void(AsyncOperation&)>> m_completed;
    friend struct detail::SceneAccess;
};

class SceneManager {
public:
    using SceneBuilder = std::function<void(Scene)>;

    // Makes a scene loadable by name; build indices follow registration order from 0.
    // Registering a name again replaces its builder.
    static void RegisterScene(std::string_view name, SceneBuilder builder);
    static bool IsRegistered(std::string_view name);

    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // nullptr (with an error line) for an unknown scene.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // False when the scene is not loaded or is the last loaded scene.
    static bool UnloadScene(std::string_view name);
    static bool UnloadScene(Scene scene);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

    // An empty scene, loaded additively.
    static Scene CreateScene(std::string_view name);
    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    static Scene GetSceneByName(std::string_view name);
    static Scene GetSceneByBuildIndex(int buildIndex);
    // Loaded scenes, in load order (the scene of DontDestroyOnLoad objects not counted).
    static int sceneCount();
    static Scene GetSceneAt(int index);
    static int sceneCountInBuildSettings();
    // Moves a root object (with its children) into another loaded scene.
    static void MoveGameObjectToScene(GameObject* go, Scene scene);

    // Frames an asynchronous load takes to reach 0.9 (at least 1; default 3).
    static void SetAsyncLoadFrames(int frames);

    // Notifications; each Add returns an id for Remove.
    static int AddSceneLoaded(std::function<void(Scene, LoadSceneMode)> callback);
    static int AddSceneUnloaded(std::function<void(Scene)> callback);
    static int AddActiveSceneChanged(std::function<void(Scene, Scene)> callback);
    static bool RemoveCallback(int id);
};

} // namespace vor::engine
