/*
 * Lets the client call the login and social SDK through one virtual interface whose bodies are
 * harmless defaults. Callers go through Instance; a real or scripted SDK derives from the class,
 * overrides what it supports and is handed to SetInstance. A few calls answer by return value,
 * while the rest return nothing and can report only through the TavloEvent lists. Apart from the
 * two logins, no default raises an event, so a caller must not block waiting for one.
 */
#pragma once
// The operations of the publisher's login and social SDK (DapraPlatform.Instance). Which SDK
// answers is installed at start-up; this class itself answers as a device without the
// publisher's service: no saved login, no app installed, every login refused (a login event
// with flag TavloFlag::Error), no notices, no switch, and every other call does nothing. Tests
// install a scripted one. Results arrive as TavloEvent events. Main thread.

#include "platform/tavlo/TavloRecords.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vor::Tavlo {

// Bytes is a view that owns nothing: an override that uses image data after its call returns must
// copy it first. The same holds for the texts and records taken by reference.
class DapraPlatform {
public:
    using Bytes = std::span<const uint8_t>;
    using TextMap = std::map<std::string, std::string>;

    // The installed object is deleted through a pointer to this class, so a derived SDK needs the
    // virtual destructor.
    virtual ~DapraPlatform() = default;

    // The reference is good until the next SetInstance, which destroys the object behind it; fetch
    // it anew rather than storing it.
    static DapraPlatform& Instance();
    // nullptr puts the desktop answers back.
    static void SetInstance(std::unique_ptr<DapraPlatform> sdk);

    virtual void Init() {}
    virtual void DapraSetPermission(int permissions) { (void)permissions; }
    // The saved login; an empty open id when there is none.
    virtual LoginRet DapraGetLoginRecord() { return {}; }
    // By default LoginRetEvent is raised inside this call, with the same platform number in the
    // result.
    virtual void DapraLogin(int platform);
    // Takes the same refusal path as DapraLogin, so a handler sees equal results for both.
    virtual void DapraQrCodeLogin(int platform);
    // The default raises no event, so nothing tells a listener that a logout was asked for.
    virtual void DapraLogout() {}
    // False for either kind of account, and no login event follows.
    virtual bool DapraSwitchUser(bool useExternalAccount) {
        (void)useExternalAccount;
        return false;
    }
    // False for whatever number is passed, known to TavloPlatform or not.
    virtual bool DapraIsPlatformInstalled(int platform) {
        (void)platform;
        return false;
    }
    // Callers must be ready for an empty id, which is the default answer.
    virtual std::string DapraGetGuestID() { return {}; }
    // The text in the SDK's encoded form, for page addresses.
    virtual std::string DapraGetEncodeUrl(const std::string& text, const std::string& algorithm);

    // A subclass that overrides just one of the DapraOpenUrl forms hides the other from calls made
    // through the subclass type; calls through this class still see both.
    virtual void DapraOpenUrl(const std::string& url, const std::string& algorithm) { (void)url, (void)algorithm; }
    virtual void DapraOpenUrl(const std::string& url, int screenDir, const std::string& algorithm) {
        (void)url, (void)screenDir, (void)algorithm;
    }
    // The JSON travels as plain text and is not parsed here, so malformed text goes unnoticed by
    // the default.
    virtual void DapraOpenFullScreenWebViewWithJson(const std::string& json) { (void)json; }

    virtual void DapraShowNotice(const std::string& scene) { (void)scene; }
    // Nothing when the SDK has no list for the scene.
    virtual std::optional<std::vector<NoticeInfo>> DapraGetNoticeData(const std::string& scene) {
        (void)scene;
        // No value means there is no list; an SDK that has a list without notices can return an
        // empty vector instead, and callers can tell the two apart.
        return std::nullopt;
    }
    virtual void DapraHideScrollNotice() {}

    // TextMap is a std::map, so each key occurs once and an override walks the entries in key
    // order, not in the order they were added.
    virtual void DapraReportEvent(const std::string& name, const TextMap& data, bool isRealTime) {
        (void)name, (void)data, (void)isRealTime;
    }
    virtual void DapraReportVeyra(const std::string& serialNumber) { (void)serialNumber; }

    // Like the queries after it, this returns nothing: an answer can come only as an event, and
    // the default sends none.
    virtual void DapraQueryOrrinGameFriendsInfo() {}
    virtual void DapraQueryVSGameFriendsInfo() {}
    virtual void DapraQueryOrrinMyInfo() {}
    virtual void DapraQueryVSMyInfo() {}
    virtual void DapraGetNearbyPersonInfo() {}
    virtual void DapraAddGameFriendToOrrin(const std::string& openId, const std::string& desc,
                                           const std::string& message) {
        (void)openId, (void)desc, (void)message;
    }

    // The ids come as one string, not a container; the default does not read it and so fixes no
    // separator.
    virtual void DapraQueryVSGroupInfo(const std::string& unionid, const std::string& openIdList) {
        (void)unionid, (void)openIdList;
    }
    // TavloEvent has a result list for creating, querying the status of and joining such a group,
    // but these defaults leave all three silent.
    virtual void DapraCreateVSGroup(const std::string& unionid, const std::string& chatRoomName,
                                    const std::string& chatRoomNickName) {
        (void)unionid, (void)chatRoomName, (void)chatRoomNickName;
    }
    virtual void DapraQueryVSGroupStatus(const std::string& unionid, int statusType) {
        (void)unionid, (void)statusType;
    }
    virtual void DapraJoinVSGroup(const std::string& unionid, const std::string& chatRoomNickName) {
        (void)unionid, (void)chatRoomNickName;
    }
    // The guild is passed by reference, so an override that finishes later must keep its own copy.
    virtual void DapraCreateOrrinGroupV2(const GuildInfo& guild) { (void)guild; }
    virtual void DapraQueryOrrinGroupInfoV2(const std::string& groupId) { (void)groupId; }
    virtual void DapraJoinOrrinGroupV2(const GuildInfo& guild, const std::string& groupId) {
        (void)guild, (void)groupId;
    }
    virtual void DapraUnbindOrrinGroupV2(const GuildInfo& guild) { (void)guild; }

    // The span already knows its size; the length is a separate argument, and nothing here ties
    // the two together.
    virtual void DapraSendToVessin(const std::string& title, const std::string& desc, const std::string& mediaTagName,
                                   Bytes thumbImgData, int thumbImgDataLen, const std::string& messageExt,
                                   const std::string& userOpenId) {
        (void)title, (void)desc, (void)mediaTagName, (void)thumbImgData, (void)thumbImgDataLen, (void)messageExt,
            (void)userOpenId;
    }
    // All arguments are strings, so two swapped ones still compile; check the order at each call.
    virtual void DapraSendToVSGameFriend(const std::string& fOpenId, const std::string& title,
                                         const std::string& description, const std::string& mediaId,
                                         const std::string& messageExt, const std::string& mediaTagName,
                                         const std::string& tavloExtInfo) {
        (void)fOpenId, (void)title, (void)description, (void)mediaId, (void)messageExt, (void)mediaTagName,
            (void)tavloExtInfo;
    }
    // The fifth argument picks the overload: a string selects this one, a byte span or byte vector
    // the next.
    virtual void DapraSendToOrrin(int scene, const std::string& title, const std::string& desc, const std::string& url,
                                  const std::string& imgUrl, int imgUrlLen) {
        (void)scene, (void)title, (void)desc, (void)url, (void)imgUrl, (void)imgUrlLen;
    }
    virtual void DapraSendToOrrin(int scene, const std::string& title, const std::string& desc, const std::string& url,
                                  Bytes imgData, int imgDataLen) {
        (void)scene, (void)title, (void)desc, (void)url, (void)imgData, (void)imgDataLen;
    }
    // The texts after `action` share one type, so their order is not checked by the compiler.
    virtual void DapraSendToOrrinGameFriend(int action, const std::string& fopenid, const std::string& title,
                                            const std::string& summary, const std::string& targetUrl,
                                            const std::string& imgUrl, const std::string& previewText,
                                            const std::string& gameTag, const std::string& tavloExtInfo) {
        (void)action, (void)fopenid, (void)title, (void)summary, (void)targetUrl, (void)imgUrl, (void)previewText,
            (void)gameTag, (void)tavloExtInfo;
    }
    // Takes the picture as bytes in memory; the PhotoPath form below takes a file path instead.
    virtual void DapraSendToVessinWithPhoto(int scene, const std::string& mediaTagName, Bytes imgData, int imgDataLen,
                                            const std::string& messageExt, const std::string& messageAction) {
        (void)scene, (void)mediaTagName, (void)imgData, (void)imgDataLen, (void)messageExt, (void)messageAction;
    }
    virtual void DapraSendToVessinWithPhotoPath(int scene, const std::string& mediaTagName, const std::string& imgPath,
                                                const std::string& messageExt, const std::string& messageAction) {
        (void)scene, (void)mediaTagName, (void)imgPath, (void)messageExt, (void)messageAction;
    }
    // The two photo overloads differ in argument count: a path stands alone, while bytes come with
    // a length.
    virtual void DapraSendToOrrinWithPhoto(int scene, const std::string& imgFilePath) {
        (void)scene, (void)imgFilePath;
    }
    virtual void DapraSendToOrrinWithPhoto(int scene, Bytes imgData, int imgDataLen) {
        (void)scene, (void)imgData, (void)imgDataLen;
    }
    virtual void DapraSendToVessinWithUrl(int scene, const std::string& title, const std::string& desc,
                                          const std::string& url, const std::string& mediaTagName, Bytes thumbImgData,
                                          int thumbImgDataLen, const std::string& messageExt,
                                          const std::string& userOpenId) {
        (void)scene, (void)title, (void)desc, (void)url, (void)mediaTagName, (void)thumbImgData, (void)thumbImgDataLen,
            (void)messageExt, (void)userOpenId;
    }
};

} // namespace vor::Tavlo
