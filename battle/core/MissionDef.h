#pragma once
// The battle objectives of a battle description; the objectives' content joins with the
// mission system.

namespace vor {

class MissionDef {
public:
    // Returns the objectives to a blank battle.
    void ResetMission();
};

} // namespace vor
