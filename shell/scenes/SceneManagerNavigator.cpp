// Manager.SceneManager: the window navigator. Shows run as routines of the root component;
// each waits for the busy flag, finds or loads its window and starts the transition, which
// closes the old windows for the change type, changes the engine scene behind the loading
// screen when the window needs another one, opens the new window and tells the scripts.
#include "battle/core/GameProxy.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "core/time/HostCoroutineManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/media/AudioClip.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "resources/ResourceMgr.h"
#include "resources/facade/ResourcesManager.h"
#include "shell/host/Util.h"
#include "shell/loading/LoadingController.h"
#include "shell/scenes/SceneController.h"
#include "shell/scenes/SceneManager.h"
#include "shell/scenes/SoundManager.h"
#include "shell/scenes/UISoundManager.h"
#include "ui/notice/MessageManager.h"

#include <cmath>

namespace vor::Manager {

namespace {
// Compared by object name in three places: Push turns it into ReplaceScene while the battle is
// bound, a "SCENE" pop asks for leave when it is the top page, and that pop never picks it as the
// page to return to.
constexpr std::string_view kFightWindow = "ui1007p_Fight";
// A value of the window table's sceneName column, not a scene to load: a Pop leaves windows with
// this entry open and on the stack.
constexpr std::string_view kNoClose = "NoClose";
// Seconds of real time since the last voice cue; see PlayTone.
constexpr float kToneBounce = 5.0f;

using LuaFramework::LuaBehaviour;

const char* TypeName(SceneManager::SceneChangeType type) {
    switch (type) {
    case SceneManager::SceneChangeType::Add:
        return "Add";
    case SceneManager::SceneChangeType::Replace:
        return "Replace";
    case SceneManager::SceneChangeType::Push:
        return "Push";
    case SceneManager::SceneChangeType::Pop:
        return "Pop";
    case SceneManager::SceneChangeType::ReplaceScene:
        return "ReplaceScene";
    }
    return "?";
}

const std::string& NameOf(const SceneController* ctrl) {
    return ctrl->gameObject()->name();
}

// Both the object's own active flag and the component must be on. A window hidden by a Push fails
// this although it is still on the stack.
bool ActiveAndEnabled(const SceneController* ctrl) {
    return ctrl->gameObject()->activeSelf() && ctrl->isActiveAndEnabled();
}

void AutoSleep(const std::string& name) {
    const lua::Value args[] = {lua::Value(name)};
    Util::CallMethod("CtrlManager", "AutoSleep", args);
}

// Used where a window is brought back from behind another one: the page under a popped window, and
// Reopen.
void AutoAwake(const std::string& name, engine::GameObject* go, bool isPop) {
    const lua::Value args[] = {lua::Value(name), LuaBehaviour::ToLua(go), lua::Value(isPop)};
    Util::CallMethod("CtrlManager", "AutoAwake", args);
}

// The longer form used at the end of a transition; `current` is the name of the window being left,
// or empty when there was none.
void AutoAwake(const std::string& name, engine::GameObject* go, bool isPop, const std::string& current) {
    const lua::Value args[] = {lua::Value(name), LuaBehaviour::ToLua(go), lua::Value(isPop), lua::Value(current)};
    Util::CallMethod("CtrlManager", "AutoAwake", args);
}

// Without a MessageManager the text is lost, which is why EndFailedChange also writes it to the
// log.
void Warn(const std::string& text) {
    if (MessageManager* notices = MessageManager::Instance()) {
        notices->ShowWarning(text);
    }
}
} // namespace

// --- choosing the change --------------------------------------------------------------------

void SceneManager::Push(const std::string& value, bool InAnimation, bool OutAnimation) {
    VOR_HOOK_AS(void (*)(const std::string&, bool, bool), &SceneManager::Push, value, InAnimation, OutAnimation);
    SceneManager* self = Instance();
    VOR_FAIL_NULL(self);
    // The fight window goes the scene-first way (NewNext) while the battle proxy is bound: its
    // scene is loaded before its window. Unbound, it is pushed like any other window through Next.
    const SceneChangeType type = value == kFightWindow && GameProxy::Instance().IsBinded()
                                     ? SceneChangeType::ReplaceScene
                                     : SceneChangeType::Push;
    HostCoroutineManager::StartCoroutine(self, self->ShowWindow(value, InAnimation, OutAnimation, type));
}

void SceneManager::Push(const std::string& value, bool isAnimation) {
    VOR_HOOK_AS(void (*)(const std::string&, bool), &SceneManager::Push, value, isAnimation);
    Push(value, isAnimation, isAnimation);
}

void SceneManager::Replace(const std::string& value, bool InAnimation, bool OutAnimation) {
    VOR_HOOK_AS(void (*)(const std::string&, bool, bool), &SceneManager::Replace, value, InAnimation, OutAnimation);
    SceneManager* self = Instance();
    VOR_FAIL_NULL(self);
    HostCoroutineManager::StartCoroutine(self,
                                         self->ShowWindow(value, InAnimation, OutAnimation, SceneChangeType::Replace));
}

void SceneManager::Replace(const std::string& value, bool isAnimation) {
    VOR_HOOK_AS(void (*)(const std::string&, bool), &SceneManager::Replace, value, isAnimation);
    Replace(value, isAnimation, isAnimation);
}

// The value matters only when it is "SCENE", which returns to an earlier page. With any other
// value ShowWindow goes back to the entry directly under the top, whatever name was given.
void SceneManager::Pop(const std::string& value, bool InAnimation, bool OutAnimation) {
    VOR_HOOK_AS(void (*)(const std::string&, bool, bool), &SceneManager::Pop, value, InAnimation, OutAnimation);
    SceneManager* self = Instance();
    VOR_FAIL_NULL(self);
    if (value == "SCENE") {
        bool fightOnTop = false;
        // The topmost page decides, so popups lying over the fight window do not hide it from this
        // test.
        for (auto it = self->UIStack.rbegin(); it != self->UIStack.rend(); ++it) {
            if (*it && (*it)->UIType == 0) {
                fightOnTop = NameOf(it->get()) == kFightWindow;
                break;
            }
        }
        if (IsInFighting() || fightOnTop) {
            GameProxy& battle = GameProxy::Instance();
            // Leaving a battle needs a permission that serves once. If it is not there, the pop is
            // dropped before a routine starts; the next one is refused too until the permission is
            // granted again.
            if (!battle.CanApplyForLeaveFightScene()) {
                return;
            }
            battle.SetCanApplyForLeaveFightScene(false); // the permission is used up
        }
    }
    HostCoroutineManager::StartCoroutine(self,
                                         self->ShowWindow(value, InAnimation, OutAnimation, SceneChangeType::Pop));
}

void SceneManager::Pop(const std::string& value, bool isAnimation) {
    VOR_HOOK_AS(void (*)(const std::string&, bool), &SceneManager::Pop, value, isAnimation);
    Pop(value, isAnimation, isAnimation);
}

void SceneManager::Add(const std::string& value, bool InAnimation) {
    VOR_HOOK_AS(void (*)(const std::string&, bool), &SceneManager::Add, value, InAnimation);
    SceneManager* self = Instance();
    VOR_FAIL_NULL(self);
    // No leave animation is passed, since OutUI closes nothing for Add.
    HostCoroutineManager::StartCoroutine(self, self->ShowWindow(value, InAnimation, false, SceneChangeType::Add));
}

void SceneManager::Add(const std::string& value) {
    VOR_HOOK_AS(void (*)(const std::string&), &SceneManager::Add, value);
    Add(value, true);
}

// --- the ordinary and the scene-first show ------------------------------------------------

Routine SceneManager::ShowWindow(std::string value, bool InAnimation, bool OutAnimation, SceneChangeType type) {
    engine::Ref<SceneController> target;
    SceneDataPtr ui;
    if (type == SceneChangeType::Pop) {
        const int count = static_cast<int>(UIStack.size());
        if (value == "SCENE") {
            // Starts below the top and takes the nearest page that is not the fight window and
            // does not ignore pops. With Main (page), Tip (popup) and Shop (page) on the stack,
            // count is 3: i = 1 is Tip and is passed over, i = 0 is Main and becomes the target.
            for (int i = count - 2; i >= 0; --i) {
                SceneController* ctrl = UIStack[static_cast<size_t>(i)].get();
                if (ctrl != nullptr && ctrl->UIType == 0 && NameOf(ctrl) != kFightWindow && !ctrl->UIIgnorePop) {
                    target = ctrl;
                    break;
                }
            }
        } else if (count >= 2) {
            target = UIStack[static_cast<size_t>(count - 2)];
        }
        // With fewer than two windows, or no fitting page, ui stays null and the check below ends
        // the pop.
        if (target) {
            ui = GetUiName(NameOf(target.get()));
        }
    } else {
        ui = GetUiName(value);
    }
    engine::Transform* root = UITransform();
    // Checked before the mask is shown and the busy flag taken, so giving up here leaves nothing
    // to undo.
    if (root == nullptr || !ui) {
        Warn("UITransform:" + (ui ? ui->uiname : std::string()) + " , " + (root ? root->gameObject()->name() : ""));
        co_return;
    }
    // Filled on the first show from the engine's active scene; afterwards ChangeScene keeps it up
    // to date. NeedChangeScene compares against it.
    if (mCurScene.empty()) {
        mCurScene = engine::SceneManager::GetActiveScene().name();
    }
    // An added window lies over the others, so it gets no mask and loses no frame here. The other
    // types wait at least one frame even when nothing else is running.
    if (type != SceneChangeType::Add) {
        if (loadingController) {
            loadingController->MaskShow(false, false, true);
        }
        co_yield myWait;
    }
    // There is no yield between the last test and setting the flag, so of several routines waiting
    // on the main thread one gets through and the others see the flag set again.
    while (isLoad) {
        co_yield myWait;
    }
    isLoad = true;
    maxPercent = 1.0f;

    const bool sceneFirst = type == SceneChangeType::ReplaceScene;
    // Starts the transition as a routine of its own. ShowWindow can then end while the busy flag
    // stays held for that routine. The lambda is copied into the load callback, so it carries all
    // it needs by value.
    auto start = [this, sceneFirst, ui, InAnimation, OutAnimation, type](engine::Ref<SceneController> ctrl,
                                                                         engine::Ref<engine::Transform> window) {
        HostCoroutineManager::StartCoroutine(this, sceneFirst
                                                       ? NewNext(ctrl, window, ui, InAnimation, OutAnimation, type)
                                                       : Next(ctrl, window, ui, InAnimation, OutAnimation, type));
    };
    if (engine::GameObject* cached = FindHideWindow(ui->uiname)) {
        // Taken out of the cache before the transition starts; otherwise the idle cleanup could
        // delete the window while it is being opened.
        RemoveHideWindow(cached);
        // `target` is set for a Pop alone. For the other types it is empty, and the transition
        // takes the controller from the transform.
        start(target, cached->transform());
    } else if (SceneController* stacked = FindStackWindow(ui->uiname)) {
        start(target, stacked->transform());
    } else if (sceneFirst) {
        // Nothing to hand over yet: NewNext loads the window itself once the scene has changed.
        start(nullptr, nullptr);
    } else {
        // The façade may never answer for a template it cannot find: wait, within a bound.
        enum class Answer { waiting, answered, abandoned };
        // Shared by the callback and the waiting loop, because either may outlive the other.
        auto answer = std::make_shared<Answer>(Answer::waiting);
        engine::Ref<SceneManager> self(this);
        ResourcesManager::Instance().LoadUI(ui->uiname, true, [self, ui, type, start, answer](engine::GameObject* go) {
            // After the time limit the busy flag may already belong to another change, so a late
            // window is destroyed instead of being started.
            if (*answer == Answer::abandoned || !self) {
                if (go != nullptr) {
                    engine::Object::Destroy(go); // too late: the change has ended
                }
                return;
            }
            *answer = Answer::answered;
            // Null both for a failed load and for a template without a controller; SetupWindow has
            // destroyed the object in the second case. Either way the change ends here and
            // releases the flag.
            SceneController* ctrl = go != nullptr ? self->SetupWindow(go, *ui, type) : nullptr;
            if (ctrl == nullptr) {
                self->EndFailedChange(ui->uiname);
                return;
            }
            start(ctrl, go->transform());
        });
        // An answer given inside LoadUI itself ends the loop before its first yield. Otherwise
        // each frame adds its own length: with the default limit of 10 seconds and frames of 0.02
        // s, the change is abandoned after about 500 frames.
        for (float waited = 0.0f; *answer == Answer::waiting; waited += engine::Time::deltaTime()) {
            if (waited >= windowLoadWaitLimit) {
                *answer = Answer::abandoned;
                EndFailedChange(ui->uiname);
                co_return;
            }
            co_yield myWait;
        }
    }
}

// Prepares a newly loaded window; windows from the cache or the stack keep the type they got here.
// UIType is 0 for a page, 1 for a popup and 2 for an added window, and the closing rules all rest
// on it. Takes charge of `go`: without a controller it is destroyed and null returned.
SceneController* SceneManager::SetupWindow(engine::GameObject* go, const SceneData& ui, SceneChangeType type) {
    VOR_HOOK(&SceneManager::SetupWindow, this, go, ui, type);
    go->transform()->SetParent(UITransform(), false);
    go->transform()->SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
    go->SetName(ui.uiname);
    SceneController* ctrl = go->GetComponent<SceneController>();
    if (ctrl == nullptr) {
        log::ErrorAt("SceneManager.SetupWindow", "the template \"" + ui.uiname + "\" carries no SceneController");
        engine::Object::Destroy(go);
        return nullptr;
    }
    ctrl->UIType = ui.window ? 1 : 0;
    ctrl->UIIgnorePop = ui.ignorePop;
    if (type == SceneChangeType::Add) {
        // Active before Next reads activeSelf, so EndTransition treats a freshly added window as
        // already visible and sends it no AutoAwake.
        go->SetActive(true);
        ctrl->UIType = 2;
    }
    return ctrl;
}

// Call this only for a change that holds the busy flag: from elsewhere it would release the flag
// under a transition still running.
void SceneManager::EndFailedChange(const std::string& name) {
    VOR_HOOK(&SceneManager::EndFailedChange, this, name);
    const std::string line = "异步加载ui界面失败！" + name;
    log::Error(line);
    // The change cannot complete: end it cleanly rather than stay busy until a script resets.
    isLoad = false;
    if (loadingController) {
        loadingController->MaskClose();
    }
    Warn(line);
}

// --- the transitions ------------------------------------------------------------------------

bool SceneManager::NeedChangeScene(const SceneData& ui, std::string& sceneName) const {
    VOR_HOOK(&SceneManager::NeedChangeScene, this, ui, sceneName);
    if (ui.window) {
        return false;
    }
    sceneName = ui.sceneName; // ChangeScene resolves the battle's placeholder itself
    const std::string& real =
        ui.sceneName == fightsceneName ? LuaFighterCreator::Instance().BatttleSceneName : ui.sceneName;
    // Names of up to three characters count as no scene. For a page on "FightScene" with no battle
    // scene set, the resolved name is empty, its size 0, and the page opens in the current scene.
    return real.size() > 3 && real != mCurScene;
}

void SceneManager::BeginChange(const SceneData& ui) {
    VOR_HOOK(&SceneManager::BeginChange, this, ui);
    // Must run while currentSceneData is still the window being left, since both the music
    // comparison and the AutoSleep call read it.
    PlayMusicOf(ui);
    if (currentSceneData) {
        AutoSleep(currentSceneData->uiname);
    }
}

// Wraps ChangeScene's callback as something a routine can wait for. `changed` is written through a
// reference into the caller's frame, so the caller must step this routine to its end and not start
// it on its own.
Routine SceneManager::SceneStep(bool needChange, std::string sceneName, engine::Ref<SceneController> spare,
                                SceneChangeType spareType, bool& changed) {
    // Shared: the scene load may answer after this routine has gone.
    auto done = std::make_shared<bool>(false);
    engine::Ref<SceneManager> self(this);
    ChangeScene(needChange, std::move(sceneName), [self, done, needChange, spare, spareType] {
        // Old windows are removed once the new scene is in place and only for a real change. The
        // spared one is the window about to be shown.
        if (self && needChange) {
            self->RemovChangeSceneUI(spare.get(), spareType);
        }
        *done = true;
    });
    // Without a scene change the callback has already run inside ChangeScene, and no frame is lost
    // here.
    while (!*done) {
        co_yield myWait;
    }
    changed = needChange;
    if (changed) {
        // Collected after the old windows have been deleted, so that what they held can go too;
        // the extra frame keeps this work apart from the opening of the window.
        ForceGC(false);
        co_yield myWait;
    }
}

// The common tail of Next and NewNext: waits for the loading screen, opens the window, wakes its
// script, moves the current entry on and releases the busy flag. The order matters, because
// several steps still read currentSceneData as the window being left.
Routine SceneManager::EndTransition(engine::Ref<SceneController> ctrl, SceneDataPtr ui, bool InAnimation,
                                    SceneChangeType sceneChangeType, bool wasVisible, bool changed) {
    bool isPop = false;
    // Visibility counts for Add alone. For the other types the window is treated as newly shown,
    // so its script gets AutoAwake even if the object was active throughout.
    if (sceneChangeType != SceneChangeType::Add) {
        wasVisible = false;
    }
    if (sceneChangeType == SceneChangeType::Pop) {
        // True when a popup is being left, false when a page is. A popped window is not activated
        // here, because InUI uses its active state to decide whether to animate it.
        isPop = currentSceneData && currentSceneData->window;
    } else if (sceneChangeType != SceneChangeType::Add && ctrl) {
        ctrl->gameObject()->SetActive(true);
    }
    // Two conditions: the progress has reached 1, within 0.0001, and nobody holds the block. For a
    // battle AddBlockToScene sets that block, and the screen stays until RemoveBlockToScene is
    // called.
    while (loadingController &&
           !(std::fabs(loadingController->GetProgress() - 1.0f) < 1e-4f && loadingController->IsCompleteLoad())) {
        co_yield myWait;
    }
    // Replacing with a page has closed the whole stack, so depths start from 0 again. A popup
    // keeps the count, as the pages under it are still open.
    if (sceneChangeType == SceneChangeType::Replace && ctrl && ctrl->UIType != 1) {
        CurrentDepth = 0;
    }
    // A nested routine is stepped by hand, one step a frame. What it yields is not passed on, so a
    // WaitForSeconds inside it would last a single frame; the inner routines here yield nothing
    // but myWait.
    for (Routine in = InUI(ctrl, InAnimation, sceneChangeType); in.MoveNext();) {
        co_yield myWait;
    }
    if (!wasVisible && ctrl) {
        // The current entry is still the old window's here.
        AutoAwake(ui->uiname, ctrl->gameObject(), isPop, currentSceneData ? currentSceneData->uiname : std::string());
    }
    // Before the entries move on: PlayTone needs the window being left in currentSceneData and the
    // one before it in preSceneData.
    PlayTone(*ui);
    preSceneData = currentSceneData;
    currentSceneData = ui;
    if (callBack && ctrl) {
        // Moved out and cleared before the call, so that the action may set a new one for the next
        // window without losing it.
        auto once = std::move(callBack);
        callBack = nullptr;
        once(ctrl->gameObject());
    }
    maxPercent = 1.0f;
    co_yield myWait;
    // From here a waiting ShowWindow can start its own change. The flag is let go one frame after
    // the entries were updated.
    isLoad = false;
    if (ctrl) {
        ctrl->SetCallbackState(true);
    }
    log::Info(std::string("SceneManager: ") + TypeName(sceneChangeType) + " " + ui->uiname +
              (changed ? " in scene " + mCurScene : std::string()));
    // Level 3 means the window is deleted as soon as it has been left. It is looked up in the
    // cache, so one that a Push merely hid, and that a Pop may return to, is not found and
    // survives.
    if (preSceneData && preSceneData->removeLevel == 3) {
        if (engine::GameObject* old = FindHideWindow(preSceneData->uiname)) {
            RemoveHideWindow(old);
            ResourcesManager::Instance().DeleteUI(old);
        }
    }
    co_yield myWait;
    if (loadingController) {
        loadingController->MaskClose();
    }
}

// The ordinary order: old windows out, then the scene, then the new window in. The window must
// already exist; without a controller the change is ended as failed.
Routine SceneManager::Next(engine::Ref<SceneController> curAni, engine::Ref<engine::Transform> uiTransform,
                           SceneDataPtr ui, bool InAnimation, bool OutAnimation, SceneChangeType sceneChangeType) {
    engine::Ref<SceneController> ctrl = curAni;
    if (!ctrl && uiTransform) {
        ctrl = uiTransform->GetComponent<SceneController>();
    }
    if (!ctrl) {
        EndFailedChange(ui->uiname);
        co_return;
    }
    // Off for the length of the transition; EndTransition turns it on again after the busy flag is
    // released.
    ctrl->SetCallbackState(false);
    // Read before any step activates or closes the window, as EndTransition needs the state from
    // before the change.
    const bool wasVisible = ctrl->gameObject()->activeSelf();
    std::string sceneName;
    const bool needChange = NeedChangeScene(*ui, sceneName);
    if (needChange && loadingController) {
        loadingController->gameObject()->SetActive(true);
        co_yield WaitForSeconds(0.2f);
        // Tested again because the controller may have gone during the 0.2 s. Progress goes back
        // to 0 so that a 1 left over from the last change does not let EndTransition through
        // early.
        if (loadingController) {
            loadingController->MaskShow(true, false, true);
            loadingController->SetRealProgress(0.0f);
        }
    }
    BeginChange(*ui);
    for (Routine out = OutUI(sceneChangeType, ui, OutAnimation, ctrl); out.MoveNext();) {
        co_yield myWait;
    }
    bool changed = false;
    // The window is passed as the spared one for a reason: if it was on the stack, OutUI may just
    // have closed and cached it, and with removeLevel 1 it would be deleted with the old scene's
    // windows.
    for (Routine scene = SceneStep(needChange, sceneName, ctrl, sceneChangeType, changed); scene.MoveNext();) {
        co_yield myWait;
    }
    for (Routine end = EndTransition(ctrl, ui, InAnimation, sceneChangeType, wasVisible, changed); end.MoveNext();) {
        co_yield myWait;
    }
}

// The scene-first order: the scene is changed before the window is loaded, so a window that is not
// at hand yet is created in its own scene. OutUI runs once, either before the scene change or,
// when the scene stays, after the load.
Routine SceneManager::NewNext(engine::Ref<SceneController> curAni, engine::Ref<engine::Transform> uiTransform,
                              SceneDataPtr ui, bool InAnimation, bool OutAnimation, SceneChangeType sceneChangeType) {
    engine::Ref<SceneController> ctrl = curAni;
    if (!ctrl && uiTransform) {
        ctrl = uiTransform->GetComponent<SceneController>();
    }
    std::string sceneName;
    const bool needChange = NeedChangeScene(*ui, sceneName);
    if (needChange && loadingController) {
        loadingController->gameObject()->SetActive(true);
        co_yield WaitForSeconds(0.2f);
        if (loadingController) {
            loadingController->MaskShow(true, false, true);
            loadingController->SetRealProgress(0.0f);
        }
    }
    BeginChange(*ui);
    if (needChange) { // under the loading screen, before the scene goes
        for (Routine out = OutUI(sceneChangeType, ui, OutAnimation, ctrl); out.MoveNext();) {
            co_yield myWait;
        }
    }
    bool changed = false;
    // Nothing is spared here: cached windows with removeLevel 1 all go. If the window to be shown
    // was among them, the next test finds its Ref empty and loads it anew.
    for (Routine scene = SceneStep(needChange, sceneName, nullptr, SceneChangeType::ReplaceScene, changed);
         scene.MoveNext();) {
        co_yield myWait;
    }
    if (!ctrl) {
        struct Loaded {
            engine::Ref<SceneController> ctrl;
            bool done = false;
        };
        // Held jointly with the callback, which may come frames later or after this routine has
        // ended.
        auto loaded = std::make_shared<Loaded>();
        engine::Ref<SceneManager> self(this);
        ResourcesManager::Instance().LoadUI(ui->uiname, true,
                                            [self, ui, sceneChangeType, loaded](engine::GameObject* go) {
                                                if (self && go != nullptr) {
                                                    loaded->ctrl = self->SetupWindow(go, *ui, sceneChangeType);
                                                }
                                                // Set for a failed load as well, so the wait ends
                                                // and the missing controller is handled below.
                                                loaded->done = true;
                                            });
        while (!loaded->done) {
            co_yield myWait;
        }
        ctrl = loaded->ctrl;
        if (!ctrl) {
            EndFailedChange(ui->uiname);
            co_return;
        }
    }
    if (!needChange) { // the old windows stay on screen during the load
        for (Routine out = OutUI(sceneChangeType, ui, OutAnimation, ctrl); out.MoveNext();) {
            co_yield myWait;
        }
    }
    // Tested once more, since the window can disappear during the frames OutUI takes.
    if (!ctrl) {
        EndFailedChange(ui->uiname);
        co_return;
    }
    const bool wasVisible = ctrl->gameObject()->activeSelf();
    ctrl->SetCallbackState(false);
    for (Routine end = EndTransition(ctrl, ui, InAnimation, sceneChangeType, wasVisible, changed); end.MoveNext();) {
        co_yield myWait;
    }
}

// --- closing and opening --------------------------------------------------------------------

void SceneManager::HideAndCache(SceneController* ctrl) {
    VOR_HOOK(&SceneManager::HideAndCache, this, ctrl);
    ctrl->Close();
    ctrl->ResetUIDepth(CurrentDepth);
    AddHideWindow(ctrl->gameObject());
}

Routine SceneManager::CloseFully(engine::Ref<SceneController> ctrl, bool OutAnimation) {
    // Off the stack before the animation, so IsOpen already says no while the window is still
    // fading out.
    std::erase(UIStack, ctrl);
    if (OutAnimation && ActiveAndEnabled(ctrl.get())) {
        ctrl->SetCallbackState(false);
        ctrl->playExitAnimation();
        // The window can be destroyed during any of these frames, so the Ref is tested before each
        // use and again after the loop.
        while (ctrl && !ctrl->isFinish()) {
            co_yield myWait;
        }
        if (ctrl) {
            ctrl->SetCallbackState(true);
        }
    }
    if (ctrl) {
        HideAndCache(ctrl.get());
    }
}

// Closes or hides what the change type asks for, one window after another from the top, each leave
// animation being played out before the next begins. It takes at least one frame even when nothing
// is closed.
Routine SceneManager::OutUI(SceneChangeType sceneChangeType, SceneDataPtr ui, bool OutAnimation,
                            engine::Ref<SceneController> target) {
    // A snapshot from the top down; closing changes the stack.
    std::vector<engine::Ref<SceneController>> walk(UIStack.rbegin(), UIStack.rend());
    switch (sceneChangeType) {
    case SceneChangeType::Add:
        break;
    case SceneChangeType::Replace:
        for (auto& ctrl : walk) {
            // A popup replaces popups only; a page replaces everything. With Main (0), Bag (1) and
            // Tip (2) on the stack, a popup closes Bag alone, while a page closes Tip, Bag and
            // Main in that order.
            if (!ctrl || (ui->window && ctrl->UIType != 1)) {
                continue;
            }
            for (Routine close = CloseFully(ctrl, OutAnimation); close.MoveNext();) {
                co_yield myWait;
            }
            co_yield myWait;
        }
        break;
    case SceneChangeType::Push:
        // A pushed popup lies over the page, which stays visible.
        if (ui->window) {
            break;
        }
        for (auto& ctrl : walk) {
            if (!ctrl) {
                continue;
            }
            // Hidden only: they stay on the stack with their depths and are not cached.
            const bool page = ctrl->UIType == 0;
            ctrl->SetCallbackState(false);
            if (OutAnimation && ctrl->gameObject()->activeSelf()) {
                ctrl->playExitAnimation();
                while (ctrl && !ctrl->isFinish()) {
                    co_yield myWait;
                }
            }
            if (ctrl) {
                ctrl->SetCallbackState(true);
                ctrl->Close();
            }
            co_yield myWait;
            if (page) {
                break;
            }
        }
        break;
    case SceneChangeType::Pop:
        for (auto& ctrl : walk) {
            if (!ctrl) {
                continue;
            }
            // Everything above the target is closed, the target itself is not. Windows are matched
            // by name, so the names on the stack should be distinct.
            if (target && NameOf(ctrl.get()) == NameOf(target.get())) {
                break;
            }
            const SceneDataPtr entry = GetUiName(NameOf(ctrl.get()));
            // Skipped, not a stopping point: the windows below it are still closed.
            if (entry && entry->sceneName == kNoClose) {
                continue;
            }
            for (Routine close = CloseFully(ctrl, OutAnimation); close.MoveNext();) {
                co_yield myWait;
            }
        }
        break;
    case SceneChangeType::ReplaceScene:
        for (auto& ctrl : walk) {
            if (!ctrl) {
                continue;
            }
            // The same range as for a pushed page, down to and including the first page, but these
            // windows leave the stack and go into the cache, so a later Pop does not come back to
            // them.
            const bool page = ctrl->UIType == 0;
            for (Routine close = CloseFully(ctrl, OutAnimation); close.MoveNext();) {
                co_yield myWait;
            }
            co_yield myWait;
            if (page) {
                break;
            }
        }
        break;
    }
    co_yield myWait;
}

// Puts the window on the stack, takes it out of the cache, makes it visible and waits for its
// enter animation. EndTransition has already activated the window for Replace, Push and
// ReplaceScene; for a Pop that happens here.
Routine SceneManager::InUI(engine::Ref<SceneController> ctrl, bool InAnimation, SceneChangeType sceneChangeType) {
    if (!ctrl) {
        co_return;
    }
    engine::GameObject* go = ctrl->gameObject();
    PushWindow(ctrl.get());
    RemoveHideWindow(go);
    if (sceneChangeType == SceneChangeType::Pop) {
        // Going back to a popup must bring back its page too. With Main (page) and Bag (popup) on
        // the stack, pushing the page Shop hides both; popping Shop makes Bag the target, and this
        // loop shows Main under it. The page's animation is started but not waited for.
        if (ctrl->UIType != 0) {
            for (auto it = UIStack.rbegin(); it != UIStack.rend(); ++it) {
                if (*it && (*it)->UIType == 0) {
                    SceneController* page = it->get();
                    page->gameObject()->SetActive(true);
                    if (InAnimation) {
                        page->playEnterAnimation();
                    }
                    AutoAwake(NameOf(page), page->gameObject(), true);
                    break;
                }
            }
        }
        // Still visible, as when a popup was popped off it: no second enter animation.
        if (go->activeSelf()) {
            co_return;
        }
        go->SetActive(true);
    } else {
        // Not done for a Pop, where the window keeps the depth it had when it was hidden.
        ctrl->SetUIDepth(CurrentDepth);
    }
    if (InAnimation && go->activeSelf()) {
        ctrl->SetCallbackState(false);
        ctrl->playEnterAnimation();
        while (ctrl && !ctrl->isFinish()) {
            co_yield myWait;
        }
        if (ctrl) {
            ctrl->SetCallbackState(true);
        }
    }
}

// --- scenes -----------------------------------------------------------------------------------

void SceneManager::ChangeScene(bool needChangeScene, std::string sceneName, std::function<void()> callback) {
    VOR_HOOK(&SceneManager::ChangeScene, this, needChangeScene, sceneName, callback);
    if (!needChangeScene) {
        // With no load to report, the progress goes to maxPercent. EndTransition waits for 1, so a
        // lower value set through SetAutoLoadMaxPercent keeps the loading screen up until
        // something raises the progress.
        setPercent(maxPercent);
        callback();
        return;
    }
    LuaFighterCreator& builder = LuaFighterCreator::Instance();
    if (sceneName != fightsceneName) {
        const lua::Value args[] = {lua::Value(sceneName)};
        Util::CallMethod("GlobalGameManager", "NormalSceneActive", args);
        // Cleared so that NeedChangeScene does not resolve "FightScene" to the battle just left.
        builder.BatttleSceneName.clear();
    } else {
        // The block is set before the scripts are told, so a script that releases it in that very
        // call is not overridden afterwards.
        AddBlockToScene();
        Util::CallMethod("GlobalGameManager", "FightSceneActive");
        // Read after the script call, so a battle scene name set during it is the one loaded.
        sceneName = builder.BatttleSceneName;
    }
    ResourcesManager& resources = ResourcesManager::Instance();
    // mCurScene is still the old scene here; it changes when the new one has finished loading.
    resources.CloseSceneAsyn(mCurScene, nullptr);
    engine::Ref<SceneManager> self(this);
    // Shared because the progress callback runs repeatedly and must remember how far the bar has
    // come.
    auto counter = std::make_shared<int>(0);
    resources.LoadSceneAsyn(
        sceneName, false,
        [self, counter, sceneName, callback = std::move(callback)](const std::shared_ptr<engine::AsyncOperation>& op) {
            if (!op) {
                return;
            }
            const float progress = op->progress();
            // Whole percent, rounded up, and 100 from 0.95 on: a progress of 0.425 gives 43. The
            // loop below then moves the bar on in steps of 0.01, and since the counter never
            // falls, neither does the bar.
            const int to = progress < 0.95f ? static_cast<int>(std::ceil(progress * 100.0f)) : 100;
            LoadingController* loading = self ? self->loadingController.get() : nullptr;
            while (*counter < to) {
                ++*counter;
                if (loading != nullptr) {
                    loading->SetRealProgress(static_cast<float>(*counter) / 100.0f);
                }
            }
            if (op->isDone() && self) {
                // Set before the callback, which may already ask for the current scene.
                self->mCurScene = sceneName;
                callback();
            }
        },
        true);
}

// Deletes the cached windows whose table entry has removeLevel 1, the ones that do not outlive a
// scene change. Windows without a controller or a table entry are left alone, and `except` counts
// for every type but ReplaceScene.
void SceneManager::RemovChangeSceneUI(SceneController* except, SceneChangeType sceneChangeType) {
    VOR_HOOK(&SceneManager::RemovChangeSceneUI, this, except, sceneChangeType);
    const bool spare = sceneChangeType != SceneChangeType::ReplaceScene;
    // Collected first, because RemoveHideWindow changes the very list being walked.
    std::vector<engine::GameObject*> doomed;
    for (const auto& hidden : listDeActiveWin) {
        engine::GameObject* go = hidden.window.get();
        SceneController* ctrl = go != nullptr ? go->GetComponent<SceneController>() : nullptr;
        if (ctrl == nullptr || (spare && ctrl == except)) {
            continue;
        }
        const SceneDataPtr entry = GetUiName(go->name());
        if (entry && entry->removeLevel == 1) {
            doomed.push_back(go);
        }
    }
    for (engine::GameObject* go : doomed) {
        SceneController* ctrl = go->GetComponent<SceneController>();
        std::erase_if(UIStack, [ctrl](const engine::Ref<SceneController>& c) { return c.get() == ctrl; });
        RemoveHideWindow(go);
        ResourcesManager::Instance().DeleteUI(go);
    }
}

// --- music and voice cues -------------------------------------------------------------------

void SceneManager::LoadMusic(const std::string& musicName, bool isAsync, float fadeSpeed, bool isLoop, float volume) {
    VOR_HOOK(&SceneManager::LoadMusic, musicName, isAsync, fadeSpeed, isLoop, volume);
    ResourcesManager::Instance().LoadOriginal<engine::AudioClip>(
        AssetType::AT_Bg, musicName,
        [fadeSpeed, isLoop, volume](engine::Object* obj, const LoadParams&) {
            auto* clip = dynamic_cast<engine::AudioClip*>(obj);
            SoundManager* sound = SoundManager::Instance();
            if (clip == nullptr || sound == nullptr) {
                return;
            }
            if (!sound->PlayBGM(clip, fadeSpeed, nullptr, isLoop, false)) {
                ResourceMgr::Instance().DestroyObject(clip, false); // already playing or waiting
            }
            sound->SetBGMVolume(volume);
        },
        {}, eResourceType::Global, isAsync, {});
}

void SceneManager::PlayMusicOf(const SceneData& ui) {
    VOR_HOOK(&SceneManager::PlayMusicOf, this, ui);
    if (IsReloadGame() || ui.bgmName.empty()) {
        return;
    }
    // Compared with the window being left: if both name the same music, it plays on without a
    // restart.
    if (currentSceneData && (currentSceneData->uiname == ui.uiname || currentSceneData->bgmName == ui.bgmName)) {
        return;
    }
    m_lastBGMusic = ui.bgmName;
    LoadMusic(ui.bgmName, false, 6.0f, ui.bgmLoop, 1.0f);
}

// The way to ask for music outside a window change. Unlike PlayMusicOf it loads asynchronously and
// does not compare with the current window; a repeated clip is sorted out by PlayBGM's answer in
// LoadMusic.
void SceneManager::PlayBGMusic(const std::string& musicName, float fadeSpeed, bool isLoop, float volume) {
    VOR_HOOK(&SceneManager::PlayBGMusic, musicName, fadeSpeed, isLoop, volume);
    SceneManager* self = Instance();
    if (self == nullptr || self->IsReloadGame()) {
        return;
    }
    self->m_lastBGMusic = musicName;
    LoadMusic(musicName, true, fadeSpeed, isLoop, volume);
}

void SceneManager::PlayTone(const SceneData& ui) {
    VOR_HOOK(&SceneManager::PlayTone, this, ui);
    if (IsReloadGame() || ui.toneName.empty() || (currentSceneData && currentSceneData->uiname == ui.uiname)) {
        return;
    }
    // A cue with a toneLimitUI is heard only when coming from that window. At the very first
    // window there is no current entry, so such a cue stays silent.
    if (!ui.toneLimitUI.empty() && (!currentSceneData || currentSceneData->uiname != ui.toneLimitUI)) {
        return;
    }
    const float now = engine::Time::realtimeSinceStartup();
    // preSceneData is the window before the one being left. Going from A to a silent B and back to
    // A: if A's cue came at second 100, a return at 104 is silent and one at 106 plays it again.
    if (preSceneData && preSceneData->uiname == ui.uiname && now - preToneTime <= kToneBounce) {
        return; // a quick return to the same window
    }
    if (UISoundManager* sounds = UISoundManager::Instance()) {
        sounds->PlayDub(ui.toneName);
    }
    preToneTime = now;
}

// --- direct closes ----------------------------------------------------------------------------

void SceneManager::CloseDirect(SceneController* ctrl, int position, bool OutAnimation) {
    VOR_HOOK(&SceneManager::CloseDirect, this, ctrl, position, OutAnimation);
    // Added windows are destroyed instead of being cached.
    if (ctrl->UIType == 2) {
        DeleteUI(NameOf(ctrl), true);
        return;
    }
    const SceneDataPtr entry = GetUiName(NameOf(ctrl));
    const bool top = position == static_cast<int>(UIStack.size()) - 1;
    // The current entry moves to the window below only when the top one closes. Closing one from
    // the middle, or the last one left, keeps currentSceneData as it is.
    if (position != 0 && top) {
        SceneController* below = UIStack[static_cast<size_t>(position - 1)].get();
        currentSceneData = below != nullptr ? GetUiName(NameOf(below)) : nullptr;
        ctrl->ResetUIDepth(CurrentDepth);
    }
    std::erase_if(UIStack, [ctrl](const engine::Ref<SceneController>& c) { return c.get() == ctrl; });
    ctrl->SetCallbackState(false);
    if (OutAnimation && ActiveAndEnabled(ctrl)) {
        ctrl->playExitAnimation(); // not waited for: the object goes inactive at once
    }
    ctrl->SetCallbackState(true);
    ctrl->Close();
    engine::GameObject* go = ctrl->gameObject();
    AddHideWindow(go);
    // The entry was fetched before the close, so it can still be asked now. Level 3 deletes the
    // window immediately instead of keeping it for reuse.
    if (entry && entry->removeLevel == 3) {
        RemoveHideWindow(go);
        ResourcesManager::Instance().DeleteUI(go);
    }
}

void SceneManager::Reopen(SceneController* ctrl, bool InAnimation) {
    VOR_HOOK(&SceneManager::Reopen, this, ctrl, InAnimation);
    // A window that is already showing is left alone: no animation and no AutoAwake.
    if (ActiveAndEnabled(ctrl)) {
        return;
    }
    engine::GameObject* go = ctrl->gameObject();
    go->SetActive(true);
    if (InAnimation) {
        ctrl->playEnterAnimation();
    }
    AutoAwake(NameOf(ctrl), go, true);
    go->SetActive(true);
    ctrl->SetCallbackState(false);
    ctrl->playEnterAnimation();
    ctrl->SetCallbackState(true);
}

void SceneManager::Close(const std::string& value, bool InAnimation, bool OutAnimation, bool isOpenPre) {
    VOR_HOOK_AS(void (*)(const std::string&, bool, bool, bool), &SceneManager::Close, value, InAnimation, OutAnimation,
                isOpenPre);
    SceneManager* self = Instance();
    VOR_FAIL_NULL(self);
    // A reference to the live stack, not a copy, so the size test after CloseDirect sees the
    // shortened stack.
    const auto& stack = self->UIStack;
    int position = -1;
    for (int i = 0; i < static_cast<int>(stack.size()); ++i) {
        if (stack[static_cast<size_t>(i)] && NameOf(stack[static_cast<size_t>(i)].get()) == value) {
            position = i;
            break;
        }
    }
    if (position < 0) {
        return;
    }
    self->CloseDirect(stack[static_cast<size_t>(position)].get(), position, OutAnimation);
    // Removing an entry does not move those beneath it. With A, B, C on the stack, closing B at
    // index 1 leaves A at index 0, and A is the one reopened.
    if (position != 0 && isOpenPre && position - 1 < static_cast<int>(stack.size())) {
        if (SceneController* below = stack[static_cast<size_t>(position - 1)].get()) {
            self->Reopen(below, InAnimation);
        }
    }
}

// Here the first flag is OutAnimation and serves both directions; in the longer form the first
// flag is InAnimation.
void SceneManager::Close(const std::string& value, bool OutAnimation, bool isOpenPre) {
    VOR_HOOK_AS(void (*)(const std::string&, bool, bool), &SceneManager::Close, value, OutAnimation, isOpenPre);
    Close(value, OutAnimation, OutAnimation, isOpenPre);
}

// Closes what lies strictly between the two windows, without animation. With A, B, C, D on the
// stack and A and D named, pre is 0 and end is 3, so C and then B are closed. If the upper name is
// missing, everything above the lower one goes; if the lower is missing, the bottom window is
// kept.
void SceneManager::CloseViewWithMid(const std::string& preViewName, const std::string& endViewName) {
    VOR_HOOK(&SceneManager::CloseViewWithMid, preViewName, endViewName);
    SceneManager* self = Instance();
    VOR_FAIL_NULL(self);
    auto positionOf = [self](const std::string& name, int absent) {
        for (int i = 0; i < static_cast<int>(self->UIStack.size()); ++i) {
            if (self->UIStack[static_cast<size_t>(i)] && NameOf(self->UIStack[static_cast<size_t>(i)].get()) == name) {
                return i;
            }
        }
        return absent;
    };
    const int pre = positionOf(preViewName, 0);
    const int end = positionOf(endViewName, static_cast<int>(self->UIStack.size()));
    // From the top down, so each removal leaves the indices still to come unchanged.
    for (int i = end - 1; i > pre; --i) {
        if (i < static_cast<int>(self->UIStack.size())) {
            if (SceneController* ctrl = self->UIStack[static_cast<size_t>(i)].get()) {
                self->CloseDirect(ctrl, i, false);
            }
        }
    }
}

// For added windows (UIType 2) alone; a page or popup of this name is left as it is. isNow
// destroys the window, otherwise it is hidden and cached so that a later Add can find it.
void SceneManager::DeleteUI(const std::string& name, bool isNow) {
    VOR_HOOK(&SceneManager::DeleteUI, name, isNow);
    SceneManager* self = Instance();
    VOR_FAIL_NULL(self);
    SceneController* ctrl = self->FindStackWindow(name);
    if (ctrl == nullptr) {
        if (engine::GameObject* cached = self->FindHideWindow(name)) {
            ctrl = cached->GetComponent<SceneController>();
        }
    }
    if (ctrl == nullptr || ctrl->UIType != 2) {
        return;
    }
    engine::GameObject* go = ctrl->gameObject();
    go->SetActive(false);
    std::erase_if(self->UIStack, [ctrl](const engine::Ref<SceneController>& c) { return c.get() == ctrl; });
    if (isNow) {
        self->RemoveHideWindow(go);
        engine::Object::Destroy(go);
    } else {
        self->AddHideWindow(go);
    }
}

// --- queries and small controls -----------------------------------------------------------

bool SceneManager::IsShowAtTop(std::string_view value) {
    VOR_HOOK(&SceneManager::IsShowAtTop, value);
    SceneManager* self = Instance();
    if (self == nullptr || self->UIStack.empty() || !self->UIStack.back()) {
        return false;
    }
    const SceneController* top = self->UIStack.back().get();
    return NameOf(top) == value && ActiveAndEnabled(top);
}

// Asks for a place on the stack, not for visibility, so a window hidden by a pushed page still
// counts as open.
bool SceneManager::IsOpen(std::string_view value) {
    VOR_HOOK(&SceneManager::IsOpen, value);
    SceneManager* self = Instance();
    return self != nullptr && self->FindStackWindow(value) != nullptr;
}

bool SceneManager::IsInUI(std::string_view name, int uiType) {
    VOR_HOOK(&SceneManager::IsInUI, name, uiType);
    SceneManager* self = Instance();
    if (self == nullptr) {
        return false;
    }
    // Only the topmost window of that type is compared. With the pages Main and Shop and the popup
    // Tip on the stack, type 0 gives true for Shop and false for Main.
    for (auto it = self->UIStack.rbegin(); it != self->UIStack.rend(); ++it) {
        if (*it && (*it)->UIType == uiType) {
            return NameOf(it->get()) == name;
        }
    }
    return false;
}

int SceneManager::GetUiIndex(std::string_view uiName) {
    VOR_HOOK(&SceneManager::GetUiIndex, uiName);
    SceneManager* self = Instance();
    // Blanks at both ends are cut off before the search: in " Shop " the first letter is at 1 and
    // the last at 4, which leaves 4 characters. A name of blanks alone becomes empty.
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const auto first = uiName.find_first_not_of(blanks);
    const std::string_view name = first == std::string_view::npos
                                      ? std::string_view{}
                                      : uiName.substr(first, uiName.find_last_not_of(blanks) - first + 1);
    return self != nullptr ? self->GetPosFromTop(name) : 0;
}

bool SceneManager::IsLoading() {
    VOR_HOOK(&SceneManager::IsLoading);
    SceneManager* self = Instance();
    return self != nullptr && self->isLoad;
}

// Releases the busy flag and nothing more: a transition already running is not stopped by it.
void SceneManager::Reset() {
    VOR_HOOK(&SceneManager::Reset);
    if (SceneManager* self = Instance()) {
        self->isLoad = false;
    }
}

LoadingController* SceneManager::GetLoadingController() {
    VOR_HOOK(&SceneManager::GetLoadingController);
    SceneManager* self = Instance();
    return self != nullptr ? self->loadingController.get() : nullptr;
}

// Holds for the change in progress: ShowWindow and EndTransition both put the value back to 1.
void SceneManager::SetAutoLoadMaxPercent(float value) {
    VOR_HOOK(&SceneManager::SetAutoLoadMaxPercent, value);
    if (SceneManager* self = Instance()) {
        self->maxPercent = value;
    }
}

void SceneManager::setPercent(float value) {
    VOR_HOOK(&SceneManager::setPercent, value);
    if (LoadingController* loading = GetLoadingController()) {
        loading->SetProgress(value, 0.2f, 0.4f, 0.6f);
    }
}

// A flag, not a count: one RemoveBlockToScene releases it however often it was set. Until then
// EndTransition does not open the new window.
void SceneManager::AddBlockToScene() {
    VOR_HOOK(&SceneManager::AddBlockToScene);
    if (LoadingController* loading = GetLoadingController()) {
        loading->SetIsCompleteLoad(false);
    }
}

void SceneManager::RemoveBlockToScene() {
    VOR_HOOK(&SceneManager::RemoveBlockToScene);
    if (LoadingController* loading = GetLoadingController()) {
        loading->SetIsCompleteLoad(true);
    }
}

} // namespace vor::Manager
