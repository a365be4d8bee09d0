#pragma once
// The records of the publisher's login and social SDK, as its script-side layer hands them
// over. Scripts see every field twice: under its name and through an accessor named like the
// field with a leading underscore, so the JSON form writes both ("flag" and "_flag").

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace vor::Tavlo {

// The SDK's platform numbers.
namespace TavloPlatform {
inline constexpr int None = 0;
inline constexpr int Vessin = 1;    // the messaging service
inline constexpr int Orrin = 2;     // the instant-messaging service
inline constexpr int OrrinHall = 4; // the instant-messaging hall
inline constexpr int Guest = 5;
inline constexpr int Apple = 7;
} // namespace TavloPlatform

// The SDK's result flags this client reads.
namespace TavloFlag {
inline constexpr int Succ = 0;
inline constexpr int Error = 1; // the service is not available on this device
inline constexpr int NeedLogin = 3001;
inline constexpr int UrlLogin = 3002;
inline constexpr int NeedSelectAccount = 3003;
inline constexpr int AccountRefresh = 3004;
inline constexpr int NeedRealNameAuth = 3005;
} // namespace TavloFlag

// Token types of a login result.
namespace TokenType {
inline constexpr int Access = 1;
inline constexpr int OrrinPay = 2;
inline constexpr int Refresh = 3;
} // namespace TokenType

struct TokenRet {
    int type = 0;
    std::string value;
    int64_t expiration = 0;
};

struct LoginRet {
    int flag = -1;
    std::string desc;
    int platform = 0;
    std::string open_id;
    std::string pf;
    std::string pf_key;
    std::string user_id;
    std::vector<TokenRet> token;

    // Empty when the result carries no such token.
    std::string GetTokenByType(int type) const;
    std::string GetAccessToken() const { return GetTokenByType(TokenType::Access); }
};

struct WakeupRet {
    int flag = -1;
    std::string desc;
    int platform = 0;
    std::string open_id;
    std::string media_tag_name;
    std::string messageExt;
    std::string lang;
    std::string country;
    std::string extInfo;
};

struct RealNameAuthRet {
    int flag = -1;
    std::string desc;
    int platform = 0;
    int errorCode = 0;
};

struct PersonInfo {
    std::string nickName;
    std::string openId;
    int gender = 0;
    std::string pictureSmall;
    std::string pictureMiddle;
    std::string pictureLarge;
    std::string province;
    std::string city;
    std::string unionID;
    std::string gpsCity;
    double distance = 0.0;
    bool isFriend = false;
    int64_t timestamp = 0;
    std::string lang;
    std::string country;
    std::string appleGivenName;
    std::string appleFamilyName;
};

struct RelationRet {
    int flag = -1;
    std::string desc;
    int platform = 0;
    int type = 0;
    std::vector<PersonInfo> persons;
};

// One group's information on a service; the fields the service leaves out stay empty.
struct GroupInfo {
    std::string groupId;
    std::string groupName;
    std::string groupKey;
    std::string chatRoomURL;
    int memberNum = 0;
};

struct GroupRet {
    int flag = -1;
    std::string desc;
    int platform = 0;
    int errorCode = 0;
    GroupInfo orrinGroupInfo;
    GroupInfo vsGroupInfo;
    GroupInfo orrinGuildGroupInfo;
};

struct ShareRet {
    int flag = -1;
    std::string desc;
    int platform = 0;
    std::string extInfo;
};

// A message the SDK's web view sends back from its page.
struct WebviewRet {
    int flag = -1;
    std::string desc;
    int msgType = 0;
    std::string msgData;
};

// The guild record of the instant-messaging service's guild groups.
struct GuildInfo {
    std::string guildId;
    std::string guildName;
    std::string zoneId;
    std::string roleId;
    std::string partition;
    std::string userZoneId;
    std::string areaId;
    int type = 0;
};

struct NoticeInfo {
    std::string msg_id;
    std::string msg_scene;
    std::string msg_title;
    std::string msg_content;
    // The SDK's text form of a notice.
    std::string ToString() const;
};

// The JSON forms, members in field order, each field also under its underscore name.
nlohmann::ordered_json ToJson(const TokenRet& r);
nlohmann::ordered_json ToJson(const LoginRet& r);
nlohmann::ordered_json ToJson(const WakeupRet& r);
nlohmann::ordered_json ToJson(const RealNameAuthRet& r);
nlohmann::ordered_json ToJson(const PersonInfo& r);
nlohmann::ordered_json ToJson(const RelationRet& r);
nlohmann::ordered_json ToJson(const GroupInfo& r);
nlohmann::ordered_json ToJson(const GroupRet& r);
nlohmann::ordered_json ToJson(const ShareRet& r);
nlohmann::ordered_json ToJson(const GuildInfo& r);

} // namespace vor::Tavlo
