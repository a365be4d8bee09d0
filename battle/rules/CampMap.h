#pragma once
// A small table of friendly or hostile relations between camps, keyed "{camp1}&{camp2}".
// No battle code consults one; the hot-fix layer can.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vor {

class CampMap {
public:
    static constexpr std::string_view KEY_CODE_FORMAT = "{0}&{1}";

    // The client tag is optional: without it IsOwn, IsFriend and IsRivalry compare with
    // the empty tag.
    CampMap(std::int32_t clientCamp, std::int64_t clientPlayerId, std::string clientTag = {});

    // Stores `friendly` under the key of the two camps, replacing an earlier value.
    void AddRelation(std::int32_t camp1, std::int32_t camp2, bool friendly);
    // The stored flag of the two texts' key; false when absent.
    bool GetRelation(std::string_view camp1, std::string_view camp2) const;
    bool IsFriend(std::string_view tag) const;
    bool IsRivalry(std::string_view tag) const;
    bool IsClient(std::int64_t playerId) const;
    bool IsOwn(std::string_view tag) const;

private:
    static std::string Key(std::string_view a, std::string_view b);

    std::int32_t m_clientCamp;
    std::string m_clientTag;
    std::unordered_map<std::string, bool> m_relationTable;
    std::int64_t m_clientPlayerId;
};

} // namespace vor
