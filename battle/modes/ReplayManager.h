#pragma once
// The recorder and player of a battle, the first of the ten managers. Holds what the scene
// root drives so far; recording and playback join with the replay.

#include <string_view>

#include "battle/core/BattleManager.h"

namespace vor {

class ReplayManager : public BattleManager {
public:
    static constexpr std::string_view ClassName = "ReplayManager";

    bool IsInitialized() const override { return true; }
};

} // namespace vor
