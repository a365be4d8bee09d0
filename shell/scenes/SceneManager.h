#pragma once
// Manager.SceneManager: the root component of the application, on "CameraRoot" of
// "LoginScene". It runs the start-up after the logo (opening video on a first start, the update
// panel, then the configuration, the window table, the device class and the default panels up
// to the login panel, with a progress broadcast for the update panel), ticks the shared
// services each frame in a fixed order, and after each frame deletes idle hidden windows.
// Main thread, except the window table's parse, which runs on a thread-pool worker.
//
// The window table and the navigator (window stack, hidden-window cache, scene changes behind
// the loading screen, music and voice cues per window) live in SceneManagerWindows.cpp and
// SceneManagerNavigator.cpp. Every window change is a routine of this component; the busy flag
// lets one run at a time, and direct closes and queries do not wait for it.

#include "core/time/Routine.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/host/GStatus.h"
#include "shell/host/SDKModels.h"
#include "shell/scenes/SceneController.h"
#include "shell/scenes/SceneList.h"

namespace vor {
class AssetCache;
class LoadingController;
} // namespace vor

namespace vor::Manager {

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
    // The application lifecycle and the reload (SceneManagerLifecycle.cpp).
    using GameStatus = vor::GStatus;
    static vor::GStatus GetGStatus() { return CurrentGStatus(); }
    static void SetGStatus(vor::GStatus value) { CurrentGStatus() = value; }
    static bool GetIsFromHomeOut() { return IsFromHomeOut(); }
    static void SetIsFromHomeOut(bool value) { IsFromHomeOut() = value; }
    // The back key: the exit confirmation box, or the SDK's own exit.
    void OnBackKey();
    void OnApplicationPauseCall(bool pause);
    void OnApplicationFocusCall(bool hasFocus);
    // "SDK_LOGOUT_EVENT"; `model` may be null.
    void OnLogout(const LogoutModel* model);
    void ShowNewVersion();
    static void ReLoadGame();
    // The reload's second step, 0.3 s after ReLoadGame.
    void LoadGameUpdatePanelSpecial();
    // The tear-down of the running game before a reload, on the registered root.
    static void OnClearGame();
    static void ClearAllSceneUI();
    void ShowGameBg();
    void DeleteGameBg();
    static void EnterHome();
    static void PreLoadFinish();
    static void ZtSDKBeginSend201();
    void ShowFloatWin(bool isShow);
    bool isShowExit = false;
    engine::Ref<engine::GameObject> theGameBg;
    engine::Ref<engine::GameObject> theNewVersionPanel;
    // The player settings' file.
    static void LoadClientSetting();
    static void OnSaveClientSetting();

    // The window table.
    static std::string GetUIConfigPath();
    // Reads, deciphers (with AppConst.Encry) and parses the file, then publishes the new table
    // whole. False with one error line, the previous table kept, for a missing, unreadable,
    // oversized, malformed or empty file.
    static bool LoadUIConfig(const std::string& path);
    static SceneDataPtr GetUiName(std::string_view value);
    static std::shared_ptr<const SceneList> uilist();
    static void ResetUIList();

    // The navigator.
    enum class SceneChangeType { Add = 0, Replace = 1, Push = 2, Pop = 3, ReplaceScene = 4 };
    struct HiddenWindow {
        engine::Ref<engine::GameObject> window;
        float hideTime = 0.0f; // real time since start-up when it was hidden
    };

    static void Push(const std::string& value, bool InAnimation, bool OutAnimation);
    static void Push(const std::string& value, bool isAnimation);
    static void Replace(const std::string& value, bool InAnimation, bool OutAnimation);
    static void Replace(const std::string& value, bool isAnimation);
    static void Pop(const std::string& value, bool InAnimation, bool OutAnimation);
    static void Pop(const std::string& value, bool isAnimation);
    static void Add(const std::string& value, bool InAnimation);
    static void Add(const std::string& value);
    static void Close(const std::string& value, bool InAnimation, bool OutAnimation, bool isOpenPre);
    static void Close(const std::string& value, bool OutAnimation, bool isOpenPre);
    static void CloseViewWithMid(const std::string& preViewName, const std::string& endViewName);
    static void DeleteUI(const std::string& name, bool isNow);
    static bool IsShowAtTop(std::string_view value);
    static bool IsOpen(std::string_view value);
    static bool IsInUI(std::string_view name, int uiType);
    static int GetUiIndex(std::string_view uiName);
    static bool IsLoading();
    static void Reset();
    static LoadingController* GetLoadingController();
    static void SetAutoLoadMaxPercent(float value);
    static void setPercent(float value);
    static void AddBlockToScene();
    static void RemoveBlockToScene();
    static void PlayBGMusic(const std::string& musicName, float fadeSpeed, bool isLoop, float volume);

    Routine Next(engine::Ref<SceneController> curAni, engine::Ref<engine::Transform> uiTransform, SceneDataPtr ui,
                 bool InAnimation, bool OutAnimation, SceneChangeType sceneChangeType);
    Routine NewNext(engine::Ref<SceneController> curAni, engine::Ref<engine::Transform> uiTransform, SceneDataPtr ui,
                    bool InAnimation, bool OutAnimation, SceneChangeType sceneChangeType);
    Routine OutUI(SceneChangeType sceneChangeType, SceneDataPtr ui, bool OutAnimation,
                  engine::Ref<SceneController> target);
    Routine InUI(engine::Ref<SceneController> ctrl, bool InAnimation, SceneChangeType sceneChangeType);
    void ChangeScene(bool needChangeScene, std::string sceneName, std::function<void()> callback);
    void RemovChangeSceneUI(SceneController* except, SceneChangeType sceneChangeType);

    // The one-shot action run with the object of the next window shown.
    static inline std::function<void(engine::GameObject*)> callBack;

    std::vector<engine::Ref<SceneController>> UIStack;
    std::vector<HiddenWindow> listDeActiveWin; // in the order the windows were put in
    SceneDataPtr currentSceneData;
    SceneDataPtr preSceneData;
    float preToneTime = 0.0f;
    int CurrentDepth = 0;
    std::string mCurScene;
    bool isLoad = false;
    engine::Ref<LoadingController> loadingController;
    float maxPercent = 1.0f;
    WaitForEndOfFrame myWait;

    // Cache and stack primitives.
    void AddHideWindow(engine::GameObject* window);
    void RemoveHideWindow(std::string_view name);
    void RemoveHideWindow(engine::GameObject* window);
    engine::GameObject* FindHideWindow(std::string_view name) const;
    SceneController* FindStackWindow(std::string_view name) const;
    void PushWindow(SceneController* controller);
    // Position counted from the top of the window stack, from 1; 0 when the name is not on it.
    int GetPosFromTop(std::string_view name) const;
    const std::vector<HiddenWindow>& hideWindows() const { return listDeActiveWin; }
    const std::vector<engine::Ref<SceneController>>& windowStack() const { return UIStack; }
    const SceneDataPtr& curSceneData() const { return currentSceneData; }
    // The last music asked for.
    const std::string& lastBGMusic() const { return m_lastBGMusic; }

    // The start-up phase the shell is in ("opening video", "update panel", "after-update
    // loading", "login and pre-loading", "main page"); empty before the root component is
    // created. Entering one shows one line "phase: <name>".
    static const std::string& CurrentPhase() { return s_phase; }
    static void EnterPhase(std::string_view phase);
    static void ResetPhase() { s_phase.clear(); }

    // The new-version notice may show: from entering the main page to the next logout, reload
    // or update panel.
    static inline bool isAllowUpdate = false;
    // How long the start-up waits for one default panel before it gives up (seconds, frame time).
    static inline float defaultPanelWaitLimit = 10.0f;
    // How long a show waits for its window's template (seconds, frame time).
    static inline float windowLoadWaitLimit = 10.0f;

    // Fields of the start-up, the broadcast and the cleanup.
    engine::Ref<engine::GameObject> theUpdatePanel;
    engine::Ref<engine::GameObject> messagePanel;
    engine::Ref<engine::GameObject> reconnectPanel;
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
    void OnApplicationQuit() override;

private:
    void Subscribe();
    void Unsubscribe();
    int m_pauseListener = 0;
    int m_focusListener = 0;
    void CreateInstance();
    void ShowUpdatePanel();
    void SetLoadingInfo(eLoadingState state, std::string title);
    void ProgressTick(float deltaTime);
    static Routine AfterUpdateWait(engine::Ref<SceneManager> self);
    Routine ConfigRoutine();
    Routine DefaultPanelRoutine();
    void PlacePanel(engine::GameObject* panel, const std::string& name);

    // The navigator's own steps.
    Routine ShowWindow(std::string value, bool InAnimation, bool OutAnimation, SceneChangeType type);
    SceneController* SetupWindow(engine::GameObject* go, const SceneData& ui, SceneChangeType type);
    void EndFailedChange(const std::string& name);
    void BeginChange(const SceneData& ui);
    // Runs inside its caller's frame, which holds `changed`.
    Routine SceneStep(bool needChange, std::string sceneName, engine::Ref<SceneController> spare,
                      SceneChangeType spareType, bool& changed);
    Routine EndTransition(engine::Ref<SceneController> ctrl, SceneDataPtr ui, bool InAnimation,
                          SceneChangeType sceneChangeType, bool wasVisible, bool changed);
    bool NeedChangeScene(const SceneData& ui, std::string& sceneName) const;
    void PlayMusicOf(const SceneData& ui);
    void PlayTone(const SceneData& ui);
    void CloseDirect(SceneController* ctrl, int position, bool OutAnimation);
    void Reopen(SceneController* ctrl, bool InAnimation);
    void HideAndCache(SceneController* ctrl);
    // Off the stack, the leave animation played to its end, closed, lowered and cached.
    Routine CloseFully(engine::Ref<SceneController> ctrl, bool OutAnimation);
    static void LoadMusic(const std::string& musicName, bool isAsync, float fadeSpeed, bool isLoop, float volume);

    static inline engine::Ref<SceneManager> _Instance;
    static inline std::string s_phase;
    engine::Ref<engine::Transform> m_uiTransform;
    std::string m_lastBGMusic;
    bool m_subscribed = false;
    bool m_cacheListening = false; // on the asset cache's "OnCacheEndDestroy"
};

} // namespace vor::Manager
