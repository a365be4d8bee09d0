#pragma once
// Manager.SceneManager: the root component of the application, on "CameraRoot" of
// "LoginScene". It runs the start-up after the logo (opening video on a first start, the update
// panel, then the configuration, the window table, the device class and the default panels up
// to the login panel, with a progress broadcast for the update panel), ticks the shared
// services each frame in a fixed order, and after each frame deletes idle hidden windows.
// Main thread, except the window table's parse, which runs on a thread-pool worker.
//
// The navigator's window stack and hidden-window cache, and the window table, are the parts of
// them that the start-up and the idle cleanup use.

#include "core/time/Routine.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/SceneController.h"

namespace vor {
class AssetCache;
} // namespace vor

namespace vor::Manager {

// One entry of the window table "uiConfig.txt".
struct SceneData {
    std::string uiname;
    std::string sceneName;
    bool window = false;
    bool ignorePop = false;
    std::string bgmName;
    bool bgmLoop = false;
    std::string toneName;
    std::string toneLimitUI;
    int removeLevel = 0;
};

class SceneManager : public engine::MonoBehaviour {
public:
    enum class eLoadingState { begin = 0, end = 1, refresh = 2 };
    enum class eGameUpdateState { NormalBegin = 0, NormalEnd = 1, GamingUpdae = 2 };
    static constexpr std::string_view fightsceneName = "FightScene";

    static SceneManager* Instance() { return _Instance.get(); }

    bool IsReloadGame() const { return mIsReloadGame; }
    void SetIsReloadGame(bool value);
    int MachineType() const { return curMachineType; }
    engine::Transform* UITransform();
    void SetUITransform(engine::Transform* value) { m_uiTransform = value; }

    void ForceGC(bool all);
    void OnAssetBundleClear(AssetCache* assetCache);
    void MachineMatch();
    static void LoadSceneSysc(std::string_view name);
    static bool IsInFighting();
    static bool IsInLogin();
    static void ClearWindows() {}
    // The reload tear-down; nothing to tear down before the Lua game has started.
    static void OnClearGame() {}

    // The window table.
    static std::string GetUIConfigPath();
    // Throws on a missing or malformed file (the caller logs).
    static void LoadUIConfig(const std::string& path);
    static std::optional<SceneData> GetUiName(std::string_view value);
    static std::shared_ptr<const std::vector<SceneData>> uilist();

    // The navigator's stack and hidden-window cache.
    struct HiddenWindow {
        engine::Ref<engine::GameObject> window;
        float hideTime = 0.0f; // real time since start-up when it was hidden
    };
    void AddHideWindow(engine::GameObject* window);
    void RemoveHideWindow(std::string_view name);
    // Position counted from the top of the window stack, from 1; 0 when the name is not on it.
    int GetPosFromTop(std::string_view name) const;
    void PushWindow(SceneController* controller) { m_windowStack.emplace_back(controller); }
    const std::vector<HiddenWindow>& hideWindows() const { return m_hideWindows; }
    const std::vector<engine::Ref<SceneController>>& windowStack() const { return m_windowStack; }
    const std::optional<SceneData>& curSceneData() const { return m_curSceneData; }
    void PlayBGMusic(const std::string& name, int channel, bool loop, int volume);
    // The last music asked for (the sound manager plays it).
    const std::string& lastBGMusic() const { return m_lastBGMusic; }

    // The start-up phase the shell is in ("opening video", "update panel", "after-update
    // loading", "login and pre-loading"); empty before the root component is created. Entering
    // one shows one line "phase: <name>".
    static const std::string& CurrentPhase() { return s_phase; }
    static void ResetPhase() { s_phase.clear(); }

    // No new-version notice while the update panel is up.
    static inline bool isAllowUpdate = true;
    // How long the start-up waits for one default panel before it gives up (seconds, frame time).
    static inline float defaultPanelWaitLimit = 10.0f;

    // Fields of the start-up, the broadcast and the cleanup.
    engine::Ref<engine::GameObject> theUpdatePanel;
    engine::Ref<engine::GameObject> messagePanel;
    engine::Ref<engine::GameObject> reconnectPanel;
    engine::Ref<engine::GameObject> loadingPanel;
    float curLoadProgress = 0.0f;
    std::string curLoadTitle;
    bool isShowLoadGame = false;
    float updateInternal = 0.1f;
    float updateInternalTmp = 0.0f;
    int curMachineType = 1;
    bool mIsReloadGame = false;
    int deActiveCount = 6;
    float deActiveDelTime = 5.0f;
    float checkIntervalTime = 10.0f;
    float checkIntervalTimeTmp = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> listDelWin;
    int checkUnloadABCount = 0;
    int limitUnloadABCount = 200;

    // The update-panel handler ("GAME_UPDATE_ACTION").
    void OnGameUpdateAction(eGameUpdateState state);
    // The after-update loading ("GAME_UPDATE_FINISH").
    void OnGameUpdateFinish();
    // The per-frame tick and the after-frame cleanup, as the engine calls them.
    void Tick();
    void IdleCleanup(float deltaTime);

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void CreateInstance();
    void ShowUpdatePanel();
    void SetLoadingInfo(eLoadingState state, std::string title);
    void ProgressTick(float deltaTime);
    static Routine AfterUpdateWait(engine::Ref<SceneManager> self);
    Routine ConfigRoutine();
    Routine DefaultPanelRoutine();
    void PlacePanel(engine::GameObject* panel, const std::string& name);

    static void EnterPhase(std::string_view phase);

    static inline engine::Ref<SceneManager> _Instance;
    static inline std::string s_phase;
    engine::Ref<engine::Transform> m_uiTransform;
    std::vector<HiddenWindow> m_hideWindows;
    std::vector<engine::Ref<SceneController>> m_windowStack;
    std::optional<SceneData> m_curSceneData;
    std::string m_lastBGMusic;
    bool m_subscribed = false;
};

} // namespace vor::Manager
