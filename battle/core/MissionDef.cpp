/*
 * Keeps the battle's objectives as a map from index to named text parameters; an objective has to
 * be added before its parameters can be set.
 */
#include "battle/core/MissionDef.h"

#include "platform/hook/Hook.h"

namespace vor {

void MissionDef::ResetMission() {
    VOR_HOOK(&MissionDef::ResetMission, this);
    missions.clear();
}

void MissionDef::AddMission(std::int32_t index) {
    VOR_HOOK(&MissionDef::AddMission, this, index);
    // An index that is already present keeps its parameters, since try_emplace leaves an existing
    // entry alone.
    missions.try_emplace(index);
}

void MissionDef::RemoveMission(std::int32_t index) {
    VOR_HOOK(&MissionDef::RemoveMission, this, index);
    missions.erase(index);
}

void MissionDef::SetMission(std::int32_t index, const std::string& name, const std::string& value) {
    VOR_HOOK(&MissionDef::SetMission, this, index, name, value);
    if (auto it = missions.find(index); it != missions.end()) {
        // Setting the same name again replaces its earlier value.
        it->second[name] = value;
    }
}

std::int32_t MissionDef::GetBossId() const {
    VOR_HOOK(&MissionDef::GetBossId, this);
    return 0;
}

} // namespace vor
