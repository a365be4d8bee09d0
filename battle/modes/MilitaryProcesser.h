#pragma once
// The Military mode: no prepare phase, the player may neither order nor operate ships, each
// "UPLOAD_REPLAY" broadcast uploads the kept replay, and the end uploads it once more before
// the settlement. A forced exit is only noted in the recording.

#include "battle/modes/SingleProcesser.h"

namespace vor {

class MilitaryProcesser : public SingleProcesser {
public:
    explicit MilitaryProcesser(FightData* data);
    ~MilitaryProcesser() override;

    void OnStrat() override;
    void OnDestory() override;
    void RequestEndBattle(bool result, bool isNormalExit) override;
    void RequestForceExit() override;
    void CallbackForceExit(const S2CNoticeQuitFight& data) override;
    void RequestAddSpaceship(Core* core) override;
    void RequestSwitchOrder(Core* core, std::int32_t orderId) override;
    bool IsAllowOperateShip() override;

    // Sends one report of the replay the builder keeps (an empty one when it keeps none).
    void OnUploadReplay();

private:
    void Unsubscribe();

    bool m_subscribed = false;
};

} // namespace vor
