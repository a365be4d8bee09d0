#pragma once
// DUEL (two players against two): the retreat goes through the Lua retreat panel, a
// non-master reports its own and hosted ships, and the 2v2 settlement (440023) reports a draw
// while both sides still have ships.

#include "battle/modes/DoubleProcesser.h"
#include "battle/modes/ModePanels.h"

namespace vor {

class DuelProcesser : public DoubleProcesser {
public:
    static constexpr std::int32_t ROOM_TYPE = 22;

    DuelProcesser(std::int32_t maxSkillIndex, FightData* data) : DoubleProcesser(maxSkillIndex, data) {}

    void RequestEndBattle(bool result, bool isNormalExit) override;
    void RequestForceExit() override;
    void RequestFrameSyncState(std::int32_t time) override;
    void RequestReconnect() override;
    void CallbackReconnect(std::int32_t time, const std::vector<MReconnectShip>& ships,
                           const std::vector<MShipLoc>& shipLocList, std::span<const std::uint8_t> arData) override;

private:
    // The retreat panel's answer: the game ends whatever the choice.
    void ForceQuit(bool isForceQuit);

    modes::LuaPanel m_retreatPanel{"DuelProcesser.OpenRetreatPanel"};
};

} // namespace vor
