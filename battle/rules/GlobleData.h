#pragma once
// Program-wide values the scripts keep between scenes, and the marker of a ship model's tactic
// launcher. No battle operation reads GlobleData; main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "messages/AllRecords.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector.h"

namespace vor {

class GlobleData {
public:
    static void AddFightPlayer(const MBattleFighter& player);
    static void ResetBattle();

    static inline bool isInitReplay = false;
    static inline std::string Rename;
    static inline std::int32_t PlayerCamp = 0;
    static inline std::vector<MBattleFighter> players;
    static inline std::optional<std::vector<engine::Vector3>> spaceshipPositions;
    static inline std::int32_t battleTotalTime = 270;
    static inline bool Loaded = false;
    static inline std::int32_t spoilsExp = 0;
    static inline std::int32_t TeamMateButtonIndex = 0;
    static inline std::int32_t CostKh = 0;
    static inline std::optional<std::string> CostInfo;
    static inline std::string MapName;
    static inline std::int32_t PlanetId = 0;
    static inline std::int32_t Eventid = 0;
    static inline bool IsTestSpaceship = false;
    static inline bool sdkADState = true;
    static inline bool ktPlayHasNewActivity = false;
    static inline bool isLuaToCSScene = false;
};

// Marks the tactic launcher inside a ship model; the weapon controller finds it among its
// children.
class Tactical : public engine::MonoBehaviour {};

} // namespace vor
