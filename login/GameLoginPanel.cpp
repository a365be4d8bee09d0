/*
 * Binds the login screen's widgets, turns clicks into calls on GameLoginCtrl, and carries out the
 * display operations the driver sends back. Awake registers the panel with the driver, fills the
 * widget references and restores the consent toggle; Update then ticks the driver's step machine.
 * Missing widgets leave empty references, which the display code checks before use. Consent lives
 * in the "State" preference and, together with CheckState and SetState, decides whether SetLogin
 * shows the agreement window or a login form. Server rows are kept in two lists, one for the
 * recent or recommended server and one for all servers, and the selected row is reported to the
 * driver.
 */
#include "login/GameLoginPanel.h"
#include "shell/scenes/SceneManager.h"

#include "core/files/ZtPlayerPrefs.h"
#include "login/GameLoginCtrl.h"
#include "login/LoginUi.h"
#include "login/SavedPassword.h"
#include "login/ServerAreaInfo.h"
#include "login/sdk/CrossPlatformManager.h"
#include "login/settings/LoginSettings.h"
#include "login/settings/UpdateVersionQuery.h"
#include "net/NetworkHost.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/PlayerPrefs.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/ScreenLog.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UITable.h"
#include "platform/ui/UIToggle.h"
#include "platform/ui/UIWidget.h"
#include "shell/host/AppConst.h"
#include "shell/host/Util.h"
#include "shell/scenes/StartVideoController.h"
#include "ui/anim/UIAnimationGroup.h"
#include "ui/windows/WindowManager.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace vor::Login {

namespace {

// Preference key for the consent to the agreement, stored as the text "true" or "false". A missing
// key or any other text reads as not agreed.
constexpr const char* kState = "State";
// Lower bound for the account name. The upper bound is not a constant: it comes from the input
// widget's characterLimit.
constexpr int kNameMin = 6;
constexpr std::size_t kPasswordLength = 8;

bool StateIsTrue() { return engine::PlayerPrefs::GetString(kState) == "true"; }
void SetStateText(const char* value) { engine::PlayerPrefs::SetString(kState, value); }

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): "ab服" is 5 bytes but counts
// 3. Length rules would otherwise refuse or accept non-ASCII text by its byte size.
std::size_t CodePoints(std::string_view text) {
    std::size_t n = 0;
    for (char c : text) {
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return n;
}

// Tolerates null, so a prefab without one of the optional nodes does not stop the rest of a layout
// change.
void Show(engine::GameObject* go, bool on) {
    if (go) {
        go->SetActive(on);
    }
}

bool IsHex(std::string_view s) {
    // The empty test is needed because all_of returns true for an empty range.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

// A colour code "[rrggbb]" / "[rrggbbaa]" or the closer "[-]" at `pos`: its length, else 0.
std::size_t CodeAt(std::string_view text, std::size_t pos) {
    // substr throws when pos lies past the end; both callers loop with i below size(), which keeps
    // this in range.
    if (text.substr(pos, 3) == "[-]") {
        return 3;
    }
    if (pos < text.size() && text[pos] == '[') {
        const std::size_t close = text.find(']', pos);
        if (close != std::string_view::npos) {
            const std::string_view inner = text.substr(pos + 1, close - pos - 1);
            // Only 6 or 8 hex digits count as a colour: "[f5ae15]" gives 8, the brackets included,
            // while "[abc]" gives 0 and stays ordinary text.
            if ((inner.size() == 6 || inner.size() == 8) && IsHex(inner)) {
                return close - pos + 1;
            }
        }
    }
    return 0;
}

std::string FirstCode(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A length above 3 leaves out the closer "[-]", so "[-]x[1fde6c]y" yields "[1fde6c]".
        if (const std::size_t n = CodeAt(text, i); n > 3) {
            return std::string(text.substr(i, n));
        }
    }
    return {};
}

// Drops colour codes and closers, so "[1fde6c]新服[-]" becomes "新服". Bytes outside a code are copied
// in order, which keeps multi-byte characters whole.
std::string StripCodes(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t n = CodeAt(text, i); n > 0) {
            i += n;
        } else {
            out += text[i++];
        }
    }
    return out;
}

} // namespace

GameLoginPanel::GameLoginPanel() = default;
GameLoginPanel::~GameLoginPanel() = default;

engine::GameObject* GameLoginPanel::Find(std::string_view path) const {
    VOR_HOOK(&GameLoginPanel::Find, this, path);
    return FindIn(gameObject(), path);
}

// A null group gives null, so in Bind a missing parent makes its children's lookups come out empty
// instead of crashing. The path is relative to the group and uses slashes for nested nodes.
engine::GameObject* GameLoginPanel::FindIn(engine::GameObject* group, std::string_view path) const {
    VOR_HOOK(&GameLoginPanel::FindIn, this, group, path);
    if (group == nullptr) {
        return nullptr;
    }
    engine::Transform* t = group->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

// Assigns the single onClick slot, so a second call for the same object replaces the first
// handler. The handler goes through a Ref and does nothing when that Ref is empty.
void GameLoginPanel::Click(engine::GameObject* go, void (GameLoginPanel::*handler)()) {
    VOR_HOOK(&GameLoginPanel::Click, this, go, handler);
    if (go == nullptr) {
        return;
    }
    engine::Ref<GameLoginPanel> self(this);
    ui::UIEventListener::Get(go)->onClick = [self, handler](engine::GameObject*) {
        if (GameLoginPanel* p = self.get()) {
            (p->*handler)();
        }
    };
}

namespace {
// Yields an empty Ref both for a null object and for an object without the component, so callers
// have one case to test.
template <class T> engine::Ref<T> Comp(engine::GameObject* go) {
    return engine::Ref<T>(go ? go->GetComponent<T>() : nullptr);
}
engine::Ref<engine::GameObject> Obj(engine::GameObject* go) { return engine::Ref<engine::GameObject>(go); }
} // namespace

// Order matters: parents such as goLogin, goService and Window are looked up before their
// children, and every lookup comes before the handlers that use the result.
void GameLoginPanel::Bind() {
    VOR_HOOK(&GameLoginPanel::Bind, this);
    goAnnounce = Obj(Find("UI_Announce"));
    labAnnounceTitle = Comp<ui::UILabel>(FindIn(goAnnounce.get(), "Label_Title"));
    labAnnounceContent = Comp<ui::UILabel>(FindIn(goAnnounce.get(), "ScrollView/Label_Content"));
    btnAnnounceConfirm = Obj(FindIn(goAnnounce.get(), "Btn_Confirm"));
    goWarning = Obj(Find("UI_Warning"));
    sldWarning = Comp<ui::UISlider>(FindIn(goWarning.get(), "UI_Slider"));
    labWarningUpdate = Comp<ui::UILabel>(FindIn(goWarning.get(), "Label_Update"));
    labTipShow = Comp<ui::UILabel>(Find("Label_Tip"));
    goLogin = Obj(Find("UI_Login"));
    btnEnterName = Comp<ui::UIInput>(FindIn(goLogin.get(), "UI_UserName/Btn_Enter"));
    btnEnterPwd = Comp<ui::UIInput>(FindIn(goLogin.get(), "UI_PassWord/Btn_Enter"));
    btnStart = Obj(FindIn(goLogin.get(), "Btn_Start"));
    togAgree = Comp<ui::UIToggle>(FindIn(goLogin.get(), "UI_Agree/Btn_Select"));
    btnRegister = Obj(FindIn(goLogin.get(), "Btn_Register"));
    btnForget = Obj(FindIn(goLogin.get(), "Btn_Forget"));
    goSdkLogin = Obj(Find("UI_LoginSDK"));
    btnSdkStart = Obj(FindIn(goSdkLogin.get(), "Btn_Start"));
    goSkdMorvane = Obj(Find("UI_LoginSDK/UI_Morvane"));
    tabMorvane = Comp<ui::UITable>(goSkdMorvane.get());
    btnVisitorLgoin = Obj(FindIn(goSkdMorvane.get(), "Btn_Visitor"));
    btnOrrinLgoin = Obj(FindIn(goSkdMorvane.get(), "Btn_Orrin"));
    btnVessinLgoin = Obj(FindIn(goSkdMorvane.get(), "Btn_Vessin"));
    btnQRCodeLgoin = Obj(FindIn(goSkdMorvane.get(), "Btn_QRCode"));
    btnIOSLgoin = Obj(FindIn(goSkdMorvane.get(), "Btn_IOS"));
    btnLogout = Obj(Find("Btn_Logout"));
    goService = Obj(Find("UI_Service"));
    btnServer = Obj(FindIn(goService.get(), "Btn_Server"));
    labServer = Comp<ui::UILabel>(FindIn(btnServer.get(), "Label_Server"));
    // Kept as a local: the members below hold its parts, and the animation group on it is what
    // opens and closes the list.
    engine::GameObject* serverList = FindIn(goService.get(), "UI_Server");
    changeServerArea = Comp<UIAnimationGroup>(serverList);
    goServerTemplate = Obj(FindIn(serverList, "Scroll View/Btn_Server"));
    tabServer = Comp<ui::UITable>(FindIn(serverList, "Scroll View/Table"));
    btnHistroyArea = Obj(FindIn(serverList, "Scroll View/Table/UI_Histroy"));
    labHistoryArea = Comp<ui::UILabel>(FindIn(serverList, "Scroll View/Table/UI_Histroy/Label_Server"));
    btnCurrentArea = Obj(FindIn(serverList, "Scroll View/Table/UI_Current"));
    gridHistroyServer = Comp<ui::UIGrid>(FindIn(btnHistroyArea.get(), "Grid"));
    gridCurrentServer = Comp<ui::UIGrid>(FindIn(btnCurrentArea.get(), "Grid"));
    btnServerLogin = Obj(FindIn(goService.get(), "Btn_Login"));
    agreeToggle = Comp<ui::UIToggle>(Find("UI_Service/UI_Agreement/Btn_Agree"));
    morvaneAgreement = Obj(Find("UI_Service/UI_Agreement/Lab_linkMorvane"));
    morvanePrivacy = Obj(Find("UI_Service/UI_Agreement/Lab_Privacy"));
    morvaneChild = Obj(Find("UI_Service/UI_Agreement/Lab_Child"));
    bgCloseServer = Obj(Find("Panel_Logo/Logo_Bg"));
    UserAgreement = Obj(Find("UI_UserAgreement"));
    Window = Obj(Find("UI_UserAgreement/Window1"));
    BtnExit = Obj(FindIn(Window.get(), "Btn_Exit"));
    BtnRefuse = Obj(FindIn(Window.get(), "Btn_Refuse"));
    BtnAccept = Obj(FindIn(Window.get(), "Btn_Accept"));
    ProtocolTips = Obj(Find("UI_ProtocolTips"));
    BtnYes = Obj(FindIn(ProtocolTips.get(), "UI_Btn/Btn_Yes"));
    BtnNo = Obj(FindIn(ProtocolTips.get(), "UI_Btn/Btn_No"));
    goLogo = Obj(Find("Panel_Logo"));
    logoAniGroup = Comp<UIAnimationGroup>(goLogo.get());
    btnReplay = Obj(Find("Panel_Btn/Btn_Replay"));
    btnKeFu = Obj(Find("Btn_KeFu"));
    goTip = Obj(Find("UI_Tip"));
    labTip = Comp<ui::UILabel>(FindIn(goTip.get(), "Label_Tip"));
    btnExitTip = Obj(FindIn(goTip.get(), "Btn_Exit"));
    if (gameObject()) {
        // Searched by name among all labels, inactive ones included, so the version label may sit
        // anywhere in the prefab. The first match wins.
        for (ui::UILabel* label : gameObject()->GetComponentsInChildren<ui::UILabel>(true)) {
            if (label->gameObject()->name() == "Label_Version") {
                lab_Version = engine::Ref<ui::UILabel>(label);
                break;
            }
        }
    }

    Click(btnAnnounceConfirm.get(), &GameLoginPanel::btnAnnounceOnClick);
    Click(btnStart.get(), &GameLoginPanel::btnStartOnClick);
    Click(btnSdkStart.get(), &GameLoginPanel::btnSdkStartOnClick);
    Click(btnVisitorLgoin.get(), &GameLoginPanel::btnSdkVisitorOnClick);
    auto platform = [this](engine::GameObject* go, eTAVLOType type) {
        if (go == nullptr) {
            return;
        }
        // Captures the type alone and asks for the driver at click time, so this handler does not
        // depend on the panel or on a particular driver instance.
        ui::UIEventListener::Get(go)->onClick = [type](engine::GameObject*) {
            GameLoginCtrl::Default().MorvaneLogin(static_cast<int>(type));
        };
    };
    platform(btnOrrinLgoin.get(), eTAVLOType::Orrin);
    platform(btnVessinLgoin.get(), eTAVLOType::VS);
    platform(btnQRCodeLgoin.get(), eTAVLOType::QRCode);
    platform(btnIOSLgoin.get(), eTAVLOType::AppleId);
    if (engine::GameObject* go = btnLogout.get()) {
        ui::UIEventListener::Get(go)->onClick = [](engine::GameObject* clicked) {
            GameLoginCtrl::Default().btnLogoutOnClick(clicked);
        };
    }
    Click(btnServer.get(), &GameLoginPanel::btnServerOnClick);
    Click(bgCloseServer.get(), &GameLoginPanel::btnCloseServerOnClick);
    Click(btnServerLogin.get(), &GameLoginPanel::btnServerLoginOnClick);
    if (ui::UIToggle* toggle = agreeToggle.get()) {
        engine::Ref<GameLoginPanel> self(this);
        // The handler flips the toggle itself and only then calls agreeBtn, which reads the new
        // value. In the other order the old consent would be stored.
        ui::UIEventListener::Get(toggle->gameObject())->onClick = [self](engine::GameObject* go) {
            if (auto* t = go->GetComponent<ui::UIToggle>()) {
                t->SetValue(!t->value());
            }
            if (GameLoginPanel* p = self.get()) {
                p->agreeBtn();
            }
        };
    }
    // This toggle belongs to the account form and stores nothing; btnStartOnClick reads its value
    // when the player logs in.
    if (ui::UIToggle* toggle = togAgree.get()) {
        ui::UIEventListener::Get(toggle->gameObject())->onClick = [](engine::GameObject* go) {
            if (auto* t = go->GetComponent<ui::UIToggle>()) {
                t->SetValue(!t->value());
            }
        };
    }
    // Takes a pointer to the settings field instead of the address text, so the link is read at
    // click time and follows settings that were loaded after Bind.
    auto link = [](engine::GameObject* go, const std::string LoginSettings::*url) {
        if (go == nullptr) {
            return;
        }
        ui::UIEventListener::Get(go)->onClick = [url](engine::GameObject*) {
            CrossPlatformManager::Instance().OpenBrowser(0, LoginSettings::Current().*url);
        };
    };
    // The outer list has one element, an array of three objects that is unpacked into a, b and c,
    // so the body runs once.
    for (auto [a, b, c] : {std::array{morvaneAgreement.get(), morvanePrivacy.get(), morvaneChild.get()}}) {
        link(a, &LoginSettings::serviceContractUrl);
        link(b, &LoginSettings::privacyGuideUrl);
        link(c, &LoginSettings::childPrivacyGuideUrl);
    }
    Click(BtnExit.get(), &GameLoginPanel::WindowBtnExit);
    // Refusing and closing are the same answer: both lead to the question whether to quit.
    Click(BtnRefuse.get(), &GameLoginPanel::WindowBtnExit);
    Click(BtnAccept.get(), &GameLoginPanel::AgreeDeal);
    link(FindIn(Window.get(), "UI_Agreement/Lab_linkMorvane"), &LoginSettings::serviceContractUrl);
    link(FindIn(Window.get(), "UI_Agreement/Lab_Privacy"), &LoginSettings::privacyGuideUrl);
    link(FindIn(Window.get(), "UI_Agreement/Lab_Child"), &LoginSettings::childPrivacyGuideUrl);
    Click(BtnYes.get(), &GameLoginPanel::YES);
    Click(BtnNo.get(), &GameLoginPanel::NO);
    if (engine::GameObject* go = btnReplay.get()) {
        ui::UIEventListener::Get(go)->onClick = [](engine::GameObject*) { StartVideoController::Create(nullptr, ""); };
    }
    if (engine::GameObject* go = btnKeFu.get()) {
        ui::UIEventListener::Get(go)->onClick = [](engine::GameObject*) {
            CrossPlatformManager::Instance().LinkToCustomerServices();
        };
    }
    Click(btnExitTip.get(), &GameLoginPanel::btnExitTipOnClick);
    // These three start hidden; later display calls such as SetSDKLogin, ShowReplay and
    // SetLoginOut bring them up.
    Show(btnLogout.get(), false);
    Show(btnReplay.get(), false);
    Show(btnKeFu.get(), false);
}

void GameLoginPanel::Awake() {
    VOR_HOOK(&GameLoginPanel::Awake, this);
    if (Manager::SceneManager* root = Manager::SceneManager::Instance()) {
        root->ShowGameBg();
    }
    curCtrl = &GameLoginCtrl::Default();
    curCtrl->InitView(this);
    // Must come before ReadToggleState and the version text, since both write to widgets that Bind
    // looks up.
    Bind();
    ReadToggleState();
    if (ui::UILabel* label = lab_Version.get()) {
        label->SetText(MakeVersionText());
    }
}

void GameLoginPanel::Start() {
    VOR_HOOK(&GameLoginPanel::Start, this);
    ui::UILabel* tip = labTipShow.get();
    if (!tip) {
        return;
    }
    engine::Transform* t = tip->gameObject()->transform();
    engine::Vector3 pos = t->localPosition();
    const bool notch = CrossPlatformManager::Instance().IsiPhoneX();
    // Screens with a notch get the tip 8 units lower, with wider line spacing and a taller box. x
    // and z keep the prefab's values.
    pos.y = notch ? -328.0f : -320.0f;
    t->SetLocalPosition(pos);
    tip->spacingY = notch ? 10 : 3;
    tip->SetHeight(notch ? 44 : 40);
}

// The panel's frame callback is what ticks the step machine from here; after OnDestroy has cleared
// curCtrl it does nothing.
void GameLoginPanel::Update() {
    VOR_HOOK(&GameLoginPanel::Update, this);
    if (curCtrl) {
        curCtrl->UpdateStateMachine();
    }
}

void GameLoginPanel::OnEnable() {
    VOR_HOOK(&GameLoginPanel::OnEnable, this);
    if (Manager::SceneManager* root = Manager::SceneManager::Instance()) {
        root->ShowGameBg();
    }
    // curCtrl is set in Awake and cleared in OnDestroy, so the test covers an enable outside that
    // span.
    if (curCtrl) {
        curCtrl->ActiveStateMachine();
    }
}

// Hides the main groups so that a later enable does not show a stale one before the steps choose
// again, and removes the background that OnEnable puts back.
void GameLoginPanel::OnDisable() {
    VOR_HOOK(&GameLoginPanel::OnDisable, this);
    DisablePanelState();
    if (Manager::SceneManager* root = Manager::SceneManager::Instance()) {
        root->DeleteGameBg();
    }
}

void GameLoginPanel::OnDestroy() {
    VOR_HOOK(&GameLoginPanel::OnDestroy, this);
    for (engine::GameObject* go : {btnAnnounceConfirm.get(), btnStart.get(), btnServer.get(), bgCloseServer.get(),
                                   btnServerLogin.get(), btnExitTip.get(), btnReplay.get(), btnKeFu.get(),
                                   BtnExit.get(), BtnRefuse.get(), BtnAccept.get(), BtnYes.get(), BtnNo.get()}) {
        if (go) {
            // Detaches the handlers because the button objects and this panel need not go away at
            // the same moment.
            ui::UIEventListener::Get(go)->onClick = nullptr;
        }
    }
    ClearServerItems();
    // A newer panel may already have registered in its own Awake. Without this comparison the old
    // panel's end would disconnect the new one.
    if (curCtrl && curCtrl->panel() == this) {
        curCtrl->InitView(nullptr);
    }
    curCtrl = nullptr;
    // A replayed video must not outlive the panel: it keeps music and effects silent.
    StartVideoController::Crush();
}

// Builds three lines, for example "BuildVer:0", "GameVer:1.2" and "ResVer:7". The joining format
// has no break after {0}, so the first part has to bring its own, as the fallback text does.
std::string GameLoginPanel::MakeVersionText() {
    VOR_HOOK(&GameLoginPanel::MakeVersionText);
    std::string first;
    if (auto* asset = engine::Resources::Load<engine::TextAsset>("build_number")) {
        const std::array<std::string, 1> items{asset->text()};
        first = Network::FormatPositional("BuildVer:{0}", items);
    } else {
        first = "BuildVer:0\n";
    }
    const std::array<std::string, 3> items{first, AppConst::show_Version(),
                                           std::to_string(UpdateVersionQuery::ResVersion())};
    return Network::FormatPositional("{0}GameVer:{1}\nResVer:{2}", items);
}

std::string GameLoginPanel::VersionLabel() const {
    VOR_HOOK(&GameLoginPanel::VersionLabel, this);
    const ui::UILabel* label = lab_Version.get();
    return label ? label->text() : std::string();
}

std::string GameLoginPanel::CurrentServerLabel() const {
    VOR_HOOK(&GameLoginPanel::CurrentServerLabel, this);
    const ui::UILabel* label = labServer.get();
    return label ? label->text() : std::string();
}

// Logs a text when it differs from the last one of the same kind, so repeated progress or server
// updates do not flood the log. A, A, B, A is shown as A, B, A. A kind other than the three named
// ones shares the server slot.
void GameLoginPanel::Announce(std::string_view what, const std::string& text) const {
    VOR_HOOK(&GameLoginPanel::Announce, this, what, text);
    std::string* last = what == "progress" ? &m_lastProgress
                        : what == "tip"    ? &m_lastTip
                        : what == "announcement" ? &m_lastAnnounce
                                                 : &m_lastServer;
    if (*last != text) {
        *last = text;
        ui::ScreenLog::Show("GameLoginPanel", what, text);
    }
}

void GameLoginPanel::ReadToggleState() {
    VOR_HOOK(&GameLoginPanel::ReadToggleState, this);
    if (ui::UIToggle* toggle = agreeToggle.get()) {
        // Preselects the toggle on the server page from the stored consent; a player who has not
        // agreed starts with it off.
        toggle->SetValue(StateIsTrue());
    }
}

// --- the driver's operations ---

void GameLoginPanel::DisablePanelState() {
    VOR_HOOK(&GameLoginPanel::DisablePanelState, this);
    // Covers the four main groups. Progress bar, logo, tip and the separate buttons keep their
    // state and have to be hidden by their own calls.
    Show(goAnnounce.get(), false);
    Show(goLogin.get(), false);
    Show(goSdkLogin.get(), false);
    Show(goService.get(), false);
}

void GameLoginPanel::SetAnnounce(bool result, const std::string& title, const std::string& conntent) {
    VOR_HOOK(&GameLoginPanel::SetAnnounce, this, result, title, conntent);
    Show(goAnnounce.get(), result);
    // The texts are written even when the window is being hidden; the log entry below is limited
    // to showing it.
    if (ui::UILabel* label = labAnnounceTitle.get()) {
        label->SetText(title);
    }
    if (ui::UILabel* label = labAnnounceContent.get()) {
        label->SetText(conntent);
    }
    if (result) {
        Announce("announcement", title);
    }
}

void GameLoginPanel::SetProgress(bool flag) {
    VOR_HOOK(&GameLoginPanel::SetProgress, this, flag);
    Show(goWarning.get(), flag);
}

void GameLoginPanel::SetProgressTitile(const std::string& txt) {
    VOR_HOOK(&GameLoginPanel::SetProgressTitile, this, txt);
    // On iOS the title gets a fixed size suffix: "Loading" becomes "Loading(0 KB)". The log
    // receives the same text as the label.
    const std::string text = Util::IsiOSCheck() ? txt + "(0 KB)" : txt;
    if (ui::UILabel* label = labWarningUpdate.get()) {
        label->SetText(text);
    }
    Announce("progress", text);
}

void GameLoginPanel::SetProgressValue(float value) {
    VOR_HOOK(&GameLoginPanel::SetProgressValue, this, value);
    if (ui::UISlider* slider = sldWarning.get()) {
        slider->SetValue(value);
    }
}

// The tip replaces the main groups, and its exit button leads to btnExitTipOnClick, which quits
// the application.
void GameLoginPanel::ShowTip(const std::string& message) {
    VOR_HOOK(&GameLoginPanel::ShowTip, this, message);
    DisablePanelState();
    if (ui::UILabel* label = labTip.get()) {
        label->SetText(message);
    }
    Show(goTip.get(), true);
    Announce("tip", message);
}

void GameLoginPanel::ShowLogo() {
    VOR_HOOK(&GameLoginPanel::ShowLogo, this);
    engine::GameObject* logo = goLogo.get();
    if (!logo) {
        return;
    }
    // Activated before the animations are started, so that they play on a visible object.
    logo->SetActive(true);
    if (UIAnimationGroup* group = logoAniGroup.get()) {
        group->PlayForward();
    }
    for (engine::Animator* animator : logo->GetComponentsInChildren<engine::Animator>(true)) {
        animator->Play("Effect");
    }
}

void GameLoginPanel::HideLogo() {
    VOR_HOOK(&GameLoginPanel::HideLogo, this);
    Show(goLogo.get(), false);
}

// Makes the logo visible again without restarting its animations, which is the difference from
// ShowLogo.
void GameLoginPanel::ReShowLogo() {
    VOR_HOOK(&GameLoginPanel::ReShowLogo, this);
    if (engine::GameObject* logo = goLogo.get(); logo && !logo->activeSelf()) {
        logo->SetActive(true);
    }
}

void GameLoginPanel::ShowReplay(bool result) {
    VOR_HOOK(&GameLoginPanel::ShowReplay, this, result);
    Show(btnReplay.get(), result);
}

void GameLoginPanel::ShowKeFu(bool result) {
    VOR_HOOK(&GameLoginPanel::ShowKeFu, this, result);
    Show(btnKeFu.get(), result);
}

// Chooses between the agreement window and a login form. With SDK login the platform buttons may
// stand behind the window; with account login the form stays back until consent is stored.
// AgreeDeal calls this again after storing it.
void GameLoginPanel::SetLogin() {
    VOR_HOOK(&GameLoginPanel::SetLogin, this);
    if (AppConst::IsUserSDKLogin()) {
        if (StateIsTrue()) {
            SetSDKLogin();
            return;
        }
        // SetState marks that the buttons were laid out once behind the agreement window. Further
        // calls without consent just show the window again.
        if (!SetState) {
            SetSDKLogin();
        }
        Show(UserAgreement.get(), true);
        SetState = true;
        return;
    }
    if (!StateIsTrue()) {
        Show(UserAgreement.get(), true);
        return;
    }
    if (ui::UIInput* input = btnEnterName.get()) {
        input->SetValue(ZtPlayerPrefs::GetString("VorthaneName", "", false));
    }
    if (ui::UIInput* input = btnEnterPwd.get()) {
        // The revealed password sits in a local that is wiped once the input has taken it, so Wipe
        // must stay after SetValue.
        std::string clear = SavedPassword::Reveal(ZtPlayerPrefs::GetString("VorthanePwd", "", false));
        input->SetValue(clear);
        SavedPassword::Wipe(clear);
    }
    Show(goLogin.get(), true);
    Show(goSdkLogin.get(), false);
    Show(btnLogout.get(), false);
    // With CheckState cleared, as AgreeDeal leaves it, the stored consent falls back to "false"
    // once the form is up. The next SetLogin then asks again, unless agreeBtn has stored "true"
    // meanwhile.
    if (!CheckState) {
        SetStateText("false");
    }
}

// Base layout for platform login. Start, visitor and iOS buttons begin hidden here, whatever an
// earlier state had shown.
void GameLoginPanel::SetSDKLogin() {
    VOR_HOOK(&GameLoginPanel::SetSDKLogin, this);
    Show(goService.get(), false);
    Show(btnLogout.get(), false);
    Show(goSdkLogin.get(), true);
    Show(btnReplay.get(), true);
    Show(btnKeFu.get(), true);
    Show(goSkdMorvane.get(), true);
    Show(btnSdkStart.get(), false);
    Show(btnVisitorLgoin.get(), false);
    Show(btnIOSLgoin.get(), false);
    if (ui::UITable* table = tabMorvane.get()) {
        // Laid out after the buttons have been switched, so the table arranges the final set.
        table->Reposition();
    }
    Show(goLogin.get(), false);
}

// Hides the platform buttons but leaves their parent goSdkLogin as it is, so LoginedServer(true)
// can bring them back if that parent is still shown.
void GameLoginPanel::LoginAgain() {
    VOR_HOOK(&GameLoginPanel::LoginAgain, this);
    Show(goSkdMorvane.get(), false);
    Show(btnSdkStart.get(), false);
    Show(goLogin.get(), false);
    Show(goWarning.get(), false);
    Show(btnReplay.get(), true);
    Show(btnKeFu.get(), true);
}

void GameLoginPanel::LoginedServer(bool isActive) {
    VOR_HOOK(&GameLoginPanel::LoginedServer, this, isActive);
    Show(goSkdMorvane.get(), isActive);
}

// The logout button exists for SDK login; with account login the call is ignored, even when it
// asks to hide.
void GameLoginPanel::SetLoginOut(bool isActive) {
    VOR_HOOK(&GameLoginPanel::SetLoginOut, this, isActive);
    if (AppConst::IsUserSDKLogin()) {
        Show(btnLogout.get(), isActive);
    }
}

void GameLoginPanel::SetVSBtn(bool isActive) {
    VOR_HOOK(&GameLoginPanel::SetVSBtn, this, isActive);
    if (!AppConst::IsUserSDKLogin()) {
        return;
    }
    Show(btnVessinLgoin.get(), isActive);
    // The row has to be laid out again because one button has appeared or gone.
    if (ui::UITable* table = tabMorvane.get()) {
        table->Reposition();
    }
}

void GameLoginPanel::SetPreSelectServerArea() {
    VOR_HOOK(&GameLoginPanel::SetPreSelectServerArea, this);
    Show(goSdkLogin.get(), false);
    Show(goLogin.get(), false);
    Show(goService.get(), true);
    // Same fallback as in SetLogin: consent given in the agreement window does not last past this
    // page, where the toggle stores its own.
    if (!CheckState) {
        SetStateText("false");
    }
    if (AppConst::IsUserSDKLogin()) {
        Show(btnLogout.get(), true);
    }
}

// Destroys the rows' objects before dropping the wrappers. Both lists are empty afterwards, so
// calling it again, as a quit followed by OnDestroy can do, is harmless.
void GameLoginPanel::ClearServerItems() {
    VOR_HOOK(&GameLoginPanel::ClearServerItems, this);
    for (auto* list : {&listServerInfoHistroy, &listServerInfoCurrent}) {
        for (auto& item : *list) {
            item->Destroy();
        }
        list->clear();
    }
}

// Rebuilds the single top row and the list of all servers. A null histroyServer means nothing is
// remembered, and a recommended server takes the top row instead. With an empty list and no
// remembered server both lists end empty.
void GameLoginPanel::SetServerArea(const MArea* histroyServer, const std::vector<MArea>& listServerAreas) {
    VOR_HOOK(&GameLoginPanel::SetServerArea, this, histroyServer, listServerAreas);
    // Reused by area id: the old all-servers rows stay until the new list is laid.
    std::vector<std::unique_ptr<ServerAreaInfo>> old = std::move(listServerInfoCurrent);
    // States outright that the moved-from vector is empty before new rows are pushed into it.
    listServerInfoCurrent.clear();
    for (auto& item : listServerInfoHistroy) {
        item->Destroy();
    }
    listServerInfoHistroy.clear();

    // Sorts pointers, not areas, which leaves the caller's order alone. They point into
    // listServerAreas and are valid for this call.
    std::vector<const MArea*> sorted;
    sorted.reserve(listServerAreas.size());
    for (const MArea& area : listServerAreas) {
        sorted.push_back(&area);
    }
    // Highest id first: 3, 9, 5 becomes 9, 5, 3. Equal ids keep the order in which they came.
    std::stable_sort(sorted.begin(), sorted.end(), [](const MArea* a, const MArea* b) { return a->id > b->id; });

    engine::Transform* historyGrid = gridHistroyServer.get() ? gridHistroyServer->gameObject()->transform() : nullptr;
    engine::Transform* currentGrid = gridCurrentServer.get() ? gridCurrentServer->gameObject()->transform() : nullptr;
    // Creates a row under the given grid and wires its click. InitData fills the row even when
    // InitPanel gave no object, so item->area() can be used for lookups either way.
    auto makeItem = [this](engine::Transform* grid, const MArea& area, int index) {
        auto item = std::make_unique<ServerAreaInfo>();
        if (engine::GameObject* go = item->InitPanel(goServerTemplate.get(), grid)) {
            engine::Ref<GameLoginPanel> self(this);
            ui::UIEventListener::Get(go)->onClick = [self](engine::GameObject* clicked) {
                if (GameLoginPanel* p = self.get()) {
                    p->btnServerInfoOnClick(clicked);
                }
            };
        }
        item->InitData(area, index);
        return item;
    };

    const MArea* shown = histroyServer;
    if (histroyServer) {
        if (ui::UILabel* label = labHistoryArea.get()) {
            label->SetText(LoginUi::L("最近登入"));
        }
    } else if (!sorted.empty()) {
        if (ui::UILabel* label = labHistoryArea.get()) {
            label->SetText(LoginUi::L("推荐服务器"));
        }
        // Sorted by descending id already: the first match of each rule is the candidate.
        auto pick = [&sorted](auto rule) -> const MArea* {
            for (const MArea* a : sorted) {
                if (rule(*a)) {
                    return a;
                }
            }
            return nullptr;
        };
        // Tries tagged servers that are not in maintenance (status 5), then any not in
        // maintenance, then the first of all. With 9 (tag 1, status 5), 7 (tag 0, status 1) and 4
        // (tag 1, status 3) it picks 4; without 4 it picks 7; with 9 alone it picks 9.
        shown = pick([](const MArea& a) { return a.tag == 1 && a.status != 5; });
        if (!shown) {
            shown = pick([](const MArea& a) { return a.status != 5; });
        }
        if (!shown) {
            shown = sorted.front();
        }
    }
    // Adds at most one row, and SetCurrentSelectServerArea relies on finding it at the front.
    if (shown) {
        listServerInfoHistroy.push_back(makeItem(historyGrid, *shown, 0));
    }
    if (ui::UIGrid* grid = gridHistroyServer.get()) {
        grid->Reposition();
    }

    listServerInfoCurrent.reserve(sorted.size());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const MArea& area = *sorted[i];
        // A reused row is moved out and leaves a null entry in `old`, hence the `item &&` test. A
        // second area with the same id therefore gets a new row.
        auto reuse = std::find_if(old.begin(), old.end(),
                                  [&area](const auto& item) { return item && item->area().id == area.id; });
        if (reuse != old.end()) {
            (*reuse)->InitData(area, static_cast<int>(i));
            listServerInfoCurrent.push_back(std::move(*reuse));
        } else {
            listServerInfoCurrent.push_back(makeItem(currentGrid, area, static_cast<int>(i)));
        }
    }
    // What is left here are rows of servers that have vanished: old 5 and 3 with new 5 and 4
    // reuses 5, creates 4 and destroys 3.
    for (auto& item : old) {
        if (item) {
            item->Destroy();
        }
    }
    if (ui::UIGrid* grid = gridCurrentServer.get()) {
        grid->Reposition();
    }
    // The table contains both grids, so it is laid out last, once they have their new extent.
    if (ui::UITable* table = tabServer.get()) {
        table->Reposition();
    }
}

// Puts the state in brackets inside its own colour. Name "S1" with status 2 gives "[99FEFFFF]S1[-]
// [f11827][火爆][-]", which is why the code is taken off the state first and set again in front of
// the bracket.
void GameLoginPanel::WriteCurrentLabel(const MArea& area, bool logEmpty) {
    VOR_HOOK(&GameLoginPanel::WriteCurrentLabel, this, area, logEmpty);
    const std::string state = ShowServerInfo(area);
    const std::string& name = area.name.value();
    std::string text;
    if (state.empty()) {
        const std::array<std::string, 1> items{name};
        text = Network::FormatPositional("[99FEFFFF]{0}[-]", items);
        // The state is empty when ShowServerInfo knows no text for the status. A selection logs
        // that; a refresh passes false and stays quiet.
        if (logEmpty) {
            Util::LogErrorForce("warning SetCurrentSelectServerArea " + name + "," + std::to_string(area.status));
        }
    } else {
        const std::array<std::string, 2> items{name, FirstCode(state) + "[" + StripCodes(state) + "][-]"};
        text = Network::FormatPositional("[99FEFFFF]{0}[-] {1}", items);
    }
    if (ui::UILabel* label = labServer.get()) {
        label->SetText(text);
    }
    Announce("server", text);
}

// Sets the choice in the driver and in the label together. Null stands for the top row, be it
// remembered or recommended.
void GameLoginPanel::SetCurrentSelectServerArea(const MArea* area) {
    VOR_HOOK(&GameLoginPanel::SetCurrentSelectServerArea, this, area);
    MArea chosen;
    const MArea* use = area;
    if (!use && !listServerInfoHistroy.empty()) {
        // Copied into a local so that `use` stays valid to the end, whatever happens to the rows
        // in between.
        chosen = listServerInfoHistroy.front()->area();
        use = &chosen;
    }
    GameLoginCtrl::Default().OnSelectServer(use);
    // Reached when there is no server at all. The driver has been given null as well, so pressing
    // login enters nothing.
    if (!use) {
        const std::string text = LoginUi::L("本轮测试已结束,更多内容请加Orrin群:") + LoginSettings::Current().playerChatGroup;
        if (ui::UILabel* label = labServer.get()) {
            label->SetText(text);
        }
        Announce("server", text);
        return;
    }
    WriteCurrentLabel(*use, true);
}

// Rewrites the row found by id in the list of all servers, and the button label too if that server
// is the chosen one. An unknown id is ignored.
void GameLoginPanel::RefreshServerArea(const MArea& area, int index, bool isCurrent) {
    VOR_HOOK(&GameLoginPanel::RefreshServerArea, this, area, index, isCurrent);
    for (auto& item : listServerInfoCurrent) {
        if (item->area().id == area.id) {
            item->InitData(area, index);
            if (isCurrent) {
                WriteCurrentLabel(area, false);
            }
            return;
        }
    }
}

void GameLoginPanel::SetAgreeToggleTrue() {
    VOR_HOOK(&GameLoginPanel::SetAgreeToggleTrue, this);
    if (ui::UIToggle* toggle = agreeToggle.get()) {
        toggle->SetValue(true);
    }
}

void GameLoginPanel::SetAgreeToggleFalse() {
    VOR_HOOK(&GameLoginPanel::SetAgreeToggleFalse, this);
    if (ui::UIToggle* toggle = agreeToggle.get()) {
        toggle->SetValue(false);
    }
}

int GameLoginPanel::GetNameLengthLimit() const {
    VOR_HOOK(&GameLoginPanel::GetNameLengthLimit, this);
    const ui::UIInput* input = btnEnterName.get();
    // A missing input reports 0, and checkLoginCondition then refuses every name, because the
    // minimum is 6.
    return input ? input->characterLimit : 0;
}

int GameLoginPanel::GetPwdLengthLimit() const {
    VOR_HOOK(&GameLoginPanel::GetPwdLengthLimit, this);
    const ui::UIInput* input = btnEnterPwd.get();
    return input ? input->characterLimit : 0;
}

std::string GameLoginPanel::ChangeStatus(int status) {
    VOR_HOOK(&GameLoginPanel::ChangeStatus, status);
    switch (status) {
    case 1:
        return LoginUi::L("[f5ae15]爆满[-]");
    case 2:
        return LoginUi::L("[f11827]火爆[-]");
    case 3:
        return LoginUi::L("[1fde6c]流畅[-]");
    case 4:
        return LoginUi::L("[1fde6c]空闲[-]");
    case 5:
        return LoginUi::L("[909295]维护[-]");
    // Unknown values give an empty text, which WriteCurrentLabel shows as the bare name.
    default:
        return {};
    }
}

std::string GameLoginPanel::ShowServerInfo(const MArea& area) {
    VOR_HOOK(&GameLoginPanel::ShowServerInfo, area);
    // The value 8 is tested as a bit, so tag 9 (binary 1001) counts as new too. Maintenance takes
    // precedence: with status 5 the tag is ignored.
    if (area.status != 5 && (area.tag & 8) != 0) {
        return LoginUi::L("[1fde6c]新服[-]");
    }
    return ChangeStatus(area.status);
}

// --- button handlers ---

void GameLoginPanel::btnAnnounceOnClick() {
    VOR_HOOK(&GameLoginPanel::btnAnnounceOnClick, this);
    Show(goAnnounce.get(), false);
    // Closing the announcement is what moves the step machine on, so the window must not be hidden
    // without this call.
    GameLoginCtrl::Default().ChangeStateMachine();
}

void GameLoginPanel::btnStartOnClick() {
    VOR_HOOK(&GameLoginPanel::btnStartOnClick, this);
    const ui::UIToggle* toggle = togAgree.get();
    // A missing toggle counts as not agreed, so the login is refused rather than let through.
    if (!toggle || !toggle->value()) {
        LoginUi::Hint(LoginUi::L("请先同意阅读条款"));
        return;
    }
    const std::string name = btnEnterName.get() ? btnEnterName->value() : std::string();
    std::string pwd = btnEnterPwd.get() ? btnEnterPwd->value() : std::string();
    if (checkLoginCondition(name, pwd)) {
        GameLoginCtrl::Default().OnLogin(name, pwd);
    }
    // Placed after the branch so that the local copy of the password is wiped whether or not the
    // check passed.
    SavedPassword::Wipe(pwd);
}

// Stops at the first failed rule and shows one message for it. Empty fields come before the length
// rules, so the player gets the more specific text.
bool GameLoginPanel::checkLoginCondition(const std::string& name, const std::string& pwd) {
    VOR_HOOK(&GameLoginPanel::checkLoginCondition, this, name, pwd);
    const int limit = GetNameLengthLimit();
    const std::array<std::string, 2> bounds{std::to_string(kNameMin), std::to_string(limit)};
    const std::string hint = Network::FormatPositional(LoginUi::L("请输入账号（{0}~{1}字，英文字母或数字）"), bounds);
    if (name.empty()) {
        LoginUi::Warning(LoginUi::L("请输入账号"));
        return false;
    }
    if (pwd.empty()) {
        LoginUi::Warning(LoginUi::L("密码不能为空"));
        return false;
    }
    // Catches a field whose content is the hint itself; it has to be compared with the same text,
    // bounds included.
    if (name == hint) {
        LoginUi::Warning(LoginUi::L("请输入账号"));
        return false;
    }
    const std::size_t length = CodePoints(name);
    // max() keeps a negative limit from turning into a huge unsigned number. With a limit of 12,
    // names of 5 or 13 characters fail and those of 6 to 12 pass.
    if (length < static_cast<std::size_t>(kNameMin) || length > static_cast<std::size_t>(std::max(limit, 0))) {
        LoginUi::Warning(hint);
        return false;
    }
    if (CodePoints(pwd) != kPasswordLength) {
        LoginUi::Warning(LoginUi::L("密码必须为8位数字或字母！"));
        return false;
    }
    return true;
}

void GameLoginPanel::btnSdkStartOnClick() {
    VOR_HOOK(&GameLoginPanel::btnSdkStartOnClick, this);
    GameLoginCtrl::Default().ActiveStateMachine();
}

// On iOS the player is warned about losing guest data and can go on as a guest. Elsewhere a
// message says the guest server is full, and no login starts.
void GameLoginPanel::btnSdkVisitorOnClick() {
    VOR_HOOK(&GameLoginPanel::btnSdkVisitorOnClick, this);
    if (Util::IsiOSCheck()) {
        WindowManager::OpenSureContinuePanel(
            LoginUi::L("敬爱的玩家，您正在使用游客模式进行游戏，游客模式下的游戏数据（包含付费数据）会在删除游戏、更换设备后"
                       "清空。为了保障您的虚拟财产安全，以及让您获得更完美的游戏体验，我们建议您使用Orrin/Vessin登录进行"
                       "游戏！"),
            LoginUi::L("继续登录"), [] { GameLoginCtrl::Default().MorvaneLogin(static_cast<int>(eTAVLOType::Guest)); },
            "", std::function<void()>());
        return;
    }
    LoginUi::RealName(LoginUi::L("游客服人数已满，无法进入，使用其他登录方式可以立刻进入游戏哦！"), LoginUi::L("确 定"),
                      nullptr, "提示");
}

void GameLoginPanel::OpenServerList(bool open) {
    VOR_HOOK(&GameLoginPanel::OpenServerList, this, open);
    // Set before the animation runs, so a click during the movement already reverses it.
    isOpenServerList = open;
    UIAnimationGroup* group = changeServerArea.get();
    if (open) {
        if (group) {
            group->PlayForward();
        }
        Show(goService.get(), true);
        // The grids are laid out once the service group is visible. Closing plays the animation
        // back and leaves goService shown, since the login button is on it.
        if (ui::UIGrid* grid = gridHistroyServer.get()) {
            grid->Reposition();
        }
        if (ui::UIGrid* grid = gridCurrentServer.get()) {
            grid->Reposition();
        }
    } else if (group) {
        group->PlayReverse();
    }
}

void GameLoginPanel::btnServerOnClick() {
    VOR_HOOK(&GameLoginPanel::btnServerOnClick, this);
    OpenServerList(!isOpenServerList);
}

void GameLoginPanel::btnCloseServerOnClick() {
    VOR_HOOK(&GameLoginPanel::btnCloseServerOnClick, this);
    // The background also gets clicks while the list is closed; without the test they would play
    // the closing animation again.
    if (isOpenServerList) {
        OpenServerList(false);
    }
}

// Both row kinds land here, and the server id is taken from the clicked object's name.
void GameLoginPanel::btnServerInfoOnClick(engine::GameObject* go) {
    VOR_HOOK(&GameLoginPanel::btnServerInfoOnClick, this, go);
    if (go == nullptr) {
        return;
    }
    const std::string& name = go->name();
    int id = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), id);
    // The whole name must be a number: "12" is accepted, while "", "12a" and a value too large for
    // int are ignored.
    if (ec != std::errc() || end != name.data() + name.size()) {
        return;
    }
    for (auto& item : listServerInfoCurrent) {
        if (item->area().id == id) {
            // Copied because the selection gets a pointer and should not depend on the row staying
            // in place.
            const MArea area = item->area();
            SetCurrentSelectServerArea(&area);
            OpenServerList(false);
            return;
        }
    }
}

void GameLoginPanel::btnServerLoginOnClick() {
    VOR_HOOK(&GameLoginPanel::btnServerLoginOnClick, this);
    const ui::UIToggle* toggle = agreeToggle.get();
    // Consent is read from the toggle, not from the stored "State", which may have been set back
    // to "false" when this page opened.
    if (toggle && toggle->value()) {
        GameLoginCtrl::Default().OnEnterServer();
        return;
    }
    LoginUi::Warning(LoginUi::L("请勾选同意下方的服务协议，即可进入游戏"));
}

// Runs after the click handler has flipped the toggle. Taking consent back stores "false" and
// hands over to the driver's WindowLogout.
void GameLoginPanel::agreeBtn() {
    VOR_HOOK(&GameLoginPanel::agreeBtn, this);
    const ui::UIToggle* toggle = agreeToggle.get();
    if (toggle && toggle->value()) {
        SetStateText("true");
        return;
    }
    SetStateText("false");
    GameLoginCtrl::Default().WindowLogout();
}

// Swaps the agreement for the quit question: YES leaves the application, NO comes back to the
// agreement.
void GameLoginPanel::WindowBtnExit() {
    VOR_HOOK(&GameLoginPanel::WindowBtnExit, this);
    Show(UserAgreement.get(), false);
    Show(ProtocolTips.get(), true);
}

// "true" has to be stored before SetLogin, which would otherwise open the agreement again. The
// toggle on the server page is cleared, so the player still ticks it there, and CheckState = false
// makes the stored consent last for this pass only.
void GameLoginPanel::AgreeDeal() {
    VOR_HOOK(&GameLoginPanel::AgreeDeal, this);
    SetStateText("true");
    SetAgreeToggleFalse();
    CheckState = false;
    Show(UserAgreement.get(), false);
    SetLogin();
}

void GameLoginPanel::YES() {
    VOR_HOOK(&GameLoginPanel::YES, this);
    // Written before Quit, so the refusal is already recorded when the application closes.
    SetStateText("false");
    Show(ProtocolTips.get(), false);
    engine::Application::Quit(0);
}

void GameLoginPanel::NO() {
    VOR_HOOK(&GameLoginPanel::NO, this);
    Show(UserAgreement.get(), true);
    Show(ProtocolTips.get(), false);
}

void GameLoginPanel::btnExitTipOnClick() {
    VOR_HOOK(&GameLoginPanel::btnExitTipOnClick, this);
    // Takes the rows down before quitting; the same call in OnDestroy then finds empty lists.
    ClearServerItems();
    engine::Application::Quit(0);
}

} // namespace vor::Login
