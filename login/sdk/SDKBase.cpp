#include "login/sdk/SDKBase.h"

#include "core/framework/GlobleDefines.h"
#include "core/time/TimeManager.h"
#include "login/sdk/JsonText.h"
#include "login/sdk/ReplyModels.h"
#include "login/sdk/SDKCallRegistry.h"
#include "login/sdk/SDKLogText.h"
#include "login/sdk/SDKManager.h"
#include "login/settings/LoginSettings.h"
#include "platform/events/EventBus.h"
#include "platform/log/Log.h"
#include "platform/native/NativeBridge.h"
#include "shell/host/Util.h"

#include <array>
#include <stdexcept>

namespace vor {

namespace {
constexpr std::string_view kActivityClass = "com.ravik508.plugin.RVActivity";

// The in-process SDK layer finds the listener by this name.
const bool kRunCallBackRegistered = SDKCallRegistry::AddOperation("SDKBase.RunCallBack", [](auto args) {
    if (!args.empty()) {
        SDKBase::RunCallBack(std::string(args[0]));
    }
});
} // namespace

void SDKBase::Init(DelSdkParseFun callback) {
    VOR_HOOK(&SDKBase::Init, this, std::move(callback));
    (void)kRunCallBackRegistered;
    if (!s_activityClass) {
        // The handle is all the plug-in needs; nothing is called on it.
        s_activityClass = true;
        (void)kActivityClass;
    }
    // Registered once per process: a second entry would run every broadcast twice.
    if (!s_listenerAdded) {
        s_listenerAdded = true;
        const std::array<std::string_view, 2> args = {SDKCallRegistry::kSystemModule, "SDKBase.RunCallBack"};
        ProcessMethod(SDKCallRegistry::kSystemModule, "Kessum.HostSDKBase.AddListener", args);
    }
}

void SDKBase::SendMsgToSDK(const std::string& json, int code, bool isWaiting) {
    VOR_HOOK(&SDKBase::SendMsgToSDK, this, json, code, isWaiting);
    log::Error("SDKBase.SendMsgToSDK : " + SdkLogText(json, LoginSettings::Current().sdkLogLimit));
    try {
        ProcessMethod(SDKCallRegistry::kSystemModule, "Kessum.HostSDKBase.SendMsgToSDK", json);
        if (isWaiting) {
            m_lastCmdCode = code;
            Util::onDisplayWaiting();
        }
    } catch (const std::exception& e) {
        log::Error(std::string("SendMsgToSDK error:") + e.what());
    }
}

void SDKBase::AddMessageCallback(const std::string& act, DelSdkParseFun callback) {
    VOR_HOOK(&SDKBase::AddMessageCallback, this, act, std::move(callback));
    dicMessage.try_emplace(act, std::move(callback));
}

void SDKBase::RemoveMessageCallback(const std::string& act) {
    VOR_HOOK(&SDKBase::RemoveMessageCallback, this, act);
    dicMessage.erase(act);
}

SDKBase::DelSdkParseFun* SDKBase::FindCallback(const std::string& act) {
    VOR_HOOK(&SDKBase::FindCallback, this, act);
    auto it = dicMessage.find(act);
    return it == dicMessage.end() ? nullptr : &it->second;
}

void SDKBase::onCloseWaiting(int msgCmd) {
    VOR_HOOK(&SDKBase::onCloseWaiting, this, msgCmd);
    if (msgCmd == m_lastCmdCode) {
        m_lastCmdCode = -1;
        Util::onCloseWaiting();
    }
}

void SDKBase::ClearTimeOut() {
    VOR_HOOK(&SDKBase::ClearTimeOut);
    if (TimerIndex >= 1) {
        TimeManager::Instance().Delete(TimerIndex);
        TimerIndex = -1;
    }
}

void SDKBase::RunCallBack(const std::string& callBackStr) {
    VOR_HOOK(&SDKBase::RunCallBack, callBackStr);
    const nlohmann::json root = nlohmann::json::parse(callBackStr, nullptr, false);
    if (root.is_discarded()) {
        return;
    }
    const std::string name = MemberText(root, "type").value_or("");
    auto& account = Account::SDKManager::Instance();
    if (name == "YdPushRegSucc") {
        if (auto token = MemberText(root, "token")) {
            account.ydToken = *token;
        }
    }
    if (name == "TAVLOLoginSucc") {
        if (auto openId = MemberText(root, "openId")) {
            account.morvaneOpenId = *openId;
            if (isFromGameCenter) {
                account.AddGameCenterUser(*openId, true);
                isFromGameCenter = false;
            }
        }
        if (auto pf = MemberText(root, "pf")) {
            account.tavloModel = static_cast<Account::TAVLOModel>(ParseIntText(*pf));
            log::Error("SDKBase.RunCallBack : " + Account::TAVLOModelName(account.tavloModel));
        }
    }
    if (name == "WakeupEvent") {
        if (auto statusText = MemberText(root, "status")) {
            const int status = ParseIntText(*statusText);
            const auto pf = static_cast<Account::TAVLOModel>(ParseIntText(MemberText(root, "pf").value_or("0")));
            if (status == 3003) {
                if (auto openId = MemberText(root, "openId")) {
                    if (*openId == account.morvaneOpenId) {
                        account.AddGameCenterUser(*openId, true);
                    } else {
                        log::Error("**************GameCenterRun 3003************************");
                        account.DifferentAccount(pf, *openId);
                    }
                }
            } else if (status == 3001) {
                log::Error("**************GameCenterRun************************");
                isFromGameCenter = true;
                account.GameCenterRun(pf);
            }
        }
    }
}

void SDKBase::Answer(const std::string& type, SDKModel* model, bool remove) {
    VOR_HOOK(&SDKBase::Answer, this, type, model, remove);
    if (DelSdkParseFun* stored = FindCallback(type)) {
        DelSdkParseFun callback = *stored; // the callback may change the table
        if (remove) {
            RemoveMessageCallback(type);
        }
        if (callback) {
            callback(model);
        }
    }
}

void SDKBase::AnswerLogin(const std::string& msg, LoginModel& model) {
    VOR_HOOK(&SDKBase::AnswerLogin, this, msg, model);
    FillModel(msg, model);
    auto& account = Account::SDKManager::Instance();
    account.RavikUid = model.userId;
    account.RavikToken = model.token;
    account.SetUsername(model.username);
    account.TokenSave = model.token;
    account.isRavikSDK = ParseBoolText(model.isRavikSdk);
    Answer(model.type, &model, true);
}

void SDKBase::AnswerLogout(const std::string& msg) {
    VOR_HOOK(&SDKBase::AnswerLogout, this, msg);
    LogoutModel model;
    FillModel(msg, model);
    if (FindCallback(model.type) == nullptr) {
        events::EventBus::Instance().Broadcast<const LogoutModel*>(Common::GlobleDefines::SDK_LOGOUT_EVENT, &model);
        return;
    }
    Answer(model.type, &model, true);
}

void SDKBase::AnswerExitGame(const std::string& msg) {
    VOR_HOOK(&SDKBase::AnswerExitGame, this, msg);
    ExitGameModel model;
    FillModel(msg, model);
    Answer(model.type, &model, true);
}

void SDKBase::ProcessMethod(std::string_view assemblyName, std::string_view classMethod, const std::string& parameter) {
    VOR_HOOK_AS(void (*)(std::string_view, std::string_view, const std::string&), &SDKBase::ProcessMethod, assemblyName,
                classMethod, parameter);
    const std::array<std::string_view, 1> args = {parameter};
    if (SDKCallRegistry::Call(assemblyName, classMethod, args) == SDKCallRegistry::Result::UnknownModule) {
        throw std::runtime_error("no code module '" + std::string(assemblyName) + "'");
    }
}

void SDKBase::ProcessMethod(std::string_view assemblyName, std::string_view classMethod,
                            std::span<const std::string_view> parameters) {
    VOR_HOOK_AS(void (*)(std::string_view, std::string_view, std::span<const std::string_view>),
                &SDKBase::ProcessMethod, assemblyName, classMethod, parameters);
    if (SDKCallRegistry::Call(assemblyName, classMethod, parameters) == SDKCallRegistry::Result::UnknownModule) {
        log::ErrorAt("SDKBase.ProcessMethod", "no code module '" + std::string(assemblyName) + "'");
    }
}

void SDKBase::ResetStatics() {
    VOR_HOOK(&SDKBase::ResetStatics);
    TimerIndex = -1;
    NoticeTimerIndex = -1;
    isFromGameCenter = false;
    s_activityClass = false;
    s_listenerAdded = false;
}

} // namespace vor
