#pragma once
// CrossPlatformManager: the one façade through which the system and the Lua scripts reach the
// platform's login, social, sharing and notice SDK. It owns the platform controller (always the
// JSON controller HostSDKController), forwards each request to it, keeps the table of reply
// parsers keyed by action code and routes every reply: a code with a parser goes to the parser,
// any other reply to the Lua scripts. Main thread.

#include "core/lifecycle/Singleton.h"
#include "login/sdk/SDKBase.h"
#include "platform/lua/Value.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace vor {

class CrossPlatformManager : public Singleton<CrossPlatformManager> {
public:
    using SdkParseFunDelegate = std::function<void(const std::string& msg)>;

    enum class eAct : int32_t {
        InitSDKServer = 1000,
        Login = 1001,
        Logout = 1002,
        ExitGame = 1003,
        UserCenter = 1004,
        ShowFloatWin = 1006,
        UploadRole = 1008,
        InitSDK = 1080,
        RequestData = 1081,
        OpenBrowser = 1082,
        Notice = 1083,
        ReportEvent = 1084,
        Friend = 1085,
        AddFriend = 1086,
        SendMsg = 1087,
        SwitchCount = 1088,
        CheckApp = 1089,
        ThirdLoginCallBack = 1090,
        FriendInfo = 1091,
        Guild = 1092,
        LocalPush = 5002,
        ClearLocalPush = 5005,
        Share = 5801,
        PraiseStars = 6700,
    };

    CrossPlatformManager();
    CrossPlatformManager(const CrossPlatformManager&) = delete;
    CrossPlatformManager& operator=(const CrossPlatformManager&) = delete;

    // --- set-up and state ---
    void Init(SDKBase::DelSdkParseFun callback);
    void InitSdk();
    bool IsInit() const { return isInit; }
    void SetIsInit(bool value) { isInit = value; }
    int TAVLOLoginType() const;
    std::string SelfOpenId() const;
    bool IsFromGameCenter() const;
    bool IsiPhoneX() const { return false; }
    bool GetIOSCheckState() const;

    // --- parsers and callbacks ---
    static void AddMessageCallback(eAct act, SdkParseFunDelegate callback);
    void AddCtrlMessageCallback(const std::string& act, SDKBase::DelSdkParseFun callback);
    void RemoveCtrlMessageCallback(const std::string& act);

    // --- receiving ---
    void RavikSDKtoGameMessage(const std::string& msg);
    void RavikHostToolSDKtoGameMessage(const std::string& msg);

    // --- forwarding ---
    void Login(SDKBase::DelSdkParseFun callback);
    void Login(SDKBase::DelSdkParseFun callback, int type);
    void Logout(SDKBase::DelSdkParseFun callback);
    void ExitGame(SDKBase::DelSdkParseFun callback);
    void ShowFloatWin(bool isShow);
    void GetFriendList();
    void AddMorvaneFriend(const std::string& openId, const std::string& desc, const std::string& message);
    void SendMsg2MorvaneFriend(const std::string& openId, const std::string& message);
    void GetMorvaneSelfInfo();
    void SwitchCount(int type, int pf);
    void OpenBrowser(int type, const std::string& url);
    void ReportGameEvent(const std::string& reportEvent, const std::map<std::string, std::string>& data,
                         bool isRealTime);
    bool ShowNotice(int type, const std::string& noticeId);
    void SendAntiAddictionToTavlo(const std::string& traceId);
    void OpenForceVerify(const std::string& jsonStr);
    void SendToVessin(const OptText& title, const OptText& desc, const OptText& thumbImgData, int thumbImgDataLen,
                      const OptText& mediaTagName, const OptText& messageExt);
    void SendToVessinForIcon(const OptText& title, const OptText& desc, const std::string& iconPathFromRes,
                             const OptText& mediaTagName, const OptText& messageExt);
    void SendToVessinWithPhoto(SDKEnum::eVessinScene vessinscene, const OptText& messageAction,
                               const OptText& mediaTagName, const OptText& imgData, int imgDataLen,
                               const OptText& messageExt);
    void SendToVessinWithPhotoPath(SDKEnum::eVessinScene vessinscene, const OptText& imgPath,
                                   const OptText& mediaTagName, const OptText& messageAction,
                                   const OptText& messageExt);
    void SendToVSGameFriend(const OptText& openId, const OptText& title, const OptText& summary,
                            const OptText& mediaTagName, const OptText& tavloExtInfo, const OptText& messageExt,
                            const OptText& mediaId);
    void SendToVessinWithUrl(SDKEnum::eVessinScene vessinscene, const OptText& title, const OptText& summary,
                             const OptText& url, const OptText& mediaTagName, const OptText& thumbImgData,
                             int thumbImgDataLen, const OptText& messageExt);
    void SendToOrrin(SDKEnum::eOrrinScene orrinscene, const OptText& title, const OptText& desc, const OptText& url,
                     const OptText& imgUrl, int imgUrlLen, const OptText& imgData, int imgDataLen);
    void SendToOrrinWithPhoto(SDKEnum::eOrrinScene orrinscene, const OptText& imgFilePath, const OptText& imgData,
                              int imgDataLen);
    void SendToOrrinGameFriend(int action, const OptText& openId, const OptText& title, const OptText& summary,
                               const OptText& targetUrl, const OptText& imgUrl, const OptText& tavloExtInfo,
                               const OptText& gameTag, const OptText& previewText);
    void CreateOrrinGroupV2(const std::string& guildId, const std::string& guildName, int zoneId,
                            const std::string& roleId, const std::string& partition);
    void QueryOrrinGroupInfoV2(const std::string& guildId);
    void JoinOrrinGroupV2(const std::string& guildId, const std::string& groupId, const std::string& roleId,
                          const std::string& zoneId, const std::string& partition);
    void UnbindOrrinGroupV2(const std::string& guildId, const std::string& guildName);
    void CreateVSGroup(const std::string& guildId, const std::string& chatRoomName,
                       const std::string& chatRoomNickName);
    void JoinVSGroup(const std::string& guildId, const std::string& chatRoomNickName);
    void QueryVSGroupStatus(const std::string& guildId, SDKEnum::eStatusType opType);
    void MorvaneAppIsInstall(int plaform, SDKBase::DelSdkParseFun callback);

    // --- Lua-facing wrappers ---
    void Capture(int index, float scale, lua::Function callback);
    void IsInstall(lua::Function callback);
    void IsInstallOfPlatform(int platform, lua::Function callback);
    void LinkToCustomerServices();
    void ObtainPermissions();
    void OpenWindow();
    void DoAccountCannellation();

    // --- operations that do nothing here ---
    void LocalPush(const std::string& key, const std::string& title, const std::string& content,
                   const std::string& time) {
        (void)key, (void)title, (void)content, (void)time;
    }
    void ClearLocalPush() {}
    void OpenRecordingWindow() {}
    void CloseRecordingWindow() {}
    void OpenLiveMenu() {}
    void CloseLiveMenu() {}
    void MobileShake() {}
    void OpenPraiseService(const std::string& url) { (void)url; }
    void SendMessageTOiOS(const std::string& json) { (void)json; }

    SDKBase* sdkCtrl() const { return m_sdkCtrl.get(); }
    // Replaces the controller (tests: none, or another kind).
    void SetController(std::unique_ptr<SDKBase> controller) { m_sdkCtrl = std::move(controller); }
    static const std::map<std::string, SdkParseFunDelegate>& Parsers() { return dicMessage; }
    // A fresh façade with a new JSON controller and an empty parser table (tests).
    static void ResetInstance();

private:
    static void OnRequestPermissionCallback(bool status, const std::string& deniedPermissions);
    // Sends the install check for `platform` and hands 1 or 0 to the Lua callback.
    void SendInstallCheck(int platform, lua::Function callback);
    class HostSDKController* JsonController() const;

    std::unique_ptr<SDKBase> m_sdkCtrl;
    static inline std::map<std::string, SdkParseFunDelegate> dicMessage;
    bool isInit = false;
    bool isInitSdk = false;
};

} // namespace vor
