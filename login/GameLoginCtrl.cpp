/*
 * Drives the login flow as a row of numbered steps, one of them current at a time.
 * UpdateStateMachine polls the current step and, once it reports that it is done, leaves it and
 * enters the next number; ActiveStateMachine and the logout paths send the flow back to the login
 * step. Each step is built with a pointer to the driver. What the player sees goes through the
 * panel set by InitView, and those calls are skipped while there is none. Bus messages and
 * platform replies come back into the same object, and the login count, its time and the TAVLO
 * type are kept in stored preferences.
 */
#include "login/GameLoginCtrl.h"

#include "core/files/ZtPlayerPrefs.h"
#include "core/framework/GlobleDefines.h"
#include "login/GameLoginPanel.h"
#include "login/LoginDAL.h"
#include "login/LoginMechine.h"
#include "login/LoginSteps.h"
#include "login/LoginUi.h"
#include "login/MechineMsgDefine.h"
#include "login/PlayerDAL.h"
#include "login/PreLoadMechine.h"
#include "login/SavedPassword.h"
#include "login/ServerSelMechine.h"
#include "login/sdk/CrossPlatformManager.h"
#include "login/sdk/ReplyModels.h"
#include "login/sdk/SDKManager.h"
#include "login/sdk/ZtSDK.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/PlayerPrefs.h"
#include "platform/engine/system/DateTime.h"
#include "platform/events/EventBus.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/ScreenLog.h"
#include "resources/facade/ResourcesManager.h"
#include "shell/host/AppConst.h"
#include "shell/host/AppFacade.h"
#include "shell/host/GStatus.h"
#include "shell/host/SDKModels.h"
#include "shell/host/Util.h"

#include <charconv>

namespace vor::Login {

namespace {

// These strings name stored entries, so renaming one loses what earlier runs saved. Count and time
// belong together: OnLogin writes both, LoginCallback zeroes both, and InitStateMachine judges the
// count by the time.
constexpr const char* kLoginCount = "VORTHANE2_LOGIN_COUNT";
constexpr const char* kProtectedTime = "VORTHANE2_LOGIN_PROTECTEDTIME";
constexpr const char* kTavloType = "VorthaneTAVLOType";
// Kept through PlayerPrefs, while the three keys above go through ZtPlayerPrefs. LogingState
// compares its value with the text "true", and LogoutWithReply stores "false".
constexpr const char* kState = "State";

// Hands out the owning pointer rather than the driver, so that Default can fill it on first use
// and ResetDefault can empty it again.
std::unique_ptr<GameLoginCtrl>& Slot() {
    // The bus first, so that it outlives the driver, which leaves it when destroyed at exit.
    static events::EventBus& bus = events::EventBus::Instance();
    (void)bus;
    static std::unique_ptr<GameLoginCtrl> instance;
    return instance;
}

// Names a step for the log line of EnterStep. A number outside the cases, such as the one reached
// after the last step, gives "End".
const char* StepName(GameLoginCtrl::eShowPanelType type) {
    switch (type) {
    case GameLoginCtrl::eShowPanelType::None:
        return "None";
    case GameLoginCtrl::eShowPanelType::Open:
        return "Open";
    case GameLoginCtrl::eShowPanelType::SDK:
        return "SDK";
    case GameLoginCtrl::eShowPanelType::Animation:
        return "Animation";
    case GameLoginCtrl::eShowPanelType::Login:
        return "Login";
    case GameLoginCtrl::eShowPanelType::ServerArea:
        return "ServerArea";
    case GameLoginCtrl::eShowPanelType::PreLoad:
        return "PreLoad";
    }
    return "End";
}

// Cuts blanks from both ends and keeps those inside. For "  ab \n" the first kept index is 2 and
// the last is 3, so two characters are taken; text of blanks alone gives an empty string.
std::string Trim(const std::string& text) {
    constexpr const char* kBlank = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(kBlank);
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

// The whole text must be a number that fits. "12x", " 5", an empty string and a value too large
// for 64 bits all give 0, the same as the "0" stored when no attempt is pending.
int64_t ParseInt64(const std::string& text) {
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

} // namespace

GameLoginCtrl& GameLoginCtrl::Default() {
    VOR_HOOK(&GameLoginCtrl::Default);
    std::unique_ptr<GameLoginCtrl>& slot = Slot();
    if (!slot) {
        // The slot is filled only after the constructor returns, and the constructor already
        // enters the first step. Code run from there has to use the driver pointer the step was
        // given, because Default would find the slot still empty.
        slot = std::make_unique<GameLoginCtrl>();
    }
    return *slot;
}

// Destroys the driver together with its steps and bus registrations. References obtained from
// Default earlier dangle afterwards; the next call of Default builds a new driver.
void GameLoginCtrl::ResetDefault() {
    VOR_HOOK(&GameLoginCtrl::ResetDefault);
    Slot().reset();
}

// The listeners are registered before InitStateMachine enters the first step, so a message that
// step causes at once is already heard.
GameLoginCtrl::GameLoginCtrl() {
    auto& bus = events::EventBus::Instance();
    bus.AddListener(MechineMsgDefine::LG_LOGIN_CALLBACK, this, &GameLoginCtrl::LoginCallback);
    bus.AddListener(MechineMsgDefine::LG_GET_SERVER_LIST_CALLBACK, this, &GameLoginCtrl::GetServerAreaListCallback);
    bus.AddListener(MechineMsgDefine::LG_REFRESH_SERVER_CALLBACK, this, &GameLoginCtrl::RefreshServerAreaCallback);
    bus.AddListener(MechineMsgDefine::LG_ENTER_SERVER_CALLBACK, this, &GameLoginCtrl::EnterServerCallback);
    bus.AddListener(MechineMsgDefine::LG_ENTER_SERVER_BEFORE, this, &GameLoginCtrl::EnterServerBefore);
    bus.AddListener(MechineMsgDefine::LG_ENTER_SERVER_QUEUE, this, &GameLoginCtrl::QueueEnterServerCallback);
    bus.AddListener(MechineMsgDefine::LG_FIRST_ENTERGAME_CALLBACL, this, &GameLoginCtrl::FirstEnterGameCallback);
    LogingState();
    InitStateMachine();
}

// Mirrors the constructor: a listener added there needs its removal here with the same message and
// method, or the bus would be left holding a destroyed object.
GameLoginCtrl::~GameLoginCtrl() {
    auto& bus = events::EventBus::Instance();
    bus.RemoveListener(MechineMsgDefine::LG_LOGIN_CALLBACK, this, &GameLoginCtrl::LoginCallback);
    bus.RemoveListener(MechineMsgDefine::LG_GET_SERVER_LIST_CALLBACK, this, &GameLoginCtrl::GetServerAreaListCallback);
    bus.RemoveListener(MechineMsgDefine::LG_REFRESH_SERVER_CALLBACK, this, &GameLoginCtrl::RefreshServerAreaCallback);
    bus.RemoveListener(MechineMsgDefine::LG_ENTER_SERVER_CALLBACK, this, &GameLoginCtrl::EnterServerCallback);
    bus.RemoveListener(MechineMsgDefine::LG_ENTER_SERVER_BEFORE, this, &GameLoginCtrl::EnterServerBefore);
    bus.RemoveListener(MechineMsgDefine::LG_ENTER_SERVER_QUEUE, this, &GameLoginCtrl::QueueEnterServerCallback);
    bus.RemoveListener(MechineMsgDefine::LG_FIRST_ENTERGAME_CALLBACL, this, &GameLoginCtrl::FirstEnterGameCallback);
    // This is a plain pointer to a step the map owns, so it is cleared before the map destroys the
    // steps.
    m_curStatusMechine = nullptr;
    m_statusMechine.clear();
}

// Gives the second within the day, from 0 to 86399; 01:01:01 gives 3661. The date is lost, so two
// results can only be compared as times of day.
int64_t GameLoginCtrl::SecondsOfDay() {
    VOR_HOOK(&GameLoginCtrl::SecondsOfDay);
    constexpr int64_t kTicksPerDay = engine::DateTime::TicksPerSecond * 86400;
    int64_t ticks = engine::DateTime::NowTicks() % kTicksPerDay;
    // The remainder keeps the sign of the tick count in C++, so a negative one is moved up by a
    // day: -1 becomes the last tick of the day.
    if (ticks < 0) {
        ticks += kTicksPerDay;
    }
    return ticks / engine::DateTime::TicksPerSecond;
}

void GameLoginCtrl::LogingState() {
    VOR_HOOK(&GameLoginCtrl::LogingState, this);
    // Anything but the exact text "true" ends the platform session at start, including the "false"
    // that LogoutWithReply leaves behind.
    if (engine::PlayerPrefs::GetString(kState) != "true") {
        CrossPlatformManager::Instance().Logout([this](SDKModel*) { SetTavloType(-1); });
    }
}

void GameLoginCtrl::InitStateMachine() {
    VOR_HOOK(&GameLoginCtrl::InitStateMachine, this);
    m_curStatusMechine = nullptr;
    m_statusMechine.clear();
    // Step looks these keys up by the numeric value of eShowPanelType, and UpdateStateMachine
    // advances by adding one. The numbers must therefore match the enum and stay without gaps,
    // since a gap would end the flow there.
    m_statusMechine[1] = std::make_unique<OpenMechine>(this);
    m_statusMechine[2] = std::make_unique<SDKMechine>(this);
    m_statusMechine[3] = std::make_unique<AnimationMechine>(this);
    m_statusMechine[4] = std::make_unique<LoginMechine>(this);
    m_statusMechine[5] = std::make_unique<ServerSelMechine>(this);
    m_statusMechine[6] = std::make_unique<PreLoadMechine>(this);
    // Starts at the step m_curStatus already holds. It calls Enter directly instead of using
    // EnterStep, so this first entry writes no screen log line.
    m_curStatusMechine = Step(m_curStatus);
    if (m_curStatusMechine) {
        m_curStatusMechine->Enter();
    }
    m_loginCount = ZtPlayerPrefs::GetInt(kLoginCount, 0, false);
    m_loginProtectedTimer = ParseInt64(ZtPlayerPrefs::GetString(kProtectedTime, "0", false));
    const int64_t now = SecondsOfDay();
    int64_t diff = 0;
    // The stored count holds only while its time is recent. With 36000 stored and 36030 now the
    // difference is 30, and the count is dropped only if that exceeds kProtectedSeconds. The
    // stored text can hold any 64-bit number, so the subtraction is checked; one that overflows
    // also starts the count afresh.
    if (__builtin_sub_overflow(now, m_loginProtectedTimer, &diff) || diff > kProtectedSeconds) {
        m_loginProtectedTimer = now;
        m_loginCount = 0;
    }
}

// Gives null for a number without a step, which is how the flow comes to rest after the last one.
// The map keeps ownership of the result.
LoginMechineLmp* GameLoginCtrl::Step(eShowPanelType type) const {
    VOR_HOOK(&GameLoginCtrl::Step, this, type);
    auto it = m_statusMechine.find(static_cast<int32_t>(type));
    return it == m_statusMechine.end() ? nullptr : it->second.get();
}

void GameLoginCtrl::EnterStep(eShowPanelType type) {
    VOR_HOOK(&GameLoginCtrl::EnterStep, this, type);
    // Number and pointer are both switched before Enter runs, so a message sent to the driver from
    // within Enter reaches the new step and not the one just left.
    m_curStatus = type;
    m_curStatusMechine = Step(type);
    ui::ScreenLog::Write("GameLoginCtrl: step " + std::to_string(static_cast<int32_t>(type)) + " " + StepName(type));
    if (m_curStatusMechine) {
        m_curStatusMechine->Enter();
    }
}

// Null means there is no panel to draw on, and each caller here tests for it.
GameLoginPanel* GameLoginCtrl::panel() const {
    VOR_HOOK(&GameLoginCtrl::panel, this);
    return m_curPanel.get();
}

void GameLoginCtrl::InitView(GameLoginPanel* panel) {
    VOR_HOOK(&GameLoginCtrl::InitView, this, panel);
    m_curPanel = engine::Ref<GameLoginPanel>(panel);
}

// Advances by at most one step per call. Once the flow has passed the last step there is no
// current one, and further calls do nothing until ActiveStateMachine brings the login step back.
void GameLoginCtrl::UpdateStateMachine() {
    VOR_HOOK(&GameLoginCtrl::UpdateStateMachine, this);
    if (!m_curStatusMechine || !m_curStatusMechine->Excute()) {
        return;
    }
    m_curStatusMechine->Exit();
    // From step 6 this enters 7, which has no entry in the map, so the current step becomes null
    // and the flow ends.
    EnterStep(static_cast<eShowPanelType>(static_cast<int32_t>(m_curStatus) + 1));
}

void GameLoginCtrl::ActiveStateMachine() {
    VOR_HOOK(&GameLoginCtrl::ActiveStateMachine, this);
    const auto status = static_cast<int32_t>(m_curStatus);
    // Three cases: past the animation the flow returns to login, up to the SDK step only the logo
    // is shown again, and during the animation nothing happens. A finished flow also counts as
    // past the animation, with no current step left to exit.
    if (status > static_cast<int32_t>(eShowPanelType::Animation)) {
        LoginQueueReset();
        if (m_curStatusMechine) {
            m_curStatusMechine->Exit();
        }
        EnterStep(eShowPanelType::Login);
    } else if (status <= static_cast<int32_t>(eShowPanelType::SDK)) {
        if (GameLoginPanel* p = panel()) {
            p->ShowLogo();
        }
    }
}

// Only tells the current step to finish. Leaving it and entering the next stays with
// UpdateStateMachine, once Excute returns true.
void GameLoginCtrl::ChangeStateMachine() {
    VOR_HOOK(&GameLoginCtrl::ChangeStateMachine, this);
    if (m_curStatusMechine) {
        m_curStatusMechine->ForceFinish();
    }
}

// -1 stands for a type not yet known. While it holds, each call under SDK login looks for a stored
// value again; without SDK login the member is returned as it is.
int GameLoginCtrl::TavloType() {
    VOR_HOOK(&GameLoginCtrl::TavloType, this);
    log::Error("GameLoginCtrl.TavloType : VorthaneTAVLOType : get : " + std::to_string(mTavloType));
    if (mTavloType == -1 && AppConst::IsUserSDKLogin() && ZtPlayerPrefs::HasKey(kTavloType, true)) {
        mTavloType = ZtPlayerPrefs::GetInt(kTavloType, true);
    }
    return mTavloType;
}

// Under SDK login the value is stored and saved at once, and that includes the -1 the logout paths
// set. Otherwise it lives only as long as the driver.
void GameLoginCtrl::SetTavloType(int value) {
    VOR_HOOK(&GameLoginCtrl::SetTavloType, this, value);
    mTavloType = value;
    if (AppConst::IsUserSDKLogin()) {
        log::Error("GameLoginCtrl.TavloType : VorthaneTAVLOType : set :  " + std::to_string(value));
        ZtPlayerPrefs::SetInt(kTavloType, value, true);
        ZtPlayerPrefs::Save();
    }
}

void GameLoginCtrl::OnLogin(const std::string& name, const std::string& pwd) {
    VOR_HOOK(&GameLoginCtrl::OnLogin, this, name, pwd);
    PlayerDAL::IsRequestPlayerData = false;
    const std::string userName = Trim(name);
    // A separate copy that can be wiped below; the caller's own string is left untouched.
    std::string password = Trim(pwd);
    m_userName = userName;
    LoginUi::NetworkBlock(2.0f);
    // Only the login step takes the credentials. In another step the cast gives null and nothing
    // is sent, yet the attempt is still counted below.
    if (auto* step = dynamic_cast<LoginMechine*>(m_curStatusMechine)) {
        step->HandlerMessage(MechineArg(userName), MechineArg(password));
    }
    // Wiped only after the step has been handed the password, since the message is built from this
    // string.
    SavedPassword::Wipe(password);
    // Counted when the attempt is made, not when it is answered. Two attempts from zero store 2,
    // and LoginCallback brings that back to 0. Storing the count with its time lets
    // InitStateMachine pick it up after a restart.
    m_loginCount += 1;
    m_loginProtectedTimer = SecondsOfDay();
    ZtPlayerPrefs::SetInt(kLoginCount, m_loginCount, false);
    ZtPlayerPrefs::SetString(kProtectedTime, std::to_string(m_loginProtectedTimer), false);
}

void GameLoginCtrl::LoginCallback() {
    VOR_HOOK(&GameLoginCtrl::LoginCallback, this);
    m_loginCount = 0;
    m_loginProtectedTimer = 0;
    ZtPlayerPrefs::SetInt(kLoginCount, 0, false);
    ZtPlayerPrefs::SetString(kProtectedTime, "0", false);
}

void GameLoginCtrl::FirstEnterGameCallback() {
    VOR_HOOK(&GameLoginCtrl::FirstEnterGameCallback, this);
    if (GameLoginPanel* p = panel()) {
        p->SetAgreeToggleFalse();
    }
}

// Clears the waiting flag and closes the boxes a later step may have left open, so that the login
// step does not start underneath them.
void GameLoginCtrl::LoginQueueReset() {
    VOR_HOOK(&GameLoginCtrl::LoginQueueReset, this);
    m_isLoginWaitingAction = false;
    LoginUi::CloseBox2();
    LoginUi::CloseAntiAddiction();
    LoginUi::CloseNetworkBlock();
}

// The full logout: it marks the session as ended, asks the platform to log out, and clears the
// game's state and returns to login only in the reply.
void GameLoginCtrl::LogoutWithReply() {
    VOR_HOOK(&GameLoginCtrl::LogoutWithReply, this);
    // Stored before the reply is awaited, so a game closed in between still logs out at its next
    // start through LogingState.
    engine::PlayerPrefs::SetString(kState, "false");
    if (GameLoginPanel* p = panel()) {
        p->SetState = false;
        p->SetAgreeToggleFalse();
    }
    CrossPlatformManager::Instance().Logout([this](SDKModel*) {
        Util::CallMethod("GlobalGameManager", "CleanUIState");
        Util::CallMethod("GlobalGameManager", "CleanPlayerAllData");
        SetTavloType(-1);
        // Forces the branch of ActiveStateMachine that returns to login. Without it, a logout
        // during the SDK step would only show the logo. The step pointer still names the old step,
        // so that one gets its Exit first.
        m_curStatus = eShowPanelType::Login;
        ActiveStateMachine();
    });
}

void GameLoginCtrl::btnLogoutOnClick(engine::GameObject* go) {
    VOR_HOOK(&GameLoginCtrl::btnLogoutOnClick, this, go);
    (void)go;
    LogoutWithReply();
}

void GameLoginCtrl::DifferentLoguot() {
    VOR_HOOK(&GameLoginCtrl::DifferentLoguot, this);
    Util::LoginOut();
    LogoutWithReply();
}

// Ends the platform session and forgets the TAVLO type, but leaves the current step and the stored
// State as they are.
void GameLoginCtrl::WindowLogout() {
    VOR_HOOK(&GameLoginCtrl::WindowLogout, this);
    CrossPlatformManager::Instance().Logout([this](SDKModel*) { SetTavloType(-1); });
}

// Returns to the login step without asking the platform to log out, unlike LogoutWithReply.
// Setting the status first makes ActiveStateMachine take its login branch from whichever step is
// current.
void GameLoginCtrl::Logout() {
    VOR_HOOK(&GameLoginCtrl::Logout, this);
    SetTavloType(-1);
    m_curStatus = eShowPanelType::Login;
    ActiveStateMachine();
}

void GameLoginCtrl::ReLogin() {
    VOR_HOOK(&GameLoginCtrl::ReLogin, this);
    auto& facade = CrossPlatformManager::Instance();
    // Registered before Login is called, so that a reply arriving at once finds its handler.
    facade.AddCtrlMessageCallback("1001", [this](SDKModel* model) {
        // Removed on every reply: left registered it would take every later login reply.
        CrossPlatformManager::Instance().RemoveCtrlMessageCallback("1001");
        if (model == nullptr) {
            log::Error("error: sdkmodel is null!!!");
            return;
        }
        Util::onCloseWaiting();
        auto* login = dynamic_cast<LoginModel*>(model);
        // A reply that is not a LoginModel counts as a failure, just like a status other than "0".
        if (login != nullptr && login->status == "0") {
            LoginUi::SpecialHint(LoginUi::L("登录成功"), 2.0f);
            return;
        }
        LoginUi::Box(LoginUi::L("登录授权失败"), LoginUi::L("确定"), [this] {
            SetTavloType(-1);
            Manager::IsFromHomeOut() = false;
            // The model lives only in this call and goes out by pointer, so listeners must not
            // keep it.
            const LogoutModel logout;
            events::EventBus::Instance().Broadcast<const LogoutModel*>(Common::GlobleDefines::SDK_LOGOUT_EVENT,
                                                                       &logout);
        });
    });
    facade.Login(nullptr, TavloType());
}

// True while the network can be reached and false when it cannot, whatever the name suggests.
bool GameLoginCtrl::LimitLogin() const {
    VOR_HOOK(&GameLoginCtrl::LimitLogin, this);
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

void GameLoginCtrl::ActionLaunch() {
    VOR_HOOK(&GameLoginCtrl::ActionLaunch, this);
    // The object named "GameManager" doubles as the mark that the game was started. It is kept
    // across scene loads, so a later call finds it and does not run StartUp again.
    if (engine::GameObject::Find("GameManager") == nullptr) {
        engine::GameObject* go = engine::GameObject::Create("GameManager");
        engine::Object::DontDestroyOnLoad(go);
        AppFacade::Instance().StartUp();
    }
}

void GameLoginCtrl::RequestNoticeCallback(std::shared_ptr<const S2CLoginServerCheck> data) {
    VOR_HOOK(&GameLoginCtrl::RequestNoticeCallback, this, data);
    if (GameLoginPanel* p = panel()) {
        p->SetProgress(false);
    }
    if (m_curStatusMechine) {
        // The step learns only whether there is a notice to show; a missing answer and an empty
        // list both count as none.
        m_curStatusMechine->HandlerMessage(MechineArg(data && !data->notices.empty()));
    }
}

// --- panel actions ---

#define VOR_PANEL(call)                                                                                                \
    if (GameLoginPanel* p = panel()) {                                                                                 \
        p->call;                                                                                                       \
    }

void GameLoginCtrl::ActionLogo() {
    VOR_HOOK(&GameLoginCtrl::ActionLogo, this);
    // The macro expands to a bare if, so the call is dropped when there is no panel. An else
    // written after it would attach to that hidden if.
    VOR_PANEL(ShowLogo());
}
void GameLoginCtrl::ActionNoticeCheck() {
    VOR_HOOK(&GameLoginCtrl::ActionNoticeCheck, this);
    VOR_PANEL(ShowTip(LoginUi::L("你的网络不给力，请检查网络连接。")));
}
void GameLoginCtrl::ActionRequestNotice() {
    VOR_HOOK(&GameLoginCtrl::ActionRequestNotice, this);
    if (GameLoginPanel* p = panel()) {
        p->SetProgress(true);
        p->SetProgressTitile(LoginUi::L("正在检查版本……"));
        p->SetProgressValue(0.0f);
    }
    // Sent with or without a panel, as the flow depends on the answer and not on the progress bar.
    // RequestNoticeCallback hides the bar again.
    LoginDAL::C2SLoginServerCheck();
}
void GameLoginCtrl::ActionNotice() {
    VOR_HOOK(&GameLoginCtrl::ActionNotice, this);
    GameLoginPanel* p = panel();
    if (!p) {
        return;
    }
    p->DisablePanelState();
    const auto& data = Account::SDKManager::Instance().LoginCheckData;
    // Only the first notice is shown. Without one the announcement is switched off with empty
    // texts, so an earlier one does not stay up.
    if (data && !data->notices.empty()) {
        p->SetAnnounce(true, data->notices.front().title.value(), data->notices.front().content.value());
    } else {
        p->SetAnnounce(false, "", "");
    }
    CrossPlatformManager::Instance().ShowNotice(1, "699");
}
// Shows the replay and KeFu entries that ActionPreLoad hides again, and puts away the progress
// bar.
void GameLoginCtrl::ActionLogin() {
    VOR_HOOK(&GameLoginCtrl::ActionLogin, this);
    if (GameLoginPanel* p = panel()) {
        p->SetLogin();
        p->ReShowLogo();
        p->ShowReplay(true);
        p->ShowKeFu(true);
        p->SetProgress(false);
    }
}
void GameLoginCtrl::LoginAgain() {
    VOR_HOOK(&GameLoginCtrl::LoginAgain, this);
    VOR_PANEL(LoginAgain());
}
void GameLoginCtrl::SDKLogin() {
    VOR_HOOK(&GameLoginCtrl::SDKLogin, this);
    VOR_PANEL(SetSDKLogin());
}
void GameLoginCtrl::SDKLoginOut(bool value) {
    VOR_HOOK(&GameLoginCtrl::SDKLoginOut, this, value);
    VOR_PANEL(SetLoginOut(value));
}
void GameLoginCtrl::LoginedServer(bool value) {
    VOR_HOOK(&GameLoginCtrl::LoginedServer, this, value);
    VOR_PANEL(LoginedServer(value));
}
void GameLoginCtrl::SetVSBtn(bool value) {
    VOR_HOOK(&GameLoginCtrl::SetVSBtn, this, value);
    VOR_PANEL(SetVSBtn(value));
}
void GameLoginCtrl::ActionPreSelectServerArea() {
    VOR_HOOK(&GameLoginCtrl::ActionPreSelectServerArea, this);
    VOR_PANEL(SetPreSelectServerArea());
}
void GameLoginCtrl::ActionPreLoad() {
    VOR_HOOK(&GameLoginCtrl::ActionPreLoad, this);
    if (GameLoginPanel* p = panel()) {
        p->DisablePanelState();
        p->ShowReplay(false);
        p->ShowKeFu(false);
        p->SetProgress(true);
        p->SetProgressTitile(LoginUi::L("正在加载游戏脚本……"));
        p->SetProgressValue(0.0f);
    }
}
void GameLoginCtrl::ActionCheckPreLoadLua(const std::string& name, float value) {
    VOR_HOOK(&GameLoginCtrl::ActionCheckPreLoadLua, this, name, value);
    if (GameLoginPanel* p = panel()) {
        p->SetProgressValue(value);
        // The name is shown as given, while the other progress titles here pass through
        // LoginUi::L.
        p->SetProgressTitile(name);
    }
}
void GameLoginCtrl::ActionCheckPreLoadPlayerInfo(float value) {
    VOR_HOOK(&GameLoginCtrl::ActionCheckPreLoadPlayerInfo, this, value);
    if (GameLoginPanel* p = panel()) {
        p->SetProgressTitile(LoginUi::L("正在加载玩家数据……"));
        p->SetProgressValue(value);
    }
}
void GameLoginCtrl::ActionPreLoadPlayerInfo() {
    VOR_HOOK(&GameLoginCtrl::ActionPreLoadPlayerInfo, this);
    // The player data is requested from the callback of the encrypt info, so it goes out only
    // after that one has called back. LoadPlayerInfo below does not wait for either.
    PlayerDAL::C2SGetEncryptInfo([] { PlayerDAL::C2SPlayerData(); });
    ResourcesManager::Instance().LoadPlayerInfo(0.0f);
}
void GameLoginCtrl::ActionPreLoadPrefab() {
    VOR_HOOK(&GameLoginCtrl::ActionPreLoadPrefab, this);
    ZtSDK::SetEvent(ZtSDK::eSDKNodeTag::MainScene, 2, true, "");
    Util::CallMethod("GlobalGameManager", "BeginPreLoadPrefab");
}
void GameLoginCtrl::ActionCheckPreLoadPrefab(float value) {
    VOR_HOOK(&GameLoginCtrl::ActionCheckPreLoadPrefab, this, value);
    if (GameLoginPanel* p = panel()) {
        p->SetProgressTitile(LoginUi::L("正在构建星空世界……"));
        p->SetProgressValue(value);
    }
}
void GameLoginCtrl::ActionCheckPreLoadFightPrefab(float value) {
    VOR_HOOK(&GameLoginCtrl::ActionCheckPreLoadFightPrefab, this, value);
    if (GameLoginPanel* p = panel()) {
        p->SetProgressTitile(LoginUi::L("预加载战斗资源"));
        p->SetProgressValue(value);
    }
}
// Fills the bar to its end; the change of step is still left to UpdateStateMachine.
void GameLoginCtrl::ActionPreLoadFinish() {
    VOR_HOOK(&GameLoginCtrl::ActionPreLoadFinish, this);
    VOR_PANEL(SetProgressValue(1.0f));
}

#undef VOR_PANEL

} // namespace vor::Login
