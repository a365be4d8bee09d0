#pragma once
// One obstacle of the battlefield (a falling stone, a mine ...), built empty by the battle
// builder and filled field by field from Lua. Its device's weapon record defines the skill
// object; the scene root's stone spawner advances playingTime as the obstacle falls due.

#include <cstdint>
#include <memory>

#include "platform/engine/math/Vector.h"

namespace vor {

class DeviceData;

class ObstacleData : public std::enable_shared_from_this<ObstacleData> {
public:
    const std::shared_ptr<DeviceData>& device() const { return m_device; }
    void SetDevice(std::shared_ptr<DeviceData> device) { m_device = std::move(device); }
    // Stamps the device's weapon record with the owner and camp; nothing without a device.
    void SetPlayer(std::int64_t uid, std::int32_t cmp);

private:
    std::shared_ptr<DeviceData> m_device;

public:
    engine::Vector3 position;
    engine::Vector3 rotation; // Euler degrees
    bool isRandom = false;
    std::int32_t playingTime = 0; // the play second from which it is next due
    std::int32_t interval = 0;
    std::int32_t randomXZ = 200;
    std::int32_t randomAngleY = 30;
    float probability = 0.0f;
};

} // namespace vor
