#pragma once
// A ship's character trait as the battle description holds it, and the ship's captain with
// the captain's talent. Lua fills both before the battle is built; the battle never changes
// them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vor {

class RAData;
class TalentData;

class CharacterData : public std::enable_shared_from_this<CharacterData> {
public:
    const std::vector<std::shared_ptr<RAData>>& Rads() const { return m_radList; }
    void AddRAD(std::shared_ptr<RAData> data);
    void RemoveRAD(const RAData* data);

    std::string name;
    std::int32_t characterId = 0;
    std::int32_t characterTypeId = 0;

private:
    std::vector<std::shared_ptr<RAData>> m_radList;
};

class CaptainData : public std::enable_shared_from_this<CaptainData> {
public:
    // With an empty talent.
    CaptainData();

    std::int32_t id = 0;
    std::string name;
    std::int32_t rare = 0;
    std::string icon;
    std::shared_ptr<TalentData> talent; // the captain's talent
};

} // namespace vor
