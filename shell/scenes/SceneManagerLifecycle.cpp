// Manager.SceneManager: what happens to the running game from outside the window flow (the
// engine's pause, focus and quit calls, the back key, logout, the new-version notice) and the
// reload of the whole game with its tear-down.
#include "shell/scenes/SceneManager.h"

#include "battle/units/ships/FightRoot.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "core/framework/GlobleDefines.h"
#include "net/NetworkProxy.h"
#include "net/http/HttpManager.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Invoker.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/media/Audio.h"
#include "platform/engine/system/ApplicationFocus.h"
#include "platform/events/EventBus.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UIDrawCall.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"
#include "resources/facade/ResourcesManager.h"
#include "resources/pools/PoolManager.h"
#include "shell/host/AppConst.h"
#include "shell/host/AppFacade.h"
#include "shell/host/LoginBridge.h"
#include "shell/host/LuaHelper.h"
#include "shell/host/Util.h"
#include "shell/host/WidgetLuaTools.h"
#include "shell/scenes/SettingManager.h"
#include "shell/scenes/SoundManager.h"
#include "shell/scenes/UISoundManager.h"
#include "ui/notice/MessageManager.h"

namespace vor::Manager {

namespace {
constexpr std::string_view kPauseEvent = "GMAE_APPLICATION_PAUSE";
constexpr int32_t kMainSceneTag = 7; // ZtSDK's MainScene node tag
constexpr float kReloadDelay = 0.3f;

std::string Localized(std::string_view key) {
    return ui::Localization::Get(key);
}

// Subscribe and Unsubscribe both build their delegate here, so the one added and the one removed
// carry the same owner and signature. The lambda keeps a Ref rather than a bare pointer, and a
// logout that comes after the root is destroyed does nothing.
events::Delegate<const LogoutModel*> LogoutListener(SceneManager* self) {
    return events::Delegate<const LogoutModel*>::From(
        self, [root = engine::Ref<SceneManager>(self)](const LogoutModel* const& model) {
            if (root) {
                root->OnLogout(model);
            }
        });
}

// A built-in template placed under the UI root at the origin with unit scale, named and active.
engine::GameObject* PlaceUnderUI(SceneManager& root, std::string_view path, std::string_view name) {
    const engine::Template* original = engine::Resources::LoadTemplate(path);
    if (original == nullptr) {
        log::Error("SceneManager.PlaceUnderUI : no template \"" + std::string(path) + "\"");
        return nullptr;
    }
    engine::GameObject* go = engine::Object::Instantiate(*original, root.UITransform());
    go->transform()->SetLocalPosition(engine::Vector3{});
    go->transform()->SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
    go->SetName(name);
    return go;
}
} // namespace

// Pairs with Unsubscribe. The two ids returned by ApplicationFocus are the handles for removing
// those listeners, so they must be kept until then; the logout listener is removed by an equal
// delegate instead.
void SceneManager::Subscribe() {
    VOR_HOOK(&SceneManager::Subscribe, this);
    events::EventBus::Instance().AddListener(Common::GlobleDefines::SDK_LOGOUT_EVENT, LogoutListener(this));
    engine::Ref<SceneManager> self(this);
    m_pauseListener = engine::ApplicationFocus::AddPauseListener(this, [self](bool pause) {
        if (self) {
            self->OnApplicationPauseCall(pause);
        }
    });
    m_focusListener = engine::ApplicationFocus::AddFocusListener(this, [self](bool focus) {
        if (self) {
            self->OnApplicationFocusCall(focus);
        }
    });
    LuaFramework::LuaHelper::SetSceneManager(this);
}

void SceneManager::Unsubscribe() {
    VOR_HOOK(&SceneManager::Unsubscribe, this);
    events::EventBus::Instance().RemoveListener(Common::GlobleDefines::SDK_LOGOUT_EVENT, LogoutListener(this));
    engine::ApplicationFocus::Remove(m_pauseListener);
    engine::ApplicationFocus::Remove(m_focusListener);
    // Back to the initial 0, so that an id already given up is not kept as if it were still
    // registered.
    m_pauseListener = m_focusListener = 0;
}

// --- back key, pause, focus, quit ----------------------------------------------------------

void SceneManager::OnBackKey() {
    VOR_HOOK(&SceneManager::OnBackKey, this);
    // With the override on, the SDK handles the exit alone: no box is shown and isShowExit stays
    // untouched.
    if (AppConst::IsOverrideExit()) {
        LoginBridge::Call(LoginBridge::ExitGame, nullptr);
        return;
    }
    MessageManager* notices = MessageManager::Instance();
    // isShowExit is true from the moment the box is shown until one of its two buttons is pressed,
    // so pressing the back key repeatedly does not stack boxes. Without a MessageManager the key
    // does nothing, and the flag is not set for a box that never appeared.
    if (isShowExit || notices == nullptr) {
        return;
    }
    engine::Ref<SceneManager> self(this);
    notices->ShowMessageBox(
        Localized("真的要退出游戏吗？"), Localized("确定"),
        [self] {
            if (self) {
                self->isShowExit = false;
            }
            engine::Application::Quit();
        },
        Localized("取消"),
        [self] {
            if (self) {
                self->isShowExit = false;
            }
        });
    notices->SetMessageBoxPanelDepth(10000);
    isShowExit = true;
}

// Native listeners hear of the pause first, then the HTTP data is uploaded with the same flag, and
// the scripts are told last. Runs for both directions: `pause` is false on the return to the game.
void SceneManager::OnApplicationPauseCall(bool pause) {
    VOR_HOOK(&SceneManager::OnApplicationPauseCall, this, pause);
    events::EventBus::Instance().Broadcast<bool>(kPauseEvent, pause);
    Network::HttpManager::Instance().UploadAllData(pause);
    const lua::Value args[] = {lua::Value(pause)};
    Util::CallMethod("GlobalGameManager", "OnApplicationPause", args);
}

void SceneManager::OnApplicationFocusCall(bool hasFocus) {
    VOR_HOOK(&SceneManager::OnApplicationFocusCall, this, hasFocus);
    const lua::Value args[] = {lua::Value(hasFocus)};
    Util::CallMethod("GlobalGameManager", "OnApplicationFocus", args);
}

void SceneManager::OnApplicationQuit() {
    VOR_HOOK(&SceneManager::OnApplicationQuit, this);
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->Clear();
    }
    if (UISoundManager* ui = UISoundManager::Instance()) {
        ui->Clear();
    }
    // Abort goes before UploadAllData: in the other order the upload begun here would be among the
    // requests to be aborted.
    Network::HttpManager::Instance().Abort();
    Network::HttpManager::Instance().UploadAllData(true);
    // The scripts are told while the resource manager is still up; OnAppExit and the memory
    // clean-up follow, so a script handler can still use loaded objects.
    Util::CallMethod("GlobalGameManager", "OnApplicationQuit");
    ResourcesManager::Instance().OnAppExit(true);
    Util::ClearMemory();
}

// --- logout and the new-version notice -----------------------------------------------------

void SceneManager::OnLogout(const LogoutModel* model) {
    VOR_HOOK(&SceneManager::OnLogout, this, model);
    // Closed first, so ShowNewVersion returns early from here until EnterHome allows the notice
    // again.
    isAllowUpdate = false;
    Network::NetworkProxy::Instance().DisConnect();
    if (MessageManager* notices = MessageManager::Instance()) {
        notices->CloseNetworkBlock();
    }
    Util::CallMethod("GlobalGameManager", "CleanUIState");
    Util::CallMethod("GlobalGameManager", "CleanPlayerAllData");
    // This starts a routine and returns. ShowWindow gives up at least one frame before a Replace
    // transition begins, so the SDK call and the Login status below are in place before the old
    // windows start to close.
    Replace("GameLoginPanel", true);
    if (model != nullptr) {
        // Type 2 asks the SDK for a login on the platform in `pf`, type 1 for an account switch.
        // With another type, or without a model, the player just ends up on the login panel.
        if (model->callBackType == 2) {
            LoginBridge::Call(LoginBridge::Login, Util::Plaform2TAVLOType(static_cast<Account::TAVLOModel>(model->pf)));
        } else if (model->callBackType == 1) {
            LoginBridge::Call(LoginBridge::SwitchCount, model->accountType, static_cast<Account::TAVLOModel>(model->pf));
        }
    }
    SetGStatus(GStatus::Login);
}

void SceneManager::ShowNewVersion() {
    VOR_HOOK(&SceneManager::ShowNewVersion, this);
    // Both must hold: the player has entered the main page, and a new version has been reported.
    // Otherwise nothing is touched, not even the connection.
    if (!isAllowUpdate || !Util::hasNewVersion) {
        return;
    }
    Network::NetworkProxy::Instance().DisConnect();
    Util::onCloseWaiting();
    Util::CallMethod("GlobalGameManager", "ShowVersionNew");
    // The panel is placed once and kept; a later call refills and shows the same object.
    // PlaceUnderUI gives null for a missing template, hence the check that follows.
    if (!theNewVersionPanel) {
        theNewVersionPanel = PlaceUnderUI(*this, "Prefabs/NewVersionPanel", "NewVersionPanel");
    }
    engine::GameObject* panel = theNewVersionPanel.get();
    VOR_FAIL_NULL(panel);
    if (auto* label = Util::Get<ui::UILabel>(panel, "Label_Title")) {
        label->SetText(Localized("尊敬的指挥官您好，目前游戏已发布新版本，请重新登录更新版本。"));
    }
    if (engine::Transform* button = panel->transform()->Find("Btn_Comfirm")) {
        engine::Ref<SceneManager> self(this);
        // Assigned, not added, so showing the notice again replaces the handler instead of making
        // one click run it twice.
        ui::UIEventListener::Get(button->gameObject())->onClick = [self](engine::GameObject*) {
            // The flag is read at the click, not when the panel was shown. If it is still set, the
            // game reloads, and LoadGameUpdatePanelSpecial removes the panel later; if it was
            // cleared meanwhile, the button merely closes the notice.
            if (Util::hasNewVersion) {
                Util::hasNewVersion = false;
                isAllowUpdate = false;
                ReLoadGame();
            } else if (self) {
                if (self->theNewVersionPanel) {
                    engine::Object::Destroy(self->theNewVersionPanel.get());
                }
                self->theNewVersionPanel.reset();
            }
        };
    }
    if (auto* uiPanel = panel->GetComponent<ui::UIPanel>()) {
        // Below the 10000 that OnBackKey gives the message box, so the exit confirmation can still
        // come up over this notice.
        uiPanel->depth = 900;
    }
    panel->SetActive(true);
}

// --- reload --------------------------------------------------------------------------------

void SceneManager::ClearAllSceneUI() {
    VOR_HOOK(&SceneManager::ClearAllSceneUI);
    SceneManager* self = Instance();
    if (self == nullptr) {
        return;
    }
    for (HiddenWindow& hidden : self->listDeActiveWin) {
        if (engine::GameObject* go = hidden.window.get()) {
            ResourcesManager::Instance().DeleteUI(go);
        }
    }
    for (engine::Ref<SceneController>& ctrl : self->UIStack) {
        if (SceneController* c = ctrl.get()) {
            ResourcesManager::Instance().DeleteUI(c->gameObject());
        }
    }
    self->listDeActiveWin.clear();
    self->UIStack.clear();
}

void SceneManager::ReLoadGame() {
    VOR_HOOK(&SceneManager::ReLoadGame);
    ClearAllSceneUI();
    SceneManager* self = Instance();
    VOR_FAIL_NULL(self);
    // From here on PlayMusicOf, PlayBGMusic and PlayTone stay silent, so window changes during the
    // reload start no sound.
    self->SetIsReloadGame(true);
    // The delayed call by name of the original: "LoadGameUpdatePanelSpecial".
    engine::Ref<SceneManager> ref(self);
    // The delay is bound to the root, and the action checks its Ref again before it calls on.
    engine::Invoker::Invoke(
        self,
        [ref] {
            if (ref) {
                ref->LoadGameUpdatePanelSpecial();
            }
        },
        kReloadDelay);
}

void SceneManager::LoadGameUpdatePanelSpecial() {
    VOR_HOOK(&SceneManager::LoadGameUpdatePanelSpecial, this);
    SetIsFromHomeOut(true);
    isAllowUpdate = false;
    engine::Ref<SceneManager> self(this);
    // Outside a battle no scene change is needed, and the callback runs inside this call: the
    // update panel is up before the next lines remove the notice. In a battle it runs once
    // LoginScene has loaded, after this method has returned.
    ChangeScene(IsInFighting(), "LoginScene", [self] {
        // ChangeScene clears this name itself when it loads an ordinary scene, but not when no
        // change is needed. Clearing it here covers both cases.
        LuaFighterCreator::Instance().BatttleSceneName.clear();
        if (self) {
            self->ShowUpdatePanel();
        }
    });
    if (theNewVersionPanel) {
        engine::Object::Destroy(theNewVersionPanel.get());
    }
    theNewVersionPanel.reset();
}

void SceneManager::OnClearGame() {
    VOR_HOOK(&SceneManager::OnClearGame);
    // First, because the scripts must be able to clear up while their windows, pools and Lua state
    // still exist; the Lua state goes last.
    Util::CallMethod("GlobalGameManager", "ClearAll");
    if (SceneManager* self = Instance()) {
        for (engine::Ref<SceneController>& ctrl : self->UIStack) {
            if (SceneController* c = ctrl.get()) {
                // The windows are switched off here, not deleted as in ClearAllSceneUI; the lists
                // merely let go of them.
                WidgetLuaTools::SetActive(c->gameObject(), false);
            }
        }
        self->UIStack.clear();
        self->listDeActiveWin.clear();
        self->listDelWin.clear();
    }
    ui::UIDrawCall::UninitShader();
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->Clear();
    }
    if (UISoundManager* ui = UISoundManager::Instance()) {
        ui->Clear();
    }
    // Asked before Instance is used, so the tear-down does not touch a fight root when no battle
    // has set one up.
    if (FightRoot::HasInstance()) {
        FightRoot::Instance()->Clear();
    }
    Util::ClearMemory();
    AppFacade::Instance().ResetManager();
    if (PoolManager* pools = PoolManager::Instance()) {
        pools->ClearPool();
    }
    ResourcesManager::Instance().AutoUpdateClear();
    AppFacade::Instance().ResetLoadLuaState();
}

// --- background, telemetry, floating window ------------------------------------------------

void SceneManager::ShowGameBg() {
    VOR_HOOK(&SceneManager::ShowGameBg, this);
    // A background already placed is only switched on again; its volume is taken from the settings
    // when it is first placed, before the sound starts.
    if (theGameBg) {
        theGameBg->SetActive(true);
        return;
    }
    engine::GameObject* bg = PlaceUnderUI(*this, "Prefabs/GameBg", "GameBg");
    VOR_FAIL_NULL(bg);
    bg->SetActive(true);
    theGameBg = bg;
    if (auto* source = bg->GetComponent<engine::AudioSource>()) {
        source->volume = SettingManager::Instance().SoundVolume();
        source->Play();
    }
}

void SceneManager::DeleteGameBg() {
    VOR_HOOK(&SceneManager::DeleteGameBg, this);
    if (theGameBg) {
        engine::Object::Destroy(theGameBg.get());
    }
    // Dropped at once, so a ShowGameBg that follows places a new object rather than switching on
    // the destroyed one.
    theGameBg.reset();
}

// This is where the new-version notice becomes possible. The event differs from that of
// ZtSDKBeginSend201 in the sixth argument alone: true here, false there.
void SceneManager::EnterHome() {
    VOR_HOOK(&SceneManager::EnterHome);
    isAllowUpdate = true;
    LoginBridge::Call(LoginBridge::SetEvent, kMainSceneTag, 0, true, std::string(), false, true, 0);
}

void SceneManager::PreLoadFinish() {
    VOR_HOOK(&SceneManager::PreLoadFinish);
    // The same event as in ZtSDKBeginSend201, except that the second argument is 3 instead of 0.
    LoginBridge::Call(LoginBridge::SetEvent, kMainSceneTag, 3, true, std::string(), false, false, 0);
}

void SceneManager::ZtSDKBeginSend201() {
    VOR_HOOK(&SceneManager::ZtSDKBeginSend201);
    LoginBridge::Call(LoginBridge::SetEvent, kMainSceneTag, 0, true, std::string(), false, false, 0);
}

void SceneManager::ShowFloatWin(bool isShow) {
    VOR_HOOK(&SceneManager::ShowFloatWin, this, isShow);
    // Without the SDK login the request is dropped silently, so callers need not check for it.
    if (AppConst::IsUserSDKLogin()) {
        LoginBridge::Call(LoginBridge::ShowFloatWin, isShow);
    }
}

} // namespace vor::Manager
