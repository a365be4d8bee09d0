#pragma once
// The guild-versus-guild mode. An automatic fight (fight type 0 or 1) has no prepare
// countdown and leaves the player no hand on the ships: added ships are not operable and
// orders are refused. A quit notice for another player makes the enemy fleet jump out; for
// this client it ends the battle. The settlement goes out after the recorded replay.

#include <cstdint>

#include "battle/modes/DoubleProcesser.h"

namespace vor {

class GVGProcesser : public DoubleProcesser {
public:
    GVGProcesser(std::int32_t maxSkillIndex, FightData* data);

    void RequestEndBattle(bool result, bool isNormalExit) override;
    void RequestForceExit() override;
    void CallbackForceExit(const S2CNoticeQuitFight& data) override;
    void RequestAddSpaceship(Core* core) override;
    void RequestSwitchOrder(Core* core, std::int32_t orderId) override;
    // Decided anew on every call from the façade's battle description.
    bool IsAllowOperateShip() override;
    // Only while the battle is being recorded.
    void OnUploadReplay();
};

} // namespace vor
