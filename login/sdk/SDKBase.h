#pragma once
// SDKBase: the base of the platform controllers. It holds the SDK operations as overridable
// operations (empty here, except Init), the one channel through which a request text leaves
// the game (SendMsgToSDK), the model callbacks waiting for replies, the waiting block tied to
// one action code, the login time-out slot and the listener of the in-process SDK layer's
// broadcasts (RunCallBack). Main thread.

#include "core/lifecycle/Singleton.h"
#include "login/sdk/SDKEnum.h"
#include "shell/host/SDKModels.h"

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vor {

class LoginModel;

// A text argument that may be absent (sent as JSON null unless the request says otherwise).
using OptText = std::optional<std::string>;

class SDKBase : public Singleton<SDKBase> {
public:
    using DelSdkParseFun = std::function<void(SDKModel*)>;

    SDKBase() = default;
    virtual ~SDKBase() = default;
    SDKBase(const SDKBase&) = delete;
    SDKBase& operator=(const SDKBase&) = delete;

    virtual void Init(DelSdkParseFun callback);
    virtual void InitSDK() {}
    virtual void Login(DelSdkParseFun callback) { (void)callback; }
    virtual void Login(DelSdkParseFun callback, int type) {
        (void)callback;
        (void)type;
    }
    virtual void Logout(DelSdkParseFun callback) { (void)callback; }
    virtual void OpenUserCenter() {}
    virtual void ExitGame(DelSdkParseFun callback) { (void)callback; }
    virtual void UploadRoleInformation() {}
    virtual void ReceiveGameData() {}
    virtual void CtrlSDKFloatingwindow(bool isShow) { (void)isShow; }
    virtual void GetFriendList(int plaform) { (void)plaform; }
    virtual void AddMorvaneFriend(const std::string& openId, const std::string& desc, const std::string& message) {
        (void)openId, (void)desc, (void)message;
    }
    virtual void SendMsg2MorvaneFriend(const std::string& openId, const std::string& message) {
        (void)openId, (void)message;
    }
    virtual void SendNotify2MorvaneFriend(const std::string& openId) { (void)openId; }
    virtual void GetMorvaneSelfInfo(int plaform) { (void)plaform; }
    virtual void SwitchCount(int type, int pf) { (void)type, (void)pf; }
    virtual void OpenBrowser(int type, const std::string& url) { (void)type, (void)url; }
    virtual void ReportGameEvent(const std::string& reportEvent, const std::map<std::string, std::string>& data,
                                 bool isRealTime) {
        (void)reportEvent, (void)data, (void)isRealTime;
    }
    virtual void ShowNotice(int type, const std::string& noticeId) { (void)type, (void)noticeId; }
    virtual void SendToVessin(const OptText& title, const OptText& desc, const OptText& thumbImgData,
                              int thumbImgDataLen, const OptText& mediaTagName, const OptText& messageExt) {
        (void)title, (void)desc, (void)thumbImgData, (void)thumbImgDataLen, (void)mediaTagName, (void)messageExt;
    }
    virtual void SendToVessinWithPhoto(SDKEnum::eVessinScene scene, const OptText& messageAction,
                                       const OptText& mediaTagName, const OptText& imgData, int imgDataLen,
                                       const OptText& messageExt) {
        (void)scene, (void)messageAction, (void)mediaTagName, (void)imgData, (void)imgDataLen, (void)messageExt;
    }
    virtual void SendToVessinWithPhotoPath(SDKEnum::eVessinScene scene, const OptText& imgPath,
                                           const OptText& mediaTagName, const OptText& messageAction,
                                           const OptText& messageExt) {
        (void)scene, (void)imgPath, (void)mediaTagName, (void)messageAction, (void)messageExt;
    }
    virtual void SendToVSGameFriend(const OptText& openId, const OptText& title, const OptText& summary,
                                    const OptText& mediaTagName, const OptText& tavloExtInfo, const OptText& messageExt,
                                    const OptText& mediaId) {
        (void)openId, (void)title, (void)summary, (void)mediaTagName, (void)tavloExtInfo, (void)messageExt,
            (void)mediaId;
    }
    virtual void SendToVessinWithUrl(SDKEnum::eVessinScene scene, const OptText& title, const OptText& summary,
                                     const OptText& url, const OptText& mediaTagName, const OptText& thumbImgData,
                                     int thumbImgDataLen, const OptText& messageExt) {
        (void)scene, (void)title, (void)summary, (void)url, (void)mediaTagName, (void)thumbImgData,
            (void)thumbImgDataLen, (void)messageExt;
    }
    virtual void SendToOrrin(SDKEnum::eOrrinScene scene, const OptText& title, const OptText& desc, const OptText& url,
                             const OptText& imgUrl, int imgUrlLen, const OptText& imgData, int imgDataLen) {
        (void)scene, (void)title, (void)desc, (void)url, (void)imgUrl, (void)imgUrlLen, (void)imgData, (void)imgDataLen;
    }
    virtual void SendToOrrinWithPhoto(SDKEnum::eOrrinScene scene, const OptText& imgFilePath, const OptText& imgData,
                                      int imgDataLen) {
        (void)scene, (void)imgFilePath, (void)imgData, (void)imgDataLen;
    }
    virtual void SendToOrrinGameFriend(int action, const OptText& openId, const OptText& title, const OptText& summary,
                                       const OptText& targetUrl, const OptText& imgUrl, const OptText& tavloExtInfo,
                                       const OptText& gameTag, const OptText& previewText) {
        (void)action, (void)openId, (void)title, (void)summary, (void)targetUrl, (void)imgUrl, (void)tavloExtInfo,
            (void)gameTag, (void)previewText;
    }
    virtual void CreateOrrinGroupV2(const std::string& guildId, const std::string& guildName, int zoneId,
                                    const std::string& roleId, const std::string& partition) {
        (void)guildId, (void)guildName, (void)zoneId, (void)roleId, (void)partition;
    }
    virtual void QueryOrrinGroupInfoV2(const std::string& guildId) { (void)guildId; }
    virtual void JoinOrrinGroupV2(const std::string& guildId, const std::string& groupId, const std::string& roleId,
                                  const std::string& zoneId, const std::string& partition) {
        (void)guildId, (void)groupId, (void)roleId, (void)zoneId, (void)partition;
    }
    virtual void UnbindOrrinGroupV2(const std::string& guildId, const std::string& guildName) {
        (void)guildId, (void)guildName;
    }
    virtual void CreateVSGroup(const std::string& guildId, const std::string& chatRoomName,
                               const std::string& chatRoomNickName) {
        (void)guildId, (void)chatRoomName, (void)chatRoomNickName;
    }
    virtual void JoinVSGroup(const std::string& guildId, const std::string& chatRoomNickName) {
        (void)guildId, (void)chatRoomNickName;
    }
    virtual void QueryVSGroupStatus(const std::string& guildId, SDKEnum::eStatusType opType) {
        (void)guildId, (void)opType;
    }
    virtual void MorvaneAppIsInstall(int plaform, DelSdkParseFun callback) { (void)plaform, (void)callback; }
    virtual void LocalPush(const std::string& key, const std::string& title, const std::string& content,
                           const std::string& time) {
        (void)key, (void)title, (void)content, (void)time;
    }
    virtual void ClearLocalPush() {}

    // The first callback per code stays; a later one is dropped.
    void AddMessageCallback(const std::string& act, DelSdkParseFun callback);
    void RemoveMessageCallback(const std::string& act);
    void onCloseWaiting(int msgCmd);
    static void ClearTimeOut();
    static void RunCallBack(const std::string& callBackStr);

    // The callback stored under `act`, or null.
    DelSdkParseFun* FindCallback(const std::string& act);
    int lastCmdCode() const { return m_lastCmdCode; }

    static inline int TimerIndex = -1;
    static inline int NoticeTimerIndex = -1;
    static inline bool isFromGameCenter = false;

    // Back to the start of a process: statics, the listener registration (tests).
    static void ResetStatics();

protected:
    void SendMsgToSDK(const std::string& json, int code, bool isWaiting);

    // Shared reply handling of the controllers' parsers. Answer calls the callback stored under
    // `type` with `model` (dropping it first when `remove`); the reply forms throw ModelMapError
    // for a reply that does not map onto its model.
    void Answer(const std::string& type, SDKModel* model, bool remove);
    // Login reply: the account manager's login fields, then the stored callback, used once.
    void AnswerLogin(const std::string& msg, LoginModel& model);
    // Logout reply: the stored callback, used once, or the logout event when none waits.
    void AnswerLogout(const std::string& msg);
    void AnswerExitGame(const std::string& msg);

    std::map<std::string, DelSdkParseFun> dicMessage;
    int m_lastCmdCode = -1;

private:
    // The one-text form: an unresolved class or operation calls nothing; an unknown module throws.
    static void ProcessMethod(std::string_view assemblyName, std::string_view classMethod,
                              const std::string& parameter);
    // The list form: an unknown module is one error line.
    static void ProcessMethod(std::string_view assemblyName, std::string_view classMethod,
                              std::span<const std::string_view> parameters);

    static inline bool s_activityClass = false;
    static inline bool s_listenerAdded = false;
};

} // namespace vor
