#pragma once
// The VVV mode: a single-side battle whose ship shots fire locally, with no message and
// whatever the interrupt flag; drones do not fire; the end goes to a Lua function after a
// normal exit, and the battle never reaches the end flag nor reports to the server.

#include "battle/modes/SingleProcesser.h"

namespace vor {

class VVVProcesser : public SingleProcesser {
public:
    explicit VVVProcesser(FightData* data) : SingleProcesser(data) {}

    void RequestEndBattle(bool result, bool isNormalExit) override;
    bool RequestMuzzleShoot(Core* core, engine::Transform* muzzle, std::int32_t muzzleIndex, DeviceData* dc,
                            BaseCore* target) override;
    void RequestUavMuzzleShoot(UAVCore* uavCore, engine::Transform* muzzle, std::int32_t muzzleIndex, DeviceData* dc,
                               BaseCore* target) override;
    void RequestReconnect() override;
};

} // namespace vor
