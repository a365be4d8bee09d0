#include "login/sdk/BaseComponentAchieve.h"

#include "core/crypto/Base64.h"
#include "login/sdk/RavikTAVLO.h"
#include "login/sdk/SDKCallRegistry.h"
#include "login/sdk/SDKLogText.h"
#include "login/sdk/SDKMessage.h"
#include "login/settings/LoginSettings.h"
#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/tavlo/DapraPlatform.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <map>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace vor {

namespace {
using Json = SDKMessage;
using Row = std::function<void(BaseComponentAchieve&, const Json&)>;
using Table = std::unordered_map<std::string_view, Row>;

Json Parse(const std::string& data) {
    std::string error;
    auto root = SDKMessage::Parse(data, &error);
    if (!root) {
        throw std::runtime_error("BaseComponentAchieve : the message is " + error);
    }
    return std::move(*root);
}

// A member the row needs, as its text form.
std::string Need(const Json& root, const char* key) {
    if (auto text = root.Text(key)) {
        return std::move(*text);
    }
    throw std::runtime_error(std::string("BaseComponentAchieve.DoSpecialMsg : no \"") + key + "\"");
}

// The first of two spellings present; the row needs one of them.
std::string NeedEither(const Json& root, const char* key, const char* other) {
    if (auto text = root.Text(key)) {
        return std::move(*text);
    }
    return Need(root, other);
}

std::string Optional(const Json& root, const char* key) {
    return root.Text(key).value_or("");
}

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

int StrictInt(const Json& root, const char* key) {
    const std::string text = Need(root, key);
    if (auto value = ParseInt(text)) {
        return *value;
    }
    throw std::runtime_error(std::string("BaseComponentAchieve.DoSpecialMsg : \"") + key + "\" is not an integer");
}

int LenientInt(const Json& root, const char* key) {
    return ParseInt(Need(root, key)).value_or(0);
}

// Empty text: no bytes. Read in place: image members run to megabytes.
std::vector<uint8_t> Decode(const Json& root, const char* key) {
    if (!root.IsString(key)) {
        throw std::runtime_error(
            std::string("BaseComponentAchieve.DoSpecialMsg : ") +
            (root.Text(key) ? std::string("\"") + key + "\" is not Base64" : std::string("no \"") + key + "\""));
    }
    std::optional<std::string> unescaped;
    std::optional<std::string_view> text = root.PlainString(key);
    if (!text) {
        unescaped = root.Text(key);
        text = *unescaped;
    }
    if (text->empty()) {
        return {};
    }
    auto bytes = detail::Base64Decode(*text);
    if (!bytes) {
        throw std::runtime_error(std::string("BaseComponentAchieve.DoSpecialMsg : \"") + key + "\" is not Base64");
    }
    return std::move(*bytes);
}

std::map<std::string, std::string> TextMap(const Json& root, const char* key) {
    const nlohmann::json member = root.Value(key);
    if (!member.is_object()) {
        throw std::runtime_error(std::string("BaseComponentAchieve.DoSpecialMsg : \"") + key + "\" is not an object");
    }
    std::map<std::string, std::string> out;
    for (const auto& [name, value] : member.items()) {
        out[name] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    return out;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// "1" the timeline, anything else a chat.
int VessinScene(const Json& root) {
    return Need(root, "scene") == "1" ? 1 : 0;
}

Tavlo::GuildInfo Guild(const Json& root, bool withName) {
    Tavlo::GuildInfo guild;
    guild.guildId = Need(root, "guildId");
    if (withName) {
        guild.guildName = Need(root, "guildName");
    }
    guild.zoneId = Need(root, "zoneId");
    guild.roleId = Need(root, "roleId");
    guild.partition = Optional(root, "partition");
    return guild;
}

const Table& Groups() {
    static const Table table = {
        {"DapraQueryVSGroupInfo",
         [](BaseComponentAchieve&, const Json& m) {
             const std::string groupOpenId = Need(m, "groupOpenId");
             RavikTAVLO::DapraQueryVSGroupInfo(groupOpenId, NeedEither(m, "unionId", "unionid"));
         }},
        {"DapraCreateVSGroup",
         [](BaseComponentAchieve&, const Json& m) {
             const std::string unionId = NeedEither(m, "unionId", "unionid");
             const std::string name = Need(m, "chatRoomName");
             RavikTAVLO::DapraCreateVSGroup(unionId, name, Need(m, "chatRoomNickName"));
         }},
        {"DapraQueryVSGroupStatus",
         [](BaseComponentAchieve&, const Json& m) {
             const std::string unionId = NeedEither(m, "unionId", "unionid");
             const std::string opType = Need(m, "opType");
             RavikTAVLO::DapraQueryVSGroupStatus(unionId, opType == "1" || opType == "ISJONINED" ? 1 : 0);
         }},
        {"DapraJoinVSGroup",
         [](BaseComponentAchieve&, const Json& m) {
             const std::string unionId = NeedEither(m, "unionId", "unionid");
             RavikTAVLO::DapraJoinVSGroup(unionId, Need(m, "chatRoomNickName"));
         }},
        {"DapraCreateOrrinGroupV2",
         [](BaseComponentAchieve&, const Json& m) { RavikTAVLO::DapraCreateOrrinGroupV2(Guild(m, true)); }},
        {"DapraQueryOrrinGroupInfoV2",
         [](BaseComponentAchieve&, const Json& m) {
             RavikTAVLO::DapraQueryOrrinGroupInfoV2(NeedEither(m, "groupId", "guildId"));
         }},
        {"DapraJoinOrrinGroupV2",
         [](BaseComponentAchieve&, const Json& m) {
             Tavlo::GuildInfo guild;
             guild.guildId = Need(m, "guildId");
             guild.zoneId = Need(m, "zoneId");
             const std::string groupId = Need(m, "groupId");
             guild.roleId = Need(m, "roleId");
             guild.partition = Optional(m, "partition");
             RavikTAVLO::DapraJoinOrrinGroupV2(guild, groupId);
         }},
        {"DapraUnbindOrrinGroupV2",
         [](BaseComponentAchieve&, const Json& m) {
             Tavlo::GuildInfo guild;
             guild.guildId = Need(m, "guildId");
             guild.guildName = Need(m, "guildName");
             guild.zoneId = Optional(m, "zoneId");
             RavikTAVLO::DapraUnbindOrrinGroupV2(guild);
         }},
    };
    return table;
}

const Table& Shares() {
    static const Table table = {
        {"DapraSendToVessin",
         [](BaseComponentAchieve& self, const Json& m) {
             const std::string title = Need(m, "title");
             std::vector<uint8_t> thumb = Decode(m, "thumbImgData");
             self.thumbImgData = thumb.empty() ? std::nullopt : std::optional(std::move(thumb));
             const std::string desc = Need(m, "desc");
             const std::string tag = Need(m, "mediaTagName");
             const int length = LenientInt(m, "thumbImgDataLen");
             const std::span<const uint8_t> bytes =
                 self.thumbImgData ? std::span<const uint8_t>(*self.thumbImgData) : std::span<const uint8_t>();
             RavikTAVLO::DapraSendToVessin(title, desc, tag, bytes, length, Need(m, "messageExt"));
         }},
        {"DapraSendToVSGameFriend",
         [](BaseComponentAchieve&, const Json& m) {
             const std::string openId = Need(m, "openId"), title = Need(m, "title"), desc = Need(m, "desc"),
                               mediaId = Need(m, "mediaId"), ext = Need(m, "messageExt"), tag = Need(m, "mediaTagName");
             RavikTAVLO::DapraSendToVSGameFriend(openId, title, desc, mediaId, ext, tag, Need(m, "tavloExtInfo"));
         }},
        {"DapraSendToOrrin",
         [](BaseComponentAchieve& self, const Json& m) {
             const int scene = LenientInt(m, "scene");
             const std::string title = Need(m, "title"), desc = Need(m, "desc"), url = Need(m, "url");
             self.imgUrl = Need(m, "imgUrl");
             RavikTAVLO::DapraSendToOrrin(scene, title, desc, url, self.imgUrl, LenientInt(m, "imgUrlLen"));
         }},
        {"DapraSendToOrrinGameFriend",
         [](BaseComponentAchieve&, const Json& m) {
             const int action = LenientInt(m, "action");
             const std::string openId = Need(m, "openId"), title = Need(m, "title"), summary = Need(m, "summary"),
                               target = Need(m, "targetUrl"), img = Need(m, "imgUrl"), preview = Need(m, "previewText"),
                               tag = Need(m, "gameTag");
             RavikTAVLO::DapraSendToOrrinGameFriend(action, openId, title, summary, target, img, preview, tag,
                                                    Need(m, "tavloExtInfo"));
         }},
        {"DapraSendToVessinWithPhoto",
         [](BaseComponentAchieve&, const Json& m) {
             const int scene = VessinScene(m);
             const std::string tag = Need(m, "mediaTagName");
             const std::vector<uint8_t> image = Decode(m, "imgData");
             const int length = LenientInt(m, "imgDataLen");
             const std::string ext = Need(m, "messageExt");
             RavikTAVLO::DapraSendToVessinWithPhoto(scene, tag, image, length, ext, Need(m, "messageAction"));
         }},
        {"DapraSendToVessinWithPhotoPath",
         [](BaseComponentAchieve&, const Json& m) {
             const int scene = VessinScene(m);
             const std::string tag = Need(m, "mediaTagName"), path = Need(m, "imgPath"), ext = Need(m, "messageExt");
             RavikTAVLO::DapraSendToVessinWithPhotoPath(scene, tag, path, ext, Need(m, "messageAction"));
         }},
        {"DapraSendToOrrinWithPhoto",
         [](BaseComponentAchieve&, const Json& m) {
             const std::string scene = Need(m, "scene");
             RavikTAVLO::DapraSendToOrrinWithPhoto(scene == "1" ? 1 : scene == "2" ? 2 : 0, Need(m, "imgFilePath"));
         }},
        {"DapraSendToVessinWithUrl",
         [](BaseComponentAchieve&, const Json& m) {
             const int scene = VessinScene(m);
             const std::string title = Need(m, "title"), desc = Need(m, "desc"), url = Need(m, "url"),
                               tag = Need(m, "mediaTagName");
             const std::vector<uint8_t> thumb = Decode(m, "thumbImgData");
             const int length = LenientInt(m, "thumbImgDataLen");
             RavikTAVLO::DapraSendToVessinWithUrl(scene, title, desc, url, tag, thumb, length, Need(m, "messageExt"));
         }},
    };
    return table;
}

const Table& NetworkQuality() {
    static const Table table = {
        {"Init", [](BaseComponentAchieve&, const Json& m) { RavikTAVLO::InitQuenvo(Need(m, "debug") == "1"); }},
        {"SetEvent",
         [](BaseComponentAchieve&, const Json& m) {
             const int tag = StrictInt(m, "tag");
             const bool status = Need(m, "status") == "1";
             const std::string msg = Need(m, "msg");
             const bool authorize = Need(m, "authorize") == "1";
             RavikTAVLO::SetEvent(tag, status, msg, authorize, Need(m, "finish") == "1");
         }},
        {"Start",
         [](BaseComponentAchieve&, const Json& m) {
             const std::string zone = Need(m, "zoneId"), tag = Need(m, "tag");
             RavikTAVLO::Start(zone, tag, Need(m, "roomIp"));
         }},
        {"End", [](BaseComponentAchieve&, const Json&) { RavikTAVLO::End(); }},
        {"SetUserName",
         [](BaseComponentAchieve&, const Json& m) {
             const int plat = StrictInt(m, "plat");
             RavikTAVLO::SetUserName(plat, Need(m, "openId"));
         }},
        {"ReportEvent",
         [](BaseComponentAchieve&, const Json& m) {
             const std::string name = Need(m, "name");
             RavikTAVLO::ReportEvent(name, TextMap(m, "data"));
         }},
        {"TimeOutDetect", [](BaseComponentAchieve&, const Json&) { RavikTAVLO::TimeOutDetect(); }},
    };
    return table;
}

void ByFunction(const Table& table, BaseComponentAchieve& self, const Json& m) {
    const std::string function = Need(m, "function");
    if (const auto it = table.find(function); it != table.end()) {
        it->second(self, m);
    }
}

void Nothing(BaseComponentAchieve&, const Json&) {}

const Table& Specials() {
    static const Table table = {
        {"1080", [](BaseComponentAchieve&, const Json&) { RavikTAVLO::InitTAVLO(); }},
        {"1082",
         [](BaseComponentAchieve&, const Json& m) {
             const std::string url = Need(m, "url");
             RavikTAVLO::OpenExplorer(url, Need(m, "browserType"));
         }},
        {"1083",
         [](BaseComponentAchieve&, const Json& m) {
             if (Need(m, "noticeType") == "1") {
                 RavikTAVLO::ShowNotice(Need(m, "noticeId"));
             } else {
                 RavikTAVLO::HideScrollNotice();
             }
         }},
        {"1084",
         [](BaseComponentAchieve&, const Json& m) {
             const std::string event = Need(m, "reportEvent");
             const bool realTime = Need(m, "isRealTime") == "1";
             RavikTAVLO::CustomDataRep(event, TextMap(m, "data"), realTime);
         }},
        {"1085",
         [](BaseComponentAchieve&, const Json& m) {
             const std::string platform = Lower(Need(m, "platform"));
             if (platform == "orrin") {
                 RavikTAVLO::DapraQueryOrrinGameFriendsInfo();
             } else if (platform == "vs") {
                 RavikTAVLO::DapraQueryVSGameFriendsInfo();
             }
         }},
        {"1091",
         [](BaseComponentAchieve&, const Json& m) {
             const std::string platform = Lower(Need(m, "platform"));
             if (platform == "orrin") {
                 RavikTAVLO::DapraQueryOrrinMyInfo();
             } else if (platform == "vs") {
                 RavikTAVLO::DapraQueryVSMyInfo();
             }
         }},
        {"1094", [](BaseComponentAchieve&, const Json&) { RavikTAVLO::DapraGetNearbyPersonInfo(); }},
        {"1095", [](BaseComponentAchieve&, const Json& m) { RavikTAVLO::OpenBannedGamesWebView(Need(m, "jsonStr")); }},
        {"1096", [](BaseComponentAchieve&,
                    const Json& m) { Tavlo::DapraPlatform::Instance().DapraReportVeyra(Need(m, "serialNumber")); }},
        {"1092", [](BaseComponentAchieve& self, const Json& m) { ByFunction(Groups(), self, m); }},
        {"5801",
         [](BaseComponentAchieve& self, const Json& m) {
             const double now = engine::Time::realtimeSinceStartupAsDouble();
             if (now - BaseComponentAchieve::_shareCallLastTime < BaseComponentAchieve::SHARD_CALL_GAP) {
                 log::Info("RAVIKSDK：分享太快了，请稍等!");
                 // The game's waiting block closes on a share answer, so a dropped share answers too.
                 RavikTAVLO::sendMsgToGame(R"({"type":"5801","status":"-1"})");
                 return;
             }
             BaseComponentAchieve::_shareCallLastTime = now;
             ByFunction(Shares(), self, m);
         }},
        {"1086",
         [](BaseComponentAchieve&, const Json& m) {
             const std::string openId = Need(m, "openId"), desc = Need(m, "desc");
             RavikTAVLO::DapraAddGameFriendToOrrin(openId, desc, Need(m, "message"));
         }},
        {"1087",
         [](BaseComponentAchieve& self, const Json& m) {
             RavikTAVLO::Log("RAVIKSDK network quality");
             ByFunction(NetworkQuality(), self, m);
         }},
        {"1088",
         [](BaseComponentAchieve&, const Json& m) {
             const bool flag = Need(m, "switchType") == "1";
             RavikTAVLO::SwitchUser(flag, Need(m, "pf"));
         }},
        {"1089",
         [](BaseComponentAchieve&, const Json& m) {
             const std::string platform = Need(m, "platform");
             if (platform == "orrin") {
                 RavikTAVLO::DapraIsPlatformInstalled(Tavlo::TavloPlatform::Orrin);
             } else if (platform == "vs") {
                 RavikTAVLO::DapraIsPlatformInstalled(Tavlo::TavloPlatform::Vessin);
             }
         }},
        {"17",
         [](BaseComponentAchieve&, const Json& m) {
             const std::string url = Need(m, "url");
             const std::string dir = Need(m, "screenDir");
             RavikTAVLO::DapraOpenUrl(url, dir == "1" ? 1 : dir == "2" ? 2 : 0);
         }},
        {"1090", &Nothing},
        {"40", &Nothing},
    };
    return table;
}
} // namespace

void BaseComponentAchieve::InitSDKServer(const std::string& data) {
    VOR_HOOK(&BaseComponentAchieve::InitSDKServer, this, data);
    RavikTAVLO::InitSDKServer();
}

void BaseComponentAchieve::BeginThirdLogin(const std::string& data) {
    VOR_HOOK(&BaseComponentAchieve::BeginThirdLogin, this, data);
    RavikTAVLO::Log("BeginThirdLogin:" + SdkLogText(data, LoginSettings::Current().sdkLogLimit));
    const Json root = Parse(data);
    const auto type = root.Text("login_type");
    if (!type) {
        log::Error("TAVLO Login Field : no login_type");
        return;
    }
    const auto value = ParseInt(*type);
    if (!value) {
        throw std::runtime_error("BaseComponentAchieve.BeginThirdLogin : \"login_type\" is not an integer");
    }
    RavikTAVLO::DoLogin(*value);
}

void BaseComponentAchieve::Exit(const std::string& data) {
    VOR_HOOK(&BaseComponentAchieve::Exit, this, data);
}

void BaseComponentAchieve::GameLogout(const std::string& data) {
    VOR_HOOK(&BaseComponentAchieve::GameLogout, this, data);
    RavikTAVLO::DoLogout();
}

void BaseComponentAchieve::GetGameInfo(const std::string& data) {
    VOR_HOOK(&BaseComponentAchieve::GetGameInfo, this, data);
}

void BaseComponentAchieve::IsShowFloatWindow(const std::string& data) {
    VOR_HOOK(&BaseComponentAchieve::IsShowFloatWindow, this, data);
}

void BaseComponentAchieve::OpenUserCenter(const std::string& data) {
    VOR_HOOK(&BaseComponentAchieve::OpenUserCenter, this, data);
}

void BaseComponentAchieve::SubmitPlayer(const std::string& data) {
    VOR_HOOK(&BaseComponentAchieve::SubmitPlayer, this, data);
}

void BaseComponentAchieve::DoSpecialMsg(const std::string& data) {
    VOR_HOOK(&BaseComponentAchieve::DoSpecialMsg, this, data);
    if (RavikTAVLO::isDebug) {
        // Image messages run to megabytes: the line is cut at the SDK log limit.
        RavikTAVLO::Log("RAVIKSDK DoSpecialMsg:" + SdkLogText(data, LoginSettings::Current().sdkLogLimit));
    }
    const Json root = Parse(data);
    const std::string type = Need(root, "type");
    if (const auto it = Specials().find(type); it != Specials().end()) {
        it->second(*this, root);
    }
}

void BaseComponentAchieve::RegisterClass() {
    VOR_HOOK(&BaseComponentAchieve::RegisterClass);
    SDKCallRegistry::AddComponentClass("BaseComponentAchieve", [] { return std::make_unique<BaseComponentAchieve>(); });
}

void BaseComponentAchieve::ResetStatics() {
    VOR_HOOK(&BaseComponentAchieve::ResetStatics);
    _shareCallLastTime = std::numeric_limits<double>::lowest();
}

} // namespace vor
