#pragma once
// The battle objectives of a battle description: the scripts add objectives by index and
// set their parameters by name. The objectives' kinds and rules join with the mission system.

#include <cstdint>
#include <map>
#include <string>

namespace vor {

class MissionDef {
public:
    // Returns the objectives to a blank battle.
    void ResetMission();
    void AddMission(std::int32_t index);
    void RemoveMission(std::int32_t index);
    // Nothing for an index that was not added.
    void SetMission(std::int32_t index, const std::string& name, const std::string& value);
    // The boss template id the objectives name; 0 while they name none.
    std::int32_t GetBossId() const;

    // Parameters ("Id", "ShipId", ...) of each added objective, by index.
    std::map<std::int32_t, std::map<std::string, std::string>> missions;
};

} // namespace vor
