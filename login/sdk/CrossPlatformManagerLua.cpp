/*
 * Exposes the CrossPlatformManager singleton to Lua scripts. Each binding is a thin lambda that
 * takes script values, converts enum numbers and tables where the C++ signature needs it, and
 * forwards to the manager, which does the checks and the work. Scripts obtain the object through
 * Instance or through the framework helper registered at the end, and both give the same pointer.
 * Later answers reach scripts through the function they pass in or through the manager's message
 * route, not as return values.
 */
#include "login/sdk/CrossPlatformManagerLua.h"

#include "login/sdk/CrossPlatformManager.h"
#include "platform/log/Log.h"
#include "platform/lua/State.h"

namespace vor {

namespace {
using CPM = CrossPlatformManager;
using Opt = std::optional<std::string>;

// A script table of text keys and text values; anything else is one error line and skipped.
std::map<std::string, std::string> TextMap(const lua::Value& value) {
    std::map<std::string, std::string> out;
    // A value that is not a table, such as nil, gives an empty map without an error line, so a
    // script may report an event with no data.
    if (value.GetType() != lua::Type::Table) {
        return out;
    }
    for (const auto& [k, v] : value.AsTable().Pairs()) {
        // Both halves of the pair have to be text. From {a = "1", b = true} the map keeps only a,
        // and the entry for b is logged; the event itself is still reported with what remains.
        if (!k.IsString() || !v.IsString()) {
            log::ErrorAt("CrossPlatformManager.ReportGameEvent", "data holds an entry that is not text, skipped");
            continue;
        }
        // The explicit std::string copies give the map its own text, so the result does not depend
        // on the Lua table after this function returns.
        out.emplace(std::string(k.AsString()), std::string(v.AsString()));
    }
    return out;
}
} // namespace

// Registers the script names, which are a contract with the scripts: renaming one or changing its
// parameter order breaks callers that the C++ compiler cannot see. Init, Login, Logout and
// ExitGame take C++ callbacks and are not bound here.
void BindCrossPlatformManager(lua::State& lua) {
    // Instance hands out a pointer to the singleton. ResetInstance swaps the controller inside
    // that object and not the object, so a script that keeps the pointer can go on using it.
    // Parameters of type Opt may be absent, which the manager passes on as distinct from empty
    // text. ShowNotice and GetIOSCheckState return a value directly, and the three properties are
    // read without a call.
    lua.Bind<CPM>("CrossPlatformManager")
        .Static("Instance", [] { return &CPM::Instance(); })
        .Method("InitSdk", [](CPM& c) { c.InitSdk(); })
        .Method("ShowFloatWin", [](CPM& c, bool show) { c.ShowFloatWin(show); })
        .Method("GetFriendList", [](CPM& c) { c.GetFriendList(); })
        .Method("AddMorvaneFriend", [](CPM& c, std::string openId, std::string desc,
                                       std::string message) { c.AddMorvaneFriend(openId, desc, message); })
        .Method("SendMsg2MorvaneFriend",
                [](CPM& c, std::string openId, std::string message) { c.SendMsg2MorvaneFriend(openId, message); })
        .Method("SendAntiAddictionToTavlo", [](CPM& c, std::string traceId) { c.SendAntiAddictionToTavlo(traceId); })
        .Method("OpenForceVerify", [](CPM& c, std::string json) { c.OpenForceVerify(json); })
        .Method("GetMorvaneSelfInfo", [](CPM& c) { c.GetMorvaneSelfInfo(); })
        .Method("SwitchCount", [](CPM& c, int type, int pf) { c.SwitchCount(type, pf); })
        .Method("SendToVessin", [](CPM& c, Opt title, Opt desc, Opt thumb, int thumbLen, Opt tag,
                                   Opt ext) { c.SendToVessin(title, desc, thumb, thumbLen, tag, ext); })
        .Method("SendToVessinForIcon", [](CPM& c, Opt title, Opt desc, std::string icon, Opt tag,
                                          Opt ext) { c.SendToVessinForIcon(title, desc, icon, tag, ext); })
        .Method("SendToVessinWithPhoto",
                [](CPM& c, int scene, Opt action, Opt tag, Opt img, int imgLen, Opt ext) {
                    // Scripts pass the scene as a plain number. The cast does not check its range,
                    // so the script has to supply a number that eVessinScene defines.
                    c.SendToVessinWithPhoto(static_cast<SDKEnum::eVessinScene>(scene), action, tag, img, imgLen, ext);
                })
        .Method("SendToVessinWithPhotoPath",
                [](CPM& c, int scene, Opt path, Opt tag, Opt action, Opt ext) {
                    // The order differs from SendToVessinWithPhoto: here the image path comes
                    // second and the action fourth, while there the action comes second and the
                    // image fourth. The parameters share one type, so a swap would still compile.
                    c.SendToVessinWithPhotoPath(static_cast<SDKEnum::eVessinScene>(scene), path, tag, action, ext);
                })
        .Method("SendToVSGameFriend",
                [](CPM& c, Opt openId, Opt title, Opt summary, Opt tag, Opt info, Opt ext, Opt mediaId) {
                    // Seven optional texts in a row have the same type, so only their position
                    // tells them apart. Keep this order in step with the manager's signature.
                    c.SendToVSGameFriend(openId, title, summary, tag, info, ext, mediaId);
                })
        .Method("SendToVessinWithUrl",
                [](CPM& c, int scene, Opt title, Opt summary, Opt url, Opt tag, Opt thumb, int thumbLen, Opt ext) {
                    // The media tag stands before the thumbnail here, whereas SendToVessin takes
                    // it after the thumbnail length.
                    c.SendToVessinWithUrl(static_cast<SDKEnum::eVessinScene>(scene), title, summary, url, tag, thumb,
                                          thumbLen, ext);
                })
        .Method("SendToOrrin",
                [](CPM& c, int scene, Opt title, Opt desc, Opt url, Opt imgUrl, int imgUrlLen, Opt img, int imgLen) {
                    // Each of the two lengths follows the text it belongs to: the first measures
                    // the image address, the second the image data. Both come from the script and
                    // are forwarded as given.
                    c.SendToOrrin(static_cast<SDKEnum::eOrrinScene>(scene), title, desc, url, imgUrl, imgUrlLen, img,
                                  imgLen);
                })
        .Method("SendToOrrinWithPhoto",
                [](CPM& c, int scene, Opt path, Opt img, int imgLen) {
                    // The storage permission test happens inside the manager. If it fails, the
                    // script gets no result from this call and is notified through the
                    // AccessCallback function of WindowsCtrl instead.
                    c.SendToOrrinWithPhoto(static_cast<SDKEnum::eOrrinScene>(scene), path, img, imgLen);
                })
        .Method("SendToOrrinGameFriend",
                [](CPM& c, int action, Opt openId, Opt title, Opt summary, Opt target, Opt imgUrl, Opt info,
                   Opt gameTag, Opt preview) {
                    // The action stays a plain int all the way to the controller, unlike the scene
                    // numbers above, which become enum values.
                    c.SendToOrrinGameFriend(action, openId, title, summary, target, imgUrl, info, gameTag, preview);
                })
        .Method("CreateOrrinGroupV2",
                [](CPM& c, std::string guildId, std::string guildName, int zoneId, std::string roleId,
                   std::string partition) { c.CreateOrrinGroupV2(guildId, guildName, zoneId, roleId, partition); })
        .Method("QueryOrrinGroupInfoV2", [](CPM& c, std::string guildId) { c.QueryOrrinGroupInfoV2(guildId); })
        .Method("JoinOrrinGroupV2",
                [](CPM& c, std::string guildId, std::string groupId, std::string roleId, std::string zoneId,
                   std::string partition) { c.JoinOrrinGroupV2(guildId, groupId, roleId, zoneId, partition); })
        .Method("UnbindOrrinGroupV2",
                [](CPM& c, std::string guildId, std::string guildName) { c.UnbindOrrinGroupV2(guildId, guildName); })
        .Method("CreateVSGroup", [](CPM& c, std::string guildId, std::string room,
                                    std::string nick) { c.CreateVSGroup(guildId, room, nick); })
        .Method("JoinVSGroup", [](CPM& c, std::string guildId, std::string nick) { c.JoinVSGroup(guildId, nick); })
        .Method("QueryVSGroupStatus",
                [](CPM& c, std::string guildId, int opType) {
                    // The script's number selects which eStatusType query is made, and it is cast
                    // without a range check, like the scene numbers.
                    c.QueryVSGroupStatus(guildId, static_cast<SDKEnum::eStatusType>(opType));
                })
        .Method("OpenBrowser", [](CPM& c, int type, std::string url) { c.OpenBrowser(type, url); })
        .Method("ReportGameEvent", [](CPM& c, std::string name, lua::Value data,
                                      bool realTime) { c.ReportGameEvent(name, TextMap(data), realTime); })
        .Method("ShowNotice", [](CPM& c, int type, std::string id) { return c.ShowNotice(type, id); })
        .Method("DoAccountCannellation", [](CPM& c) { c.DoAccountCannellation(); })
        .Method("CloseLiveMenu", [](CPM& c) { c.CloseLiveMenu(); })
        .Method("OpenLiveMenu", [](CPM& c) { c.OpenLiveMenu(); })
        .Method("MobileShake", [](CPM& c) { c.MobileShake(); })
        .Method("LocalPush", [](CPM& c, std::string key, std::string title, std::string content,
                                std::string time) { c.LocalPush(key, title, content, time); })
        .Method("ClearLocalPush", [](CPM& c) { c.ClearLocalPush(); })
        .Method("Capture", [](CPM& c, int index, float scale, lua::Function cb) { c.Capture(index, scale, cb); })
        .Method("IsInstall", [](CPM& c, lua::Function cb) { c.IsInstall(cb); })
        .Method("IsInstallOfPlatform",
                [](CPM& c, int platform, lua::Function cb) { c.IsInstallOfPlatform(platform, cb); })
        .Method("LinkToCustomerServices", [](CPM& c) { c.LinkToCustomerServices(); })
        .Method("OpenPraiseService", [](CPM& c, std::string url) { c.OpenPraiseService(url); })
        .Method("GetIOSCheckState", [](CPM& c) { return c.GetIOSCheckState(); })
        .Method("OpenWindow", [](CPM& c) { c.OpenWindow(); })
        .Method("ObtainPermissions", [](CPM& c) { c.ObtainPermissions(); })
        .Property("TAVLOLoginType", [](CPM& c) { return c.TAVLOLoginType(); })
        .Property("SelfOpenId", [](CPM& c) { return c.SelfOpenId(); })
        .Property("IsFromGameCenter", [](CPM& c) { return c.IsFromGameCenter(); });
    // The framework helper hands scripts the same façade (bound after the shell's own helper).
    lua.Expose("LuaFramework.LuaHelper.GetSDKManager", [] { return &CPM::Instance(); });
}

} // namespace vor
