/*
 * Shows warnings, boxes, marquee texts, hints, tips and fly texts from one scene component, which
 * registers itself in Awake. A request either acts on a window at once or fills a list, and Update
 * works through those lists: it removes expired tips, takes one queued warning and starts fly
 * texts and hints at their intervals. AddSynWarming stores its text under a lock for that frame
 * step. The same step averages the frame rate and moves the host lookup and ping along, reporting
 * results through callbacks of the network host.
 */
#include "ui/notice/MessageManager.h"

#include <algorithm>
#include <thread>

#include "net/HostLookup.h"
#include "net/NetSettings.h"
#include "net/NetworkHost.h"
#include "platform/engine/assets/TemplateSource.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/input/Input.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/ScreenLog.h"

namespace vor {
namespace {

engine::Ref<MessageManager> g_instance;
std::size_t g_maxSynQueue = MessageManager::kDefaultMaxSynQueue;

std::string& DomainLabel() {
    static std::string label;
    return label;
}

constexpr std::string_view kSource = "MessageManager";
constexpr float kFlyTextBatchLife = 5.0f;
constexpr std::string_view kDevHint = "虫儿飞~~~";
constexpr std::string_view kDevHorse = "马儿跑~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~";

// The three tweens a hint needs. It converts to true only when all of them were found, so one test
// covers the whole set.
struct HintTweens {
    ui::TweenAlpha* alpha = nullptr;
    ui::TweenPosition* position = nullptr;
    ui::TweenScale* scale = nullptr;
    explicit operator bool() const { return alpha && position && scale; }
};

HintTweens TweensOf(engine::GameObject* go) {
    if (go == nullptr) {
        return {};
    }
    return {go->GetComponent<ui::TweenAlpha>(), go->GetComponent<ui::TweenPosition>(),
            go->GetComponent<ui::TweenScale>()};
}

float Divisor(std::size_t count) {
    // The speed-up for crowded hint lists: up to 6 hints give 1, 12 give 2, and 48 or more give 8.
    // Durations and intervals are divided by it, so it must not fall below 1 if a short list is to
    // keep its configured speed.
    return std::clamp(static_cast<float>(count) / 6.0f, 1.0f, 8.0f);
}

// Sets the window's text (and its close callback) and shows it.
void Show(WarningMessageController& window, std::string_view text, lua::Function* callback = nullptr) {
    // A null pointer means that no callback was given. Otherwise the function is moved out, so the
    // caller's object is spent afterwards; callers here pass the address of their own by-value
    // parameter.
    if (callback != nullptr) {
        window.SetMessage(text, std::move(*callback));
    } else {
        window.SetMessage(text);
    }
    // Switched on after the text is set, so the window does not open with the previous message.
    window.gameObject()->SetActive(true);
}

// Removes the front entry, so the lists must stay in the order the hints were added. An entry
// whose object is already gone is just erased, which keeps the loops that empty a list moving.
void DestroyOldest(std::vector<engine::Ref<engine::GameObject>>& hints) {
    if (hints.empty()) {
        return;
    }
    if (engine::GameObject* go = hints.front().get()) {
        go->SetActive(false);
        engine::Object::Destroy(go);
    }
    hints.erase(hints.begin());
}

} // namespace

MessageManager* MessageManager::Instance() {
    VOR_HOOK(&MessageManager::Instance);
    return g_instance.get();
}

std::size_t MessageManager::maxSynQueue() {
    return g_maxSynQueue;
}
void MessageManager::SetmaxSynQueue(std::size_t value) {
    g_maxSynQueue = value;
}
const std::string& MessageManager::pingDomainLabel() {
    VOR_HOOK(&MessageManager::pingDomainLabel);
    return DomainLabel();
}
void MessageManager::SetpingDomainLabel(std::string value) {
    VOR_HOOK(&MessageManager::SetpingDomainLabel, value);
    DomainLabel() = std::move(value);
}

void MessageManager::Awake() {
    VOR_HOOK(&MessageManager::Awake, this);
    g_instance = this;
    // Replaces whatever value the field had before. showTip multiplies it by a line's index, so
    // the third line sits at 2 * 27 = 54.
    messageCellHeight = 27;
    // The windows print under the names of this centre's fields.
    const auto name = [](auto& ref, const char* field) {
        if (ref) {
            ref->screenName = field;
        }
    };
    name(warningMessage, "warningMessage");
    name(informationMessage, "informationMessage");
    name(AchieveShowMessage, "AchieveShowMessage");
    name(boxMessage, "boxMessage");
    name(realNameSystem, "realNameSystem");
    name(boxMessage2, "boxMessage2");
    name(horseLampMessage, "horseLampMessage");
    m_messageCellList.reserve(32);
    m_flytextList.reserve(32);
    m_commonHints.reserve(16);
    m_specialHints.reserve(16);
}

void MessageManager::Start() {
    VOR_HOOK(&MessageManager::Start, this);
    _timeLeft1 = _updateInterval1;
    // Must come before the ping: it either sets the address or starts a lookup, and doNetdelay
    // then pings or notes that a ping is due after the lookup.
    InitIpConfig();
    doNetdelay();
}

void MessageManager::OnDisable() {
    VOR_HOOK(&MessageManager::OnDisable, this);
    // Only the hints are dropped here; tips, fly texts and queued warnings stay in their lists.
    DestroyAllCommonHints();
    DestroyAllSpecailHints();
}

void MessageManager::OnDestroy() {
    VOR_HOOK(&MessageManager::OnDestroy, this);
    // If a newer centre has registered since, the end of this one must not clear its registration.
    if (g_instance.get() == this) {
        g_instance = nullptr;
    }
}

// Handles the finish methods that CommonHint and SpecailHint name for their alpha tweens. The
// strings here and there have to match, or a finished hint stays in its list. False means the name
// is not one of these.
bool MessageManager::OnMessage(std::string_view method) {
    VOR_HOOK(&MessageManager::OnMessage, this, method);
    if (method == "DestroyCommonHint") {
        DestroyCommonHint();
        return true;
    }
    if (method == "DestroySpecailHint") {
        DestroySpecailHint();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- per-frame step

void MessageManager::Update() {
    VOR_HOOK(&MessageManager::Update, this);
    // Runs from the back, so erasing an entry does not shift those still to be checked.
    for (std::size_t i = m_messageCellList.size(); i-- > 0;) {
        if (m_messageCellList[i].isShowEnd()) {
            if (engine::GameObject* go = m_messageCellList[i].gameObject.get()) {
                engine::Object::Destroy(go);
            }
            m_messageCellList.erase(m_messageCellList.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    CalFps();
    CalNetDelay();
    bool taken = false;
    {
        std::lock_guard lock(m_synLock);
        if (m_synHead < m_synQue.size()) {
            // One warning is taken per frame. The swap moves the text out without copying it, and
            // whatever it leaves in the slot is not read again, since the head has moved past it.
            m_synTaken.swap(m_synQue[m_synHead++]);
            taken = true;
            // Taken entries stay in the vector until the last one is consumed; then both are reset
            // together, so the head does not point past new texts.
            if (m_synHead == m_synQue.size()) {
                m_synQue.clear();
                m_synHead = 0;
            }
        }
    }
    // Shown after the lock is released, so opening the window does not hold up a thread that adds
    // a text, and a call back into AddSynWarming does not meet a lock held by this step.
    if (taken) {
        ShowWarning(m_synTaken);
    }
    DeveloperKeys();
    UpdataFlyText();
    UpdateCommonHint();
}

void MessageManager::CalFps() {
    VOR_HOOK(&MessageManager::CalFps, this);
    const float dt = engine::Time::deltaTime();
    _timeLeft1 -= dt;
    // A frame with no game time (stopped, or a zero step) says nothing about the frame rate.
    if (dt > 0.0f) {
        // Dividing the time scale by the scaled step gives frames per real second: at scale 2, a
        // step of 0.04 means 50.
        _accum1 += engine::Time::timeScale() / dt;
        ++_frames1;
    }
    if (_timeLeft1 <= 0.0f) {
        // The mean of the per-frame rates, not frames over time: steps of 0.02 and 0.05 at scale 1
        // give 50 and 20, so 35 is reported. With no counted frame the result is 0 instead of a
        // division by zero.
        const float fps = _frames1 > 0 ? _accum1 / static_cast<float>(_frames1) : 0.0f;
        if (const auto& report = Network::NetworkHost::Host().ReportFPStDetail) {
            report(fps);
        }
        _accum1 = 0.0f;
        _frames1 = 0;
        _timeLeft1 = _updateInterval1;
    }
}

void MessageManager::CalNetDelay() {
    VOR_HOOK(&MessageManager::CalNetDelay, this);
    // The acquire pairs with the worker's release store, so the addresses are complete once done
    // reads true; they must not be read before that.
    if (m_lookup && m_lookup->done.load(std::memory_order_acquire)) {
        // Moving the pointer out leaves m_lookup empty, which allows InitIpConfig to start another
        // lookup.
        const std::shared_ptr<Lookup> lookup = std::move(m_lookup);
        // Only the first address is used. A lookup without a result leaves the address empty, and
        // a ping that was waiting for it then starts a new lookup through doNetdelay.
        m_curIP = lookup->addresses.empty() ? std::string() : lookup->addresses.front();
        if (m_pingAfterLookup) {
            // Cleared before the call, because doNetdelay may set it again when there is still no
            // address.
            m_pingAfterLookup = false;
            doNetdelay();
        }
    }
    if (m_ping && m_ping->isDone()) {
        m_delayTime = m_ping->time();
        m_ping.reset();
        if (const auto& report = Network::NetworkHost::Host().ReportDelaytDetail) {
            report(m_delayTime);
        }
        // The next ping is timed from the answer to this one, so slow answers stretch the cycle
        // and do not pile up.
        m_nextPingIn = _updateInterval1;
    }
    // From 0 upward this is a running countdown in game time; -1 means none is running. It is set
    // back before the ping starts, so one countdown leads to one ping.
    if (m_nextPingIn >= 0.0f) {
        m_nextPingIn -= engine::Time::deltaTime();
        if (m_nextPingIn <= 0.0f) {
            m_nextPingIn = -1.0f;
            doNetdelay();
        }
    }
}

void MessageManager::InitIpConfig() {
    VOR_HOOK(&MessageManager::InitIpConfig, this);
    const std::string host = Network::NetSettings::PlatormIp();
    const std::string& label = DomainLabel();
    // Only a host that contains the label followed by a dot is looked up: the label "abc" matches
    // a host with "abc." in it. With an empty label, or no match, the host is taken as the address
    // as it stands.
    if (!label.empty() && host.find(label + ".") != std::string::npos) {
        // A lookup still in progress is kept, so repeated calls do not start more threads.
        if (!m_lookup) {
            // The resolver may block: it runs on a worker and a later step takes its answer.
            m_lookup = std::make_shared<Lookup>();
            // The thread is detached, so it holds its own share of the lookup and a copy of the
            // host and does not touch this object: the component may be destroyed before the
            // resolver returns. The done flag has to be stored last, after the addresses are
            // written.
            std::thread([lookup = m_lookup, host] {
                std::string error;
                lookup->addresses = Network::HostLookup::Resolve(host, error);
                lookup->done.store(true, std::memory_order_release);
            }).detach();
        }
        return;
    }
    m_curIP = host;
}

void MessageManager::doNetdelay() {
    VOR_HOOK(&MessageManager::doNetdelay, this);
    // One ping at a time; the one in progress will set up the next when it is done.
    if (m_ping) {
        return;
    }
    if (m_curIP.empty()) {
        InitIpConfig();
    }
    if (m_curIP.empty()) {
        // With a lookup running, CalNetDelay calls back here once it ends. With neither an address
        // nor a lookup nothing is scheduled, and the cycle rests until the next call.
        m_pingAfterLookup = m_lookup != nullptr;
        return;
    }
    m_ping = std::make_unique<engine::Ping>(m_curIP, Network::NetSettings::PlatormPort());
}

void MessageManager::DeveloperKeys() {
    VOR_HOOK(&MessageManager::DeveloperKeys, this);
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::Space)) {
        CommonHint(kDevHint);
        ShowHorse(kDevHorse);
    }
    if (Input::GetKeyDown(KeyCode::Return)) {
        ShowFlyText(kDevHint, engine::Color::red(), {});
    }
    if (Input::GetKeyDown(KeyCode::KeypadEnter)) {
        showTip(kDevHint, engine::Color::green(), 3.0f);
    }
}

// ---------------------------------------------------------------- windows

void MessageManager::ShowWarning(std::string_view str) {
    VOR_HOOK(&MessageManager::ShowWarning, this, str);
    VOR_FAIL_NULL(warningMessage.get());
    Show(*warningMessage, str);
}

void MessageManager::ShowServerWarning(std::string_view str) {
    VOR_HOOK(&MessageManager::ShowServerWarning, this, str);
    ShowWarning(str);
}

void MessageManager::AddSynWarming(std::string msg) {
    VOR_HOOK(&MessageManager::AddSynWarming, this, msg);
    {
        std::lock_guard lock(m_synLock);
        // Counts only the texts still waiting: 10 entries with the head at 4 make 6. A limit of 0
        // rejects each text. The error is reported below, outside the lock.
        if (m_synQue.size() - m_synHead < g_maxSynQueue) {
            m_synQue.push_back(std::move(msg));
            return;
        }
    }
    VOR_ERROR("the warning queue is full (" + std::to_string(g_maxSynQueue) + "); a text is dropped");
}

void MessageManager::ShowInfo(std::string_view str) {
    VOR_HOOK_AS(void(MessageManager::*)(std::string_view), &MessageManager::ShowInfo, this, str);
    VOR_FAIL_NULL(informationMessage.get());
    Show(*informationMessage, str);
}

void MessageManager::ShowInfo(std::string_view str, lua::Function callback) {
    VOR_HOOK_AS(void(MessageManager::*)(std::string_view, lua::Function), &MessageManager::ShowInfo, this, str,
                callback);
    VOR_FAIL_NULL(informationMessage.get());
    Show(*informationMessage, str, &callback);
}

void MessageManager::ShowAchieveComplete(std::string_view str) {
    VOR_HOOK_AS(void(MessageManager::*)(std::string_view), &MessageManager::ShowAchieveComplete, this, str);
    VOR_FAIL_NULL(AchieveShowMessage.get());
    Show(*AchieveShowMessage, str);
}

void MessageManager::ShowAchieveComplete(std::string_view str, lua::Function callback) {
    VOR_HOOK_AS(void(MessageManager::*)(std::string_view, lua::Function), &MessageManager::ShowAchieveComplete, this,
                str, callback);
    VOR_FAIL_NULL(AchieveShowMessage.get());
    Show(*AchieveShowMessage, str, &callback);
}

void MessageManager::SetActiveLogged(const engine::Ref<engine::GameObject>& go, bool value, std::string_view field) {
    VOR_HOOK(&MessageManager::SetActiveLogged, this, go, value, field);
    if (!go) {
        return;
    }
    // The state is read before the change so that only a real switch is logged; closing a box that
    // is already off writes nothing.
    const bool was = go->activeSelf();
    go->SetActive(value);
    if (was != value) {
        ui::ScreenLog::Show(kSource, field, value ? "on" : "off");
    }
}

void MessageManager::ShowLoadingBox() {
    VOR_HOOK(&MessageManager::ShowLoadingBox, this);
    VOR_FAIL_NULL(LoadingBox.get());
    SetActiveLogged(LoadingBox, true, "LoadingBox");
}

void MessageManager::CloseLoadingBox() {
    VOR_HOOK(&MessageManager::CloseLoadingBox, this);
    // A missing box is accepted silently here, whereas ShowLoadingBox reports it as an error.
    SetActiveLogged(LoadingBox, false, "LoadingBox");
}

void MessageManager::ShowNetworkBlock(float _time) {
    VOR_HOOK(&MessageManager::ShowNetworkBlock, this, _time);
    if (NetBlockTime != 0) {
        ++NetBlockTime;
        return;
    }
    VOR_FAIL_NULL(NetBox.get());
    engine::GameObject* indicator = NetWait ? NetWait->gameObject() : nullptr;
    // The indicator stays off while the box comes on and its tween gets the new duration and is
    // rewound, so it appears at its starting state.
    if (indicator != nullptr) {
        indicator->SetActive(false);
    }
    SetActiveLogged(NetBox, true, "NetBox");
    if (NetWait) {
        NetWait->duration = _time;
        NetWait->ResetToBeginning();
        NetWait->gameObject()->SetActive(true);
        NetWait->PlayForward();
    }
}

void MessageManager::CloseNetworkBlock() {
    VOR_HOOK(&MessageManager::CloseNetworkBlock, this);
    if (--NetBlockTime > 0) {
        return;
    }
    SetActiveLogged(NetBox, false, "NetBox");
    NetBlockTime = 0;
}

void MessageManager::ShowMessageBox(std::string_view content, std::string_view okBtnText, lua::Function okCallBack,
                                    std::string_view cancelBtnText, lua::Function cancelCallBack) {
    VOR_HOOK_AS(
        void(MessageManager::*)(std::string_view, std::string_view, lua::Function, std::string_view, lua::Function),
        &MessageManager::ShowMessageBox, this, content, okBtnText, okCallBack, cancelBtnText, cancelCallBack);
    // Without a box the request is dropped silently and neither callback is kept, unlike the
    // warning and info windows, which report a missing reference.
    if (boxMessage) {
        boxMessage->SetBoxMessage(content, okBtnText, std::move(okCallBack), cancelBtnText, std::move(cancelCallBack));
    }
}

void MessageManager::ShowMessageBox(std::string_view content, std::string_view okBtnText, Action okCallBack,
                                    std::string_view cancelBtnText, Action cancelCallBack) {
    VOR_HOOK_AS(void(MessageManager::*)(std::string_view, std::string_view, Action, std::string_view, Action),
                &MessageManager::ShowMessageBox, this, content, okBtnText, okCallBack, cancelBtnText, cancelCallBack);
    if (boxMessage) {
        boxMessage->SetBoxMessage(content, okBtnText, std::move(okCallBack), cancelBtnText, std::move(cancelCallBack),
                                  "");
    }
}

void MessageManager::ShowMessageBox(std::string_view content, std::string_view okBtnText, Action okCallBack) {
    VOR_HOOK_AS(void(MessageManager::*)(std::string_view, std::string_view, Action), &MessageManager::ShowMessageBox,
                this, content, okBtnText, okCallBack);
    if (boxMessage) {
        boxMessage->SetBoxMessage(content, okBtnText, std::move(okCallBack), "", false, true);
    }
}

void MessageManager::SetMessageBoxPanelDepth(int val) {
    VOR_HOOK(&MessageManager::SetMessageBoxPanelDepth, this, val);
    if (boxMessage) {
        boxMessage->SetPanelDepth(val);
    }
}

void MessageManager::CloseMessageBox() {
    VOR_HOOK(&MessageManager::CloseMessageBox, this);
    if (boxMessage) {
        boxMessage->closeWin();
    }
}

void MessageManager::ShowMessageBox2(std::string_view content, std::string_view okBtnText, Action okCallBack,
                                     std::string_view cancelBtnText, Action cancelCallBack) {
    VOR_HOOK(&MessageManager::ShowMessageBox2, this, content, okBtnText, okCallBack, cancelBtnText, cancelCallBack);
    if (boxMessage2) {
        boxMessage2->SetBoxMessage(content, okBtnText, std::move(okCallBack), cancelBtnText, std::move(cancelCallBack),
                                   "");
    }
}

void MessageManager::CloseMessageBox2() {
    VOR_HOOK(&MessageManager::CloseMessageBox2, this);
    if (boxMessage2) {
        boxMessage2->closeWin();
    }
}

void MessageManager::ShowRealNameSystem(std::string_view content, std::string_view okBtnText, Action okCallBack,
                                        std::string_view title) {
    VOR_HOOK(&MessageManager::ShowRealNameSystem, this, content, okBtnText, okCallBack, title);
    // A request that arrives while the window is open is dropped together with its callback, so
    // the notice on screen keeps its own button action.
    if (realNameSystem && !realNameSystem->isOpen) {
        realNameSystem->SetBoxMessage(content, okBtnText, std::move(okCallBack), title, false, true);
    }
}

void MessageManager::ShowAntiAddictionMsg(std::string_view content, std::string_view okBtnText, Action okCallBack,
                                          std::string_view title, bool isOKType) {
    VOR_HOOK(&MessageManager::ShowAntiAddictionMsg, this, content, okBtnText, okCallBack, title, isOKType);
    // Uses the same window as ShowRealNameSystem and ShowOMRANotice but does not look at isOpen,
    // so it replaces a notice that is still showing.
    if (realNameSystem) {
        realNameSystem->SetBoxMessage(content, okBtnText, std::move(okCallBack), title, true, isOKType);
    }
}

void MessageManager::CloseAntiAddictionMsg() {
    VOR_HOOK(&MessageManager::CloseAntiAddictionMsg, this);
    if (realNameSystem) {
        realNameSystem->closeWin();
    }
}

void MessageManager::ShowOMRANotice(std::string_view content, std::string_view okBtnText, lua::Function okCallBack,
                                    std::string_view title) {
    VOR_HOOK(&MessageManager::ShowOMRANotice, this, content, okBtnText, okCallBack, title);
    // Gives way to an open notice just as ShowRealNameSystem does.
    if (realNameSystem && !realNameSystem->isOpen) {
        realNameSystem->SetBoxMessage(content, okBtnText, std::move(okCallBack), title);
    }
}

void MessageManager::ShowFightPower(std::string_view power) {
    VOR_HOOK(&MessageManager::ShowFightPower, this, power);
    if (powerShow) {
        powerShow->Play(power);
        ui::ScreenLog::Show(kSource, "powerShow", power);
    }
}

// ---------------------------------------------------------------- marquee

void MessageManager::ShowHorse(std::string_view str) {
    VOR_HOOK(&MessageManager::ShowHorse, this, str);
    VOR_FAIL_NULL(horseLampMessage.get());
    horseLampMessage->PushContent(str);
}

void MessageManager::SetHorseShowState(bool state) {
    VOR_HOOK(&MessageManager::SetHorseShowState, this, state);
    VOR_FAIL_NULL(horseLampMessage.get());
    // A lamp with nothing left to run stays off even when asked to show, because it switches
    // itself off only when a cell is recycled. Hiding it keeps the waiting texts, though a text
    // pushed into an empty queue turns it on again.
    horseLampMessage->gameObject()->SetActive(state && !horseLampMessage->IsFinishRunAllHorse());
}

// ---------------------------------------------------------------- hints

engine::GameObject* MessageManager::NewHint(std::string_view value, std::string_view finishMethod) {
    // Returns a clone placed beside the template, with its text and finish method set, or null
    // with no clone left behind. The caller decides when it is switched on and which list owns it.
    VOR_HOOK(&MessageManager::NewHint, this, value, finishMethod);
    if (!commonHint || value.empty()) {
        return nullptr;
    }
    engine::Transform* parent = commonHint->transform()->parent();
    engine::GameObject* go = engine::InstantiateClone(commonHint.get(), parent);
    if (go == nullptr) {
        return nullptr;
    }
    engine::Transform* t = go->transform();
    t->SetLocalPosition({});
    t->SetLocalRotation({});
    t->SetLocalScale({1.0f, 1.0f, 1.0f});
    auto* label = go->GetComponentInChildren<ui::UILabel>(true);
    const HintTweens tweens = TweensOf(go);
    // A clone without a label or without one of the tweens is destroyed here, which is why
    // SpecailHint can use the tweens without testing them.
    if (label == nullptr || !tweens) {
        engine::Object::Destroy(go);
        return nullptr;
    }
    label->SetText(value);
    // The method named here removes the oldest hint of its list, not the one whose tween finished,
    // so hints are expected to finish in the order they started.
    tweens.alpha->SetOnFinished(ui::EventDelegate(this, finishMethod));
    return go;
}

void MessageManager::CommonHint(std::string_view value) {
    VOR_HOOK(&MessageManager::CommonHint, this, value);
    engine::GameObject* go = NewHint(value, "DestroyCommonHint");
    if (go == nullptr) {
        return;
    }
    // In this list an inactive hint is one that waits and an active one is on screen;
    // StartCommonHint finds the next hint by that state alone.
    go->SetActive(false);
    m_commonHints.emplace_back(go);
}

void MessageManager::UpdateCommonHint() {
    VOR_HOOK(&MessageManager::UpdateCommonHint, this);
    const float now = engine::Time::time();
    // The pause set by the previous start must be over. Both times are game time, so waiting hints
    // stand still while the time scale is 0.
    if (m_commonHints.empty() || !(m_lastCommonHintTime + m_lastIntervalTime < now)) {
        return;
    }
    // Hints already on screen count as well. With 12 in the list the divisor is 2, so this hint
    // plays twice as fast and the next one may start after half of commonHintIntervalTime.
    const float divisor = Divisor(m_commonHints.size());
    StartCommonHint(divisor);
    m_lastCommonHintTime = now;
    m_lastIntervalTime = commonHintIntervalTime / divisor;
}

void MessageManager::StartCommonHint(float divisor) {
    VOR_HOOK(&MessageManager::StartCommonHint, this, divisor);
    // The list size stands for "none found". The search runs from the front, so the hint that has
    // waited longest starts first.
    std::size_t found = m_commonHints.size();
    for (std::size_t i = 0; i < m_commonHints.size(); ++i) {
        if (m_commonHints[i] && !m_commonHints[i]->activeSelf()) {
            found = i;
            break;
        }
    }
    if (found == m_commonHints.size()) {
        return;
    }
    // The hints on screen speed up with the one that starts.
    for (std::size_t i = 0; i <= found; ++i) {
        // Entries whose object is gone give an empty set and are skipped.
        if (const HintTweens tweens = TweensOf(m_commonHints[i].get())) {
            tweens.alpha->duration = alphaDuration / divisor;
            tweens.scale->duration = scaleDuration / divisor;
            tweens.position->duration = positionDuration / divisor;
            // The move waits for exactly the length of the scale tween, so the hint grows first
            // and travels afterwards; both shrink by the same divisor.
            tweens.position->delay = scaleDuration / divisor;
        }
    }
    engine::GameObject* go = m_commonHints[found].get();
    go->SetActive(true);
    // Looking up the label is only worth it when something receives the log.
    if (ui::ScreenLog::HasSink()) {
        if (const auto* label = go->GetComponentInChildren<ui::UILabel>(true)) {
            ui::ScreenLog::Show(kSource, "commonHint", label->text());
        }
    }
    // A limit below 1 means no limit. The hint just started is included in the count: with a limit
    // of 3, the fourth on screen removes the oldest. One removal per start is enough to hold the
    // limit while it stays the same.
    if (maxCommonHintCount >= 1) {
        const auto shown = std::count_if(m_commonHints.begin(), m_commonHints.end(),
                                         [](const auto& h) { return h && h->activeSelf(); });
        if (shown > maxCommonHintCount) {
            DestroyCommonHint();
        }
    }
}

void MessageManager::DestroyCommonHint() {
    VOR_HOOK(&MessageManager::DestroyCommonHint, this);
    DestroyOldest(m_commonHints);
}

void MessageManager::SpecailHint(std::string_view value, float delayTime) {
    VOR_HOOK(&MessageManager::SpecailHint, this, value, delayTime);
    engine::GameObject* go = NewHint(value, "DestroySpecailHint");
    if (go == nullptr) {
        return;
    }
    // Taken before this hint joins the list, so it does not count itself: with 12 already there
    // the divisor is 2. Hints that are already running keep their speed.
    const float divisor = Divisor(m_specialHints.size());
    const HintTweens tweens = TweensOf(go);
    tweens.alpha->duration = alphaDuration / divisor;
    tweens.alpha->delay = delayTime;
    tweens.scale->duration = scaleDuration / divisor;
    tweens.position->duration = positionDuration / divisor;
    // Switched on at once, after the durations are set; these hints neither wait for an interval
    // nor fall under maxCommonHintCount.
    go->SetActive(true);
    m_specialHints.emplace_back(go);
    ui::ScreenLog::Show(kSource, "specailHint", value);
}

void MessageManager::DestroySpecailHint() {
    VOR_HOOK(&MessageManager::DestroySpecailHint, this);
    DestroyOldest(m_specialHints);
}

void MessageManager::DestroyAllCommonHints() {
    VOR_HOOK(&MessageManager::DestroyAllCommonHints, this);
    // Each call erases exactly one entry, so the loop ends even when some objects are already
    // gone.
    while (!m_commonHints.empty()) {
        DestroyOldest(m_commonHints);
    }
}

void MessageManager::DestroyAllSpecailHints() {
    VOR_HOOK(&MessageManager::DestroyAllSpecailHints, this);
    while (!m_specialHints.empty()) {
        DestroyOldest(m_specialHints);
    }
}

// ---------------------------------------------------------------- tips and fly texts

void MessageManager::showTip(std::string_view text, engine::Color color, float showTime) {
    VOR_HOOK(&MessageManager::showTip, this, text, color, showTime);
    // Both references are checked before cloning, so a failure leaves no stray object in the
    // scene.
    VOR_FAIL_NULL(messageTemplate.get());
    VOR_FAIL_NULL(messageList.get());
    MessageBase base;
    base.text.assign(text);
    base.color = color;
    base.showTime = showTime;
    engine::GameObject* go = engine::InstantiateClone(messageTemplate.get(), messageList.get());
    VOR_FAIL_NULL(go);
    go->transform()->SetLocalPosition({});
    go->transform()->SetLocalEulerAngles({});
    go->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    MessageCell cell;
    cell.initTransform(go);
    cell.showMessage(std::move(base));
    // The newest line goes to index 0, the origin of the list, which pushes the older ones one
    // slot further.
    m_messageCellList.insert(m_messageCellList.begin(), std::move(cell));
    for (std::size_t i = 0; i < m_messageCellList.size(); ++i) {
        const float y = static_cast<float>(i) * static_cast<float>(messageCellHeight);
        // Slots are laid out in the list's local space, but move takes a world position. With a
        // height of 27 the lines go to y = 0, 27, 54 and so on, each sliding from where it is now.
        m_messageCellList[i].move(messageList->TransformPoint({0.0f, y, 0.0f}));
    }
    ui::ScreenLog::Show(kSource, "tip", text);
}

void MessageManager::ShowFlyText(std::string_view text, engine::Color color, engine::Vector3 pos) {
    VOR_HOOK(&MessageManager::ShowFlyText, this, text, color, pos);
    VOR_FAIL_NULL(flyTextGo.get());
    VOR_FAIL_NULL(messageList.get());
    engine::GameObject* go = engine::InstantiateClone(flyTextGo.get(), messageList.get());
    VOR_FAIL_NULL(go);
    go->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    // Here pos is a world position, so it is set on the world transform and the place of the
    // parent list does not shift it.
    go->transform()->SetPosition(pos);
    // The text is not switched on here; UpdataFlyText does that when its turn comes, in the order
    // of the calls.
    m_flytextList.emplace_back(go, text, color);
}

void MessageManager::UpdataFlyText() {
    VOR_HOOK(&MessageManager::UpdataFlyText, this);
    const float dt = engine::Time::deltaTime();
    // The index points at the next text to show; those before it have had their turn but stay in
    // the list until the whole batch is cleared. The delay runs only while a text is waiting, so
    // one added later first waits out what remains of it.
    if (m_flyTextIndex < m_flytextList.size()) {
        m_flyTextDeltaTime -= dt;
        if (m_flyTextDeltaTime <= 0.0f) {
            FlyText& fly = m_flytextList[m_flyTextIndex];
            if (fly.gameObject) {
                fly.gameObject->SetActive(true);
                ui::ScreenLog::Show(kSource, "flyText", fly.label ? std::string_view(fly.label->text()) : "");
            }
            m_flyTextDeltaTime = flyTextTime;
            // Each start renews the life of the batch. With flyTextTime at 0.5, three texts start
            // about 0.5 s apart and all are removed about 5 s after the third.
            m_flytTextListDestroyTime = kFlyTextBatchLife;
            ++m_flyTextIndex;
        }
    }
    if (m_flytextList.empty()) {
        return;
    }
    m_flytTextListDestroyTime -= dt;
    // A text still waiting for its turn holds the batch: it is shown before the batch clears.
    if (m_flytTextListDestroyTime <= 0.0f && m_flyTextIndex >= m_flytextList.size()) {
        // The index must go back together with the list, or new texts would lie before it and not
        // be started. A delay of 0 lets the first text of the next batch appear in the next step.
        m_flyTextIndex = 0;
        m_flyTextDeltaTime = 0.0f;
        m_flytTextListDestroyTime = kFlyTextBatchLife;
        for (std::size_t i = m_flytextList.size(); i-- > 0;) {
            // Clearing the list alone would only drop the references; dispose is what destroys the
            // scene objects.
            m_flytextList[i].dispose();
        }
        m_flytextList.clear();
    }
}

} // namespace vor
