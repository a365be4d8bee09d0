#pragma once
// The battle objectives of a battle description: the scripts add entries by index and set
// their parameters by name; the mission system builds the objectives from them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/math/Vector.h"

namespace vor {

class MissionDef {
public:
    static constexpr std::string_view PARAM_ID = "Id";
    static constexpr std::string_view PARAM_SHIP_ID = "ShipId";
    static constexpr std::string_view PARAM_LOCALTION = "Location";
    static constexpr std::string_view PARAM_DESCRIPTION = "Description";
    static constexpr std::string_view PARAM_RADIUS = "Radius";

    class Mission {
    public:
        // An empty name or value, or an unlisted name, changes nothing. A value that is not a
        // number keeps the old one (for "Location", the points read before it stay) and gives
        // false with an error line.
        bool SetParam(std::string_view name, std::string_view value);

        std::int32_t id = 0;
        std::int32_t shipId = 0;
        std::optional<std::vector<engine::Vector3>> location;
        std::string description;
        std::int32_t radius = 0;
    };

    // Returns the objectives to a blank battle.
    void ResetMission();
    void AddMission(std::int32_t index);
    void RemoveMission(std::int32_t index);
    // Nothing for an index that was not added; false for a value that is not a number.
    bool SetMission(std::int32_t index, const std::string& name, const std::string& value);
    Mission* GetMission(std::int32_t index);
    const Mission* GetMission(std::int32_t index) const;
    std::int32_t MissCount() const { return static_cast<std::int32_t>(m_allMission.size()); }
    // The first positive shipId in the order the entries were added; 0 when none.
    std::int32_t GetBossId() const;

private:
    std::vector<std::pair<std::int32_t, Mission>> m_allMission; // in the order added
};

} // namespace vor
