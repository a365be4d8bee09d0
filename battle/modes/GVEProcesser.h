#pragma once
// The guild-versus-environment mode: the server runs the battle and sends the ships'
// positions; this client sends none of the requests that drive a battle, answers loading,
// start and tactic releases with "wait for the server", and applies the position notices.

#include <cstdint>
#include <vector>

#include "battle/modes/MultiProcesser.h"

namespace vor {

class GVEProcesser : public MultiProcesser {
public:
    static constexpr float CATCH_UP_FACTOR = 0.5f;
    static constexpr float DEFAULT_FRAME_RATE = 60.0f;

    explicit GVEProcesser(FightData* data) : MultiProcesser(data) {}

    bool RequestLoadingEnd() override;
    bool RequestStartBattle() override;
    void RequestEndBattle(bool result, bool isNormalExit) override;
    void RequestSyncFormation(Core* core) override;
    bool RequestReleaseSkill(Core* core, DeviceData* dc, ShipCore* target, engine::Vector3 targetPoint,
                             bool validePoint, std::int32_t releasePart) override;
    void RequestReadyReleaseSkill(std::int64_t shipId, std::int64_t deviceId) override;
    void RequestCancelReleaseSkill(std::int64_t shipId, std::int64_t deviceId) override;
    void RequestSecondSyncState(std::int32_t time) override;
    // deltaTime is the notice's time stamp; the entries' speed, direction and support target
    // are not used.
    void CallbackSyncUpdateLoc(float deltaTime, const CoreList& list, const std::vector<MShipLoc>& loc) override;
    void RequestSyncPath(Core* core) override;
    void RequestRelive() override;
};

} // namespace vor
