/*
 * Stores battle objectives as index and Mission pairs in a vector and fills their fields from
 * text. SetMission finds the entry by index and passes the name and value to SetParam, which picks
 * the field and parses the value. Lookups are linear and keep insertion order, which GetBossId
 * relies on.
 */
#include "battle/rules/MissionDef.h"

#include <algorithm>
#include <cmath>

#include "core/util/Utility.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {

// The parts are views into text, so they must not outlive it. Empty parts are kept: "a;" gives "a"
// and "", and an empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        // The loop runs one step past the last character so that the final part, which has no
        // separator after it, is also stored.
        if (i == text.size() || text[i] == separator) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// False, with `into` untouched, when the value is not a whole number.
bool ReadInt(std::string_view value, std::int32_t& into) {
    const std::optional<std::int32_t> parsed = text::ParseInt32(value);
    if (parsed) {
        into = *parsed;
    }
    return parsed.has_value();
}

std::optional<float> ReadCoordinate(std::string_view value) {
    std::optional<float> parsed = text::ParseFloat(value);
    // The finite check keeps infinities and NaN out of the objective positions.
    return parsed && std::isfinite(*parsed) ? parsed : std::nullopt;
}

} // namespace

bool MissionDef::Mission::SetParam(std::string_view name, std::string_view value) {
    VOR_HOOK(&MissionDef::Mission::SetParam, this, name, value);
    if (name.empty() || value.empty()) {
        return true;
    }
    // Selects the target field by name, so the three whole-number parameters share one parse and
    // one error path.
    std::int32_t* number = name == PARAM_ID        ? &id
                           : name == PARAM_SHIP_ID ? &shipId
                           : name == PARAM_RADIUS  ? &radius
                                                   : nullptr;
    if (number != nullptr) {
        VOR_FAIL_COND_V(!ReadInt(value, *number), false,
                        std::string(name) + " '" + std::string(value) + "' is not a whole number");
    } else if (name == PARAM_DESCRIPTION) {
        description = std::string(value);
    } else if (name == PARAM_LOCALTION) {
        // Starts a fresh list, so setting the location again replaces the earlier points. From
        // here location has a value even if no entry yields a point.
        location.emplace();
        for (std::string_view entry : Split(value, ';')) {
            const std::vector<std::string_view> parts = Split(entry, ',');
            // The second part is never read; without a third there is no z.
            if (parts.size() < 3) {
                VOR_ERROR("location entry '" + std::string(entry) + "' has no x, y, z");
                continue;
            }
            const std::optional<float> x = ReadCoordinate(parts[0]);
            const std::optional<float> z = ReadCoordinate(parts[2]);
            VOR_FAIL_COND_V(!x || !z, false, "location entry '" + std::string(entry) + "' is not a finite number");
            // Height is fixed at 0: "10,7,-5;3,0,8" gives (10, 0, -5) and (3, 0, 8).
            location->push_back(engine::Vector3{*x, 0.0f, *z});
        }
    }
    return true;
}

void MissionDef::ResetMission() {
    VOR_HOOK(&MissionDef::ResetMission, this);
    m_allMission.clear();
}

void MissionDef::AddMission(std::int32_t index) {
    VOR_HOOK(&MissionDef::AddMission, this, index);
    // Adding an index that exists keeps its entry and the parameters already set.
    if (GetMission(index) == nullptr) {
        m_allMission.emplace_back(index, Mission{});
    }
}

void MissionDef::RemoveMission(std::int32_t index) {
    VOR_HOOK(&MissionDef::RemoveMission, this, index);
    std::erase_if(m_allMission, [index](const auto& entry) { return entry.first == index; });
}

bool MissionDef::SetMission(std::int32_t index, const std::string& name, const std::string& value) {
    VOR_HOOK(&MissionDef::SetMission, this, index, name, value);
    Mission* mission = GetMission(index);
    return mission == nullptr || mission->SetParam(name, value);
}

// The pointer leads into the vector, so adding, removing or resetting missions can leave it
// dangling; look it up again afterwards.
MissionDef::Mission* MissionDef::GetMission(std::int32_t index) {
    VOR_HOOK_AS(MissionDef::Mission * (MissionDef::*)(std::int32_t), &MissionDef::GetMission, this, index);
    auto it = std::find_if(m_allMission.begin(), m_allMission.end(),
                           [index](const auto& entry) { return entry.first == index; });
    return it != m_allMission.end() ? &it->second : nullptr;
}

const MissionDef::Mission* MissionDef::GetMission(std::int32_t index) const {
    VOR_HOOK_AS(const MissionDef::Mission* (MissionDef::*)(std::int32_t) const, &MissionDef::GetMission, this, index);
    // The other overload only searches, so dropping const here modifies nothing and keeps one
    // lookup.
    return const_cast<MissionDef*>(this)->GetMission(index);
}

std::int32_t MissionDef::GetBossId() const {
    VOR_HOOK(&MissionDef::GetBossId, this);
    for (const auto& [index, mission] : m_allMission) {
        if (mission.shipId > 0) {
            return mission.shipId;
        }
    }
    return 0;
}

} // namespace vor
