#pragma once
// A ship's drone bay. The least the ship unit and the battle modes drive so far: binding,
// the per-frame charging and a launch by index; the drones join with the bay.

#include <cstdint>

namespace vor {

class Core;

class DroneController {
public:
    void Initialize(Core* core);
    void Produce();
    // Launches the drone with that index.
    void Release(std::int32_t droneIndex);

private:
    Core* m_core = nullptr; // the owning ship, which owns this controller
};

} // namespace vor
