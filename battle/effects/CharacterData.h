#pragma once
// A captain-trait record of a ship and the ship's captain. Hold what the battle records
// reach so far; their rules join with the talents.

#include <cstdint>
#include <memory>

namespace vor {

class TalentData;

class CharacterData : public std::enable_shared_from_this<CharacterData> {
public:
    std::int32_t characterId = 0;
};

class CaptainData : public std::enable_shared_from_this<CaptainData> {
public:
    std::int32_t captainId = 0;
    std::shared_ptr<TalentData> talent; // none without a talent
};

} // namespace vor
