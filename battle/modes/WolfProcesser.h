#pragma once
// WOLF (one side against waves): the master steers the enemy side; a retreat or a timeout
// asks the Lua wave panel how to settle, and the Wolf settlement (430011) carries the wave
// reached and how the battle was left.

#include "battle/modes/DoubleProcesser.h"
#include "battle/modes/ModePanels.h"

namespace vor {

enum class SettlementType : std::int32_t {
    Normal = 0,
    SettlementInFight = 1,
    ForceQuitInFight = 2,
    TimeoutGiveup = 4,
    TimeoutSettlement = 5,
};

class WolfProcesser : public DoubleProcesser {
public:
    static constexpr std::int32_t ROOM_TYPE = 21;

    WolfProcesser(std::int32_t maxSkillIndex, FightData* data) : DoubleProcesser(maxSkillIndex, data) {}

    void RequestEndBattle(bool result, bool isNormalExit) override;
    void RequestForceExit() override;
    void RequestFrameSyncState(std::int32_t time) override;
    void RequestReconnect() override;

    SettlementType GetSettlementType() const { return settlementType; }

private:
    // The retreat panel's answer: settle in the fight (false) or force the quit (true).
    void ForceQuit(bool isForceQuit);
    void WolfSettlement(bool result, bool isNormalExit, SettlementType type);
    void DoWolfSettlement(bool result, bool isNormalExit);

    SettlementType settlementType = SettlementType::Normal;
    modes::LuaPanel m_wavePanel{"WolfProcesser.OpenWaveRewardPanelWhenFight"};
};

} // namespace vor
