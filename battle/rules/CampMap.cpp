/*
 * Stores directed camp relations in a hash table under joined text keys and answers queries by
 * rebuilding the same key. Numbers and texts meet in that key, so a client tag finds a relation
 * only when it equals the decimal text of the first camp.
 */
#include "battle/rules/CampMap.h"

#include "platform/hook/Hook.h"

namespace vor {

CampMap::CampMap(std::int32_t clientCamp, std::int64_t clientPlayerId, std::string clientTag)
    : m_clientCamp(clientCamp), m_clientTag(std::move(clientTag)), m_clientPlayerId(clientPlayerId) {}

// Order counts: camps 1 and 2 give "1&2", while 2 and 1 give "2&1", a separate entry. A relation
// is thus stored for one direction per AddRelation call.
std::string CampMap::Key(std::string_view a, std::string_view b) {
    VOR_HOOK(&CampMap::Key, a, b);
    std::string key;
    key.reserve(a.size() + b.size() + 1);
    key.append(a).append("&").append(b);
    return key;
}

void CampMap::AddRelation(std::int32_t camp1, std::int32_t camp2, bool friendly) {
    VOR_HOOK(&CampMap::AddRelation, this, camp1, camp2, friendly);
    m_relationTable[Key(std::to_string(camp1), std::to_string(camp2))] = friendly;
}

bool CampMap::GetRelation(std::string_view camp1, std::string_view camp2) const {
    VOR_HOOK(&CampMap::GetRelation, this, camp1, camp2);
    auto it = m_relationTable.find(Key(camp1, camp2));
    return it != m_relationTable.end() && it->second;
}

bool CampMap::IsFriend(std::string_view tag) const {
    VOR_HOOK(&CampMap::IsFriend, this, tag);
    auto it = m_relationTable.find(Key(m_clientTag, tag));
    return it != m_relationTable.end() && it->second;
}

// Not the opposite of IsFriend: a pair absent from the table is neither friend nor rival.
bool CampMap::IsRivalry(std::string_view tag) const {
    VOR_HOOK(&CampMap::IsRivalry, this, tag);
    auto it = m_relationTable.find(Key(m_clientTag, tag));
    return it != m_relationTable.end() && !it->second;
}

bool CampMap::IsClient(std::int64_t playerId) const {
    VOR_HOOK(&CampMap::IsClient, this, playerId);
    return playerId == m_clientPlayerId;
}

bool CampMap::IsOwn(std::string_view tag) const {
    VOR_HOOK(&CampMap::IsOwn, this, tag);
    return tag == m_clientTag;
}

} // namespace vor
