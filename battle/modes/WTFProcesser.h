#pragma once
// WTF (two sides against each other): the against settlement (60804) reports a draw when the
// time ran out with rivals left. It does not mark the battle ended, so late notices still act.

#include "battle/modes/DoubleProcesser.h"

namespace vor {

class WTFProcesser : public DoubleProcesser {
public:
    static constexpr std::int32_t ROOM_TYPE = 9;

    WTFProcesser(std::int32_t maxSkillIndex, FightData* data) : DoubleProcesser(maxSkillIndex, data) {}

    void RequestEndBattle(bool result, bool isNormalExit) override;
    void RequestReconnect() override;
};

} // namespace vor
