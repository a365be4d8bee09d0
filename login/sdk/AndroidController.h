#pragma once
// AndroidController: a second platform controller over SDKBase with a smaller message set
// than the JSON controller; its login waits for the reply without a time-out. The façade
// creates the JSON controller, not this one.

#include "login/sdk/SDKBase.h"

namespace vor {

class AndroidController : public SDKBase {
public:
    void Init(DelSdkParseFun callback) override;
    void InitSDK() override;
    using SDKBase::Login;
    void Login(DelSdkParseFun callback) override;
    void Logout(DelSdkParseFun callback) override;
    void ExitGame(DelSdkParseFun callback) override;
    void CtrlSDKFloatingwindow(bool isShow) override;
    void CtrlSDKFloatingwindow();
    void OpenUserCenter() override;
    void UploadRoleInformation() override;
    void ReceiveGameData() override;
    // Friends and account switching do nothing on this controller.
    void GetFriendList(int) override {}
    void AddMorvaneFriend(const std::string&, const std::string&, const std::string&) override {}
    void SendMsg2MorvaneFriend(const std::string&, const std::string&) override {}
    void SendNotify2MorvaneFriend(const std::string&) override {}
    void GetMorvaneSelfInfo(int) override {}
    void SwitchCount(int, int) override {}

    void ParseLoginMsg(const std::string& msg);
    void ParseLogoutMsg(const std::string& msg);
    void ParseExitGameMsg(const std::string& msg);
};

} // namespace vor
