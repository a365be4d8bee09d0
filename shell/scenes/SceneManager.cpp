/*
 * Takes the shell from start-up to the login page and does its per-frame work. Awake leads,
 * directly or through the opening video, to CreateInstance, which registers the listeners and
 * shows the update panel. The update-finished event then starts a chain of routines:
 * AfterUpdateWait, ConfigRoutine, DefaultPanelRoutine. Meanwhile Update drives progress,
 * coroutines, timers and load callbacks, and LateUpdate deletes windows that stayed hidden too
 * long. Callbacks can arrive after the root is gone, so they hold it by live reference and test it
 * before use.
 */
#include "shell/scenes/SceneManager.h"

#include "battle/rules/FightRuntimes.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "core/events/EventDispatch.h"
#include "core/files/ZtPlayerPrefs.h"
#include "core/time/CoroutineManager.h"
#include "core/time/HostCoroutineManager.h"
#include "core/time/TimeManager.h"
#include "core/time/TimerMgr.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/system/SystemInfo.h"
#include "platform/engine/system/ThreadPool.h"
#include "platform/events/EventBus.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/Localization.h"
#include "platform/ui/ScreenLog.h"
#include "resources/AssetCacheManager.h"
#include "resources/facade/ResourcesManager.h"
#include "resources/pools/PoolManager.h"
#include "shell/host/AppConst.h"
#include "shell/host/HotFixManager.h"
#include "shell/host/LoginBridge.h"
#include "shell/host/Util.h"
#include "shell/loading/LoadingController.h"
#include "shell/scenes/SceneController.h"
#include "shell/scenes/SoundManager.h"
#include "shell/scenes/StartVideoController.h"
#include "ui/localize/LocalizationSimple.h"

namespace vor::Manager {

namespace {
constexpr std::string_view kUpdateFinish = "GAME_UPDATE_FINISH";
constexpr std::string_view kUpdateAction = "GAME_UPDATE_ACTION";
constexpr std::string_view kUpdateProgress = "GAME_UPDATE_PROGRESS";

std::string Localized(std::string_view key) {
    // Without a translation the key itself is shown; the callers below pass readable Chinese text
    // as the key.
    return LocalizationSimple::Get(key).value_or(std::string(key));
}

// Listeners hold the root through a live reference, so a root that went without its
// OnDestroy (an engine reset) is never called; removal matches them by owner.
events::Delegate<AssetCache*> CacheListener(SceneManager* self) {
    return events::Delegate<AssetCache*>::From(self, [root = engine::Ref<SceneManager>(self)](AssetCache* const& c) {
        if (root) {
            root->OnAssetBundleClear(c);
        }
    });
}
events::Delegate<> FinishListener(SceneManager* self) {
    return events::Delegate<>::From(self, [root = engine::Ref<SceneManager>(self)] {
        if (root) {
            root->OnGameUpdateFinish();
        }
    });
}
events::Delegate<SceneManager::eGameUpdateState> ActionListener(SceneManager* self) {
    return events::Delegate<SceneManager::eGameUpdateState>::From(
        self, [root = engine::Ref<SceneManager>(self)](const SceneManager::eGameUpdateState& state) {
            if (root) {
                root->OnGameUpdateAction(state);
            }
        });
}
} // namespace

// --- properties ---------------------------------------------------------------------------

void SceneManager::SetIsReloadGame(bool value) {
    VOR_HOOK(&SceneManager::SetIsReloadGame, this, value);
    mIsReloadGame = value;
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->SetisBreakOff(value);
    }
}

engine::Transform* SceneManager::UITransform() {
    VOR_HOOK(&SceneManager::UITransform, this);
    // Only a root that was found is cached, so a call made before the UI root exists returns null
    // and the next call searches again.
    if (!m_uiTransform) {
        if (engine::GameObject* root = engine::GameObject::Find("CameraRoot/UI Root")) {
            m_uiTransform = root->transform();
        }
    }
    return m_uiTransform.get();
}

// --- start-up -----------------------------------------------------------------------------

void SceneManager::Awake() {
    VOR_HOOK(&SceneManager::Awake, this);
    log::Info(" 当前设备ID " + engine::SystemInfo::deviceUniqueIdentifier());
    engine::Physics::SetautoSyncTransforms(false);
    // Stays false until ConfigRoutine has loaded the window table and run MachineMatch.
    ResourcesManager::Instance().isInitConfig = false;
    if (ZtPlayerPrefs::GetInt(AppConst::VedioFlag, 0, false) != 0) {
        CreateInstance();
        return;
    }
    // Stored before the video starts, so the flag does not depend on the video reaching its end.
    // Later starts then go straight to CreateInstance.
    ZtPlayerPrefs::SetInt(AppConst::VedioFlag, 1, false);
    EnterPhase("opening video");
    engine::Ref<SceneManager> self(this);
    StartVideoController::Create(
        [self] {
            if (self) {
                self->CreateInstance();
            }
        },
        "");
}

void SceneManager::CreateInstance() {
    VOR_HOOK(&SceneManager::CreateInstance, this);
    // This test has to come before any subscription: a second copy leaves with m_subscribed still
    // false, so its OnDestroy returns early and does not touch the listeners of the registered
    // instance.
    if (_Instance) {
        engine::Object::Destroy(gameObject()); // a second copy of the root removes itself
        return;
    }
    _Instance = this;
    LoadClientSetting();
    Subscribe();
    // Refused (and logged by the dispatcher) when the name carries another signature.
    m_cacheListening = EventDispatch::Instance().AddEvent<AssetCache*>(AssetCacheManager::_EVENT_CACHEDESTROY_END,
                                                                       CacheListener(this));
    auto& bus = events::EventBus::Instance();
    bus.AddListener(kUpdateFinish, FinishListener(this));
    bus.AddListener(kUpdateAction, ActionListener(this));
    m_subscribed = true;
    OnGameUpdateAction(eGameUpdateState::NormalBegin);
    LoginBridge::InitSDKTools();
}

void SceneManager::OnDestroy() {
    VOR_HOOK(&SceneManager::OnDestroy, this);
    if (!m_subscribed) {
        return; // only the registered instance subscribed
    }
    if (m_cacheListening) {
        // RemoveEvent's answer is inverted: a successful removal clears the flag, a refused one
        // leaves it set.
        m_cacheListening = !EventDispatch::Instance().RemoveEvent<AssetCache*>(
            AssetCacheManager::_EVENT_CACHEDESTROY_END, CacheListener(this));
    }
    auto& bus = events::EventBus::Instance();
    bus.RemoveListener(kUpdateFinish, FinishListener(this));
    bus.RemoveListener(kUpdateAction, ActionListener(this));
    Unsubscribe();
    m_subscribed = false;
}

void SceneManager::OnGameUpdateAction(eGameUpdateState state) {
    VOR_HOOK(&SceneManager::OnGameUpdateAction, this, state);
    // Loading is held to 2 at a time while the start-up update panel is up and raised to 5 once
    // the login page has loaded. GamingUpdae changes neither that count nor the reload flag, so a
    // reload flag set earlier still steers AfterUpdateWait.
    switch (state) {
    case eGameUpdateState::NormalBegin:
        ResourcesManager::Instance().SetMaxLoadCount(2);
        SetIsReloadGame(false);
        ShowUpdatePanel();
        break;
    case eGameUpdateState::NormalEnd:
        ResourcesManager::Instance().SetMaxLoadCount(5);
        SetIsReloadGame(false);
        if (theUpdatePanel) {
            engine::Object::Destroy(theUpdatePanel.get());
        }
        theUpdatePanel.reset();
        break;
    case eGameUpdateState::GamingUpdae:
        ShowUpdatePanel();
        break;
    }
}

void SceneManager::EnterPhase(std::string_view phase) {
    VOR_HOOK(&SceneManager::EnterPhase, phase);
    // Entering the current phase again writes nothing, so the screen log gets one line per change
    // of phase.
    if (s_phase != phase) {
        s_phase = phase;
        ui::ScreenLog::Write("phase: " + s_phase);
    }
}

void SceneManager::ShowUpdatePanel() {
    VOR_HOOK(&SceneManager::ShowUpdatePanel, this);
    EnterPhase("update panel");
    const engine::Template* original = engine::Resources::LoadTemplate("Prefabs/GameUpdate");
    // Checked before the old panel is destroyed, so a template that cannot be loaded leaves the
    // panel on screen alone.
    VOR_FAIL_COND(original == nullptr, "no template \"Prefabs/GameUpdate\"");
    if (theUpdatePanel) {
        engine::Object::Destroy(theUpdatePanel.get());
    }
    engine::GameObject* panel = engine::Object::Instantiate(*original, UITransform());
    panel->transform()->SetLocalPosition(engine::Vector3{});
    panel->transform()->SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
    panel->SetName("GameUpdate");
    panel->SetActive(true);
    theUpdatePanel = panel;
    isAllowUpdate = false;
}

void SceneManager::SetLoadingInfo(eLoadingState state, std::string title) {
    VOR_HOOK(&SceneManager::SetLoadingInfo, this, state, title);
    // Both begin and end keep the progress broadcasts running, from 0 and at 1; refresh stops
    // them. Any other state returns before the title is replaced.
    switch (state) {
    case eLoadingState::begin:
        curLoadProgress = 0.0f;
        isShowLoadGame = true;
        break;
    case eLoadingState::end:
        curLoadProgress = 1.0f;
        isShowLoadGame = true;
        break;
    case eLoadingState::refresh:
        curLoadProgress = 0.0f;
        isShowLoadGame = false;
        break;
    default:
        return;
    }
    curLoadTitle = std::move(title);
}

void SceneManager::OnGameUpdateFinish() {
    VOR_HOOK(&SceneManager::OnGameUpdateFinish, this);
    EnterPhase("after-update loading");
    HotFixManager::Instance().InitOrReLoad();
    SetLoadingInfo(eLoadingState::begin, Localized("正在加载游戏配置"));
    CoroutineManager::Instance().StartCoroutine(AfterUpdateWait(engine::Ref<SceneManager>(this)));
}

// Works through `self` alone and tests it after the waits, because the shared CoroutineManager may
// resume this routine when the root no longer exists.
Routine SceneManager::AfterUpdateWait(engine::Ref<SceneManager> self) {
    co_yield WaitForEndOfFrame{};
    co_yield WaitForEndOfFrame{};
    if (!self) {
        co_return;
    }
    // A reload skips LoadConfigs and goes straight to reading the window table again.
    if (self->IsReloadGame()) {
        HostCoroutineManager::StartCoroutine(self.get(), self->ConfigRoutine());
        co_return;
    }
    // The bool handed to the callback is ignored: ConfigRoutine starts whichever value arrives.
    ResourcesManager::Instance().LoadConfigs([self](bool) {
        if (self) {
            HostCoroutineManager::StartCoroutine(self.get(), self->ConfigRoutine());
        }
    });
    // A façade without an asset loader never answers: go straight on.
    if (ResourcesManager::Instance().assetLoader == nullptr) {
        HostCoroutineManager::StartCoroutine(self.get(), self->ConfigRoutine());
    }
}

Routine SceneManager::ConfigRoutine() {
    SetLoadingInfo(eLoadingState::begin, Localized("正在玩命加载游戏"));
    // Owned by both the routine and the work item, so the worker can still store its result if the
    // routine is dropped while waiting.
    auto finished = std::make_shared<std::atomic<bool>>(false);
    // The path is computed here, on the calling thread, and the lambda does not capture `this`, so
    // the worker never touches the root object.
    engine::ThreadPool::QueueUserWorkItem([path = GetUIConfigPath(), finished] {
        // Without the catch, an exception from the load would skip the store below and the routine
        // would wait for ever. After a caught one start-up goes on, with the error logged.
        try {
            LoadUIConfig(path);
        } catch (const std::exception& e) {
            log::ErrorAt("SceneManager.LoadUIConfig", e.what());
        }
        finished->store(true, std::memory_order_release); // after the table is published
    });
    // The acquire pairs with the worker's release: once true is read, the table published before
    // it is visible here. Yielding between reads keeps the frames running.
    while (!finished->load(std::memory_order_acquire)) {
        co_yield nullptr;
    }
    co_yield WaitForEndOfFrame{};
    MachineMatch();
    ResourcesManager::Instance().isInitConfig = true;
    co_yield WaitForEndOfFrame{};
    auto shadersDone = std::make_shared<bool>(false);
    // A refused request is treated as done, since its callback cannot be counted on to end the
    // wait below. An accepted one may call back before or after this call returns; the shared flag
    // serves both cases.
    const bool asked = ResourcesManager::Instance().PreLoadAndBuildAssetBundleShadersAsync(
        "ArtResources/@Shaders/@Custom/Unlit - Transparent Colored Gray.shader", [shadersDone] { *shadersDone = true; },
        0);
    if (!asked) {
        *shadersDone = true;
    }
    while (!*shadersDone) {
        co_yield nullptr;
    }
    SetLoadingInfo(eLoadingState::begin, Localized("正在初始化登录环境"));
    HostCoroutineManager::StartCoroutine(this, DefaultPanelRoutine());
}

void SceneManager::PlacePanel(engine::GameObject* panel, const std::string& name) {
    VOR_HOOK(&SceneManager::PlacePanel, this, panel, name);
    // With false the panel keeps its local placement and takes its position relative to the UI
    // root, instead of holding its world position.
    panel->transform()->SetParent(UITransform(), false);
    panel->transform()->SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
    // The object name doubles as the key into the window table: IdleCleanup passes it to
    // GetUiName, so it has to equal the entry's uiname.
    panel->SetName(name);
}

// Loads the default panels strictly one after another, ending with the login page. A panel that
// does not arrive in time ends the routine, so none of those after it are requested. A run after a
// reload first removes the message and reconnect panels of the run before.
Routine SceneManager::DefaultPanelRoutine() {
    struct Panel {
        const char* name;
        const char* failure;
    };
    // State of one load: 0 waiting, 1 loaded. Shared, as the callback may outlive the routine.
    auto load = [this](const Panel& panel, std::function<void(engine::GameObject*)> onLoaded) {
        auto state = std::make_shared<int>(0);
        engine::Ref<SceneManager> self(this);
        ResourcesManager::Instance().LoadUI(
            panel.name, true, [self, state, panel, onLoaded = std::move(onLoaded)](engine::GameObject* go) {
                // This test also protects the plain `this` captured by the onLoaded callbacks,
                // which run only after it has passed.
                if (!self) {
                    return;
                }
                if (go == nullptr) {
                    // The state stays 0, so the waiting routine runs on to its time limit, logs
                    // the same failure once more and ends.
                    log::Error(panel.failure);
                    return;
                }
                self->PlacePanel(go, panel.name);
                // Runs before the state becomes 1, so when the routine moves on, the panel is
                // already stored and set up.
                onLoaded(go);
                *state = 1;
            });
        return state;
    };
    // Answers whether there was a panel to remove, so that a first run does not spend a frame
    // waiting for a deletion.
    auto removeOld = [this](engine::Ref<engine::GameObject>& old) {
        if (!old) {
            return false;
        }
        old->SetActive(false);
        ResourcesManager::Instance().DeleteUI(old.get());
        old.reset();
        return true;
    };

// A macro, because co_yield and co_return must stand in the routine's own body; inside a lambda
// they would suspend or end the lambda instead. The state is tested before the first yield, so a
// load that answers at once costs no frame. The wait adds up deltaTime, not the unscaled time.
#define VOR_WAIT_PANEL(state, panel)                                                                                   \
    for (float waited = 0.0f; *(state) == 0; waited += engine::Time::deltaTime()) {                                    \
        if (waited >= defaultPanelWaitLimit) {                                                                         \
            log::Error((panel).failure);                                                                               \
            co_return;                                                                                                 \
        }                                                                                                              \
        co_yield nullptr;                                                                                              \
    }

    if (removeOld(messagePanel)) {
        co_yield WaitForEndOfFrame{};
    }
    // A language that is already set is kept, so a reload does not fall back to the default one.
    if (ui::Localization::language().empty()) {
        ui::Localization::LoadDictionary(LocalizationSimple::DefaultLanguage);
    }

    static constexpr Panel kPanel{"Panel", "加载Panel界面出错！对象加载出来为null"};
    auto state = load(kPanel, [this](engine::GameObject* go) {
        go->SetActive(true);
        messagePanel = go;
    });
    VOR_WAIT_PANEL(state, kPanel);

    // Built straight from a template, so there is nothing to wait for, and kept across reloads. If
    // the template is absent the routine carries on without it, unlike for the panels.
    if (!loadingController) {
        if (const engine::Template* t = engine::Resources::LoadTemplate("Prefabs/ui1020p_Loading")) {
            engine::GameObject* go = engine::Object::Instantiate(*t, UITransform());
            go->transform()->SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
            go->SetName("ui1020p_Loading");
            go->SetActive(false);
            loadingController = go->GetComponent<LoadingController>();
        }
    }
    co_yield WaitForEndOfFrame{};

    if (removeOld(reconnectPanel)) {
        co_yield WaitForEndOfFrame{};
    }
    static constexpr Panel kReconnect{"ReconnectPanel", "加载ReconnectPanel界面出错！对象加载出来为null"};
    // Each load makes its own state, so a late answer to an earlier request cannot mark this one
    // as loaded.
    state = load(kReconnect, [this](engine::GameObject* go) {
        go->SetActive(true);
        reconnectPanel = go;
    });
    VOR_WAIT_PANEL(state, kReconnect);

    static constexpr Panel kWindow{"WindowPanel", "加载WindowPanel界面出错！对象加载出来为null"};
    state = load(kWindow, [this](engine::GameObject* go) { AddHideWindow(go); });
    VOR_WAIT_PANEL(state, kWindow);

    static constexpr Panel kTaskGuide{"TaskGuidePanel", "加载TaskGuidePanel界面出错！对象加载出来为null"};
    state = load(kTaskGuide, [this](engine::GameObject* go) { AddHideWindow(go); });
    VOR_WAIT_PANEL(state, kTaskGuide);

    static constexpr Panel kLogin{"GameLoginPanel", "加载登陆界面出错！对象加载出来为null"};
    state = load(kLogin, [this](engine::GameObject* go) {
        // Stops the progress broadcasts, since refresh clears isShowLoadGame.
        SetLoadingInfo(eLoadingState::refresh, "");
        go->SetActive(true);
        if (auto* controller = go->GetComponent<SceneController>()) {
            PushWindow(controller);
        }
        RemoveHideWindow("GameLoginPanel");
        // The update panel is destroyed only here, after the login page has been activated, so it
        // stays up while the other panels load.
        OnGameUpdateAction(eGameUpdateState::NormalEnd);
        EnterPhase("login and pre-loading");
        // Without an entry, currentSceneData is empty and no music starts, but IsInLogin still
        // answers true because it counts an empty entry as the login page.
        currentSceneData = GetUiName("GameLoginPanel");
        if (currentSceneData) {
            PlayBGMusic(currentSceneData->bgmName, 6, currentSceneData->bgmLoop, 1);
        } else {
            log::ErrorAt("SceneManager.DefaultPanelRoutine", "the window table has no entry \"GameLoginPanel\"");
        }
    });
    VOR_WAIT_PANEL(state, kLogin);
#undef VOR_WAIT_PANEL
}

// --- per frame ----------------------------------------------------------------------------

void SceneManager::Update() {
    VOR_HOOK(&SceneManager::Update, this);
    Tick();
}

void SceneManager::LateUpdate() {
    VOR_HOOK(&SceneManager::LateUpdate, this);
    IdleCleanup(engine::Time::deltaTime());
}

void SceneManager::Tick() {
    VOR_HOOK(&SceneManager::Tick, this);
    if (isShowLoadGame) {
        ProgressTick(engine::Time::deltaTime());
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        OnBackKey();
    }
    CoroutineManager::Instance().Update();
    // The two calls take different clocks: the first follows the engine's time scale, the second
    // keeps running when that scale is 0.
    TimerMgr::Instance().ScaleTick(engine::Time::deltaTime());
    TimerMgr::Instance().UnScaleTick(engine::Time::unscaledDeltaTime());
    ResourcesManager::Instance().LoadedCB();
    TimeManager::Instance().Update();
}

void SceneManager::ProgressTick(float deltaTime) {
    VOR_HOOK(&SceneManager::ProgressTick, this, deltaTime);
    updateInternalTmp += deltaTime;
    // With an interval of 0.1 and a frame of 0.25, this frame ticks once and keeps 0.15, so the
    // next frame ticks again whatever its length.
    if (updateInternalTmp < updateInternal) {
        return;
    }
    updateInternalTmp -= updateInternal; // one tick per frame; the rest carries over
    // The automatic steps stop just below 1, at about 0.99; the full value comes from
    // SetLoadingInfo with eLoadingState::end. The broadcast goes on after that, so a changed title
    // still reaches the listeners.
    if (curLoadProgress <= 0.98f) {
        curLoadProgress += 0.01f;
    }
    events::EventBus::Instance().Broadcast(kUpdateProgress, true, curLoadTitle, curLoadProgress);
}

void SceneManager::IdleCleanup(float deltaTime) {
    VOR_HOOK(&SceneManager::IdleCleanup, this, deltaTime);
    checkIntervalTimeTmp += deltaTime;
    if (checkIntervalTimeTmp < checkIntervalTime) {
        return;
    }
    // Set to zero instead of reduced by the interval: after a long frame one pass is enough, and
    // there is nothing to catch up on.
    checkIntervalTimeTmp = 0.0f;
    // The threshold comes from MachineMatch. At a threshold of 5, four hidden windows are left
    // alone however old they are, and the memory clean-up at the end is skipped too.
    if (static_cast<int>(listDeActiveWin.size()) < deActiveCount) {
        return;
    }
    const float now = engine::Time::realtimeSinceStartup();
    // Candidates are gathered first and deleted in a second loop, because RemoveHideWindow may
    // change the list being walked here. Age is measured in real time, so a paused game still ages
    // its hidden windows. A window whose name has no table entry is not deleted by this pass.
    for (const auto& hidden : listDeActiveWin) {
        engine::GameObject* go = hidden.window.get();
        if (go != nullptr && now - hidden.hideTime >= deActiveDelTime && GetUiName(go->name()) &&
            GetPosFromTop(go->name()) == 0) {
            listDelWin.emplace_back(go);
        }
    }
    for (auto& window : listDelWin) {
        // Tested again, as deleting one window may have destroyed another on the list.
        if (window) {
            // Copied before the deletion, because the object may no longer be there to ask for its
            // name afterwards.
            const std::string name = window->name();
            ResourcesManager::Instance().DeleteUI(window.get());
            RemoveHideWindow(name);
        }
    }
    listDelWin.clear();
    // Reached whenever enough windows are hidden, even if none of them was old enough to delete.
    ForceGC(true);
}

// --- memory ----------------------------------------------------------------------------------

void SceneManager::ForceGC(bool all) {
    VOR_HOOK(&SceneManager::ForceGC, this, all);
    // The pools come before the asset cache, so that whatever they let go of can be found unused
    // in the same call.
    if (PoolManager* pools = PoolManager::Instance()) {
        pools->CheckClear(true);
    }
    AssetCacheManager::Instance().ClearUnUsed(false);
    // Reset after the cache has been cleared, so destroy events raised by that clearing do not
    // count towards the next unload in OnAssetBundleClear.
    checkUnloadABCount = 0;
    if (all) {
        Util::ClearMemory();
    } else {
        Util::ClearLuaMemory();
    }
}

void SceneManager::OnAssetBundleClear(AssetCache* assetCache) {
    VOR_HOOK(&SceneManager::OnAssetBundleClear, this, assetCache);
    // With a limit of 3, the first two events only count; the third starts the count again and
    // unloads. The cache passed in is not read.
    if (++checkUnloadABCount >= limitUnloadABCount) {
        checkUnloadABCount = 0;
        ResourcesManager::Instance().UnloadUnUsed();
    }
}

void SceneManager::MachineMatch() {
    VOR_HOOK(&SceneManager::MachineMatch, this);
    const int frequency = engine::SystemInfo::processorFrequency();
    const int count = engine::SystemInfo::processorCount();
    const int memory = engine::SystemInfo::systemMemorySize();
    // One weak value is enough for class 3: a frequency of 3000 with 8 processors and 2000 of
    // memory ends here. A frequency reported as 0 does too.
    if (frequency <= 1600 || memory <= 2500) {
        curMachineType = 3;
        deActiveCount = 3;
        FightRuntimes::MaxLoadQueueCount = 2;
    } else if (count >= 4 && frequency >= 1800 && memory >= 4000) {
        // All three conditions must hold: frequency 1700, 8 processors and memory 6000 give class
        // 2, because 1700 is below 1800. This branch leaves MaxLoadQueueCount at the value it
        // already has.
        curMachineType = 1;
        deActiveCount = 6;
    } else {
        curMachineType = 2;
        deActiveCount = 5;
        FightRuntimes::MaxLoadQueueCount = 3;
    }
}

// --- queries ---------------------------------------------------------------------------------

void SceneManager::LoadSceneSysc(std::string_view name) {
    VOR_HOOK(&SceneManager::LoadSceneSysc, name);
    // Only starts the load; nothing here waits for it or reports its end, so the new scene cannot
    // be relied on when this returns.
    engine::SceneManager::LoadSceneAsync(name, engine::LoadSceneMode::Single);
}

bool SceneManager::IsInFighting() {
    VOR_HOOK(&SceneManager::IsInFighting);
    SceneManager* self = Instance();
    if (self == nullptr || !self->currentSceneData) {
        return false;
    }
    // Either sign is enough: the current window's entry names the fight scene, or the fighter
    // creator holds a battle scene name. Without a current entry the answer is false before the
    // second is looked at.
    return self->currentSceneData->sceneName == fightsceneName ||
           !LuaFighterCreator::Instance().BatttleSceneName.empty();
}

bool SceneManager::IsInLogin() {
    VOR_HOOK(&SceneManager::IsInLogin);
    SceneManager* self = Instance();
    if (self == nullptr) {
        return false;
    }
    // No current entry counts as login, which covers the time before the login page has loaded.
    // With no instance at all the answer is false.
    return !self->currentSceneData || self->currentSceneData->uiname == "GameLoginPanel";
}

} // namespace vor::Manager
