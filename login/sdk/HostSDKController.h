#pragma once
// HostSDKController: the platform controller the façade uses everywhere. It turns each SDK
// operation into one flat JSON request whose "type" carries the action code, registers the
// parsers of the replies that need one, turns those replies into models for the waiting
// callbacks and runs the login time-out. Main thread.

#include "login/sdk/SDKBase.h"

#include <string>
#include <vector>

namespace vor {

class HostSDKController : public SDKBase {
public:
    HostSDKController() = default;
    // Its pending timers go with it: they call back into this controller.
    ~HostSDKController() override;

    void Init(DelSdkParseFun callback) override;
    void InitSDK() override;
    using SDKBase::Login;
    void Login(DelSdkParseFun callback, int type) override;
    void Logout(DelSdkParseFun callback) override;
    void ExitGame(DelSdkParseFun callback) override;
    void CtrlSDKFloatingwindow(bool isShow) override;
    void GetFriendList(int plaform) override;
    void AddMorvaneFriend(const std::string& openId, const std::string& desc, const std::string& message) override;
    void SendMsg2MorvaneFriend(const std::string& openId, const std::string& message) override;
    void SendNotify2MorvaneFriend(const std::string& openId) override;
    void GetMorvaneSelfInfo(int plaform) override;
    void SwitchCount(int type, int pf) override;
    void OpenBrowser(int type, const std::string& url) override;
    void ReportGameEvent(const std::string& reportEvent, const std::map<std::string, std::string>& data,
                         bool isRealTime) override;
    void ShowNotice(int type, const std::string& noticeId) override;
    void SendToVessin(const OptText& title, const OptText& desc, const OptText& thumbImgData, int thumbImgDataLen,
                      const OptText& mediaTagName, const OptText& messageExt) override;
    void SendToVessinWithPhoto(SDKEnum::eVessinScene scene, const OptText& messageAction, const OptText& mediaTagName,
                               const OptText& imgData, int imgDataLen, const OptText& messageExt) override;
    void SendToVessinWithPhotoPath(SDKEnum::eVessinScene scene, const OptText& imgPath, const OptText& mediaTagName,
                                   const OptText& messageAction, const OptText& messageExt) override;
    void SendToVSGameFriend(const OptText& openId, const OptText& title, const OptText& summary,
                            const OptText& mediaTagName, const OptText& tavloExtInfo, const OptText& messageExt,
                            const OptText& mediaId) override;
    void SendToVessinWithUrl(SDKEnum::eVessinScene scene, const OptText& title, const OptText& summary,
                             const OptText& url, const OptText& mediaTagName, const OptText& thumbImgData,
                             int thumbImgDataLen, const OptText& messageExt) override;
    void SendToOrrin(SDKEnum::eOrrinScene scene, const OptText& title, const OptText& desc, const OptText& url,
                     const OptText& imgUrl, int imgUrlLen, const OptText& imgData, int imgDataLen) override;
    void SendToOrrinWithPhoto(SDKEnum::eOrrinScene scene, const OptText& imgFilePath, const OptText& imgData,
                              int imgDataLen) override;
    void SendToOrrinGameFriend(int action, const OptText& openId, const OptText& title, const OptText& summary,
                               const OptText& targetUrl, const OptText& imgUrl, const OptText& tavloExtInfo,
                               const OptText& gameTag, const OptText& previewText) override;
    void CreateOrrinGroupV2(const std::string& guildId, const std::string& guildName, int zoneId,
                            const std::string& roleId, const std::string& partition) override;
    void QueryOrrinGroupInfoV2(const std::string& guildId) override;
    void JoinOrrinGroupV2(const std::string& guildId, const std::string& groupId, const std::string& roleId,
                          const std::string& zoneId, const std::string& partition) override;
    void UnbindOrrinGroupV2(const std::string& guildId, const std::string& guildName) override;
    void CreateVSGroup(const std::string& guildId, const std::string& chatRoomName,
                       const std::string& chatRoomNickName) override;
    void JoinVSGroup(const std::string& guildId, const std::string& chatRoomNickName) override;
    void QueryVSGroupStatus(const std::string& guildId, SDKEnum::eStatusType opType) override;
    void MorvaneAppIsInstall(int plaform, DelSdkParseFun callback) override;
    void LocalPush(const std::string& key, const std::string& title, const std::string& content,
                   const std::string& time) override;
    void ClearLocalPush() override;

    // Its own operations, which calls through the base do not reach.
    void CtrlSDKFloatingwindow();
    void SendAntiAddictionToTavlo(const std::string& traceId);
    void OpenForceVerify(const std::string& jsonStr);

    // Reply parsers.
    void ParseInitSDKServer(const std::string& msg);
    void ParseLoginMsg(const std::string& msg);
    void ParseLogoutMsg(const std::string& msg);
    void ParseExitGameMsg(const std::string& msg);
    void ParseMorvaneApp(const std::string& msg);
    void ParseThirdLoginCallBack(const std::string& msg);
    void ParseGetFriendGameMsg(const std::string& msg);

    // The login time-out and the close after a status -1 reply (seconds of real time).
    static constexpr float kLoginTimeOut = 10.0f;
    static constexpr float kFailedCloseDelay = 3.0f;

private:
    std::vector<int> m_failedCloseTimers;
    int m_timeOutTimer = -1;
};

} // namespace vor
