#include "login/sdk/AndroidController.h"

#include "login/sdk/CrossPlatformManager.h"
#include "login/sdk/ReplyModels.h"
#include "login/sdk/SDKRequest.h"

namespace vor {

void AndroidController::Init(DelSdkParseFun callback) {
    VOR_HOOK(&AndroidController::Init, this, callback);
    // The callback is neither stored nor called on this controller.
    SDKBase::Init(nullptr);
    using eAct = CrossPlatformManager::eAct;
    CrossPlatformManager::AddMessageCallback(eAct::Login, [this](const std::string& m) { ParseLoginMsg(m); });
    CrossPlatformManager::AddMessageCallback(eAct::Logout, [this](const std::string& m) { ParseLogoutMsg(m); });
    CrossPlatformManager::AddMessageCallback(eAct::ExitGame, [this](const std::string& m) { ParseExitGameMsg(m); });
}

void AndroidController::InitSDK() {
    VOR_HOOK(&AndroidController::InitSDK, this);
    SendMsgToSDK(DumpRequest(SDKRequest{{"type", "1080"}}), 0, false);
}

void AndroidController::Login(DelSdkParseFun callback) {
    VOR_HOOK_AS(void(AndroidController::*)(DelSdkParseFun), &AndroidController::Login, this, std::move(callback));
    if (callback) {
        AddMessageCallback("1001", std::move(callback));
    }
    SendMsgToSDK(DumpRequest(SDKRequest{{"type", "1001"}}), 0, false);
}

void AndroidController::Logout(DelSdkParseFun callback) {
    VOR_HOOK(&AndroidController::Logout, this, std::move(callback));
    if (callback) {
        AddMessageCallback("1002", std::move(callback));
    }
    SendMsgToSDK(DumpRequest(SDKRequest{{"type", "1002"}}), 0, false);
}

void AndroidController::ExitGame(DelSdkParseFun callback) {
    VOR_HOOK(&AndroidController::ExitGame, this, std::move(callback));
    if (callback) {
        AddMessageCallback("1003", std::move(callback));
    }
    SendMsgToSDK(DumpRequest(SDKRequest{{"type", "1003"}}), 0, false);
}

void AndroidController::CtrlSDKFloatingwindow(bool isShow) {
    VOR_HOOK_AS(void(AndroidController::*)(bool), &AndroidController::CtrlSDKFloatingwindow, this, isShow);
    SendMsgToSDK(DumpRequest(SDKRequest{{"type", "1006"}, {"isShowFloatWindow", isShow ? "True" : "False"}}), 0, false);
}

void AndroidController::CtrlSDKFloatingwindow() {
    VOR_HOOK_AS(void(AndroidController::*)(), &AndroidController::CtrlSDKFloatingwindow, this);
    SendMsgToSDK(DumpRequest(SDKRequest{{"type", 1006}, {"isShowFloatWindow", "false"}}), 0, false);
}

void AndroidController::OpenUserCenter() {
    VOR_HOOK(&AndroidController::OpenUserCenter, this);
    SendMsgToSDK(DumpRequest(SDKRequest{{"type", 1004}}), 0, false);
}

void AndroidController::UploadRoleInformation() {
    VOR_HOOK(&AndroidController::UploadRoleInformation, this);
    // Fixed test values, not the player's data.
    SendMsgToSDK(DumpRequest(SDKRequest{{"type", 1008},
                                        {"roleId", "10001"},
                                        {"roleName", "TestRole"},
                                        {"zoneId", "1"},
                                        {"zoneName", "TestZone"},
                                        {"level", 7},
                                        {"gameName", "Vorthane"}}),
                 0, false);
}

void AndroidController::ReceiveGameData() {
    VOR_HOOK(&AndroidController::ReceiveGameData, this);
    SendMsgToSDK(DumpRequest(SDKRequest{{"type", 1081}}), 0, false);
}

void AndroidController::ParseLoginMsg(const std::string& msg) {
    VOR_HOOK(&AndroidController::ParseLoginMsg, this, msg);
    LoginModel model;
    AnswerLogin(msg, model);
}

void AndroidController::ParseLogoutMsg(const std::string& msg) {
    VOR_HOOK(&AndroidController::ParseLogoutMsg, this, msg);
    AnswerLogout(msg);
}

void AndroidController::ParseExitGameMsg(const std::string& msg) {
    VOR_HOOK(&AndroidController::ParseExitGameMsg, this, msg);
    AnswerExitGame(msg);
}

} // namespace vor
