// RavikTAVLO's social half: friends, groups, shares, install checks, web pages, notices,
// reports, the network-quality calls and the account cancellation, and the handlers that turn
// the SDK's results into messages for the game.
#include "login/sdk/RavikTAVLO.h"

#include "login/sdk/ExplorerModule.h"
#include "login/sdk/LoginModule.h"
#include "login/sdk/NoticeModule.h"
#include "login/sdk/PelnirModule.h"
#include "login/sdk/RavikTAVLOConsts.h"
#include "login/settings/LoginSettings.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/tavlo/DapraPlatform.h"
#include "platform/tavlo/QuenvoSDK.h"

#include <charconv>

namespace vor {

namespace {
using Json = nlohmann::ordered_json;

Tavlo::DapraPlatform& SDK() {
    return Tavlo::DapraPlatform::Instance();
}
Tavlo::QuenvoSDK& Quenvo() {
    return Tavlo::QuenvoSDK::Instance();
}
// The overloads, for their hook slots.
using SendLinkToOrrin = void (*)(int, const std::string&, const std::string&, const std::string&, const std::string&,
                                 int);
using SendImageToOrrin = void (*)(int, const std::string&, const std::string&, const std::string&, RavikTAVLO::Bytes,
                                  int);
using SendPhotoPathToOrrin = void (*)(int, const std::string&);
using SendPhotoToOrrin = void (*)(int, RavikTAVLO::Bytes, int);

int Count(std::span<const uint8_t> bytes) {
    return static_cast<int>(bytes.size());
}

void SendRelation(const char* type, const Tavlo::RelationRet& ret) {
    RavikTAVLO::data record;
    record.type = type;
    record.status = std::to_string(ret.flag);
    record.pf = ret.platform;
    record.flag = ret.flag;
    record.desc = ret.desc;
    record.relation = ret;
    RavikTAVLO::sendMsgToGame(record.ToJson().dump());
}

void SendVSGroup(const char* function, const Tavlo::GroupRet& ret, bool functionLast) {
    Json msg;
    msg["type"] = "1092";
    if (!functionLast) {
        msg["function"] = function;
    }
    msg["status"] = ret.flag == Tavlo::TavloFlag::Succ ? "0" : "1";
    msg["flag"] = ret.flag;
    msg["desc"] = ret.desc;
    msg["platform"] = ret.platform;
    if (functionLast) {
        msg["function"] = function;
    }
    msg["groupInfo"] = Tavlo::ToJson(ret);
    RavikTAVLO::sendMsgToGame(msg.dump());
}
} // namespace

void RavikTAVLO::DapraQueryOrrinGameFriendsInfo() {
    VOR_HOOK(&RavikTAVLO::DapraQueryOrrinGameFriendsInfo);
    Log("RavikTAVLO.DapraQueryOrrinGameFriendsInfo");
    SDK().DapraQueryOrrinGameFriendsInfo();
}

void RavikTAVLO::DapraQueryVSGameFriendsInfo() {
    VOR_HOOK(&RavikTAVLO::DapraQueryVSGameFriendsInfo);
    Log("RavikTAVLO.DapraQueryVSGameFriendsInfo");
    SDK().DapraQueryVSGameFriendsInfo();
}

void RavikTAVLO::DapraQueryOrrinMyInfo() {
    VOR_HOOK(&RavikTAVLO::DapraQueryOrrinMyInfo);
    SDK().DapraQueryOrrinMyInfo();
}

void RavikTAVLO::DapraQueryVSMyInfo() {
    VOR_HOOK(&RavikTAVLO::DapraQueryVSMyInfo);
    SDK().DapraQueryVSMyInfo();
}

void RavikTAVLO::DapraGetNearbyPersonInfo() {
    VOR_HOOK(&RavikTAVLO::DapraGetNearbyPersonInfo);
    SDK().DapraGetNearbyPersonInfo();
}

void RavikTAVLO::DapraAddGameFriendToOrrin(const std::string& openId, const std::string& desc,
                                           const std::string& message) {
    VOR_HOOK(&RavikTAVLO::DapraAddGameFriendToOrrin, openId, desc, message);
    Log("RavikTAVLO.DapraAddGameFriendToOrrin");
    SDK().DapraAddGameFriendToOrrin(openId, desc, message);
}

void RavikTAVLO::DapraQueryVSGroupInfo(const std::string& unionid, const std::string& openIdList) {
    VOR_HOOK(&RavikTAVLO::DapraQueryVSGroupInfo, unionid, openIdList);
    SDK().DapraQueryVSGroupInfo(unionid, openIdList);
}

void RavikTAVLO::DapraCreateVSGroup(const std::string& unionid, const std::string& chatRoomName,
                                    const std::string& chatRoomNickName) {
    VOR_HOOK(&RavikTAVLO::DapraCreateVSGroup, unionid, chatRoomName, chatRoomNickName);
    SDK().DapraCreateVSGroup(unionid, chatRoomName, chatRoomNickName);
}

void RavikTAVLO::DapraQueryVSGroupStatus(const std::string& unionId, int statusType) {
    VOR_HOOK(&RavikTAVLO::DapraQueryVSGroupStatus, unionId, statusType);
    SDK().DapraQueryVSGroupStatus(unionId, statusType);
}

void RavikTAVLO::DapraJoinVSGroup(const std::string& unionid, const std::string& chatRoomNickName) {
    VOR_HOOK(&RavikTAVLO::DapraJoinVSGroup, unionid, chatRoomNickName);
    SDK().DapraJoinVSGroup(unionid, chatRoomNickName);
}

void RavikTAVLO::DapraCreateOrrinGroupV2(const Tavlo::GuildInfo& guild) {
    VOR_HOOK(&RavikTAVLO::DapraCreateOrrinGroupV2, guild);
    SDK().DapraCreateOrrinGroupV2(guild);
}

void RavikTAVLO::DapraQueryOrrinGroupInfoV2(const std::string& groupId) {
    VOR_HOOK(&RavikTAVLO::DapraQueryOrrinGroupInfoV2, groupId);
    SDK().DapraQueryOrrinGroupInfoV2(groupId);
}

void RavikTAVLO::DapraJoinOrrinGroupV2(const Tavlo::GuildInfo& guild, const std::string& groupId) {
    VOR_HOOK(&RavikTAVLO::DapraJoinOrrinGroupV2, guild, groupId);
    SDK().DapraJoinOrrinGroupV2(guild, groupId);
}

void RavikTAVLO::DapraUnbindOrrinGroupV2(const Tavlo::GuildInfo& guild) {
    VOR_HOOK(&RavikTAVLO::DapraUnbindOrrinGroupV2, guild);
    SDK().DapraUnbindOrrinGroupV2(guild);
}

void RavikTAVLO::DapraSendToVessin(const std::string& title, const std::string& desc, const std::string& mediaTagName,
                                   Bytes thumbImgData, int thumbImgDataLen, const std::string& messageExt) {
    VOR_HOOK(&RavikTAVLO::DapraSendToVessin, title, desc, mediaTagName, thumbImgData, thumbImgDataLen, messageExt);
    // The SDK takes the byte count, whatever length the game stated.
    SDK().DapraSendToVessin(title, desc, mediaTagName, thumbImgData, Count(thumbImgData), messageExt, "");
}

void RavikTAVLO::DapraSendToVSGameFriend(const std::string& fOpenId, const std::string& title,
                                         const std::string& description, const std::string& mediaId,
                                         const std::string& messageExt, const std::string& mediaTagName,
                                         const std::string& tavloExtInfo) {
    VOR_HOOK(&RavikTAVLO::DapraSendToVSGameFriend, fOpenId, title, description, mediaId, messageExt, mediaTagName,
             tavloExtInfo);
    SDK().DapraSendToVSGameFriend(fOpenId, title, description, mediaId, messageExt, mediaTagName, tavloExtInfo);
}

void RavikTAVLO::DapraSendToOrrin(int scene, const std::string& title, const std::string& desc, const std::string& url,
                                  const std::string& imgUrl, int imgUrlLen) {
    VOR_HOOK_AS(SendLinkToOrrin, &RavikTAVLO::DapraSendToOrrin, scene, title, desc, url, imgUrl, imgUrlLen);
    (void)scene, (void)imgUrlLen;
    // Link shares always go to a chat.
    SDK().DapraSendToOrrin(2, title, desc, url, imgUrl, static_cast<int>(imgUrl.size()));
}

void RavikTAVLO::DapraSendToOrrin(int scene, const std::string& title, const std::string& desc, const std::string& url,
                                  Bytes imgData, int imgDataLen) {
    VOR_HOOK_AS(SendImageToOrrin, &RavikTAVLO::DapraSendToOrrin, scene, title, desc, url, imgData, imgDataLen);
    (void)scene, (void)imgDataLen;
    SDK().DapraSendToOrrin(0, title, desc, url, imgData, Count(imgData));
}

void RavikTAVLO::DapraSendToOrrinGameFriend(int action, const std::string& fopenid, const std::string& title,
                                            const std::string& summary, const std::string& targetUrl,
                                            const std::string& imgUrl, const std::string& previewText,
                                            const std::string& gameTag, const std::string& tavloExtInfo) {
    VOR_HOOK(&RavikTAVLO::DapraSendToOrrinGameFriend, action, fopenid, title, summary, targetUrl, imgUrl, previewText,
             gameTag, tavloExtInfo);
    SDK().DapraSendToOrrinGameFriend(action, fopenid, title, summary, targetUrl, imgUrl, previewText, gameTag,
                                     tavloExtInfo);
}

void RavikTAVLO::DapraSendToVessinWithPhoto(int scene, const std::string& mediaTagName, Bytes imgData, int imgDataLen,
                                            const std::string& messageExt, const std::string& messageAction) {
    VOR_HOOK(&RavikTAVLO::DapraSendToVessinWithPhoto, scene, mediaTagName, imgData, imgDataLen, messageExt,
             messageAction);
    (void)imgDataLen;
    SDK().DapraSendToVessinWithPhoto(scene, mediaTagName, imgData, Count(imgData), messageExt, messageAction);
}

void RavikTAVLO::DapraSendToVessinWithPhotoPath(int scene, const std::string& mediaTagName, const std::string& imgPath,
                                                const std::string& messageExt, const std::string& messageAction) {
    VOR_HOOK(&RavikTAVLO::DapraSendToVessinWithPhotoPath, scene, mediaTagName, imgPath, messageExt, messageAction);
    SDK().DapraSendToVessinWithPhotoPath(scene, mediaTagName, imgPath, messageExt, messageAction);
}

void RavikTAVLO::DapraSendToOrrinWithPhoto(int scene, const std::string& imgFilePath) {
    VOR_HOOK_AS(SendPhotoPathToOrrin, &RavikTAVLO::DapraSendToOrrinWithPhoto, scene, imgFilePath);
    SDK().DapraSendToOrrinWithPhoto(scene, imgFilePath);
}

void RavikTAVLO::DapraSendToOrrinWithPhoto(int scene, Bytes imgData, int imgDataLen) {
    VOR_HOOK_AS(SendPhotoToOrrin, &RavikTAVLO::DapraSendToOrrinWithPhoto, scene, imgData, imgDataLen);
    (void)imgDataLen;
    SDK().DapraSendToOrrinWithPhoto(scene, imgData, Count(imgData));
}

void RavikTAVLO::DapraSendToVessinWithUrl(int scene, const std::string& title, const std::string& desc,
                                          const std::string& url, const std::string& mediaTagName, Bytes thumbImgData,
                                          int thumbImgDataLen, const std::string& messageExt) {
    VOR_HOOK(&RavikTAVLO::DapraSendToVessinWithUrl, scene, title, desc, url, mediaTagName, thumbImgData,
             thumbImgDataLen, messageExt);
    (void)thumbImgDataLen;
    SDK().DapraSendToVessinWithUrl(scene, title, desc, url, mediaTagName, thumbImgData, Count(thumbImgData), messageExt,
                                   "");
}

void RavikTAVLO::DapraOpenUrl(const std::string& url, int screenDir) {
    VOR_HOOK(&RavikTAVLO::DapraOpenUrl, url, screenDir);
    SDK().DapraOpenUrl(url, screenDir, "v2");
}

void RavikTAVLO::DapraIsPlatformInstalled(int platform) {
    VOR_HOOK(&RavikTAVLO::DapraIsPlatformInstalled, platform);
    const bool installed = SDK().DapraIsPlatformInstalled(platform);
    Json msg;
    msg["type"] = "1089";
    msg["status"] = installed ? "0" : "1";
    msg["pf"] = platform;
    msg["isInstalled"] = installed ? "true" : "false";
    sendMsgToGame(msg.dump());
}

void RavikTAVLO::OpenExplorer(const std::string& url, const std::string& type) {
    VOR_HOOK(&RavikTAVLO::OpenExplorer, url, type);
    ExplorerModule::OpenExplorer(url, type);
}

void RavikTAVLO::OpenBannedGamesWebView(const std::string& jsonStr) {
    VOR_HOOK(&RavikTAVLO::OpenBannedGamesWebView, jsonStr);
    ExplorerModule::OpenFullScreenWebViewWithJson(jsonStr);
}

void RavikTAVLO::ShowNotice(const std::string& noticeId) {
    VOR_HOOK(&RavikTAVLO::ShowNotice, noticeId);
    NoticeModule::ShowNotice(noticeId);
}

std::optional<std::string> RavikTAVLO::GetNoticeData(const std::string& noticeId) {
    VOR_HOOK(&RavikTAVLO::GetNoticeData, noticeId);
    return NoticeModule::GetNoticeData(noticeId);
}

void RavikTAVLO::HideScrollNotice() {
    VOR_HOOK(&RavikTAVLO::HideScrollNotice);
    NoticeModule::HideScrollNotice();
}

void RavikTAVLO::CustomDataRep(const std::string& reportEvent, const TextMap& data, bool isRealTime) {
    VOR_HOOK(&RavikTAVLO::CustomDataRep, reportEvent, data, isRealTime);
    PelnirModule::CustomDataRep(reportEvent, data, isRealTime);
}

void RavikTAVLO::AccountCancellation(std::shared_ptr<IRavikTAVLOCallback> callback) {
    VOR_HOOK(&RavikTAVLO::AccountCancellation, std::move(callback));
    if (!loginDic || !loginDic->contains("pf") || !loginDic->contains("openId")) {
        Log("账号注销：获取登录参数失败，请先登录！");
        return;
    }
    const Json& pf = (*loginDic)["pf"];
    const Json& openId = (*loginDic)["openId"];
    _accountCancellationCallback = std::move(callback);
    LoginModule::AccountCancellation(openId.is_string() ? openId.get<std::string>() : openId.dump(),
                                     pf.is_number_integer() ? pf.get<int>() : 0);
}

void RavikTAVLO::queryGameFriendsCallback(const Tavlo::RelationRet& ret) {
    VOR_HOOK(&RavikTAVLO::queryGameFriendsCallback, ret);
    SendRelation("1085", ret);
}

void RavikTAVLO::nearbyEvent(const Tavlo::RelationRet& ret) {
    VOR_HOOK(&RavikTAVLO::nearbyEvent, ret);
    SendRelation("1094", ret);
}

void RavikTAVLO::HandleCreateVSGroupNotify(const Tavlo::GroupRet& ret) {
    VOR_HOOK(&RavikTAVLO::HandleCreateVSGroupNotify, ret);
    Log(ret.flag == Tavlo::TavloFlag::Succ ? "RavikTAVLO : the group was created"
                                           : "RavikTAVLO : the group was not created");
    SendVSGroup("DapraCreateVSGroup", ret, false);
}

void RavikTAVLO::HandleQueryVSGroupStatusNotify(const Tavlo::GroupRet& ret) {
    VOR_HOOK(&RavikTAVLO::HandleQueryVSGroupStatusNotify, ret);
    Log("RavikTAVLO : the group status query answered");
    SendVSGroup("DapraQueryVSGroupStatus", ret, false);
}

void RavikTAVLO::HandleJoinVSGroupNotify(const Tavlo::GroupRet& ret) {
    VOR_HOOK(&RavikTAVLO::HandleJoinVSGroupNotify, ret);
    Log(ret.flag == Tavlo::TavloFlag::Succ ? "RavikTAVLO : the group was joined"
                                           : "RavikTAVLO : the group was not joined");
    SendVSGroup("DapraJoinVSGroup", ret, true);
}

void RavikTAVLO::HandleShareNofify(const Tavlo::ShareRet& ret) {
    VOR_HOOK(&RavikTAVLO::HandleShareNofify, ret);
    Log("RavikTAVLO.HandleShareNofify : flag " + std::to_string(ret.flag));
    Json msg;
    msg["type"] = "5801";
    msg["status"] = std::to_string(ret.flag);
    msg["flag"] = ret.flag;
    msg["pf"] = ret.platform;
    msg["desc"] = ret.desc;
    msg["extInfo"] = ret.extInfo;
    sendMsgToGame(msg.dump());
}

void RavikTAVLO::HandleWebviewNotify(const Tavlo::WebviewRet& ret) {
    VOR_HOOK(&RavikTAVLO::HandleWebviewNotify, ret);
    if (ret.msgData.empty()) {
        return;
    }
    const nlohmann::json root = nlohmann::json::parse(ret.msgData, nullptr, false);
    if (!root.is_object() || !root.contains("TavloMethod")) {
        return;
    }
    auto text = [&root](const char* key) {
        const auto it = root.find(key);
        return it == root.end() || it->is_null() ? std::string()
               : it->is_string()                 ? it->get<std::string>()
                                                 : it->dump();
    };
    if (text("TavloMethod") == "DapraSendMessageToNative") {
        const std::string type = text("type");
        const std::string value = text("value");
        const LoginSettings& settings = LoginSettings::Current();
        if (type == settings.writeOffSuccessMarker) {
            if (_accountCancellationCallback) {
                _accountCancellationCallback->OnSuccess(value);
            }
        } else if (type == settings.writeOffFailureMarker) {
            std::vector<std::string> parts;
            for (std::size_t start = 0;;) {
                const std::size_t bar = value.find('|', start);
                parts.push_back(value.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
                if (bar == std::string::npos) {
                    break;
                }
                start = bar + 1;
            }
            int code = 0;
            const std::string& first = parts.front();
            const auto [end, ec] = std::from_chars(first.data(), first.data() + first.size(), code);
            const bool parsed = ec == std::errc() && end == first.data() + first.size() && !first.empty();
            if (!parsed || parts.size() < 3) {
                log::Error("注销游戏账号申请提交失败，但解析返回数据失败。数据：" + value);
                log::Error(parsed ? "the value has fewer than three parts"
                                  : "the code '" + first + "' is not an integer");
            } else if (_accountCancellationCallback) {
                _accountCancellationCallback->OnFailed(code, parts[1] + "," + parts[2]);
            }
        }
    }
    Log("浏览器回调msgData：" + ret.msgData);
    _accountCancellationCallback.reset();
}

void RavikTAVLO::InitQuenvo(bool debug) {
    VOR_HOOK(&RavikTAVLO::InitQuenvo, debug);
    Quenvo().Init(RavikTAVLOConsts::OrrinAppId(), debug, 1);
}

void RavikTAVLO::SetEvent(int tag, bool state, const std::string& msg, bool authorize, bool finish) {
    VOR_HOOK(&RavikTAVLO::SetEvent, tag, state, msg, authorize, finish);
    Log("RavikTAVLO.SetEvent : " + std::to_string(tag) + " " + (state ? "true" : "false") + " " + msg + " " +
        (authorize ? "true" : "false") + " " + (finish ? "true" : "false"));
    Quenvo().SetEvent(tag, state, msg, authorize, finish);
}

void RavikTAVLO::Start(const std::string& zoneid, const std::string& tag, const std::string& roomip) {
    VOR_HOOK(&RavikTAVLO::Start, zoneid, tag, roomip);
    Quenvo().Start(zoneid, tag, roomip);
}

void RavikTAVLO::ReportEvent(const std::string& name, const TextMap& eventList) {
    VOR_HOOK(&RavikTAVLO::ReportEvent, name, eventList);
    Log("RavikTAVLO.ReportEvent : " + name);
    Quenvo().ReportEvent(name, eventList);
}

void RavikTAVLO::SetUserName(int plat, const std::string& openId) {
    VOR_HOOK(&RavikTAVLO::SetUserName, plat, openId);
    Quenvo().SetUserName(plat, openId);
}

void RavikTAVLO::TimeOutDetect() {
    VOR_HOOK(&RavikTAVLO::TimeOutDetect);
    Quenvo().TimeOutDetect();
}

void RavikTAVLO::End() {
    VOR_HOOK(&RavikTAVLO::End);
    Quenvo().End();
}

} // namespace vor
