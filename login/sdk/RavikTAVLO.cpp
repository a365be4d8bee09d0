#include "login/sdk/RavikTAVLO.h"

#include "core/time/HostCoroutineManager.h"
#include "login/sdk/LoginModule.h"
#include "login/sdk/SDKCallRegistry.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectMessages.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/native/NativeBridge.h"
#include "platform/tavlo/DapraPlatform.h"

#include <array>
#include <exception>
#include <stdexcept>

namespace vor {

namespace {
using Json = nlohmann::ordered_json;
constexpr std::string_view kHostSDK = "com.ravik508.host.RVHostSDK";
constexpr std::string_view kHttpDNS = "com.ravik508.plugin.RVPluginHttpDNS";
constexpr std::string_view kCallListeners = "Kessum.HostSDKBase.CallListeners";

Tavlo::DapraPlatform& SDK() {
    return Tavlo::DapraPlatform::Instance();
}

bool OnAndroid() {
    return engine::Application::platform() == engine::RuntimePlatform::Android;
}

void EnsureNativeClass() {
    // The handle is made once; the bridge resolves the class by name on every call.
    RavikTAVLO::_ravikAndroidClass = true;
}

} // namespace

Json RavikTAVLO::WakeUpData::ToJson() const {
    VOR_HOOK(&RavikTAVLO::WakeUpData::ToJson, this);
    Json out;
    out["type"] = type;
    out["status"] = status;
    out["pf"] = pf;
    out["flag"] = flag;
    out["desc"] = desc;
    out["openId"] = openId;
    out["mediaTagName"] = mediaTagName;
    out["messageExt"] = messageExt;
    out["lang"] = lang;
    out["country"] = country;
    out["wakeupRet"] = wakeupRet ? Tavlo::ToJson(*wakeupRet) : Json();
    return out;
}

Json RavikTAVLO::data::ToJson() const {
    VOR_HOOK(&RavikTAVLO::data::ToJson, this);
    Json out;
    out["type"] = type;
    out["status"] = status;
    out["pf"] = pf;
    out["flag"] = flag;
    out["desc"] = desc;
    out["relation"] = relation ? Tavlo::ToJson(*relation) : Json();
    return out;
}

void RavikTAVLO::InitSDKServer() {
    VOR_HOOK(&RavikTAVLO::InitSDKServer);
    EnsureNativeClass();
    native::NativeBridge::CallStatic(kHostSDK, "init");
}

void RavikTAVLO::InitTAVLO() {
    VOR_HOOK(&RavikTAVLO::InitTAVLO);
    EnsureNativeClass();
    isDebug = native::NativeBridge::CallStatic<std::string>(kHostSDK, "isDebug") == "1";
    if (!_ravikSDK) {
        engine::GameObject* go = engine::GameObject::Create("RavikTAVLO");
        engine::Object::DontDestroyOnLoad(go);
        _ravikSDK = go->AddComponent<RavikTAVLO>();
    }
    _ravikSDK->InitSDK();
    // The game waits for this reply: a failing DNS start-up is logged and the reply still goes.
    try {
        InitHttpDNS();
    } catch (const std::exception& e) {
        log::ErrorAt("RavikTAVLO.InitTAVLO", std::string("initHttpDNS failed: ") + e.what());
    }
    sendMsgToGame(R"({"type":"1080","status":"0"})");
}

void RavikTAVLO::InitHttpDNS() {
    VOR_HOOK(&RavikTAVLO::InitHttpDNS);
    if (OnAndroid()) {
        native::NativeBridge::CallStatic(kHttpDNS, "initHttpDNS");
    }
}

void RavikTAVLO::DapraSetDnsOpenId(const std::string& openId) {
    VOR_HOOK(&RavikTAVLO::DapraSetDnsOpenId, openId);
    if (!OnAndroid()) {
        return;
    }
    const int32_t answer = native::NativeBridge::CallStatic<int32_t>(kHttpDNS, "DapraSetDnsOpenId", {openId});
    Log(answer == 0 ? "DapraSetDnsOpenId : 0" : "DapraSetDnsOpenId : not 0");
}

void RavikTAVLO::Subscribe() {
    VOR_HOOK(&RavikTAVLO::Subscribe);
    auto& e = Tavlo::TavloEvent::Instance();
    e.LoginRetEvent.Add("RavikTAVLO.loginCallback", &loginCallback);
    e.WakeUpRetEvent.Add("RavikTAVLO.wakeupNotify", &wakeupNotify);
    e.RealNameAuthRetEvent.Add("RavikTAVLO.realNameAuthEvent", &realNameAuthEvent);
    e.RelationRetEvent.Add("RavikTAVLO.queryGameFriendsCallback", &queryGameFriendsCallback);
    e.NearbyRetEvent.Add("RavikTAVLO.nearbyEvent", &nearbyEvent);
    e.CreateVSGroupRetEvent.Add("RavikTAVLO.HandleCreateVSGroupNotify", &HandleCreateVSGroupNotify);
    e.QueryVSGroupStatusRetEvent.Add("RavikTAVLO.HandleQueryVSGroupStatusNotify", &HandleQueryVSGroupStatusNotify);
    e.JoinVSGroupRetEvent.Add("RavikTAVLO.HandleJoinVSGroupNotify", &HandleJoinVSGroupNotify);
    e.ShareRetEvent.Add("RavikTAVLO.HandleShareNofify", &HandleShareNofify);
    e.WebviewRetEvent.Add("RavikTAVLO.HandleWebviewNotify", &HandleWebviewNotify);
}

void RavikTAVLO::Unsubscribe() {
    VOR_HOOK(&RavikTAVLO::Unsubscribe);
    auto& e = Tavlo::TavloEvent::Instance();
    e.LoginRetEvent.Remove("RavikTAVLO.loginCallback");
    e.WakeUpRetEvent.Remove("RavikTAVLO.wakeupNotify");
    e.RealNameAuthRetEvent.Remove("RavikTAVLO.realNameAuthEvent");
    e.RelationRetEvent.Remove("RavikTAVLO.queryGameFriendsCallback");
    e.NearbyRetEvent.Remove("RavikTAVLO.nearbyEvent");
    e.CreateVSGroupRetEvent.Remove("RavikTAVLO.HandleCreateVSGroupNotify");
    e.QueryVSGroupStatusRetEvent.Remove("RavikTAVLO.HandleQueryVSGroupStatusNotify");
    e.JoinVSGroupRetEvent.Remove("RavikTAVLO.HandleJoinVSGroupNotify");
    e.ShareRetEvent.Remove("RavikTAVLO.HandleShareNofify");
    e.WebviewRetEvent.Remove("RavikTAVLO.HandleWebviewNotify");
}

void RavikTAVLO::InitSDK() {
    VOR_HOOK(&RavikTAVLO::InitSDK, this);
    Subscribe();
    SDK().Init();
    SDK().DapraSetPermission(0xFFFFFF);
    const Tavlo::LoginRet record = LoginModule::GetLoginRecord();
    if (!record.open_id.empty()) {
        setInitState(false);
        setInitSDKTimeout();
    } else {
        sendLoginFaildToGame(RAVIK_SDK_NO_LOGIN, 0);
        setInitState(true);
    }
}

void RavikTAVLO::setInitState(bool value) {
    VOR_HOOK(&RavikTAVLO::setInitState, value);
    _isInitRavikTAVLOSucc = value;
    Log(std::string("RavikTAVLO.setInitState : ") + (value ? "true" : "false"));
}

void RavikTAVLO::setInitSDKTimeout() {
    VOR_HOOK(&RavikTAVLO::setInitSDKTimeout, this);
    m_initTimeout = HostCoroutineManager::StartCoroutine(this, wait2InitTimeOut(LoginModule::TIME_OUT_SECOND + 2.0f));
}

void RavikTAVLO::unsetInitSDKTimeout() {
    VOR_HOOK(&RavikTAVLO::unsetInitSDKTimeout, this);
    if (_isInitRavikTAVLOSucc) {
        return;
    }
    HostCoroutineManager::StopCoroutine(this, m_initTimeout);
    m_initTimeout = 0;
    Log("RavikTAVLO.unsetInitSDKTimeout");
}

Routine RavikTAVLO::wait2InitTimeOut(float seconds) {
    co_yield WaitForSeconds(seconds);
    m_initTimeout = 0;
    sendLoginFaildToGame(RAVIK_SDK_LOGIN_TIMEOUT, 0);
    setInitState(true);
}

void RavikTAVLO::loginCallback(const Tavlo::LoginRet& ret) {
    VOR_HOOK(&RavikTAVLO::loginCallback, ret);
    if (!_isInitRavikTAVLOSucc) {
        if (_ravikSDK) {
            _ravikSDK->unsetInitSDKTimeout();
        }
        setInitState(true);
    }
    LoginEvent.Invoke(ret);
    Log("RavikTAVLO.loginCallback : flag " + std::to_string(ret.flag) + " platform " + std::to_string(ret.platform));
    if (ret.flag == Tavlo::TavloFlag::NeedRealNameAuth) {
        LoginModule::pressLogin = false;
        if (ret.platform != Tavlo::TavloPlatform::Apple) {
            sendLoginFaildToGame(ret.flag, ret.platform);
        }
        return;
    }
    if (ret.flag != Tavlo::TavloFlag::Succ) {
        sendLoginFaildToGame(ret.flag, ret.platform);
        return;
    }
    sendTAVLOLoginStatusToGame(0, ret.platform, ret.GetAccessToken());
    std::string platform;
    switch (ret.platform) {
    case Tavlo::TavloPlatform::Vessin:
    case Tavlo::TavloPlatform::Orrin:
    case Tavlo::TavloPlatform::Apple:
        platform = std::to_string(ret.platform);
        break;
    case Tavlo::TavloPlatform::Guest:
        platform = "5";
        guestId = SDK().DapraGetGuestID();
        break;
    case Tavlo::TavloPlatform::OrrinHall:
        DapraSetDnsOpenId(ret.open_id);
        return;
    default:
        return;
    }
    DapraSetDnsOpenId(ret.open_id);
    DoSDKLogin(platform, ret);
}

void RavikTAVLO::DoSDKLogin(const std::string& platform, const Tavlo::LoginRet& ret) {
    VOR_HOOK(&RavikTAVLO::DoSDKLogin, platform, ret);
    const std::string accessToken = ret.GetAccessToken();
    const std::string payToken = ret.GetTokenByType(Tavlo::TokenType::OrrinPay);
    const char* sessionType = "zr_actoken";
    const char* sessionId = "hy_gameid";
    const std::string* token = &accessToken;
    switch (ret.platform) {
    case Tavlo::TavloPlatform::Apple:
        sessionType = "st_apple";
        break;
    case Tavlo::TavloPlatform::Guest:
        sessionType = "st_dummy";
        break;
    case Tavlo::TavloPlatform::Orrin:
        sessionType = "kp_actoken";
        sessionId = "openid";
        token = &payToken;
        break;
    default:
        break;
    }
    Json parameters;
    parameters["openid"] = ret.open_id;
    parameters["openkey"] = accessToken;
    parameters["pf"] = ret.pf;
    parameters["pfkey"] = ret.pf_key;
    parameters["pay_token"] = payToken;
    parameters["platform"] = platform;
    parameters["version"] = "3.0";
    parameters["guestid"] = platform == "5" ? guestId : std::string();
    parameters["accessToken"] = accessToken;
    parameters["sessionId"] = sessionId;
    parameters["sessionType"] = sessionType;
    parameters["env"] = 1;
    // The parameters carry tokens: the line names the platform only.
    Log("RavikTAVLO.DoSDKLogin : postClientLoginParame, platform " + platform);
    native::NativeBridge::CallStatic(kHostSDK, "postClientLoginParame", {parameters.dump()});

    Json dic;
    dic["type"] = "TAVLOLoginSucc";
    dic["openId"] = ret.open_id;
    dic["pf"] = ret.platform;
    dic["_pf"] = ret.pf;
    dic["pfKey"] = ret.pf_key;
    dic["openKey"] = *token;
    dic["sessionId"] = sessionId;
    dic["sessionType"] = sessionType;
    dic["env"] = 0;
    loginDic = std::move(dic);
    SendMsgToHost(loginDic->dump());
}

void RavikTAVLO::sendLoginFaildToGame(int status, int platform) {
    VOR_HOOK(&RavikTAVLO::sendLoginFaildToGame, status, platform);
    Json msg;
    msg["type"] = "1001";
    msg["status"] = std::to_string(status);
    msg["pf"] = std::to_string(platform);
    sendMsgToGame(msg.dump());
}

void RavikTAVLO::sendTAVLOLoginStatusToGame(int status, int platform, const std::string& token) {
    VOR_HOOK(&RavikTAVLO::sendTAVLOLoginStatusToGame, status, platform, token);
    Json msg;
    msg["type"] = "1090";
    msg["token"] = token;
    msg["status"] = std::to_string(status);
    msg["pf"] = std::to_string(platform);
    sendMsgToGame(msg.dump());
}

void RavikTAVLO::wakeupNotify(const Tavlo::WakeupRet& ret) {
    VOR_HOOK(&RavikTAVLO::wakeupNotify, ret);
    WakeupEvent.Invoke(ret);
    Log("RavikTAVLO.wakeupNotify : flag " + std::to_string(ret.flag) + " platform " + std::to_string(ret.platform));
    switch (ret.flag) {
    case Tavlo::TavloFlag::Succ:
    case Tavlo::TavloFlag::AccountRefresh:
        if (ret.platform == Tavlo::TavloPlatform::Orrin || ret.platform == Tavlo::TavloPlatform::Vessin) {
            Log("RavikTAVLO.wakeupNotify : share data " + ret.messageExt);
        }
        break;
    case Tavlo::TavloFlag::NeedLogin:
    case Tavlo::TavloFlag::UrlLogin:
    case Tavlo::TavloFlag::NeedSelectAccount:
        break;
    default:
        SDK().DapraLogout();
        break;
    }
    WakeUpData wake;
    wake.type = "WakeupEvent";
    wake.status = std::to_string(ret.flag);
    wake.pf = ret.platform;
    wake.flag = ret.flag;
    wake.desc = ret.desc;
    wake.openId = ret.open_id;
    wake.mediaTagName = ret.media_tag_name;
    wake.messageExt = ret.messageExt;
    wake.lang = ret.lang;
    wake.country = ret.country;
    wake.wakeupRet = ret;
    SendMsgToHost(wake.ToJson().dump());
}

void RavikTAVLO::realNameAuthEvent(const Tavlo::RealNameAuthRet& ret) {
    VOR_HOOK(&RavikTAVLO::realNameAuthEvent, ret);
    RealNameEvent.Invoke(ret);
    Json msg;
    msg["type"] = "RealNameAuth";
    msg["status"] = std::to_string(ret.flag);
    msg["errorCode"] = ret.errorCode;
    msg["desc"] = ret.desc;
    msg["platform"] = ret.platform;
    SendMsgToHost(msg.dump());
    if (ret.flag == Tavlo::TavloFlag::Succ) {
        Log("RavikTAVLO.realNameAuthEvent : authenticated, logging in again");
        SDK().DapraLogin(Tavlo::TavloPlatform::None);
    }
}

void RavikTAVLO::DoLogin(int type) {
    VOR_HOOK(&RavikTAVLO::DoLogin, type);
    LoginModule::DoLogin(type);
}

void RavikTAVLO::DoLogout() {
    VOR_HOOK(&RavikTAVLO::DoLogout);
    LoginModule::Logout();
    loginDic.reset();
    sendMsgToGame(R"({"type":"1002","status":"0"})");
}

void RavikTAVLO::SwitchUser(bool flag, const std::string& pf) {
    VOR_HOOK(&RavikTAVLO::SwitchUser, flag, pf);
    if (!flag || SDK().DapraSwitchUser(true)) {
        return;
    }
    Log("RavikTAVLO.SwitchUser : the switch was refused, logging in again");
    LoginModule::Logout();
    if (pf == "1") {
        DoLogin(2);
    } else if (pf == "2") {
        DoLogin(1);
    }
}

Tavlo::LoginRet RavikTAVLO::GetLoginRecord() {
    VOR_HOOK(&RavikTAVLO::GetLoginRecord);
    return LoginModule::GetLoginRecord();
}

void RavikTAVLO::sendMsgToGame(const std::string& text) {
    VOR_HOOK(&RavikTAVLO::sendMsgToGame, text);
    // The native class is opened by the SDK's start (actions 1000 and 1080). Before it, as in an
    // account login without the SDK, there is nothing to call: the operation that answers ends
    // here and its caller, the dispatcher, logs why.
    if (!_ravikAndroidClass) {
        throw std::logic_error("RavikTAVLO.sendMsgToGame : the native SDK class is not open");
    }
    native::NativeBridge::CallStatic(kHostSDK, "sendMsgToGame", {text});
}

void RavikTAVLO::SendMsgToHost(const std::string& text) {
    VOR_HOOK(&RavikTAVLO::SendMsgToHost, text);
    const std::size_t dot = kCallListeners.rfind('.');
    const std::string_view className = kCallListeners.substr(0, dot);
    const std::string_view method = kCallListeners.substr(dot + 1);
    if (!SDKCallRegistry::HasClass(className)) {
        log::Error("RAVIKTAVLO ProcessMethod no class " + std::string(className));
        return;
    }
    const std::array<std::string_view, 1> args = {text};
    if (SDKCallRegistry::Call(SDKCallRegistry::kSystemModule, kCallListeners, args) !=
        SDKCallRegistry::Result::Called) {
        log::Error("RAVIKTAVLO ProcessMethod no _method " + std::string(method) + " in " + std::string(className));
    }
}

void RavikTAVLO::Log(std::string_view text) {
    VOR_HOOK(&RavikTAVLO::Log, text);
    if (isDebug) {
        log::Info(text);
    }
}

void RavikTAVLO::GTimeOutHandle() {
    VOR_HOOK(&RavikTAVLO::GTimeOutHandle, this);
    if (LoginModule::pressLogin && !LoginModule::handelingTimeout) {
        LoginModule::handelingTimeout = true;
        HostCoroutineManager::StartCoroutine(this, Wait2ShowTimeOut(LoginModule::TIME_OUT_SECOND));
    }
}

Routine RavikTAVLO::Wait2ShowTimeOut(float seconds) {
    co_yield WaitForSeconds(seconds);
    if (LoginModule::pressLogin) {
        LoginModule::pressLogin = false;
    }
    // Cleared whatever happened meanwhile, so a later press can start its own wait.
    LoginModule::handelingTimeout = false;
}

void RavikTAVLO::Awake() {
    VOR_HOOK(&RavikTAVLO::Awake, this);
    engine::ObjectMessages::AddReceiver(gameObject(), "GTimeOutHandle",
                                        [this](const std::string&) { GTimeOutHandle(); });
}

void RavikTAVLO::OnDestroy() {
    VOR_HOOK(&RavikTAVLO::OnDestroy, this);
    Unsubscribe();
}

void RavikTAVLO::ResetStatics() {
    VOR_HOOK(&RavikTAVLO::ResetStatics);
    if (_ravikSDK) {
        engine::Object::DestroyImmediate(_ravikSDK->gameObject());
    }
    _ravikSDK = nullptr;
    isDebug = false;
    LoginEvent.Clear();
    WakeupEvent.Clear();
    RealNameEvent.Clear();
    _ravikAndroidClass = false;
    _isInitRavikTAVLOSucc = false;
    loginDic.reset();
    guestId.clear();
    _accountCancellationCallback.reset();
    LoginModule::ResetStatics();
}

} // namespace vor
