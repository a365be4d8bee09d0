#pragma once
// The recorder and player of a battle, the first of the ten managers: starts the replay
// recorder or player when the battle enters Playing (before the mode reports the opening, so
// it lands in frame 0), steps it every frame once initialised and stops it on Cancel, which
// hands a recording to the builder.

#include <string_view>

#include "battle/rules/BattleManager.h"
#include "battle/rules/FightData.h"

namespace vor {

class ReplayManager : public BattleManager {
public:
    static constexpr std::string_view ClassName = "ReplayManager";

    void Initialize() override;
    void BeginBattle() override;
    void EndBattle() override;

    // The per-frame step: the recorder closes, or the player plays, at most one frame.
    void Update() override;

    ReplayMode Mode() const { return mode; }

private:
    ReplayMode mode = ReplayMode::None;
};

} // namespace vor
