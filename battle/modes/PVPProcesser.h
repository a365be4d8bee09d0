#pragma once
// The player-versus-player mode: saves the deployed formation when the battle starts,
// always asks to be reconnected (also after the end), and settles with result 2 when the
// clock ran out with a rival ship still alive.

#include <cstdint>

#include "battle/modes/DoubleProcesser.h"

namespace vor {

class PVPProcesser : public DoubleProcesser {
public:
    static constexpr std::int32_t SAVE_LOC_TYPE = 4;
    static constexpr std::int32_t ROOM_TYPE = 4;
    static constexpr std::int32_t RESULT_TIME_OUT = 2;

    PVPProcesser(std::int32_t maxSkillIndex, FightData* data) : DoubleProcesser(maxSkillIndex, data) {}

    bool RequestStartBattle() override;
    void RequestEndBattle(bool result, bool isNormalExit) override;
    void RequestReconnect() override;
};

} // namespace vor
