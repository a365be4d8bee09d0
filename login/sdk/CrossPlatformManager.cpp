/*
 * Gives game code and Lua scripts one singleton through which they reach the platform SDK.
 * Requests go out through m_sdkCtrl, either by its general interface or, for calls such as
 * sharing, groups and install checks, through JsonController. Replies come back as JSON text:
 * RavikSDKtoGameMessage looks up the message's "type" in dicMessage and falls back to the script,
 * while RavikHostToolSDKtoGameMessage stores screen notch answers. Init clears dicMessage, so
 * handlers have to be added after it. The Lua wrappers near the end turn reply models into plain
 * script arguments and handle captures, permissions and account cancellation.
 */
#include "login/sdk/CrossPlatformManager.h"

#include "core/crypto/Base64.h"
#include "core/time/CoroutineManager.h"
#include "login/sdk/HostSDKController.h"
#include "login/sdk/JsonText.h"
#include "login/sdk/RVAdaptNotchScreen.h"
#include "login/sdk/RVToolPlatform.h"
#include "login/sdk/RavikTAVLO.h"
#include "login/sdk/ReplyModels.h"
#include "login/sdk/SDKManager.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/log/Log.h"
#include "shell/host/Util.h"

#include "platform/hook/Hook.h"
#include <charconv>
#include <cstdlib>

namespace vor {

namespace {
constexpr std::string_view kLuaModule = "HostLayerEvent";
constexpr std::string_view kLuaFunction = "RavikSDKtoGameMessage";

// Hands the raw text to the script function named above, so the script has to parse the JSON
// itself. Util::CallMethod takes a span, which is why the single argument is held in a local that
// lives until the call returns.
void ToLua(const std::string& msg) {
    const lua::Value arg(msg);
    Util::CallMethod(kLuaModule, kLuaFunction, std::span<const lua::Value>(&arg, 1));
}

// An empty function is skipped, so a wrapper whose script gave no callback can still run to its
// end.
void CallLua(const lua::Function& callback, std::initializer_list<lua::Value> args) {
    if (callback) {
        callback.Call(args);
    }
}
} // namespace

// This constructor and ResetInstance both install a HostSDKController, which is the type the cast
// in JsonController looks for. Requests can therefore reach a controller even before Init has run.
CrossPlatformManager::CrossPlatformManager() : m_sdkCtrl(std::make_unique<HostSDKController>()) {}

// Gives access to calls that need the concrete controller type. The cast yields null both for an
// empty m_sdkCtrl and for a controller of another type, so one null test in the caller covers both
// cases. The pointer is borrowed from m_sdkCtrl and must not be kept across ResetInstance, which
// destroys the controller.
HostSDKController* CrossPlatformManager::JsonController() const {
    VOR_HOOK(&CrossPlatformManager::JsonController, this);
    return dynamic_cast<HostSDKController*>(m_sdkCtrl.get());
}

// Returns the singleton to its starting state without replacing the object itself, so references
// to the singleton stay valid. Handlers registered with the old controller go away with it, and
// those in dicMessage are cleared here.
void CrossPlatformManager::ResetInstance() {
    VOR_HOOK(&CrossPlatformManager::ResetInstance);
    auto& self = Instance();
    self.m_sdkCtrl = std::make_unique<HostSDKController>();
    self.isInit = false;
    self.isInitSdk = false;
    dicMessage.clear();
}

// When isInit is already set the call returns at once and the callback is not run. Otherwise the
// callback goes to the controller, or is called with null when there is none, so a callback has to
// accept a null model.
void CrossPlatformManager::Init(SDKBase::DelSdkParseFun callback) {
    VOR_HOOK(&CrossPlatformManager::Init, this, std::move(callback));
    if (isInit) {
        return;
    }
    // Clearing comes before the controller's own Init, so a handler added during that Init is
    // kept, while one added earlier is lost.
    dicMessage.clear();
    if (m_sdkCtrl) {
        m_sdkCtrl->Init(std::move(callback));
    } else if (callback) {
        callback(nullptr);
    }
}

void CrossPlatformManager::InitSdk() {
    VOR_HOOK(&CrossPlatformManager::InitSdk, this);
    if (isInitSdk) {
        return;
    }
    // Set before the call, so a nested or repeated InitSdk returns early. The flag stays set even
    // if InitSDK throws or there is no controller; ResetInstance clears it again.
    isInitSdk = true;
    if (m_sdkCtrl) {
        m_sdkCtrl->InitSDK();
    }
}

// Converts the login model to the plain number that scripts and the platform tests in
// GetFriendList and GetMorvaneSelfInfo compare with.
int CrossPlatformManager::TAVLOLoginType() const {
    VOR_HOOK(&CrossPlatformManager::TAVLOLoginType, this);
    return static_cast<int>(Account::SDKManager::Instance().tavloModel);
}

std::string CrossPlatformManager::SelfOpenId() const {
    VOR_HOOK(&CrossPlatformManager::SelfOpenId, this);
    return Account::SDKManager::Instance().morvaneOpenId;
}

bool CrossPlatformManager::IsFromGameCenter() const {
    VOR_HOOK(&CrossPlatformManager::IsFromGameCenter, this);
    return Account::SDKManager::Instance().GetUserIsFromGameCenter(SelfOpenId());
}

bool CrossPlatformManager::GetIOSCheckState() const {
    VOR_HOOK(&CrossPlatformManager::GetIOSCheckState, this);
    return Util::IsiOSCheck();
}

// Keys are the decimal text of the enum value, because RavikSDKtoGameMessage looks up the "type"
// member as text: an action with value 12 is stored under "12". The first handler for an action
// wins; try_emplace leaves it in place and ignores a later one. The table is shared static state,
// not part of the instance.
void CrossPlatformManager::AddMessageCallback(eAct act, SdkParseFunDelegate callback) {
    VOR_HOOK(&CrossPlatformManager::AddMessageCallback, act, std::move(callback));
    dicMessage.try_emplace(std::to_string(static_cast<int>(act)), std::move(callback));
}

// Registers with the controller's own handlers, under a free text name, and not in dicMessage. The
// lookup in RavikSDKtoGameMessage therefore does not see these callbacks.
void CrossPlatformManager::AddCtrlMessageCallback(const std::string& act, SDKBase::DelSdkParseFun callback) {
    VOR_HOOK(&CrossPlatformManager::AddCtrlMessageCallback, this, act, std::move(callback));
    if (m_sdkCtrl) {
        m_sdkCtrl->AddMessageCallback(act, std::move(callback));
    }
}

void CrossPlatformManager::RemoveCtrlMessageCallback(const std::string& act) {
    VOR_HOOK(&CrossPlatformManager::RemoveCtrlMessageCallback, this, act);
    if (m_sdkCtrl) {
        m_sdkCtrl->RemoveMessageCallback(act);
    }
}

// Routes one SDK reply. A registered handler takes the message alone: the script does not get it
// and onCloseWaiting is not called. Without a handler the script gets it, and then the controller
// is told which numeric type arrived. A message with no "type" goes to the script only.
void CrossPlatformManager::RavikSDKtoGameMessage(const std::string& msg) {
    VOR_HOOK(&CrossPlatformManager::RavikSDKtoGameMessage, this, msg);
    // The false argument turns off the parser's exceptions, so bad text gives a discarded value
    // and can be told apart from blank text below.
    const nlohmann::json root = nlohmann::json::parse(msg, nullptr, false);
    if (root.is_discarded()) {
        if (msg.find_first_not_of(" \t\r\n") == std::string::npos) {
            return; // an empty text yields no value
        }
        throw ModelMapError("the reply is not JSON");
    }
    const auto type = MemberText(root, "type");
    if (!type) {
        ToLua(msg);
        return;
    }
    if (auto it = dicMessage.find(*type); it != dicMessage.end()) {
        // Copied out of the map before the call, so the running handler survives even if it clears
        // dicMessage, for example by calling ResetInstance.
        SdkParseFunDelegate parser = it->second;
        parser(msg);
        return;
    }
    // The script is called before the type is converted, so it still receives a message whose type
    // is not a number and which makes the code below throw.
    ToLua(msg);
    if (m_sdkCtrl) {
        int code = 0;
        const auto [end, err] = std::from_chars(type->data(), type->data() + type->size(), code);
        // Testing the end pointer as well as the error makes the whole text count. "12" gives 12,
        // "12a" stops at the "a" and throws, and an empty text or a number too large for int is
        // reported through err.
        if (err != std::errc() || end != type->data() + type->size()) {
            throw ModelMapError("\"type\" '" + *type + "' is not a whole number");
        }
        m_sdkCtrl->onCloseWaiting(code);
    }
}

// Handles replies from the host tool, which are told apart by "function" with the answer in
// "status". Unlike the SDK route, blank text also throws here. A missing member is treated as
// empty text, and an unknown function name is ignored.
void CrossPlatformManager::RavikHostToolSDKtoGameMessage(const std::string& msg) {
    VOR_HOOK(&CrossPlatformManager::RavikHostToolSDKtoGameMessage, this, msg);
    const nlohmann::json root = nlohmann::json::parse(msg, nullptr, false);
    if (root.is_discarded()) {
        throw ModelMapError("the tool reply is not JSON");
    }
    const std::string function = MemberText(root, "function").value_or("");
    const std::string status = MemberText(root, "status").value_or("");
    if (function == "hasNotch") {
        // Exactly "1" means a notch; another value, or no status at all, records that there is
        // none.
        RVAdaptNotchScreen::SetHasNotch(status == "1");
    } else if (function == "getScale") {
        char* end = nullptr;
        const float scale = std::strtof(status.c_str(), &end);
        // The empty test is needed because strtof then converts nothing and leaves end at the
        // start, which is also the end of an empty text. The second test refuses trailing
        // characters: "1.5" passes, "1.5x" throws. Nothing is stored in either failing case.
        if (status.empty() || end != status.c_str() + status.size()) {
            throw ModelMapError("notch scale '" + status + "' is not a number");
        }
        RVAdaptNotchScreen::SetNotchScale(scale);
    }
}

// --- forwarding ---

void CrossPlatformManager::Login(SDKBase::DelSdkParseFun callback) {
    // Login is overloaded, so the hook needs the member pointer type spelled out to choose between
    // the two versions.
    VOR_HOOK_AS(void(CrossPlatformManager::*)(SDKBase::DelSdkParseFun), &CrossPlatformManager::Login, this,
                std::move(callback));
    if (m_sdkCtrl) {
        m_sdkCtrl->Login(std::move(callback));
    } else if (callback) {
        // Without a controller the caller still gets its answer, as a null model, and is not left
        // waiting. Logout and ExitGame follow the same rule.
        callback(nullptr);
    }
}

void CrossPlatformManager::Login(SDKBase::DelSdkParseFun callback, int type) {
    VOR_HOOK_AS(void(CrossPlatformManager::*)(SDKBase::DelSdkParseFun, int), &CrossPlatformManager::Login, this,
                std::move(callback), type);
    if (m_sdkCtrl) {
        m_sdkCtrl->Login(std::move(callback), type);
    } else if (callback) {
        callback(nullptr);
    }
}

void CrossPlatformManager::Logout(SDKBase::DelSdkParseFun callback) {
    VOR_HOOK(&CrossPlatformManager::Logout, this, std::move(callback));
    if (m_sdkCtrl) {
        m_sdkCtrl->Logout(std::move(callback));
    } else if (callback) {
        callback(nullptr);
    }
}

void CrossPlatformManager::ExitGame(SDKBase::DelSdkParseFun callback) {
    VOR_HOOK(&CrossPlatformManager::ExitGame, this, std::move(callback));
    if (m_sdkCtrl) {
        m_sdkCtrl->ExitGame(std::move(callback));
    } else if (callback) {
        callback(nullptr);
    }
}

void CrossPlatformManager::ShowFloatWin(bool isShow) {
    VOR_HOOK(&CrossPlatformManager::ShowFloatWin, this, isShow);
    if (m_sdkCtrl) {
        m_sdkCtrl->CtrlSDKFloatingwindow(isShow);
    }
}

void CrossPlatformManager::GetFriendList() {
    VOR_HOOK(&CrossPlatformManager::GetFriendList, this);
    const int platform = TAVLOLoginType();
    // Only login types 1 and 2 are passed on; with another value the request ends here silently
    // and no reply should be expected from it.
    if (m_sdkCtrl && (platform == 1 || platform == 2)) {
        m_sdkCtrl->GetFriendList(platform);
    }
}

void CrossPlatformManager::AddMorvaneFriend(const std::string& openId, const std::string& desc,
                                            const std::string& message) {
    VOR_HOOK(&CrossPlatformManager::AddMorvaneFriend, this, openId, desc, message);
    if (m_sdkCtrl) {
        m_sdkCtrl->AddMorvaneFriend(openId, desc, message);
    }
}

void CrossPlatformManager::SendMsg2MorvaneFriend(const std::string& openId, const std::string& message) {
    VOR_HOOK(&CrossPlatformManager::SendMsg2MorvaneFriend, this, openId, message);
    if (m_sdkCtrl) {
        m_sdkCtrl->SendMsg2MorvaneFriend(openId, message);
    }
}

void CrossPlatformManager::GetMorvaneSelfInfo() {
    VOR_HOOK(&CrossPlatformManager::GetMorvaneSelfInfo, this);
    const int platform = TAVLOLoginType();
    if (m_sdkCtrl && (platform == 1 || platform == 2)) {
        m_sdkCtrl->GetMorvaneSelfInfo(platform);
    }
}

void CrossPlatformManager::SwitchCount(int type, int pf) {
    VOR_HOOK(&CrossPlatformManager::SwitchCount, this, type, pf);
    if (m_sdkCtrl) {
        m_sdkCtrl->SwitchCount(type, pf);
    }
}

void CrossPlatformManager::OpenBrowser(int type, const std::string& url) {
    VOR_HOOK(&CrossPlatformManager::OpenBrowser, this, type, url);
    if (m_sdkCtrl) {
        m_sdkCtrl->OpenBrowser(type, url);
    } else {
        // The system browser of the headless engine: recorded in the log.
        log::Info("Application.OpenURL : " + url);
    }
}

void CrossPlatformManager::ReportGameEvent(const std::string& reportEvent,
                                           const std::map<std::string, std::string>& data, bool isRealTime) {
    VOR_HOOK(&CrossPlatformManager::ReportGameEvent, this, reportEvent, data, isRealTime);
    if (m_sdkCtrl) {
        m_sdkCtrl->ReportGameEvent(reportEvent, data, isRealTime);
    }
}

// The result tells whether the request was handed to a controller, not whether a notice appeared
// on screen.
bool CrossPlatformManager::ShowNotice(int type, const std::string& noticeId) {
    VOR_HOOK(&CrossPlatformManager::ShowNotice, this, type, noticeId);
    if (!m_sdkCtrl) {
        return false;
    }
    m_sdkCtrl->ShowNotice(type, noticeId);
    return true;
}

void CrossPlatformManager::SendAntiAddictionToTavlo(const std::string& traceId) {
    VOR_HOOK(&CrossPlatformManager::SendAntiAddictionToTavlo, this, traceId);
    if (auto* json = JsonController()) {
        json->SendAntiAddictionToTavlo(traceId);
    }
}

void CrossPlatformManager::OpenForceVerify(const std::string& jsonStr) {
    VOR_HOOK(&CrossPlatformManager::OpenForceVerify, this, jsonStr);
    if (auto* json = JsonController()) {
        json->OpenForceVerify(jsonStr);
    }
}

// The optional texts are passed through untouched, so an absent value stays distinct from an empty
// one. The length describes the thumbnail text and has to be supplied by the caller; it is not
// worked out here.
void CrossPlatformManager::SendToVessin(const OptText& title, const OptText& desc, const OptText& thumbImgData,
                                        int thumbImgDataLen, const OptText& mediaTagName, const OptText& messageExt) {
    VOR_HOOK(&CrossPlatformManager::SendToVessin, this, title, desc, thumbImgData, thumbImgDataLen, mediaTagName,
             messageExt);
    if (auto* json = JsonController()) {
        json->SendToVessin(title, desc, thumbImgData, thumbImgDataLen, mediaTagName, messageExt);
    }
}

// Loads a packaged icon, encodes it and then shares it as SendToVessin does. The controller is
// looked up first, so no asset is loaded when the share could not be sent. A missing icon is
// logged and nothing is shared.
void CrossPlatformManager::SendToVessinForIcon(const OptText& title, const OptText& desc,
                                               const std::string& iconPathFromRes, const OptText& mediaTagName,
                                               const OptText& messageExt) {
    VOR_HOOK(&CrossPlatformManager::SendToVessinForIcon, this, title, desc, iconPathFromRes, mediaTagName, messageExt);
    auto* json = JsonController();
    if (json == nullptr) {
        return;
    }
    // The headless engine's textures carry no pixels: the packaged icon is its PNG file's bytes.
    const auto* png = engine::Resources::Load<engine::TextAsset>(iconPathFromRes);
    if (png == nullptr) {
        log::ErrorAt("CrossPlatformManager.SendToVessinForIcon", "no packaged icon '" + iconPathFromRes + "'");
        return;
    }
    const std::string text = detail::Base64Encode(png->bytes());
    // The length passed is that of the Base64 text, not of the PNG: 300 bytes of image become 400
    // characters, and 400 is sent.
    json->SendToVessin(title, desc, text, static_cast<int>(text.size()), mediaTagName, messageExt);
}

void CrossPlatformManager::SendToVessinWithPhoto(SDKEnum::eVessinScene vessinscene, const OptText& messageAction,
                                                 const OptText& mediaTagName, const OptText& imgData, int imgDataLen,
                                                 const OptText& messageExt) {
    VOR_HOOK(&CrossPlatformManager::SendToVessinWithPhoto, this, vessinscene, messageAction, mediaTagName, imgData,
             imgDataLen, messageExt);
    if (auto* json = JsonController()) {
        json->SendToVessinWithPhoto(vessinscene, messageAction, mediaTagName, imgData, imgDataLen, messageExt);
    }
}

void CrossPlatformManager::SendToVessinWithPhotoPath(SDKEnum::eVessinScene vessinscene, const OptText& imgPath,
                                                     const OptText& mediaTagName, const OptText& messageAction,
                                                     const OptText& messageExt) {
    VOR_HOOK(&CrossPlatformManager::SendToVessinWithPhotoPath, this, vessinscene, imgPath, mediaTagName, messageAction,
             messageExt);
    if (auto* json = JsonController()) {
        json->SendToVessinWithPhotoPath(vessinscene, imgPath, mediaTagName, messageAction, messageExt);
    }
}

void CrossPlatformManager::SendToVSGameFriend(const OptText& openId, const OptText& title, const OptText& summary,
                                              const OptText& mediaTagName, const OptText& tavloExtInfo,
                                              const OptText& messageExt, const OptText& mediaId) {
    VOR_HOOK(&CrossPlatformManager::SendToVSGameFriend, this, openId, title, summary, mediaTagName, tavloExtInfo,
             messageExt, mediaId);
    if (auto* json = JsonController()) {
        json->SendToVSGameFriend(openId, title, summary, mediaTagName, tavloExtInfo, messageExt, mediaId);
    }
}

void CrossPlatformManager::SendToVessinWithUrl(SDKEnum::eVessinScene vessinscene, const OptText& title,
                                               const OptText& summary, const OptText& url, const OptText& mediaTagName,
                                               const OptText& thumbImgData, int thumbImgDataLen,
                                               const OptText& messageExt) {
    VOR_HOOK(&CrossPlatformManager::SendToVessinWithUrl, this, vessinscene, title, summary, url, mediaTagName,
             thumbImgData, thumbImgDataLen, messageExt);
    if (auto* json = JsonController()) {
        json->SendToVessinWithUrl(vessinscene, title, summary, url, mediaTagName, thumbImgData, thumbImgDataLen,
                                  messageExt);
    }
}

void CrossPlatformManager::SendToOrrin(SDKEnum::eOrrinScene orrinscene, const OptText& title, const OptText& desc,
                                       const OptText& url, const OptText& imgUrl, int imgUrlLen, const OptText& imgData,
                                       int imgDataLen) {
    VOR_HOOK(&CrossPlatformManager::SendToOrrin, this, orrinscene, title, desc, url, imgUrl, imgUrlLen, imgData,
             imgDataLen);
    if (auto* json = JsonController()) {
        json->SendToOrrin(orrinscene, title, desc, url, imgUrl, imgUrlLen, imgData, imgDataLen);
    }
}

// Shares a photo only when both storage permissions are held. Otherwise it opens the script's
// permission window and drops this share; nothing here repeats it after permission is given, so
// the caller has to ask again.
void CrossPlatformManager::SendToOrrinWithPhoto(SDKEnum::eOrrinScene orrinscene, const OptText& imgFilePath,
                                                const OptText& imgData, int imgDataLen) {
    VOR_HOOK(&CrossPlatformManager::SendToOrrinWithPhoto, this, orrinscene, imgFilePath, imgData, imgDataLen);
    auto* json = JsonController();
    if (json == nullptr) {
        return;
    }
    auto& tool = com::ravik508::RVTool::RVToolPlatform::Instance();
    // Both permissions are queried before either is tested, so the log shows both results even
    // when the first is refused.
    const bool read = tool.RVCheckPermission("android.permission.READ_EXTERNAL_STORAGE");
    const bool write = tool.RVCheckPermission("android.permission.WRITE_EXTERNAL_STORAGE");
    // The log text means "read permission", and the one after the next means "write permission";
    // each is followed by its result.
    log::Info("读取权限！！！！！");
    log::Info(read ? "True" : "False");
    log::Info("写入权限！！！！！WRITEResult");
    log::Info(write ? "True" : "False");
    if (read && write) {
        json->SendToOrrinWithPhoto(orrinscene, imgFilePath, imgData, imgDataLen);
    } else {
        // Reached when either permission is missing, for example read granted but write refused.
        OpenWindow();
    }
}

void CrossPlatformManager::SendToOrrinGameFriend(int action, const OptText& openId, const OptText& title,
                                                 const OptText& summary, const OptText& targetUrl,
                                                 const OptText& imgUrl, const OptText& tavloExtInfo,
                                                 const OptText& gameTag, const OptText& previewText) {
    VOR_HOOK(&CrossPlatformManager::SendToOrrinGameFriend, this, action, openId, title, summary, targetUrl, imgUrl,
             tavloExtInfo, gameTag, previewText);
    if (auto* json = JsonController()) {
        json->SendToOrrinGameFriend(action, openId, title, summary, targetUrl, imgUrl, tavloExtInfo, gameTag,
                                    previewText);
    }
}

void CrossPlatformManager::CreateOrrinGroupV2(const std::string& guildId, const std::string& guildName, int zoneId,
                                              const std::string& roleId, const std::string& partition) {
    VOR_HOOK(&CrossPlatformManager::CreateOrrinGroupV2, this, guildId, guildName, zoneId, roleId, partition);
    if (auto* json = JsonController()) {
        json->CreateOrrinGroupV2(guildId, guildName, zoneId, roleId, partition);
    }
}

void CrossPlatformManager::QueryOrrinGroupInfoV2(const std::string& guildId) {
    VOR_HOOK(&CrossPlatformManager::QueryOrrinGroupInfoV2, this, guildId);
    if (auto* json = JsonController()) {
        json->QueryOrrinGroupInfoV2(guildId);
    }
}

void CrossPlatformManager::JoinOrrinGroupV2(const std::string& guildId, const std::string& groupId,
                                            const std::string& roleId, const std::string& zoneId,
                                            const std::string& partition) {
    VOR_HOOK(&CrossPlatformManager::JoinOrrinGroupV2, this, guildId, groupId, roleId, zoneId, partition);
    if (auto* json = JsonController()) {
        json->JoinOrrinGroupV2(guildId, groupId, roleId, zoneId, partition);
    }
}

void CrossPlatformManager::UnbindOrrinGroupV2(const std::string& guildId, const std::string& guildName) {
    VOR_HOOK(&CrossPlatformManager::UnbindOrrinGroupV2, this, guildId, guildName);
    if (auto* json = JsonController()) {
        json->UnbindOrrinGroupV2(guildId, guildName);
    }
}

void CrossPlatformManager::CreateVSGroup(const std::string& guildId, const std::string& chatRoomName,
                                         const std::string& chatRoomNickName) {
    VOR_HOOK(&CrossPlatformManager::CreateVSGroup, this, guildId, chatRoomName, chatRoomNickName);
    if (auto* json = JsonController()) {
        json->CreateVSGroup(guildId, chatRoomName, chatRoomNickName);
    }
}

void CrossPlatformManager::JoinVSGroup(const std::string& guildId, const std::string& chatRoomNickName) {
    VOR_HOOK(&CrossPlatformManager::JoinVSGroup, this, guildId, chatRoomNickName);
    if (auto* json = JsonController()) {
        json->JoinVSGroup(guildId, chatRoomNickName);
    }
}

void CrossPlatformManager::QueryVSGroupStatus(const std::string& guildId, SDKEnum::eStatusType opType) {
    VOR_HOOK(&CrossPlatformManager::QueryVSGroupStatus, this, guildId, opType);
    if (auto* json = JsonController()) {
        json->QueryVSGroupStatus(guildId, opType);
    }
}

// The reply arrives through the callback. Without a controller the callback is not run at all,
// unlike Login, so the wrappers built on this call then leave their script callback uncalled.
void CrossPlatformManager::MorvaneAppIsInstall(int plaform, SDKBase::DelSdkParseFun callback) {
    VOR_HOOK(&CrossPlatformManager::MorvaneAppIsInstall, this, plaform, std::move(callback));
    if (auto* json = JsonController()) {
        json->MorvaneAppIsInstall(plaform, std::move(callback));
    }
}

// --- Lua-facing wrappers ---

namespace {
// The model's install flag; false without a check model. A flag that is not a boolean throws,
// so the reply's handling ends without calling the script.
bool Installed(SDKModel* model) {
    // Casting a null model also gives null, and the && then stops before the flag is read.
    auto* check = dynamic_cast<CheckAppModel*>(model);
    return check != nullptr && RequireBoolText(check->isInstalled, "isInstalled");
}
} // namespace

// Shared by IsInstall, which asks about the current login type, and IsInstallOfPlatform, which
// takes the platform from the script. The script receives the number 1 or 0, not a boolean.
void CrossPlatformManager::SendInstallCheck(int platform, lua::Function callback) {
    VOR_HOOK(&CrossPlatformManager::SendInstallCheck, this, platform, callback);
    // The closure owns the script function, because the reply may come after this method has
    // returned.
    MorvaneAppIsInstall(platform, [callback = std::move(callback)](SDKModel* model) {
        // A null model means there is no answer, so the script is not called; it is not reported
        // as "not installed".
        if (model == nullptr) {
            return;
        }
        CallLua(callback, {Installed(model) ? 1 : 0});
    });
}

void CrossPlatformManager::IsInstall(lua::Function callback) {
    VOR_HOOK(&CrossPlatformManager::IsInstall, this, std::move(callback));
    SendInstallCheck(TAVLOLoginType(), std::move(callback));
}

void CrossPlatformManager::IsInstallOfPlatform(int platform, lua::Function callback) {
    VOR_HOOK(&CrossPlatformManager::IsInstallOfPlatform, this, platform, std::move(callback));
    SendInstallCheck(platform, std::move(callback));
}

// Takes a screenshot for sharing, but only after the app of the current login type is found to be
// installed. The script callback gets four values: a status, the file path, the image as Base64
// and the length of that text.
void CrossPlatformManager::Capture(int index, float scale, lua::Function callback) {
    VOR_HOOK(&CrossPlatformManager::Capture, this, index, scale, std::move(callback));
    MorvaneAppIsInstall(TAVLOLoginType(), [index, scale, callback = std::move(callback)](SDKModel* model) {
        if (model == nullptr) {
            return;
        }
        if (!Installed(model)) {
            // Keeps the four-value shape for a missing app: status 0, two empty texts and length
            // -1, which cannot be mistaken for the length of a real image.
            CallLua(callback, {0, "", "", -1});
            return;
        }
        // The capture runs as a coroutine, and its completion lambda holds its own copy of the
        // script function. It therefore does not depend on the outer closure, which may be
        // destroyed once the install reply has been handled.
        CoroutineManager::Instance().StartCoroutine(
            Util::GetCapture(index, scale, [callback](std::string path, std::vector<uint8_t> png) {
                const std::string text = detail::Base64Encode(png);
                // The size counts Base64 characters, as in SendToVessinForIcon, so a script can
                // pass the text and its length straight to a share call.
                CallLua(callback, {1, path, text, static_cast<int64_t>(text.size())});
            }));
    });
}

void CrossPlatformManager::LinkToCustomerServices() {
    VOR_HOOK(&CrossPlatformManager::LinkToCustomerServices, this);
    const auto& check = Account::SDKManager::Instance().LoginCheckData;
    // Before a login check result is held there is no address to open, and the call does nothing.
    if (check) {
        OpenBrowser(0, check->gmUrl.value());
    }
}

// Asks for both storage permissions in one request, joined by a semicolon. These are the two that
// SendToOrrinWithPhoto checks. The outcome goes to OnRequestPermissionCallback, which only logs
// it, so a script has to try its action again to learn whether access was given.
void CrossPlatformManager::ObtainPermissions() {
    VOR_HOOK(&CrossPlatformManager::ObtainPermissions, this);
    log::Info("获取权限的内容！！！！！");
    com::ravik508::RVTool::RVToolPlatform::Instance().RVRequestPermission(
        "android.permission.READ_EXTERNAL_STORAGE;android.permission.WRITE_EXTERNAL_STORAGE",
        &CrossPlatformManager::OnRequestPermissionCallback);
}

void CrossPlatformManager::OnRequestPermissionCallback(bool status, const std::string& deniedPermissions) {
    VOR_HOOK(&CrossPlatformManager::OnRequestPermissionCallback, status, deniedPermissions);
    if (status) {
        log::Info("列表OnRequestPermissionCallback :True");
    } else {
        // The log text means "denied permissions, separated by semicolons", the same separator the
        // request uses.
        log::Info("被拒权限列表分号分隔:" + deniedPermissions);
    }
}

// Only notifies the script side, which is told true through AccessCallback; no permission is
// requested here. ObtainPermissions is the separate step that does so.
void CrossPlatformManager::OpenWindow() {
    VOR_HOOK(&CrossPlatformManager::OpenWindow, this);
    const lua::Value arg(true);
    Util::CallMethod("WindowsCtrl", "AccessCallback", std::span<const lua::Value>(&arg, 1));
}

namespace {
// Receives the outcome of DoAccountCannellation. Success is forwarded to the settings script with
// the SDK's message, while a failure is only logged with its code and text, so the script hears
// nothing in that case.
class AccountCancellationCallback : public IRavikTAVLOCallback {
public:
    void OnSuccess(const std::string& message) override {
        const lua::Value arg(message);
        Util::CallMethod("SettingSystemCtrl", "SuccessfulCancel", std::span<const lua::Value>(&arg, 1));
    }
    void OnFailed(int code, const std::string& message) override {
        log::Info("账号注销失败，错误码：" + std::to_string(code) + " 错误信息：" + message);
    }
};
} // namespace

void CrossPlatformManager::DoAccountCannellation() {
    VOR_HOOK(&CrossPlatformManager::DoAccountCannellation, this);
    log::Info("DoAccountCannellationXXXXXXXXXXXXXXX");
    // The callback is handed over as a shared pointer and no reference is kept here, so its
    // lifetime depends on whoever holds that pointer during the request.
    RavikTAVLO::AccountCancellation(std::make_shared<AccountCancellationCallback>());
}

} // namespace vor
