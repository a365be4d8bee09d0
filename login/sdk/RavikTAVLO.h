#pragma once
// RavikTAVLO: adapts the publisher's login and social SDK (Tavlo::DapraPlatform and
// Tavlo::TavloEvent) to the SDK message bridge. A component on the persistent scene object
// "RavikTAVLO"; nearly every operation is static. It answers the game through the maker's
// native SDK class ("sendMsgToGame", relayed to the native-message receiver on "Main"; only once
// the SDK's start has opened that class) and in process through the dispatcher's listeners
// (SendMsgToHost). The login half is in
// RavikTAVLO.cpp, the social half in RavikTAVLOSocial.cpp. Main thread.

#include "core/time/Routine.h"
#include "login/sdk/IRavikTAVLOCallback.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Object.h"
#include "platform/tavlo/TavloEvent.h"
#include "platform/tavlo/TavloRecords.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vor {

class RavikTAVLO : public engine::MonoBehaviour {
public:
    using Bytes = std::span<const uint8_t>;
    using TextMap = std::map<std::string, std::string>;

    // The record sent for a wake-up.
    struct WakeUpData {
        std::string type;
        std::string status;
        int pf = -1;
        int flag = -1;
        std::string desc;
        std::string openId;
        std::string mediaTagName;
        std::string messageExt;
        std::string lang;
        std::string country;
        std::optional<Tavlo::WakeupRet> wakeupRet;
        nlohmann::ordered_json ToJson() const;
    };
    // The record sent for a relation or nearby result.
    struct data {
        std::string type;
        std::string status;
        int pf = -1;
        int flag = -1;
        std::string desc;
        std::optional<Tavlo::RelationRet> relation;
        nlohmann::ordered_json ToJson() const;
    };

    static constexpr int RAVIK_SDK_LOGIN_SUCC = 0;
    static constexpr int RAVIK_SDK_LOGIN_NET_ERR = 1;
    static constexpr int RAVIK_SDK_NO_LOGIN = 2;
    static constexpr int RAVIK_SDK_LOGIN_TIMEOUT = 3;

    static inline bool isDebug = false;
    static inline engine::Ref<RavikTAVLO> _ravikSDK;
    // Raised with each result before the adapter acts on it.
    static inline Tavlo::TavloEventList<Tavlo::LoginRet> LoginEvent;
    static inline Tavlo::TavloEventList<Tavlo::WakeupRet> WakeupEvent;
    static inline Tavlo::TavloEventList<Tavlo::RealNameAuthRet> RealNameEvent;
    static inline bool _ravikAndroidClass = false;
    static inline bool _isInitRavikTAVLOSucc = false;
    // The last "TAVLOLoginSucc" message; holds tokens, so it stays in memory and out of logs.
    static inline std::optional<nlohmann::ordered_json> loginDic;
    static inline std::string guestId;
    static inline std::shared_ptr<IRavikTAVLOCallback> _accountCancellationCallback;

    // --- login half ---
    static void InitSDKServer();
    static void InitTAVLO();
    static void DoLogin(int type);
    static void DoLogout();
    static void SwitchUser(bool flag, const std::string& pf);
    static Tavlo::LoginRet GetLoginRecord();
    static void sendLoginFaildToGame(int status, int platform);
    static void sendTAVLOLoginStatusToGame(int status, int platform, const std::string& token);
    static void DoSDKLogin(const std::string& platform, const Tavlo::LoginRet& ret);
    static void sendMsgToGame(const std::string& text);
    static void SendMsgToHost(const std::string& text);
    static void Log(std::string_view text);
    static void setInitState(bool value);

    void InitSDK();
    void setInitSDKTimeout();
    void unsetInitSDKTimeout();
    // Called by name on the scene object "RavikTAVLO" by the native layer.
    void GTimeOutHandle();

    // SDK event handlers.
    static void loginCallback(const Tavlo::LoginRet& ret);
    static void wakeupNotify(const Tavlo::WakeupRet& ret);
    static void realNameAuthEvent(const Tavlo::RealNameAuthRet& ret);
    static void queryGameFriendsCallback(const Tavlo::RelationRet& ret);
    static void nearbyEvent(const Tavlo::RelationRet& ret);
    static void HandleCreateVSGroupNotify(const Tavlo::GroupRet& ret);
    static void HandleQueryVSGroupStatusNotify(const Tavlo::GroupRet& ret);
    static void HandleJoinVSGroupNotify(const Tavlo::GroupRet& ret);
    static void HandleShareNofify(const Tavlo::ShareRet& ret);
    static void HandleWebviewNotify(const Tavlo::WebviewRet& ret);

    // --- social half ---
    static void DapraQueryOrrinGameFriendsInfo();
    static void DapraQueryVSGameFriendsInfo();
    static void DapraQueryOrrinMyInfo();
    static void DapraQueryVSMyInfo();
    static void DapraGetNearbyPersonInfo();
    static void DapraAddGameFriendToOrrin(const std::string& openId, const std::string& desc,
                                          const std::string& message);
    static void DapraQueryVSGroupInfo(const std::string& unionid, const std::string& openIdList);
    static void DapraCreateVSGroup(const std::string& unionid, const std::string& chatRoomName,
                                   const std::string& chatRoomNickName);
    static void DapraQueryVSGroupStatus(const std::string& unionId, int statusType);
    static void DapraJoinVSGroup(const std::string& unionid, const std::string& chatRoomNickName);
    static void DapraCreateOrrinGroupV2(const Tavlo::GuildInfo& guild);
    static void DapraQueryOrrinGroupInfoV2(const std::string& groupId);
    static void DapraJoinOrrinGroupV2(const Tavlo::GuildInfo& guild, const std::string& groupId);
    static void DapraUnbindOrrinGroupV2(const Tavlo::GuildInfo& guild);
    // An empty span is no thumbnail; the stated length is not used.
    static void DapraSendToVessin(const std::string& title, const std::string& desc, const std::string& mediaTagName,
                                  Bytes thumbImgData, int thumbImgDataLen, const std::string& messageExt);
    static void DapraSendToVSGameFriend(const std::string& fOpenId, const std::string& title,
                                        const std::string& description, const std::string& mediaId,
                                        const std::string& messageExt, const std::string& mediaTagName,
                                        const std::string& tavloExtInfo);
    static void DapraSendToOrrin(int scene, const std::string& title, const std::string& desc, const std::string& url,
                                 const std::string& imgUrl, int imgUrlLen);
    static void DapraSendToOrrin(int scene, const std::string& title, const std::string& desc, const std::string& url,
                                 Bytes imgData, int imgDataLen);
    static void DapraSendToOrrinGameFriend(int action, const std::string& fopenid, const std::string& title,
                                           const std::string& summary, const std::string& targetUrl,
                                           const std::string& imgUrl, const std::string& previewText,
                                           const std::string& gameTag, const std::string& tavloExtInfo);
    static void DapraSendToVessinWithPhoto(int scene, const std::string& mediaTagName, Bytes imgData, int imgDataLen,
                                           const std::string& messageExt, const std::string& messageAction);
    static void DapraSendToVessinWithPhotoPath(int scene, const std::string& mediaTagName, const std::string& imgPath,
                                               const std::string& messageExt, const std::string& messageAction);
    static void DapraSendToOrrinWithPhoto(int scene, const std::string& imgFilePath);
    static void DapraSendToOrrinWithPhoto(int scene, Bytes imgData, int imgDataLen);
    static void DapraSendToVessinWithUrl(int scene, const std::string& title, const std::string& desc,
                                         const std::string& url, const std::string& mediaTagName, Bytes thumbImgData,
                                         int thumbImgDataLen, const std::string& messageExt);
    static void DapraOpenUrl(const std::string& url, int screenDir);
    static void DapraIsPlatformInstalled(int platform);
    static void OpenExplorer(const std::string& url, const std::string& type);
    static void OpenBannedGamesWebView(const std::string& jsonStr);
    static void ShowNotice(const std::string& noticeId);
    static std::optional<std::string> GetNoticeData(const std::string& noticeId);
    static void HideScrollNotice();
    static void CustomDataRep(const std::string& reportEvent, const TextMap& data, bool isRealTime);
    static void AccountCancellation(std::shared_ptr<IRavikTAVLOCallback> callback);

    // Network-quality calls.
    static void InitQuenvo(bool debug);
    static void SetEvent(int tag, bool state, const std::string& msg, bool authorize, bool finish);
    static void Start(const std::string& zoneid, const std::string& tag, const std::string& roomip);
    static void ReportEvent(const std::string& name, const TextMap& eventList);
    static void SetUserName(int plat, const std::string& openId);
    static void TimeOutDetect();
    static void End();

    // Back to the start of a process (tests): statics cleared, the scene object destroyed.
    static void ResetStatics();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void InitHttpDNS();
    static void DapraSetDnsOpenId(const std::string& openId);
    static void Subscribe();
    static void Unsubscribe();
    Routine wait2InitTimeOut(float seconds);
    Routine Wait2ShowTimeOut(float seconds);

    int m_initTimeout = 0;
};

} // namespace vor
