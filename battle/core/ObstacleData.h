#pragma once
// One obstacle of the battlefield; its content joins with the obstacle manager.

#include <cstdint>
#include <memory>

namespace vor {

class DeviceData;

class ObstacleData : public std::enable_shared_from_this<ObstacleData> {
public:
    void SetPlayer(std::int64_t uid, std::int32_t cmp) {
        playerId = uid;
        playerCamp = cmp;
    }

    std::int64_t playerId = 0;
    std::int32_t playerCamp = 0;
    std::shared_ptr<DeviceData> device; // the obstacle's weapon, none for a plain rock
};

} // namespace vor
