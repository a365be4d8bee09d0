/*
 * Keeps a trait's shared records in the order they were added, and gives each new captain a talent
 * object.
 */
#include "battle/rules/CharacterData.h"

#include <algorithm>

#include "battle/rules/SpaceshipData.h"
#include "platform/hook/Hook.h"

namespace vor {

void CharacterData::AddRAD(std::shared_ptr<RAData> data) {
    VOR_HOOK(&CharacterData::AddRAD, this, data);
    m_radList.push_back(std::move(data));
}

// Matches by address, not content, and drops the first match only; an unknown pointer changes
// nothing.
void CharacterData::RemoveRAD(const RAData* data) {
    VOR_HOOK(&CharacterData::RemoveRAD, this, data);
    auto it = std::find_if(m_radList.begin(), m_radList.end(), [data](const auto& r) { return r.get() == data; });
    if (it != m_radList.end()) {
        m_radList.erase(it);
    }
}

CaptainData::CaptainData() : talent(std::make_shared<TalentData>()) {}

} // namespace vor
