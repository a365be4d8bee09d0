/*
 * Turns the SDK's records into JSON for scripts and looks up login tokens. Each ToJson overload
 * lists its record's fields and hands them to Record, which writes both spellings. Vectors go
 * through List and nested records through their own ToJson, so inner objects carry both spellings
 * too. A field added to a struct reaches scripts only once its ToJson lists it.
 */
#include "platform/tavlo/TavloRecords.h"

#include <initializer_list>
#include <utility>

namespace vor::Tavlo {

namespace {
using Json = nlohmann::ordered_json;
using Field = std::pair<const char*, Json>;

// The fields by name, then the same values through the underscore accessors. `accessors`
// names an accessor where the SDK spells it otherwise than the field.
Json Record(std::initializer_list<Field> fields,
            std::initializer_list<std::pair<const char*, const char*>> accessors = {}) {
    Json out = Json::object();
    // ordered_json keeps insertion order, and two separate loops put the plain names first: a
    // token gives type, value, expiration, _type, _value, _expiration.
    for (const auto& [name, value] : fields) {
        out[name] = value;
    }
    for (const auto& [name, value] : fields) {
        std::string accessor = std::string("_") + name;
        for (const auto& [field, spelled] : accessors) {
            // Compared as text, since comparing two const char pointers would compare their
            // addresses.
            if (std::string_view(field) == name) {
                accessor = spelled;
            }
        }
        out[accessor] = value;
    }
    return out;
}

template <class T> Json List(const std::vector<T>& items) {
    // Starting from an array makes an empty vector come out as [] rather than null.
    Json out = Json::array();
    for (const T& item : items) {
        out.push_back(ToJson(item));
    }
    return out;
}
} // namespace

// The first token of the type wins. An empty result can also mean a token whose value is empty.
std::string LoginRet::GetTokenByType(int type) const {
    for (const TokenRet& t : token) {
        if (t.type == type) {
            return t.value;
        }
    }
    return {};
}

std::string NoticeInfo::ToString() const {
    // Values are joined without escaping, so a text that contains ", " cannot be split back into
    // fields reliably.
    return "NoticeInfo{msg_id=" + msg_id + ", msg_scene=" + msg_scene + ", msg_title=" + msg_title +
           ", msg_content=" + msg_content + "}";
}

Json ToJson(const TokenRet& r) {
    return Record({{"type", r.type}, {"value", r.value}, {"expiration", r.expiration}});
}

// A record nobody filled in writes flag -1, which scripts can tell from TavloFlag::Succ, 0.
Json ToJson(const LoginRet& r) {
    return Record({{"flag", r.flag},
                   {"desc", r.desc},
                   {"platform", r.platform},
                   {"open_id", r.open_id},
                   {"pf", r.pf},
                   {"pf_key", r.pf_key},
                   {"user_id", r.user_id},
                   {"token", List(r.token)}});
}

// Keys follow the struct's mixed spelling: media_tag_name also gives _media_tag_name, and
// messageExt gives _messageExt.
Json ToJson(const WakeupRet& r) {
    return Record({{"flag", r.flag},
                   {"desc", r.desc},
                   {"platform", r.platform},
                   {"open_id", r.open_id},
                   {"media_tag_name", r.media_tag_name},
                   {"messageExt", r.messageExt},
                   {"lang", r.lang},
                   {"country", r.country},
                   {"extInfo", r.extInfo}});
}

Json ToJson(const RealNameAuthRet& r) {
    return Record({{"flag", r.flag}, {"desc", r.desc}, {"platform", r.platform}, {"errorCode", r.errorCode}});
}

// The province appears as "province" and "_provice"; no "_province" key is written, and scripts
// depend on that spelling.
Json ToJson(const PersonInfo& r) {
    return Record({{"nickName", r.nickName},
                   {"openId", r.openId},
                   {"gender", r.gender},
                   {"pictureSmall", r.pictureSmall},
                   {"pictureMiddle", r.pictureMiddle},
                   {"pictureLarge", r.pictureLarge},
                   {"province", r.province},
                   {"city", r.city},
                   {"unionID", r.unionID},
                   {"gpsCity", r.gpsCity},
                   {"distance", r.distance},
                   {"isFriend", r.isFriend},
                   {"timestamp", r.timestamp},
                   {"lang", r.lang},
                   {"country", r.country},
                   {"appleGivenName", r.appleGivenName},
                   {"appleFamilyName", r.appleFamilyName}},
                  {{"province", "_provice"}});
}

Json ToJson(const RelationRet& r) {
    return Record(
        {{"flag", r.flag}, {"desc", r.desc}, {"platform", r.platform}, {"type", r.type}, {"persons", List(r.persons)}});
}

Json ToJson(const GroupInfo& r) {
    return Record({{"groupId", r.groupId},
                   {"groupName", r.groupName},
                   {"groupKey", r.groupKey},
                   {"chatRoomURL", r.chatRoomURL},
                   {"memberNum", r.memberNum}});
}

// All three groups are written whichever service answered. One left unfilled is an object with
// empty texts and memberNum 0, not null.
Json ToJson(const GroupRet& r) {
    return Record({{"flag", r.flag},
                   {"desc", r.desc},
                   {"platform", r.platform},
                   {"errorCode", r.errorCode},
                   {"orrinGroupInfo", ToJson(r.orrinGroupInfo)},
                   {"vsGroupInfo", ToJson(r.vsGroupInfo)},
                   {"orrinGuildGroupInfo", ToJson(r.orrinGuildGroupInfo)}});
}

// extInfo is written as a JSON string even when its text is itself JSON, so a reader must parse it
// separately.
Json ToJson(const ShareRet& r) {
    return Record({{"flag", r.flag}, {"desc", r.desc}, {"platform", r.platform}, {"extInfo", r.extInfo}});
}

Json ToJson(const GuildInfo& r) {
    return Record({{"guildId", r.guildId},
                   {"guildName", r.guildName},
                   {"zoneId", r.zoneId},
                   {"roleId", r.roleId},
                   {"partition", r.partition},
                   {"userZoneId", r.userZoneId},
                   {"areaId", r.areaId},
                   {"type", r.type}});
}

} // namespace vor::Tavlo
