#pragma once
// A ship's drone bay. Holds what the battle modes use so far: the launches it was asked
// for; the drones' creation joins with the drones.

#include <cstdint>
#include <vector>

namespace vor {

class Core;

class DroneController {
public:
    explicit DroneController(Core* core) : m_core(core) {}

    Core* Owner() const { return m_core; }
    // Launches the drone with that index.
    void Release(std::int32_t droneIndex) { m_released.push_back(droneIndex); }
    // The drone indexes launched, in order.
    const std::vector<std::int32_t>& Released() const { return m_released; }

private:
    Core* m_core; // the owning ship, which owns this controller
    std::vector<std::int32_t> m_released;
};

} // namespace vor
