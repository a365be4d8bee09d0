/*
 * Turns login, share, group and notice calls into JSON requests for the SDK and handles part of
 * the replies. A request carries a "type" code, and the share and group requests add a "function"
 * name, before the text goes to SendMsgToSDK. Init must run first, since it registers the parsers
 * through which CrossPlatformManager returns replies; a parser fills a model and answers the
 * callback stored under its code. Start, login and the two game friend shares open a waiting block
 * under their code, while the other requests pass 0 and false. Login also runs timers that call
 * back into this object.
 */
#include "login/sdk/HostSDKController.h"

#include "core/framework/GlobleDefines.h"
#include "core/time/TimeManager.h"
#include "login/sdk/CrossPlatformManager.h"
#include "login/sdk/ReplyModels.h"
#include "login/sdk/SDKLogText.h"
#include "login/sdk/SDKManager.h"
#include "login/sdk/SDKRequest.h"
#include "login/sdk/ZtSDK.h"
#include "login/settings/LoginSettings.h"
#include "platform/events/EventBus.h"
#include "platform/ui/Localization.h"
#include "shell/host/Util.h"
#include "ui/notice/MessageManager.h"

namespace vor {

namespace {
// The platform member's value: "orrin" for 2, "vs" for 1, none for any other number.
std::optional<std::string> PlatformValue(int plaform) {
    if (plaform == 2) {
        return "orrin";
    }
    if (plaform == 1) {
        return "vs";
    }
    // An empty result makes the callers drop the request, so an unsupported number never reaches
    // the SDK.
    return std::nullopt;
}

// The text passed in is itself the localization key. Without a message manager the hint is
// silently dropped, so this can be called when no notice UI exists.
void ShowHint(std::string_view key) {
    if (MessageManager* notices = MessageManager::Instance()) {
        notices->CommonHint(ui::Localization::Get(key));
    }
}

// Maps a scene number to its digit and any number outside 0 to 2 to "0": 2 gives "2", while 7 and
// -1 give "0". The range test comes before the index, so the array is not read out of bounds. The
// result points to a literal and needs no freeing.
const char* SceneText(int scene) {
    static const char* const kDigits[] = {"0", "1", "2"};
    return scene >= 0 && scene <= 2 ? kDigits[scene] : "0";
}
} // namespace

// The timer callbacks hold a raw pointer to this object, so the pending ones have to go before it
// does.
HostSDKController::~HostSDKController() {
    // Login stores the same id in both variables. If TimerIndex has since changed, the running
    // time-out is no longer the one this object started, and it is left alone.
    if (m_timeOutTimer >= 1 && m_timeOutTimer == TimerIndex) {
        ClearTimeOut();
    }
    for (int id : m_failedCloseTimers) {
        TimeManager::Instance().Delete(id);
    }
}

// Starts the SDK and connects its replies to the parsers. The callback is handed on to the base as
// an lvalue and moved only at its last use, so both places receive it.
void HostSDKController::Init(DelSdkParseFun callback) {
    VOR_HOOK(&HostSDKController::Init, this, std::move(callback));
    SDKBase::Init(callback);
    SendMsgToSDK(DumpRequest(SDKRequest{{"type", "1000"}}), 0, false);
    if (callback) {
        AddMessageCallback("1000", std::move(callback));
    }
    using eAct = CrossPlatformManager::eAct;
    // The handlers capture this as a raw pointer, so the controller has to outlive their
    // registration. Each one forwards the whole reply text to its parser.
    CrossPlatformManager::AddMessageCallback(eAct::InitSDKServer,
                                             [this](const std::string& m) { ParseInitSDKServer(m); });
    CrossPlatformManager::AddMessageCallback(eAct::Login, [this](const std::string& m) { ParseLoginMsg(m); });
    CrossPlatformManager::AddMessageCallback(eAct::Logout, [this](const std::string& m) { ParseLogoutMsg(m); });
    CrossPlatformManager::AddMessageCallback(eAct::ExitGame, [this](const std::string& m) { ParseExitGameMsg(m); });
    CrossPlatformManager::AddMessageCallback(eAct::CheckApp, [this](const std::string& m) { ParseMorvaneApp(m); });
    CrossPlatformManager::AddMessageCallback(eAct::ThirdLoginCallBack,
                                             [this](const std::string& m) { ParseThirdLoginCallBack(m); });
}

// Sends the start code 1080, which is separate from the 1000 that Init sends, and registers no
// callback of its own.
void HostSDKController::InitSDK() {
    VOR_HOOK(&HostSDKController::InitSDK, this);
    // Opened under the start code itself, so its reply closes the block.
    SendMsgToSDK(DumpRequest(SDKRequest{{"type", "1080"}}), 1080, true);
}

// Sends the login request for one login type and, for types 1 and 2, arms a time-out that closes
// the waiting block if no reply does. ParseLoginMsg handles the other end.
void HostSDKController::Login(DelSdkParseFun callback, int type) {
    // The hook macro is given the full signature, as the address of an overloaded method is
    // ambiguous without it.
    VOR_HOOK_AS(void(HostSDKController::*)(DelSdkParseFun, int), &HostSDKController::Login, this, std::move(callback),
                type);
    const std::string text = DumpRequest(SDKRequest{{"type", "1001"}, {"login_type", type}});
    // An empty callback is not registered, so calling without one adds nothing under this code.
    // Registration comes before the send, so that even an immediate reply finds it.
    if (callback) {
        AddMessageCallback("1001", std::move(callback));
    }
    // Set ahead of the request, so the event for the attempt comes before anything the reply
    // triggers.
    ZtSDK::SetEvent(ZtSDK::eSDKNodeTag::SDKAuth, 2, true, Util::GetTavloTypeDesc(type), true, false, 0);
    SendMsgToSDK(text, 1001, true);
    // Other login types get no time-out here; their waiting block stays until something else
    // closes it.
    if (type == 1 || type == 2) {
        // A running time-out goes first: two would show two hints and close a newer block.
        ClearTimeOut();
        // The callback shows the hint and then closes the block under 1001, the same code it was
        // opened with. A different code here would leave the login block on screen.
        m_timeOutTimer = TimeManager::Instance().Add(DelegateVoid([this] {
                                                         ShowHint("登录超时，请重试");
                                                         onCloseWaiting(1001);
                                                     }),
                                                     kLoginTimeOut, 1);
        // The destructor compares this copy with m_timeOutTimer before it clears the time-out, so
        // the two have to be set together.
        TimerIndex = m_timeOutTimer;
    }
}

// Opens no waiting block, so nothing has to be closed when the reply arrives. The callback is
// stored before the send for the same reason as in Login.
void HostSDKController::Logout(DelSdkParseFun callback) {
    VOR_HOOK(&HostSDKController::Logout, this, std::move(callback));
    if (callback) {
        AddMessageCallback("1002", std::move(callback));
    }
    SendMsgToSDK(DumpRequest(SDKRequest{{"type", "1002"}}), 0, false);
}

void HostSDKController::ExitGame(DelSdkParseFun callback) {
    VOR_HOOK(&HostSDKController::ExitGame, this, std::move(callback));
    // The code used here must equal the "type" sent below, since replies are matched to callbacks
    // by that code.
    if (callback) {
        AddMessageCallback("1003", std::move(callback));
    }
    SendMsgToSDK(DumpRequest(SDKRequest{{"type", "1003"}}), 0, false);
}

void HostSDKController::CtrlSDKFloatingwindow(bool isShow) {
    VOR_HOOK_AS(void(HostSDKController::*)(bool), &HostSDKController::CtrlSDKFloatingwindow, this, isShow);
    // The flag travels as the words "True" and "False", capitalised text and not a JSON boolean.
    SendMsgToSDK(DumpRequest(SDKRequest{{"type", "1006"}, {"isShowFloatWindow", isShow ? "True" : "False"}}), 0, false);
}

void HostSDKController::CtrlSDKFloatingwindow() {
    // Names the overload without parameters; the bool form above has the same name and its own
    // hook.
    VOR_HOOK_AS(void(HostSDKController::*)(), &HostSDKController::CtrlSDKFloatingwindow, this);
    SendMsgToSDK(DumpRequest(SDKRequest{{"type", 1006}, {"isShowFloatWindow", "false"}}), 0, false);
}

void HostSDKController::GetFriendList(int plaform) {
    VOR_HOOK(&HostSDKController::GetFriendList, this, plaform);
    // With plaform 2 the request carries "orrin" and with 1 it carries "vs"; with 3 the optional
    // is empty and nothing is sent.
    if (auto p = PlatformValue(plaform)) {
        SendMsgToSDK(DumpRequest(SDKRequest{{"type", "1085"}, {"platform", *p}}), 0, false);
    }
}

void HostSDKController::GetMorvaneSelfInfo(int plaform) {
    VOR_HOOK(&HostSDKController::GetMorvaneSelfInfo, this, plaform);
    // The same number mapping as GetFriendList under code 1091, so an unknown platform is ignored
    // here as well.
    if (auto p = PlatformValue(plaform)) {
        SendMsgToSDK(DumpRequest(SDKRequest{{"type", "1091"}, {"platform", *p}}), 0, false);
    }
}

// The three texts are passed on unchanged, and empty ones are sent too. They share one type, so
// the compiler does not notice swapped arguments.
void HostSDKController::AddMorvaneFriend(const std::string& openId, const std::string& desc,
                                         const std::string& message) {
    VOR_HOOK(&HostSDKController::AddMorvaneFriend, this, openId, desc, message);
    SendMsgToSDK(DumpRequest(SDKRequest{{"type", "1086"}, {"openId", openId}, {"desc", desc}, {"message", message}}), 0,
                 false);
}

void HostSDKController::SendMsg2MorvaneFriend(const std::string& openId, const std::string& message) {
    VOR_HOOK(&HostSDKController::SendMsg2MorvaneFriend, this, openId, message);
    SendMsgToSDK(DumpRequest(SDKRequest{{"type", "1087"}, {"openId", openId}, {"message", message}}), 0, false);
}

// Sends a message made of settings texts to one friend, by the route that fits the current login
// model. Both routes end in a 5801 share that opens a waiting block.
void HostSDKController::SendNotify2MorvaneFriend(const std::string& openId) {
    VOR_HOOK(&HostSDKController::SendNotify2MorvaneFriend, this, openId);
    const LoginSettings& s = LoginSettings::Current();
    if (Account::SDKManager::Instance().tavloModel == Account::TAVLOModel::Vessin) {
        // The repeated placeholder fills mediaTagName, tavloExtInfo, messageExt and mediaId, in
        // that order.
        SendToVSGameFriend(openId, s.testMessageTitle, s.testMessageSummary, s.testMessagePlaceholder,
                           s.testMessagePlaceholder, s.testMessagePlaceholder, s.testMessagePlaceholder);
    } else {
        // Any model other than Vessin comes this way. The leading 1 is the action, and the
        // placeholder fills tavloExtInfo, gameTag and previewText.
        SendToOrrinGameFriend(1, openId, s.testMessageTitle, s.testMessageSummary, s.testMessageTargetUrl,
                              s.testMessageImageUrl, s.testMessagePlaceholder, s.testMessagePlaceholder,
                              s.testMessagePlaceholder);
    }
}

// Both numbers are sent as decimal text, so type 1 with pf 2 becomes "1" and "2" in the request.
void HostSDKController::SwitchCount(int type, int pf) {
    VOR_HOOK(&HostSDKController::SwitchCount, this, type, pf);
    SendMsgToSDK(
        DumpRequest(SDKRequest{{"type", "1088"}, {"switchType", std::to_string(type)}, {"pf", std::to_string(pf)}}), 0,
        false);
}

void HostSDKController::MorvaneAppIsInstall(int plaform, DelSdkParseFun callback) {
    VOR_HOOK(&HostSDKController::MorvaneAppIsInstall, this, plaform, std::move(callback));
    auto p = PlatformValue(plaform);
    // Checked before the callback is stored. Otherwise an unknown platform would leave a callback
    // waiting under "1089" for a request that was never sent, and a later reply could reach it.
    if (!p) {
        return;
    }
    if (callback) {
        AddMessageCallback("1089", std::move(callback));
    }
    SendMsgToSDK(DumpRequest(SDKRequest{{"type", "1089"}, {"platform", *p}}), 0, false);
}

// The browser type is written as a JSON number, while ShowNotice below writes its type as text.
// Keep each form when editing, since the receiver reads them by member.
void HostSDKController::OpenBrowser(int type, const std::string& url) {
    VOR_HOOK(&HostSDKController::OpenBrowser, this, type, url);
    SendMsgToSDK(DumpRequest(SDKRequest{{"type", "1082"}, {"browserType", type}, {"url", url}}), 0, false);
}

// The event's own values are nested under "data", so a key named "type" in the map cannot
// overwrite the request code. A map with level = 5 sent in real time gives "isRealTime" "1" and
// "data" {"level":"5"}.
void HostSDKController::ReportGameEvent(const std::string& reportEvent, const std::map<std::string, std::string>& data,
                                        bool isRealTime) {
    VOR_HOOK(&HostSDKController::ReportGameEvent, this, reportEvent, data, isRealTime);
    // Starts as an explicit object, so that an empty map is sent as {} and not as null.
    SDKRequest members = SDKRequest::object();
    for (const auto& [key, value] : data) {
        members[key] = value;
    }
    // The nested object is moved into the request and must not be used after this statement.
    SendMsgToSDK(DumpRequest(SDKRequest{{"type", "1084"},
                                        {"reportEvent", reportEvent},
                                        {"isRealTime", isRealTime ? "1" : "0"},
                                        {"data", std::move(members)}}),
                 0, false);
}

void HostSDKController::ShowNotice(int type, const std::string& noticeId) {
    VOR_HOOK(&HostSDKController::ShowNotice, this, type, noticeId);
    SendMsgToSDK(
        DumpRequest(SDKRequest{{"type", "1083"}, {"noticeType", std::to_string(type)}, {"noticeId", noticeId}}), 0,
        false);
}

void HostSDKController::SendAntiAddictionToTavlo(const std::string& traceId) {
    VOR_HOOK(&HostSDKController::SendAntiAddictionToTavlo, this, traceId);
    // The trace id goes out under the member name "serialNumber", which is the name to search for
    // on the receiving side.
    SendMsgToSDK(DumpRequest(SDKRequest{{"type", "1096"}, {"serialNumber", traceId}}), 0, false);
}

void HostSDKController::OpenForceVerify(const std::string& jsonStr) {
    VOR_HOOK(&HostSDKController::OpenForceVerify, this, jsonStr);
    // The JSON text is embedded as a string, not as an object. Its quotes are escaped, so {"a":1}
    // arrives as "{\"a\":1}" and the receiver has to parse it a second time.
    SendMsgToSDK(DumpRequest(SDKRequest{{"type", "1095"}, {"jsonStr", jsonStr}}), 0, false);
}

// The time is passed through as text without any check, so its format is up to the caller. Where
// "type" stands among the members does not matter, since members are found by name.
void HostSDKController::LocalPush(const std::string& key, const std::string& title, const std::string& content,
                                  const std::string& time) {
    VOR_HOOK(&HostSDKController::LocalPush, this, key, title, content, time);
    SendMsgToSDK(
        DumpRequest(SDKRequest{{"key", key}, {"title", title}, {"content", content}, {"time", time}, {"type", "5002"}}),
        0, false);
}

// The request carries no key, so it cannot single out one push set by LocalPush.
void HostSDKController::ClearLocalPush() {
    VOR_HOOK(&HostSDKController::ClearLocalPush, this);
    SendMsgToSDK(DumpRequest(SDKRequest{{"type", "5005"}}), 0, false);
}

// --- shares ---
// Image members are written straight into the request text (no copy inside a JSON object).

void HostSDKController::SendToVessin(const OptText& title, const OptText& desc, const OptText& thumbImgData,
                                     int thumbImgDataLen, const OptText& mediaTagName, const OptText& messageExt) {
    VOR_HOOK(&HostSDKController::SendToVessin, this, title, desc, thumbImgData, thumbImgDataLen, mediaTagName,
             messageExt);
    // The request is built in two halves around the image: these members come before it in the
    // text, the ones in the second object after it.
    const SDKRequest before{
        {"type", "5801"}, {"function", "DapraSendToVessin"}, {"title", TextOrNull(title)}, {"desc", TextOrNull(desc)}};
    // Without a thumbnail the length is forced to 0, whatever the caller passed, so that it agrees
    // with the empty image text.
    const SDKRequest after{{"thumbImgDataLen", thumbImgData ? thumbImgDataLen : 0},
                           {"messageExt", TextOrNull(messageExt)},
                           {"mediaTagName", TextOrNull(mediaTagName)}};
    // An absent thumbnail is replaced by empty text, so the writer gets a present value in either
    // case.
    SendMsgToSDK(DumpWithLargeText(before, "thumbImgData", thumbImgData ? thumbImgData : std::string(), after), 0,
                 false);
}

void HostSDKController::SendToVessinWithPhoto(SDKEnum::eVessinScene scene, const OptText& messageAction,
                                              const OptText& mediaTagName, const OptText& imgData, int imgDataLen,
                                              const OptText& messageExt) {
    VOR_HOOK(&HostSDKController::SendToVessinWithPhoto, this, scene, messageAction, mediaTagName, imgData, imgDataLen,
             messageExt);
    // All shares use code 5801, and the "function" text tells the receiver which one is meant. A
    // misspelt function name would therefore not show up at compile time.
    const SDKRequest before{{"type", "5801"},
                            {"function", "DapraSendToVessinWithPhoto"},
                            {"scene", SceneText(static_cast<int>(scene))},
                            {"messageAction", TextOrNull(messageAction)},
                            {"mediaTagName", TextOrNull(mediaTagName)}};
    // The length is sent as the caller gave it, as a JSON number and without comparing it to the
    // image, so the caller has to keep the two in step.
    const SDKRequest after{{"imgDataLen", imgDataLen}, {"messageExt", TextOrNull(messageExt)}};
    SendMsgToSDK(DumpWithLargeText(before, "imgData", imgData, after), 0, false);
}

void HostSDKController::SendToVessinWithPhotoPath(SDKEnum::eVessinScene scene, const OptText& imgPath,
                                                  const OptText& mediaTagName, const OptText& messageAction,
                                                  const OptText& messageExt) {
    VOR_HOOK(&HostSDKController::SendToVessinWithPhotoPath, this, scene, imgPath, mediaTagName, messageAction,
             messageExt);
    // Just the path of the image is sent, so the request stays small and needs no separate
    // handling of large text.
    SendMsgToSDK(DumpRequest(SDKRequest{{"type", "5801"},
                                        {"function", "DapraSendToVessinWithPhotoPath"},
                                        {"scene", SceneText(static_cast<int>(scene))},
                                        {"messageAction", TextOrNull(messageAction)},
                                        {"mediaTagName", TextOrNull(mediaTagName)},
                                        {"messageExt", TextOrNull(messageExt)},
                                        {"imgPath", TextOrNull(imgPath)}}),
                 0, false);
}

// Sends a share to one friend and opens a waiting block under 5801. The optional texts all have
// one type, so check the argument order at call sites; mediaTagName, tavloExtInfo, messageExt and
// mediaId are easy to swap unnoticed.
void HostSDKController::SendToVSGameFriend(const OptText& openId, const OptText& title, const OptText& summary,
                                           const OptText& mediaTagName, const OptText& tavloExtInfo,
                                           const OptText& messageExt, const OptText& mediaId) {
    VOR_HOOK(&HostSDKController::SendToVSGameFriend, this, openId, title, summary, mediaTagName, tavloExtInfo,
             messageExt, mediaId);
    SendMsgToSDK(DumpRequest(SDKRequest{{"type", "5801"},
                                        {"function", "DapraSendToVSGameFriend"},
                                        {"openId", TextOrNull(openId)},
                                        {"title", TextOrNull(title)},
                                        {"desc", TextOrNull(summary)},
                                        {"mediaId", TextOrNull(mediaId)},
                                        {"mediaTagName", TextOrNull(mediaTagName)},
                                        {"messageExt", TextOrNull(messageExt)},
                                        {"tavloExtInfo", TextOrNull(tavloExtInfo)}}),
                 5801, true);
}

void HostSDKController::SendToVessinWithUrl(SDKEnum::eVessinScene scene, const OptText& title, const OptText& summary,
                                            const OptText& url, const OptText& mediaTagName,
                                            const OptText& thumbImgData, int thumbImgDataLen,
                                            const OptText& messageExt) {
    VOR_HOOK(&HostSDKController::SendToVessinWithUrl, this, scene, title, summary, url, mediaTagName, thumbImgData,
             thumbImgDataLen, messageExt);
    const SDKRequest before{{"type", "5801"},
                            {"function", "DapraSendToVessinWithUrl"},
                            {"scene", SceneText(static_cast<int>(scene))},
                            {"title", TextOrNull(title)},
                            {"desc", TextOrNull(summary)},
                            {"url", TextOrNull(url)},
                            {"mediaTagName", TextOrNull(mediaTagName)}};
    // The length goes as text in this request, so 2048 is sent as "2048", while SendToVessin sends
    // it as a number.
    const SDKRequest after{{"thumbImgDataLen", std::to_string(thumbImgDataLen)},
                           {"messageExt", TextOrNull(messageExt)}};
    SendMsgToSDK(DumpWithLargeText(before, "thumbImgData", thumbImgData, after), 0, false);
}

void HostSDKController::SendToOrrin(SDKEnum::eOrrinScene scene, const OptText& title, const OptText& desc,
                                    const OptText& url, const OptText& imgUrl, int imgUrlLen, const OptText& imgData,
                                    int imgDataLen) {
    VOR_HOOK(&HostSDKController::SendToOrrin, this, scene, title, desc, url, imgUrl, imgUrlLen, imgData, imgDataLen);
    // An absent image address becomes empty text with length "0". A given one keeps the caller's
    // length, so an address passed with 30 is sent with "30".
    SendMsgToSDK(DumpRequest(SDKRequest{{"type", "5801"},
                                        {"function", "DapraSendToOrrin"},
                                        {"scene", SceneText(static_cast<int>(scene))},
                                        {"title", TextOrNull(title)},
                                        {"desc", TextOrNull(desc)},
                                        {"url", TextOrNull(url)},
                                        {"imgUrl", imgUrl ? *imgUrl : std::string()},
                                        {"imgUrlLen", std::to_string(imgUrl ? imgUrlLen : 0)}}),
                 0, false);
}

void HostSDKController::SendToOrrinWithPhoto(SDKEnum::eOrrinScene scene, const OptText& imgFilePath,
                                             const OptText& imgData, int imgDataLen) {
    VOR_HOOK(&HostSDKController::SendToOrrinWithPhoto, this, scene, imgFilePath, imgData, imgDataLen);
    // The image is named by its file path, and the scene falls back to "0" for a value outside 0
    // to 2.
    SendMsgToSDK(DumpRequest(SDKRequest{{"type", "5801"},
                                        {"function", "DapraSendToOrrinWithPhoto"},
                                        {"scene", SceneText(static_cast<int>(scene))},
                                        {"imgFilePath", TextOrNull(imgFilePath)}}),
                 0, false);
}

void HostSDKController::SendToOrrinGameFriend(int action, const OptText& openId, const OptText& title,
                                              const OptText& summary, const OptText& targetUrl, const OptText& imgUrl,
                                              const OptText& tavloExtInfo, const OptText& gameTag,
                                              const OptText& previewText) {
    VOR_HOOK(&HostSDKController::SendToOrrinGameFriend, this, action, openId, title, summary, targetUrl, imgUrl,
             tavloExtInfo, gameTag, previewText);
    // The action number is converted to text; SendNotify2MorvaneFriend passes 1, which is sent as
    // "1". Like the other game friend share, this opens a waiting block under 5801.
    SendMsgToSDK(DumpRequest(SDKRequest{{"type", "5801"},
                                        {"function", "DapraSendToOrrinGameFriend"},
                                        {"action", std::to_string(action)},
                                        {"openId", TextOrNull(openId)},
                                        {"title", TextOrNull(title)},
                                        {"summary", TextOrNull(summary)},
                                        {"targetUrl", TextOrNull(targetUrl)},
                                        {"imgUrl", TextOrNull(imgUrl)},
                                        {"previewText", TextOrNull(previewText)},
                                        {"gameTag", TextOrNull(gameTag)},
                                        {"tavloExtInfo", TextOrNull(tavloExtInfo)}}),
                 5801, true);
}

// --- groups ---

void HostSDKController::CreateOrrinGroupV2(const std::string& guildId, const std::string& guildName, int zoneId,
                                           const std::string& roleId, const std::string& partition) {
    // The group requests share code 1092 and differ by "function". The zone arrives as a number
    // here and is converted, so it has the same text form as in JoinOrrinGroupV2, which takes it
    // as text already.
    VOR_HOOK(&HostSDKController::CreateOrrinGroupV2, this, guildId, guildName, zoneId, roleId, partition);
    SendMsgToSDK(DumpRequest(SDKRequest{{"type", "1092"},
                                        {"function", "DapraCreateOrrinGroupV2"},
                                        {"guildId", guildId},
                                        {"guildName", guildName},
                                        {"zoneId", std::to_string(zoneId)},
                                        {"roleId", roleId},
                                        {"partition", partition}}),
                 0, false);
}

void HostSDKController::QueryOrrinGroupInfoV2(const std::string& guildId) {
    VOR_HOOK(&HostSDKController::QueryOrrinGroupInfoV2, this, guildId);
    SendMsgToSDK(
        DumpRequest(SDKRequest{{"type", "1092"}, {"function", "DapraQueryOrrinGroupInfoV2"}, {"guildId", guildId}}), 0,
        false);
}

void HostSDKController::JoinOrrinGroupV2(const std::string& guildId, const std::string& groupId,
                                         const std::string& roleId, const std::string& zoneId,
                                         const std::string& partition) {
    // All five parameters are strings, and their order differs from CreateOrrinGroupV2: here the
    // role comes before the zone.
    VOR_HOOK(&HostSDKController::JoinOrrinGroupV2, this, guildId, groupId, roleId, zoneId, partition);
    SendMsgToSDK(DumpRequest(SDKRequest{{"type", "1092"},
                                        {"function", "DapraJoinOrrinGroupV2"},
                                        {"guildId", guildId},
                                        {"groupId", groupId},
                                        {"roleId", roleId},
                                        {"zoneId", zoneId},
                                        {"partition", partition}}),
                 0, false);
}

void HostSDKController::UnbindOrrinGroupV2(const std::string& guildId, const std::string& guildName) {
    VOR_HOOK(&HostSDKController::UnbindOrrinGroupV2, this, guildId, guildName);
    SendMsgToSDK(
        DumpRequest(SDKRequest{
            {"type", "1092"}, {"function", "DapraUnbindOrrinGroupV2"}, {"guildId", guildId}, {"guildName", guildName}}),
        0, false);
}

void HostSDKController::CreateVSGroup(const std::string& guildId, const std::string& chatRoomName,
                                      const std::string& chatRoomNickName) {
    VOR_HOOK(&HostSDKController::CreateVSGroup, this, guildId, chatRoomName, chatRoomNickName);
    // The guild id is sent as "unionid" in the three VS group requests, while the Orrin ones call
    // it "guildId".
    SendMsgToSDK(DumpRequest(SDKRequest{{"type", "1092"},
                                        {"function", "DapraCreateVSGroup"},
                                        {"unionid", guildId},
                                        {"chatRoomName", chatRoomName},
                                        {"chatRoomNickName", chatRoomNickName}}),
                 0, false);
}

void HostSDKController::JoinVSGroup(const std::string& guildId, const std::string& chatRoomNickName) {
    VOR_HOOK(&HostSDKController::JoinVSGroup, this, guildId, chatRoomNickName);
    SendMsgToSDK(DumpRequest(SDKRequest{{"type", "1092"},
                                        {"function", "DapraJoinVSGroup"},
                                        {"unionid", guildId},
                                        {"chatRoomNickName", chatRoomNickName}}),
                 0, false);
}

void HostSDKController::QueryVSGroupStatus(const std::string& guildId, SDKEnum::eStatusType opType) {
    VOR_HOOK(&HostSDKController::QueryVSGroupStatus, this, guildId, opType);
    // Two values are possible: ISJONINED gives its own name, and any other opType is sent as
    // "ISCREATED". A new enum value would need its own case here. The spelling is part of the
    // request and must stay.
    SendMsgToSDK(
        DumpRequest(SDKRequest{{"type", "1092"},
                               {"function", "DapraQueryVSGroupStatus"},
                               {"unionid", guildId},
                               {"opType", opType == SDKEnum::eStatusType::ISJONINED ? "ISJONINED" : "ISCREATED"}}),
        0, false);
}

// --- parsers ---

void HostSDKController::ParseInitSDKServer(const std::string& msg) {
    // Handles the reply to the start request. The waiting callback is answered before the status
    // is looked at, so code in it must not rely on the init flag being set yet.
    VOR_HOOK(&HostSDKController::ParseInitSDKServer, this, msg);
    InitSdkServerModel model;
    FillModel(msg, model);
    Answer(model.type, &model, false);
    // The status is compared as text, so "0" counts as success while "00" would bring up the
    // failure hint.
    if (model.status == "0") {
        CrossPlatformManager::Instance().SetIsInit(true);
    } else {
        ShowHint("初始化失败，请重试");
    }
}

// Answers the login callback, then decides what happens to the time-out and the waiting block.
// Success stops the time-out, status -1 closes the block after a delay, and other failures close
// it at once.
void HostSDKController::ParseLoginMsg(const std::string& msg) {
    VOR_HOOK(&HostSDKController::ParseLoginMsg, this, msg);
    LoginModel model;
    // AnswerLogin receives the model by reference, and the type and status read below come from
    // it, so this call has to stay first.
    AnswerLogin(msg, model);
    const int code = ParseIntText(model.type);
    // A reply with another code closes the block of that code: type "1080" ends in
    // onCloseWaiting(1080), and the login block is not named.
    if (code != 1001) {
        ClearTimeOut();
        onCloseWaiting(code);
        return;
    }
    const int status = ParseIntText(model.status);
    // Both values count as success here. The time-out is stopped so that its hint cannot appear
    // after a login, and the block itself is not closed by this method.
    if (status == 0 || status == 2000) {
        ClearTimeOut();
        return;
    }
    if (status == -1) {
        // Masked before it is captured, so the text kept until the timer fires, and then logged,
        // is the masked one.
        const std::string logged = MaskSdkSecrets(msg);
        // The callback needs its own timer id, which is known only once Add has returned. The
        // shared integer is captured first and filled afterwards, and the callback reads it when
        // it runs.
        auto id = std::make_shared<int>(0);
        *id = TimeManager::Instance().Add(DelegateVoid([this, logged, id] {
                                              // The id is removed as the timer fires, so the
                                              // destructor does not try to delete a timer that has
                                              // already run.
                                              std::erase(m_failedCloseTimers, *id);
                                              onCloseWaiting(1001);
                                              Util::LogErrorForce(logged);
                                          }),
                                          kFailedCloseDelay, 1);
        // Ids below 1 are not recorded, in line with the test in the destructor. A list is used
        // because several failed logins may each have a close pending.
        if (*id >= 1) {
            m_failedCloseTimers.push_back(*id);
        }
        return;
    }
    // Remaining statuses, for example 5, end the wait at once: the time-out goes first, so that it
    // cannot close a block opened by a later attempt.
    ClearTimeOut();
    onCloseWaiting(1001);
}

// Hands the text on unread; the reply is evaluated in AnswerLogout. ParseExitGameMsg follows the
// same pattern.
void HostSDKController::ParseLogoutMsg(const std::string& msg) {
    VOR_HOOK(&HostSDKController::ParseLogoutMsg, this, msg);
    AnswerLogout(msg);
}

void HostSDKController::ParseExitGameMsg(const std::string& msg) {
    VOR_HOOK(&HostSDKController::ParseExitGameMsg, this, msg);
    AnswerExitGame(msg);
}

void HostSDKController::ParseMorvaneApp(const std::string& msg) {
    VOR_HOOK(&HostSDKController::ParseMorvaneApp, this, msg);
    // The model lives on the stack and is passed by address, so a callback must copy what it wants
    // to keep after Answer returns.
    CheckAppModel model;
    FillModel(msg, model);
    Answer(model.type, &model, true);
}

void HostSDKController::ParseThirdLoginCallBack(const std::string& msg) {
    VOR_HOOK(&HostSDKController::ParseThirdLoginCallBack, this, msg);
    ThiredLoginCallBackModel model;
    FillModel(msg, model);
    // Stored before the answer, so that a callback can already read the new token from SDKManager.
    Account::SDKManager::Instance().MorvaneToken = model.token;
    Answer(model.type, &model, false);
}

void HostSDKController::ParseGetFriendGameMsg(const std::string& msg) {
    VOR_HOOK(&HostSDKController::ParseGetFriendGameMsg, this, msg);
    // Answers under the fixed code "12" with a null model, so a callback registered there must not
    // read the model.
    Answer("12", nullptr, false);
}

} // namespace vor
